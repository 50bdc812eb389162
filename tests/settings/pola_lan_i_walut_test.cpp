// The newer settings window's IP-address and rate fields as a user types into them, clicks into
// them and pastes from their context menu, and what reaches ustlan.txt and waluta.txt.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/cnotation.h"
#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_waluty.h"
#include "tests/settings/ustawienia_support.h"

namespace {

class PolaLanIWalut : public UstawieniaTest {
 protected:
  void SetUp() override {
    UstawieniaTest::SetUp();
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  }
  void TearDown() override {
    okno->hide();
    UstawieniaTest::TearDown();
  }
  // Focus on w with its text selected, as Tab leaves it.
  void wejdz(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w->hasFocus());
  }
  static QWidget* wZasiegu() { return QApplication::focusWidget(); }
  // A click into the field's right part, where the caret lands after its text.
  static void kliknij(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 3, w->height() / 2));
  }
  // Each key goes where the focus is then, as a keyboard's would.
  static void pisz(const std::string& Klawisze) {
    for (char c : Klawisze) QTest::keyClick(wZasiegu(), c);
  }
  // Opens the field's own context menu by a right-click's event and clicks its Paste entry.
  static void wklejZMenu(QLineEdit* e, const char* Tekst) {
    QApplication::clipboard()->setText(QString::fromLatin1(Tekst));
    bool Kliknieto = false;
    QTimer::singleShot(0, e, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* a : menu->actions())
        if (a->isEnabled() && a->text().startsWith(toQ("&Wklej"))) {
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
          Kliknieto = true;
          break;
        }
      if (menu->isVisible()) menu->close();
    });
    const QPoint p(3, 3);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, p, e->mapToGlobal(p));
    QApplication::sendEvent(e, &ev);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Kliknieto);
    // A desktop gives the window back its activation when the menu is gone; the offscreen
    // platform leaves it with the closed menu until that is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(e->window()));
  }
  std::string linia(const std::string& plik, size_t i) {
    std::vector<std::string> l;
    if (!ReadTextLines(plik, l) || l.size() <= i) return "<brak>";
    return l[i];
  }
};

TEST_F(PolaLanIWalut, AddressFieldTakesDigitsOnlyAndAnEmptiedOctetIsSavedAsZero) {
  okno->pcKestrNowa->setActivePage(okno->tsKomunikacja);
  UstawIP(okno->IPKasy, "192.168.1.20");
  const int Piski = beeps();
  wejdz(okno->IPKasy->IpEdit(1));
  QTest::keyClicks(okno->IPKasy->IpEdit(1), "1a0b");
  EXPECT_EQ(okno->IPKasy->IpEdit(1)->Text(), "10");
  EXPECT_EQ(beeps(), Piski + 2);

  wejdz(okno->IPKasy->IpEdit(3));
  QTest::keyClick(okno->IPKasy->IpEdit(3), Qt::Key_Backspace);
  wejdz(okno->IPKasy->IpEdit(4));
  EXPECT_EQ(okno->IPKasy->ReadIPString(), "10.168.0.20");

  ASSERT_TRUE(ZapiszUstawieniaLAN("ustlan.txt", NrKasy));
  EXPECT_EQ(linia("ustlan.txt", 3).substr(0, 13), "$10.168.0.20\t");
}

// An octet keeps no leading zero, with which the saved address would read back as another; an
// address written with leading zeros reads back as the numbers it shows.
TEST_F(PolaLanIWalut, AnOctetWithALeadingZeroIsSavedAsItsNumberAndReadBackSo) {
  okno->pcKestrNowa->setActivePage(okno->tsKomunikacja);
  TIPAddrEdit* ip = okno->IPKasy;
  auto przedLiczba = [&](int Pole) {
    kliknij(ip->IpEdit(Pole));
    QTest::keyClick(wZasiegu(), Qt::Key_Home);
    pisz("0");
  };
  auto zMenu = [&](const char* Tekst) {
    kliknij(ip->IpEdit(2));
    wklejZMenu(ip->IpEdit(2), Tekst);
  };
  struct Przypadek {
    const char* Nazwa;
    std::function<void()> Zrob;
    const char* Adres;  // shown, saved and read back
  };
  const Przypadek Przypadki[] = {
      {"019 pasted from the menu", [&] { zMenu("019"); }, "192.19.1.20"},
      {"012 pasted from the menu", [&] { zMenu("012"); }, "192.12.1.20"},
      {"000 pasted from the menu", [&] { zMenu("000"); }, "192.0.1.20"},
      {"012 pasted by Ctrl+V",
       [&] {
         kliknij(ip->IpEdit(2));
         QApplication::clipboard()->setText(QStringLiteral("012"));
         QTest::keyClick(wZasiegu(), Qt::Key_V, Qt::ControlModifier);
       },
       "192.12.1.20"},
      {"0 typed before 20", [&] { przedLiczba(4); }, "192.168.1.20"},
      {"0 typed before 1", [&] { przedLiczba(3); }, "192.168.1.20"},
  };
  for (const Przypadek& p : Przypadki) {
    SCOPED_TRACE(p.Nazwa);
    UstawIP(ip, "192.168.1.20");
    p.Zrob();
    kliknij(okno->MaskaPodsieci->IpEdit(1));  // leaving the address, as for the save button
    EXPECT_EQ(ip->ReadIPString(), p.Adres);
    ASSERT_TRUE(ZapiszUstawieniaLAN("ustlan.txt", NrKasy));
    const std::string Dane = linia("ustlan.txt", 3);
    EXPECT_EQ(Dane.substr(0, Dane.find('\t')), std::string("$") + p.Adres);
    UstawIP(ip, "1.1.1.1");
    ASSERT_TRUE(OdczytajUstawieniaLAN("ustlan.txt"));
    EXPECT_EQ(ip->ReadIPString(), p.Adres);
  }

  writeFile("ustlan.txt",
            "#1\r\n#\r\n#\r\n$192.019.1.020\t255.255.255.000\t4000\t010.0.0.1\t0.0.0.0\r\n");
  ASSERT_TRUE(OdczytajUstawieniaLAN("ustlan.txt"));
  EXPECT_EQ(ip->ReadIPString(), "192.19.1.20");
  EXPECT_EQ(okno->MaskaPodsieci->ReadIPString(), "255.255.255.0");
  EXPECT_EQ(okno->Brama->ReadIPString(), "10.0.0.1");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PolaLanIWalut, RateFieldRefusesLettersAndIsSavedWithAFullStop) {
  okno->pcKestrNowa->setActivePage(okno->tsUstawieniaWalut);
  const int Piski = beeps();
  wejdz(okno->FSE[1]);
  QTest::keyClicks(okno->FSE[1], "12x,5");
  EXPECT_EQ(okno->FSE[1]->Text(), "12,5");
  EXPECT_EQ(beeps(), Piski + 1);

  wejdz(okno->FSE[2]);
  QTest::keyClicks(okno->FSE[2], "abc");
  EXPECT_EQ(okno->FSE[2]->Text(), "0");
  EXPECT_EQ(beeps(), Piski + 4);
  wejdz(okno->FSE[3]);

  ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
  EXPECT_EQ(linia("waluta.txt", 3), "$1\t12.5\t   ");
  EXPECT_EQ(linia("waluta.txt", 4), "$2\t0\t   ");
}

TEST_F(PolaLanIWalut, ARateThatIsNoNumberIsRefusedNamingItsField) {
  okno->pcKestrNowa->setActivePage(okno->tsUstawieniaWalut);
  wejdz(okno->FSE[1]);
  QTest::keyClicks(okno->FSE[1], "4,5");
  wejdz(okno->FSE[2]);
  ASSERT_TRUE(boxes.empty());
  wejdz(okno->FSE[1]);
  QTest::keyClicks(okno->FSE[1], "1,2,3");
  const int Piski = beeps();
  wejdz(okno->FSE[2]);
  // Told after the focus has gone where the user put it.
  QCoreApplication::processEvents();
  EXPECT_TRUE(okno->FSE[2]->hasFocus());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text, "KURS WYMIANY waluty 01: „1,2,3” nie jest liczbą.");
  EXPECT_EQ(beeps(), Piski + 1);
  // The field has what it held before the refused text, not a silent 0.
  EXPECT_EQ(okno->FSE[1]->Text(), "4,5");
  ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
  EXPECT_EQ(linia("waluta.txt", 3), "$1\t4.5\t   ");
}

TEST_F(PolaLanIWalut, SavingARateThatIsNoNumberWritesNothing) {
  const std::string Przed = "#1\r\n#\r\n#\r\n$1\t4.25\tEUR\r\n";
  writeFile("waluta.txt", Przed);
  okno->FSE[5]->setTextProp("1,2,3");
  EXPECT_FALSE(ZapiszWaluty("waluta.txt"));
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"KURS WYMIANY waluty 05: „1,2,3” nie jest liczbą."});
  EXPECT_EQ(readFile("waluta.txt"), Przed);
}

// Comment lines of waluta.txt (after the header, between two currencies, at the end) go back where
// they stood when the rates are saved again; a save the disk cuts short leaves the file whole.
TEST_F(PolaLanIWalut, CommentLinesOfTheRatesFileStayWhereTheyStood) {
  const std::string Przed =
      "#1\r\n#\r\n#\r\n; kursy z banku, \x98roda\r\n$1\t4.25\tEUR\r\n$2\t3.9\tUSD\r\n$3\t0\t   \r\n"
      "  ;stare: $4\t1\tGBP\r\n$4\t0\t   \r\n$5\t0\t   \r\n$6\t0\t   \r\n$7\t0\t   \r\n"
      "$8\t0\t   \r\n;koniec\r\n";
  for (const bool Pelny : {false, true}) {
    SCOPED_TRACE(Pelny ? "a disk that fills" : "a save");
    writeFile("waluta.txt", Przed);
    PokazOknoWaluta("waluta.txt");
    ASSERT_EQ(okno->eWaluta[2]->Text(), "USD");
    boxes.clear();
    bool Zapisano = false;
    {
      std::optional<FileSizeLimit> Limit;
      if (Pelny) Limit.emplace(Przed.size() / 2);
      try {
        Zapisano = ZapiszWaluty("waluta.txt");
      } catch (const Exception& e) {
        boxes.push_back({"", e.what(), 0});
      }
    }
    EXPECT_EQ(Zapisano, !Pelny);
    EXPECT_EQ(boxes.empty(), !Pelny) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(readFile("waluta.txt"), Przed);
  }
}

TEST_F(PolaLanIWalut, RatesAreWrittenInFixedPointAndReadBack) {
  struct Przypadek {
    double Kurs;
    const char* WPliku;
  };
  const Przypadek Przypadki[] = {{0.0000001, "0.0000001"},
                                 {0, "0"},
                                 {4.25, "4.25"},
                                 {0.1 + 0.2, "0.3"},
                                 {99999999, "99999999"},
                                 {0.00012, "0.00012"},
                                 {12345.0000001, "12345.0000001"}};
  for (const Przypadek& p : Przypadki) {
    SCOPED_TRACE(p.WPliku);
    UstawKurs(okno->FSE[1], p.Kurs);
    ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
    EXPECT_EQ(linia("waluta.txt", 3), std::string("$1\t") + p.WPliku + "\t   ");
    UstawKurs(okno->FSE[1], 7);
    PokazOknoWaluta("waluta.txt");
    double WPliku = 0;
    ASSERT_TRUE(CTextToDouble(p.WPliku, WPliku));
    EXPECT_DOUBLE_EQ(WartoscKursu(okno->FSE[1]), WPliku);
  }
  EXPECT_TRUE(boxes.empty());
}

// Rates whose fixed-point text is long (or has a sign the readers refuse) are written whole:
// the line holds the number and nothing else, and a rate the window takes reads back.
TEST_F(PolaLanIWalut, ExtremeRatesAreWrittenWholeAndReadBack) {
  const double Najmniejsza = std::numeric_limits<double>::denorm_min();
  const double Najwieksza = std::numeric_limits<double>::max();
  struct Przypadek {
    const char* Nazwa;
    double Kurs;
    std::string WPliku;
  };
  const Przypadek Przypadki[] = {
      {"1e-99", 1e-99, "0." + std::string(98, '0') + "1"},
      {"smallest", Najmniejsza, "0." + std::string(323, '0') + "5"},
      {"negative zero", -0.0, "0"},
      {"largest", Najwieksza,
       "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
       "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
       "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
       "168738177180919299881250404026184124858368"},
      {"smallest negative", -Najmniejsza, "-0." + std::string(323, '0') + "5"},
  };
  for (const Przypadek& p : Przypadki) {
    SCOPED_TRACE(p.Nazwa);
    EXPECT_EQ(KursDoPliku(p.Kurs), p.WPliku);
    if (std::signbit(p.Kurs) && p.Kurs != 0) continue;  // the window takes no negative rate
    if (p.Kurs > 99999999) {
      // Exact to the last digit, not a rounded value past the largest double read as 0; the
      // window's own rates stop far below.
      double WPliku = 0;
      EXPECT_TRUE(CTextToDouble(p.WPliku, WPliku));
      EXPECT_EQ(WPliku, p.Kurs);
      continue;
    }
    UstawKurs(okno->FSE[1], p.Kurs);
    ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
    EXPECT_EQ(linia("waluta.txt", 3), "$1\t" + p.WPliku + "\t   ");
    UstawKurs(okno->FSE[1], 7);
    PokazOknoWaluta("waluta.txt");
    EXPECT_EQ(WartoscKursu(okno->FSE[1]), std::abs(p.Kurs));
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PolaLanIWalut, AddressesTypedAfterAClickAreSavedAsTyped) {
  okno->pcKestrNowa->setActivePage(okno->tsKomunikacja);
  UstawIP(okno->IPKasy, "0.0.0.0");
  UstawIP(okno->MaskaPodsieci, "0.0.0.0");
  kliknij(okno->IPKasy->IpEdit(1));
  ASSERT_EQ(wZasiegu(), okno->IPKasy->IpEdit(1));
  pisz("192.168.1.10");
  kliknij(okno->MaskaPodsieci->IpEdit(1));
  ASSERT_EQ(wZasiegu(), okno->MaskaPodsieci->IpEdit(1));
  QTest::keyClick(wZasiegu(), Qt::Key_Home);
  pisz("255.255.255.0");
  EXPECT_EQ(okno->IPKasy->ReadIPString(), "192.168.1.10");
  EXPECT_EQ(okno->MaskaPodsieci->ReadIPString(), "255.255.255.0");
  ASSERT_TRUE(ZapiszUstawieniaLAN("ustlan.txt", NrKasy));
  EXPECT_EQ(linia("ustlan.txt", 3).substr(0, 27), "$192.168.1.10\t255.255.255.0");
}

TEST_F(PolaLanIWalut, RefusedPasteFromTheMenuLeavesTheSavedFilesAsTheyWere) {
  UstawIP(okno->IPKasy, "192.168.1.20");
  okno->FSE[1]->setTextProp("4,25");
  ASSERT_TRUE(ZapiszUstawieniaLAN("ustlan.txt", NrKasy));
  ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
  const std::string Lan = readFile("ustlan.txt");
  const std::string Waluty = readFile("waluta.txt");

  okno->pcKestrNowa->setActivePage(okno->tsKomunikacja);
  kliknij(okno->IPKasy->IpEdit(2));
  wklejZMenu(okno->IPKasy->IpEdit(2), "12abc");
  okno->pcKestrNowa->setActivePage(okno->tsUstawieniaWalut);
  kliknij(okno->FSE[1]);
  wklejZMenu(okno->FSE[1], "1a2");
  kliknij(okno->FSE[2]);  // leaving the rate writes its value again

  ASSERT_TRUE(ZapiszUstawieniaLAN("ustlan.txt", NrKasy));
  ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
  EXPECT_EQ(readFile("ustlan.txt"), Lan);
  EXPECT_EQ(readFile("waluta.txt"), Waluty);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
