/*
 * Keeps a process-wide table of registered message names under one mutex, and posts a message by
 * queuing a call on the Qt application object, so the dispatch runs later on the GUI thread.
 */
#include "platform/messages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <map>
#include <mutex>

#include "platform/application.h"
#include "platform/sysutils.h"

namespace {
std::mutex g_mutex;
std::map<std::string, UINT> g_ids;
std::map<UINT, std::string> g_names;  // as first registered
}  // namespace

UINT RegisterWindowMessage(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const std::string key = UpperCase(name);
  auto it = g_ids.find(key);
  if (it != g_ids.end()) return it->second;
  // Ids follow registration order, so the third distinct name gets 0xC000 + 2 = 0xC002; names that
  // differ only in case share one id.
  const UINT id = 0xC000 + static_cast<UINT>(g_ids.size());
  g_ids.emplace(key, id);
  g_names.emplace(id, name);
  return id;
}

std::string RegisteredName(UINT id) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_names.find(id);
  return it == g_names.end() ? std::string() : it->second;
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  TMsg m{hwnd, msg, wParam, lParam};
  return QMetaObject::invokeMethod(
      app,
      [m]() mutable {
        if (Application) Application->DispatchMessage(m);
      },
      Qt::QueuedConnection);
}
