// The old settings form "Edycja ustawień": its loader on each of the ten files it reads, whole
// and damaged, the form's pages and controls as the loader sets them, and its launcher.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mainwindow/serwis_00.h"
#include "settings/s_e_ust_okno.h"
#include "settings/s_e_ust_pliki.h"
#include "tests/support/bounded.h"
#include "tests/support/fixture.h"

namespace {

// The ten files in one fixed order, which the loader's result string, the expected string and the
// names of the damage cases all follow; a file added here needs an entry in Pokazane and
// PoczatkoweUstawienia too.
const std::vector<std::string> PlikiFormularza = {
    "bajty.txt",   "nrkasy.txt", "rabat.txt",   "narzut.txt",  "wiersz.txt",
    "pbarkod.txt", "dbajty.txt", "dnbajty.txt", "dkbajty.txt", "kartrab.txt"};

// Three header lines, then one line per entry, each ending in CRLF; {"$7"} gives
// "#1\r\n#\r\n#\r\n$7\r\n", and an empty list gives the header alone, which the BezDanych cases
// use.
std::string PlikDanych(const std::vector<std::string>& Linie) {
  std::string s = "#1\r\n#\r\n#\r\n";
  for (const auto& l : Linie) s += l + "\r\n";
  return s;
}

// Lines "$k TAB value" with value 1 where k is in Ustawione.
std::vector<std::string> Bity(int Ile, const std::vector<int>& Ustawione) {
  std::vector<std::string> l;
  // Bity(3, {2}) gives "$1\t0", "$2\t1", "$3\t0"; a number outside 1..Ile sets nothing, and a
  // repeated one sets the same line once.
  for (int k = 1; k <= Ile; ++k) {
    bool v = false;
    for (int u : Ustawione) v = v || u == k;
    l.push_back("$" + std::to_string(k) + "\t" + (v ? "1" : "0"));
  }
  return l;
}

template <size_t N>
std::string Checki(const std::array<TCheckBox*, N>& cb) {
  std::string s;
  // Slot 0 is skipped, so an array of N gives N-1 characters, the first for entry 1.
  for (size_t k = 1; k < N; ++k) s += cb[k]->Checked() ? '1' : '0';
  return s;
}
template <size_t N>
std::string Checki(const std::array<bool, N>& t) {
  std::string s;
  // Built the same way as for checkboxes, so a loader table and the boxes it fills compare as
  // equal strings.
  for (size_t k = 1; k < N; ++k) s += t[k] ? '1' : '0';
  return s;
}

// What the form shows of each file.
std::map<std::string, std::string> Pokazane(const TOknoEdUstawienia& o) {
  std::string p, k;
  for (int i = 1; i <= 6; ++i)
    p += (i > 1 ? "," : "") + std::to_string(o.sePrzedrostek[i]->Value());
  k = o.eIdentyfikator->Text();
  for (TSpinEdit* s :
       {o.seAdresIdent, o.seIloscZnIDENT, o.seAdresDaty, o.seIlZnDW, o.seAdresIndeksu})
    k += "," + std::to_string(s->Value());
  for (int i = 1; i <= 10; ++i) k += "," + std::to_string(o.seRab[i]->Value());
  return {{"bajty.txt", Checki(o.cbBajty)},
          {"nrkasy.txt", std::to_string(o.seNrKasy->Value())},
          {"rabat.txt", std::to_string(o.seRabat->Value())},
          {"narzut.txt", std::to_string(o.seNarzut->Value())},
          {"wiersz.txt", std::to_string(o.seWysuwy->Value())},
          {"pbarkod.txt", p},
          {"dbajty.txt", Checki(o.cbDBajty)},
          {"dnbajty.txt", Checki(o.cbDNBajty)},
          {"dkbajty.txt", Checki(o.cbDKBajty)},
          {"kartrab.txt", k}};
}

// The same from the loader's tables: the form shows what they hold.
std::map<std::string, std::string> ZTablic(const std::map<std::string, std::string>& Liczby) {
  std::string p, k;
  // Liczby index 3 is left out: in a card line the third field is the identifier, shown as text
  // (Karta21Pol's 209), so the fifteen numbers line up with the form's five spin edits and ten
  // discounts.
  for (int i = 1; i <= 6; ++i) p += (i > 1 ? "," : "") + TablicaPrzedrostkow[i];
  const TRabatyIKarta& t = TablicaRabatowIKarty;
  k = t.Identyfikator;
  for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
    k += "," + std::to_string(t.Liczby[i]);
  // The four single-number files have no table here; their shown values are copied in, so only the
  // other six files are really compared.
  std::map<std::string, std::string> m = Liczby;
  m["bajty.txt"] = Checki(TablicaDoCheckow1);
  m["pbarkod.txt"] = p;
  m["dbajty.txt"] = Checki(TablicaDoCheckow2);
  m["dnbajty.txt"] = Checki(TablicaDoCheckow3);
  m["dkbajty.txt"] = Checki(TablicaDoCheckow4);
  m["kartrab.txt"] = k;
  return m;
}

// What the form shows of each file when no file is read; the expected string takes these for every
// file a case does not touch, and for its own file when the case's pokazane is empty.
const std::map<std::string, std::string> PoczatkoweUstawienia = {
    {"bajty.txt", std::string(24, '0')},
    {"nrkasy.txt", "1"},
    {"rabat.txt", "0"},
    {"narzut.txt", "0"},
    {"wiersz.txt", "3"},
    {"pbarkod.txt", "0,0,0,0,0,0"},
    {"dbajty.txt", std::string(24, '0')},
    {"dnbajty.txt", std::string(24, '0')},
    {"dkbajty.txt", std::string(16, '0')},
    {"kartrab.txt", ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}};

class StaryFormularzUstawien : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    // Program state is reset before the form is made, so tables filled by an earlier test cannot
    // show up in this one.
    ResetProgramState();
    okno = std::make_unique<TOknoEdUstawienia>(nullptr);
    // The global points at the fixture's form; the launcher test checks it is the form that gets
    // shown.
    OknoEdUstawienia = okno.get();
  }
  void TearDown() override {
    okno.reset();
    MarbolTest::TearDown();
  }

  // Loads the files; the boxes shown, then what the form shows of each file.
  std::string wczytaj() {
    // Only the boxes from this load are reported.
    boxes.clear();
    UstawianieUstawienZPlikow();
    std::string s;
    // The result is "[box text]" for each box, then "|value" for each file in PlikiFormularza
    // order; with no box and no files it starts "|000…".
    for (const MessageBoxRequest& b : boxes) s += "[" + b.text + "]";
    const auto pokazane = Pokazane(*okno);
    std::map<std::string, std::string> liczby;
    for (const char* n : {"nrkasy.txt", "rabat.txt", "narzut.txt", "wiersz.txt"})
      liczby[n] = pokazane.at(n);
    // Returned without a '|', so the test's search for the first bar fails rather than comparing
    // values the tables do not hold.
    if (ZTablic(liczby) != pokazane) return "the form does not show its tables";
    for (const std::string& n : PlikiFormularza) s += "|" + pokazane.at(n);
    return s;
  }

  std::unique_ptr<TOknoEdUstawienia> okno;
};

// One file in one state: how it is made, the box the loader shows (a piece of its text, empty
// for none) and what the form then shows of that file.
struct Przypadek {
  const char* nazwa;
  std::string plik;
  // Makes the file under the given name and returns whether that worked; the test stops on false.
  std::function<bool(const std::string&)> zrob;
  std::string komunikat;
  // An empty komunikat means the load must show no box at all.
  std::string pokazane;  // empty: as without the file
};

// Lets gtest print a case by its name instead of the bytes of its std::function.
void PrintTo(const Przypadek& p, std::ostream* os) {
  *os << p.nazwa;
}

std::function<bool(const std::string&)> Tresc(const std::string& b) {
  return [b](const std::string& n) {
    FILE* f = std::fopen(n.c_str(), "wb");
    // The bytes are written unchanged in binary mode; false if the open, the write or the close
    // fails, and fclose runs only when the open worked.
    const bool ok = f && std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return f && std::fclose(f) == 0 && ok;
  };
}
std::function<bool(const std::string&)> Dane(const std::vector<std::string>& l) {
  return Tresc(PlikDanych(l));
}

// The damages every one of the ten files is tried with.
std::vector<Przypadek> Uszkodzenia() {
  const std::string Format = "niepoprawny format pliku wejściowego";
  const std::string Otwarcie = "nie można otworzyć pliku wejściowego";
  std::vector<Przypadek> p;
  // Nine damages for each of the ten files, 90 cases in all, and none of them changes what the
  // form shows.
  for (const std::string& plik : PlikiFormularza) {
    const std::string& n = plik;
    // No file at all: no box, and the form keeps its starting values.
    p.push_back({"Brak", n, [](const std::string&) { return true; }, "", ""});
    p.push_back({"DwaWierszeNaglowka", n, Tresc("#1\r\n#\r\n"),
                 "niekompletne dane w pliku wejściowym", ""});
    p.push_back(
        {"NaglowekUtf8ZBom", n, Tresc("\xEF\xBB\xBF#1\r\n#\r\n#\r\n$1\t1\r\n"), Format, ""});
    // A line of 5001 characters.
    p.push_back({"ZaDlugaLinia", n, Dane({"$" + std::string(5000, 'x')}), Format, ""});
    p.push_back({"NieLiczba", n, Dane({"$x\tx\tx\tx\tx\tx\tx"}), Format, ""});
    // A FIFO, a directory and a link to /dev/zero must each be refused as unopenable rather than
    // read.
    p.push_back({"Fifo", n, [](const std::string& f) { return ::mkfifo(f.c_str(), 0600) == 0; },
                 Otwarcie, ""});
    p.push_back({"Katalog", n, [](const std::string& f) { return ::mkdir(f.c_str(), 0700) == 0; },
                 Otwarcie, ""});
    p.push_back({"LaczeDoUrzadzenia", n,
                 [](const std::string& f) { return ::symlink("/dev/zero", f.c_str()) == 0; },
                 Otwarcie, ""});
    // The header plus 3u << 20 = 3,145,728 semicolons, which the loader must refuse to open
    // instead of reading through.
    p.push_back({"Olbrzymi", n, Tresc(PlikDanych({}) + std::string(3u << 20, ';')), Otwarcie, ""});
  }
  return p;
}

// Whole files and the damages that belong to one file.
std::vector<Przypadek> Pliki() {
  const std::string Format = "niepoprawny format pliku wejściowego";
  const std::string Dane_ = "niepoprawne dane w pliku wejściowym";
  const std::string Niekompletne = "niekompletne dane w pliku wejściowym";
  const std::string Karta =
      "$0\t3\t209\t3\t4\t11\t5\t10\t15\t20\t25\t30\t35\t40\t45\t50\t1\t2\t3\t4\t5";
  const std::string Bity24 = "001001001001001001001001";
  return {
      {"Bajty", "bajty.txt", Dane(Bity(24, {3, 6, 9, 12, 15, 18, 21, 24})), "", Bity24},
      {"BajtyJakNowszeKasy120", "bajty.txt", Dane(Bity(120, {1, 24, 25, 120})), "",
       "100000000000000000000001"},
      {"BajtyKrotkie", "bajty.txt", Dane(Bity(10, {2, 10})), "", "010000000100000000000000"},
      {"BajtyStaryUklad", "bajty.txt", Dane({"$0", "$1", "$1"}), "", "011000000000000000000000"},
      {"BajtyZlaWartoscWTrzeciej", "bajty.txt", Dane({"$1\t1", "$2\t1", "$3\t2", "$4\t1"}), Format,
       "110000000000000000000000"},
      {"BajtyBezDanych", "bajty.txt", Dane({}), "", ""},
      {"BajtyZKomentarzem", "bajty.txt", Dane({";uwaga", "$1\t1"}), "", "100000000000000000000000"},
      {"NrKasy", "nrkasy.txt", Dane({"$7"}), "", "7"},
      {"NrKasyPozaZakresem", "nrkasy.txt", Dane({"$150"}), Dane_, ""},
      {"NrKasyZero", "nrkasy.txt", Dane({"$0"}), Dane_, ""},
      {"NrKasyBezDanych", "nrkasy.txt", Dane({}), Niekompletne, ""},
      {"Rabat", "rabat.txt", Dane({"$12"}), "", "12"},
      // The settings window writes up to 100 percent.
      {"RabatSto", "rabat.txt", Dane({"$100"}), "", "100"},
      {"RabatStoJeden", "rabat.txt", Dane({"$101"}), Dane_, ""},
      {"Narzut", "narzut.txt", Dane({"$5"}), "", "5"},
      {"NarzutSto", "narzut.txt", Dane({"$100"}), "", "100"},
      {"NarzutStoJeden", "narzut.txt", Dane({"$101"}), Dane_, ""},
      {"NarzutUjemny", "narzut.txt", Dane({"$-5"}), Format, ""},
      {"Wiersz", "wiersz.txt", Dane({"$4"}), "", "4"},
      {"WierszZero", "wiersz.txt", Dane({"$0"}), Dane_, ""},
      {"Przedrostki", "pbarkod.txt", Dane({"$20\t21\t2 \t  \t  \t29"}), "", "20,21,2,0,0,29"},
      {"PrzedrostkiPiecPol", "pbarkod.txt", Dane({"$20\t21\t22\t23\t24"}), Format,
       "20,21,22,23,24,0"},
      {"PrzedrostekLitery", "pbarkod.txt", Dane({"$20\tAB\t22\t23\t24\t25"}), Format,
       "20,0,0,0,0,0"},
      {"PrzedrostkiBezDanych", "pbarkod.txt", Dane({}), "", ""},
      {"DBajty", "dbajty.txt", Dane(Bity(24, {1, 2})), "", "110000000000000000000000"},
      {"DNBajty", "dnbajty.txt", Dane(Bity(24, {17})), "", "000000000000000010000000"},
      {"DKBajty", "dkbajty.txt", Dane(Bity(16, {15})), "", "0000000000000010"},
      {"DKBajtyDluzsze", "dkbajty.txt", Dane(Bity(20, {16, 17})), "", "0000000000000001"},
      {"Karta21Pol", "kartrab.txt", Dane({Karta}), "",
       "209,0,3,3,4,11,5,10,15,20,25,30,35,40,45,50"},
      {"KartaJakNowszeKasy22Pola", "kartrab.txt", Dane({Karta + "\t6"}), "",
       "209,0,3,3,4,11,5,10,15,20,25,30,35,40,45,50"},
      {"KartaIdentyfikatorWKodzie852", "kartrab.txt",
       Dane({"$0\t3\t2\xA5\x86\x88"
             "456789\t3\t4\t11\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"}),
       "", "2ąćł45,0,3,3,4,11,0,0,0,0,0,0,0,0,0,0"},
      {"Karta20Pol", "kartrab.txt",
       Dane({"$1\t3\t209\t3\t4\t11\t5\t10\t15\t20\t25\t30\t35\t40\t45\t50\t1\t2\t3\t4"}), Format,
       "209,1,3,3,4,11,5,10,15,20,25,30,35,40,45,50"},
      {"KartaDlugoscIdentyfikatoraSiedem", "kartrab.txt",
       Dane({"$1\t7\t209\t3\t4\t11\t5\t10\t15\t20\t25\t30\t35\t40\t45\t50\t1\t2\t3\t4\t5"}), Dane_,
       ",1,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      {"KartaRabatStoProcent", "kartrab.txt",
       Dane({"$1\t3\t209\t3\t4\t11\t100\t10\t15\t20\t25\t30\t35\t40\t45\t50\t1\t2\t3\t4\t5"}),
       Dane_, "209,1,3,3,4,11,0,0,0,0,0,0,0,0,0,0"},
      {"KartaBezDanych", "kartrab.txt", Dane({}), Niekompletne, ""},
  };
}

class KazdyPlik : public StaryFormularzUstawien, public ::testing::WithParamInterface<Przypadek> {};

TEST_P(KazdyPlik, FormularzPokazujeCoWPliku) {
  const Przypadek& p = GetParam();
  ASSERT_TRUE(p.zrob(p.plik));
  // A file that is no regular file is read in a child: a reader that waited for it or read on
  // without end would be stopped there.
  const std::string wynik = RunWithMemoryBound(64u << 20, [&] { return wczytaj(); });

  if (!p.komunikat.empty()) {
    std::string plik = p.plik;
    for (char& c : plik) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(wynik.find(p.komunikat), std::string::npos) << wynik;
    // The box must end by naming the file in capitals, e.g. "pliku BAJTY.TXT]".
    EXPECT_NE(wynik.find("pliku " + plik + "]"), std::string::npos) << wynik;
    // "][" would mean two boxes next to each other.
    EXPECT_EQ(wynik.find("]["), std::string::npos) << "one box only: " << wynik;
  } else {
    EXPECT_EQ(wynik.find('['), std::string::npos) << wynik;
  }
  const size_t Kreska = wynik.find('|');
  ASSERT_NE(Kreska, std::string::npos) << wynik;
  // Expected values: every file at its start value except this case's own file.
  std::map<std::string, std::string> m = PoczatkoweUstawienia;
  if (!p.pokazane.empty()) m[p.plik] = p.pokazane;
  std::string s;
  for (const std::string& k : PlikiFormularza) s += "|" + m[k];
  EXPECT_EQ(wynik.substr(Kreska), s);
}

INSTANTIATE_TEST_SUITE_P(Uszkodzenia, KazdyPlik, ::testing::ValuesIn(Uszkodzenia()),
                         [](const auto& i) {
                           std::string n = i.param.plik;
                           n = n.substr(0, n.find('.'));
                           // Names such as "bajty_Brak"; the file stems differ, so each name is
                           // unique.
                           return n + "_" + i.param.nazwa;
                         });
// Case names must be unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(Pliki, KazdyPlik, ::testing::ValuesIn(Pliki()),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// The speed comes from setting 6 of bajty.txt (doubles) and setting 17 of dnbajty.txt (triples).
TEST_F(StaryFormularzUstawien, SzybkoscZUstawien6I17) {
  struct {
    bool b6, b17;
    // The list position is b6 + 2 × b17: 0 for 9600 up to 3 for 57600.
    int pozycja;
  } const Szybkosci[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
  const char* const Nazwy[] = {"9600", "19200", "28800", "57600"};
  for (const auto& z : Szybkosci) {
    // When setting 6 is not wanted, setting 1 is set instead, so the file is not all zeros.
    writeFile("bajty.txt", PlikDanych(Bity(24, {z.b6 ? 6 : 1})));
    writeFile("dnbajty.txt", PlikDanych(Bity(24, {z.b17 ? 17 : 1})));
    // Starts the list at 3 - pozycja, never the expected item, so only the load can make the right
    // one selected.
    okno->rgSzybkosc->setItemIndex(3 - z.pozycja);
    UstawianieUstawienZPlikow();
    EXPECT_EQ(okno->rgSzybkosc->Items()[okno->rgSzybkosc->ItemIndex()], Nazwy[z.pozycja]);
  }
  EXPECT_TRUE(boxes.empty());
}

// Every load starts from cleared tables: what a file set before is gone with the file; the
// progress text is set for the load, and the files are only read.
TEST_F(StaryFormularzUstawien, KazdeWczytanieOdCzystychTablic) {
  writeFile("bajty.txt", PlikDanych(Bity(24, {1, 6})));
  writeFile("nrkasy.txt", PlikDanych({"$7"}));
  writeFile("pbarkod.txt", PlikDanych({"$20\t21\t22\t23\t24\t25"}));
  writeFile("dkbajty.txt", PlikDanych(Bity(16, {15})));
  writeFile(
      "kartrab.txt",
      PlikDanych({"$1\t3\t209\t3\t4\t11\t5\t10\t15\t20\t25\t30\t35\t40\t45\t50\t1\t2\t3\t4\t5"}));
  const auto Przed = FilesUnder(".");
  TekstInformacji.clear();
  KrokInformacji = 0;
  UstawianieUstawienZPlikow();
  EXPECT_EQ(TekstInformacji, "trwa wczytywanie ustawień...");
  // Five progress steps for one load.
  EXPECT_EQ(KrokInformacji, 5);
  // The same files before and after, so the load writes nothing.
  EXPECT_EQ(FilesUnder("."), Przed);
  // Index 21 holds the last field of the 21-field card line, 5.
  EXPECT_EQ(TablicaRabatowIKarty.Liczby[21], 5);
  EXPECT_EQ(okno->seNrKasy->Value(), 7);
  // Item 1 (19200) because bajty.txt sets 6 and dnbajty.txt does not set 17.
  EXPECT_EQ(okno->rgSzybkosc->ItemIndex(), 1);

  for (const std::string& n : PlikiFormularza) ::unlink(n.c_str());
  // A bar first means that missing files bring up no box.
  EXPECT_EQ(wczytaj().substr(0, 1), "|");
  for (const std::string& n : PlikiFormularza)
    EXPECT_EQ(Pokazane(*okno).at(n), PoczatkoweUstawienia.at(n)) << n;
  EXPECT_EQ(TablicaRabatowIKarty.Liczby[21], 0);
  EXPECT_EQ(okno->rgSzybkosc->ItemIndex(), 0);
}

// The form: its caption, its two pages with the controls on them.
TEST_F(StaryFormularzUstawien, StronyIKontrolki) {
  EXPECT_EQ(okno->Caption(), "Edycja ustawień");
  ASSERT_EQ(okno->pcUstawienia->PageCount(), 2);
  EXPECT_EQ(okno->pcUstawienia->Pages(0)->Caption(), "Główne");
  EXPECT_EQ(okno->pcUstawienia->Pages(1)->Caption(), "Rozszerzone");
  auto Na = [](QWidget* w, TTabSheet* s) {
    // Walks up the parent chain, so a control inside a group box on a page still counts as on that
    // page.
    for (QWidget* p = w; p; p = p->parentWidget())
      if (p == s) return true;
    return false;
  };
  // The first and last of each control array are checked, with the single controls.
  for (QWidget* w : std::initializer_list<QWidget*>{
           okno->cbBajty[1], okno->cbBajty[24], okno->seNrKasy, okno->seRabat, okno->seNarzut,
           okno->seWysuwy, okno->seSygnal, okno->seMaksParagon, okno->seMaksSzuflada,
           okno->sePrzedrostek[1], okno->sePrzedrostek[6], okno->rgSzybkosc})
    EXPECT_TRUE(Na(w, okno->tsGlowne)) << w->objectName().toStdString();
  for (QWidget* w :
       std::initializer_list<QWidget*>{okno->cbDBajty[24], okno->cbDNBajty[24], okno->cbDKBajty[16],
                                       okno->eIdentyfikator, okno->seRab[10]})
    EXPECT_TRUE(Na(w, okno->tsRozszerzone)) << w->objectName().toStdString();
  // The last DK box is named by its index.
  EXPECT_EQ(okno->cbDKBajty[16]->Name(), "cbDKBajty16");
  EXPECT_EQ(okno->rgSzybkosc->Items().Count(), 4);
}

// The launcher no menu item reaches makes the form, loads the files into it and shows it on
// its first page.
class StaryFormularzZOknaGlownego : public ProgramTest {};

TEST_F(StaryFormularzZOknaGlownego, Ustawienia1ClickPokazujeWczytanyFormularz) {
  startProgram();
  writeFile("rabat.txt", PlikDanych({"$12"}));
  writeFile("dkbajty.txt", PlikDanych(Bity(16, {15})));
  std::string Widziane;
  // Called when the form is shown as a modal; it notes the active page, the discount and the DK
  // boxes, then switches to the second page so the next show can prove it starts on the first page
  // again.
  modalAnswers.push_back([&](TForm& f) {
    auto& o = dynamic_cast<TOknoEdUstawienia&>(f);
    Widziane = o.pcUstawienia->ActivePage()->Caption() + " " + std::to_string(o.seRabat->Value()) +
               " " + Checki(o.cbDKBajty);
    o.pcUstawienia->setActivePageIndex(1);
    return mrCancel;
  });
  OknoGlowne->Ustawienia1Click(nullptr);
  // Exactly one modal, the settings form.
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdUstawienia"});
  EXPECT_EQ(Widziane, "Główne 12 0000000000000010");
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());

  // Shown again: the same form, back on its first page, loaded afresh.
  ::unlink("rabat.txt");
  modalAnswers.push_back([&](TForm& f) {
    Widziane = dynamic_cast<TOknoEdUstawienia&>(f).pcUstawienia->ActivePage()->Caption() + " " +
               std::to_string(OknoEdUstawienia->seRabat->Value());
    return mrCancel;
  });
  TOknoEdUstawienia* Pierwsze = OknoEdUstawienia;
  OknoGlowne->Ustawienia1Click(nullptr);
  // The second click reuses the form it made the first time.
  EXPECT_EQ(OknoEdUstawienia, Pierwsze);
  EXPECT_EQ(Widziane, "Główne 0");
}

}  // namespace
