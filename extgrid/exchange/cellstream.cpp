// The grid's cell stream: a rectangle of cells with their texts, property objects and attachments
// as carrier records (extgrid/exchange/cellstream_codec.h). A stream is read whole and checked
// before any cell of the grid changes.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "extgrid/ExtGrid.h"
#include "extgrid/exchange/cellstream_codec.h"
#include "platform/graphics.h"

namespace {

// Enumeration names as the stream writes them, in the order of the enumerations.
const char* const kAlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};
const char* const kVAlignmentNames[] = {"vtaTop", "vtaCenter", "vtaBottom"};
const char* const kBrushStyleNames[] = {"bsSolid",    "bsClear",     "bsHorizontal",
                                        "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                        "bsCross",    "bsDiagCross"};
const char* const kGradientNames[] = {"GradientVertical", "GradientHorizontal"};
const char* const kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const char* const kEditorNames[] = {
    "edNormal",          "edSpinEdit",     "edComboEdit",    "edComboList",
    "edEditBtn",         "edCheckBox",     "edDateEdit",     "edDateEditUpDown",
    "edTimeEdit",        "edButton",       "edDataCheckBox", "edNumeric",
    "edPositiveNumeric", "edFloat",        "edCapital",      "edMixedCase",
    "edPassword",        "edUnitEditBtn",  "edLowerCase",    "edUpperCase",
    "edFloatSpinEdit",   "edTimeSpinEdit", "edDateSpinEdit", "edNumericEditBtn",
    "edFloatEditBtn",    "edCustom",       "edRichEdit",     "edNone",
    "edUniEdit",         "edUniComboEdit", "edUniComboList", "edUniEditBtn",
    "edUniMemo",         "edDateTimeEdit"};
// A graphic record without a CellType reads as ctNone.
const char* const kCellTypeNames[] = {
    "ctBitmap",       "ctIcon",        "ctNone",      "ctImageList",      "ctCheckBox",
    "ctDataCheckBox", "ctRotated",     "ctDataImage", "ctNode",           "ctRadio",
    "ctEmpty",        "ctImages",      "ctPicture",   "ctFilePicture",    "ctValue",
    "ctProgress",     "ctComment",     "ctButton",    "ctBitButton",      "ctVirtCheckBox",
    "ctRowCheckBox",  "ctProgressPie", "ctSummary",   "ctRangeIndicator", "ctXPProgress",
    "ctInterface"};
const char* const kCellHAlignNames[] = {"haLeft",       "haRight",     "haCenter",
                                        "haBeforeText", "haAfterText", "haFull"};
// These names follow TCellVAlign's own order, where bottom comes before centre, unlike
// kVAlignmentNames.
const char* const kCellVAlignNames[] = {"vaTop",       "vaBottom",    "vaCenter",
                                        "vaUnderText", "vaAboveText", "vaFull"};

// A value that is not an identifier, or a name that is not in the table, rejects the whole stream.
template <std::size_t N>
int IdentIndex(const char* const (&names)[N], const TStreamProp& p) {
  if (p.Kind != TStreamValueKind::Ident) throw EReadError("Invalid property value");
  for (std::size_t i = 0; i < N; ++i)
    if (p.Text == names[i]) return static_cast<int>(i);
  throw EReadError("Invalid property value");
}

// These seven types are exactly the ones ObjectRecordClass names a record for; their object
// travels in an extra record after the graphic.
bool IsObjectKind(TCellType t) {
  return t == ctBitmap || t == ctIcon || t == ctRadio || t == ctImages || t == ctPicture ||
         t == ctFilePicture || t == ctBitButton;
}

// Bitmap and bit-button cells share one record class, and radio and image-list cells share a
// string-list record.
const char* ObjectRecordClass(TCellType t) {
  switch (t) {
    case ctBitmap:
    case ctBitButton:
      return "TGridBMPIO";
    case ctIcon:
      return "TGridIconIO";
    case ctPicture:
      return "TGridPicIO";
    case ctFilePicture:
      return "TGridFilePicIO";
    case ctRadio:
    case ctImages:
      return "TGridSLIO";
    default:
      return nullptr;
  }
}

// A colour with a name is written as an identifier and any other colour as an integer;
// TRecordView::Color reads back either form.
void AddColor(TStreamRecord& rec, const std::string& name, TColor c) {
  std::string ident;
  if (ColorToIdent(c, ident))
    rec.AddIdent(name, ident);
  else
    rec.AddInt(name, static_cast<std::int32_t>(c));
}

// Reading side: properties looked up by name, each checked for its kind.
class TRecordView {
 public:
  // The prefix goes in front of every name, as in "CellProperties." + "FontSize". The view only
  // refers to the record, so it must not outlive it.
  TRecordView(const TStreamRecord& rec, std::string prefix)
      : rec_(rec), prefix_(std::move(prefix)) {}
  const TStreamProp* Get(const std::string& name) const { return rec_.Find(prefix_ + name); }
  // A missing property gives the default, but a property of the wrong kind throws; every getter
  // below follows this rule.
  int Int(const std::string& name, int def = 0) const {
    const TStreamProp* p = Get(name);
    if (!p) return def;
    if (p->Kind != TStreamValueKind::Int) throw EReadError("Invalid property value");
    return p->Int;
  }
  bool Bool(const std::string& name) const {
    const TStreamProp* p = Get(name);
    if (!p) return false;
    if (p->Kind == TStreamValueKind::True) return true;
    if (p->Kind == TStreamValueKind::False) return false;
    throw EReadError("Invalid property value");
  }
  std::string Text(const std::string& name) const {
    const TStreamProp* p = Get(name);
    if (!p) return {};
    if (p->Kind != TStreamValueKind::String) throw EReadError("Invalid property value");
    return p->Text;
  }
  // Accepts an integer, or an identifier that IdentToColor knows.
  TColor Color(const std::string& name, TColor def) const {
    const TStreamProp* p = Get(name);
    if (!p) return def;
    if (p->Kind == TStreamValueKind::Int) return static_cast<TColor>(p->Int);
    std::uint32_t c = 0;
    if (p->Kind == TStreamValueKind::Ident && IdentToColor(p->Text, c)) return c;
    throw EReadError("Invalid property value");
  }
  template <std::size_t N>
  int Enum(const std::string& name, const char* const (&names)[N], int def) const {
    const TStreamProp* p = Get(name);
    return p ? IdentIndex(names, *p) : def;
  }
  // A missing value gives 0, and an integer is accepted as a float.
  double Float(const std::string& name) const {
    const TStreamProp* p = Get(name);
    if (!p) return 0;
    if (p->Kind == TStreamValueKind::Float) return p->Float;
    if (p->Kind == TStreamValueKind::Int) return p->Int;
    throw EReadError("Invalid property value");
  }

 private:
  const TStreamRecord& rec_;
  std::string prefix_;
};

// "10, 20,30" gives {10,20,30}, and empty text gives an empty list. An empty piece, as in "1,,2"
// or a trailing comma, fails to parse and throws.
std::vector<int> ParseIntList(const std::string& text) {
  std::vector<int> values;
  if (text.empty()) return values;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    int v = 0;
    if (!TryStrToInt(Trim(text.substr(start, comma - start)), v))
      throw EReadError("Invalid property value");
    values.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values;
}

// The inverse of ParseIntList, with no spaces; an empty list gives an empty string.
std::string JoinInts(const std::vector<int>& values) {
  std::string s;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) s += ',';
    s += IntToStr(values[i]);
  }
  return s;
}

// A cell's properties and attachment settings read whole while parsing, so that placing cannot
// fail half way.
struct TStreamProps {
  // These defaults match the ones ReadProps uses when a property is missing.
  bool IsBaseCell = false;
  int SpanX = -1, SpanY = -1, OwnerCol = -1, OwnerRow = -1;
  TAlignment Alignment = taLeftJustify;
  TColor BorderColor = clBlack;
  int BorderWidth = 0;
  TColor BrushColor = clNone, BrushColorTo = clNone;
  TBrushStyle BrushStyle = bsSolid;
  TColor FontColor = clNone;
  std::string FontName;
  int FontSize = 8;
  TFontStyles FontStyle;
  TEditorType Editor = edNormal;
  TCellGradientDirection Gradient = GradientVertical;
  bool ReadOnly = false;
  TVAlignment VAlignment = vtaTop;
  bool WordWrap = false;
  int NodeLevel = 0;
};

// The largest column or row index a stream carries, so counts can reach 65536; both writing and
// reading check against it.
constexpr int kMaxStreamIndex = 65535;

// Every property is optional. FontStyle, when present, must be a set whose members are all known
// style names.
TStreamProps ReadProps(const TStreamRecord& rec) {
  const TRecordView pv(rec, "CellProperties.");
  TStreamProps p;
  p.IsBaseCell = pv.Bool("IsBaseCell");
  p.SpanX = pv.Int("CellSpanX", -1);
  p.SpanY = pv.Int("CellSpanY", -1);
  p.OwnerCol = pv.Int("OwnerCol", -1);
  p.OwnerRow = pv.Int("OwnerRow", -1);
  p.Alignment = static_cast<TAlignment>(pv.Enum("Alignment", kAlignmentNames, 0));
  p.BorderColor = pv.Color("BorderColor", clBlack);
  p.BorderWidth = pv.Int("BorderWidth");
  p.BrushColor = pv.Color("BrushColor", clNone);
  p.BrushColorTo = pv.Color("BrushColorTo", clNone);
  p.BrushStyle = static_cast<TBrushStyle>(pv.Enum("BrushStyle", kBrushStyleNames, 0));
  p.FontColor = pv.Color("FontColor", clNone);
  p.FontName = pv.Text("FontName");
  p.FontSize = pv.Int("FontSize", 8);
  if (const TStreamProp* fs = pv.Get("FontStyle")) {
    if (fs->Kind != TStreamValueKind::Set) throw EReadError("Invalid property value");
    for (const std::string& m : fs->Items) {
      // Each set member is wrapped as an identifier so that IdentIndex can check it.
      TStreamProp one;
      one.Kind = TStreamValueKind::Ident;
      one.Text = m;
      p.FontStyle.Include(static_cast<TFontStyle>(IdentIndex(kFontStyleNames, one)));
    }
  }
  p.Editor = static_cast<TEditorType>(pv.Enum("Editor", kEditorNames, 0));
  p.Gradient = static_cast<TCellGradientDirection>(pv.Enum("GradientDirection", kGradientNames, 0));
  p.ReadOnly = pv.Bool("ReadOnly");
  p.VAlignment = static_cast<TVAlignment>(pv.Enum("VAlignment", kVAlignmentNames, 0));
  p.WordWrap = pv.Bool("WordWrap");
  p.NodeLevel = pv.Int("NodeLevel");
  // -1 means "not merged" and "no owner"; anything else is a position of the stream's range.
  for (const int v : {p.SpanX, p.SpanY, p.OwnerCol, p.OwnerRow})
    if (v < -1 || v > kMaxStreamIndex) throw EReadError("Invalid property value");
  return p;
}

// Reads only the plain fields; an owned object arrives in its own record.
std::unique_ptr<TCellGraphic> ReadGraphic(const TStreamRecord& rec) {
  const TRecordView gv(rec, "CellGraphic.");
  auto g = std::make_unique<TCellGraphic>();
  g->CellType = static_cast<TCellType>(gv.Enum("CellType", kCellTypeNames, ctNone));
  g->CellVAlign = static_cast<TCellVAlign>(gv.Enum("CellVAlign", kCellVAlignNames, 0));
  g->CellHAlign = static_cast<TCellHAlign>(gv.Enum("CellHAlign", kCellHAlignNames, 0));
  g->CellIndex = gv.Int("CellIndex");
  g->CellTransparent = gv.Bool("CellTransparent");
  g->CellCreated = gv.Bool("CellCreated");
  g->CellBoolean = gv.Bool("CellBoolean");
  g->CellAngle = gv.Int("CellAngle");
  g->CellValue = gv.Float("CellValue");
  g->CellErrFrom = gv.Int("CellErrFrom");
  g->CellErrLen = gv.Int("CellErrLen");
  g->CellText = gv.Text("CellText");
  return g;
}

// One transported cell, parsed and checked, not yet placed.
struct TParsedCell {
  int Col = 0;
  int Row = 0;
  std::string Text;
  std::optional<TStreamProps> Props;
  std::unique_ptr<TCellGraphic> Graphic;  // its plain fields
  // The raw object record, present only for the object kinds when CellCreated is set.
  std::optional<TStreamRecord> Object;
  std::unique_ptr<TBitmap> Bitmap;  // decoded picture data of a bitmap, icon or picture record
};

// ID is the writing grid's GridStreamID.
struct TParsedStream {
  int ColCount = 0;
  int RowCount = 0;
  std::vector<int> ColWidths;
  std::vector<int> RowHeights;
  bool FullGrid = false;
  std::int32_t ID = 0;
  // The copied rectangle's top-left cell; a stream written without it takes its first cell's.
  std::optional<TPoint> Origin;
  std::vector<TParsedCell> Cells;
};

// Reads the record at pos and moves pos past it. Any other class rejects the stream, so records
// must come in order: header, then for each cell its cell, properties, graphic and object records.
TStreamRecord ReadOf(const std::string& data, std::size_t& pos, const char* cls) {
  TStreamRecord rec = ReadStreamRecord(data, pos);
  if (rec.ClassName != cls) throw EReadError("Invalid stream format");
  return rec;
}

// Parsing starts at pos. The width and height lists may be longer than the counts but not shorter.
// Left and Top count as an origin only when both are present.
TParsedStream ParseCellStream(const std::string& data, std::size_t pos) {
  TParsedStream s;
  const TStreamRecord header = ReadOf(data, pos, "TGridPropIO");
  const TRecordView h(header, "");
  s.ColCount = h.Int("ColCount");
  s.RowCount = h.Int("RowCount");
  if (s.ColCount < 1 || s.RowCount < 1 || s.ColCount > kMaxStreamIndex + 1 ||
      s.RowCount > kMaxStreamIndex + 1)
    throw EReadError("Invalid stream format");
  s.ColWidths = ParseIntList(h.Text("ColWidths"));
  s.RowHeights = ParseIntList(h.Text("RowHeights"));
  if (static_cast<int>(s.ColWidths.size()) < s.ColCount ||
      static_cast<int>(s.RowHeights.size()) < s.RowCount)
    throw EReadError("List index out of bounds");
  s.FullGrid = h.Bool("FullGrid");
  s.ID = h.Int("ID");
  if (h.Get("Left") && h.Get("Top")) {
    const TPoint origin{h.Int("Left"), h.Int("Top")};
    if (origin.X < 0 || origin.X > kMaxStreamIndex || origin.Y < 0 || origin.Y > kMaxStreamIndex)
      throw EReadError("Invalid property value");
    s.Origin = origin;
  }
  // Cells are read while two or more bytes remain; a single stray byte ends the loop and fails the
  // final position check.
  while (data.size() - pos >= 2) {
    TParsedCell cell;
    const TStreamRecord cr = ReadOf(data, pos, "TGridCellIO");
    const TRecordView c(cr, "");
    cell.Col = c.Int("Col");
    cell.Row = c.Int("Row");
    if (cell.Col < 0 || cell.Col > kMaxStreamIndex || cell.Row < 0 || cell.Row > kMaxStreamIndex)
      throw EReadError("Invalid property value");
    cell.Text = c.Text("Cell");
    if (c.Bool("HasProp")) {
      const TStreamRecord props = ReadOf(data, pos, "TGridCellPropIO");
      cell.Props = ReadProps(props);
      // HasGraphic is stored without the "CellProperties." prefix, which is how the writer adds
      // it.
      if (TRecordView(props, "").Bool("HasGraphic")) {
        cell.Graphic = ReadGraphic(ReadOf(data, pos, "TGridGraphicIO"));
        const TCellType type = cell.Graphic->CellType;
        if (IsObjectKind(type) && cell.Graphic->CellCreated) {
          cell.Object = ReadOf(data, pos, ObjectRecordClass(type));
          // For a file picture, the filename in the object record replaces CellText.
          if (type == ctFilePicture)
            cell.Graphic->CellText = TRecordView(*cell.Object, "").Text("Picture.Filename");
          // Each image-list item is parsed here only so that a bad number fails before any cell
          // changes; the values are parsed again when the cells are placed.
          if (type == ctRadio || type == ctImages) {
            const TStreamProp* sl = cell.Object->Find("Strings.Strings");
            if (sl && sl->Kind != TStreamValueKind::List)
              throw EReadError("Invalid property value");
            if (type == ctImages && sl)
              for (const std::string& item : sl->Items) ParseIntList(item);
          } else if (type != ctFilePicture) {
            // The first property is taken as the picture data whatever its name, and a decode
            // failure becomes a read error.
            const TStreamProp* d = cell.Object->Props.empty() ? nullptr : &cell.Object->Props[0];
            if (!d || d->Kind != TStreamValueKind::Binary)
              throw EReadError("Invalid property value");
            cell.Bitmap = std::make_unique<TBitmap>();
            try {
              cell.Bitmap->LoadFromData(d->Text);
            } catch (const Exception&) {
              throw EReadError("Invalid property value");
            }
          }
        }
      }
    }
    s.Cells.push_back(std::move(cell));
  }
  if (pos != data.size()) throw EReadError();
  return s;
}

}  // namespace

// The low 31 bits of the window handle's value, so the ID is never negative; ReadCellStreamHeader
// returns it.
std::int32_t TExtStringGrid::GridStreamID() const {
  return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(Handle()) & 0x7FFFFFFF);
}

// The bounds of R are inclusive. The records are built in a string and written to Stream in one
// step at the end, so a failure part way leaves Stream as it was.
void TExtStringGrid::SaveRectToBinStream(TRect R, TMemoryStream& Stream) {
  if (R.Left < 0 || R.Top < 0 || R.Right < R.Left || R.Bottom < R.Top ||
      R.Right > kMaxStreamIndex || R.Bottom > kMaxStreamIndex)
    throw EExtGridError("Cells beyond column or row 65535 cannot be copied");
  std::string out;
  TStreamRecord header;
  header.ClassName = "TGridPropIO";
  header.AddInt("ColCount", R.Right - R.Left + 1);
  header.AddInt("RowCount", R.Bottom - R.Top + 1);
  std::vector<int> widths, heights;
  for (int c = R.Left; c <= R.Right; ++c) widths.push_back(ColWidths(c));
  for (int r = R.Top; r <= R.Bottom; ++r) heights.push_back(RowHeights(r));
  header.AddString("ColWidths", JoinInts(widths));
  header.AddString("RowHeights", JoinInts(heights));
  // Only the size is compared, not the position. In a 5×4 grid with one fixed row and column and
  // SaveFixedCells off, any 4×3 rectangle counts as full.
  const bool full = SaveFixedCells
                        ? (R.Right - R.Left + 1 == ColCount() && R.Bottom - R.Top + 1 == RowCount())
                        : (R.Right - R.Left + 1 == ColCount() - FixedCols() &&
                           R.Bottom - R.Top + 1 == RowCount() - FixedRows());
  header.AddBool("FullGrid", full);
  header.AddInt("ID", GridStreamID());
  // Empty cells are not transported: the block's place comes with it, not from its first cell.
  header.AddInt("Left", R.Left);
  header.AddInt("Top", R.Top);
  WriteStreamRecord(header, out);

  ExportNotification(esExportStart, -1);
  int lastProgress = -1;
  for (int r = R.Top; r <= R.Bottom; ++r) {
    ExportNotification(esExportNewRow, r);
    for (int c = R.Left; c <= R.Right; ++c) {
      const std::string text = Cells(c, r);
      const bool hasProp = HasCellProperties(c, r);
      // A skipped cell has no record, so loading leaves the target cell at that place as it was.
      if (text.empty() && !hasProp) continue;
      TStreamRecord cell;
      cell.ClassName = "TGridCellIO";
      cell.AddInt("Col", c);
      cell.AddInt("Row", r);
      cell.AddString("Cell", text);
      cell.AddBool("HasProp", hasProp);
      WriteStreamRecord(cell, out);
      if (!hasProp) continue;

      TCellProperties* cp = GetCellProperties(c, r);
      auto* g = dynamic_cast<TCellGraphic*>(cp->GraphicObject());
      const TCellType type = g ? g->CellType : ctEmpty;
      // An attachment's settings always travel; the object it shows only when the grid owns it
      // (its CellCreated flag), so a reference to an outside object stays behind.
      const bool hasGraphic = g && type != ctEmpty;
      TStreamRecord pr;
      pr.ClassName = "TGridCellPropIO";
      const std::string p = "CellProperties.";
      pr.AddBool(p + "IsBaseCell", cp->IsBaseCell());
      pr.AddInt(p + "CellSpanX", cp->CellSpanX());
      pr.AddInt(p + "CellSpanY", cp->CellSpanY());
      // The cell's own place: the object keeps the one it was made at when its row or column moved.
      pr.AddInt(p + "OwnerCol", c);
      pr.AddInt(p + "OwnerRow", r);
      pr.AddIdent(p + "Alignment", kAlignmentNames[cp->Alignment()]);
      AddColor(pr, p + "BorderColor", cp->BorderColor());
      pr.AddInt(p + "BorderWidth", cp->BorderWidth());
      AddColor(pr, p + "BrushColor", cp->BrushColor());
      AddColor(pr, p + "BrushColorTo", cp->BrushColorTo());
      pr.AddIdent(p + "BrushStyle", kBrushStyleNames[cp->BrushStyle()]);
      AddColor(pr, p + "FontColor", cp->FontColor());
      pr.AddString(p + "FontName", cp->FontName());
      pr.AddInt(p + "FontSize", cp->FontSize());
      std::vector<std::string> styles;
      // Each style's value is also its index in kFontStyleNames.
      for (int s = fsBold; s <= fsStrikeOut; ++s)
        if (cp->FontStyle().Contains(static_cast<TFontStyle>(s)))
          styles.push_back(kFontStyleNames[s]);
      pr.AddSet(p + "FontStyle", styles);
      pr.AddIdent(p + "Editor", kEditorNames[cp->Editor()]);
      pr.AddIdent(p + "GradientDirection", kGradientNames[cp->GradientDirection()]);
      pr.AddBool(p + "ReadOnly", cp->ReadOnly());
      pr.AddIdent(p + "VAlignment", kVAlignmentNames[cp->VAlignment()]);
      pr.AddBool(p + "WordWrap", cp->WordWrap());
      pr.AddInt(p + "NodeLevel", cp->NodeLevel());
      pr.AddBool("HasGraphic", hasGraphic);
      WriteStreamRecord(pr, out);
      if (!hasGraphic) continue;

      TStreamRecord gr;
      gr.ClassName = "TGridGraphicIO";
      const std::string q = "CellGraphic.";
      gr.AddIdent(q + "CellType", kCellTypeNames[type]);
      gr.AddIdent(q + "CellVAlign", kCellVAlignNames[g->CellVAlign]);
      gr.AddIdent(q + "CellHAlign", kCellHAlignNames[g->CellHAlign]);
      gr.AddInt(q + "CellIndex", g->CellIndex);
      gr.AddBool(q + "CellTransparent", g->CellTransparent);
      gr.AddBool(q + "CellCreated", g->CellCreated);
      gr.AddBool(q + "CellBoolean", g->CellBoolean);
      gr.AddInt(q + "CellAngle", g->CellAngle);
      gr.AddFloat(q + "CellValue", g->CellValue);
      gr.AddInt(q + "CellErrFrom", g->CellErrFrom);
      gr.AddInt(q + "CellErrLen", g->CellErrLen);
      gr.AddString(q + "CellText", g->CellText);
      WriteStreamRecord(gr, out);
      if (!IsObjectKind(type) || !g->CellCreated) continue;

      TStreamRecord obj;
      obj.ClassName = ObjectRecordClass(type);
      if (type == ctRadio) {
        std::vector<std::string> items;
        TRadioItems* ri = g->RadioItems();
        for (int i = 0; i < ri->Count(); ++i) items.push_back(ri->Get(i));
        // Radio items travel as a list of strings, one per item.
        obj.AddList("Strings.Strings", items);
      } else if (type == ctImages) {
        std::vector<int> idx;
        TImageIndexes* ii = g->ImageIndexes();
        for (int i = 0; i < ii->Count(); ++i) idx.push_back(ii->Items(i));
        // All indexes go into one comma-joined item; the reader accepts several items and joins
        // their values.
        obj.AddList("Strings.Strings", {JoinInts(idx)});
      } else if (type == ctFilePicture) {
        obj.AddString("Picture.Filename", g->CellText);
      } else {
        // ctIcon sends the icon object and the other kinds send the bitmap object. Either is
        // written as picture data when it is a TBitmap, and as an empty binary otherwise.
        TObject* o = type == ctIcon ? g->CellIcon : g->CellBitmap;
        auto* bmp = dynamic_cast<TBitmap*>(o);
        const std::string name =
            type == ctIcon ? "Icon.Data" : (type == ctPicture ? "Picture.Data" : "Bitmap.Data");
        obj.AddBinary(name, bmp ? bmp->SaveToData() : std::string());
      }
      WriteStreamRecord(obj, out);
    }
    if (OnFileProgress) {
      // The percentage runs over the rows of R: with Top 10 and Bottom 30, row 20 gives 50. A
      // single row gives 0 because the divisor is at least 1. It is reported only when it changes.
      const int p =
          static_cast<int>(std::lround((r - R.Top) * 100.0 / std::max(1, R.Bottom - R.Top)));
      if (p != lastProgress) {
        lastProgress = p;
        OnFileProgress(this, static_cast<short>(p));
      }
    }
  }
  ExportNotification(esExportDone, -1);
  Stream.Write(out);
}

// The whole stream is parsed and every cell checked before anything is written, so a throw leaves
// the grid unchanged. The stream's origin lands on Point unless FullGrid, which keeps the
// coordinates and resizes the grid. A negative RowLimit means no limit.
TPoint TExtStringGrid::LoadAtPointFromBinStream(TPoint Point, TMemoryStream& Stream, int RowLimit) {
  TParsedStream s = ParseCellStream(Stream.Data(), Stream.Position());
  TPoint origin{0, 0};
  // The origin comes from the header's Left and Top, or otherwise from the first cell; a full grid
  // keeps 0,0.
  if (!s.FullGrid && s.Origin)
    origin = *s.Origin;
  else if (!s.FullGrid && !s.Cells.empty())
    origin = TPoint{s.Cells.front().Col, s.Cells.front().Row};
  const int offX = origin.X;
  const int offY = origin.Y;
  // A full grid is checked against the stream's own size, because the grid is resized to it;
  // otherwise the current grid's size is used, capped by RowLimit.
  const int cols = s.FullGrid ? s.ColCount : ColCount();
  const int rows =
      s.FullGrid ? s.RowCount : (RowLimit >= 0 ? std::min(RowLimit, RowCount()) : RowCount());
  const auto fits = [&](int col, int row) {
    return col >= 0 && row >= 0 && col < cols && row < rows;
  };
  for (const TParsedCell& c : s.Cells) {
    // With origin 2,3 and Point 0,5, a cell at 4,3 lands at 2,5.
    const int tc = s.FullGrid ? c.Col : c.Col + Point.X - offX;
    const int tr = s.FullGrid ? c.Row : c.Row + Point.Y - offY;
    if (!fits(tc, tr)) throw EExtGridError("The cells do not fit into the grid");
    if (!c.Props) continue;
    // A merge whose cells or base fall outside the grid would leave cells that cannot be
    // written: the whole range must land in the grid, as the cells' texts must.
    const TStreamProps& p = *c.Props;
    // The far corner of a base cell's merge must fit; a negative span counts as 0.
    if (p.IsBaseCell && (p.SpanX != -1 || p.SpanY != -1) &&
        !fits(tc + std::max(0, p.SpanX), tr + std::max(0, p.SpanY)))
      throw EExtGridError("The cells do not fit into the grid");
    // A cell inside a merge with both spans set must find its base, at the spans' distance back,
    // inside the grid.
    if (!p.IsBaseCell && p.SpanX != -1 && p.SpanY != -1 && !fits(tc - p.SpanX, tr - p.SpanY))
      throw EExtGridError("The cells do not fit into the grid");
    // The owner moves by the same offset as the cells, except in a full grid; -1 stays -1.
    const int ownerCol = p.OwnerCol >= 0 && !s.FullGrid ? p.OwnerCol + Point.X - offX : p.OwnerCol;
    const int ownerRow = p.OwnerRow >= 0 && !s.FullGrid ? p.OwnerRow + Point.Y - offY : p.OwnerRow;
    // Once either owner coordinate is set, both must land in the grid, so a -1 next to a set one
    // fails.
    if ((p.OwnerCol >= 0 || p.OwnerRow >= 0) && !fits(ownerCol, ownerRow))
      throw EExtGridError("The cells do not fit into the grid");
  }

  // The grid is cleared and resized before placing; only the first ColCount widths and RowCount
  // heights are used.
  if (s.FullGrid) {
    Clear();
    SetRowCountEx(s.RowCount);
    SetColCountEx(s.ColCount);
    for (int c = 0; c < s.ColCount; ++c) setColWidths(c, s.ColWidths[static_cast<size_t>(c)]);
    for (int r = 0; r < s.RowCount; ++r) setRowHeights(r, s.RowHeights[static_cast<size_t>(r)]);
  }
  for (TParsedCell& c : s.Cells) {
    const int tc = s.FullGrid ? c.Col : c.Col + Point.X - offX;
    const int tr = s.FullGrid ? c.Row : c.Row + Point.Y - offY;
    setCells(tc, tr, c.Text);
    if (!c.Props) continue;
    TCellProperties* cp = GetCellProperties(tc, tr);
    const TStreamProps& p = *c.Props;
    cp->setIsBaseCell(p.IsBaseCell);
    cp->setCellSpanX(p.SpanX);
    cp->setCellSpanY(p.SpanY);
    // A merge travels with its cells: its owner moves by the same offset.
    cp->setOwnerCol(p.OwnerCol >= 0 && !s.FullGrid ? p.OwnerCol + Point.X - offX : p.OwnerCol);
    cp->setOwnerRow(p.OwnerRow >= 0 && !s.FullGrid ? p.OwnerRow + Point.Y - offY : p.OwnerRow);
    cp->setAlignment(p.Alignment);
    cp->setBorderColor(p.BorderColor);
    cp->setBorderWidth(p.BorderWidth);
    cp->setBrushColor(p.BrushColor);
    cp->setBrushColorTo(p.BrushColorTo);
    cp->setBrushStyle(p.BrushStyle);
    cp->setFontColor(p.FontColor);
    cp->setFontName(p.FontName);
    cp->setFontSize(p.FontSize);
    cp->setFontStyle(p.FontStyle);
    cp->setEditor(p.Editor);
    cp->setGradientDirection(p.Gradient);
    cp->setReadOnly(p.ReadOnly);
    cp->setVAlignment(p.VAlignment);
    cp->setWordWrap(p.WordWrap);
    cp->setNodeLevel(p.NodeLevel);
    if (!c.Graphic) continue;

    TCellGraphic* g = CreateCellGraphic(tc, tr);
    // Assign copies the plain fields that were read; the owned object is filled in below.
    g->Assign(*c.Graphic);
    if (!c.Object) {
      // A reference to an outside object did not travel: the settings alone arrive.
      g->CellCreated = false;
      continue;
    }
    // The lists are cleared first, so no earlier items stay behind the new ones.
    if (g->CellType == ctRadio || g->CellType == ctImages) {
      const TStreamProp* sl = c.Object->Find("Strings.Strings");
      if (g->CellType == ctRadio) {
        TRadioItems* ri = g->RadioItems();
        ri->Clear();
        if (sl)
          for (const std::string& item : sl->Items) ri->Add(item);
      } else {
        TImageIndexes* ii = g->ImageIndexes();
        ii->Clear();
        if (sl)
          for (const std::string& item : sl->Items)
            for (int v : ParseIntList(item)) ii->Add(v);
      }
    } else if (c.Bitmap) {
      // The decoded bitmap is released to the graphic, so the unique_ptr no longer owns or deletes
      // it.
      if (g->CellType == ctIcon)
        g->SetIconObject(c.Bitmap.release(), true);
      else
        g->SetBitmapObject(c.Bitmap.release(), true);
    }
  }
  // Parsing required the records to end exactly at the stream's end, so moving to the end marks
  // the stream as consumed.
  Stream.setPosition(Stream.Size());
  Invalidate();
  // Returns the stream's column and row counts, not the area that was written.
  return TPoint{s.ColCount, s.RowCount};
}

// Reads only the header, at a local copy of the position, so the stream does not move. A read
// error gives false, while any other exception propagates. Cols, Rows and ID may be set even when
// the result is false.
bool TExtStringGrid::ReadCellStreamHeader(const TMemoryStream& Stream, int& Cols, int& Rows,
                                          std::int32_t& ID) {
  try {
    std::size_t pos = Stream.Position();
    const TStreamRecord header = ReadOf(Stream.Data(), pos, "TGridPropIO");
    const TRecordView h(header, "");
    Cols = h.Int("ColCount");
    Rows = h.Int("RowCount");
    ID = h.Int("ID");
    return Cols >= 1 && Rows >= 1 && Cols <= kMaxStreamIndex + 1 && Rows <= kMaxStreamIndex + 1;
  } catch (const EReadError&) {
    return false;
  }
}
