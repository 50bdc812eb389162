// The focus after a save's box stays on the button the user pressed: the save disables the
// window's buttons while it writes, and the control Qt moved the focus to (a grid's editor, a
// text field, its text selected) must not take the next key.
#include <QApplication>
#include <QTest>
#include <functional>

#include "editors/s_e_gru.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/fileutils.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "tests/editors/okno_towarow_support.h"
#include "tests/support/fixture.h"

namespace {
// Shows the window, puts the focus on the button and presses it by Enter; the box it shows
// gets its OK from the fixture's modal point. True when the focus is on the button afterwards.
void ZapiszEnterem(TForm* okno, TButton* klawisz) {
  okno->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
  klawisz->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), klawisz);
  QTest::keyClick(klawisz, Qt::Key_Return);
  QApplication::processEvents();
}

class FokusPoZapisie : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    TypINrKasy[1] = 0;
    TypINrKasy[2] = 1;
  }
};
}  // namespace

TEST_F(FokusPoZapisie, GroupsAndAdvertisingTextsKeepItOnTheSaveButton) {
  struct Okno {
    const char* nazwa;
    std::function<TForm*()> okno;
    std::function<TButton*()> klawisz;
    const char* pudelko;
  };
  writeFile("grupa.txt", "#1\r\n#\r\n#\r\n$4\tNAPOJE\r\n");
  PokazOknoGrup("grupa.txt");
  const Okno okna[] = {
      {"groups", [] { return OknoEdGrup; }, [] { return OknoEdGrup->KlawZapisz; },
       "Zapisano 16 grup towarowych do pliku."},
      {"advertising texts", [] { return fTekstyReklamowe; },
       [] { return fTekstyReklamowe->KlawZapisz; }, "Zapisano teksty reklamowe do pliku."},
  };
  for (const Okno& o : okna) {
    SCOPED_TRACE(o.nazwa);
    boxes.clear();
    ZapiszEnterem(o.okno(), o.klawisz());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{o.pudelko});
    EXPECT_EQ(QApplication::focusWidget(), o.klawisz());
    // Space saves again, and replaces no text on the way.
    boxes.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{o.pudelko});
    EXPECT_EQ(QApplication::focusWidget(), o.klawisz());
    o.okno()->Hide();
  }
  EXPECT_EQ(OknoEdGrup->sgGrupy->Cells(1, 4), "NAPOJE" + std::string(13, ' '));
  EXPECT_NE(readFile("grupa.txt").find("$4\tNAPOJE" + std::string(13, ' ') + "\r\n"),
            std::string::npos);
}

namespace {
class FokusPoZapisieTowarow : public GoodsWindowTest {};
}  // namespace

TEST_F(FokusPoZapisieTowarow, TheGoodsWindowKeepsItOnTheSaveButton) {
  wstaw(towar(1, "CHLEB"));
  wstaw(towar(2, "BULKA"));
  okno->WypelnijStringGridTowarami(1, 2);
  ZapiszEnterem(okno.get(), okno->bZapiszBaze);
  EXPECT_FALSE(boxes.empty());
  EXPECT_EQ(QApplication::focusWidget(), okno->bZapiszBaze);
  boxes.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(boxes.empty());
  EXPECT_EQ(QApplication::focusWidget(), okno->bZapiszBaze);
  EXPECT_EQ(cell(K::kNazwa, 1).substr(0, 5), "CHLEB");
  okno->hide();
}
