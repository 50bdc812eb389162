#pragma once
// A judgement that reads every file with a byte beyond ASCII as Windows-1250, so that only the
// memory of the program's own 852 files reads one as 852, and the reading a load takes of a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/datafilereading.h"
#include "platform/datafiletext.h"
#include "platform/regularfile.h"

inline TDataFileJudgement Zawsze1250(std::string_view b) {
  TDataFileJudgement j;
  if (std::any_of(b.begin(), b.end(), [](char c) { return (c & 0x80) != 0; }))
    j.Coding = TDataFileCoding::Windows1250;
  return j;
}

inline TDataFileCoding Odczyt(const std::string& nazwa) {
  std::string b;
  if (ReadRegularFile(nazwa, kMaxDataFileBytes, b) != TRegularFileRead::Read) {
    ADD_FAILURE() << nazwa;
    return TDataFileCoding::Utf16BE;
  }
  return DataFileTo852(nazwa, b).Coding;
}
