// The data files' text in the controls that show it: 852's frames and shades shown as themselves
// and taken back to the bytes that stand for them; the program's own texts untouched.
#include "platform/datatext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datafields.h"
#include "platform/grids.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"

namespace {

using DataTextTest = MarbolTest;

// 852's frame and shade bytes and the characters they are.
const std::string kRamki852 =
    "\xB0\xB1\xB2\xB3\xB4\xB9\xBA\xBB\xBC\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC8\xC9\xCA\xCB\xCC\xCD\xCE"
    "\xD9\xDA\xDB\xDC\xDF\xFE";
const char16_t* const kRamkiWidac = u"░▒▓│┤╣║╗╝┐└┴┬├─┼╚╔╩╦╠═╬┘┌█▄▀■";

}  // namespace

TEST_F(DataTextTest, TheBytesThatStandForFramesAreShownAsTheFramesAndTakenBack) {
  const QString widac = QString::fromUtf16(kRamkiWidac);
  ASSERT_EQ(kRamki852.size(), 29u);
  ASSERT_EQ(widac.size(), 29);
  const std::string wProgramie = Cp852To1250(kRamki852);
  EXPECT_EQ(DataTextToQ(wProgramie), widac);
  EXPECT_EQ(DataTextFromQ(widac), wProgramie);
  // Every other byte shows as the program's text does, and each comes back as itself.
  std::string wszystkie;
  for (int b = 1; b < 256; ++b) wszystkie.push_back(static_cast<char>(b));
  const QString pokazane = DataTextToQ(wszystkie);
  EXPECT_EQ(DataTextFromQ(pokazane), wszystkie);
  for (int b = 1; b < 256; ++b) {
    if (Cp1250In852(static_cast<unsigned char>(b))) {
      EXPECT_EQ(pokazane[b - 1], cp1250ToUnicode(static_cast<char>(b))) << b;
    }
  }
  EXPECT_EQ(FirstLackingInData(widac), "");
  // The letters 852 lacks never come back as frames.
  const QString spoza852 = QString::fromUtf16(u"5€ „x” Ж");
  EXPECT_EQ(DataTextFromQ(spoza852), "5? ?x? ?");
}

TEST_F(DataTextTest, TypedTextIsCheckedForWhat852Lacks) {
  const struct {
    const char16_t* wpisane;
    const char* brak;
  } przypadki[] = {
      {u"ZAŻÓŁĆ ß É ° ╔═╗", ""}, {u"KAWA 5€", "„€”"}, {u"A•B", "„•”"}, {u"ЖК", "U+0416"}};
  for (const auto& p : przypadki)
    EXPECT_EQ(FirstLackingInData(QString::fromUtf16(p.wpisane)), p.brak) << p.brak;
}

TEST_F(DataTextTest, OnlyMarkedControlsAndTheirEditorsShowDataText) {
  QWidget okno;
  auto* dane = new QLineEdit(&okno);
  auto* tytul = new QLineEdit(&okno);
  ShowAsDataText(dane);
  const std::string tekst = "„A” \x80";  // the program's quotes; 852 "░"
  const QString wDanych = QString::fromUtf16(u"┤A┼ ░");
  const QString wTytule = QString::fromUtf16(u"„A” €");
  EXPECT_EQ(ShownText(dane, tekst), wDanych);
  EXPECT_EQ(ShownText(tytul, tekst), wTytule);
  EXPECT_EQ(TextShown(dane, wDanych), tekst);
  EXPECT_EQ(TextShown(tytul, wTytule), tekst);

  TStringGrid siatka(&okno);
  siatka.setColCount(2);
  siatka.setRowCount(3);
  ShowAsDataText(&siatka);
  auto* edytor = new QLineEdit(siatka.viewport());
  EXPECT_TRUE(ShowsDataText(edytor));
  EXPECT_FALSE(siatka.ShowsDataCell(1, 0)) << "a title";
  EXPECT_FALSE(siatka.ShowsDataCell(0, 1)) << "a row's title";
  EXPECT_TRUE(siatka.ShowsDataCell(1, 1));
  // A window inside a marked one is not marked.
  QWidget inne(&okno, Qt::Window);
  ShowAsDataText(&okno);
  EXPECT_FALSE(ShowsDataText(&inne));
}

namespace {
// Key events carrying each character, as a keyboard layout with the letter sends them, through
// the event loop one after another, as typed at speed: nothing shown is waited for.
void TypeKeys(const QString& text) {
  for (const QChar c : text) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    const Qt::Key k = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, c));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, c));
    QCoreApplication::processEvents();
  }
}
}  // namespace

// A value the program put into a field of its own text (read from a file as it was) saves as
// read, whatever its bytes: only what the user typed is judged. A letter 852 lacks typed into such
// a field stops the save; the box quotes the value without its padding.
TEST_F(DataTextTest, TheSaveJudgesOnlyWhatTheUserTyped) {
  QWidget okno;
  TStringGrid siatka(&okno);
  siatka.setColCount(2);
  siatka.setRowCount(2);
  // "ŚWIĄTECZNY" in 852 as the register wrote it, and a frame: bytes Windows-1250 shows as
  // letters 852 lacks ("—WI¤TECZNY").
  const std::string zPliku = "\x97WI\xA4TECZNY \xC9\xCD";
  siatka.setCells(1, 1, zPliku + std::string(5, ' '));
  auto* pole = new QLineEdit(&okno);
  pole->setText(toQ(zPliku));
  EXPECT_TRUE(FieldsFitDataLines(&okno));
  EXPECT_TRUE(boxes.empty()) << boxTexts()[0];

  okno.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
  pole->clear();
  pole->setFocus(Qt::OtherFocusReason);
  TypeKeys(QString::fromUtf16(u"KAWA 5€            "));
  EXPECT_FALSE(FieldsFitDataLines(&okno));
  pole->setText(QString());
  siatka.setCells(1, 1, "Z\tTAB" + std::string(14, ' '));
  EXPECT_FALSE(FieldsFitDataLines(&okno));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "Wartość „KAWA 5€” zawiera znak „€”, którego nie ma w stronie kodowej plików danych i "
            "kasy (852).\rNic nie zostało zapisane: popraw pole i zapisz ponownie.");
  EXPECT_EQ(boxes[1].text,
            "Wartość „Z TAB” zawiera znak tabulacji lub końca wiersza.\rNic nie zostało zapisane: "
            "popraw pole i zapisz ponownie.");
}

// A character 852 lacks, typed at speed among other keys into a data field, a grid's cell (marked
// or not: every grid's cells are data) or a memo, is refused with a beep and a notice at the
// field that names the character itself; no box takes the keys typed after it.
TEST_F(DataTextTest, ARefusedCharacterTakesNoOtherKey) {
  struct Pole {
    const char* nazwa;
    std::function<QWidget*(QWidget* okno)> zrob;  // the field, focused, ready for typing
    std::function<QString(QWidget*)> tekst;
  };
  auto siatka = [](QWidget* okno, bool oznaczona) {
    auto* g = new TStringGrid(okno);
    g->SetBounds(0, 0, 300, 100);
    g->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing,
                               goAlwaysShowEditor});
    if (oznaczona) ShowAsDataText(g);
    g->show();
    g->SetFocus();
    return static_cast<QWidget*>(g->InplaceEditor());
  };
  const Pole pola[] = {
      {"pole danych",
       [](QWidget* okno) {
         auto* e = new QLineEdit(okno);
         ShowAsDataText(e);
         e->show();
         e->setFocus(Qt::OtherFocusReason);
         return static_cast<QWidget*>(e);
       },
       [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
      {"komórka siatki danych", [siatka](QWidget* okno) { return siatka(okno, true); },
       [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
      {"komórka siatki tekstu programu", [siatka](QWidget* okno) { return siatka(okno, false); },
       [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
      {"notatka danych",
       [](QWidget* okno) {
         auto* m = new QPlainTextEdit(okno);
         ShowAsDataText(m);
         m->show();
         m->setFocus(Qt::OtherFocusReason);
         return static_cast<QWidget*>(m);
       },
       [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
  };
  const struct {
    const char16_t* wpisane;
    const char16_t* zostaje;
    const char16_t* wUwadze;
  } przypadki[] = {{u"A€BCD EF", u"ABCD EF", u"„€” (U+20AC)"},
                   {u"SER 1ЖKG", u"SER 1KG", u"„Ж” (U+0416)"},
                   {u"X↓Y", u"XY", u"„↓” (U+2193)"}};
  for (const Pole& p : pola) {
    for (const auto& c : przypadki) {
      SCOPED_TRACE(std::string(p.nazwa) + ": " + QString::fromUtf16(c.wpisane).toStdString());
      QWidget okno;
      okno.resize(320, 120);
      okno.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
      QWidget* pole = p.zrob(&okno);
      ASSERT_NE(pole, nullptr);
      pole->setFocus(Qt::OtherFocusReason);
      const int beepy = beeps();
      TypeKeys(QString::fromUtf16(c.wpisane));
      EXPECT_EQ(p.tekst(pole).toStdString(), QString::fromUtf16(c.zostaje).toStdString());
      EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
      boxes.clear();
      EXPECT_EQ(beeps() - beepy, 1);
      const QString uwaga = ShownInputNotice();
      EXPECT_TRUE(uwaga.contains(QString::fromUtf16(c.wUwadze))) << uwaga.toStdString();
      CloseInputNotices();
    }
  }
}
