// The label texts window's "Centrowanie wydruku" boxes are the user's choice of how a save lays
// the texts out: a read from the file or from the label printer keeps each box as the user left
// it, and the next save writes the text as the box says.
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk_pliki.h"
#include "platform/textfile.h"
#include "settings/fUqi.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
struct PoleCentrowania {
  const char* nazwa;
  int pole;        // the box and the item of its text: 1 to 5, or 11 for box 6
  bool zDrukarki;  // the read from the label printer, else from the file
  friend void PrintTo(const PoleCentrowania& p, std::ostream* os) { *os << p.nazwa; }
};

std::vector<PoleCentrowania> PolaCentrowania() {
  static const char* const nazwy[2][6] = {
      {"Box1ThroughTheFile", "Box2ThroughTheFile", "Box3ThroughTheFile", "Box4ThroughTheFile",
       "Box5ThroughTheFile", "Box6ThroughTheFile"},
      {"Box1ThroughThePrinter", "Box2ThroughThePrinter", "Box3ThroughThePrinter",
       "Box4ThroughThePrinter", "Box5ThroughThePrinter", "Box6ThroughThePrinter"}};
  std::vector<PoleCentrowania> p;
  for (int d = 0; d < 2; ++d)
    for (int i = 1; i <= 6; ++i) p.push_back({nazwy[d][i - 1], i == 6 ? 11 : i, d == 1});
  return p;
}

class UqiCentrowanie : public ProgramTest, public ::testing::WithParamInterface<PoleCentrowania> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(37));
    ASSERT_TRUE(OdczytajNrKasyZKasyIZmienKonfigTxt());  // KONFIG.TXT for the printer
    ASSERT_TRUE(zorpisim::SetRegisterValue("status", "52 01 00 00 00"));
    o = fTekstyUqi;
    PrzygotujOknoTekstowUqi();
    o->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  }
  void TearDown() override {
    o->Hide();
    QApplication::processEvents();
    ProgramTest::TearDown();
  }
  int box() const { return GetParam().pole == 11 ? 6 : GetParam().pole; }
  TEdit* edycja() const { return o->Edycja("e" + std::to_string(GetParam().pole)); }
  void kliknij(QWidget* w, QPoint gdzie = {}) {
    QTest::mouseClick(w, Qt::LeftButton, {}, gdzie.isNull() ? w->rect().center() : gdzie);
    QApplication::processEvents();
  }
  // The text of the box's item as uqitekst.txt holds it.
  std::string tekstWPliku() {
    std::vector<std::string> l;
    EXPECT_TRUE(ReadTextLines("uqitekst.txt", l));
    char p[8];
    std::snprintf(p, sizeof p, "$%02d\t", GetParam().pole);
    for (const std::string& s : l)
      if (s.rfind(p, 0) == 0) return s.substr(4);
    return "<brak>";
  }
  TfTekstyUqi* o = nullptr;
};
}  // namespace

TEST_P(UqiCentrowanie, TheBoxLeftUncheckedOutlivesTheReadAndTheNextSaveKeepsTheTextLeft) {
  TCheckBox* b = o->cbCentruj[static_cast<size_t>(box())];
  ASSERT_TRUE(b->Checked());
  kliknij(b, QPoint(6, b->height() / 2));
  ASSERT_FALSE(b->Checked());
  kliknij(edycja());
  QTest::keyClick(edycja(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edycja(), "AB");
  kliknij(GetParam().zDrukarki ? o->bZapisDoKasy : o->KlawZapisz);
  ASSERT_EQ(tekstWPliku().substr(0, 2), "AB");

  kliknij(GetParam().zDrukarki ? o->bOdczytZKasy : o->bTekstyReklamowe);
  EXPECT_EQ(edycja()->Text().substr(0, 2), "AB");
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(o->cbCentruj[static_cast<size_t>(i)]->Checked(), i != box());
  kliknij(o->KlawZapisz);
  EXPECT_EQ(tekstWPliku().substr(0, 2), "AB");
}

INSTANTIATE_TEST_SUITE_P(KazdePole, UqiCentrowanie, ::testing::ValuesIn(PolaCentrowania()),
                         [](const ::testing::TestParamInfo<PoleCentrowania>& i) {
                           return std::string(i.param.nazwa);
                         });
