/*
 * Tests of the start, the working directory and the exit. Each ProgramTest test starts the program
 * with startProgram, which passes the data directory as the call parameter unless given an
 * explicit argument list ({} for none). It then checks the boxes the run recorded, whether
 * Application ended and which directory became current. Tests that start twice in one process call
 * ReleaseForms and ResetProgramState between the starts. The directory lock is checked from
 * another process through LockHolderProcess.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "devicelink/katalog_danych.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "platform/sysutils.h"
#include "settings/fchangedir.h"
#include "tests/support/fixture.h"
#include "tests/support/lockholder.h"

using StartTest = ProgramTest;

namespace {
// The CurrentDir the start stored in the settings file of the start directory, or empty when none
// is stored.
std::string iniDir(const std::string& startDir) {
  return TIniFile(startDir + "/marbolinex.ini").ReadString("settings", "CurrentDir", "");
}
}  // namespace

TEST_F(StartTest, MissingDirectoryParameterShowsTheErrorAndEndsTheProgram) {
  const std::string missing = dataDir() + "/brak";
  startProgram({missing});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  // The path is upper-cased in the box, not shown as it was given.
  EXPECT_EQ(boxes[0].text,
            "Katalog " + UpperCase(missing) + " podany jako parametr wywołania nie istnieje.");
  EXPECT_TRUE(Application->Terminated());
}

// A second copy of the program, started on a directory the first works in, says so and ends as
// it does for a missing directory, whether the directory is its parameter or its stored one.
class SecondCopyTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondCopyTest, SaysSoAndEnds) {
  // true: the data directory comes as the parameter; false: no parameter, so the CurrentDir
  // written on the next line leads to the same directory.
  const bool parameter = GetParam();
  TIniFile(startDir() + "/marbolinex.ini").WriteString("settings", "CurrentDir", dataDir());
  // The lock is taken in a separate process, so the program under test meets it as another copy's
  // lock.
  LockHolderProcess first(NativePath(dataDir()));
  ASSERT_TRUE(first.locked());
  parameter ? startProgram() : startProgram({});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text, "Katalog " + dataDir() + " jest używany przez inny program MarBOLInex.");
  EXPECT_TRUE(Application->Terminated());
  // The refused directory never becomes the current one.
  EXPECT_NE(QDir::currentPath().toStdString(), dataDir());
}

// The generator gives each parameter a readable test name in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(StartTest, SecondCopyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "DirectoryAsParameter" : "StoredDirectory";
                         });

// The refusals the start and the working-directory window show, word for word.
TEST(KatalogDanychTest, RefusalTexts) {
  const std::string k = "/dane/kasa\xB9";  // "kasą"
  EXPECT_EQ(KomunikatOdmowyKatalogu(TWynikZmianyKatalogu::Uzywany, k),
            "Katalog /dane/kasa\xB9 jest u\xBFywany przez inny program MarBOLInex.");
  // Unlike the in-use text, this refusal upper-cases the path.
  EXPECT_EQ(KomunikatOdmowyKatalogu(TWynikZmianyKatalogu::NieUstawiony, k),
            "Nie uda\xB3o si\xEA ustawi\xE6 /DANE/KASA\xA5 jako bie\xBF\xB9"
            "cego katalogu.");
  // A directory that was set gives no refusal: an empty text.
  EXPECT_EQ(KomunikatOdmowyKatalogu(TWynikZmianyKatalogu::Ustawiony, k), "");
}

TEST_F(StartTest, ARunningProgramHoldsItsDirectoryAgainstASecondCopy) {
  startProgram();
  ASSERT_FALSE(Application->Terminated());
  LockHolderProcess second(NativePath(dataDir()));
  // While the program runs, another process cannot lock its directory.
  EXPECT_FALSE(second.locked());
  // Started again in the same process (as tests do), the program keeps its own directory.
  Application->ReleaseForms();
  ResetProgramState();
  startProgram();
  // A restart in the same process must not refuse the directory that process already holds.
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  ZwolnijKatalogDanych();
  // Only after ZwolnijKatalogDanych releases the directory can another process lock it.
  LockHolderProcess after(NativePath(dataDir()));
  EXPECT_TRUE(after.locked());
}

TEST_F(StartTest, DirectoryParameterBecomesCurrentAndIsStored) {
  startProgram();
  EXPECT_EQ(QDir::currentPath().toStdString(), dataDir());
  EXPECT_EQ(iniDir(startDir()), dataDir());
  EXPECT_EQ(OknoGlowne->eBiezacyKatalog->Text(), dataDir());
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(StartTest, StoredDirectoryIsUsedWithoutParameterAndAMissingOneFallsBack) {
  // A stored directory is used when no parameter is given.
  TIniFile(startDir() + "/marbolinex.ini").WriteString("settings", "CurrentDir", dataDir());
  startProgram({});
  EXPECT_EQ(QDir::currentPath().toStdString(), dataDir());
  Application->ReleaseForms();
  ResetProgramState();

  TIniFile(startDir() + "/marbolinex.ini")
      .WriteString("settings", "CurrentDir", dataDir() + "/gone");
  startProgram({});
  EXPECT_EQ(QDir::currentPath().toStdString(), startDir());
  EXPECT_EQ(iniDir(startDir()), startDir());
}

TEST_F(StartTest, PagesAndStatusBarAtStart) {
  startProgram();
  OknoGlowne->FormShow(OknoGlowne);
  EXPECT_EQ(OknoGlowne->Caption(),
            "Program serwisowy do kas II generacji wersja 2.13 z dnia 22.01.2020 ");
  EXPECT_EQ(OknoGlowne->pcGlowna->ActivePage(), OknoGlowne->tsKomunikacja);
  EXPECT_TRUE(OknoGlowne->tsDane->TabVisible());
  EXPECT_FALSE(OknoGlowne->tsStatus->TabVisible());
  EXPECT_FALSE(OknoGlowne->tsZapisRownolegly->TabVisible());
  EXPECT_EQ(OknoGlowne->StatusBar->PanelText(0), "OFF LINE");
  EXPECT_EQ(OknoGlowne->StatusBar->PanelWidth(1), 390);
  // Pins the number of forms the start creates.
  EXPECT_EQ(Application->Forms().size(), 29u);
  EXPECT_EQ(Application->MainForm(), OknoGlowne);
}

TEST_F(StartTest, ADirectConnectionStartsWithTheModemButtonsDisabled) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  // Item 0 of GrupaMux is the direct connection this test and the next rely on.
  ASSERT_EQ(o.GrupaMux->ItemIndex(), 0);
  for (TButton* b : {o.bZmianaDzwonkow, o.bModemHaslo, o.bNumerWersji, o.btestat})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  o.bNumerWersji->click();
  // A disabled button's click reaches no handler, so no box appears.
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
}

// The service buttons come back all together after any service call, the modem buttons with
// them, whatever the connection kind: the kind's layout is applied only when the kind changes.
TEST_F(StartTest, AServiceCallOnADirectConnectionGivesTheModemButtonsBack) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  ASSERT_EQ(o.GrupaMux->ItemIndex(), 0);
  TypINrKasy[1] = 61;  // a price checker: the report button answers at once and gives back
  o.RAPORTDOBOWY->click();
  ASSERT_EQ(boxes.size(), 1u);
  for (TButton* b : {o.bZmianaDzwonkow, o.bModemHaslo, o.bNumerWersji, o.btestat})
    EXPECT_TRUE(b->Enabled()) << b->Name();
  // Switching the kind away and back applies the direct layout again, which disables the four
  // buttons.
  o.GrupaMux->setItemIndex(1);
  o.GrupaMux->setItemIndex(0);
  for (TButton* b : {o.bZmianaDzwonkow, o.bModemHaslo, o.bNumerWersji, o.btestat})
    EXPECT_FALSE(b->Enabled()) << b->Name();
}

TEST_F(StartTest, ModemKindComesFromTheFirstTwoLinesOfModkonf) {
  struct Case {
    const char* file;
    int kind;
  };
  // Kinds traced from the cases: a name in either of the first two lines decides, in any letter
  // case. With PROLINK first and SIEMENS second the kind is still 1. SIEMENS on the third line is
  // not read, giving 2, as a missing file does.
  const Case cases[] = {
      {"; SIEMENS\r\n$AT\r\n", 1}, {"x\r\n$at prolink\r\n", 0},  {"PROLINK\r\nsiemens mc35\r\n", 1},
      {"abc\r\n$AT\r\n", 2},       {"a\r\nb\r\nSIEMENS\r\n", 2}, {nullptr, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    if (c.file) writeFile("modkonf.txt", c.file);
    startProgram();
    OknoGlowne->FormActivate(OknoGlowne);
    EXPECT_EQ(OknoGlowne->cbModkonf->ItemIndex(), c.kind);
    // Activation clears PierwszyRaz.
    EXPECT_FALSE(PierwszyRaz);
    Application->ReleaseForms();
    ResetProgramState();
    // Deleting the file keeps a case, and the last one without a file, from seeing the previous
    // case's file.
    DeleteFile("modkonf.txt");
  }
}

TEST_F(StartTest, WithoutKonfigTheRegisterListStaysEmpty) {
  startProgram();
  OknoGlowne->FormActivate(OknoGlowne);
  EXPECT_EQ(OknoGlowne->cbWyborKasy->Items().Count(), 0);
}

TEST_F(StartTest, ExitDeletesWorkingFilesAndBackupsOfEntries3To28Only) {
  startProgram();
  const std::vector<std::string> working = {"in",      "out",         "raport.txt",
                                            "serwer",  "modildzw.in", "modhaslo.in",
                                            "typ.out", "xyz.xyz",     "out1.txt"};
  for (const auto& f : working) writeFile(f, "x");
  // Backups of entries 3 to 41 are written, but only 3 to 28 are expected to go.
  for (int i = 3; i <= 41; ++i) writeFile(NazwyPlikowTymczasowych[i], "x");
  writeFile("towary.txt", "data");
  TCloseAction a = caHide;
  OknoGlowne->FormClose(OknoGlowne, a);
  for (const auto& f : working) EXPECT_FALSE(FileExists(f)) << f;
  for (int i = 3; i <= 28; ++i) EXPECT_FALSE(FileExists(NazwyPlikowTymczasowych[i])) << i;
  for (int i = 29; i <= 41; ++i) EXPECT_TRUE(FileExists(NazwyPlikowTymczasowych[i])) << i;
  EXPECT_TRUE(FileExists("towary.txt"));
  // kartust.tx_ must exist after the close, though this test never writes it.
  EXPECT_TRUE(FileExists("kartust.tx_"));
}

TEST_F(StartTest, ExceptionsOfTheWorkingDirectoryWindowAreDropped) {
  startProgram();
  // Exceptions raised under the working-directory window show no box.
  Application->Invoke(fChangeDirectory, [] { throw Exception("ukryty"); });
  EXPECT_TRUE(boxes.empty());
  Application->Invoke(OknoGlowne->bZegar, [] { throw Exception("widoczny"); });
  ASSERT_EQ(boxes.size(), 1u);
  // Elsewhere the message is shown with a period added, titled with the program's name.
  EXPECT_EQ(boxes[0].text, "widoczny.");
  EXPECT_EQ(boxes[0].title, "MarBOLInex");
}

TEST_F(StartTest, EnablingTheServiceButtonsAfterDisablingEnablesAll25) {
  startProgram();
  // A button disabled on its own beforehand must still come back with WlaczKlawisze.
  OknoGlowne->bModemHaslo->setEnabled(false);
  WylaczKlawisze();
  for (int i = 0; i < TOknoGlowne::IloscKlawiszySerwisowych; ++i)
    EXPECT_FALSE(OknoGlowne->KlawiszeSerwisowe(i)->Enabled()) << i;
  WlaczKlawisze();
  for (int i = 0; i < TOknoGlowne::IloscKlawiszySerwisowych; ++i)
    EXPECT_TRUE(OknoGlowne->KlawiszeSerwisowe(i)->Enabled()) << i;
  EXPECT_EQ(OknoGlowne->bZegar->Caption(), "&Inicjowanie zegara");
  EXPECT_EQ(OknoGlowne->bWiadomosci->Caption(), "Wiad. do kas Kestr Qoz/Nuvo Qoz 16k/Pemu E 6k");
}

TEST_F(StartTest, StatusBarPanelOneIsReadAndWritten) {
  startProgram();
  ZapiszNaStatusBar("Trwa inicjowanie zegara...");
  EXPECT_EQ(OdczytajZeStatusBar(), "Trwa inicjowanie zegara...");
  Dzwiek();
  // Dzwiek is counted by the fixture's beeps instead of sounding.
  EXPECT_EQ(beeps(), 1);
}

TEST_F(StartTest, TablesOfWorkingFileNames) {
  EXPECT_EQ(NazwyPlikow[3], "towary.txt");
  EXPECT_EQ(NazwyPlikow[31], "out1.txt");
  EXPECT_EQ(NazwyPlikow[41], "sygpar.txt");
  EXPECT_EQ(NazwyPlikowTymczasowych[31], "out1.tx_");
  EXPECT_EQ(NazwyPlikowTymczasowych[3], "towary.tx_");
  // Entries 1 and 2 have no temporary name; from 3 on, the temporary name swaps the last letter of
  // the working name for an underscore, as towary.txt gives towary.tx_.
  EXPECT_TRUE(NazwyPlikowTymczasowych[1].empty());
  EXPECT_TRUE(NazwyPlikowTymczasowych[2].empty());
  EXPECT_EQ(NazwyPlikowSpecjalnych[8], "typ.out");
}
