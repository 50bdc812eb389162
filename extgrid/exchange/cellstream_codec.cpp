/*
 * Encodes and decodes single records of a binary component stream: the signature, a class name, an
 * empty second name, then name-tagged property values, and finally two zero bytes. The
 * TStreamRecord Add methods build the property list, and WriteStreamRecord appends it to an output
 * string. ReadStreamRecord walks the same layout through a TReader bound to a private copy of the
 * caller's position, with ReadValue decoding one tagged value per property name. The caller's
 * position moves only once the whole record has read, and only the class names in kCarrierClasses
 * are accepted. The extended-float converters serve one direction each, and the colour helpers map
 * platform colours to and from their names.
 */
#include "extgrid/exchange/cellstream_codec.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/graphics.h"

namespace {

// One tag byte comes before each value. vaNull also ends a list's items and the empty list of
// child components after the properties.
enum : unsigned char {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12
};

// Written raw, with no length byte; ReadStreamRecord compares the first four bytes against it.
const char kSignature[] = "TPF0";

// ReadStreamRecord refuses any class name not in this array, compared exactly with ==.
const std::array<const char*, 9> kCarrierClasses = {
    "TGridPropIO", "TGridCellIO", "TGridCellPropIO", "TGridGraphicIO", "TGridBMPIO",
    "TGridIconIO", "TGridPicIO",  "TGridFilePicIO",  "TGridSLIO"};

// Pairs a platform colour with the identifier the stream writes for it.
struct TNamedColor {
  TColor Color;
  const char* Name;
};
// Both lookups scan this table in order and stop at the first match.
const TNamedColor kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

// Writes one length byte and then the bytes. An empty string writes a single zero byte, which the
// reader takes as the end of the property names or of a set. A string over 255 bytes throws
// EReadError before anything is appended.
void PutShort(std::string& out, const std::string& s) {
  if (s.size() > 255) throw EReadError("Name too long for the stream");
  out.push_back(static_cast<char>(s.size()));
  out += s;
}

// Writes the lowest bytes of v, least significant first, and drops higher bits; for example v=300
// with bytes=4 gives 2C 01 00 00.
void PutLE(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Picks the short form when the length fits in one byte. For example, 300 bytes of text are
// written as tag vaLString, then 2C 01 00 00, then the text.
void PutText(std::string& out, const std::string& s) {
  if (s.size() <= 255) {
    out.push_back(static_cast<char>(vaString));
    out.push_back(static_cast<char>(s.size()));
  } else {
    out.push_back(static_cast<char>(vaLString));
    PutLE(out, s.size(), 4);
  }
  out += s;
}

// Reads with every length checked against what is left.
class TReader {
 public:
  // Keeps references only, so each read advances the caller's own position variable, and data must
  // outlive the reader.
  TReader(const std::string& data, std::size_t& pos) : data_(data), pos_(pos) {}

  unsigned char Byte() {
    Need(1);
    return static_cast<unsigned char>(data_[pos_++]);
  }
  // Assembles bytes least significant first; a bytes value of at most 8 fits the 64-bit result.
  std::uint64_t LE(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
    pos_ += static_cast<std::size_t>(bytes);
    return v;
  }
  std::string Bytes(std::size_t n) {
    Need(n);
    std::string s = data_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  // The length byte is read first, and then exactly that many bytes, each checked by Need.
  std::string Short() { return Bytes(Byte()); }
  // Accepts only the two string tags; any other tag in a list item throws EReadError.
  std::string Text(unsigned char tag) {
    if (tag == vaString) return Short();
    if (tag == vaLString) return Bytes(static_cast<std::size_t>(LE(4)));
    throw EReadError("Invalid property value");
  }

 private:
  // The first test keeps the subtraction from wrapping when the position is already past the end
  // of the data.
  void Need(std::size_t n) const {
    if (pos_ > data_.size() || data_.size() - pos_ < n) throw EReadError();
  }
  const std::string& data_;
  std::size_t& pos_;
};

// Reads one tag byte and then the value it announces, filling the fields of TStreamProp that match
// the kind. The integer tags leave Kind at its default, Int.
TStreamProp ReadValue(TReader& r, std::string name) {
  TStreamProp p;
  p.Name = std::move(name);
  const unsigned char tag = r.Byte();
  switch (tag) {
    case vaInt8:
      // The cast sign-extends, so a stored byte 0xFF reads back as -1.
      p.Int = static_cast<std::int8_t>(r.LE(1));
      break;
    case vaInt16:
      p.Int = static_cast<std::int16_t>(r.LE(2));
      break;
    case vaInt32:
      p.Int = static_cast<std::int32_t>(r.LE(4));
      break;
    case vaFalse:
      p.Kind = TStreamValueKind::False;
      break;
    case vaTrue:
      p.Kind = TStreamValueKind::True;
      break;
    case vaIdent:
      p.Kind = TStreamValueKind::Ident;
      p.Text = r.Short();
      break;
    case vaString:
    case vaLString:
      p.Kind = TStreamValueKind::String;
      p.Text = r.Text(tag);
      break;
    case vaExtended: {
      p.Kind = TStreamValueKind::Float;
      // Ten bytes are taken whole, then converted to a double by ExtendedToDouble.
      const std::string b = r.Bytes(10);
      p.Float = ExtendedToDouble(reinterpret_cast<const unsigned char*>(b.data()));
      break;
    }
    case vaBinary:
      p.Kind = TStreamValueKind::Binary;
      p.Text = r.Bytes(static_cast<std::size_t>(r.LE(4)));
      break;
    case vaSet:
      p.Kind = TStreamValueKind::Set;
      // Members are read until the empty name that PutShort writes as a single zero byte.
      for (std::string m = r.Short(); !m.empty(); m = r.Short()) p.Items.push_back(std::move(m));
      break;
    case vaList:
      p.Kind = TStreamValueKind::List;
      // Each item carries its own string tag; a vaNull tag ends the list.
      for (unsigned char t = r.Byte(); t != vaNull; t = r.Byte()) p.Items.push_back(r.Text(t));
      break;
    default:
      throw EReadError("Invalid property value");
  }
  return p;
}

}  // namespace

// Linear search; when names repeat, the first property with that name is returned.
const TStreamProp* TStreamRecord::Find(const std::string& name) const {
  for (const TStreamProp& p : Props)
    if (p.Name == name) return &p;
  return nullptr;
}

// Kind keeps its default, Int, so WriteStreamRecord chooses the integer width from the value.
void TStreamRecord::AddInt(const std::string& name, std::int32_t v) {
  TStreamProp p;
  p.Name = name;
  p.Int = v;
  Props.push_back(std::move(p));
}

void TStreamRecord::AddBool(const std::string& name, bool v) {
  TStreamProp p;
  p.Name = name;
  p.Kind = v ? TStreamValueKind::True : TStreamValueKind::False;
  Props.push_back(std::move(p));
}

void TStreamRecord::AddIdent(const std::string& name, const std::string& v) {
  TStreamProp p;
  p.Name = name;
  p.Kind = TStreamValueKind::Ident;
  p.Text = v;
  Props.push_back(std::move(p));
}

void TStreamRecord::AddSet(const std::string& name, std::vector<std::string> members) {
  TStreamProp p;
  p.Name = name;
  p.Kind = TStreamValueKind::Set;
  p.Items = std::move(members);
  Props.push_back(std::move(p));
}

void TStreamRecord::AddString(const std::string& name, const std::string& v) {
  if (v.empty()) return;
  TStreamProp p;
  p.Name = name;
  p.Kind = TStreamValueKind::String;
  p.Text = v;
  Props.push_back(std::move(p));
}

void TStreamRecord::AddFloat(const std::string& name, double v) {
  TStreamProp p;
  p.Name = name;
  p.Kind = TStreamValueKind::Float;
  p.Float = v;
  Props.push_back(std::move(p));
}

void TStreamRecord::AddBinary(const std::string& name, const std::string& data) {
  TStreamProp p;
  p.Name = name;
  p.Kind = TStreamValueKind::Binary;
  p.Text = data;
  Props.push_back(std::move(p));
}

void TStreamRecord::AddList(const std::string& name, std::vector<std::string> items) {
  TStreamProp p;
  p.Name = name;
  p.Kind = TStreamValueKind::List;
  p.Items = std::move(items);
  Props.push_back(std::move(p));
}

// Exact, case-sensitive match against kCarrierClasses.
bool IsCellStreamClass(const std::string& className) {
  for (const char* c : kCarrierClasses)
    if (className == c) return true;
  return false;
}

// Appends to out without clearing it, so several records can be written one after another into the
// same string.
void WriteStreamRecord(const TStreamRecord& rec, std::string& out) {
  out += kSignature;
  PutShort(out, rec.ClassName);
  // An empty second name, which ReadStreamRecord requires.
  PutShort(out, "");
  for (const TStreamProp& p : rec.Props) {
    PutShort(out, p.Name);
    switch (p.Kind) {
      case TStreamValueKind::Int:
        // Uses the narrowest tag that holds the value: 100 is written as vaInt8, 200 as vaInt16
        // (C8 00), and 40000 as vaInt32.
        if (p.Int >= -128 && p.Int <= 127) {
          out.push_back(static_cast<char>(vaInt8));
          PutLE(out, static_cast<std::uint8_t>(p.Int), 1);
        } else if (p.Int >= -32768 && p.Int <= 32767) {
          out.push_back(static_cast<char>(vaInt16));
          PutLE(out, static_cast<std::uint16_t>(p.Int), 2);
        } else {
          out.push_back(static_cast<char>(vaInt32));
          PutLE(out, static_cast<std::uint32_t>(p.Int), 4);
        }
        break;
      case TStreamValueKind::False:
        out.push_back(static_cast<char>(vaFalse));
        break;
      case TStreamValueKind::True:
        out.push_back(static_cast<char>(vaTrue));
        break;
      case TStreamValueKind::Ident:
        out.push_back(static_cast<char>(vaIdent));
        PutShort(out, p.Text);
        break;
      case TStreamValueKind::Set:
        out.push_back(static_cast<char>(vaSet));
        for (const std::string& m : p.Items) PutShort(out, m);
        PutShort(out, "");
        break;
      case TStreamValueKind::String:
        PutText(out, p.Text);
        break;
      case TStreamValueKind::Float: {
        out.push_back(static_cast<char>(vaExtended));
        unsigned char b[10];
        DoubleToExtended(p.Float, b);
        out.append(reinterpret_cast<const char*>(b), 10);
        break;
      }
      case TStreamValueKind::Binary:
        out.push_back(static_cast<char>(vaBinary));
        PutLE(out, p.Text.size(), 4);
        out += p.Text;
        break;
      case TStreamValueKind::List:
        out.push_back(static_cast<char>(vaList));
        for (const std::string& s : p.Items) PutText(out, s);
        out.push_back(static_cast<char>(vaNull));
        break;
    }
  }
  out.push_back('\0');  // end of the properties
  out.push_back('\0');  // end of the (empty) list of child components
}

// Works on a copy of pos, so a record that throws partway through leaves the caller's position
// where it was.
TStreamRecord ReadStreamRecord(const std::string& data, std::size_t& pos) {
  std::size_t p = pos;
  TReader r(data, p);
  if (r.Bytes(4) != kSignature) throw EReadError("Invalid stream format");
  TStreamRecord rec;
  rec.ClassName = r.Short();
  if (!IsCellStreamClass(rec.ClassName)) throw EReadError("Class " + rec.ClassName + " not found");
  // The second name must be empty, as WriteStreamRecord writes it.
  if (!r.Short().empty()) throw EReadError("Invalid stream format");
  // The empty name, a single zero byte, ends the properties.
  for (std::string name = r.Short(); !name.empty(); name = r.Short())
    rec.Props.push_back(ReadValue(r, std::move(name)));
  // The second zero byte stands for the empty list of child components; any other byte there is
  // refused.
  if (r.Byte() != vaNull) throw EReadError("Invalid stream format");
  pos = p;
  return rec;
}

// Widens the 64-bit layout to the 80-bit one, which has an explicit integer bit at bit 63 and an
// exponent bias of 16383. For example 1.0 has exp 1023, giving e = 16383 and mant = 1<<63.
// Infinities and NaNs keep their fraction under exponent 0x7FFF. A zero keeps e and mant at 0 and
// only its sign.
void DoubleToExtended(double v, unsigned char out[10]) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool neg = (bits >> 63) != 0;
  const int exp = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t frac = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t mant = 0;
  int e = 0;
  if (exp == 0x7FF) {
    e = 0x7FFF;
    mant = (std::uint64_t{1} << 63) | (frac << 11);
  } else if (exp != 0) {
    e = exp - 1023 + 16383;
    mant = (std::uint64_t{1} << 63) | (frac << 11);
  } else if (frac != 0) {
    e = 1 - 1023 + 16383;
    mant = frac << 11;
    while ((mant >> 63) == 0) {
      mant <<= 1;
      --e;
    }
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>((mant >> (8 * i)) & 0xFF);
  const unsigned se = static_cast<unsigned>(e) | (neg ? 0x8000u : 0u);
  out[8] = static_cast<unsigned char>(se & 0xFF);
  out[9] = static_cast<unsigned char>(se >> 8);
}

// Reads the mantissa as an integer and scales it by 2^(e-16383-63), because the integer bit sits
// at bit 63. For example e=16383 with mant=1<<63 gives 1.0.
double ExtendedToDouble(const unsigned char in[10]) {
  std::uint64_t mant = 0;
  for (int i = 0; i < 8; ++i) mant |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  const unsigned se = in[8] | (static_cast<unsigned>(in[9]) << 8);
  const bool neg = (se & 0x8000u) != 0;
  const int e = static_cast<int>(se & 0x7FFFu);
  double v;
  if (e == 0x7FFF)
    v = (mant << 1) == 0 ? HUGE_VAL : std::nan("");
  else
    v = std::ldexp(static_cast<double>(mant), e - 16383 - 63);
  return neg ? -v : v;
}

// On a match, writes the table name into ident and returns true; otherwise ident is left
// untouched.
bool ColorToIdent(std::uint32_t color, std::string& ident) {
  for (const TNamedColor& c : kColorNames)
    if (c.Color == color) {
      ident = c.Name;
      return true;
    }
  return false;
}

// The first table name for which SameText holds gives the colour; without a match, color is left
// unchanged.
bool IdentToColor(const std::string& ident, std::uint32_t& color) {
  for (const TNamedColor& c : kColorNames)
    if (SameText(ident, c.Name)) {
      color = c.Color;
      return true;
    }
  return false;
}
