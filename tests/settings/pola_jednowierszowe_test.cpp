// The newer settings window's one-line fields never bring a TAB or a line end into its files: a
// paste holding one is saved and read back as the field showed it, and a value holding one that
// reached a field anyway is refused with a box before any file is written.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "tests/settings/ustawienia_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
const char* const kPlikiOkna[] = {"nrkasy.txt", "kartrab.txt", "kartust.txt", "rabat.txt",
                                  "sygpar.txt", "narzut.txt",  "rngrupa.txt", "ustdod.txt",
                                  "bajty.txt",  "waluta.txt",  "pbarkod.txt", "dodatki.txt",
                                  "halo.txt",   "szufmax.txt", "ustlan.txt"};

class PolaJednowierszowe : public OknoUstawienNaKasie {
 protected:
  // Ctrl+V over the field's whole text, the clipboard holding the text.
  void wklej(TEdit* pole, const char* tekst) {
    pole->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString::fromLatin1(tekst));
    QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
    // Ctrl let go, as the user's next key has it.
    QTest::keyClick(pole, Qt::Key_End);
  }
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> m;
    for (const char* p : kPlikiOkna) m[p] = FileExists(p) ? readFile(p) : "<brak>";
    return m;
  }
};
}  // namespace

TEST_F(PolaJednowierszowe, PastesAreSavedAndReadBackAsShown) {
  struct Przypadek {
    const char* ident;
    const char* haslo;
    const char* identWidac;
    const char* hasloWidac;
  } przypadki[] = {
      {"999\n", "AB\tCD", "999", "AB CD"},
      {"12\r\n34", "EF\nGH", "12 34", "EF GH"},
      {"77\r\n", "KL\r\n", "77", "KL"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.identWidac);
    wklej(o->eIdent, p.ident);
    wklej(o->eHasloDostepu, p.haslo);
    EXPECT_EQ(o->eIdent->Text(), p.identWidac);
    EXPECT_EQ(o->eHasloDostepu->Text(), p.hasloWidac);
    boxes.clear();
    o->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia  do pliku."});
    // Every line of the file ends with CR LF: no value brought a line end of its own.
    const std::string plik = readFile(NazwyPlikow[38]);
    for (size_t at = plik.find('\n'); at != std::string::npos; at = plik.find('\n', at + 1))
      EXPECT_EQ(plik[at - 1], '\r') << at;
    EXPECT_EQ(plik.find('\r'), plik.find("\r\n"));
    o->eIdent->setTextProp("X");
    o->eHasloDostepu->setTextProp("Y");
    ASSERT_TRUE(OdczytajUstawieniaX26X27(NazwyPlikow[38]));
    EXPECT_EQ(Trim(o->eIdent->Text()), p.identWidac);
    EXPECT_EQ(Trim(o->eHasloDostepu->Text()), p.hasloWidac);
  }
}

// Injected past the fields' own rule (the program's own setting), such a value stops both saves
// before their first file: every file stays byte for byte, the box names what is wrong.
TEST_F(PolaJednowierszowe, AValueHoldingATabOrALineEndWritesNothing) {
  o->bZapisDoKasy->Click();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia do kasy i plików."});
  const auto przed = pliki();
  for (const char* wartosc : {"AB\tCD", "999\n", "1\r\n2"}) {
    for (TButton* przycisk : {o->KlawZapisz, o->bZapisDoKasy}) {
      SCOPED_TRACE(przycisk->Caption());
      boxes.clear();
      o->eIdent->setTextProp(wartosc);
      przycisk->Click();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].text.find("zawiera znak tabulacji lub końca wiersza"), std::string::npos)
          << boxes[0].text;
      EXPECT_EQ(pliki(), przed);
      // A password is not shown in the box.
      o->eIdent->setTextProp("1");
      o->eHasloDostepu->setTextProp(wartosc);
      boxes.clear();
      przycisk->Click();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text.find(wartosc), std::string::npos);
      EXPECT_EQ(pliki(), przed);
      o->eHasloDostepu->setTextProp("1");
    }
  }
}
