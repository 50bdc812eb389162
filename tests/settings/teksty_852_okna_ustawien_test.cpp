// The newer settings window's text fields (the register's identifier and its access password) typed
// or pasted with Polish letters: ustdod.txt and the register hold them in the register's code page
// (852), and the field shows them so again when the file is read; a character 852 lacks is refused
// as it comes and nothing of it is saved or sent.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "platform/sysutils.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "tests/settings/ustawienia_support.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"
#include "zorpi/simcontrol.h"

namespace {
class Teksty852OknaUstawien : public OknoUstawienNaKasie {
 protected:
  void TearDown() override {
    CloseInputNotices();
    OknoUstawienNaKasie::TearDown();
  }
  // The field's text replaced by the user: typed key by key, or pasted by Ctrl+V.
  static void wpisz(TEdit* pole, const QString& tekst, bool wklejony) {
    pole->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pole, Qt::Key_Delete);
    if (wklejony) {
      QApplication::clipboard()->setText(tekst);
      QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
    } else {
      pisz(pole, tekst);
    }
    QApplication::processEvents();
  }
  // Key events carrying each character, as a keyboard layout with the letter sends them.
  static void pisz(QWidget* pole, const QString& tekst) {
    for (const QChar c : tekst) {
      const Qt::Key k = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
      QKeyEvent wcisniety(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
      QApplication::sendEvent(pole, &wcisniety);
      QKeyEvent puszczony(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
      QApplication::sendEvent(pole, &puszczony);
    }
  }
  // The data line (from 1) of ustdod.txt, without its "$".
  static std::string wiersz(const std::vector<std::string>& linie, size_t nr) {
    size_t dane = 0;
    for (const std::string& l : linie)
      if (!l.empty() && l[0] == '$' && ++dane == nr) return l.substr(1);
    return "<brak>";
  }
  static std::vector<std::string> liniePliku(const std::string& bajty) {
    std::vector<std::string> l;
    for (size_t p = 0; p < bajty.size();) {
      size_t k = bajty.find("\r\n", p);
      if (k == std::string::npos) k = bajty.size();
      l.push_back(bajty.substr(p, k - p));
      p = k + 2;
    }
    return l;
  }
};

struct PoleTekstu {
  const char* opis;
  std::function<TEdit*()> pole;
  size_t wiersz;  // the data line of ustdod.txt the field fills whole
  int szerokosc;  // the field's room, padded with blanks in the file
};
}  // namespace

TEST_F(Teksty852OknaUstawien, PolishLettersAreSavedAndSentIn852AndShownAgainAsTyped) {
  const PoleTekstu pola[] = {
      {"identyfikator", [this] { return o->eIdent; }, 2, 16},
      {"hasło", [this] { return o->eHasloDostepu; }, 3, 8},
  };
  struct Tekst {
    const char16_t* pisany;  // as the user types it
    const char* w852;        // the bytes the file and the register must hold
  } teksty[] = {
      {u"ŁOŚ12345",
       "\x9DO\x97"
       "12345"},
      {u"ŻÓŁW ĄĘŚĆŃ źż", "\xBD\xE0\x9DW \xA4\xA8\x97\x8F\xE3 \xAB\xBE"},
  };
  // Each field's room: its text padded with blanks as the file holds it.
  const auto wPolu = [](const PoleTekstu& p, const Tekst& t) {
    std::string b = std::string(t.w852).substr(0, static_cast<size_t>(p.szerokosc));
    b.resize(static_cast<size_t>(p.szerokosc), ' ');
    return b;
  };
  // The two fields in one save, one typed and the other pasted, then the other way round.
  for (const Tekst& t : teksty) {
    for (bool identWklejony : {false, true}) {
      SCOPED_TRACE(std::to_string(&t - teksty) + (identWklejony
                                                      ? " identifier pasted, password typed"
                                                      : " identifier typed, password pasted"));
      bool wklejony = identWklejony;
      for (const PoleTekstu& p : pola) {
        wpisz(p.pole(), QString::fromUtf16(t.pisany).left(p.szerokosc), wklejony);
        ASSERT_EQ(p.pole()->text(), QString::fromUtf16(t.pisany).left(p.szerokosc)) << p.opis;
        wklejony = !wklejony;
      }
      EXPECT_EQ(ShownInputNotice(), QString());
      boxes.clear();
      o->KlawZapisz->Click();
      EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia  do pliku."});
      for (const PoleTekstu& p : pola)
        EXPECT_EQ(wiersz(liniePliku(readFile(NazwyPlikow[38])), p.wiersz), wPolu(p, t)) << p.opis;
    }
    // Read back, the fields show what was typed; left as read, the save writes the same bytes.
    for (const PoleTekstu& p : pola) p.pole()->setTextProp("X");
    ASSERT_TRUE(OdczytajUstawieniaX26X27(NazwyPlikow[38]));
    for (const PoleTekstu& p : pola)
      EXPECT_EQ(p.pole()->text().trimmed(),
                QString::fromUtf16(t.pisany).left(p.szerokosc).trimmed())
          << p.opis;
    o->KlawZapisz->Click();
    for (const PoleTekstu& p : pola)
      EXPECT_EQ(wiersz(liniePliku(readFile(NazwyPlikow[38])), p.wiersz), wPolu(p, t)) << p.opis;
  }
  // The send: the register holds the last texts in 852 too.
  boxes.clear();
  o->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia do kasy i plików."});
  for (const PoleTekstu& p : pola)
    EXPECT_EQ(wiersz(zorpisim::StoredLines("ustdod"), p.wiersz), wPolu(p, teksty[1])) << p.opis;
}

// "€" and a Cyrillic letter, which 852 lacks, typed or pasted into the identifier or the password:
// refused with the notice, the field, the file and the register as before.
TEST_F(Teksty852OknaUstawien, ACharacterThe852LacksReachesNeitherTheFileNorTheRegister) {
  o->bZapisDoKasy->Click();
  const std::string plik = readFile(NazwyPlikow[38]);
  const std::vector<std::string> kasa = zorpisim::StoredLines("ustdod");
  for (TEdit* pole : {o->eIdent, o->eHasloDostepu}) {
    for (const char16_t* obcy : {u"€", u"Ж"}) {
      for (bool wklejony : {false, true}) {
        SCOPED_TRACE(pole->Name() + " " + QString::fromUtf16(obcy).toStdString() +
                     (wklejony ? " pasted" : " typed"));
        const QString przed = pole->text();
        CloseInputNotices();
        pole->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pole, Qt::Key_End);
        if (wklejony) {
          QApplication::clipboard()->setText(QString::fromUtf16(obcy));
          QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
        } else {
          pisz(pole, QString::fromUtf16(obcy));
        }
        QApplication::processEvents();
        EXPECT_EQ(pole->text(), przed);
        EXPECT_TRUE(ShownInputNotice().contains(QString::fromUtf16(obcy)))
            << ShownInputNotice().toStdString();
      }
    }
  }
  boxes.clear();
  o->KlawZapisz->Click();
  EXPECT_EQ(readFile(NazwyPlikow[38]), plik);
  o->bZapisDoKasy->Click();
  EXPECT_EQ(readFile(NazwyPlikow[38]), plik);
  EXPECT_EQ(zorpisim::StoredLines("ustdod"), kasa);
}
