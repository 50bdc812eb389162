// Drag and drop objects of the grids: the formats a dragged text or column offers, what a drop
// target hands on, the effect rules, and the drag start answers.
#include "gridbase/EsgDD.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/wndproc.h"
#include "tests/support/fixture.h"

namespace {

class EsgDDTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    CF_RTF = RegisterClipboardFormat("Rich Text Format");
    CF_COL = RegisterClipboardFormat("Grid Column");
  }
  // RTF awareness and the drag loop are set through free functions, not through the fixture, so
  // they are put back here to let the next test start with rich text ignored and no substitute
  // loop.
  void TearDown() override {
    SetRTFAware(false);
    SetDragLoop(nullptr);
    MarbolTest::TearDown();
  }
};

// Records what the base target hands on.
class RecordingTarget : public TESGDropTarget {
 public:
  // One entry for each hand-on, in call order, prefixed by its kind. Each file name is followed by
  // '|', so one file "/tmp/a.csv" gives "files:/tmp/a.csv|".
  std::vector<std::string> calls;
  void DropText(TPoint, const std::string& s) override { calls.push_back("text:" + s); }
  void DropRTF(TPoint, const std::string& s) override { calls.push_back("rtf:" + s); }
  void DropCol(TPoint, int c) override { calls.push_back("col:" + std::to_string(c)); }
  void DropFiles(TPoint, TStrings& f) override {
    std::string s = "files:";
    for (int i = 0; i < f.Count(); ++i) s += f.Get(i) + "|";
    calls.push_back(s);
  }
};

// Builds the dragged data as a desktop drag would carry it. An empty text or rich text, or no
// files, leaves that format out, then the mime data is turned into a data object.
std::shared_ptr<IDataObject> dragged(const std::string& text, const std::string& rtf,
                                     const QStringList& files = {}) {
  QMimeData m;
  if (!text.empty()) m.setText(toQ(text));
  if (!rtf.empty()) m.setData(ClipboardMimeType("Rich Text Format"), QByteArray(rtf.c_str()));
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(f);
  if (!urls.isEmpty()) m.setUrls(urls);
  return DataObjectFromMimeData(m);
}

// Column -1 means no column, so only text, Unicode text and rich text are offered. Asking Next for
// 10 gets fewer, hence S_FALSE.
TEST_F(EsgDDTest, AColumnDragOffersFourFormatsAndATextDragThree) {
  for (int col : {-1, 5}) {
    TSourceDataObject d("abc", col, "");
    std::shared_ptr<IEnumFORMATETC> en;
    ASSERT_EQ(d.EnumFormatEtc(DATADIR_GET, en), S_OK);
    FORMATETC got[10];
    ULONG n = 0;
    EXPECT_EQ(en->Next(10, got, &n), S_FALSE);
    EXPECT_EQ(n, col == -1 ? 3u : 4u);
    EXPECT_EQ(got[0].cfFormat, CF_TEXT);
    EXPECT_EQ(got[1].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(got[2].cfFormat, CF_RTF);
    if (col != -1) {
      EXPECT_EQ(got[3].cfFormat, CF_COL);
    }
  }
  // Formats for setting are not enumerated; the out pointer stays empty.
  std::shared_ptr<IEnumFORMATETC> none;
  TSourceDataObject d("abc", -1, "");
  EXPECT_EQ(d.EnumFormatEtc(DATADIR_SET, none), E_NOTIMPL);
  EXPECT_FALSE(none);
}

// Skip(2) moves past text and Unicode text, and the clone starts where the original stands, so its
// first format is rich text. Skip(5) from there runs off the end, so Next then yields nothing
// until Reset.
TEST_F(EsgDDTest, TheEnumeratorSkipsResetsAndClonesItsPosition) {
  TSourceEnumFormatEtc en(true);
  EXPECT_EQ(en.Skip(2), S_OK);
  std::shared_ptr<IEnumFORMATETC> copy;
  ASSERT_EQ(en.Clone(copy), S_OK);
  FORMATETC fe;
  ULONG n = 0;
  EXPECT_EQ(copy->Next(1, &fe, &n), S_OK);
  EXPECT_EQ(fe.cfFormat, CF_RTF);
  EXPECT_EQ(en.Skip(5), S_FALSE);
  EXPECT_EQ(en.Next(1, &fe, &n), S_FALSE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(en.Reset(), S_OK);
  EXPECT_EQ(en.Next(1, &fe, &n), S_OK);
  EXPECT_EQ(fe.cfFormat, CF_TEXT);
}

// The six characters give six UTF-16 units plus a two-byte terminator, 14 bytes. The column block
// is 7 as a four-byte integer, low byte first.
TEST_F(EsgDDTest, TheDataBlocksAreNulTerminatedAndAnEmptyTextIsRefused) {
  SetRTFAware(true);
  TSourceDataObject d("Zażółć", 7, "");
  STGMEDIUM m;
  ASSERT_EQ(d.GetData(FORMATETC{CF_TEXT}, m), S_OK);
  EXPECT_EQ(m.hGlobal, std::string("Zażółć") + '\0');
  ASSERT_EQ(d.GetData(FORMATETC{CF_UNICODETEXT}, m), S_OK);
  EXPECT_EQ(m.hGlobal.size(), 2 * 6 + 2u);
  ASSERT_EQ(d.GetData(FORMATETC{CF_RTF}, m), S_OK);
  EXPECT_EQ(m.hGlobal, std::string(1, '\0'));  // an empty rich text, never a zero-sized block
  ASSERT_EQ(d.GetData(FORMATETC{CF_COL}, m), S_OK);
  EXPECT_EQ(m.hGlobal, std::string("\x07\0\0\0", 4));

  // A medium other than the one the object serves is refused even for a format it holds.
  FORMATETC wrongMedium{CF_TEXT};
  wrongMedium.tymed = 2;
  EXPECT_EQ(d.QueryGetData(wrongMedium), DV_E_FORMATETC);

  // An empty text offers no text at all, and a refused GetData leaves the medium empty.
  TSourceDataObject empty("", -1, "");
  EXPECT_EQ(empty.QueryGetData(FORMATETC{CF_TEXT}), DV_E_FORMATETC);
  EXPECT_EQ(empty.GetData(FORMATETC{CF_TEXT}, m), DV_E_FORMATETC);
  EXPECT_TRUE(m.hGlobal.empty());
  SetRTFAware(false);
  EXPECT_EQ(d.QueryGetData(FORMATETC{CF_RTF}), DV_E_FORMATETC);
}

struct DropCase {
  const char* name;
  bool rtfAware;
  bool acceptText;
  bool acceptFiles;
  bool withFiles;
  std::vector<std::string> calls;
};

// Lets gtest print a case by its name alone.
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class DropCaseTest : public EsgDDTest, public ::testing::WithParamInterface<DropCase> {};

// DragEnter writes its answer into eff, so eff is set to copy or move again before Drop.
TEST_P(DropCaseTest, HandsOnWhatTheDragCarries) {
  const DropCase& c = GetParam();
  SetRTFAware(c.rtfAware);
  RecordingTarget t;
  t.setAcceptText(c.acceptText);
  t.setAcceptFiles(c.acceptFiles);
  auto data =
      dragged("plain", "{\\rtf1 rich}", c.withFiles ? QStringList{"/tmp/a.csv"} : QStringList{});
  DWORD eff = deCopy | deMove;
  t.DragEnter(data.get(), MK_LBUTTON, TPoint{0, 0}, eff);
  eff = deCopy | deMove;
  t.Drop(data.get(), 0, TPoint{0, 0}, eff);
  EXPECT_EQ(t.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropCaseTest,
    ::testing::Values(
        DropCase{"RichTextIgnoredWithoutRTFAware", false, true, true, false, {"text:plain"}},
        DropCase{"RichTextWinsWhenAware", true, true, true, false, {"rtf:{\\rtf1 rich}"}},
        DropCase{"FilesFollowTheTextWhateverTheFileFlag",
                 false,
                 true,
                 false,
                 true,
                 {"text:plain", "files:/tmp/a.csv|"}},
        DropCase{"NothingAcceptedNothingHandedOn", false, false, false, false, {}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// The column source has no text, so "x" is added on the way through mime data. The target then
// sees both the column and text formats, yet Drop hands on only the column.
TEST_F(EsgDDTest, AColumnDropCallsDropColAndNothingElse) {
  RecordingTarget t;
  t.setAcceptCols(true);
  TSourceDataObject src("", 3, "");
  auto mime = MimeDataFromDataObject(src);
  mime->setText("x");
  auto data = DataObjectFromMimeData(*mime);
  DWORD eff = deMove;
  t.DragEnter(data.get(), MK_LBUTTON, TPoint{0, 0}, eff);
  EXPECT_TRUE(t.DropFormats().Contains(dfCol));
  EXPECT_TRUE(t.DropFormats().Contains(dfText));
  t.Drop(data.get(), 0, TPoint{0, 0}, eff);
  EXPECT_EQ(t.calls, std::vector<std::string>{"col:3"});
}

// The key state is read afresh at each call: Ctrl at DragEnter gives copy, and the DragOver
// without it returns to move.
TEST_F(EsgDDTest, CtrlTurnsAMoveIntoACopy) {
  EXPECT_EQ(StandardEffect(0, deCopy | deMove), deMove);
  EXPECT_EQ(StandardEffect(MK_CONTROL, deCopy | deMove), deCopy);
  EXPECT_EQ(StandardEffect(0, deCopy), deCopy);
  RecordingTarget t;
  auto data = dragged("a", "");
  DWORD eff = deCopy | deMove;
  t.DragEnter(data.get(), MK_LBUTTON | MK_CONTROL, TPoint{0, 0}, eff);
  EXPECT_EQ(eff, deCopy);
  eff = deCopy | deMove;
  t.DragOver(MK_LBUTTON, TPoint{0, 0}, eff);
  EXPECT_EQ(eff, deMove);
}

// The refusal comes from DragMouseMove, which shows at DragOver; DragEnter still answers move.
TEST_F(EsgDDTest, ATargetThatRefusesTheDragAnswersNoEffect) {
  class Refusing : public RecordingTarget {
    void DragMouseMove(TPoint, bool& Allow, TDropFormats) override { Allow = false; }
  } t;
  auto data = dragged("a", "");
  DWORD eff = deCopy | deMove;
  t.DragEnter(data.get(), MK_LBUTTON, TPoint{0, 0}, eff);
  EXPECT_EQ(eff, deMove);
  t.DragOver(MK_LBUTTON, TPoint{0, 0}, eff);
  EXPECT_EQ(eff, deNone);
}

class CountingSource : public TESGDropSource {
 public:
  int stops = 0;
  void DragDropStop() override { ++stops; }
};

// SetDragLoop replaces the desktop's loop with a lambda that gets the mime data, the allowed
// effects and the source, and returns the effect the loop ended with.
TEST_F(EsgDDTest, TheStartRoutinesAnswerHowTheDragEnded) {
  auto source = std::make_shared<CountingSource>();
  std::string carried;
  // Escape: the loop ends without an effect.
  SetDragLoop([&](const QMimeData& m, DWORD, IDropSource& s) {
    carried = m.text().toStdString();
    EXPECT_EQ(s.QueryContinueDrag(true, MK_LBUTTON), DRAGDROP_S_CANCEL);
    return DWORD{DROPEFFECT_NONE};
  });
  // Any value works here: 99 shows that a cancel overwrites eff with deNone.
  DWORD eff = 99;
  EXPECT_EQ(StartTextDoDragDrop(source, "abc", "", deCopy | deMove, eff), DRAGDROP_S_CANCEL);
  EXPECT_EQ(eff, deNone);
  EXPECT_EQ(carried, "abc");

  // Released over a window that shows "no drop": cancelled although the loop dropped.
  SetDragLoop([](const QMimeData&, DWORD, IDropSource& s) {
    s.GiveFeedback(DROPEFFECT_NONE);
    EXPECT_EQ(s.QueryContinueDrag(false, 0), DRAGDROP_S_DROP);
    return DWORD{DROPEFFECT_MOVE};
  });
  EXPECT_EQ(StartTextDoDragDrop(source, "abc", "", deCopy | deMove, eff), DRAGDROP_S_CANCEL);
  EXPECT_EQ(source->stops, 1);

  // A column drag that drops with a copy.
  int col = -2;
  SetDragLoop([&](const QMimeData& m, DWORD, IDropSource& s) {
    auto back = DataObjectFromMimeData(m);
    col = TEnumFormats(back.get()).Col();
    s.GiveFeedback(DROPEFFECT_COPY);
    return DWORD{DROPEFFECT_COPY};
  });
  EXPECT_EQ(StartColDoDragDrop(source, 4, deCopy | deMove, eff), DRAGDROP_S_DROP);
  EXPECT_EQ(eff, deCopy);
  EXPECT_EQ(col, 4);
}

// A space and non-ASCII characters in paths survive the file URLs. With no column or rich text
// carried, Col is -1 and RTF is empty.
TEST_F(EsgDDTest, TextAndFilesSurviveTheWayThroughTheDesktop) {
  auto data = dragged("Łódź", "", {toQ("/tmp/x y.csv"), toQ("/tmp/ż.xls")});
  TEnumFormats f(data.get());
  EXPECT_EQ(f.Text(), "Łódź");
  ASSERT_TRUE(f.HasFile());
  TStringList files;
  ASSERT_TRUE(f.SomeFiles(files));
  ASSERT_EQ(files.Count(), 2);
  EXPECT_EQ(files.Get(0), "/tmp/x y.csv");
  EXPECT_EQ(files.Get(1), "/tmp/ż.xls");
  EXPECT_EQ(f.Col(), -1);
  EXPECT_EQ(f.RTF(), "");
}

// Fails the format enumeration and clears the out pointer, so TEnumFormats has no list to read.
class NoFormats : public TSourceDataObject {
 public:
  NoFormats() : TSourceDataObject("", -1, "") {}
  HRESULT EnumFormatEtc(DWORD, std::shared_ptr<IEnumFORMATETC>& out) override {
    out.reset();
    return E_FAIL;
  }
};

TEST_F(EsgDDTest, ADataObjectWithoutFormatListIsAnAssertionFailure) {
  NoFormats d;
  EXPECT_THROW(TEnumFormats{&d}, EAssertionFailed);
}

}  // namespace
