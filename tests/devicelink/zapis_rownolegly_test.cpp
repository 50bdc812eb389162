// The parallel write's pieces: the model texts, the configuration line of a row, the type and
// number query on a raw port, the library copies' folder and a row's thread.
#include "devicelink/zapis_rownolegly.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "devicelink/D2BCKonw.h"
#include "platform/fileutils.h"
#include "tests/settings/pty.h"
#include "tests/support/fixture.h"

namespace {

struct Model {
  int kod;
  const char* tekst;
};
void PrintTo(const Model& p, std::ostream* os) {
  *os << "type " << p.kod;
}

class ModelTest : public ::testing::TestWithParam<Model> {};

TEST_P(ModelTest, NamesTheDevice) {
  EXPECT_EQ(GetParam().tekst, ZamienNumerNaTypKasy(static_cast<uint8_t>(GetParam().kod)));
}

INSTANTIATE_TEST_SUITE_P(
    Kody, ModelTest,
    ::testing::Values(Model{15, "KALVOR-350 6143 PLU                "},
                      Model{57, "KONTROLER CEN, 30719 PLU "}, Model{61, "UQI 20000 PLU,"},
                      Model{102, "PEMU 2047 PLU"}, Model{116, "XEQ 6153 PLU"},
                      Model{121, "KESTR QOZ 20479 PLU"}, Model{122, "KESTR QOZ 40959 PLU"},
                      Model{126, "KESTR QOZ 61439 PLU"}, Model{132, "TAVI 511 PLU,"},
                      Model{165, "PEMU E"}, Model{168, "KESTR QOZ E 61439 PLU"},
                      Model{171, "TAVI E 3071 PLU"},
                      Model{146, "SPRAWDZARKA QAT/QBT/QCT 65535 PLU"},
                      Model{0, "NIEZNANE URZĄDZENIE"}, Model{124, "NIEZNANE URZĄDZENIE"}),
    [](const ::testing::TestParamInfo<Model>& i) { return "Type" + std::to_string(i.param.kod); });

class KonfigRownoleglyTest : public MarbolTest {};

// Two rows with different numbers, ports and speeds go to separate files, so the test can see that
// the number, the COM port and the speed each follow the arguments while the rest of the line
// stays fixed. The file must be owner-only (0600), and success shows no box.
TEST_F(KonfigRownoleglyTest, TheRowsLineIsADirectConnectionOfItsOwnRegister) {
  ASSERT_TRUE(TworzKonfigDlaPracyRownoleglej(1, 3, 9600, "konfig.tx1"));
  ASSERT_TRUE(TworzKonfigDlaPracyRownoleglej(99, 12, 28800, "konfig.tx2"));
  EXPECT_EQ("$1\tCOM3:9600:MUX0:1\t5\tNelbo\r\n", readFile("konfig.tx1"));
  EXPECT_EQ("$99\tCOM12:28800:MUX0:1\t5\tNelbo\r\n", readFile("konfig.tx2"));
  struct stat st {};
  ASSERT_EQ(0, ::stat("konfig.tx1", &st));
  EXPECT_EQ(0600u, st.st_mode & 0777u);
  EXPECT_TRUE(boxes.empty());
}

// No register of its own is made up for a row: the line would reach another register's port.
TEST_F(KonfigRownoleglyTest, ANumberOutsideTheRegistersIsRefusedAndTold) {
  // The checks try 0 and 100, just outside 1..99, and 150. boxes is cleared for each value, so the
  // single box counted belongs to that value alone. SCOPED_TRACE takes int{nr} so the number
  // prints as a number, not as a character.
  for (uint8_t nr : {uint8_t{0}, uint8_t{100}, uint8_t{150}}) {
    SCOPED_TRACE(int{nr});
    boxes.clear();
    EXPECT_FALSE(TworzKonfigDlaPracyRownoleglej(nr, 3, 9600, "konfig.tx1"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Nieprawidłowy numer kasy: " + std::to_string(nr) +
                                 ". Numer kasy musi być liczbą od 1 do 99.");
    EXPECT_EQ(boxes[0].title, "Błędna konfiguracja");
    EXPECT_FALSE(FileExists("konfig.tx1"));
  }
}

TEST_F(KonfigRownoleglyTest, AFileThatCannotBeMadeIsAFailure) {
  // FrozenDir on the current directory keeps the file from being created. The failure must still
  // show its box and leave no partial file behind.
  FrozenDir zamrozony(".");
  ASSERT_TRUE(zamrozony.ok());
  EXPECT_FALSE(TworzKonfigDlaPracyRownoleglej(1, 1, 9600, "konfig.tx1"));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ("Nie zapamiętano parametrów komunikacji.", boxes.back().text);
  EXPECT_FALSE(FileExists("konfig.tx1"));
}

// What the far end answers to the two queries, and what the query makes of it.
struct Odpowiedz {
  const char* nazwa;
  std::string bajty;
  // wynik is the code OdczytajTypINrKasy must return for bajty. The type and number it reads are
  // checked only when that code is 0.
  uint8_t wynik;
};
void PrintTo(const Odpowiedz& p, std::ostream* os) {
  *os << p.nazwa;
}

class ZapytanieTest : public MarbolTest, public ::testing::WithParamInterface<Odpowiedz> {};

TEST_P(ZapytanieTest, ReadsTypeAndNumber) {
  // Pty kasa(7) gives port 7 a far end. The reply bytes are sent before the query, so they are
  // already waiting in the port when the query reads its answer.
  Pty kasa(7);
  ASSERT_TRUE(kasa.ok());
  ASSERT_TRUE(OtworzPort(7, 19200));
  ASSERT_TRUE(kasa.send(GetParam().bajty));
  uint8_t typ = 0;
  std::string nr;
  EXPECT_EQ(GetParam().wynik, OdczytajTypINrKasy(typ, nr));
  // The port is closed in every case, whatever code came back, so the next case can open it again.
  UnInitializePort();
  if (GetParam().wynik == 0) {
    EXPECT_EQ(126, typ);
    EXPECT_EQ("42", nr);
  }
}

// Each case is named by its nazwa. The cases are a full answer, silence, a single wrong or refused
// byte, a refused second query, and a number one byte short.
INSTANTIATE_TEST_SUITE_P(
    Odpowiedzi, ZapytanieTest,
    ::testing::Values(Odpowiedz{"Answered", std::string("\x06\x7E\x06") + "42", 0},
                      Odpowiedz{"Silent", "", 21}, Odpowiedz{"Nak", "\x15", 24},
                      Odpowiedz{"OtherByte", "A", 23},
                      Odpowiedz{"NakToTheNumber", std::string("\x06\x7E\x15"), 24},
                      Odpowiedz{"NumberCutShort", std::string("\x06\x7E\x06") + "4", 21}),
    [](const ::testing::TestParamInfo<Odpowiedz>& i) { return i.param.nazwa; });

TEST_F(ZapytanieTest, APortThatCannotBeOpenedIsNotQueried) {
  // The port path points at a name under the data directory that the test never creates. Opening
  // fails, and the query must return its own code without reading anything.
  ASSERT_TRUE(zorpisim::SetPortPath(8, dataDir() + "/brak"));
  EXPECT_FALSE(OtworzPort(8, 19200));
  uint8_t typ = 0;
  std::string nr;
  EXPECT_EQ(20, OdczytajTypINrKasy(typ, nr));
}

TEST(FolderKopiiTest, HoldsTheCopiesForItsOwnerOnlyAndGoesWithThem) {
  std::string sciezka, kopia;
  {
    // The folder lives only inside this block. Its path is saved outside the block so the test can
    // check that the destructor removed it.
    TFolderKopiiBiblioteki folder;
    sciezka = folder.Sciezka();
    ASSERT_FALSE(sciezka.empty());
    struct stat st {};
    ASSERT_EQ(0, ::stat(sciezka.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777u);
    std::string powod;
    // Kopia(3, powod) names the copy with the number as the last character of the extension, and
    // it leaves powod empty on success.
    kopia = folder.Kopia(3, powod);
    EXPECT_EQ(sciezka + "/ZORPI.DL3", kopia);
    EXPECT_TRUE(powod.empty());
    EXPECT_TRUE(std::filesystem::exists(kopia));
  }
  EXPECT_FALSE(std::filesystem::exists(sciezka));
}

class WatekWierszaTest : public MarbolTest {};

TEST_F(WatekWierszaTest, ACopyWithoutTheWriteFunctionFailsItsRowWithTheReason) {
  // A library that loads but is not the device library.
  Dl_info info{};
  // dladdr fills info.dli_fname with the path of the loaded object that holds FileExists. It
  // returns 0 when the address is in no loaded object.
  ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&FileExists), &info));
  std::vector<std::string> log;
  std::vector<std::pair<int, std::string>> stany;
  TWidokZapisu widok;
  widok.Dopisz = [&](const std::string& l) { log.push_back(l); };
  widok.UstawStan = [&](int w, const std::string& t) { stany.emplace_back(w, t); };
  TUchwytBiblioteki uchwyt;
  std::string powod;
  // The copy must load, so the handle is open, but the returned write function is null and powod
  // holds the reason the row then reports.
  const FunkcjaZapisuTowarow zapis = ZaladujKopie(info.dli_fname, uchwyt, powod);
  EXPECT_EQ(nullptr, zapis);
  EXPECT_TRUE(uchwyt);
  // The row's busy flag is set by hand so the test can see the thread clear it when it ends.
  WatekWTrakcieObslugi_[2] = true;
  {
    // The thread object lives in its own block, so it is destroyed after WaitFor and before the
    // flag, the log and the states are checked.
    Towary t(2, true, zapis, powod, widok);
    t.Resume();
    t.WaitFor();
  }
  EXPECT_FALSE(WatekWTrakcieObslugi_[2]);
  // The row writes four log lines, and only the second, the failure with its reason, is checked.
  // The state callback is called once, with the row number and BŁĄD.
  ASSERT_EQ(4u, log.size());
  EXPECT_EQ("Wątek 2 ZAPIS TOWARÓW: BŁĄD - biblioteka nie ma funkcji __ZBPTowar", log[1]);
  EXPECT_EQ((std::vector<std::pair<int, std::string>>{{2, "BŁĄD"}}), stany);
}

}  // namespace
