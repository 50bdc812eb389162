// The sample shop read whole from the register through the data page, then every save and send of
// the settings windows, the key window, the header window and the goods window clicked: the files
// as the register's read wrote them save byte for byte, nothing is asked and the register keeps
// every set as it was.
#include <QApplication>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editors/s_e_klaw.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_wyb_okno.h"
#include "platform/dialogs.h"
#include "platform/sysutils.h"
#include "settings/fustawienia1.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/mainwindow/wymiana_support.h"

namespace probka_zapisy {

// The data files of a folder by name, the program's backups and own files left out.
std::map<std::string, std::string> PlikiDanych(const std::string& folder) {
  std::map<std::string, std::string> pliki;
  for (auto& [nazwa, bajty] : FilesUnder(folder)) {
    const std::string male = LowerCase(nazwa);
    if (male.size() < 4 || male.substr(male.size() - 4) != ".txt") continue;
    if (nazwa.find(".~marbolinex~.") != std::string::npos) continue;
    pliki[nazwa] = bajty;
  }
  return pliki;
}

// The register's data sets as its state folder holds them.
std::map<std::string, std::string> ZbioryKasy() {
  return PlikiDanych(ExtractFilePath(zorpisim::RegisterPath("towary.txt")));
}

// The files of the snapshot before that differ after, with both contents (the library's report
// of its last call left out: each call writes it anew).
std::vector<std::string> Rozne(const std::map<std::string, std::string>& po,
                               const std::map<std::string, std::string>& przed) {
  std::vector<std::string> r;
  for (const auto& [n, bajty] : przed) {
    if (LowerCase(n) == "raport.txt") continue;
    const auto it = po.find(n);
    const std::string teraz = it == po.end() ? "<brak>" : it->second;
    if (teraz != bajty) r.push_back(n + ":\n" + bajty + "=>\n" + teraz);
  }
  return r;
}

class ProbkaZapisyTest : public WymianaTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    zorpisim::SetSampleShop(true);
    startProgram();
    W = OknoGlowne;
    polacz();
    SetFileDialogHandler([this](FileDialogRequest& r) {
      if (plikDialogu.empty()) return false;
      r.fileName = plikDialogu;
      return true;
    });
  }
  void TearDown() override {
    SetFileDialogHandler({});
    WymianaTest::TearDown();
  }

  // The data page's read of every set it offers.
  void odczytajWszystko() {
    for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W->Check(i)->setCheckedProp(true);
    zakres();
    answers.push_back(IDNO);
    uruchom(Odczyt);
    ASSERT_FALSE(boxes.empty());
    ASSERT_EQ(boxes.back().text,
              "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)");
    boxes.clear();
  }

  // A click of the button as the window system gives it, its window shown.
  static void kliknij(TButton* b) {
    QWidget* okno = b->window();
    if (!okno->isVisible()) {
      okno->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(okno));
    }
    QTest::mouseClick(okno->windowHandle(), Qt::LeftButton, {}, b->mapTo(okno, b->rect().center()));
  }

  // Opens a window through its launcher and clicks the buttons the test gives, in the window.
  void wOknie(TButton* launcher, const std::function<void(TForm&)>& klikniecia) {
    modalAnswers.push_back([klikniecia](TForm& f) {
      klikniecia(f);
      f.Hide();
      return mrCancel;
    });
    launcher->Click();
  }

  // No box asked anything, and every file of the folder and every set of the register is as the
  // read left it.
  void nicNieZmieniono(const std::string& co) {
    SCOPED_TRACE(co);
    // The goods window's own plain question before it overwrites its file is no question of
    // what the save changes.
    for (const auto& b : boxes) {
      if (b.text == "Czy nadpisać plik TOWARY.TXT?") continue;
      EXPECT_EQ(b.flags & MB_YESNO, 0u) << b.title << ": " << b.text;
    }
    EXPECT_EQ(Rozne(PlikiDanych("."), pliki), std::vector<std::string>{});
    EXPECT_EQ(Rozne(ZbioryKasy(), kasa), std::vector<std::string>{});
    boxes.clear();
  }

  void zapamietaj() {
    pliki = PlikiDanych(".");
    kasa = ZbioryKasy();
  }

  std::map<std::string, std::string> pliki, kasa;
  std::string plikDialogu;
};

TEST_F(ProbkaZapisyTest, EverySaveAndSendOfTheSettingsWindowsAsksNothingAndChangesNothing) {
  odczytajWszystko();
  zapamietaj();
  for (TButton* TfUstawieniaKestrNowa::*b :
       {&TfUstawieniaKestrNowa::KlawZapisz, &TfUstawieniaKestrNowa::bZapisDoKasy}) {
    wOknie(W->bUstawieniaNowaKestr, [b](TForm&) { kliknij(fUstawieniaKestrNowa->*b); });
    nicNieZmieniono(std::string("nowsze ustawienia, ") + (fUstawieniaKestrNowa->*b)->Caption());
  }
  for (TButton* TfUstawienia::*b : {&TfUstawienia::KlawZapisz, &TfUstawienia::bZapisDoKasy}) {
    wOknie(W->bUstawienia, [b](TForm&) {
      kliknij(fUstawienia->bOdczytajZPliku);
      kliknij(fUstawienia->*b);
    });
    nicNieZmieniono(std::string("starsze ustawienia, ") + (fUstawienia->*b)->Caption());
  }
}

TEST_F(ProbkaZapisyTest, TheKeyAndHeaderWindowsSaveAndSendWhatTheRegisterGaveUnchanged) {
  odczytajWszystko();
  zapamietaj();
  for (TButton* TOknoEdKlawTow::*b : {&TOknoEdKlawTow::bZapisPlik, &TOknoEdKlawTow::bZapisKasa}) {
    wOknie(W->bEdycjaKlawisz, [b](TForm&) { kliknij(OknoEdKlawTow->*b); });
    nicNieZmieniono(std::string("klawisze, ") + (OknoEdKlawTow->*b)->Caption());
  }
  // The header read from the register and written back to it, then kept in a file of the user's
  // and that file read and saved again. The register keeps each line padded to its printer's
  // width, the wide first line too, of which the window shows the half that prints.
  std::string pierwsza;
  wOknie(W->bNaglowek, [&pierwsza](TForm&) {
    OknoNaglowek->RadioGroupOZ->setItemIndex(1);
    kliknij(OknoNaglowek->KlawOdczytaj);
    pierwsza = OknoNaglowek->EditNag[0]->Text();
    OknoNaglowek->RadioGroupOZ->setItemIndex(1);
    kliknij(OknoNaglowek->KlawZapisz);
  });
  EXPECT_EQ(pierwsza, "   SKLEP SYMULOWANY ");
  const auto wiersz = [](int k, std::string tekst, bool szeroki) {
    tekst.resize(40, ' ');
    return "$" + std::to_string(k) + "\t" + tekst + "\t" + (szeroki ? "1" : "0") + "\t0";
  };
  EXPECT_EQ(zorpisim::StoredLines("naglowek"),
            (std::vector<std::string>{
                wiersz(1, "   SKLEP SYMULOWANY", true), wiersz(2, "UL. TESTOWA 1", false),
                wiersz(3, "00-001 WARSZAWA", false), wiersz(4, "TEL. 22 123 45 67", false),
                wiersz(5, "KASA NR 1", false), wiersz(6, "NIP 123-456-78-19", false)}));
  nicNieZmieniono("nagłówek do kasy");
  plikDialogu = "naglowek.txt";
  wOknie(W->bNaglowek, [](TForm&) {
    OknoNaglowek->RadioGroupOZ->setItemIndex(1);
    kliknij(OknoNaglowek->KlawOdczytaj);
    OknoNaglowek->RadioGroupOZ->setItemIndex(0);
    kliknij(OknoNaglowek->KlawZapisz);
  });
  boxes.clear();
  zapamietaj();
  ASSERT_TRUE(pliki.count("naglowek.txt"));
  wOknie(W->bNaglowek, [](TForm&) {
    OknoNaglowek->RadioGroupOZ->setItemIndex(0);
    kliknij(OknoNaglowek->KlawOdczytaj);
    OknoNaglowek->RadioGroupOZ->setItemIndex(0);
    kliknij(OknoNaglowek->KlawZapisz);
    OknoNaglowek->RadioGroupOZ->setItemIndex(0);
    kliknij(OknoNaglowek->KlawOdczytaj);
    OknoNaglowek->RadioGroupOZ->setItemIndex(1);
    kliknij(OknoNaglowek->KlawZapisz);
  });
  nicNieZmieniono("nagłówek z pliku");
}

TEST_F(ProbkaZapisyTest, TheGoodsSaveAndWholeSendOfTheSampleShopAskNothing) {
  odczytajWszystko();
  zapamietaj();
  for (TButton* TOknoWyborTowaru::*b :
       {&TOknoWyborTowaru::bZapiszBaze, &TOknoWyborTowaru::bZapisCalkowity}) {
    wOknie(W->bEdycjaTowar, [b](TForm&) { kliknij(OknoWyborTowaru->*b); });
    nicNieZmieniono(std::string("towary, ") + (OknoWyborTowaru->*b)->Caption());
  }
}

}  // namespace probka_zapisy
