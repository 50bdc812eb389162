// The library's text-file helpers: files known by a handle, read line by line, written line by
// line with CR LF.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/filereplace.h"
#include "zorpi/datafile.h"
#include "zorpi/exports.h"

namespace {

constexpr size_t kLineMax = 4095;

struct OpenFile {
  std::string bytes;  // a file opened for reading
  std::vector<std::string_view> lines;
  size_t next = 0;
  // A file opened for writing: each line goes straight to the new file, so a line that does
  // not reach the disk is reported by its own writer; the close puts the file in place.
  std::unique_ptr<TFileReplacement> out;
};

std::mutex g_mutex;
std::map<int32_t, std::unique_ptr<OpenFile>> g_files;
int32_t g_lastHandle = 0;

OpenFile* Find(int32_t handle) {
  auto it = g_files.find(handle);
  return it == g_files.end() ? nullptr : it->second.get();
}

void CopyLine(char* dst, std::string_view line) {
  const size_t n = std::min(line.size(), kLineMax);
  std::memcpy(dst, line.data(), n);
  dst[n] = '\0';
}

std::string_view Text(const char* s) {
  const void* nul = std::memchr(s, '\0', kLineMax + 1);
  return std::string_view(s,
                          nul ? static_cast<size_t>(static_cast<const char*>(nul) - s) : kLineMax);
}

// Next line that the predicate accepts; the flag tells that the file ended first.
template <class Want>
bool ReadNext(int32_t handle, char* line, bool* ended, Want want) {
  std::lock_guard<std::mutex> lock(g_mutex);
  OpenFile* f = Find(handle);
  if (!f || f->out) {
    if (ended) *ended = true;
    return false;
  }
  while (f->next < f->lines.size()) {
    const std::string_view l = f->lines[f->next++];
    if (!want(l)) continue;
    CopyLine(line, l);
    if (ended) *ended = false;
    return true;
  }
  if (ended) *ended = true;
  return false;
}

bool WriteLine(int32_t handle, std::string_view prefix, const char* line) {
  std::lock_guard<std::mutex> lock(g_mutex);
  OpenFile* f = Find(handle);
  if (!f || !f->out || !line) return false;
  std::string bytes(prefix);
  bytes += Text(line);
  bytes += "\r\n";
  return f->out->Write(bytes);
}

}  // namespace

extern "C" {

// Mode 1 creates the file anew for writing; modes 0 and 3 open an existing file for reading.
bool _OtwartoPlik(int32_t* handle, char* name, uint8_t mode) {
  if (!handle || !name) return false;
  auto f = std::make_unique<OpenFile>();
  const std::string file(Text(name));
  if (file.empty()) return false;
  if (mode == 1) {
    f->out = zorpi::CreateDataFile(file);
    if (!f->out) return false;
  } else if (mode == 0 || mode == 3) {
    if (!zorpi::DataFileExists(file) || !zorpi::ReadDataFile(file, f->bytes)) return false;
    f->lines = zorpi::SplitLines(f->bytes);
  } else {
    return false;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  do {
    g_lastHandle = g_lastHandle == INT32_MAX ? 1 : g_lastHandle + 1;
  } while (g_files.count(g_lastHandle));
  *handle = g_lastHandle;
  g_files[*handle] = std::move(f);
  return true;
}

void _ZamknieciePliku(int32_t* handle) {
  if (!handle) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_files.find(*handle);
  if (it == g_files.end()) return;
  // A file with a failed line is not put in place: the old one stays whole.
  if (it->second->out) it->second->out->Commit();
  g_files.erase(it);
}

bool _OdczytanoZPlikuLinieDanych(int32_t handle, char* line, bool* flag) {
  return ReadNext(handle, line, flag, [](std::string_view l) { return !l.empty() && l[0] == '$'; });
}

bool _OdczytanoZPlikuLinieNaglowka(int32_t handle, char* line, bool* flag) {
  return ReadNext(handle, line, flag, [](std::string_view l) { return !l.empty() && l[0] == '#'; });
}

bool _OdczytanoZPlikuKonkretnaLinie(int32_t handle, char first, char* line, bool* flag) {
  return ReadNext(handle, line, flag,
                  [first](std::string_view l) { return !l.empty() && l[0] == first; });
}

bool _ZapisanoDoPlikuLinie(int32_t handle, char* line) {
  return WriteLine(handle, "", line);
}

bool _ZapisanoDoPlikuLinieDanych(int32_t handle, char* line) {
  return WriteLine(handle, "$", line);
}

bool _Moje_feof(int32_t handle) {
  std::lock_guard<std::mutex> lock(g_mutex);
  OpenFile* f = Find(handle);
  return !f || f->out || f->next >= f->lines.size();
}

}  // extern "C"
