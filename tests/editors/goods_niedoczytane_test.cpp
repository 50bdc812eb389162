// The goods window reads TOWARY.TXT, wiaz.txt and twaga.txt and writes all three back, by its save
// and by the save that ends a write to the register. A Ctrl-Z before a file's last lines, or a
// file that is there but cannot be read: the load says so, the save asks before anything, and No
// leaves every file as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "editors/s_e_wyb_okno.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {

const std::string kNaglowek = "#1\r\n#\r\n#\r\n";

// Short goods lines, so that the load reads twaga.txt too.
std::string Towar(int plu) {
  return "$0000" + std::to_string(plu) + "\tTOWAR " + std::to_string(plu) +
         "\t1\t1\t0\t1\t0\t0000000000000\t150\t0";
}

struct PlikBazy {
  const char* plik;
  const char* pokazana;
  std::string dane;    // after the header
  std::string zCtrlZ;  // the same with a Ctrl-Z after its second data line
  std::size_t wiersz, linii;
  std::string zBledami;  // the same with two malformed lines, which the load skips
};
void PrintTo(const PlikBazy& p, std::ostream* os) {
  *os << p.plik;
}

std::vector<PlikBazy> PlikiBazy() {
  std::string towary, towaryZ;
  for (int p = 1; p <= 6; ++p) {
    towary += Towar(p) + "\r\n";
    // The record before the Ctrl-Z is read, as the last one of a file is.
    towaryZ += Towar(p) + (p == 2 ? "\x1A\r\n" : "\r\n");
  }
  const std::string wiaz1 = "$00001\t00002\r\n$00003\t00004\r\n",
                    wiaz2 = "$00005\t00006\r\n$00006\t00001\r\n";
  const std::string wagi1 = "$00001\t00002\r\n$00002\t00003\r\n",
                    wagi2 = "$00003\t00004\r\n$00004\t00002\r\n";
  const std::string zle = "$abc\t00002\r\n$00009\tx\r\n";
  return {
      {"TOWARY.TXT", "TOWARY.TXT", towary, towaryZ, 5, 4, towary + "$00007\tZLY\r\n$00008\t\t\r\n"},
      {"wiaz.txt", "WIAZ.TXT", wiaz1 + wiaz2, wiaz1 + "\x1A" + wiaz2, 6, 2, wiaz1 + zle + wiaz2},
      {"twaga.txt", "TWAGA.TXT", wagi1 + wagi2, wagi1 + "\x1A" + wagi2, 6, 2, wagi1 + zle + wagi2},
  };
}

enum class Rodzaj { CtrlZ, Nieczytelny, Bledne };
enum class Zapis { Przycisk, PoZapisieDoKasy, PoZapisieCzesciowym, PoKasowaniu };
constexpr const char* kRodzaje[] = {"CtrlZ", "Nieczytelny", "Bledne"};
void PrintTo(Rodzaj r, std::ostream* os) {
  *os << kRodzaje[static_cast<int>(r)];
}
void PrintTo(Zapis z, std::ostream* os) {
  constexpr const char* nazwy[] = {"Przycisk", "PoZapisieDoKasy", "PoZapisieCzesciowym",
                                   "PoKasowaniu"};
  *os << nazwy[static_cast<int>(z)];
}

using Przypadek = std::tuple<PlikBazy, Rodzaj, Zapis>;

class GoodsNiedoczytaneTest : public GoodsTransferTest,
                              public ::testing::WithParamInterface<Przypadek> {};

}  // namespace

TEST_P(GoodsNiedoczytaneTest, TheLoadTellsAndEverySaveAsksFirst) {
  const auto& [zly, rodzaj, zapis] = GetParam();
  for (const PlikBazy& p : PlikiBazy()) writeFile(p.plik, kNaglowek + p.dane);
  if (rodzaj == Rodzaj::CtrlZ) {
    writeFile(zly.plik, kNaglowek + zly.zCtrlZ);
  } else if (rodzaj == Rodzaj::Bledne) {
    writeFile(zly.plik, kNaglowek + zly.zBledami);
  } else {
    DeleteFile(zly.plik);
    ASSERT_TRUE(CreateDir(zly.plik));
    writeFile(std::string(zly.plik) + "/zostaje", "bajty");
  }
  const std::string pokazana = zly.pokazana;
  const std::string ctrlZ = "Odczyt pliku " + pokazana + " przerwał znak Ctrl+Z w wierszu " +
                            std::to_string(zly.wiersz) + "; nie odczytano " +
                            std::to_string(zly.linii) + " wiersz(y) od tego miejsca do końca pliku";

  okno->bOdczytajBazeClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  if (rodzaj == Rodzaj::Bledne)
    EXPECT_EQ(boxes[0].text.rfind("Błędny format pliku", 0), 0u) << boxes[0].text;
  else
    EXPECT_EQ(boxes[0].text,
              rodzaj == Rodzaj::CtrlZ ? ctrlZ + "." : "Nie można odczytać pliku " + pokazana);
  if (rodzaj == Rodzaj::CtrlZ && pokazana == "TOWARY.TXT") {
    EXPECT_EQ(slot(2).PLU, 2);  // the record the Ctrl-Z ends
    EXPECT_EQ(slot(3).PLU, 0);
  }

  slot(2) = towar(2, "TOWAR 2");
  slot(2).Modyfikowany = true;
  slot(2).DoSkasowania = zapis == Zapis::PoKasowaniu;
  okno->WypelnijStringGridTowarami(1, 26);
  DaneTowarowBylyModyfikowane = true;
  const auto przed = FilesUnder(".");
  boxes.clear();
  zorpisim::ClearCallLog();
  answers = {IDNO};
  switch (zapis) {
    case Zapis::Przycisk:
      okno->bZapiszBazeClick(nullptr);
      break;
    case Zapis::PoZapisieDoKasy:
      okno->bModDoKasyClick(nullptr);
      break;
    case Zapis::PoZapisieCzesciowym:
      okno->bModDoKasyCzesciowoClick(nullptr);
      break;
    case Zapis::PoKasowaniu:
      okno->bKasujTowaryClick(nullptr);
      break;
  }
  // The malformed lines the save drops are quoted.
  const std::string zleWiersze = pokazana == "TOWARY.TXT"
                                     ? "\rwiersz 10 „$00007 ZLY”\rwiersz 11 „$00008  ”"
                                     : "\rwiersz 6 „$abc 00002”\rwiersz 7 „$00009 x”";
  const std::string pytanie =
      (rodzaj == Rodzaj::CtrlZ ? ctrlZ + ".\rZapis usunie je z pliku " + pokazana
       : rodzaj == Rodzaj::Bledne
           ? "Z pliku " + pokazana + " nie odczytano 2 wiersz(y) (błędny format pliku):" +
                 zleWiersze + "\rZapis usunie je z pliku " + pokazana
           : "Nie można odczytać pliku " + pokazana +
                 ".\rZapis zastąpi całą jego zawartość, a kopii zapasowej nie da się utworzyć") +
      ".\r" +
      // The weight of PLU 2, put back to 1 with the goods above, is a change the save's bytes make,
      // whichever save it is.
      (rodzaj == Rodzaj::Bledne && pokazana == "TWAGA.TXT"
           ? "Zapis zmieni w pliku TWAGA.TXT 1 wiersz(y) na wartości pokazane w oknie:\rwiersz 5 "
             "„$00002 00003” zapisze jako „$00002 00001”\r"
           : "") +
      "Czy nadpisać plik " + pokazana + "?";
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].flags & 0xF00, MB_DEFBUTTON2);
  EXPECT_EQ(FilesUnder("."), przed);
  for (const auto& c : zorpisim::LoggedCalls())  // nothing sent to the register or erased
    EXPECT_NE(c.function.rfind("__", 0), 0u) << c.function;
  EXPECT_TRUE(DaneTowarowBylyModyfikowane);
  EXPECT_TRUE(okno->bZapiszBaze->isEnabled());
}

namespace {
std::string NazwaPrzypadku(const ::testing::TestParamInfo<Przypadek>& i) {
  static const char* const zapisy[] = {"Przycisk", "PoZapisieDoKasy", "PoZapisieCzesciowym",
                                       "PoKasowaniu"};
  std::string n = std::get<0>(i.param).plik;
  n = n.substr(0, n.find('.'));
  return n + kRodzaje[static_cast<int>(std::get<1>(i.param))] +
         zapisy[static_cast<int>(std::get<2>(i.param))];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    KazdyPlikIKazdyZapis, GoodsNiedoczytaneTest,
    ::testing::Combine(::testing::ValuesIn(PlikiBazy()),
                       ::testing::Values(Rodzaj::CtrlZ, Rodzaj::Nieczytelny, Rodzaj::Bledne),
                       ::testing::Values(Zapis::Przycisk, Zapis::PoZapisieDoKasy,
                                         Zapis::PoZapisieCzesciowym, Zapis::PoKasowaniu)),
    NazwaPrzypadku);

// A Yes saves what was read, asks once for the file, and the plain question comes back after.
TEST_F(GoodsTransferTest, AYesSavesWhatWasReadAndAsksOnce) {
  writeFile("TOWARY.TXT", kNaglowek + Towar(1) + "\r\n" + Towar(2) + "\r\n");
  const std::string wiaz = kNaglowek + "$00001\t00002\r\n\x1A$00002\t00001\r\n";
  writeFile("wiaz.txt", wiaz);
  okno->bOdczytajBazeClick(nullptr);
  boxes.clear();
  answers = {IDYES};
  okno->bZapiszBazeClick(nullptr);
  const std::string pytanie =
      "Odczyt pliku WIAZ.TXT przerwał znak Ctrl+Z w wierszu 5; nie odczytano 1 wiersz(y) od tego "
      "miejsca do końca pliku.\rZapis usunie je z pliku WIAZ.TXT.\rCzy nadpisać plik WIAZ.TXT?";
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{pytanie, "2 towar(ów) zapisano"}));
  EXPECT_EQ(readFile("wiaz.txt"), kNaglowek + "$00001\t00002\r\n");
  EXPECT_EQ(readFile("wiaz.tx_"), wiaz);
  boxes.clear();
  answers = {IDNO};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Czy nadpisać plik TOWARY.TXT?"});
}

namespace {
// Sparse: over the bound without filling the disk.
bool PonadLimit(const std::string& plik) {
  return ::truncate(plik.c_str(), 0) == 0 &&
         ::truncate(plik.c_str(), static_cast<off_t>(kMaxDataFileBytes) + 1) == 0;
}
}  // namespace

// Nothing was read: the window neither counts what memory still holds as read nor forgets that
// the base was changed.
TEST_F(GoodsTransferTest, AFileThatCannotBeReadIsNoReadOfTheGoods) {
  writeFile("TOWARY.TXT", "");
  ASSERT_TRUE(PonadLimit("TOWARY.TXT"));
  slot(1) = towar(1, "W PAMIECI");
  IleTowarowWPliku = 1;
  DaneTowarowBylyModyfikowane = true;
  okno->bOdczytajBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie można odczytać pliku TOWARY.TXT"});
  EXPECT_TRUE(DaneTowarowBylyModyfikowane);
  EXPECT_EQ(slot(1).Nazwa.str(), "W PAMIECI");
  EXPECT_TRUE(okno->bZapiszBaze->isEnabled());
}

// A Yes to replacing a goods file that cannot be read is carried out: no backup of it, the older
// backup as it was, and the new file readable.
TEST_F(GoodsTransferTest, AYesReplacesAFileThatCannotBeReadAndKeepsTheOlderBackup) {
  writeFile("TOWARY.TX_", "starsza kopia");
  writeFile("TOWARY.TXT", "");
  ASSERT_TRUE(PonadLimit("TOWARY.TXT"));
  slot(1) = towar(1, "NOWY");
  answers = {IDYES};
  okno->bZapiszBazeClick(nullptr);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                            "Nie można odczytać pliku TOWARY.TXT.\rZapis zastąpi całą jego "
                            "zawartość, a kopii zapasowej nie da się utworzyć.\rCzy nadpisać plik "
                            "TOWARY.TXT?",
                            "1 towar(ów) zapisano"}));
  EXPECT_EQ(readFile("TOWARY.TX_"), "starsza kopia");
  EXPECT_NE(readFile("TOWARY.TXT").find("NOWY"), std::string::npos);
  EXPECT_FALSE(DaneTowarowBylyModyfikowane);
}

// The box of a bad line shows the file's code-page-852 letters as the window's own.
TEST_F(GoodsTransferTest, ABadLineShowsItsPolishLetters) {
  writeFile("TOWARY.TXT", kNaglowek + "$00001\tZ\x9dY \xa4\xa8\x97\r\n");
  okno->bOdczytajBazeClick(nullptr);
  // "ĄĘŚ" is no Polish word: the load asks first, 852 the default.
  ASSERT_GE(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].captions.at(0), "852");
  EXPECT_EQ(boxes[1].text, "Błędny format pliku TOWARY.TXT, wiersz 4 ($00001\tZŁY ĄĘŚ)");
}
