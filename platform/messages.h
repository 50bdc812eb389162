#pragma once
// Window messages: registered message ids by name and a post that any thread may make.
#include <cstdint>
#include <string>

using HWND = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using UINT = std::uint32_t;

struct TMsg {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Stable id per name (case-insensitive), from 0xC000 upwards.
UINT RegisterWindowMessage(const std::string& name);
// The name a registered message or clipboard format was first registered under; "" for others.
std::string RegisteredName(UINT id);
// Queues the message to the GUI thread, where the application's message hook sees it first.
// Safe from any thread; false when there is no application to receive it.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
