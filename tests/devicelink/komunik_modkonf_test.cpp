// modkonf.txt: the PSTN and GSM tables, the SIM PIN and the modem-kind choice on the page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "devicelink/modkonf.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_komunik_pliki.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "tests/support/fixture.h"

namespace {
// The expected table after the dated first line: the modem commands in order, each with its
// comment.
const char* const kPstn =
    ";plik konfiguracji dla modemu Prolink/ActionTec/GVC400\r\n"
    ";load factory default configuration\r\n$AT&F0\r\n"
    ";set country code = Poland\r\n$AT+GCI=8A\r\n"
    ";set no auto answer\r\n$ATS0=0\r\n"
    ";set escape character guard time\r\n$ATS12=0\r\n"
    ";set volume speaker level\r\n$ATL1\r\n"
    ";set automatic rate negotiation\r\n$ATN1\r\n"
    ";set speaker on until carrier detected\r\n$ATM1\r\n"
    ";result message all responses + dial tone + busy signal detection\r\n$ATX4\r\n"
    ";set V.42 data link\r\n$AT&Q5\r\n"
    ";force CTS on\r\n$AT&R1\r\n"
    ";set DSR always on\r\n$AT&S0\r\n"
    ";result codes enable\r\n$ATQ0\r\n"
    ";command echo enable\r\n$ATE1\r\n"
    ";set text responses\r\n$ATV1\r\n"
    ";enable RTS/CTS hardware flow control\r\n$AT&K3\r\n"
    ";DTR signal ignored\r\n$AT&D0\r\n"
    ";turn on Carrier Detect (CD) when remote carrier is present\r\n$AT&C1\r\n";

// The GSM table differs only in the PIN line, so the PIN is passed in.
std::string Gsm(const std::string& pin) {
  return ";konfiguracja dla SIEMENS TC35iTerminal\r\n"
         ";load factory configuration\r\n$AT&F0\r\n"
         ";enter PIN\r\n$AT+CPIN=" +
         pin +
         "\r\n"
         ";enable answer to command\r\n$ATQ0\r\n"
         ";set echo\r\n$ATE1\r\n"
         ";set RTS-CTS flow control\r\n$AT\\Q3\r\n"
         ";set communication paramiters\r\n$AT+CBST=0,0,1\r\n"
         ";ignore DTR\r\n$AT&D0\r\n"
         ";set DCD if carier present\r\n$AT&C1\r\n";
}

class KomunikModkonf : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoGlowne;
  }
  // The file without its dated first line, which must be the automatic-file comment.
  std::string withoutDatedLine() {
    // The first line carries a date, so it is checked only for its fixed start and closing
    // parenthesis, and the rest is compared exactly.
    const std::string all = readFile("modkonf.txt");
    const size_t end = all.find("\r\n");
    EXPECT_EQ(all.rfind(";plik stworzony automatycznie przez program serwisowy (", 0), 0u);
    EXPECT_EQ(all[end - 1], ')');
    return all.substr(end + 2);
  }
  TOknoGlowne* o = nullptr;
};
}  // namespace

TEST_F(KomunikModkonf, PstnTableIsWrittenWithTheConnectionFiles) {
  o->GrupaMux->setItemIndex(2);
  o->LiniaNrTel->setTextProp("1");
  o->cbModkonf->setItemIndex(ModemPSTN);
  // The change handler is called directly, as selecting an item in code does not run it here. The
  // PSTN kind must hide the PIN field.
  o->cbModkonfChange(o->cbModkonf);
  EXPECT_FALSE(o->mePin->Visible());
  ASSERT_TRUE(TworzInIKonfigTxt1(1, 5));
  EXPECT_EQ(withoutDatedLine(), kPstn);
}

TEST_F(KomunikModkonf, GsmWithoutAFileOffersTheDefaultPinAndWritesTheTypedOne) {
  o->GrupaMux->setItemIndex(2);
  o->LiniaNrTel->setTextProp("1");
  o->cbModkonf->setItemIndex(ModemGSM);
  o->cbModkonfChange(o->cbModkonf);
  ASSERT_TRUE(o->mePin->Visible());
  EXPECT_TRUE(o->lPin->Visible());
  // With no modkonf.txt and no PIN in the settings file, the field is filled with the built-in
  // default.
  EXPECT_EQ(o->mePin->Text(), "6815");
  o->mePin->setTextProp("4321");
  ASSERT_TRUE(TworzInIKonfigTxt1(1, 5));
  EXPECT_EQ(withoutDatedLine(), Gsm("4321"));
}

TEST_F(KomunikModkonf, DefaultPinComesFromTheSettingsFile) {
  // A SimPin value in the settings file replaces the default, both in the field and in the GSM
  // table. Index 4 is that table's PIN line.
  TIniFile(startDir() + "/marbolinex.ini").WriteString("settings", "SimPin", "1111");
  o->GrupaMux->setItemIndex(2);
  o->cbModkonf->setItemIndex(ModemGSM);
  o->cbModkonfChange(o->cbModkonf);
  EXPECT_EQ(o->mePin->Text(), "1111");
  EXPECT_EQ(TablicaModkonfSiemens()[4], "$AT+CPIN=1111");
}

TEST_F(KomunikModkonf, OtherModemKeepsTheUsersFileAndItsPinBetweenApostrophes) {
  const std::string own = ";moj modem\r\n$ATZ\r\n$AT+CPIN='1234'\r\n$ATD\r\n";
  writeFile("modkonf.txt", own);
  o->GrupaMux->setItemIndex(2);
  o->LiniaNrTel->setTextProp("1");
  // The other-modem kind reads the PIN from the user's own file. The apostrophes are stripped for
  // display and kept when the PIN is written back.
  o->cbModkonf->setItemIndex(ModemInny);
  o->cbModkonfChange(o->cbModkonf);
  ASSERT_TRUE(o->mePin->Visible());
  EXPECT_EQ(o->mePin->Text(), "1234");
  o->mePin->setTextProp("9876");
  ASSERT_TRUE(TworzInIKonfigTxt1(1, 5));
  EXPECT_EQ(readFile("modkonf.txt"), ";moj modem\r\n$ATZ\r\n$AT+CPIN='9876'\r\n$ATD\r\n");
}

TEST_F(KomunikModkonf, PinWriteKeepsTheWholeFile) {
  std::string many;
  for (int i = 0; i < 60; ++i) many += "$ATS" + IntToStr(i) + "=0\r\n";
  // The file has a blank line, a lowercase PIN line with only two digits, 60 other lines, and a
  // second PIN line.
  writeFile("modkonf.txt", "; x\r\n\r\n$at+cpin=12\r\n" + many + "$AT+CPIN=0000\r\n");
  ASSERT_TRUE(PINDoPliku("5555"));
  // An empty line no longer cuts the file, a short PIN line is extended, no line limit.
  EXPECT_EQ(readFile("modkonf.txt"), "; x\r\n\r\n$at+cpin=5555\r\n" + many + "$AT+CPIN=5555\r\n");
  std::string pin;
  ASSERT_TRUE(PINZPliku(pin));
  EXPECT_EQ(pin, "5555");
}

TEST_F(KomunikModkonf, PinReadingCases) {
  struct Case {
    const char* file;
    bool found;
    const char* pin;
  };
  const Case cases[] = {
      {"$AT+CPIN=6815\r\n", true, "6815"},
      {"$AT+CPIN='0042'\r\n", true, "0042"},
      {"$AT+CPIN?\r\n$at+cpin=\"7777\"\r\n", true, "\"777"},
      {";enter PIN\r\n$ATZ\r\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    writeFile("modkonf.txt", c.file);
    std::string pin;
    EXPECT_EQ(PINZPliku(pin), c.found);
    EXPECT_EQ(pin, c.pin);
  }
  writeFile("modkonf.txt", "$AT+CPIN=12\r\n");
  std::string pin;
  // A PIN line with fewer than four characters after the equals sign raises ERangeError.
  EXPECT_THROW(PINZPliku(pin), ERangeError);
  DeleteFile("modkonf.txt");
  // Without the file, nothing is found.
  EXPECT_FALSE(PINZPliku(pin));
}

TEST_F(KomunikModkonf, PinIsShownOnlyForAModemConnection) {
  o->GrupaMux->setItemIndex(2);
  o->cbModkonf->setItemIndex(ModemGSM);
  o->cbModkonfChange(o->cbModkonf);
  ASSERT_TRUE(o->mePin->Visible());
  // Leaving the modem kind hides the PIN and its label. Choosing GSM again under another kind does
  // not show them, and LAN (5) keeps them hidden.
  o->GrupaMux->setItemIndex(0);
  EXPECT_FALSE(o->mePin->Visible());
  EXPECT_FALSE(o->lPin->Visible());
  o->cbModkonf->setItemIndex(ModemGSM);
  o->cbModkonfChange(o->cbModkonf);
  EXPECT_FALSE(o->mePin->Visible());
  o->GrupaMux->setItemIndex(5);
  EXPECT_FALSE(o->mePin->Visible());
}

TEST_F(KomunikModkonf, AnIncompletePinIsRefusedBeforeAnythingIsWritten) {
  o->GrupaMux->setItemIndex(2);
  o->LiniaNrTel->setTextProp("1");
  o->cbModkonf->setItemIndex(ModemGSM);
  o->cbModkonfChange(o->cbModkonf);
  o->mePin->setTextProp("12");
  // The masked field pads the two typed digits with blanks to four places.
  EXPECT_EQ(o->mePin->Text(), "12  ");
  // The refusal comes before any file is opened, so neither file exists afterwards.
  EXPECT_FALSE(TworzInIKonfigTxt1(1, 5));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"PIN musi składać się z 4 cyfr."});
  EXPECT_FALSE(FileExists("modkonf.txt"));
  EXPECT_FALSE(FileExists("KONFIG.TXT"));
}

// modkonf.txt and KONFIG.TXT are rewritten whole: what a read of them does not give (lines a
// Ctrl-Z hides, a file that cannot be read) is not dropped unasked, and No keeps every file.
TEST_F(KomunikModkonf, AConfigurationFileInDoubtIsReplacedOnlyWhenTheUserAgrees) {
  // Each entry pairs a file with a call that rewrites it whole: PINDoPliku for modkonf.txt,
  // ZapiszPlikParametrow for KONFIG.TXT.
  struct Przypadek {
    const char* opis;
    const char* plik;
    std::function<bool()> zapisz;
  } const pliki[] = {
      {"PIN", "modkonf.txt", [] { return PINDoPliku("5555"); }},
      {"KONFIG", "KONFIG.TXT",
       [] {
         return ZapiszPlikParametrow("KONFIG.TXT", {"$1\tCOM1:9600:MUX0:1\t5\tNelbo"},
                                     RodzajPlikuParametrow::Konfiguracja, 7);
       }},
  };
  for (const Przypadek& p : pliki) {
    for (const bool fifo : {false, true}) {
      SCOPED_TRACE(std::string(p.opis) + (fifo ? " fifo" : " Ctrl-Z"));
      DeleteFile(p.plik);
      const std::string pokazana = UpperCase(p.plik);
      std::string pytanie;
      if (fifo) {
        // A FIFO exists but cannot be read as a file, so no backup copy can be made.
        ASSERT_EQ(::mkfifo(p.plik, 0600), 0);
        pytanie = "Nie można odczytać pliku " + pokazana +
                  ".\rZapis zastąpi całą jego zawartość, a kopii zapasowej nie da się utworzyć";
      } else {
        writeFile(p.plik, "$AT+CPIN=1234\r\n\x1A$ATD\r\n");
        pytanie = "Odczyt pliku " + pokazana +
                  " przerwał znak Ctrl+Z w wierszu 2; nie odczytano 1 wiersz(y) od tego miejsca "
                  "do końca pliku.\rZapis usunie je z pliku " +
                  pokazana;
      }
      pytanie += ".\rCzy nadpisać plik " + pokazana + "?";
      // The directory is listed before the write, so the check below catches a changed file or a
      // stray backup left by No.
      const auto przed = FilesUnder(".");
      boxes.clear();
      // The answer No must make the call return false and leave every file as it was.
      answers = {IDNO};
      // PINDoPliku reads the file before writing it. An unreadable file raises EInOutError before
      // any question is asked.
      if (fifo && std::string(p.plik) == "modkonf.txt") {
        // The PIN's file is read first, and one that cannot be read is never written.
        EXPECT_THROW(p.zapisz(), EInOutError);
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
      } else {
        EXPECT_FALSE(p.zapisz());
        EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
      }
      EXPECT_EQ(FilesUnder("."), przed);
      // Only the FIFO is removed here; the Ctrl-Z file is replaced by the next iteration's
      // DeleteFile.
      if (fifo) DeleteFile(p.plik);
    }
  }
}
