// The data files' text in the controls that show it: 852's frames and shades shown as themselves
// and taken back to the bytes that stand for them; the program's own texts untouched.
#include "platform/datatext.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <string>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datafields.h"
#include "platform/grids.h"
#include "tests/support/fixture.h"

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

// The save's box for a value of a control not marked for data text: one kind of quotes, the
// value without the blanks that pad it to its field.
TEST_F(DataTextTest, TheSaveBoxQuotesTheValueWithoutItsPadding) {
  QWidget okno;
  TStringGrid siatka(&okno);
  siatka.setColCount(2);
  siatka.setRowCount(2);
  siatka.setCells(1, 1, "KAWA 5\x80" + std::string(12, ' '));
  EXPECT_FALSE(FieldsFitDataLines(&okno));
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
