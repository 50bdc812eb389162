// Placeholder exports so the program links; the simulated register replaces these.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"

namespace {
// Open files are kept in memory under integer handles taken from a counter that starts at 1.
// Opening for reading loads every line at once. Opening for writing empties the file on disk and
// holds the appended lines until the handle is closed. Reads move a cursor forward and return the
// next line that starts with a given marker. The serial-port, parsing and lookup exports only
// return fixed failure or empty values.
struct OpenFile {
  std::string name;
  std::vector<std::string> lines;
  // Index of the next line to examine; both the read calls and _Moje_feof move it forward.
  size_t pos = 0;
  bool writing = false;
};
// Owns each open file, so erasing an entry also frees its buffered lines.
std::map<int32_t, std::unique_ptr<OpenFile>> g_files;
int32_t g_next = 1;

void copyOut(char* dst, const std::string& s) {
  // Caps the copy at 4095 bytes, so dst needs 4096 bytes including the terminator; a
  // 5000-character line arrives cut to 4095.
  const size_t n = std::min(s.size(), size_t{4095});
  std::memcpy(dst, s.data(), n);
  dst[n] = '\0';
}
OpenFile* get(int32_t h) {
  auto it = g_files.find(h);
  return it == g_files.end() ? nullptr : it->second.get();
}
// Lines that fail the predicate are consumed as well, so a later read with a different marker
// cannot reach them.
bool readWhere(int32_t h, char* line, bool* flag, bool (*want)(const std::string&, char), char c) {
  OpenFile* f = get(h);
  // An unknown handle or a file opened for writing returns false and leaves *flag untouched.
  if (!f || f->writing) return false;
  while (f->pos < f->lines.size()) {
    const std::string& l = f->lines[f->pos++];
    if (want(l, c)) {
      copyOut(line, l);
      *flag = false;
      return true;
    }
  }
  *flag = true;
  return false;
}
}  // namespace

extern "C" {
// Each name in the export lists becomes a function that returns 255.
#define STUB2(name)            \
  uint8_t name(char*, char*) { \
    return 255;                \
  }
#define STUB1(name)     \
  uint8_t name(char*) { \
    return 255;         \
  }
ZORPI_FUNCS_2ARG(STUB2)
ZORPI_FUNCS_1ARG(STUB1)

bool _OtwartoPlik(int32_t* handle, char* name, uint8_t mode) {
  auto f = std::make_unique<OpenFile>();
  f->name = name;
  if (mode == 1) {
    f->writing = true;
    // The file is emptied at open time, so its old content is gone even if nothing is written
    // afterwards.
    if (!WriteFileBytes(f->name, "")) return false;
  } else if (!ReadTextLines(f->name, f->lines)) {
    return false;
  }
  *handle = g_next++;
  g_files[*handle] = std::move(f);
  return true;
}
void _ZamknieciePliku(int32_t* handle) {
  OpenFile* f = get(*handle);
  // Only files opened for writing are saved, and only here, so lines appended to a handle that is
  // never closed never reach the disk.
  if (f && f->writing) WriteTextLines(f->name, f->lines);
  g_files.erase(*handle);
}
bool _OdczytanoZPlikuLinieDanych(int32_t h, char* line, bool* flag) {
  return readWhere(
      h, line, flag, [](const std::string& l, char) { return !l.empty() && l[0] == '$'; }, 0);
}
bool _OdczytanoZPlikuLinieNaglowka(int32_t h, char* line, bool* flag) {
  return readWhere(
      h, line, flag, [](const std::string& l, char) { return !l.empty() && l[0] == '#'; }, 0);
}
bool _OdczytanoZPlikuKonkretnaLinie(int32_t h, char first, char* line, bool* flag) {
  return readWhere(
      h, line, flag, [](const std::string& l, char c) { return !l.empty() && l[0] == c; }, first);
}
bool _ZapisanoDoPlikuLinie(int32_t h, char* line) {
  OpenFile* f = get(h);
  if (!f || !f->writing) return false;
  f->lines.emplace_back(line);
  return true;
}
bool _ZapisanoDoPlikuLinieDanych(int32_t h, char* line) {
  OpenFile* f = get(h);
  if (!f || !f->writing) return false;
  // The '$' prefix is what lets _OdczytanoZPlikuLinieDanych find these lines again.
  f->lines.push_back("$" + std::string(line));
  return true;
}
bool _Moje_feof(int32_t h) {
  OpenFile* f = get(h);
  if (!f) return true;
  // Header and other non-'$' lines ahead of the cursor are skipped for good.
  while (f->pos < f->lines.size() && (f->lines[f->pos].empty() || f->lines[f->pos][0] != '$'))
    ++f->pos;
  return f->pos >= f->lines.size();
}
bool _NapisZawieraDana(char*, uint8_t, char*) {
  return false;
}
bool _PoprawnaLiczbaTypuByte(char*, uint8_t*) {
  return false;
}
bool _PoprawnaLiczbaTypuWord(char*, uint16_t*) {
  return false;
}
bool _PoprawnaLiczbaTypuLong(char*, uint32_t*) {
  return false;
}
bool _PoprawnaLiczbaTypuBoolean(char*, bool*) {
  return false;
}
bool _PoprawnaLiczbaZmiennoprzecinkowa(char*, uint32_t*, uint8_t*, bool) {
  return false;
}
void _UstawieniePozostawiacOtwartyPortSzeregowy(bool) {}
void _CzyscPortSzeregowy() {}
void _SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia(bool) {}
int32_t InitializePort(uint8_t, uint32_t, uint16_t, uint16_t) {
  return -1;
}
int32_t UnInitializePort() {
  return 0;
}
int32_t WriteByte(uint8_t) {
  return -1;
}
int32_t ReadByte(uint8_t*) {
  return -1;
}
uint8_t ModemStatus() {
  return 0;
}
bool ChangeParity(uint8_t) {
  return false;
}
int32_t GetCOMHandle(uint8_t) {
  return -1;
}
void UstawCTS(bool) {}
const char* PIPAdress(uint8_t) {
  return "";
}
}
