// The cell stream of the grid's clipboard format: byte layout, round trips between grids, and
// streams that must change nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "extgrid/exchange/cellstream_codec.h"
#include "tests/extgrid/support.h"
#include "tests/support/bounded.h"

namespace {

// Bytes of a literal, NULs included.
template <std::size_t N>
std::string B(const char (&s)[N]) {
  // The string is built from the array length, so embedded NULs are kept; N - 1 drops the
  // terminating NUL.
  return std::string(s, N - 1);
}

// This turns bytes into spaced uppercase hex pairs, so "AB\x01" gives "41 42 01". Comparing the
// hex forms makes a failed expectation print readable bytes.
std::string Hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : s) {
    if (!h.empty()) h += ' ';
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

// Everything after the header record: the cell records alone.
std::string CellRecords(const std::string& stream) {
  std::size_t pos = 0;
  // ReadStreamRecord advances pos past the header record it parses, so substr returns only the
  // cell records that follow.
  ReadStreamRecord(stream, pos);
  return stream.substr(pos);
}

using CellStreamTest = ExtGridTest;

// The stream holds cell (1,2) with "x". It starts with TPF0, then the class name after its length
// byte 0x0B (eleven characters), then a zero byte. Each property follows as a length-prefixed
// name, a tag and a value: Col and Row as one-byte ints, Cell as text of length 1. Two zero bytes
// close the property list and the child list.
TEST_F(CellStreamTest, OneCellRecordHasThePlatformLayout) {
  grid->SetColCountEx(3);
  grid->SetRowCountEx(3);
  grid->setCells(1, 2, "x");
  TMemoryStream s;
  grid->SaveRectToBinStream(TRect{1, 2, 1, 2}, s);
  EXPECT_EQ(Hex(CellRecords(s.Data())), Hex(B("TPF0\x0BTGridCellIO\x00\x03"
                                              "Col\x02\x01\x03Row\x02\x02\x04"
                                              "Cell\x06\x01x\x07HasProp\x08\x00\x00")));
}

// Every value kind is written once and read back. pos must stop exactly at the end, so no byte is
// left over or read past.
TEST(CellStreamCodec, ValuesRoundTripInTheirSmallestForm) {
  TStreamRecord rec;
  rec.ClassName = "TGridGraphicIO";
  rec.AddInt("a", 100);
  rec.AddInt("b", -300);
  rec.AddInt("c", 70000);
  rec.AddBool("d", true);
  rec.AddIdent("e", "clRed");
  rec.AddSet("f", {"fsBold", "fsItalic"});
  // Three hundred characters are more than one length byte can count.
  rec.AddString("g", std::string(300, 'z'));
  rec.AddString("empty", "");
  rec.AddFloat("h", -1234.5625);
  // The smallest positive subnormal double must survive the extended form exactly.
  rec.AddFloat("tiny", 4.9e-324);
  rec.AddBinary("i", B("\0\1\2"));
  rec.AddList("j", {"one", "", "three"});
  std::string out;
  WriteStreamRecord(rec, out);
  std::size_t pos = 0;
  const TStreamRecord back = ReadStreamRecord(out, pos);
  EXPECT_EQ(pos, out.size());
  // Twelve properties were added to the record.
  ASSERT_EQ(back.Props.size(), 11u);  // the empty text is left out
  EXPECT_EQ(back.Find("a")->Int, 100);
  EXPECT_EQ(back.Find("b")->Int, -300);
  EXPECT_EQ(back.Find("c")->Int, 70000);
  EXPECT_EQ(back.Find("d")->Kind, TStreamValueKind::True);
  EXPECT_EQ(back.Find("e")->Text, "clRed");
  EXPECT_EQ(back.Find("f")->Items, (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(back.Find("g")->Text, std::string(300, 'z'));
  EXPECT_EQ(back.Find("h")->Float, -1234.5625);
  EXPECT_EQ(back.Find("tiny")->Float, 4.9e-324);
  EXPECT_EQ(back.Find("i")->Text, B("\0\1\2"));
  EXPECT_EQ(back.Find("j")->Items, (std::vector<std::string>{"one", "", "three"}));
  // Tags: 100 as one byte, -300 as two, 70000 as four.
  EXPECT_NE(out.find(B("\x01"
                       "a\x02\x64")),
            std::string::npos);
  // In 16 bits, -300 is 0xFED4, which is written low byte first after tag 0x03.
  EXPECT_NE(out.find(B("\x01"
                       "b\x03\xD4\xFE")),
            std::string::npos);
}

// In the extended form, 1.0 has the explicit leading mantissa bit set (0x80 in the top mantissa
// byte) and the biased exponent 0x3FFF. Both are stored low byte first.
TEST(CellStreamCodec, OneIsTheExtendedFormOfOne) {
  unsigned char b[10];
  DoubleToExtended(1.0, b);
  EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(b), 10)), "00 00 00 00 00 00 00 80 FF 3F");
}

struct BadStream {
  const char* name;
  std::string bytes;
};

void PrintTo(const BadStream& s, std::ostream* os) {
  *os << s.name;
}

class CellStreamCodecRefuses : public ::testing::TestWithParam<BadStream> {};

// A malformed stream must throw EReadError and leave pos at 0, so a failed read consumes nothing.
TEST_P(CellStreamCodecRefuses, ReadingStopsWithAStreamError) {
  std::size_t pos = 0;
  EXPECT_THROW(ReadStreamRecord(GetParam().bytes, pos), EReadError);
  EXPECT_EQ(pos, 0u);
}

// ClassNameLongerThanData claims 255 name bytes with only 5 left. TextLongerThanData claims 9 text
// bytes with 3 left. LongTextLengthHuge gives a four-byte length of 0x7FFFFFFF over one byte of
// data. SetWithoutEnd stops after the set's first item. ChildListNotEmpty has 0x01 where the child
// list must end.
INSTANTIATE_TEST_SUITE_P(
    Malformed, CellStreamCodecRefuses,
    ::testing::Values(BadStream{"NoSignature", B("TPF1\x0BTGridCellIO\0\0\0")},
                      BadStream{"UnknownClass", B("TPF0\x07TButton\0\0\0")},
                      BadStream{"ClassNameLongerThanData", B("TPF0\xFFTGrid")},
                      BadStream{"TextLongerThanData", B("TPF0\x0BTGridCellIO\0\x04"
                                                        "Cell\x06\x09x\0\0")},
                      BadStream{"LongTextLengthHuge", B("TPF0\x0BTGridCellIO\0\x04"
                                                        "Cell\x0C\xFF\xFF\xFF\x7Fx")},
                      BadStream{"UnknownTag", B("TPF0\x0BTGridCellIO\0\x03"
                                                "Col\x63\0\0")},
                      BadStream{"Truncated", B("TPF0\x0BTGridCellIO\0\x03"
                                               "Col\x02")},
                      BadStream{"SetWithoutEnd", B("TPF0\x0BTGridCellIO\0\x01"
                                                   "f\x0B\x06"
                                                   "fsBold")},
                      BadStream{"ChildListNotEmpty", B("TPF0\x0BTGridCellIO\0\0\x01")}),
    [](const ::testing::TestParamInfo<BadStream>& info) { return std::string(info.param.name); });

// The block (1,5)-(3,7), loaded with its top-left at (2,1), shifts one column right and four rows
// up. So (1,5) lands at (2,1), the 400-character text of (2,6) at (3,2), the checkbox at (2,2),
// the properties of (2,5) at (3,1), and the radio group of (3,7) at (4,3).
TEST_F(CellStreamTest, CellsWithTheirLookAndAttachmentsTravelToAnotherGrid) {
  grid->SetColCountEx(5);
  grid->SetRowCountEx(8);
  grid->setCells(1, 5, "first");
  grid->setCells(2, 6, std::string(400, 'L'));
  grid->AddCheckBox(1, 6, true, false);
  TCellProperties* cp = grid->GetCellProperties(2, 5);
  cp->setBrushColor(clRed);
  cp->setFontColor(0x123456);
  cp->setFontStyle(TFontStyles{fsBold, fsUnderline});
  cp->setAlignment(taCenter);
  cp->setEditor(edFloatSpinEdit);
  TCellGraphic* radio = grid->CreateCellGraphic(3, 7);
  radio->CellType = ctRadio;
  radio->CellCreated = true;
  radio->RadioItems()->Add("tak");
  radio->RadioItems()->Add("nie");
  radio->CellIndex = 1;
  TMemoryStream s;
  grid->SaveRectToBinStream(TRect{1, 5, 3, 7}, s);

  TExtStringGrid other(host.get());
  other.SetColCountEx(6);
  other.SetRowCountEx(6);
  other.setCells(0, 0, "kept");
  s.setPosition(0);
  other.LoadAtPointFromBinStream(TPoint{2, 1}, s);
  EXPECT_EQ(other.Cells(2, 1), "first");
  EXPECT_EQ(other.Cells(3, 2), std::string(400, 'L'));
  // Cells outside the landing block keep their text.
  EXPECT_EQ(other.Cells(0, 0), "kept");
  bool state = false;
  EXPECT_TRUE(other.GetCheckBoxState(2, 2, state));
  EXPECT_TRUE(state);
  TCellProperties* op = other.GetCellProperties(3, 1);
  EXPECT_EQ(op->BrushColor(), clRed);
  EXPECT_EQ(op->FontColor(), 0x123456u);
  EXPECT_TRUE(op->FontStyle().Contains(fsUnderline));
  // Italic was never set, so the font style must come back as exactly the set written.
  EXPECT_FALSE(op->FontStyle().Contains(fsItalic));
  EXPECT_EQ(op->Alignment(), taCenter);
  EXPECT_EQ(op->Editor(), edFloatSpinEdit);
  ASSERT_TRUE(other.IsRadio(4, 3));
  EXPECT_EQ(other.GetRadioStrings(4, 3)->Count(), 2);
  EXPECT_EQ(other.GetRadioStrings(4, 3)->Get(1), "nie");
  EXPECT_EQ(other.GetCellGraphic(4, 3)->CellIndex, 1);
}

// Empty cells do not travel: the block still lands with its top-left cell at the point, and the
// cells it leaves empty keep what they hold.
TEST_F(CellStreamTest, ABlockWithAnEmptyFirstCellLandsAtThePoint) {
  grid->SetColCountEx(3);
  grid->SetRowCountEx(3);
  // The block lands shifted one column right and two rows down. Cell (1,1) is empty, so "c" stays
  // at (2,3). "1" lands at (3,3), "b" at (2,4) and "2" at (3,4), while column 1 lies outside the
  // block.
  grid->setCells(2, 1, "1");
  grid->setCells(1, 2, "b");
  grid->setCells(2, 2, "2");
  TMemoryStream s;
  grid->SaveRectToBinStream(TRect{1, 1, 2, 2}, s);

  TExtStringGrid other(host.get());
  other.SetColCountEx(4);
  other.SetRowCountEx(5);
  for (int r = 3; r <= 4; ++r) other.setCells(1, r, "r" + std::to_string(r));
  other.setCells(2, 3, "c");
  s.setPosition(0);
  other.LoadAtPointFromBinStream(TPoint{2, 3}, s);
  const std::string got = other.Cells(1, 3) + "|" + other.Cells(2, 3) + "|" + other.Cells(3, 3) +
                          " " + other.Cells(1, 4) + "|" + other.Cells(2, 4) + "|" +
                          other.Cells(3, 4);
  EXPECT_EQ(got, "r3|c|1 r4|b|2");
}

// A property object made on a row that a removal moved up pastes where its cell lands.
TEST_F(CellStreamTest, APropertyObjectMovedByARemovalTravelsWithItsCell) {
  grid->SetColCountEx(2);
  grid->SetRowCountEx(6);
  grid->setCells(1, 5, "x");
  grid->GetCellProperties(1, 5)->setBrushColor(clRed);
  // Once the three rows above it are removed, the cell made at row 5 sits at row 2, which is the
  // range saved.
  grid->RemoveRows(0, 3);
  TMemoryStream s;
  grid->SaveRectToBinStream(TRect{1, 2, 1, 2}, s);

  TExtStringGrid other(host.get());
  other.SetColCountEx(2);
  other.SetRowCountEx(3);
  s.setPosition(0);
  other.LoadAtPointFromBinStream(TPoint{1, 2}, s);
  EXPECT_EQ(other.Cells(1, 2), "x");
  ASSERT_TRUE(other.HasCellProperties(1, 2));
  EXPECT_EQ(other.GetCellProperties(1, 2)->BrushColor(), clRed);
  // The pasted property object must record row 2, the row it landed on.
  EXPECT_EQ(other.GetCellProperties(1, 2)->OwnerRow(), 2);
}

// Cell (1,1) shows a bitmap it does not own, while (0,1) owns a 3 by 2 bitmap. Saving row 1 and
// loading at (0,0) moves both up one row.
TEST_F(CellStreamTest, ABitmapByReferenceLeavesItsSettingsOnly) {
  grid->SetColCountEx(2);
  grid->SetRowCountEx(2);
  TBitmap outside;
  outside.SetSize(4, 4);
  TCellGraphic* g = grid->CreateCellGraphic(1, 1);
  g->CellType = ctBitmap;
  g->SetBitmapObject(&outside, false);
  g->CellCreated = false;
  g->CellHAlign = haRight;
  TCellGraphic* own = grid->CreateCellGraphic(0, 1);
  own->CellType = ctBitmap;
  auto* bmp = new TBitmap;
  bmp->SetSize(3, 2);
  own->SetBitmapObject(bmp, true);
  own->CellCreated = true;
  TMemoryStream s;
  grid->SaveRectToBinStream(TRect{0, 1, 1, 1}, s);
  TExtStringGrid other(host.get());
  other.SetColCountEx(2);
  other.SetRowCountEx(2);
  s.setPosition(0);
  other.LoadAtPointFromBinStream(TPoint{0, 0}, s);
  EXPECT_EQ(other.GetCellGraphic(1, 0)->CellHAlign, haRight);
  // Only the referencing cell's settings, such as its alignment, travel; its bitmap does not.
  EXPECT_EQ(other.GetCellGraphic(1, 0)->CellBitmap, nullptr);
  auto* copied = dynamic_cast<TBitmap*>(other.GetCellGraphic(0, 0)->CellBitmap);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Width(), 3);
  EXPECT_EQ(copied->Height(), 2);
}

// The range covers all 3 by 4 cells, so loading rebuilds the target grid. Counts, widths and
// heights come from the stream, the point (5,5) plays no part, and the 9 by 9 content holding
// "gone" is dropped.
TEST_F(CellStreamTest, AFullGridStreamRebuildsTheGridWithItsSizes) {
  grid->SetColCountEx(3);
  grid->SetRowCountEx(4);
  grid->setColWidths(2, 111);
  grid->setRowHeights(3, 33);
  grid->setCells(2, 3, "end");
  TMemoryStream s;
  grid->SaveRectToBinStream(TRect{0, 0, 2, 3}, s);
  TExtStringGrid other(host.get());
  other.SetColCountEx(9);
  other.SetRowCountEx(9);
  other.setCells(8, 8, "gone");
  s.setPosition(0);
  other.LoadAtPointFromBinStream(TPoint{5, 5}, s);
  EXPECT_EQ(other.ColCount(), 3);
  EXPECT_EQ(other.RowCount(), 4);
  EXPECT_EQ(other.ColWidths(2), 111);
  EXPECT_EQ(other.RowHeights(3), 33);
  EXPECT_EQ(other.Cells(2, 3), "end");
}

TEST_F(CellStreamTest, AStreamThatBreaksOffOrDoesNotFitChangesNothing) {
  grid->SetColCountEx(4);
  grid->SetRowCountEx(4);
  for (int r = 0; r < 4; ++r) grid->setCells(1, r, "v" + std::to_string(r));
  TMemoryStream s;
  grid->SaveRectToBinStream(TRect{1, 0, 1, 3}, s);

  TExtStringGrid other(host.get());
  other.SetColCountEx(4);
  other.SetRowCountEx(4);
  other.setCells(2, 1, "mine");
  // Dropping the last five bytes makes reading end inside a record.
  TMemoryStream cut(s.Data().substr(0, s.Size() - 5));
  EXPECT_THROW(other.LoadAtPointFromBinStream(TPoint{2, 0}, cut), EReadError);
  // The cut stream's first cell would have landed at (2,0), so that cell must stay empty.
  EXPECT_EQ(other.Cells(2, 0), "");
  EXPECT_EQ(other.Cells(2, 1), "mine");
  s.setPosition(0);
  // The intact four-row block placed at row 1 would need rows 1 to 4 of a four-row grid. It is
  // refused before any cell is written, as the still-empty (2,2) shows.
  EXPECT_THROW(other.LoadAtPointFromBinStream(TPoint{2, 1}, s), EExtGridError);
  EXPECT_EQ(other.Cells(2, 1), "mine");
  EXPECT_EQ(other.Cells(2, 2), "");
}

// A property of the wrong kind in the second of two cells of a whole-grid stream: the stream is
// refused before the grid is emptied or the first cell placed.
struct WrongKind {
  const char* name;
  // This says which record of the bad row carries the wrongly typed property.
  enum { Props, Graphic, FilePicture } in;
  // The full name of the property, which is written as an identifier.
  const char* prop;
  friend void PrintTo(const WrongKind& c, std::ostream* os) { *os << c.name; }
};

class CellStreamWrongKind : public CellStreamTest, public ::testing::WithParamInterface<WrongKind> {
 protected:
  // Put appends a record's bytes to the stream, and Of makes an empty record of the given class.
  static void Put(const TStreamRecord& r, std::string& out) { WriteStreamRecord(r, out); }
  static TStreamRecord Of(const char* cls) {
    TStreamRecord r;
    r.ClassName = cls;
    return r;
  }
};

TEST_P(CellStreamWrongKind, ChangesNothing) {
  const WrongKind& w = GetParam();
  std::string out;
  // The header describes a whole 1 by 2 grid; FullGrid set to true makes loading replace the
  // target grid.
  TStreamRecord h = Of("TGridPropIO");
  h.AddInt("ColCount", 1);
  h.AddInt("RowCount", 2);
  h.AddString("ColWidths", "64");
  h.AddString("RowHeights", "22,22");
  h.AddBool("FullGrid", true);
  Put(h, out);
  // Each row writes a cell record and its property record. Unless the case is Props, a graphic
  // record follows, and for FilePicture a picture record after that. Row 0 is well formed; only
  // row 1 carries the bad property.
  for (int row = 0; row < 2; ++row) {
    const bool bad = row == 1;
    TStreamRecord c = Of("TGridCellIO");
    c.AddInt("Col", 0);
    c.AddInt("Row", row);
    c.AddString("Cell", "x");
    c.AddBool("HasProp", true);
    Put(c, out);
    TStreamRecord p = Of("TGridCellPropIO");
    // "zz" is given as an identifier to a property that expects another kind of value.
    if (bad && w.in == WrongKind::Props) p.AddIdent(w.prop, "zz");
    p.AddBool("HasGraphic", w.in != WrongKind::Props);
    Put(p, out);
    if (w.in == WrongKind::Props) continue;
    TStreamRecord g = Of("TGridGraphicIO");
    const bool picture = w.in == WrongKind::FilePicture;
    g.AddIdent("CellGraphic.CellType", picture ? "ctFilePicture" : "ctNone");
    g.AddBool("CellGraphic.CellCreated", picture);
    if (bad && w.in == WrongKind::Graphic) g.AddIdent(w.prop, "zz");
    Put(g, out);
    if (!picture) continue;
    // A created file picture is followed by its picture record. Row 0 gives the file name as text,
    // while row 1 gives it as an identifier.
    TStreamRecord o = Of("TGridFilePicIO");
    if (bad)
      o.AddIdent(w.prop, "zz");
    else
      o.AddString(w.prop, "a.bmp");
    Put(o, out);
  }
  grid->SetColCountEx(6);
  grid->SetRowCountEx(6);
  grid->setCells(2, 2, "before");
  TMemoryStream s(out);
  // The stream is refused with EReadError. The 6 by 6 grid keeps its size and "before", and (0,0)
  // stays empty, which proves the good row 0 was never placed.
  EXPECT_THROW(grid->LoadAtPointFromBinStream(TPoint{1, 1}, s), EReadError);
  EXPECT_EQ(grid->Cells(2, 2), "before");
  EXPECT_EQ(grid->Cells(0, 0), "");
  EXPECT_EQ(grid->ColCount(), 6);
  EXPECT_EQ(grid->RowCount(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Props, CellStreamWrongKind,
    ::testing::Values(WrongKind{"IsBaseCell", WrongKind::Props, "CellProperties.IsBaseCell"},
                      WrongKind{"CellSpanX", WrongKind::Props, "CellProperties.CellSpanX"},
                      WrongKind{"OwnerRow", WrongKind::Props, "CellProperties.OwnerRow"},
                      WrongKind{"BorderWidth", WrongKind::Props, "CellProperties.BorderWidth"},
                      WrongKind{"FontName", WrongKind::Props, "CellProperties.FontName"},
                      WrongKind{"FontSize", WrongKind::Props, "CellProperties.FontSize"},
                      WrongKind{"ReadOnly", WrongKind::Props, "CellProperties.ReadOnly"},
                      WrongKind{"WordWrap", WrongKind::Props, "CellProperties.WordWrap"},
                      WrongKind{"NodeLevel", WrongKind::Props, "CellProperties.NodeLevel"},
                      WrongKind{"CellIndex", WrongKind::Graphic, "CellGraphic.CellIndex"},
                      WrongKind{"CellTransparent", WrongKind::Graphic,
                                "CellGraphic.CellTransparent"},
                      WrongKind{"CellBoolean", WrongKind::Graphic, "CellGraphic.CellBoolean"},
                      WrongKind{"CellAngle", WrongKind::Graphic, "CellGraphic.CellAngle"},
                      WrongKind{"CellErrLen", WrongKind::Graphic, "CellGraphic.CellErrLen"},
                      WrongKind{"CellText", WrongKind::Graphic, "CellGraphic.CellText"},
                      WrongKind{"PictureFile", WrongKind::FilePicture, "Picture.Filename"}),
    [](const ::testing::TestParamInfo<WrongKind>& info) { return std::string(info.param.name); });

// Seventy thousand columns exceed what a 16-bit field can hold (65535 at most), so saving throws
// and writes no byte.
TEST_F(CellStreamTest, ColumnsPastTheSixteenBitFieldsAreRefused) {
  grid->SetColCountEx(2);
  grid->SetRowCountEx(2);
  TMemoryStream s;
  EXPECT_THROW(grid->SaveRectToBinStream(TRect{0, 0, 70000, 1}, s), EExtGridError);
  EXPECT_EQ(s.Size(), 0u);
}

// Merges in a stream: a range copied from a grid with a 2 x 2 merge at (1, 1), or a stream whose
// merge fields were damaged, loaded at a point of a 4 x 4 grid. What does not fit is refused
// before a cell changes; what is taken leaves every cell writable.
struct MergeCase {
  const char* name;
  TRect copied;  // from the source grid
  TPoint at;
  const char* damage;  // a property of the first cell record set to damageValue, or null
  // The value written as an int into the damaged property.
  int damageValue;
  const char* refusal;  // null when the stream is taken
};

void PrintTo(const MergeCase& m, std::ostream* os) {
  *os << m.name;
}

class CellStreamMerges : public CellStreamTest, public ::testing::WithParamInterface<MergeCase> {};

// The stream with one property of its first cell's property record replaced.
std::string Damaged(const std::string& stream, const std::string& prop, int value) {
  std::size_t pos = 0;
  std::string out;
  // The header record is copied unchanged.
  WriteStreamRecord(ReadStreamRecord(stream, pos), out);
  bool done = false;
  while (pos < stream.size()) {
    TStreamRecord r = ReadStreamRecord(stream, pos);
    // Records are rewritten in order. Only the first property record holding the named property is
    // changed; if none holds it, the content comes back unchanged.
    if (!done && r.ClassName == "TGridCellPropIO")
      for (TStreamProp& p : r.Props)
        if (p.Name == "CellProperties." + prop) {
          p.Kind = TStreamValueKind::Int;
          p.Int = value;
          done = true;
        }
    WriteStreamRecord(r, out);
  }
  return out;
}

TEST_P(CellStreamMerges, WhatDoesNotFitIsRefusedBeforeTheGridChanges) {
  const MergeCase& m = GetParam();
  grid->SetColCountEx(4);
  grid->SetRowCountEx(4);
  // The source grid has a 2 by 2 merge based at (1,1). Cell (0,3) is given a property object, so
  // its record carries owner fields that can be damaged.
  grid->MergeCells(1, 1, 2, 2);
  grid->setCells(1, 1, "base");
  grid->setCells(0, 3, "cover");
  grid->GetCellProperties(0, 3);
  TMemoryStream saved;
  grid->SaveRectToBinStream(m.copied, saved);
  TMemoryStream s(m.damage ? Damaged(saved.Data(), m.damage, m.damageValue) : saved.Data());

  TExtStringGrid other(host.get());
  other.SetColCountEx(4);
  other.SetRowCountEx(4);
  other.setCells(3, 3, "mine");
  // The load runs under a memory bound of 64 MiB (64 << 20 bytes) while damaged size fields are
  // read.
  const std::string answer = RunWithMemoryBound(64u << 20, [&]() -> std::string {
    std::string outcome = "taken";
    try {
      other.LoadAtPointFromBinStream(m.at, s);
    } catch (const Exception& e) {
      // On refusal, each of the 16 cells must hold what it held before and have no property
      // object. Otherwise the first changed cell is returned in place of the message.
      outcome = e.what();
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
          if (other.Cells(c, r) != (c == 3 && r == 3 ? "mine" : "") ||
              other.HasCellProperties(c, r))
            return "changed at " + std::to_string(c) + "," + std::to_string(r);
    }
    // Whether the stream was taken or refused, every cell must still accept text and give a
    // rectangle.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        other.setCells(c, r, "w");
        other.CellRect(c, r);
      }
    return outcome;
  });
  EXPECT_EQ(answer, m.refusal ? m.refusal : "taken");
}

// Copying the whole merge to (0,0) fits. The base (1,1) alone at (3,3) would span past the 4 by 4
// grid. The covered cells (2,1)-(2,2) placed at (0,0) would put their base left of column 0. A
// span of 9 or an owner column of 40000 lies outside the grid. A negative span or owner is refused
// as an invalid value.
INSTANTIATE_TEST_SUITE_P(
    Streams, CellStreamMerges,
    ::testing::Values(MergeCase{"WholeMergeInside", TRect{1, 1, 2, 2}, TPoint{0, 0}, nullptr, 0,
                                nullptr},
                      MergeCase{"BaseCellAloneAtTheEdge", TRect{1, 1, 1, 1}, TPoint{3, 3}, nullptr,
                                0, "The cells do not fit into the grid"},
                      MergeCase{"CoveredCellsAloneAtTheCorner", TRect{2, 1, 2, 2}, TPoint{0, 0},
                                nullptr, 0, "The cells do not fit into the grid"},
                      MergeCase{"SpanPastTheGrid", TRect{1, 1, 1, 1}, TPoint{0, 0}, "CellSpanX", 9,
                                "The cells do not fit into the grid"},
                      MergeCase{"CoveredCellWithAFarBase", TRect{2, 2, 2, 2}, TPoint{2, 2},
                                "CellSpanY", 3, "The cells do not fit into the grid"},
                      MergeCase{"OwnerOutsideTheGrid", TRect{0, 3, 0, 3}, TPoint{0, 0}, "OwnerCol",
                                40000, "The cells do not fit into the grid"},
                      MergeCase{"NegativeSpan", TRect{1, 1, 1, 1}, TPoint{0, 0}, "CellSpanX", -7,
                                "Invalid property value"},
                      MergeCase{"NegativeOwner", TRect{0, 3, 0, 3}, TPoint{0, 0}, "OwnerRow", -2,
                                "Invalid property value"}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

}  // namespace
