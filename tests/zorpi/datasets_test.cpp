// Data sets written to the simulated register and read back, and the errors a device answers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

namespace {

// Adds nothing to ZorpiTest; each test works through its Call, writeFile and fileLines and the
// simulated register.
class DataSetTest : public ZorpiTest {};

TEST_F(DataSetTest, GoodsWrittenAndReadBackGiveTheSameDataLines) {
  const std::vector<std::string> goods = {GoodsLine(1, "CHLEB"), GoodsLine(2, "MASŁO", 2, 599),
                                          GoodsLine(65, "MLEKO 2%")};
  // Every request and data file opens with the three header lines "#1", "#", "#"; "#1" names
  // register 1 of KONFIG.TXT, and a read's answer repeats the three lines before its data.
  writeFile("TOWARY.TXT", Lines({"#1", "#", "#"}) + Lines(goods));
  ASSERT_EQ(0, Call(__ZTowar, "TOWARY.TXT"));
  // With the source file gone, what the read writes can only have come from the register's memory.
  DeleteFile("TOWARY.TXT");
  ASSERT_EQ(0, Call(__TowarMax, "in", "towary.txt"));
  std::vector<std::string> expected = {"#1", "#", "#"};
  expected.insert(expected.end(), goods.begin(), goods.end());
  EXPECT_EQ(expected, fileLines("towary.txt"));
}

// Each case writes a set with its write function and reads it back with its read function; every
// read goes to back.txt, a name no write uses, so the comparison sees only what the read produced.
TEST_F(DataSetTest, SetsRoundTripThroughTheirReadAndWriteFunctions) {
  struct Case {
    uint8_t (*write)(char*);
    uint8_t (*read)(char*, char*);
    std::string file;
    std::vector<std::string> data;
  };
  const Case cases[] = {
      {__ZGrupa, __OGrupa, "grupa.txt", {"$1\tNABIAŁ    ", "$2\tPIECZYWO  "}},
      {__ZJednost, __OJednost, "jednost.txt", {"$1\tszt.", "$2\tkg  "}},
      {__ZKlawisz, __OKlawisz, "klawisz.txt", {"$A\t0001", "$1\t0002", "$!\t0003"}},
      {__ZRabat, __ORabat, "rabat.txt", {"$15"}},
      {__ZWaluta, __OWaluta, "waluta.txt", {"$1\t4.3210\tEU"}},
      {__ZWiaz, __OWiaz, "wiaz.txt", {"$00010\t00020"}},
      {__ZTWaga, __OTWagMax, "twaga.txt", {"$00001\t00003"}},
      {__X000026X, __X000027X, "ustdod.txt", {"$1\t0", "$2\t1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    writeFile(c.file, Lines({"#1", "#", "#"}) + Lines(c.data));
    ASSERT_EQ(0, Call(c.write, c.file));
    ASSERT_EQ(0, Call(c.read, "in", "back.txt"));
    std::vector<std::string> expected = {"#1", "#", "#"};
    expected.insert(expected.end(), c.data.begin(), c.data.end());
    EXPECT_EQ(expected, fileLines("back.txt"));
  }
}

// The second write names slots 02 and 5: slot 2 takes "$02\tBB" in the spelling given, 1 and 3
// keep A and C, 5 is added, the comment line is skipped, and the stored lines stay in slot order.
TEST_F(DataSetTest, AWriteReplacesTheSlotsItNamesAndKeepsTheOthers) {
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tA", "$2\tB", "$3\tC"}));
  ASSERT_EQ(0, Call(__ZGrupa, "grupa.txt"));
  writeFile("grupa.txt", Lines({"#1", "#", "#", "; a comment is skipped", "$02\tBB", "$5\tE"}));
  ASSERT_EQ(0, Call(__ZGrupa, "grupa.txt"));
  EXPECT_EQ((std::vector<std::string>{"$1\tA", "$02\tBB", "$3\tC", "$5\tE"}),
            zorpisim::StoredLines("grupa"));
}

TEST_F(DataSetTest, ErasesClearTheSetOrTheListedSlots) {
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tA", "$2\tB"}));
  ASSERT_EQ(0, Call(__ZGrupa, "grupa.txt"));
  // __KGrupMax empties the whole group set, while __KWiaz below removes only the slots its file
  // lists: of 00001 and 00003, only 00003 stays.
  ASSERT_EQ(0, Call(__KGrupMax, "in"));
  EXPECT_TRUE(zorpisim::StoredLines("grupa").empty());

  writeFile("wiaz.txt", Lines({"#1", "#", "#", "$00001\t00002", "$00003\t00004"}));
  ASSERT_EQ(0, Call(__ZWiaz, "wiaz.txt"));
  writeFile("kwiaz.txt", Lines({"#1", "#", "#", "$00001\t00000"}));
  ASSERT_EQ(0, Call(__KWiaz, "kwiaz.txt"));
  EXPECT_EQ(std::vector<std::string>{"$00003\t00004"}, zorpisim::StoredLines("wiaz"));
}

// Each case deletes "in" and KONFIG.TXT first, so it never sees the files of the case before; an
// empty in or konfig leaves that file absent.
TEST_F(DataSetTest, ErrorsAreAnsweredAsADeviceWould) {
  struct Case {
    const char* what;
    std::string in;  // request file; empty: none
    std::string konfig;
    int type;
    uint8_t (*read)(char*, char*);
    uint8_t expected;
  };
  // A KONFIG.TXT line: "$1" for the register's number, the port part, a timeout of 5 and a fourth
  // field; the cases drop the timeout (13) or give LPT1 as the port part (16).
  const std::string konfig1 = Lines({"$1\tCOM1:9600:MUX0:1\t5\tNelbo"});
  const std::string in1 = Lines({"#1", "#", "#"});
  // A "#7" header names a register that KONFIG.TXT lacks (14); type 23 answers 24 for a set or
  // identity read it does not hold, and type 126 answers 25 for a label-printer read.
  const Case cases[] = {
      {"register missing from KONFIG.TXT", Lines({"#7", "#", "#"}), konfig1, 126, __OGrupa, 14},
      {"request file missing", "", konfig1, 126, __OGrupa, 6},
      {"request header malformed", Lines({"#1", "$1"}), konfig1, 126, __OGrupa, 11},
      {"KONFIG.TXT missing", in1, "", 126, __OGrupa, 7},
      {"KONFIG.TXT line without timeout", in1, Lines({"$1\tCOM1:9600:MUX0:1"}), 126, __OGrupa, 13},
      {"KONFIG.TXT port part malformed", in1, Lines({"$1\tLPT1\t5\tNelbo"}), 126, __OGrupa, 16},
      {"data set the type does not hold", in1, konfig1, 23, __OKartRab, 24},
      {"identity read of a first-generation register", in1, konfig1, 23, __X000012X, 24},
      {"label-printer read of a register", in1, konfig1, 126, __X000001X, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFile("in");
    DeleteFile("KONFIG.TXT");
    if (!c.in.empty()) writeFile("in", c.in);
    if (!c.konfig.empty()) writeFile("KONFIG.TXT", c.konfig);
    zorpisim::SetRegister(c.type, 1);
    EXPECT_EQ(c.expected, Call(c.read, "in", "out"));
  }
}

// Every read answers 8 when its answer file cannot be made, both for a read-only directory and for
// a directory already in the file's place.
TEST_F(DataSetTest, AnAnswerFileThatCannotBeCreatedGivesTheOutputFileError) {
  struct Case {
    const char* what;
    uint8_t (*read)(char*, char*);
  };
  const Case cases[] = {
      {"data set", __OGrupa}, {"goods", __TowarMax}, {"register number", __ONrKasy}};
  {
    // A read-only data directory: the request file is there, no new file can be made.
    FrozenDir readOnly;
    ASSERT_TRUE(readOnly.ok());
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(8, Call(c.read, "in", "out.txt"));
    }
  }
  // Checked after the inner block closes, so the directory is writable again for create_directory
  // below.
  EXPECT_FALSE(FileExists("out.txt"));
  // A directory in the answer file's place.
  std::filesystem::create_directory("out.txt");
  EXPECT_EQ(8, Call(__OGrupa, "in", "out.txt"));
}

// The names are checked before any file is read: an empty request name gives 1, an empty answer
// name 3, an answer name equal to the request's apart from case ("in", "IN") 5, an answer named
// konfig.txt 4, and a write with an empty name 1.
TEST_F(DataSetTest, NamesOfTheCallAreChecked) {
  EXPECT_EQ(1, Call(__OGrupa, "", "grupa.txt"));
  EXPECT_EQ(3, Call(__OGrupa, "in", ""));
  EXPECT_EQ(5, Call(__OGrupa, "in", "IN"));
  EXPECT_EQ(4, Call(__OGrupa, "in", "konfig.txt"));
  EXPECT_EQ(1, Call(__ZGrupa, ""));
}

TEST_F(DataSetTest, MalformedDataFileIsRefusedWithTheLineWhereItStopped) {
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tA", "2\tB"}));
  EXPECT_EQ(11, Call(__ZGrupa, "grupa.txt"));
  const auto raport = fileLines("raport.txt");
  ASSERT_GE(raport.size(), 11u);
  EXPECT_EQ("$5", raport[6]);
  EXPECT_TRUE(zorpisim::StoredLines("grupa").empty());

  // Only two header lines give 11; the three header lines with no data line give 10.
  writeFile("grupa.txt", Lines({"#1", "#"}));
  EXPECT_EQ(11, Call(__ZGrupa, "grupa.txt"));
  writeFile("grupa.txt", Lines({"#1", "#", "#"}));
  EXPECT_EQ(10, Call(__ZGrupa, "grupa.txt"));
}

TEST_F(DataSetTest, RaportTxtIsWrittenForEveryCall) {
  ASSERT_EQ(0, Call(__OGrupa, "in", "grupa.txt"));
  const auto raport = fileLines("raport.txt");
  ASSERT_EQ(11u, raport.size());
  EXPECT_EQ("#1", raport[0]);
  EXPECT_EQ("$__OGrupa", raport[3]);
  EXPECT_EQ("$0", raport[5]);
  EXPECT_EQ("$0", raport[10]);
}

// The failure is armed for __ZWiad only, so the __ZGrupa call in between leaves it armed; key 11
// is a one-based report line, and "$6C05" shows up at index 10. The second __ZWiad call gets 0, so
// the failure is used once.
TEST_F(DataSetTest, InjectedErrorComesBackOnceWithItsRaportLines) {
  ASSERT_TRUE(zorpisim::FailNextCall(234, "__ZWiad", {{11, "$6C05"}}));
  writeFile("grupa.txt", Lines({"#1", "#", "#", "$1\tA"}));
  EXPECT_EQ(0, Call(__ZGrupa, "grupa.txt"));  // another function: not this one
  writeFile("wiad.txt", Lines({"#1", "#", "#", "$1\tTEKST"}));
  EXPECT_EQ(234, Call(__ZWiad, "wiad.txt"));
  EXPECT_EQ("$6C05", fileLines("raport.txt").at(10));
  EXPECT_EQ(0, Call(__ZWiad, "wiad.txt"));

  // With no function named, whatever call comes next takes the 21.
  ASSERT_TRUE(zorpisim::FailNextCall(21));
  EXPECT_EQ(21, Call(__OGrupa, "in", "grupa.txt"));
}

// The short form has ten tab-separated fields after "$" and is taken; the same line with an empty
// field inserted, eleven fields, is refused with 11.
TEST_F(DataSetTest, GoodsRefusedByTheRegisterGiveItsErrorNumbers) {
  struct Case {
    const char* what;
    std::string line;
    uint8_t expected;
  };
  const Case cases[] = {
      {"PLU above the capacity of type 134", GoodsLine(8192, "X"), 105},
      {"tax rate 8", GoodsLine(5, "X", 8), 103},
      {"blank name", GoodsLine(5, ""), 220},
      {"eleven fields", "$00005\tX\t1\t1\t0\t1\t0\t\t100\t0\t0", 11},
      {"short form", "$00005\tX\t1\t1\t0\t1\t0\t590123\t100\t0", 0},
  };
  zorpisim::SetRegister(134, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("towary.txt", Lines({"#1", "#", "#", c.line}));
    EXPECT_EQ(c.expected, Call(__ZTowar, "towary.txt"));
  }
}

TEST_F(DataSetTest, DuplicateNameGives222WithBothPluNumbersInRaportLine9) {
  writeFile("towary.txt", Lines({"#1", "#", "#", GoodsLine(1234, "CUKIER")}));
  ASSERT_EQ(0, Call(__ZTowar, "towary.txt"));
  writeFile("towary.txt", Lines({"#1", "#", "#", GoodsLine(6, "SOL"), GoodsLine(7, "CUKIER")}));
  EXPECT_EQ(222, Call(__ZTowar, "towary.txt"));
  const auto raport = fileLines("raport.txt");
  EXPECT_EQ("$5", raport.at(6));
  EXPECT_EQ("$7\tCUKIER\t$1234", raport.at(8));
  EXPECT_EQ(2u, zorpisim::StoredLines("towary").size());  // PLU 6 went in before the stop
}

// Unlike __ZTowar, this write answers every item and goes on past a refusal: PLU 1 gets 0, PLU 2
// gets 222 with the clashing PLU 00007, and PLU 3 with tax rate 9 gets 103. The call returns item
// 2's 222, and PLUs 7 and 1 are stored.
TEST_F(DataSetTest, GoodsWriteWithAnswerAnswersEveryItem) {
  writeFile("towary.txt", Lines({"#1", "#", "#", GoodsLine(7, "CUKIER")}));
  ASSERT_EQ(0, Call(__ZTowar, "towary.txt"));
  writeFile("article.mod", Lines({"#1", "#", "#", GoodsLine(1, "SOL"), GoodsLine(2, "CUKIER"),
                                  GoodsLine(3, "PIEPRZ", 9)}));
  EXPECT_EQ(222, Call(__ZBPTowar, "article.mod", "article.out"));
  EXPECT_EQ(
      (std::vector<std::string>{"#1", "#", "#", "$00001\t0", "$00002\t222\t00007", "$00003\t103"}),
      fileLines("article.out"));
  EXPECT_EQ(2u, zorpisim::StoredLines("towary").size());
}

TEST_F(DataSetTest, GoodsRangeCountAndListedErase) {
  writeFile("towary.txt",
            Lines({"#1", "#", "#", GoodsLine(1, "A"), GoodsLine(2, "B"), GoodsLine(300, "C")}));
  ASSERT_EQ(0, Call(__ZTowar, "towary.txt"));
  // The largest stored PLU, 300, is answered in decimal.
  ASSERT_EQ(0, Call(__ONrTowar, "in", "out"));
  EXPECT_EQ("$300", fileLines("out").at(3));  // decimal; the "$" marks the data line

  // Of the listed PLUs 2, 3 and 300, only those stored are answered; 3 is left out.
  writeFile("in", Lines({"#1", "#", "#", "$2", "$3", "$300"}));
  ASSERT_EQ(0, Call(__OTowar, "in", "part.txt"));
  EXPECT_EQ((std::vector<std::string>{"#1", "#", "#", GoodsLine(2, "B"), GoodsLine(300, "C")}),
            fileLines("part.txt"));

  // Erasing PLU 2 from 1, 2 and 300 leaves two; __KTowMax then clears the rest.
  writeFile("article.clr", Lines({"#1", "#", "#", "$00002"}));
  ASSERT_EQ(0, Call(__KTowar, "article.clr"));
  EXPECT_EQ(2u, zorpisim::StoredLines("towary").size());
  ASSERT_EQ(0, Call(__KTowMax, "in"));
  EXPECT_TRUE(zorpisim::StoredLines("towary").empty());
}

// A type 140 register with number 12 answers the number both in the header ("#12") and in the data
// line; the type query puts 12 first and 140 last in its data line.
TEST_F(DataSetTest, RegisterNumberAndTypeQueriesAnswerInTheirLayouts) {
  zorpisim::SetRegister(140, 12);
  ASSERT_EQ(0, Call(__ONrKasy, "in", "out1.txt"));
  EXPECT_EQ((std::vector<std::string>{"#12", "#", "#", "$12"}), fileLines("out1.txt"));
  ASSERT_EQ(0, Call(__OTypUrz, "in", "typ.out"));
  const auto typ = fileLines("typ.out");
  ASSERT_EQ(4u, typ.size());
  EXPECT_EQ("$12\t3\t140", typ[3]);

  writeFile("nrkasy.txt", Lines({"#1", "#", "#", "$7"}));
  // Writing number 7 to register 12 gives 22 while the number check is on; with it off the number
  // is written, and the check is switched back on so the tests after this one run with it.
  EXPECT_EQ(22, Call(__ZNrKasy, "nrkasy.txt"));  // the register has number 12
  _SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia(false);
  ASSERT_EQ(0, Call(__ZNrKasy, "nrkasy.txt"));
  EXPECT_EQ("7", zorpisim::RegisterValue("number"));
  _SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia(true);
}

// Status bits become items: item n is bit (n-1)%8 of byte (n-1)/8+1, and items 1 to 33 stand at
// out[8+n]. Byte 1 is 0x0B, with bits 0 and 3 set and bit 2 clear, so items 1 and 4 are 1 and item
// 3 is 0; byte 4, 0x20, sets bit 5, item 30.
TEST_F(DataSetTest, IdentityAnswerCarriesStatusItemsAndUserData) {
  zorpisim::SetRegisterValue("status", "0B 81 00 20 01");
  writeFile("in", Lines({"#1", "#2 ", "#"}));
  ASSERT_EQ(0, Call(__X000012X, "in", "out"));
  const auto out = fileLines("out");
  // The three header lines and four blocks of 6, 34, 1 and 6 lines; the 40 characters of out[44]
  // are 3 spaces, the 16 of the shop's name and 21 spaces.
  ASSERT_EQ(3u + 6 + 34 + 1 + 6, out.size());
  EXPECT_EQ("$ZOR00000001\t1\t126", out[3]);
  EXPECT_EQ("$23.00\t8.00\t5.00\t0.00\tZWOLNIONA\tREZERWA\tREZERWA", out[5]);
  EXPECT_EQ("$1\t1", out[9]);    // item 1: byte 1 bit 0
  EXPECT_EQ("$3\t0", out[11]);   // item 3: byte 1 bit 2
  EXPECT_EQ("$4\t1", out[12]);   // item 4: byte 1 bit 3
  EXPECT_EQ("$13\t0", out[21]);  // item 13: byte 2 bit 4
  EXPECT_EQ("$16\t1", out[24]);  // item 16: byte 2 bit 7
  EXPECT_EQ("$30\t1", out[38]);  // item 30: byte 4 bit 5
  EXPECT_EQ("$33\t1", out[41]);  // item 33: fifth byte bit 0
  EXPECT_EQ("$48\t0", out[43]);
  // Kept padded to the printer's 40 characters, the wide line too.
  EXPECT_EQ("$1\t   SKLEP SYMULOWANY" + std::string(21, ' ') + "\t1\t0", out[44]);
}

TEST_F(DataSetTest, CommandSequenceAnswersStatusBytesAndChangesTheRegister) {
  zorpisim::SetRegisterValue("status", "33 11 00 00 00");
  writeFile("in", Lines({"#1", "#", "#", "$0x9B\t1\t0\t0", "$0x94\t1\t0\t0", "$0x95\t1\t0\t0",
                         "$0x96\t1\t0\t0", "$0xD0\t15\t0\t0"}));
  ASSERT_EQ(0, Call(__PoSekwSt, "in", "out"));
  const auto out = fileLines("out");
  ASSERT_EQ(8u, out.size());
  // An answer line repeats the request's four fields and adds three; here 0x9B answers status byte
  // 1 (33) and 0x94 answers status byte 2 (11).
  EXPECT_EQ("$0x9B\t1\t0\t0\t0\t1\t33", out[3]);
  EXPECT_EQ("$0x94\t1\t0\t0\t0\t1\t11", out[4]);
  EXPECT_EQ("$0xD0\t15\t0\t0\t0\t15\t08, FC, 03, 20, 01, F4, 00, 00, 40, 00, 80, 00, 80, 00, 00",
            out[7]);

  // Clock record 24-12-31 23:59 clears the erased-clock bit.
  writeFile("in",
            Lines({"#1", "#", "#", "$0x34\t1\t10\t0\t0x2:0x4:0x1:0x2:0x3:0x1:0x2:0x3:0x5:0x9"}));
  // Status byte 2 goes from 0x11 to 0x01: bit 4 is cleared.
  ASSERT_EQ(0, Call(__PoSekwSt, "in", "out"));
  EXPECT_EQ("33 01 00 00 00", zorpisim::RegisterValue("status"));

  // Fiscalisation with rates A 23 %, B exempt, C to G reserved.
  writeFile("in", Lines({"#1", "#", "#",
                         "$0x72\t0\t20\t1\t0x66:0x66:0x66:0x66:0x66:0x66:0x08:0xFC:0x40:0x00:"
                         "0x80:0x00:0x80:0x00:0x80:0x00:0x80:0x00:0x80:0x00"}));
  ASSERT_EQ(0, Call(__PoSekwSt, "in", "out"));
  // Fiscalisation sets bit 3 of status byte 1: 0x33 becomes 0x3B. The rates are read as big-endian
  // pairs: 0x08 0xFC is 2300 (23.00 %), 0x40 0x00 is 16384 for exempt, and 0x80 0x00 is 32768 for
  // reserved.
  EXPECT_EQ("$0x72\t0\t20\t1\t0\t1\t06", fileLines("out").at(3));
  EXPECT_EQ("3B 01 00 00 00", zorpisim::RegisterValue("status"));
  EXPECT_EQ("2300 16384 32768 32768 32768 32768 32768", zorpisim::RegisterValue("tax"));

  // Command 0x99 makes the whole call return 24.
  writeFile("in", Lines({"#1", "#", "#", "$0x99\t1\t0\t0"}));
  EXPECT_EQ(24, Call(__PoSekwSt, "in", "out"));
}

// With a modem line (MUX2, fifth field for the modem), reads give 30 until __ModStart. __ModStart
// needs modkonf.txt (27 without it), a second start gives 29, and a second stop gives 30. A
// changed password subfield makes the start fail with 39.
TEST_F(DataSetTest, ModemLinkNeedsItsConfigurationAndPassword) {
  writeFile("KONFIG.TXT", Lines({"$1\tCOM2:9600:MUX2:1\t5\tNelbo\tT123456:TRAMSOLD:30:60:3"}));
  EXPECT_EQ(30, Call(__OGrupa, "in", "grupa.txt"));
  EXPECT_EQ(27, Call(__ModStart, "in"));
  writeFile("modkonf.txt", Lines({";plik", "$AT&F0", "$ATE1"}));
  ASSERT_EQ(0, Call(__ModStart, "in"));
  EXPECT_EQ(29, Call(__ModStart, "in"));
  EXPECT_EQ(0, Call(__OGrupa, "in", "grupa.txt"));
  ASSERT_EQ(0, Call(__ModStop, "in"));
  EXPECT_EQ(30, Call(__ModStop, "in"));

  writeFile("KONFIG.TXT", Lines({"$1\tCOM2:9600:MUX2:1\t5\tNelbo\tT123456:ZLEHASLO:30:60:3"}));
  EXPECT_EQ(39, Call(__ModStart, "in"));
}

TEST_F(DataSetTest, CallLogHoldsFunctionArgumentsFilesAndResultWithoutPasswords) {
  zorpisim::ClearCallLog();
  writeFile("KONFIG.TXT",
            Lines({"$1\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:10.0.0.7:3001:TAJNE123:5:3"}));
  // The failed call is logged all the same, with its arguments, its result, the lines of its files
  // and, in KONFIG.TXT, the fifth subfield of the LAN field masked; the setting call after it is
  // logged too, with its argument spelled "false".
  EXPECT_EQ(39, Call(__OGrupa, "in", "grupa.txt"));
  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  const auto calls = zorpisim::LoggedCalls();
  ASSERT_EQ(2u, calls.size());
  EXPECT_EQ("__OGrupa", calls[0].function);
  EXPECT_EQ((std::vector<std::string>{"in", "grupa.txt"}), calls[0].args);
  EXPECT_EQ(39, calls[0].result);
  EXPECT_EQ((std::vector<std::string>{"#1", "#", "#"}), calls[0].files.at("in"));
  EXPECT_EQ(std::vector<std::string>{"$1\tCOM1:9600:MUX5:1\t5\tNelbo\tAnyString:3001:10.0.0.7:3001:"
                                     "********:5:3"},
            calls[0].files.at("KONFIG.TXT"));
  EXPECT_EQ("_UstawieniePozostawiacOtwartyPortSzeregowy", calls[1].function);
  EXPECT_EQ(std::vector<std::string>{"false"}, calls[1].args);
}

// The masking follows the field's kind: the fifth subfield for LAN in any case of letters, the
// second for a modem, and the whole field when the kind is not known.
TEST_F(DataSetTest, CallLogMasksThePasswordOfEveryDataSetThatHasOne) {
  struct Przypadek {
    const char* opis;
    std::string konfig;
    std::string oczekiwana;
  } konfigi[] = {
      {"LAN spelled in lower case",
       "$1\tcom1:9600:mux5:1\t5\tNelbo\tAnyString:3001:h:3001:TAJNE123:5:3",
       "$1\tcom1:9600:mux5:1\t5\tNelbo\tAnyString:3001:h:3001:********:5:3"},
      {"modem", "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT123:TAJNE123:30:60:3",
       "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT123:********:30:60:3"},
      {"a field 5 of no known kind", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\tTAJNE123",
       "$1\tCOM1:9600:MUX0:1\t5\tNelbo\t********"},
  };
  for (const auto& k : konfigi) {
    SCOPED_TRACE(k.opis);
    zorpisim::ClearCallLog();
    writeFile("KONFIG.TXT", Lines({k.konfig}));
    Call(__OGrupa, "in", "grupa.txt");
    ASSERT_FALSE(zorpisim::LoggedCalls().empty());
    EXPECT_EQ(zorpisim::LoggedCalls()[0].files.at("KONFIG.TXT"),
              std::vector<std::string>{k.oczekiwana});
  }
  writeFile("KONFIG.TXT", Lines({"$1\tCOM1:9600:MUX0:1\t5\tNelbo"}));
  // Only the third data line of ustdod.txt is masked, even the sixteen zeros stay; in a cashiers'
  // file the third field is masked, and kasa.txt shows that this goes by the function called, not
  // by the file's name.
  const std::vector<std::string> ustdod = {"$0", "$0000000000000000", "$TAJNE123", "$3"};
  writeFile("ustdod.txt", Lines({"#1", "#", "#", ustdod[0], ustdod[1], ustdod[2], ustdod[3]}));
  writeFile("rkasjer.txt", Lines({"#1", "#", "#", "$1\tJAN\t1234\t1", "$2\tEWA\t9876\t2"}));
  writeFile("kasa.txt", Lines({"#1", "#", "#", "$1\tJAN\t1234\t1"}));
  zorpisim::ClearCallLog();
  Call(__X000026X, "ustdod.txt");
  Call(__ZRKasjer, "rkasjer.txt");
  Call(__ZRKasjer, "kasa.txt");  // cashiers under a name of the user's own
  const auto calls = zorpisim::LoggedCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(
      calls[0].files.at("ustdod.txt"),
      (std::vector<std::string>{"#1", "#", "#", "$0", "$0000000000000000", "$********", "$3"}));
  EXPECT_EQ(
      calls[1].files.at("rkasjer.txt"),
      (std::vector<std::string>{"#1", "#", "#", "$1\tJAN\t********\t1", "$2\tEWA\t********\t2"}));
  EXPECT_EQ(calls[2].files.at("kasa.txt").at(3), "$1\tJAN\t********\t1");
}

TEST_F(DataSetTest, AnswerFilesHoldingPasswordsAreForTheirOwnerOnly) {
  zorpisim::StoreLines("ustdod", {"$0", "$0000000000000000", "$TAJNE123"});
  zorpisim::StoreLines("rkasjer", {"$1\tJAN\t1234\t1"});
  ASSERT_EQ(0, Call(__X000027X, "in", "ustdod.txt"));
  ASSERT_EQ(0, Call(__ORKasjer, "in", "rkasjer.txt"));
  for (const char* plik : {"ustdod.txt", "rkasjer.txt"}) {
    struct stat st {};
    ASSERT_EQ(0, ::stat(NativePath(plik).c_str(), &st)) << plik;
    // Neither group nor others may have any permission bit on these answer files.
    EXPECT_EQ(st.st_mode & 077, 0u) << plik;
  }
}

TEST_F(DataSetTest, CashServerFileNamesTheConfigurationAndReportFiles) {
  writeFile("konfig.tx2", Lines({"$1\tCOM3:19200:MUX0:1\t5\tNelbo"}));
  DeleteFile("KONFIG.TXT");
  const UINT id = RegisterWindowMessage("NELBOMESSAGE2");
  writeFile("serwer2", Lines({"$0dh:0ah", "$KONFIG.TX2", "$RAPORT.TX2", "$KOMENT.TX2",
                              "$MODKONF.TX2", "$ECRTBUF.TX2", "$" + std::to_string(id) + ":123458",
                              "$0", "$0", "$1", "$1", "$0", "$0"}));
  writeFile("towary.tx2", Lines({"#1", "#", "#", GoodsLine(1, "A")}));
  ASSERT_EQ(0, Call(__ZBPTowar, "towary.tx2;out2;serwer2", ""));
  EXPECT_TRUE(FileExists("raport.tx2"));
  EXPECT_FALSE(FileExists("raport.txt"));
  EXPECT_EQ((std::vector<std::string>{"#1", "#", "#", "$00001\t0"}), fileLines("out2"));
  EXPECT_EQ(1u, zorpisim::StoredLines("towary", "COM3").size());
  // The message posted during the call is handled here, inside this test.
  Application->ProcessMessages();  // the progress message posted for the one good
}

}  // namespace

namespace {

class RegisterStateTest : public ZorpiTest {};

// A garbled ECRTBUF.TXT gives 60 on every call until it is deleted; the next successful call
// writes it again with the port and the register's type.
TEST_F(RegisterStateTest, AnUnreadableRegisterTypeBufferIsReportedUntilItIsDeleted) {
  writeFile("ECRTBUF.TXT", "garbage\r\n");
  EXPECT_EQ(60, Call(__X000012X, "in", "out"));
  ASSERT_TRUE(DeleteFile("ECRTBUF.TXT"));
  EXPECT_EQ(0, Call(__X000012X, "in", "out"));
  EXPECT_EQ("$COM1\t126\r\n", readFile("ECRTBUF.TXT"));
}

// A register held at 19200 does not answer (21) until KONFIG.TXT names that speed too.
TEST_F(RegisterStateTest, ARegisterSetToAnotherSpeedDoesNotAnswer) {
  zorpisim::SetRegisterValue("speed", "19200");
  EXPECT_EQ(21, Call(__OGrupa, "in", "grupa.txt"));
  writeFile("KONFIG.TXT", Lines({"$1\tCOM1:19200:MUX0:1\t5\tNelbo"}));
  EXPECT_EQ(0, Call(__OGrupa, "in", "grupa.txt"));
}

// Two registers on COM1 behind a multiplexer: the "#2" header sends the write to register 2,
// stored under "COM1-K2", while register 1's memory under "COM1-K1" stays empty.
TEST_F(RegisterStateTest, RegistersBehindAMultiplexerKeepTheirOwnMemory) {
  writeFile("KONFIG.TXT",
            Lines({"$1\tCOM1:9600:MUX1:1\t5\tNelbo", "$2\tCOM1:9600:MUX1:2\t5\tNelbo"}));
  zorpisim::SetRegister(126, 2, "COM1-K2");
  writeFile("grupa.txt", Lines({"#2", "#", "#", "$1\tDRUGA"}));
  ASSERT_EQ(0, Call(__ZGrupa, "grupa.txt"));
  EXPECT_EQ(std::vector<std::string>{"$1\tDRUGA"}, zorpisim::StoredLines("grupa", "COM1-K2"));
  EXPECT_TRUE(zorpisim::StoredLines("grupa", "COM1-K1").empty());
  EXPECT_EQ(0, Call(__OGrupa, "in", "grupa.txt"));  // register 1 on channel 1
  EXPECT_EQ((std::vector<std::string>{"#1", "#", "#"}), fileLines("grupa.txt"));
}

}  // namespace

namespace {

class DeviceTypeTest : public ZorpiTest {};

// 0 where the type holds the set, 24 where it does not; type 140 has both answers, 0 for cashier
// kinds and 24 for signal parameters.
TEST_F(DeviceTypeTest, EachTypeAnswersForTheDataSetsItHolds) {
  struct Case {
    int type;
    uint8_t (*read)(char*, char*);
    const char* what;
    uint8_t expected;
  };
  const Case cases[] = {
      {103, __OKartRab, "discount cards of KESTR", 0},
      {134, __OKartRab, "discount cards of NUVO QOZ", 24},
      {116, __ODefKlaw, "key definitions of XEQ", 0},
      {100, __ODefKlaw, "key definitions of NUVO", 24},
      {140, __ORodzKas, "cashier kinds of a newer register", 0},
      {104, __ORodzKas, "cashier kinds of an older register", 24},
      {121, __OSygPara, "signal parameters", 0},
      {140, __OSygPara, "signal parameters of KESTR QOZ E", 24},
      {61, __X000019X, "label texts of a label printer", 0},
      {126, __X000019X, "label texts of a register", 24},
      {37, __OZegar, "clock of a label printer", 0},
      {146, __OZegar, "clock of a price checker", 24},
      {146, __TowarMax, "goods of a price checker", 0},
      {36, __TowarMax, "goods of the programmer", 24},
      {123, __OTWagMax, "scale assignments of the scale controller", 0},
      {123, __OGrupa, "groups of the scale controller", 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zorpisim::SetRegister(c.type, 1);
    EXPECT_EQ(c.expected, Call(c.read, "in", "out"));
  }
}

}  // namespace

namespace {

class SpeedTest : public ZorpiTest {};

// The program's speed change from 9600 to 57600 b/s, through 19200.
TEST_F(SpeedTest, ARegisterHeldAtASpeedFollowsItsSpeedSettings) {
  zorpisim::SetRegisterValue("speed", "9600");
  auto konfig = [&](int speed) {
    writeFile("KONFIG.TXT", Lines({"$1\tCOM1:" + std::to_string(speed) + ":MUX0:1\t1\tNelbo"}));
  };
  writeFile("in1", Lines({"#1", "#", "#", "$6\t1"}));
  writeFile("in2", Lines({"#1", "#", "#", "$17\t1"}));
  konfig(9600);
  // Setting byte 6 makes the register go from 9600 to 19200, while KONFIG.TXT still says 9600.
  ASSERT_EQ(0, Call(__ZBajty, "in1"));
  EXPECT_EQ("19200", zorpisim::RegisterValue("speed"));
  EXPECT_EQ(21, Call(__ZDNBajty, "in2"));  // still at 9600 on the PC side
  konfig(19200);
  ASSERT_EQ(0, Call(__ZDNBajty, "in2"));
  konfig(57600);
  ASSERT_EQ(0, Call(__ZDNBajty, "in2"));
  EXPECT_EQ("57600", zorpisim::RegisterValue("speed"));
  ASSERT_EQ(0, Call(__OBajtMax, "in", "bajty.txt"));
  // The three header lines and 120 data lines; "$6\t1" is the sixth data line, at index 8.
  EXPECT_EQ(123u, fileLines("bajty.txt").size());
  EXPECT_EQ("$6\t1", fileLines("bajty.txt").at(8));
}

}  // namespace

namespace {

class ClockTest : public ZorpiTest {};

// With status byte 2 at 0x11 as above, both identification reads give 101; once the clock has been
// set they answer again.
TEST_F(ClockTest, AnErasedClockAnswersTheIdentificationWith101UntilItIsSet) {
  zorpisim::SetRegisterValue("status", "33 11 00 00 00");
  EXPECT_EQ(101, Call(__OTypUrz, "in", "typ.out"));
  EXPECT_EQ(101, Call(__X000012X, "in", "out"));
  // The ten digits go in pairs, 25 01 15 08 30, and come back as "$25-01-15\t08:30".
  writeFile("in",
            Lines({"#1", "#", "#", "$0x34\t1\t10\t0\t0x2:0x5:0x0:0x1:0x1:0x5:0x0:0x8:0x3:0x0"}));
  ASSERT_EQ(0, Call(__PoSekwSt, "in", "out"));
  writeFile("in", Lines({"#1", "#", "#"}));
  EXPECT_EQ(0, Call(__OTypUrz, "in", "typ.out"));
  ASSERT_EQ(0, Call(__OZegar, "in", "out"));
  const auto out = fileLines("out");
  ASSERT_EQ(4u, out.size());
  EXPECT_EQ("$25-01-15\t08:30", out[3]);
}

}  // namespace
