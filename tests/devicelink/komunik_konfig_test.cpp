// KONFIG.TXT and the request file as the connection page writes them, and the parser.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "devicelink/modkonf.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "tests/support/fixture.h"

namespace {
// Each test starts the program, so OknoGlowne and its connection page exist before any file is
// written.
class KomunikKonfig : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoGlowne;
  }
  TOknoGlowne* o = nullptr;
};

// Compares every field that the parser fills. The struct cannot be compared with == here, so each
// field is listed.
bool SameParameters(const TParametryKomunikacji& a, const TParametryKomunikacji& b) {
  return a.NrKasy == b.NrKasy && a.NrPort == b.NrPort && a.TimeO == b.TimeO &&
         a.BaudRate == b.BaudRate && a.NrKanal == b.NrKanal && a.NrMux == b.NrMux &&
         a.TypWybierania == b.TypWybierania && a.NrTelefonu == b.NrTelefonu && a.Haslo == b.Haslo &&
         a.TimeoutAT == b.TimeoutAT && a.TimeoutModem == b.TimeoutModem &&
         a.Retransmisji == b.Retransmisji && a.PortTCP == b.PortTCP;
}

// Returns -1 when the file is missing; otherwise returns only the permission bits, so 0600 can be
// compared directly.
int permissions(const std::string& name) {
  struct stat st {};
  if (::stat(NativePath(name).c_str(), &st) != 0) return -1;
  return st.st_mode & 0777;
}
}  // namespace

// Each case sets the page, writes the files, and parses the written line back into the same
// parameters.
TEST_F(KomunikKonfig, LineOfEachConnectionKindIsWrittenAndParsedBack) {
  struct Case {
    const char* name;
    std::function<void(TOknoGlowne&)> page;
    uint8_t nr, timeout;
    const char* line;
    TParametryKomunikacji parsed;
  };
  // Worked example for the 4-channel case: mux index 1 gives MUX1, channel index 2 gives channel
  // 3, speed index 1 gives 19200, port 2 gives COM2. The timeout argument 0 takes the page's 7,
  // while a nonzero argument such as 20 is written as given.
  const Case cases[] = {
      {"direct",
       [](TOknoGlowne&) {},
       1,
       5,
       "$1\tCOM1:9600:MUX0:1\t5\tNelbo",
       {1, 1, 5, 9600, 1, 0, T, "", "", 0, 0, 0, 0}},
      {"4-channel multiplexer",
       [](TOknoGlowne& w) {
         w.GrupaMux->setItemIndex(1);
         w.GrupaKanal->setItemIndex(2);
         w.GrupaSzybkosc->setItemIndex(1);
         w.sePortSzeregowy->setValueProp(2);
         w.WartoscTimeout->setValueProp(7);
       },
       3,
       0,
       "$3\tCOM2:19200:MUX1:3\t7\tNelbo",
       {3, 2, 7, 19200, 3, 1, T, "", "", 0, 0, 0, 0}},
      {"multiplexer switch",
       [](TOknoGlowne& w) {
         w.GrupaMux->setItemIndex(3);
         w.GrupaKanal->setItemIndex(7);
         w.GrupaSzybkosc->setItemIndex(3);
       },
       12,
       20,
       "$12\tCOM1:57600:MUX3:8\t20\tNelbo",
       {12, 1, 20, 57600, 8, 3, T, "", "", 0, 0, 0, 0}},
      {"8-channel multiplexer",
       [](TOknoGlowne& w) {
         w.GrupaMux->setItemIndex(4);
         w.GrupaKanal->setItemIndex(5);
         w.sePortSzeregowy->setValueProp(99);
       },
       99,
       5,
       "$99\tCOM99:9600:MUX4:6\t5\tNelbo",
       {99, 99, 5, 9600, 6, 4, T, "", "", 0, 0, 0, 0}},
      {"modem, tone",
       [](TOknoGlowne& w) {
         w.GrupaMux->setItemIndex(2);
         w.GrupaSzybkosc->setItemIndex(1);
         // The blanks around the number are trimmed. Without a password or timeouts on the page,
         // the modem part gets the fixed password word and 50:10:3.
         w.LiniaNrTel->setTextProp(" 0221234567 ");
       },
       1,
       5,
       "$1\tCOM1:19200:MUX2:1\t5\tNelbo\tT0221234567:TRAMSOLD:50:10:3",
       {1, 1, 5, 19200, 1, 2, T, "0221234567", "TRAMSOLD", 50, 10, 3, 0}},
      {"modem, pulse",
       [](TOknoGlowne& w) {
         w.GrupaMux->setItemIndex(2);
         w.GrupaWybieranie->setItemIndex(1);
         // Pulse dialing writes P before the number, and the page's own timeouts and retry count
         // replace the defaults.
         w.LiniaNrTel->setTextProp("w0,123");
         w.LiniaHasloAutor->setTextProp("ABCDEFGH");
         w.WartTimSekwAT->setValueProp(999);
         w.WartTimNadDoMod->setValueProp(120);
         w.WartRetrans->setValueProp(99);
       },
       4,
       5,
       "$4\tCOM1:9600:MUX2:1\t5\tNelbo\tPw0,123:ABCDEFGH:999:120:99",
       {4, 1, 5, 9600, 1, 2, P, "w0,123", "ABCDEFGH", 999, 120, 99, 0}},
      {"LAN",
       [](TOknoGlowne& w) {
         w.GrupaMux->setItemIndex(5);
         w.GrupaKanal->setItemIndex(1);
         // For LAN the TCP port is written twice around the trimmed host name. Parsed back, it
         // fills Haslo and PortTCP and leaves TimeoutAT at 0.
         w.rIP->setTextProp("kasa1.sklep.pl ");
         w.sePortTCP->setValueProp(3001);
       },
       2,
       5,
       "$2\tCOM1:9600:MUX5:2\t5\tNelbo\tAnyString:3001:kasa1.sklep.pl:3001:PIRXENKA:10:3",
       {2, 1, 5, 9600, 2, 5, T, "kasa1.sklep.pl", "PIRXENKA", 0, 10, 3, 3001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The forms are released and the state reset before each case, so settings made for an earlier
    // case cannot leak into this one.
    Application->ReleaseForms();
    ResetProgramState();
    startProgram();
    o = OknoGlowne;
    c.page(*o);
    // Deleting the file first means the expected line is the only one, not appended to a previous
    // case's line.
    DeleteFile("KONFIG.TXT");
    ASSERT_TRUE(TworzInIKonfigTxt1(c.nr, c.timeout));
    EXPECT_EQ(readFile("KONFIG.TXT"), std::string(c.line) + "\r\n");
    // The request file holds the register number and two empty # lines.
    EXPECT_EQ(readFile("in"), "#" + IntToStr(c.nr) + "\r\n#\r\n#\r\n");

    // The parameters are cleared before parsing, so every compared field must come from this line.
    ParametryKomunikacji = TParametryKomunikacji{};
    ASSERT_TRUE(WyciagnijParametryKomunikacji(c.line));
    EXPECT_TRUE(SameParameters(ParametryKomunikacji, c.parsed));
    // A valid page must not show any message box.
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(KomunikKonfig, RegisterNumberIsClampedTo1To99) {
  // 0 is raised to 1 and 150 lowered to 99, in both files.
  for (auto [nr, text] : {std::pair<int, const char*>{0, "1"}, {150, "99"}, {99, "99"}}) {
    DeleteFile("KONFIG.TXT");
    ASSERT_TRUE(TworzInIKonfigTxt1(static_cast<uint8_t>(nr), 5));
    EXPECT_EQ(readFile("in"), std::string("#") + text + "\r\n#\r\n#\r\n");
    EXPECT_EQ(readFile("KONFIG.TXT"), std::string("$") + text + "\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
}

// Timeout argument 0 takes the page's 5, and the switch is written as MUX3 with channel index 4 as
// channel 5.
TEST_F(KomunikKonfig, TimeoutChangeKeepsTheOldOneAndTurnsASwitchIntoAn8ChannelMultiplexer) {
  o->GrupaMux->setItemIndex(3);
  o->GrupaKanal->setItemIndex(4);
  o->GrupaSzybkosc->setItemIndex(1);
  ASSERT_TRUE(TworzInIKonfigTxt1(7, 0));
  EXPECT_EQ(readFile("KONFIG.TXT"), "$7\tCOM1:19200:MUX3:5\t5\tNelbo\r\n");

  uint8_t old = 0;
  // The change returns the previous timeout through old, rewrites the speed to 57600, and turns
  // MUX3 into MUX4, in the file and in ParametryKomunikacji alike.
  ASSERT_TRUE(ZmienKonfigTxt(old, 50, 57600, 7));
  EXPECT_EQ(old, 5);
  EXPECT_EQ(readFile("KONFIG.TXT"), "$7\tCOM1:57600:MUX4:5\t50\tNelbo\r\n");
  EXPECT_EQ(ParametryKomunikacji.NrMux, 4);
  ASSERT_TRUE(ZmienKonfigTxt(old, 5, 57600, 7));
  EXPECT_EQ(old, 50);
  EXPECT_EQ(readFile("KONFIG.TXT"), "$7\tCOM1:57600:MUX4:5\t5\tNelbo\r\n");

  // Read back, the page shows the 8-channel multiplexer.
  ASSERT_TRUE(WyciagnijParametryKomunikacji("$7\tCOM1:57600:MUX4:5\t5\tNelbo"));
  // Filling the page from the parsed line selects mux index 4, channel index 4 (channel 5) and
  // speed index 3 (57600).
  UstawParametryKomunikacjiWOknieGlownym();
  EXPECT_EQ(o->GrupaMux->ItemIndex(), 4);
  EXPECT_EQ(o->GrupaKanal->ItemIndex(), 4);
  EXPECT_EQ(o->GrupaSzybkosc->ItemIndex(), 3);
}

// A timeout change rewrites only the timeout field; the modem part after Nelbo stays.
TEST_F(KomunikKonfig, ModemTimeoutChangeKeepsTheModemPart) {
  o->GrupaMux->setItemIndex(2);
  o->LiniaNrTel->setTextProp("123");
  ASSERT_TRUE(TworzInIKonfigTxt1(1, 5));
  uint8_t old = 0;
  ASSERT_TRUE(ZmienKonfigTxt(old, 15, 9600, 1));
  EXPECT_EQ(readFile("KONFIG.TXT"), "$1\tCOM1:9600:MUX2:1\t15\tNelbo\tT123:TRAMSOLD:50:10:3\r\n");
}

TEST_F(KomunikKonfig, DisconnectWriterLeavesTheLANPartOutAndKeepsAnExistingModkonf) {
  o->GrupaMux->setItemIndex(5);
  o->rIP->setTextProp("10.0.0.1");
  o->WartoscTimeout->setValueProp(9);
  ASSERT_TRUE(TworzInIKonfigTxt(0));
  EXPECT_EQ(readFile("in"), "#0\r\n#\r\n#\r\n");
  EXPECT_EQ(readFile("KONFIG.TXT"), "$0\tCOM1:9600:MUX5:1\t9\tNelbo\r\n");
  const std::string modkonf = readFile("modkonf.txt");
  EXPECT_EQ(modkonf.substr(0, modkonf.find("\r\n")),
            ";plik tworzony automatycznie przez program serwisowy");
  std::string table;
  for (const std::string& l : TablicaModkonfProlink) table += l + "\r\n";
  EXPECT_EQ(modkonf.substr(modkonf.find("\r\n") + 2), table);

  // A modkonf.txt that is already there must not be replaced by the default table.
  writeFile("modkonf.txt", ";moj\r\n$ATZ\r\n");
  o->GrupaMux->setItemIndex(2);
  o->LiniaNrTel->setTextProp("555");
  ASSERT_TRUE(TworzInIKonfigTxt(1));
  // Register 0's line is another register's: it stays, and the new register's goes last.
  EXPECT_EQ(readFile("KONFIG.TXT"),
            "$0\tCOM1:9600:MUX5:1\t9\tNelbo\r\n"
            "$1\tCOM1:9600:MUX2:1\t9\tNelbo\tT555:TRAMSOLD:50:10:3\r\n");
  EXPECT_EQ(readFile("modkonf.txt"), ";moj\r\n$ATZ\r\n");
}

// A colon, TAB or line break inside a field would split the written line, so each such text must
// be refused.
TEST_F(KomunikKonfig, FieldsThatWouldShiftTheLineAreRefused) {
  writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  struct Case {
    int kind;
    TEdit* edit;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {2, o->LiniaNrTel, "12:34", "Nr telefonu zawiera niedozwolony znak"},
      {2, o->LiniaNrTel, "12\t34", "Nr telefonu zawiera niedozwolony znak"},
      {2, o->LiniaHasloAutor, "AB:DEFGH", "Hasło autoryzacji zawiera niedozwolony znak"},
      {5, o->rIP, "host\r\nx", "Adres IP/Nazwa symboliczna zawiera niedozwolony znak"},
      {5, o->LiniaHasloAutor1, "PIRX\tNKA", "Hasło autoryzacji zawiera niedozwolony znak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    o->GrupaMux->setItemIndex(c.kind);
    const std::string before = c.edit->Text();
    c.edit->setTextProp(c.text);
    // Boxes from earlier cases are cleared, so the count checks only this refusal.
    boxes.clear();
    EXPECT_FALSE(TworzInIKonfigTxt1(1, 5));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Błąd w parametrach połączenia");
    // rfind at position 0 checks that the box text starts with the expected message, whatever
    // follows it.
    EXPECT_EQ(boxes[0].text.rfind(c.message, 0), 0u) << boxes[0].text;
    EXPECT_EQ(readFile("KONFIG.TXT"), "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    // The field is restored so the next case fails only on its own field.
    c.edit->setTextProp(before);
  }
  // A blank or TAB around the phone number is trimmed away, not refused.
  o->GrupaMux->setItemIndex(2);
  // The TAB and the blank are at the ends of the number, so trimming removes them before the
  // check.
  o->LiniaNrTel->setTextProp("\t123 ");
  EXPECT_TRUE(TworzInIKonfigTxt1(1, 5));
}

TEST_F(KomunikKonfig, FilesWithPasswordsAreReadableByTheOwnerOnly) {
  o->GrupaMux->setItemIndex(2);
  o->LiniaNrTel->setTextProp("123");
  // Item 1 of the modem-kind list makes the write also create modkonf.txt, which holds a PIN line.
  o->cbModkonf->setItemIndex(1);
  writeFile("KONFIG.TXT", "old\r\n");
  // The old file is readable by others, so the test shows that the rewrite sets the mode and does
  // not keep the old one.
  ASSERT_EQ(::chmod(NativePath("KONFIG.TXT").c_str(), 0644), 0);
  ASSERT_TRUE(TworzInIKonfigTxt1(1, 5));
  EXPECT_EQ(permissions("KONFIG.TXT"), 0600);
  EXPECT_EQ(permissions("modkonf.txt"), 0600);
}

TEST_F(KomunikKonfig, AFileThatCannotBeWrittenIsAFailure) {
  // A directory with the file's name can be neither read nor written as a file.
  ASSERT_TRUE(CreateDir("KONFIG.TXT"));  // a directory in the file's place
  uint8_t old = 0;
  // There but no file: the user is asked first, and a Yes is answered by the failed write.
  answers = {IDYES};
  // The change must report failure after the Yes, with the open error and the not-saved notice
  // following the question.
  EXPECT_FALSE(ZmienKonfigTxt(old, 20, 9600, 1));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Nie można odczytać pliku KONFIG.TXT.\rZapis "
                                                  "zastąpi całą jego zawartość, a kopii zapasowej "
                                                  "nie da się utworzyć.\rCzy nadpisać "
                                                  "plik KONFIG.TXT?",
                                                  "nie można otworzyć pliku konfiguracji",
                                                  "Nie zapamiętano parametrów komunikacji."}));
  boxes.clear();
  EXPECT_FALSE(TworzInIKonfigTxt1(1, 5));
  EXPECT_EQ(boxes.size(), 2u);
  // The request file is still written, so it is written before KONFIG.TXT is tried.
  EXPECT_EQ(readFile("in"), "#1\r\n#\r\n#\r\n");
}

TEST_F(KomunikKonfig, ParserEdgeCases) {
  ParametryKomunikacji = TParametryKomunikacji{};
  // MUX9 is not a known kind, so NrMux becomes 0, while the port, channel and timeout are still
  // taken.
  ASSERT_TRUE(WyciagnijParametryKomunikacji("$5\tCOM3:19200:MUX9:2\t7\tNelbo"));
  EXPECT_EQ(ParametryKomunikacji.NrKasy, 5);
  EXPECT_EQ(ParametryKomunikacji.NrPort, 3);
  EXPECT_EQ(ParametryKomunikacji.NrMux, 0);  // not a kind digit
  EXPECT_EQ(ParametryKomunikacji.NrKanal, 2);
  EXPECT_EQ(ParametryKomunikacji.TimeO, 7);

  // Without field 2 the port, speed, kind and channel stay as they were.
  ASSERT_TRUE(WyciagnijParametryKomunikacji("$8"));
  EXPECT_EQ(ParametryKomunikacji.NrKasy, 8);
  EXPECT_EQ(ParametryKomunikacji.NrPort, 3);
  EXPECT_EQ(ParametryKomunikacji.BaudRate, 19200);

  // Any first character other than P, including a lowercase t, gives tone dialing.
  for (const char* first : {"X123", "t123", "123"}) {
    ASSERT_TRUE(WyciagnijParametryKomunikacji(std::string("$1\tCOM1:9600:MUX2:1\t5\tNelbo\t") +
                                              first + ":HASLO:5:6:7"));
    EXPECT_EQ(ParametryKomunikacji.TypWybierania, T) << first;
  }
  ASSERT_TRUE(WyciagnijParametryKomunikacji("$1\tCOM1:9600:MUX2:1\t5\tNelbo\tP9:ABCDEFGHIJ:5:6:7"));
  EXPECT_EQ(ParametryKomunikacji.TypWybierania, P);
  EXPECT_EQ(ParametryKomunikacji.NrTelefonu, "9");
  // A 10-character password is cut to its first 8 characters.
  EXPECT_EQ(ParametryKomunikacji.Haslo, "ABCDEFGH");
  EXPECT_EQ(ParametryKomunikacji.Retransmisji, 7);

  // A speed, timeout or register number that is not a number raises EConvertError instead of
  // returning false.
  EXPECT_THROW(WyciagnijParametryKomunikacji("$1\tCOM1:szybko:MUX0:1\t5\tNelbo"), EConvertError);
  EXPECT_THROW(WyciagnijParametryKomunikacji("$1\tCOM1:9600:MUX0:1\tpiec\tNelbo"), EConvertError);
  EXPECT_THROW(WyciagnijParametryKomunikacji("$x\tCOM1:9600:MUX0:1\t5\tNelbo"), EConvertError);
}
