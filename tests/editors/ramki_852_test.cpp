// Frame and shade characters of the data files' code page (852) in the windows that edit data
// files: shown as the frames they are, saved as read with no box and no question, a typed frame
// written as its byte; a typed character 852 lacks refused as it is typed, so no save or send
// carries it as another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "editors/fWiadomosc.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_plat.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/codepage.h"
#include "platform/dateutils.h"
#include "platform/editmenu.h"
#include "platform/grids.h"
#include "tests/editors/naglowek_support.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"
#include "zorpi/simcontrol.h"

namespace {

// A file of the register or of an earlier version: names in 852 holding frame and shade bytes,
// one for each row from the first, and how the window shows them.
struct PlikZRamkami {
  const char* opis;
  std::vector<std::string> w852;
  std::vector<const char16_t*> widac;
};
const PlikZRamkami kPlikiZRamkami[] = {
    {"cień w nazwie, jak dawne wersje zapisywały „°”",
     {"A\xB0"
      "B"},
     {u"A░B"}},
    {"nagłówek w podwójnej ramce",
     {"\xC9" + std::string(10, '\xCD') + "\xBB", "\xBA SKLEP    \xBA",
      "\xC8" + std::string(10, '\xCD') + "\xBC"},
     {u"╔══════════╗", u"║ SKLEP    ║", u"╚══════════╝"}},
    {"cienie i bloki", {"\xB0\xB1\xB2\xDB\xDC\xDF\xFE"}, {u"░▒▓█▄▀■"}},
    {"pojedyncze linie",
     {"\xDA\xC4\xC2\xBF", "\xC3\xC5\xB4\xB3", "\xC0\xC1\xD9"},
     {u"┌─┬┐", u"├┼┤│", u"└┴┘"}},
    {"podwójne linie",
     {"\xC9\xCB\xBB", "\xCC\xCE\xB9\xBA", "\xC8\xCA\xBC\xCD"},
     {u"╔╦╗", u"╠╬╣║", u"╚╩╝═"}},
    {"temperatury, jak dawne wersje zapisywały „°”",
     {"MLEKO 4\xB0"
      "C",
      "LODY -18\xB0"
      "C"},
     {u"MLEKO 4░C", u"LODY -18░C"}},
    {"ramka przy polskich literach",
     {"\xBA\x9D\xA5KA\xBA", "\xB2\xB2 ZA\xBD\xE0\x9D\x8F \xB2\xB2"},
     {u"║ŁąKA║", u"▓▓ ZAŻÓŁĆ ▓▓"}},
};

// Every character the user may type into a data field: 852 lacks these. The keys typed after
// the refused one reach the field.
struct ZnakSpoza852 {
  const char16_t* wpisane;  // as the keyboard sends it
  const char* zostaje;      // what the field keeps (the refused character left out)
  const char16_t* wUwadze;  // how the notice names it: the character itself and its code
};
const ZnakSpoza852 kZnakiSpoza852[] = {{u"KAWA 5€ ZA KG", "KAWA 5 ZA KG", u"„€” (U+20AC)"},
                                       {u"AЖB CD", "AB CD", u"„Ж” (U+0416)"},
                                       {u"A•B", "AB", u"„•” (U+2022)"}};
// The same for the units' names, four wide.
const ZnakSpoza852 kKrotkieZnakiSpoza852[] = {{u"5€ K", "5 K", u"„€” (U+20AC)"},
                                              {u"AЖB", "AB", u"„Ж” (U+0416)"},
                                              {u"A•B", "AB", u"„•” (U+2022)"},
                                              {u"–1", "1", u"„–” (U+2013)"}};

QString ZUtf16(const char16_t* s) {
  return QString::fromUtf16(s);
}

// Key events carrying each character, as a keyboard layout with the letter sends them, through
// the event loop to the focused widget, one after another without waiting for anything shown.
void WpiszKlawiszami(QWidget* w, const QString& tekst) {
  w->setFocus(Qt::OtherFocusReason);
  for (const QChar c : tekst) {
    QWidget* cel = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    const Qt::Key k = c == u' ' ? Qt::Key_Space : Qt::Key_unknown;
    QCoreApplication::postEvent(cel, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier, c));
    QCoreApplication::postEvent(cel, new QKeyEvent(QEvent::KeyRelease, k, Qt::NoModifier, c));
    QCoreApplication::processEvents();
  }
}

std::string BezBlankowDopelnienia(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A placeholder of a name's length in a window's own save, for the name's bytes: the file as the
// window writes it, with the name in place.
std::string ZNazwami(std::string plik, const std::vector<std::string>& wzory,
                     const std::vector<std::string>& nazwy) {
  for (size_t i = 0; i < wzory.size(); ++i) {
    const size_t at = plik.find(wzory[i]);
    EXPECT_NE(at, std::string::npos) << wzory[i];
    if (at != std::string::npos) plik.replace(at, wzory[i].size(), nazwy[i]);
  }
  return plik;
}

std::vector<std::string> Wzory(const std::vector<std::string>& nazwy) {
  std::vector<std::string> w;
  for (size_t i = 0; i < nazwy.size(); ++i) w.emplace_back(nazwy[i].size(), "qxz"[i]);
  return w;
}

class RamkiTest : public JednaKasaOknaTest {
 protected:
  // The text the grid's cell editor shows for the cell; Enter puts it back.
  static QString wEdytorze(TStringGrid* siatka, int wiersz) {
    auto* edit = qobject_cast<QLineEdit*>(otworzEdytor(siatka, wiersz));
    if (!edit) return QStringLiteral("<brak edytora>");
    const QString tekst = edit->text();
    QTest::keyClick(edit, Qt::Key_Return);
    siatka->setEditorMode(false);
    return tekst;
  }
  // Typed into the cell through its editor, key by key, and the editor closed.
  static void wpiszWSiatce(TStringGrid* siatka, int wiersz, const QString& tekst) {
    WpiszKlawiszami(otworzEdytor(siatka, wiersz), tekst);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    siatka->setEditorMode(false);
  }
  // The notice a refused character leaves at the field: no box, which would take the keys
  // typed after it; the character itself named.
  void uwagaOdmowy(const char16_t* znak) {
    QCoreApplication::processEvents();
    drop852Questions();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    boxes.clear();
    const QString uwaga = ShownInputNotice();
    EXPECT_FALSE(uwaga.isEmpty());
    EXPECT_TRUE(uwaga.contains(ZUtf16(znak))) << uwaga.toStdString();
    EXPECT_TRUE(uwaga.contains(ZUtf16(u"nie ma go w stronie kodowej plików danych i kasy (852)")))
        << uwaga.toStdString();
    CloseInputNotices();
  }
};

}  // namespace

// Groups, units and payments: a list grid read from its file, saved with no edit.
TEST_F(RamkiTest, FramesOfAListFileAreShownAsFramesAndSavedAsRead) {
  struct Okno {
    const char* nazwa;
    const char* plik;
    size_t dlugosc;
    TForm* okno;
    TStringGrid* siatka;
    std::function<void()> wczytaj;
    std::function<void()> zapisz;
    const char* zapisano;
  };
  const Okno okna[] = {
      {"grupy", "grupa.txt", 19, OknoEdGrup, OknoEdGrup->sgGrupy,
       [] { PokazOknoGrup("grupa.txt"); }, [] { OknoEdGrup->KlawZapisz->Click(); },
       "Zapisano 16 grup towarowych do pliku."},
      {"jednostki", "jednost.txt", 4, OknoEdJednost, OknoEdJednost->sgJedn,
       [] { PokazOknoJednostek("jednost.txt"); }, [] { OknoEdJednost->KlawZapisz->Click(); },
       "Zapisano jednostki  do pliku."},
      {"płatności", "plat.txt", 19, OknoEdPlat, OknoEdPlat->ListaPlat,
       [] { PokazOknoPlatnosci("plat.txt"); }, [] { OknoEdPlat->KlawZapisz->Click(); },
       "Zapisano płatności."},
  };
  for (const Okno& w : okna) {
    pokaz(w.okno);
    for (const PlikZRamkami& p : kPlikiZRamkami) {
      bool miesci = true;
      for (const auto& n : p.w852) miesci = miesci && n.size() <= w.dlugosc;
      if (!miesci) continue;
      SCOPED_TRACE(std::string(w.nazwa) + ": " + p.opis);
      // The file as the window writes it, its names in place.
      const std::vector<std::string> wzory = Wzory(p.w852);
      for (int r = 1; r < w.siatka->RowCount(); ++r) w.siatka->setCells(1, r, "");
      for (size_t i = 0; i < wzory.size(); ++i)
        w.siatka->setCells(1, static_cast<int>(i) + 1, wzory[i]);
      w.zapisz();
      const std::string plik = ZNazwami(ProgramTest::readFile(w.plik), wzory, p.w852);
      writeFile(w.plik, plik);
      boxes.clear();

      w.wczytaj();
      drop852Questions();
      EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
      for (size_t i = 0; i < p.widac.size(); ++i)
        EXPECT_EQ(wEdytorze(w.siatka, static_cast<int>(i) + 1).trimmed(), ZUtf16(p.widac[i]));
      w.zapisz();
      EXPECT_EQ(boxTexts(), std::vector<std::string>{w.zapisano});
      EXPECT_EQ(ProgramTest::readFile(w.plik), plik) << "every byte as read";
      boxes.clear();
    }
    w.okno->Hide();
  }
}

// The header and advertising windows: each line's field read from its file, saved with no edit.
TEST_F(RamkiTest, FramesOfAHeaderOrAdvertisingFileAreShownAsFramesAndSavedAsRead) {
  for (const PlikZRamkami& p : kPlikiZRamkami) {
    SCOPED_TRACE(p.opis);
    const std::vector<std::string> wzory = Wzory(p.w852);

    o->RadioGroupDlaTypu->setItemIndex(0);
    setLines({"", "", "", ""});
    for (size_t i = 0; i < wzory.size(); ++i) o->EditNag[i]->setTextProp(wzory[i]);
    dialogAnswer = "wzor.txt";
    o->KlawZapisz->Click();
    const std::string naglowek = ZNazwami(ProgramTest::readFile("wzor.txt"), wzory, p.w852);
    boxes.clear();
    readFile("nagl.txt", naglowek);
    drop852Questions();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    for (size_t i = 0; i < p.widac.size(); ++i)
      EXPECT_EQ(o->EditNag[i]->text().trimmed(), ZUtf16(p.widac[i]));
    dialogAnswer = "nagl.txt";
    o->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano nagłówek do pliku."});
    EXPECT_EQ(ProgramTest::readFile("nagl.txt"), naglowek) << "every byte as read";
    boxes.clear();

    TfTekstyReklamowe* r = fTekstyReklamowe;
    for (int n = 1; n <= 10; ++n)
      for (int l = 1; l <= 2; ++l) r->eRek(n, l)->setTextProp("");
    for (size_t i = 0; i < wzory.size(); ++i)
      r->eRek(static_cast<int>(i) + 1, 1)->setTextProp(wzory[i]);
    ASSERT_TRUE(ZapiszReklamyDoPliku("sreklam.txt"));
    const std::string reklamy = ZNazwami(ProgramTest::readFile("sreklam.txt"), wzory, p.w852);
    writeFile("sreklam.txt", reklamy);
    boxes.clear();
    PokazOknoReklam("sreklam.txt");
    drop852Questions();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    for (size_t i = 0; i < p.widac.size(); ++i)
      EXPECT_EQ(r->eRek(static_cast<int>(i) + 1, 1)->text().trimmed(), ZUtf16(p.widac[i]));
    r->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano teksty reklamowe do pliku."});
    EXPECT_EQ(ProgramTest::readFile("sreklam.txt"), reklamy) << "every byte as read";
    boxes.clear();
  }
}

// A character 852 lacks, typed into a groups cell, is refused as it comes; the save and the send
// carry what the cell kept. A typed frame is written as its byte.
TEST_F(RamkiTest, ACharacterThe852LacksIsRefusedAsItIsTypedInAGrid) {
  pokaz(OknoEdGrup);
  TOknoEdGrup* g = OknoEdGrup;
  for (const ZnakSpoza852& z : kZnakiSpoza852) {
    SCOPED_TRACE(ZUtf16(z.wpisane).toStdString());
    for (int r = 1; r < g->sgGrupy->RowCount(); ++r) g->sgGrupy->setCells(1, r, "");
    const int beepy = beeps();
    WpiszKlawiszami(otworzEdytor(g->sgGrupy, 2), ZUtf16(z.wpisane));
    uwagaOdmowy(z.wUwadze);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    g->sgGrupy->setEditorMode(false);
    EXPECT_GT(beeps(), beepy);
    EXPECT_EQ(BezBlankowDopelnienia(g->sgGrupy->Cells(1, 2)), z.zostaje);

    g->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do pliku."});
    boxes.clear();
    std::string nazwa = std::string(z.zostaje);
    nazwa.resize(19, ' ');
    const std::string plik = ProgramTest::readFile("grupa.txt");
    EXPECT_NE(plik.find("\r\n$2\t" + nazwa + "\r\n"), std::string::npos) << plik;
    zorpisim::ClearCallLog();
    g->bZapisDoKasy->Click();
    boxes.clear();
    const std::vector<std::string> w_kasie = zorpisim::StoredLines("grupa");
    ASSERT_GE(w_kasie.size(), 2u);
    EXPECT_EQ(w_kasie[1], "$2\t" + nazwa);
  }

  for (int r = 1; r < g->sgGrupy->RowCount(); ++r) g->sgGrupy->setCells(1, r, "");
  wpiszWSiatce(g->sgGrupy, 1, ZUtf16(u"A░B ╔═╗"));
  QCoreApplication::processEvents();
  drop852Questions();
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  g->KlawZapisz->Click();
  const std::string plik = ProgramTest::readFile("grupa.txt");
  EXPECT_NE(plik.find("\r\n$1\tA\xB0"
                      "B \xC9\xCD\xBB" +
                      std::string(12, ' ') + "\r\n"),
            std::string::npos)
      << plik;
  g->Hide();
}

// The same in the one-line fields of the units, payments, header and advertising windows: the
// character never reaches the field, the save writes what the field kept.
TEST_F(RamkiTest, ACharacterThe852LacksIsRefusedAsItIsTypedInEveryDataField) {
  struct Pole {
    const char* nazwa;
    TForm* okno;
    std::function<QWidget*()> wejdz;  // the focused field, emptied, ready for typing
    std::function<std::string()> tekst;
    std::function<void(const std::string&)> ustaw;
    std::function<std::string()> zapisz;  // the file the window's save writes
  };
  TfTekstyReklamowe* r = fTekstyReklamowe;
  const Pole pola[] = {
      {"jednostki", OknoEdJednost,
       [] {
         OknoEdJednost->sgJedn->setCells(1, 1, "");
         return otworzEdytor(OknoEdJednost->sgJedn, 1);
       },
       [] { return OknoEdJednost->sgJedn->Cells(1, 1); },
       [](const std::string& t) { OknoEdJednost->sgJedn->setCells(1, 1, t); },
       [this] {
         OknoEdJednost->KlawZapisz->Click();
         return ProgramTest::readFile("jednost.txt");
       }},
      {"płatności", OknoEdPlat,
       [] {
         OknoEdPlat->ListaPlat->setCells(1, 1, "");
         return otworzEdytor(OknoEdPlat->ListaPlat, 1);
       },
       [] { return OknoEdPlat->ListaPlat->Cells(1, 1); },
       [](const std::string& t) { OknoEdPlat->ListaPlat->setCells(1, 1, t); },
       [this] {
         OknoEdPlat->KlawZapisz->Click();
         return ProgramTest::readFile("plat.txt");
       }},
      {"nagłówek", o,
       [this] {
         o->EditNag[0]->setTextProp("");
         o->EditNag[0]->SetFocus();
         return static_cast<QWidget*>(o->EditNag[0]);
       },
       [this] { return o->EditNag[0]->Text(); },
       [this](const std::string& t) { o->EditNag[0]->setTextProp(t); },
       [this] {
         dialogAnswer = "nagl.txt";
         o->KlawZapisz->Click();
         return ProgramTest::readFile("nagl.txt");
       }},
      {"reklamy", r,
       [r] {
         r->eRek(1, 1)->setTextProp("");
         r->eRek(1, 1)->SetFocus();
         return static_cast<QWidget*>(r->eRek(1, 1));
       },
       [r] { return r->eRek(1, 1)->Text(); },
       [r](const std::string& t) { r->eRek(1, 1)->setTextProp(t); },
       [this, r] {
         r->KlawZapisz->Click();
         return ProgramTest::readFile("sreklam.txt");
       }},
  };
  for (const Pole& p : pola) {
    pokaz(p.okno);
    for (const ZnakSpoza852& z : kKrotkieZnakiSpoza852) {
      SCOPED_TRACE(std::string(p.nazwa) + ": " + ZUtf16(z.wpisane).toStdString());
      p.ustaw(z.zostaje);
      const std::string oczekiwany = p.zapisz();
      boxes.clear();
      QWidget* pole = p.wejdz();
      ASSERT_NE(pole, nullptr);
      WpiszKlawiszami(pole, ZUtf16(z.wpisane));
      uwagaOdmowy(z.wUwadze);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCoreApplication::processEvents();
      drop852Questions();
      EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
      EXPECT_EQ(BezBlankowDopelnienia(p.tekst()), z.zostaje);
      EXPECT_EQ(p.zapisz(), oczekiwany) << "the save writes what the field kept";
      boxes.clear();
    }
    p.okno->Hide();
  }
}

// The cashier message: a typed character 852 lacks never reaches the memo, so the send carries
// only what the memo kept.
TEST_F(RamkiTest, ACharacterThe852LacksIsRefusedAsItIsTypedInTheMessage) {
  TfWiadomosci* w = fWiadomosci;
  w->dtDate->setDate(EncodeDate(2026, 3, 5));
  w->dtTime->setTime((7 * 60 + 4) / 1440.0);
  pokaz(w);
  for (const ZnakSpoza852& z : kZnakiSpoza852) {
    SCOPED_TRACE(ZUtf16(z.wpisane).toStdString());
    w->eWiadomosc->Lines().Clear();
    w->eWiadomosc->setFocus();
    WpiszKlawiszami(w->eWiadomosc, ZUtf16(z.wpisane) + ZUtf16(u" ░"));
    uwagaOdmowy(z.wUwadze);
    const QString zostaje = toQ(z.zostaje) + ZUtf16(u" ░");
    EXPECT_EQ(w->eWiadomosc->toPlainText(), zostaje);
    w->cbPoZalogowaniu->setCheckedProp(true);
    zorpisim::ClearCallLog();
    w->bZapisDoKasy->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Przesłano wiadomość do kasy"});
    boxes.clear();
    const std::vector<std::string> w_kasie = zorpisim::StoredLines("wiad");
    ASSERT_FALSE(w_kasie.empty());
    const std::string tekst = w_kasie.back().substr(w_kasie.back().rfind('\t') + 1);
    std::string oczekiwany = std::string(z.zostaje) + " \xB0";
    oczekiwany.resize(tekst.size(), ' ');
    EXPECT_EQ(tekst, oczekiwany);
  }
  w->Hide();
}

// The edit menu's Paste meets the check the paste key meets, in every window with a paste menu: a
// text holding a character 852 lacks puts nothing in, and the save writes the file as before,
// byte for byte.
TEST_F(RamkiTest, TheMenusPasteMeetsTheSameCheckInEveryWindow) {
  struct Pole {
    const char* nazwa;
    TForm* okno;
    std::function<QWidget*()> wejdz;  // the focused field, holding "AB"
    std::function<QString()> tekst;   // what the field shows
    std::function<std::string()> zapisz;
  };
  auto siatka = [](TStringGrid* s) {
    return [s] {
      s->setCells(1, 1, "AB");
      return otworzEdytor(s, 1);
    };
  };
  auto wEdytorze = [] {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return e ? e->text() : QStringLiteral("<brak edytora>");
  };
  TfTekstyReklamowe* r = fTekstyReklamowe;
  TfWiadomosci* w = fWiadomosci;
  const Pole pola[] = {
      {"płatności", OknoEdPlat, siatka(OknoEdPlat->ListaPlat), wEdytorze,
       [this] {
         OknoEdPlat->KlawZapisz->Click();
         return ProgramTest::readFile("plat.txt");
       }},
      {"grupy", OknoEdGrup, siatka(OknoEdGrup->sgGrupy), wEdytorze,
       [this] {
         OknoEdGrup->KlawZapisz->Click();
         return ProgramTest::readFile("grupa.txt");
       }},
      {"jednostki", OknoEdJednost, siatka(OknoEdJednost->sgJedn), wEdytorze,
       [this] {
         OknoEdJednost->KlawZapisz->Click();
         return ProgramTest::readFile("jednost.txt");
       }},
      {"nagłówek", o,
       [this] {
         o->EditNag[0]->setTextProp("AB");
         o->EditNag[0]->SetFocus();
         return static_cast<QWidget*>(o->EditNag[0]);
       },
       [this] { return o->EditNag[0]->text(); },
       [this] {
         dialogAnswer = "nagl.txt";
         o->KlawZapisz->Click();
         return ProgramTest::readFile("nagl.txt");
       }},
      {"reklamy", r,
       [r] {
         r->eRek(1, 1)->setTextProp("AB");
         r->eRek(1, 1)->SetFocus();
         return static_cast<QWidget*>(r->eRek(1, 1));
       },
       [r] { return r->eRek(1, 1)->text(); },
       [this, r] {
         r->KlawZapisz->Click();
         return ProgramTest::readFile("sreklam.txt");
       }},
      {"wiadomość", w,
       [w] {
         w->eWiadomosc->setPlainText(QStringLiteral("AB"));
         w->eWiadomosc->setFocus();
         return static_cast<QWidget*>(w->eWiadomosc);
       },
       [w] { return w->eWiadomosc->toPlainText(); }, [] { return std::string(); }},
  };
  for (const Pole& p : pola) {
    SCOPED_TRACE(p.nazwa);
    pokaz(p.okno);
    QWidget* pole = p.wejdz();
    ASSERT_NE(pole, nullptr);
    EndGridEdits(p.okno);
    const std::string plik = p.zapisz();
    boxes.clear();
    pole = p.wejdz();
    const QString przed = p.tekst();
    QApplication::clipboard()->setText(ZUtf16(u"5€"));
    QMenu* menu = PopupEditMenu(pole, pole->mapToGlobal(QPoint(5, 5)));
    ASSERT_NE(menu, nullptr);
    int wklejone = 0;
    for (QAction* a : menu->actions())
      if (a->text().startsWith(QStringLiteral("&Wklej"))) {
        a->trigger();
        ++wklejone;
      }
    EXPECT_EQ(wklejone, 1);
    EXPECT_EQ(p.tekst().toStdString(), przed.toStdString());
    uwagaOdmowy(u"„€” (U+20AC)");
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p.okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno));
    EndGridEdits(p.okno);
    EXPECT_EQ(p.zapisz(), plik) << "the file as before the paste";
    boxes.clear();
    p.okno->Hide();
  }
}
