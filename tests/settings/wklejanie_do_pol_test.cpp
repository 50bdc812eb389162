// The newer settings window's address and rate fields driven by the mouse and keys: an address
// typed after a click is saved as typed, and a text pasted from the fields' context menu that
// they refuse leaves ustlan.txt and waluta.txt byte for byte as they were.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_waluty.h"
#include "tests/settings/ustawienia_support.h"

namespace {

class WklejanieDoPol : public UstawieniaTest {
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
        if (a->isEnabled() && a->text().startsWith(QLineEdit::tr("&Paste"))) {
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
  }
  std::string linia(const std::string& plik, size_t i) {
    std::vector<std::string> l;
    if (!ReadTextLines(plik, l) || l.size() <= i) return "<brak>";
    return l[i];
  }
};

TEST_F(WklejanieDoPol, AddressesTypedAfterAClickAreSavedAsTyped) {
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

TEST_F(WklejanieDoPol, RefusedPasteFromTheMenuLeavesTheSavedFilesAsTheyWere) {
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
