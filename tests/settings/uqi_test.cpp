/*
 * Covers the label texts window TfTekstyUqi. The tests check how it centres captions, how it
 * writes uqitekst.txt in code page 238 and reads it back, where the reader stops on a bad line,
 * and what keys, context-menu characters and per-field character sets do. They also check its
 * defaults for each printer version letter, its refusal of other devices, and its transfers to and
 * from simulated register 37. The Uqi fixture builds its own window with NrKasy "1", while
 * UqiDrukarka works on the running program's fTekstyUqi. The final tests drive the shown window
 * with real key and mouse events to check focus, the refusal of characters 852 lacks, and a save
 * into a read-only folder.
 */
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk_pliki.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "settings/fUqi.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"
#include "tests/support/montowanie.h"
#include "zorpi/simcontrol.h"

namespace {
// Every test starts from ResetProgramState with register number "1" and a new window.
class Uqi : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    ResetProgramState();
    NrKasy = "1";
    okno = std::make_unique<TfTekstyUqi>();
  }
  void TearDown() override {
    okno.reset();
    // The global is cleared after the window is destroyed, so each test begins with it null.
    fTekstyUqi = nullptr;
    MarbolTest::TearDown();
  }
  // A failed read is recorded as a test failure, and whatever lines were read are still returned.
  std::vector<std::string> linie(const std::string& plik) {
    std::vector<std::string> l;
    EXPECT_TRUE(ReadTextLines(plik, l));
    return l;
  }
  std::unique_ptr<TfTekstyUqi> okno;
};

// With its box checked, centring "DATA" in e1 gives 12 leading spaces and one trailing space.
// Against the 11-character date pattern in width 21, "WAŻNE DO:" is left unchanged while "DO:"
// gains three leading spaces.
TEST_F(Uqi, CentringPutsTheCaptionBeforeItsDatePattern) {
  okno->e1->setTextProp("DATA");
  okno->cbCentruj1Click(okno.get());
  EXPECT_EQ(okno->e1->Text(), std::string(12, ' ') + "DATA ");

  std::string t = "WAŻNE DO:";
  CentrujZUwzglednieniemDodatkowegoTekstu(t, "DD.MM.20RRr", 21);
  EXPECT_EQ(t, "WAŻNE DO:");
  t = "DO:";
  CentrujZUwzglednieniemDodatkowegoTekstu(t, "DD.MM.20RRr", 21);
  EXPECT_EQ(t, std::string(3, ' ') + "DO:");

  // With the box unchecked, the click handler leaves the text as typed.
  okno->cbCentruj[1]->setCheckedProp(false);
  okno->e1->setTextProp("X");
  okno->cbCentruj1Click(okno.get());
  EXPECT_EQ(okno->e1->Text(), "X");
}

TEST_F(Uqi, FileHoldsEveryLineInThePrintersCodePage) {
  for (int i = 1; i <= 6; ++i) okno->cbCentruj[i]->setCheckedProp(false);
  okno->e3->setTextProp("MOJ TEKST");
  ASSERT_TRUE(ZapiszTekstyUqiDoPliku("uqitekst.txt"));
  const auto l = linie("uqitekst.txt");
  ASSERT_EQ(l.size(), 3u + 24u);
  EXPECT_EQ(l[0], "#1");
  EXPECT_EQ(l[3], "$0\t" + PrzerobNapisNaStroneKodowaUqi("zł", 238));
  EXPECT_EQ(l[4], "$r \tg.");
  EXPECT_EQ(l[5], "$01\t" + PrzerobNapisNaStroneKodowaUqi("  DATA WAŻNOŚCI: ", 238));
  EXPECT_EQ(l[14], "$10\t" + PrzerobNapisNaStroneKodowaUqi("    NALEŻY SPOŻYĆ", 238) + "\t   DO: ");
  EXPECT_EQ(l[16], "$12\t       CENA:");
  EXPECT_EQ(l[17], "$13\t" + PrzerobNapisNaStroneKodowaUqi("ILOŚĆ", 238) + "\tCENA JEDN.     ");
  EXPECT_EQ(l[19], "$15\t" + PrzerobNapisNaStroneKodowaUqi("ILOŚĆ:         ", 238));
  EXPECT_EQ(l[20], "$16\t" + PrzerobNapisNaStroneKodowaUqi("ILOŚĆ:         ", 238));
  EXPECT_EQ(l[21],
            "$17\t" + PrzerobNapisNaUproszczonaStroneKodowaUqi("[USTAWIONY W DAT.WAŻ]", 238));
  EXPECT_EQ(l[22],
            "$18\t" + PrzerobNapisNaUproszczonaStroneKodowaUqi("DATA WAŻNOŚCI        ", 238));
  EXPECT_EQ(l[24], "$20\tMOJ TEKST            ");
  EXPECT_EQ(l[25],
            "$21\t" + PrzerobNapisNaUproszczonaStroneKodowaUqi("NALEŻY SPOŻYĆ PRZED  ", 238));
  // The save also pads the field in the window: "CENA JEDN." becomes 15 characters.
  EXPECT_EQ(okno->e13b->Text(), "CENA JEDN.     ");
}

// Every field is recorded, then reset to the defaults with e6 spoiled, then read back. Each field
// must match its recorded text, except e15, which comes back without trailing spaces. e13c's
// character set 0 must come back as well.
TEST_F(Uqi, FileReadsBackIntoTheSameTexts) {
  okno->e6->setTextProp("WAŻNE:");
  okno->e13c->setFontCharset(0);
  okno->e13c->setTextProp("\xA3 ");  // the pound sign of code page 1252
  ASSERT_TRUE(ZapiszTekstyUqiDoPliku("uqitekst.txt"));
  std::map<std::string, std::string> przed;
  for (TEdit* e : okno->Edycje()) przed[e->Name()] = e->Text();
  okno->bDefaultClick(okno.get());
  okno->e6->setTextProp("?");
  PokazTekstyUqi("uqitekst.txt");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(okno->Caption(), "Definicje tekstów z pliku UQITEKST.TXT");
  for (TEdit* e : okno->Edycje()) {
    std::string oczekiwany = przed[e->Name()];
    if (e == okno->e15) oczekiwany.erase(oczekiwany.find_last_not_of(' ') + 1);
    EXPECT_EQ(e->Text(), oczekiwany) << e->Name();
  }
  EXPECT_EQ(okno->e13c->FontCharset(), 0);
}

// The third item's "$xx" is not a valid number. Items 01 and 02 are taken, reading stops there,
// item 04 keeps the window's initial text, one box is shown, and NumerBledu holds the wrong-format
// error.
TEST_F(Uqi, ReaderStopsAtABadLine) {
  writeFile("uqitekst.txt",
            "#1\r\n#\r\n#\r\n$0\tzl\r\n$r \tg.\r\n$01\tA\r\n$02\tB\r\n$xx\tC\r\n$04\tD\r\n");
  PokazTekstyUqi("uqitekst.txt");
  EXPECT_EQ(okno->e1->Text(), "A");
  EXPECT_EQ(okno->e2->Text(), "B");
  EXPECT_EQ(okno->e4->Text(), "  NALEŻY SPOŻYĆ PRZED: ");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
}

// Byte 179 typed into a charset-0 field switches the field to EASTEUROPE_CHARSET.
TEST_F(Uqi, KeysSwitchTheCharacterSetAndTypeOver) {
  okno->e6->setFontCharset(0);
  char k = static_cast<char>(179);  // ł
  okno->e1KeyPress(okno->e6, k);
  EXPECT_EQ(okno->e6->FontCharset(), EASTEUROPE_CHARSET);

  okno->e6->setTextProp("WAŻNE DO:");
  okno->e6->setCursorPosition(2);
  k = 'X';
  okno->e1KeyPress(okno->e6, k);
  // The handler alone inserts nothing; the following insert then replaces the character at
  // position 2 ("Ż") instead of pushing it right.
  okno->e6->insert(QString("X"));
  EXPECT_EQ(okno->e6->Text(), "WAXNE DO:");
}

// PopupComponentName records which field opened the menu. On e6, Latin1_1 and Latin2_1 are
// disabled while Latin1_2 stays enabled; on e13c, Latin1_7 is enabled.
TEST_F(Uqi, CurrencySignsOnlyForTheCurrencyField) {
  okno->e1ContextPopup(okno->e6);
  EXPECT_EQ(PopupComponentName, "e6");
  EXPECT_FALSE(okno->pmZnaki->Items().FindByName("Latin1_1")->Enabled());
  EXPECT_FALSE(okno->pmZnaki->Items().FindByName("Latin2_1")->Enabled());
  EXPECT_TRUE(okno->pmZnaki->Items().FindByName("Latin1_2")->Enabled());

  okno->e1ContextPopup(okno->e13c);
  EXPECT_TRUE(okno->pmZnaki->Items().FindByName("Latin1_7")->Enabled());
  okno->e13c->setTextProp("zł");
  okno->e13c->selectAll();
  // The selected "zł" is replaced by byte 0x80 and a space, and the field switches to character
  // set 0.
  okno->Latin1_1Click(okno->pmZnaki->Items().FindByName("Latin1_1"));
  EXPECT_EQ(okno->e13c->Text(), "\x80 ");
  EXPECT_EQ(okno->e13c->FontCharset(), 0);
}

// The same bytes display as different characters under each character set, but Text() always
// returns the bytes unchanged.
TEST_F(Uqi, TextsShowInTheCodePageChosenForThem) {
  okno->e13c->setTextProp("\xA3 \xC0");
  EXPECT_EQ(okno->e13c->text(), QString::fromUtf16(u"\u0141 \u0154"));
  okno->e13c->setFontCharset(0);
  EXPECT_EQ(okno->e13c->text(), QString::fromUtf16(u"\u00A3 \u00C0"));
  EXPECT_EQ(okno->e13c->Text(), "\xA3 \xC0");
  okno->e13c->setFontCharset(EASTEUROPE_CHARSET);
  EXPECT_EQ(okno->e13c->Text(), "\xA3 \xC0");
}

TEST_F(Uqi, SubmenusHoldThePrintersCharacters) {
  // N2 holds 71 items and N1 holds 57; the Break flags on items 18 and 38 start new menu columns.
  EXPECT_EQ(okno->N2->Count(), 71);
  EXPECT_EQ(okno->N1->Count(), 57);
  EXPECT_TRUE(okno->N2->Items(18)->Break());
  EXPECT_TRUE(okno->N1->Items(38)->Break());
  EXPECT_EQ(okno->N2->Items(6)->Caption(), "\xA3");
}

// What the context menu shows: the "CP 1252 (LATIN 1)" characters as Windows-1252 draws their
// bytes, the "CP 1250 (LATIN 2)" ones as Windows-1250 does.
TEST_F(Uqi, SubmenusShowTheirCharactersInTheirOwnCodePage) {
  std::map<QString, QStringList> Pokazane;
  // The zero-delay timer fires inside Popup's own event loop once the menu is showing. Closing the
  // menu at the end lets Popup return, and a failed ASSERT inside the lambda leaves only the
  // lambda.
  QTimer::singleShot(0, [&] {
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr);
    for (QAction* a : Menu->actions()) {
      QMenu* Pod = a->menu();
      if (!Pod) continue;
      Pod->popup(QPoint(0, 0));  // opening fills it, as hovering over its item does
      for (QAction* z : Pod->actions()) Pokazane[a->text()].push_back(z->text());
      Pod->close();
    }
    Menu->close();
  });
  okno->e1ContextPopup(okno->e13c);
  okno->pmZnaki->Popup(0, 0);
  const QStringList& Latin1 = Pokazane[QStringLiteral("CP 1252 (LATIN 1)")];
  const QStringList& Latin2 = Pokazane[QStringLiteral("CP 1250 (LATIN 2)")];
  ASSERT_EQ(Latin1.size(), 71);
  ASSERT_EQ(Latin2.size(), 57);
  EXPECT_EQ(Latin1[0], QString::fromUtf16(u"\u20AC"));   // euro
  EXPECT_EQ(Latin1[6], QString::fromUtf16(u"\u00A3"));   // pound, not Ł
  EXPECT_EQ(Latin1[9], QString::fromUtf16(u"\u00C0"));   // À, not Ŕ
  EXPECT_EQ(Latin1[36], QString::fromUtf16(u"\u00DF"));  // ß
  EXPECT_EQ(Latin1[70], QString::fromUtf16(u"\u0153"));  // œ, not ś
  EXPECT_EQ(Latin2[0], QString::fromUtf16(u"\u20AC"));
  EXPECT_EQ(Latin2[9], QString::fromUtf16(u"\u0141"));   // Ł
  EXPECT_EQ(Latin2[18], QString::fromUtf16(u"\u0154"));  // Ŕ
  // Choosing the pound sign still inserts its byte.
  okno->e13c->setTextProp("");
  // Latin1_1Click serves every character item; it inserts the character of the item it is passed,
  // here Latin1_7.
  okno->Latin1_1Click(okno->pmZnaki->Items().FindByName("Latin1_7"));
  EXPECT_EQ(okno->e13c->Text(), "\xA3 ");
  EXPECT_EQ(okno->e13c->text(), QString::fromUtf16(u"\u00A3 "));
}

TEST_F(Uqi, DevicesOtherThanLabelPrintersAreRefused) {
  // Device type 126 on register 1 is not a label printer, so both transfers must refuse with the
  // same box, create no uqitekst.txt, and leave the buttons enabled.
  TypINrKasy[1] = 126;
  okno->bZapisDoKasyClick(okno.get());
  okno->bOdczytZKasyClick(okno.get());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Podłączone urządzenie nie jest drukarką etykiet.",
                                      "Podłączone urządzenie nie jest drukarką etykiet."}));
  EXPECT_FALSE(FileExists("uqitekst.txt"));
  EXPECT_TRUE(okno->bZapisDoKasy->isEnabled());
}

TEST_F(Uqi, DefaultsFollowThePrintersVersionLetter) {
  // Letter C leaves e13a empty and sets e15 to "MASA NETTO: " and eRok to "r ". Letter A gives
  // e13a "MASA " and e15 "MASA: ".
  LiteraWersjiUqi = 'C';
  okno->bDefaultClick(okno.get());
  EXPECT_EQ(okno->e13a->Text(), "");
  EXPECT_EQ(okno->e15->Text(), "MASA NETTO: ");
  EXPECT_EQ(okno->eRok->Text(), "r ");
  LiteraWersjiUqi = 'A';
  okno->bDefaultClick(okno.get());
  EXPECT_EQ(okno->e13a->Text(), "MASA ");
  EXPECT_EQ(okno->e15->Text(), "MASA: ");
}
}  // namespace

namespace {
// Runs the program against simulated register 37 and rewrites KONFIG.TXT from the register's
// number, so the transfers reach the printer.
class UqiDrukarka : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(37));
    ASSERT_TRUE(OdczytajNrKasyZKasyIZmienKonfigTxt());  // KONFIG.TXT for the printer
    o = fTekstyUqi;
  }
  TfTekstyUqi* o = nullptr;
};

TEST_F(UqiDrukarka, OldFirmwareIsRefused) {
  // Under this status the save refuses with one box naming version 4 and writes no file.
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "4F 01 00 00 00"));
  o->bZapisDoKasyClick(o);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("(obecna wersja 4)"), std::string::npos);
  EXPECT_FALSE(FileExists("uqitekst.txt"));
}

// Also when the user keeps the texts elsewhere behind a link: the link stays.
TEST_F(UqiDrukarka, AFailedReadKeepsTheUsersTextsNotAnOlderBackup) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "52 01 00 00 00"));
  const std::string cel = startDir() + "/uqitekst.txt";
  ASSERT_TRUE(ReplaceFileBytes(cel, "#1\r\n#\r\n#\r\n$1\tMOJE\r\n"));
  // uqitekst.txt is a link to the user's file, and uqitekst.tx_ holds an older backup. Failing
  // calls 6 and 21 must each leave the link in place and the target unchanged, without the backup
  // being put back in its place.
  std::filesystem::create_symlink(cel, "uqitekst.txt");
  writeFile("uqitekst.tx_", "#1\r\n#\r\n#\r\n$1\tSTARE\r\n");
  for (int blad : {6, 21}) {
    ASSERT_TRUE(zorpisim::FailNextCall(blad, "__X000019X"));
    o->bOdczytZKasyClick(o);
    EXPECT_EQ(readFile(cel), "#1\r\n#\r\n#\r\n$1\tMOJE\r\n") << blad;
    EXPECT_TRUE(std::filesystem::is_symlink("uqitekst.txt")) << blad;
  }
  // With no file at all, a failed read must create none and must enable the button again.
  DeleteFile("uqitekst.txt");
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__X000019X"));
  o->bOdczytZKasyClick(o);
  EXPECT_FALSE(FileExists("uqitekst.txt"));
  EXPECT_TRUE(o->bOdczytZKasy->isEnabled());
}

TEST_F(UqiDrukarka, TextsWrittenToThePrinterComeBack) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "52 01 00 00 00"));
  // Boxes are unchecked so the text goes out as typed. After the local file and its backup are
  // deleted, the read can only come from the printer, and e12 returns padded to 12 characters.
  for (int i = 1; i <= 6; ++i) o->cbCentruj[i]->setCheckedProp(false);
  o->e12->setTextProp("  KOSZT:");
  o->bZapisDoKasyClick(o);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Zapisano teksty do drukarki etykiet");
  DeleteFile("uqitekst.txt");
  DeleteFile("uqitekst.tx_");
  o->bDefaultClick(o);
  o->bOdczytZKasyClick(o);
  EXPECT_EQ(o->e12->Text(), "  KOSZT:    ");
  EXPECT_TRUE(o->bOdczytZKasy->isEnabled());
}
}  // namespace

namespace {
TEST_F(Uqi, ReadingAMissingFileSaysSo) {
  // With no file, the read shows only the missing-file box and re-enables its button.
  okno->bTekstyReklamoweClick(okno.get());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Brak pliku uqitekst.txt"});
  EXPECT_TRUE(okno->bTekstyReklamowe->isEnabled());
}

TEST_F(Uqi, OpenerWithoutAFileFollowsTheVersionLetter) {
  // Without a file, letter B disables e13a and sets e15 to "MASA NETTO: ", while letter A enables
  // e13a and sets e15 to "MASA: ".
  LiteraWersjiUqi = 'B';
  PrzygotujOknoTekstowUqi();
  EXPECT_FALSE(okno->e13a->isEnabled());
  EXPECT_EQ(okno->e15->Text(), "MASA NETTO: ");
  LiteraWersjiUqi = 'A';
  PrzygotujOknoTekstowUqi();
  EXPECT_TRUE(okno->e13a->isEnabled());
  EXPECT_EQ(okno->e15->Text(), "MASA: ");
}
}  // namespace

// The focus stays on the save button after its box: the save disables the buttons while it
// writes, and the first text field must not take the next key (Space would replace item 01).
TEST_F(Uqi, TheFocusStaysOnTheSaveButtonAfterItsBox) {
  okno->e1->setTextProp("CENA");
  okno->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  okno->KlawZapisz->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), okno->KlawZapisz);
  // Both Return and Space must press the focused save button, show the saved box, and leave the
  // focus on the button; e1 still holding "CENA" shows the Space never reached it.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space}) {
    boxes.clear();
    QTest::keyClick(QApplication::focusWidget(), k);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano teksty drukarki etykiet do pliku."});
    EXPECT_EQ(QApplication::focusWidget(), okno->KlawZapisz);
  }
  EXPECT_NE(okno->e1->Text().find("CENA"), std::string::npos) << okno->e1->Text();
  // A run that puts the focus somewhere itself leaves it there: the read puts it in item 01.
  okno->bTekstyReklamowe->setFocus(Qt::TabFocusReason);
  boxes.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(boxes.size(), 0u);
  EXPECT_EQ(QApplication::focusWidget(), okno->e1);
  okno->hide();
}

// The texts go to the data file in 852: a character it lacks is refused at the key with the
// notice, the keys around it kept, and the save writes what the field kept.
TEST_F(Uqi, ACharacterThe852LacksIsRefusedAsItIsTyped) {
  // The boxes are unchecked so the saved line is exactly the typed text. The key events carry only
  // the character, with Key_unknown, so the field sees it as typed text.
  for (int i = 1; i <= 6; ++i) okno->cbCentruj[i]->setCheckedProp(false);
  okno->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  okno->e1->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), okno->e1);
  const std::string przed = okno->e1->Text();
  QTest::keyClick(okno->e1, Qt::Key_End);
  for (const QChar c : QStringLiteral("5€X")) {
    QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
    QApplication::sendEvent(QApplication::focusWidget(), &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
    QApplication::sendEvent(QApplication::focusWidget(), &puszczony);
    // The euro sign has no 852 byte: the notice must name it and is closed before the next key,
    // while "5" and "X" on either side are kept.
    if (c == u'€') {
      EXPECT_TRUE(ShownInputNotice().contains(QStringLiteral("„€” (U+20AC)")))
          << ShownInputNotice().toStdString();
      CloseInputNotices();
    }
  }
  EXPECT_EQ(okno->e1->Text(), przed + "5X");
  EXPECT_TRUE(boxes.empty());
  QTest::mouseClick(okno->KlawZapisz, Qt::LeftButton);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano teksty drukarki etykiet do pliku."});
  const auto l = linie("uqitekst.txt");
  ASSERT_GT(l.size(), 5u);
  EXPECT_EQ(l[5], "$01\t" + PrzerobNapisNaStroneKodowaUqi(przed + "5X", 238));
  okno->hide();
}

// "ZAPIS do pliku" in a folder frozen read-only: the failure is told, never a success, and the
// folder and the file stay byte for byte.
TEST_F(Uqi, ASaveInAFrozenFolderLeavesTheFileByteForByte) {
  ASSERT_TRUE(ZapiszTekstyUqiDoPliku("uqitekst.txt"));
  const std::string przed = readFile("uqitekst.txt");
  const auto wpisy = EntriesOf(dataDir());
  // The data folder is bind-mounted read-only at a new path; without the rights to mount, the test
  // is skipped.
  const std::string zamrozony = startDir() + "/zamrozony";
  const Montowanie mount = Montowanie::TylkoDoOdczytu(dataDir(), zamrozony);
  if (!mount.ok()) GTEST_SKIP() << "a read-only folder needs a bind mount (root)";
  // The relative file name now resolves inside the read-only mount. The current folder is set back
  // right after the click, before any ASSERT can end the test with it still inside the mount.
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(zamrozony)));
  okno->e1->setTextProp("INNY TEKST");
  boxes.clear();
  QTest::mouseClick(okno->KlawZapisz, Qt::LeftButton);
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dataDir())));
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxTexts().front(), "Zapisano teksty drukarki etykiet do pliku.") << boxTexts().front();
  EXPECT_EQ(readFile("uqitekst.txt"), przed);
  // Neither the file's bytes nor the folder's entries may change, and the first box must not
  // report success.
  EXPECT_EQ(EntriesOf(dataDir()), wpisy);
}
