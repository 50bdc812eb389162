#pragma once
// Records of the binary component stream ("TPF0" signature) that carry the grid's cells on the
// clipboard: one small carrier object per record, its properties as name and typed value. The
// codec knows nothing of the grid; reading checks every length against the data left and takes
// only the carrier classes it knows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sysutils.h"

// A stream that does not hold what a record must: nothing read from it is used.
class EReadError : public Exception {
 public:
  explicit EReadError(const std::string& msg = "Stream read error") : Exception(msg) {}
};

enum class TStreamValueKind : std::uint8_t {
  Int,
  False,
  True,
  Ident,
  Set,
  String,
  Float,
  Binary,
  List
};

struct TStreamProp {
  std::string Name;
  TStreamValueKind Kind = TStreamValueKind::Int;
  std::int32_t Int = 0;
  double Float = 0;
  std::string Text;                // String, Ident, Binary
  std::vector<std::string> Items;  // Set members, List strings
};

struct TStreamRecord {
  std::string ClassName;
  std::vector<TStreamProp> Props;

  // The property of that name, or nullptr.
  const TStreamProp* Find(const std::string& name) const;
  void AddInt(const std::string& name, std::int32_t v);
  void AddBool(const std::string& name, bool v);
  void AddIdent(const std::string& name, const std::string& v);
  void AddSet(const std::string& name, std::vector<std::string> members);
  // Left out when empty, as the platform's writer does.
  void AddString(const std::string& name, const std::string& v);
  void AddFloat(const std::string& name, double v);
  void AddBinary(const std::string& name, const std::string& data);
  void AddList(const std::string& name, std::vector<std::string> items);
};

// The carrier classes a stream may hold; any other class name is refused.
bool IsCellStreamClass(const std::string& className);

void WriteStreamRecord(const TStreamRecord& rec, std::string& out);
// Reads one record at pos and moves pos past it; EReadError when the bytes are no such record.
TStreamRecord ReadStreamRecord(const std::string& data, std::size_t& pos);

// Ten-byte extended floating-point values of the stream.
void DoubleToExtended(double v, unsigned char out[10]);
double ExtendedToDouble(const unsigned char in[10]);

// Colours with a platform name are written as that name.
bool ColorToIdent(std::uint32_t color, std::string& ident);
bool IdentToColor(const std::string& ident, std::uint32_t& color);
