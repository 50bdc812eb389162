// The cash-register modem's ring count and the access-password change with its history file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/maskedit.h"
#include "platform/messagebox.h"
#include "platform/shell.h"
#include "settings/uIlDzw.h"
#include "settings/uZmianaHasla.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// Names the simulated modem-line device that register 126, slot 1, is bound to by the tests that
// talk over the modem line.
const std::string kModem = "MODEM-123456";
const std::string kLan = "LAN-10.0.0.5-1001";
// The fifth tab field holds colon-separated values: the entry after "T" is matched against the
// page's phone number, and the second entry, TRAMSOLD, is the current password.
const std::string kKonfigModem = "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT123456:TRAMSOLD:10:20:3\r\n";
const std::string kKonfigLan =
    "$1\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:10.0.0.5:1001:TRAMSOLD:10:3\r\n";

// Each test starts the program with TypINrKasy[2] set to 1. TearDown drops the shell-open handler
// because the history test installs one that captures a local vector by reference.
class ModemKasowy : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    // Tests that set 0 or 120 here still expect request files whose header begins "#1"; only 7
    // gives "#7".
    TypINrKasy[2] = 1;
  }
  void TearDown() override {
    SetShellOpenHandler(nullptr);
    ProgramTest::TearDown();
  }
  // Connected over the LAN to a multiplexer whose password is TRAMSOLD.
  void polaczPrzezLan() {
    // The password is stored in the simulator so that a change can be read back from the device
    // afterwards.
    ASSERT_TRUE(zorpisim::SetRegister(126, 1, kLan));
    ASSERT_TRUE(zorpisim::SetRegisterValue("password", "TRAMSOLD", kLan));
    TOknoGlowne& o = *OknoGlowne;
    o.GrupaMux->setItemIndex(5);
    o.rIP->setTextProp("10.0.0.5");
    o.sePortTCP->setValueProp(1001);
    o.LiniaHasloAutor1->setTextProp("TRAMSOLD");
    // If the status panel does not show ON LINE, the first message box text is printed to show why
    // the connection failed.
    o.KlawPolacz->Click();
    ASSERT_EQ(o.StatusBar->PanelText(0), "ON LINE") << (boxes.empty() ? "" : boxes[0].text);
  }
  // Types the three passwords and presses "Zapisz".
  void zmien(const std::string& stare, const std::string& nowe1, const std::string& nowe2) {
    // The fields are set directly rather than typed, so the keyboard mask is bypassed and only the
    // window's own checks judge the passwords.
    fZmianaHasla->mePoprzednie->setTextProp(stare);
    fZmianaHasla->meNowe1->setTextProp(nowe1);
    fZmianaHasla->meNowe2->setTextProp(nowe2);
    fZmianaHasla->bZapiszDoModemuKasowego->Click();
  }
};
}  // namespace

TEST_F(ModemKasowy, RingCountGoesToTheModem) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, kModem));
  ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", kModem));
  writeFile("KONFIG.TXT", kKonfigModem);
  // Even with 0 here, the request file header is "#1".
  TypINrKasy[2] = 0;
  fIlDzw->seIloscDzwonkow->setValueProp(5);
  fIlDzw->Button1->Click();
  // The request file has three header lines, then "$" and the ring count.
  EXPECT_EQ(readFile("modildzw.in"), "#1\r\n#\r\n#\r\n$5\r\n");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ilość dzwonków do modemu kasowego."});
  EXPECT_EQ(boxes[0].flags, MB_ICONINFORMATION | MB_TASKMODAL);
  EXPECT_EQ(zorpisim::RegisterValue("rings", kModem), "5");
}

// The next __ModIlDzw call fails with error 30. The ring count is left untouched, so the file
// carries the window's 3.
TEST_F(ModemKasowy, RingCountErrorIsShown) {
  writeFile("KONFIG.TXT", kKonfigModem);
  ASSERT_TRUE(zorpisim::FailNextCall(30, "__ModIlDzw"));
  TypINrKasy[2] = 120;
  fIlDzw->Button1->Click();
  EXPECT_EQ(readFile("modildzw.in"), "#1\r\n#\r\n#\r\n$3\r\n");
  EXPECT_EQ(NumerBledu, 30);
  ASSERT_EQ(boxes.size(), 1u);
  // A failure is shown in a box whose title differs from the "Informacja" box used for success.
  EXPECT_NE(boxes[0].title, "Informacja");
}

TEST_F(ModemKasowy, UnwritableRequestFileIsReportedAndNeverSent) {
  writeFile("KONFIG.TXT", kKonfigModem);
  // Directories at both request-file names make the files unwritable. Each action shows one error
  // box, neither device function is called, and the history stays empty.
  ASSERT_TRUE(CreateDir("modildzw.in"));
  ASSERT_TRUE(CreateDir("modhaslo.in"));
  fIlDzw->Button1->Click();
  zmien("TRAMSOLD", "NOWEHAS1", "NOWEHAS1");
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& b : boxes) EXPECT_NE(b.title, "Informacja");
  for (const auto& c : zorpisim::LoggedCalls())
    EXPECT_TRUE(c.function != "__ModIlDzw" && c.function != "__ModHaslo") << c.function;
  EXPECT_EQ(readFile("modhaslo.log"), "");
}

// Each case is rejected with one box before anything is written. Case one passes a valid new
// password, so the current password is checked first. Case three has nowe1 of eight characters and
// nowe2 of seven, and it gets the length message, not the mismatch. The mismatch box alone lacks
// MB_TASKMODAL.
TEST_F(ModemKasowy, PasswordChecksRunInOrderAndWriteNothing) {
  writeFile("KONFIG.TXT", kKonfigModem);
  const std::string kZlyZnak =
      "Nowe hasło wprowadzone niepoprawnie.\rHasło nie może zawierać znaku „:” ani znaków "
      "sterujących (np. tabulatora).";
  struct Przypadek {
    std::string stare, nowe1, nowe2, tekst;
    unsigned flagi;
  };
  const Przypadek przypadki[] = {
      {"TRAMSOLX", "NOWEHAS1", "NOWEHAS1", "Aktualne hasło niezgodne z hasłem w pliku konfig.txt",
       MB_ICONWARNING | MB_TASKMODAL},
      {"TRAMSOLD", "NOWEHAS", "NOWEHAS",
       "Nowe hasło wprowadzone niepoprawnie.\rDługość hasła różna od 8 znaków.",
       MB_ICONWARNING | MB_TASKMODAL},
      {"TRAMSOLD", "NOWEHAS1", "NOWEHAS",
       "Nowe hasło wprowadzone niepoprawnie.\rDługość hasła "
       "różna od 8 znaków.",
       MB_ICONWARNING | MB_TASKMODAL},
      {"TRAMSOLD", "NOWEHAS1", "nowehas1", "Nowe hasło wprowadzone niepoprawnie.", MB_ICONWARNING},
      {"TRAMSOLD", "TRAMSOLD", "TRAMSOLD", "Nie ma potrzeby wprowadzania niezmienionego hasła.",
       MB_ICONWARNING | MB_TASKMODAL},
      {"TRAMSOLD", "NOWE:AS1", "NOWE:AS1", kZlyZnak, MB_ICONWARNING | MB_TASKMODAL},
  };
  for (const auto& p : przypadki) {
    boxes.clear();
    zmien(p.stare, p.nowe1, p.nowe2);
    ASSERT_EQ(boxes.size(), 1u) << p.tekst;
    EXPECT_EQ(boxes[0].title, "Informacja");
    EXPECT_EQ(boxes[0].text, p.tekst);
    EXPECT_EQ(boxes[0].flags, p.flagi) << p.tekst;
  }
  // No rejected case leaves a history, a request file or a KONFIG backup behind.
  EXPECT_FALSE(FileExists("modhaslo.log"));
  EXPECT_FALSE(FileExists("modhaslo.in"));
  EXPECT_FALSE(FileExists("konfig.tx_"));
}

// Item 0 of GrupaMux selects a direct line, so the change needs no reconnection and shows no box.
TEST_F(ModemKasowy, ChangeOverADirectLineWritesTheHistoryWithoutReconnecting) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, kLan));
  ASSERT_TRUE(zorpisim::SetRegisterValue("password", "TRAMSOLD", kLan));
  writeFile("KONFIG.TXT", kKonfigLan);
  OknoGlowne->GrupaMux->setItemIndex(0);
  zmien("TRAMSOLD", "NOWEHAS1", "NOWEHAS1");
  EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
  EXPECT_EQ(zorpisim::RegisterValue("password", kLan), "NOWEHAS1");
  // The request file is removed once the change is done.
  EXPECT_FALSE(FileExists("modhaslo.in"));  // it held the password in clear
  EXPECT_EQ(readFile("konfig.tx_"), kKonfigLan);
  struct stat kopia {};
  ASSERT_EQ(::stat(NativePath("konfig.tx_").c_str(), &kopia), 0);
  // The KONFIG backup is readable and writable by its owner only.
  EXPECT_EQ(kopia.st_mode & 0777, 0600u);
  const std::string maska =
      "$1\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:10.0.0.5:1001:********:10:3\r\n";
  const std::string log = readFile("modhaslo.log");
  EXPECT_EQ(log.find("TRAMSOLD"), std::string::npos);
  // rfind with position 0 checks that the log starts with the change header.
  EXPECT_EQ(log.rfind("*** ZMIANA HASŁA W MODEMIE KASOWYM/MULTIPLEKSERZE LAN ***\r\n*** ", 0), 0u);
  const size_t przed = log.find("***PLIK KONFIG.TXT PRZEZ ZMIANĄ HASŁA***\r\n");
  ASSERT_NE(przed, std::string::npos);
  // The before and after copies of the line are both masked, so they read the same even though the
  // password changed.
  EXPECT_EQ(log.substr(przed + 42), maska + "*** PLIK KONFIG.TXT PO ZMIANIE HASŁA ***\r\n" + maska);

  // A second change appends.
  writeFile("KONFIG.TXT", kKonfigLan.substr(0, 57) + "NOWEHAS1:10:3\r\n");
  zmien("NOWEHAS1", "DRUGIE22", "DRUGIE22");
  // The second change starts from a line already holding NOWEHAS1, and the history grows instead
  // of being replaced.
  EXPECT_EQ(zorpisim::RegisterValue("password", kLan), "DRUGIE22");
  EXPECT_GT(readFile("modhaslo.log").size(), log.size());
}

// After the change the window reconnects with the new password. Both password fields and
// KONFIG.TXT hold it, the status panel is back ON LINE, the hourglass cursor is gone, and the
// history still shows no password.
TEST_F(ModemKasowy, ChangeOverLanReconnectsWithTheNewPassword) {
  ASSERT_NO_FATAL_FAILURE(polaczPrzezLan());
  TOknoGlowne& o = *OknoGlowne;
  boxes.clear();
  o.pcGlowna->setActivePageIndex(1);

  zmien("TRAMSOLD", "NOWEHAS1", "NOWEHAS1");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text,
            "Zapisano nowe hasło do multipleksera LAN\rNastąpi teraz ponowne nawiązanie "
            "połączenia.");
  EXPECT_EQ(o.LiniaHasloAutor->Text(), "NOWEHAS1");
  EXPECT_EQ(o.LiniaHasloAutor1->Text(), "NOWEHAS1");
  EXPECT_EQ(o.StatusBar->PanelText(0), "ON LINE");
  EXPECT_NE(readFile("KONFIG.TXT").find(":NOWEHAS1:"), std::string::npos);
  EXPECT_NE(o.Cursor(), crHourGlass);
  const std::string log = readFile("modhaslo.log");
  EXPECT_EQ(log.find("NOWEHAS1"), std::string::npos);
  EXPECT_NE(log.find("*** PLIK KONFIG.TXT PO ZMIANIE HASŁA ***"), std::string::npos);
}

// Once the device holds the new password, the history keeps the lines of the change written
// so far even when KONFIG.TXT cannot be read after the reconnection.
TEST_F(ModemKasowy, AKonfigUnreadableAfterTheChangeKeepsTheHistoryOfTheChange) {
  ASSERT_NO_FATAL_FAILURE(polaczPrzezLan());
  const std::string konfig = readFile("KONFIG.TXT");
  // Earlier history content must stay at the start of the log, which shows the change is appended.
  writeFile("modhaslo.log", "dawna historia\r\n");
  boxes.clear();
  // While the change is announced, KONFIG.TXT becomes a directory: the reconnection cannot
  // write it and the history cannot read it.
  SetMessageBoxHandler([this](const MessageBoxRequest& r) {
    boxes.push_back(r);
    if (r.text.rfind("Zapisano nowe has", 0) == 0) {
      std::filesystem::remove("KONFIG.TXT");
      std::filesystem::create_directory("KONFIG.TXT");
    }
    return IDOK;
  });
  zmien("TRAMSOLD", "NOWEHAS1", "NOWEHAS1");
  EXPECT_EQ(zorpisim::RegisterValue("password", kLan), "NOWEHAS1");
  ASSERT_GE(boxes.size(), 2u);
  // The last box reports the KONFIG.TXT failure.
  EXPECT_NE(boxes.back().text.find("konfig.txt"), std::string::npos) << boxes.back().text;
  const std::string log = readFile("modhaslo.log");
  EXPECT_EQ(log.rfind("dawna historia\r\n*** ZMIANA HASŁA W MODEMIE KASOWYM/MULTIPLEKSERZE LAN "
                      "***\r\n*** ",
                      0),
            0u)
      << log;
  const size_t przed = log.find("***PLIK KONFIG.TXT PRZEZ ZMIANĄ HASŁA***\r\n");
  ASSERT_NE(przed, std::string::npos) << log;
  // substr drops the trailing CRLF before masking. The history ends with the after-change header
  // and no line under it, because the file could no longer be read.
  EXPECT_EQ(log.substr(przed + 42), MaskujHasloWLiniiKonfig(konfig.substr(0, konfig.size() - 2)) +
                                        "\r\n*** PLIK KONFIG.TXT PO ZMIANIE HASŁA ***\r\n");
  EXPECT_EQ(log.find("TRAMSOLD"), std::string::npos);
}

// The device call fails with error 39. The backup konfig.tx_ exists with the old content, so it is
// made before the call, yet no history lines are written and KONFIG.TXT is unchanged.
TEST_F(ModemKasowy, DeviceErrorLeavesNoHistoryLines) {
  writeFile("KONFIG.TXT", kKonfigModem);
  ASSERT_TRUE(zorpisim::FailNextCall(39, "__ModHaslo"));
  zmien("TRAMSOLD", "NOWEHAS1", "NOWEHAS1");
  EXPECT_EQ(NumerBledu, 39);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(readFile("modhaslo.log"), "");
  EXPECT_EQ(readFile("KONFIG.TXT"), kKonfigModem);
  EXPECT_EQ(readFile("konfig.tx_"), kKonfigModem);
}

TEST_F(ModemKasowy, PasswordRequestFileIsForItsOwnerOnly) {
  // The same file is rewritten for each number, and the 0600 mode holds each time, not only when
  // the file is first created.
  for (uint8_t nr : {0, 120, 7}) {
    ASSERT_TRUE(TworzPlikDlaZmianyHasla("ABCDEFGH", nr));
    EXPECT_EQ(readFile("modhaslo.in"),
              "#" + std::to_string(nr == 7 ? 7 : 1) + "\r\n#\r\n#\r\n$ABCDEFGH\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(NativePath("modhaslo.in").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

// A request file that does not take its name is a failure, shown, and no file is changed: a
// directory stands at the name (the lines are written, the close cannot put the file in
// place), or the disk fills while the lines are written.
TEST_F(ModemKasowy, ARequestFileThatIsNotWrittenIsAFailure) {
  struct Przypadek {
    const char* nazwa;
    const char* plik;
    std::function<bool()> zapisz;
  };
  // Both request writers are tried in both failure ways, and each returns false.
  const Przypadek przypadki[] = {
      {"ring count", "modildzw.in", [] { return TworzPlikDlaIlosciDzwonkow(5, 1); }},
      {"password", "modhaslo.in", [] { return TworzPlikDlaZmianyHasla("ABCDEFGH", 1); }},
  };
  for (const Przypadek& p : przypadki) {
    // With a directory at the name, it holds a file so it cannot simply be replaced. Without one,
    // the file size limit stands in for a full disk.
    for (const bool katalog : {true, false}) {
      SCOPED_TRACE(std::string(p.nazwa) + (katalog ? ", directory at the name" : ", disk full"));
      boxes.clear();
      if (katalog) {
        ASSERT_TRUE(std::filesystem::create_directory(p.plik));
        writeFile(std::string(p.plik) + "/zostaje.txt", "bez zmian");
      }
      // The snapshot of every file under the working directory proves that a failed write leaves
      // nothing new or changed, temporary files included.
      const auto przed = FilesUnder(".");
      bool zapisano = true;
      {
        // The limit lives only inside this block, so it is gone before the checks and the cleanup
        // run.
        std::optional<FileSizeLimit> limit;
        if (!katalog) limit.emplace(8);
        zapisano = p.zapisz();
      }
      EXPECT_FALSE(zapisano);
      EXPECT_EQ(FilesUnder("."), przed);
      EXPECT_FALSE(boxes.empty());
      // The name is removed so the next pass starts without the directory.
      std::filesystem::remove_all(p.plik);
    }
  }
}

// The handler records the paths that would open in the editor. With no history file, nothing
// opens, and the user gets one box and one beep. An upper-case MODHASLO.LOG is then opened by its
// full native path.
TEST_F(ModemKasowy, HistoryOpensInTheEditorOrSaysThereIsNone) {
  std::vector<std::string> otwarte;
  SetShellOpenHandler([&](const std::string& p) {
    otwarte.push_back(p);
    return true;
  });
  fZmianaHasla->bbHistoriaClick(nullptr);
  EXPECT_TRUE(otwarte.empty());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Brak pliku historii (modhaslo.log)"});
  EXPECT_EQ(beeps(), 1);

  writeFile("MODHASLO.LOG", "x\r\n");
  fZmianaHasla->bbHistoriaClick(nullptr);
  ASSERT_EQ(otwarte.size(), 1u);
  EXPECT_EQ(otwarte[0], NativePath(ExpandFileName("MODHASLO.LOG")));
}

// The current password is the one in the line of the register the page shows, wherever that
// line stands in the file.
TEST_F(ModemKasowy, CurrentPasswordIsThePagesRegisters) {
  writeFile("KONFIG.TXT",
            "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT12:ABCDEFGH:10:20:3\r\n"
            "$2\tCOM1:9600:MUX2:1\t5\tNelbo\tT13:ZZZZZZZZ:10:20:3\r\n");
  // Index 2 matches the MUX2 lines. The phone number entered picks which line's password counts,
  // whatever its position in the file.
  OknoGlowne->GrupaMux->setItemIndex(2);
  OknoGlowne->LiniaNrTel->setTextProp("12");
  EXPECT_TRUE(SprawdzAktualneHaslo("ABCDEFGH"));
  // The comparison is case-sensitive.
  EXPECT_FALSE(SprawdzAktualneHaslo("abcdefgh"));
  EXPECT_FALSE(SprawdzAktualneHaslo("ZZZZZZZZ"));
  OknoGlowne->LiniaNrTel->setTextProp("13");
  EXPECT_TRUE(SprawdzAktualneHaslo("ZZZZZZZZ"));
  EXPECT_FALSE(SprawdzAktualneHaslo("ABCDEFGH"));
}

TEST_F(ModemKasowy, KonfigLinesShowNoPassword) {
  // A modem line is masked in its second colon entry and a LAN line in its fifth. A line without
  // the fifth tab field, or one that is not a settings line at all, comes back unchanged.
  const std::pair<std::string, std::string> linie[] = {
      {"$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT123:SEKRET12:10:20:3",
       "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT123:********:10:20:3"},
      {"$2\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:host:1001:SEKRET12:10:3",
       "$2\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:host:1001:********:10:3"},
      {"$3\tCOM1:9600:MUX0:1\t5\tNelbo", "$3\tCOM1:9600:MUX0:1\t5\tNelbo"},
      {"nonsense", "nonsense"},
  };
  for (const auto& [linia, wynik] : linie) EXPECT_EQ(MaskujHasloWLiniiKonfig(linia), wynik);
}

TEST_F(ModemKasowy, EachShowingStartsWithEmptyPasswords) {
  fZmianaHasla->mePoprzednie->setTextProp("ABCDEFGH");
  // The modal answer checks the field while the window is shown, then cancels.
  modalAnswers.push_back([](TForm& f) {
    EXPECT_EQ(Trim(static_cast<TfZmianaHasla&>(f).mePoprzednie->Text()), "");
    return mrCancel;
  });
  fZmianaHasla->ShowModal();
  EXPECT_EQ(modals, std::vector<std::string>{"fZmianaHasla"});
}

// An empty password field shows nothing: the mask's unfilled places are no password characters.
TEST_F(ModemKasowy, EmptyPasswordFieldsShowEmptyAndTypedOnesOneMarkACharacter) {
  // The button is enabled so its click opens the window. The prefilled meNowe1 is cleared as well:
  // each field shows nothing while its Text is eight spaces.
  OknoGlowne->bModemHaslo->setEnabled(true);
  std::vector<std::string> Pokazane;
  modalAnswers.push_back([&](TForm& f) {
    auto& o = static_cast<TfZmianaHasla&>(f);
    for (TMaskEdit* e : {o.mePoprzednie, o.meNowe1, o.meNowe2})
      Pokazane.push_back(fromQ(e->displayText()) + "|" + e->Text() + "|");
    return mrCancel;
  });
  fZmianaHasla->meNowe1->setTextProp("ABCDEFGH");
  OknoGlowne->bModemHaslo->Click();
  EXPECT_EQ(Pokazane, std::vector<std::string>(3, "|        |"));

  fZmianaHasla->Show();
  // The window must be active before the key clicks reach the field.
  ASSERT_TRUE(QTest::qWaitForWindowActive(fZmianaHasla));
  TMaskEdit* e = fZmianaHasla->meNowe1;
  e->setFocus();
  // Eleven keys go in but the mask keeps eight, and the colon is accepted at this level. Only the
  // window's check rejects it.
  QTest::keyClicks(e, "ab:cdefghij");
  EXPECT_EQ(e->Text(), "ab:cdefg");
  EXPECT_EQ(e->displayText().size(), 8);
  EXPECT_EQ(e->displayText().count(e->displayText().front()), 8) << "all password characters";
  QTest::keyClick(e, Qt::Key_End);
  // End and six Backspaces leave "ab" followed by six mask blanks, and the display shows just two
  // characters.
  for (int i = 0; i < 6; ++i) QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_EQ(e->Text(), "ab      ");
  EXPECT_EQ(e->displayText().size(), 2);
  fZmianaHasla->Hide();
}
