// Every file a window reads and then writes, through its save, over shapes of its fields made from
// the file as the program's own save writes it: an extra field at the end of a line, a value too
// long for its field or out of its range, Polish letters in Windows-1250, UTF-8 and code page 852,
// blanks before and after a value, a name of 25 characters, a "$" line in a header line's place,
// an item given twice, an empty line first and among the lines. A load then a save with no edit
// writes back every line as it stands, or asks first (No the default) quoting every line it
// changes; a No keeps every byte and sends nothing. The file as the save wrote it asks nothing and
// comes back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "editors/Unit1aa.h"
#include "editors/edycjakartyrab.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw.h"
#include "editors/s_e_klaw_tablice_kasa.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_narzut.h"
#include "editors/s_e_nrkasy.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_przed.h"
#include "editors/s_e_wysuwy.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/datafiletext.h"
#include "platform/dialogs.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "platform/utf8text.h"
#include "settings/fUqi.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "tests/editors/okno_towarow_kasa_support.h"
#include "zorpi/simcontrol.h"

namespace {

// One file of a window: the files its first version is made from (none: the save makes them from
// the window's defaults), its load and its save.
struct PlikOkna {
  std::string opis;
  std::string plik;
  std::vector<std::pair<std::string, std::string>> zarodek;
  std::function<void()> wczytaj;
  std::function<void()> zapisz;
  bool modalne = false;               // a load that refuses the file does not show the window
  std::function<void()> wyslij = {};  // the window's send to the register, when it has one
};
void PrintTo(const PlikOkna& p, std::ostream* os) {
  *os << p.opis;
}

std::string BajtyZLinii(const std::vector<std::string>& l) {
  std::string b;
  for (const std::string& x : l) b += x + "\r\n";
  return b;
}

std::vector<std::string> PolaLinii(const std::string& l) {
  std::vector<std::string> p(1);
  for (char c : l)
    if (c == '\t')
      p.emplace_back();
    else
      p.back() += c;
  return p;
}
std::string Zlacz(const std::vector<std::string>& p) {
  std::string l;
  for (std::size_t i = 0; i < p.size(); ++i) l += (i ? "\t" : "") + p[i];
  return l;
}

// The shapes of a file made from its clean form: (name, bytes).
std::vector<std::pair<std::string, std::string>> Ksztalty(const std::string& czysty) {
  std::vector<std::string> l = SplitTextLines(czysty);
  std::size_t d = 0;
  while (d < l.size() && !LineHoldsData(l[d])) ++d;
  std::vector<std::pair<std::string, std::string>> k = {{"czysty", czysty}};
  if (d >= l.size()) return k;
  const auto z = [&](const std::string& nazwa, std::vector<std::string> w) {
    k.emplace_back(nazwa, BajtyZLinii(w));
  };
  const auto zLinia = [&](const std::string& nazwa, const std::string& linia) {
    std::vector<std::string> w = l;
    w[d] = linia;
    z(nazwa, w);
  };
  zLinia("pole na końcu", l[d] + "\tUWAGA");
  const std::vector<std::string> pola = PolaLinii(l[d]);
  std::vector<std::size_t> ktore = {pola.size() - 1};
  if (pola.size() > 2) ktore.insert(ktore.begin(), 1);
  for (std::size_t f : ktore) {
    const std::string przed = f == 0 ? "$" : "";
    const std::string wartosc = f == 0 ? pola[0].substr(1) : pola[f];
    const auto wPolu = [&](const std::string& nazwa, const std::string& nowa) {
      std::vector<std::string> p = pola;
      p[f] = przed + nowa;
      zLinia(nazwa + " w polu " + std::to_string(f), Zlacz(p));
    };
    wPolu("za długa wartość", wartosc + std::string(40, 'W'));
    wPolu("wartość poza zakresem", "99999999");
    wPolu("litery CP1250", "ŻÓŁW");
    wPolu("litery UTF-8", "\xC5\xBB\xC3\x93\xC5\x81W");
    wPolu("litery CP852", "\xBD\xE0\x9DW");
    wPolu("spacje wokół", " " + wartosc + " ");
    wPolu("nazwa 25 znaków", "MLEKO UHT 3,2%    LACIATE");
  }
  if (d >= 2) {
    std::vector<std::string> w = l;
    w[1] = "$ZLE";
    z("$ w miejscu nagłówka", w);
  }
  {
    std::vector<std::string> p = pola;
    p.back() = p.back() == "1" ? "0" : "1";
    std::vector<std::string> w = l;
    w.insert(w.begin() + static_cast<std::ptrdiff_t>(d) + 1, Zlacz(p));
    z("pozycja dwa razy", w);
  }
  {
    std::vector<std::string> w = l;
    w.insert(w.begin(), "");
    z("pusta linia na początku", w);
  }
  {
    std::vector<std::string> w = l;
    w.insert(w.begin() + static_cast<std::ptrdiff_t>(d) + 1, "");
    z("pusta linia w środku", w);
  }
  return k;
}

// A line without the blanks its fields end with and the zeros its numbers begin with: a
// fixed-length field's padding holds nothing.
std::string BezDopelnienia(const std::string& l) {
  std::vector<std::string> p = PolaLinii(l);
  for (std::string& x : p) {
    x.erase(x.find_last_not_of(' ') + 1);
    const std::size_t c = x.rfind('$', 0) == 0 ? 1 : 0;
    if (x.size() > c && x.find_first_not_of("0123456789", c) == std::string::npos)
      x.erase(c, std::min(x.find_first_not_of('0', c), x.size() - 1) - c);
  }
  return Zlacz(p);
}

// The lines holding data, as many times as each is there.
std::map<std::string, int> DaneZ(const std::string& bajty) {
  std::map<std::string, int> m;
  for (const std::string& x : SplitTextLines(bajty))
    if (LineHoldsData(x)) ++m[BezDopelnienia(x)];
  return m;
}
// The lines of a that b does not hold (padding aside), as a has them.
std::vector<std::string> Brakujace(const std::string& a, const std::string& b) {
  std::map<std::string, int> m = DaneZ(b);
  std::vector<std::string> brak;
  for (const std::string& x : SplitTextLines(a))
    if (LineHoldsData(x) && m[BezDopelnienia(x)]-- <= 0) brak.push_back(x);
  return brak;
}
// Whether the question quotes the line, in the program's letters from the encoding its file is
// read in (platform/datafiletext.h), as the window shows it: whole (cut at 60 characters), or a
// long line by its first field, the fields that change following it.
bool Zacytowany(const std::string& Tekst, const std::string& linia, bool plikW852) {
  std::string w852 = linia;
  if (!plikW852) DataFileTo852(w852);
  const std::string l = PrzerobNapisZLatin2(w852);
  // The question quotes each field without its padding blanks, fields apart by one blank.
  std::string q;
  std::size_t od = 0;
  for (;;) {
    const std::size_t tab = l.find('\t', od);
    std::string pole = l.substr(od, tab == std::string::npos ? std::string::npos : tab - od);
    pole.erase(pole.find_last_not_of(' ') + 1);
    q += pole;
    if (tab == std::string::npos) break;
    q += ' ';
    od = tab + 1;
  }
  q = q.substr(0, 60);
  return Tekst.find("„" + q) != std::string::npos ||
         Tekst.find("(„" + l.substr(0, l.find('\t')) + "”)") != std::string::npos;
}

class KsztaltyPol : public GoodsTransferTest, public testing::WithParamInterface<PlikOkna> {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    TypINrKasy[1] = 0;
    SetFileDialogHandler([](FileDialogRequest& r) {
      r.fileName = "nagl.txt";
      return true;
    });
    PrzygotujOknoUstawienKestrNowa();
    fUstawieniaKestrNowa->eNazwaKonfiguracji->setTextProp("PROBA");
    Ustawienia = TUstawienia{};
  }
  void TearDown() override {
    Ustawienia = TUstawienia{};
    SetFileDialogHandler({});
    GoodsTransferTest::TearDown();
  }
  std::vector<std::string> pytania() const {
    std::vector<std::string> p;
    for (const auto& b : boxes)
      if ((b.flags & 0x0F) == MB_YESNO && b.text.find("Czy nadpisać plik ") != std::string::npos)
        p.push_back(b.text);
    return p;
  }
  void PrzejdzKsztalty(const std::function<void()>& Zapis, bool Wysylka);
};

}  // namespace

// Each shape of the file is loaded and then saved (or sent) with no edit.
void KsztaltyPol::PrzejdzKsztalty(const std::function<void()>& Zapis, bool Wysylka) {
  const PlikOkna& p = GetParam();
  // bajty.txt as the register's read run writes it, and the register holding the same bits.
  std::string Bity = "#1\r\n#\r\n#\r\n";
  std::vector<std::string> BityKasy;
  for (int i = 1; i <= 192; ++i) {
    BityKasy.push_back("$" + std::to_string(i) + "\t0");
    Bity += BityKasy.back() + "\r\n";
  }
  writeFile("bajty.txt", Bity);
  ASSERT_TRUE(zorpisim::StoreLines("bajty", BityKasy));
  for (const auto& [plik, bajty] : p.zarodek) writeFile(plik, bajty);
  answers = std::deque<int>(20, IDYES);
  p.wczytaj();
  p.zapisz();
  const std::map<std::string, std::string> Czyste = FilesUnder(".");
  ASSERT_TRUE(Czyste.count(p.plik)) << p.plik;

  for (const auto& [Nazwa, Wejscie] : Ksztalty(Czyste.at(p.plik))) {
    SCOPED_TRACE(Nazwa);
    for (const auto& [n, b] : Czyste) writeFile(n, b);
    writeFile(p.plik, Wejscie);
    ASSERT_TRUE(zorpisim::StoreLines("bajty", BityKasy));
    answers.clear();
    boxes.clear();
    modals.clear();
    p.wczytaj();
    // A window not shown has no save to press.
    if (p.modalne && modals.empty()) continue;

    // No to every question: nothing changes and nothing goes to the register.
    const auto Przed = EntriesOf(".");
    const auto KasaPrzed = FilesUnder(zorpisim::RegisterDir());
    boxes.clear();
    answers = std::deque<int>(20, IDNO);
    zorpisim::ClearCallLog();
    Zapis();
    const std::vector<std::string> NaNie = pytania();
    if (!NaNie.empty()) {
      EXPECT_EQ(EntriesOf("."), Przed);
      EXPECT_EQ(FilesUnder(zorpisim::RegisterDir()), KasaPrzed);
      for (const auto& c : zorpisim::LoggedCalls()) ADD_FAILURE() << "wywołano " << c.function;
      for (const auto& b : boxes) {
        // A window's own plain question aside, which names no line.
        if ((b.flags & 0x0F) == MB_YESNO && b.text.find('\r') != std::string::npos) {
          EXPECT_EQ(b.flags & 0xF00, MB_DEFBUTTON2) << b.text;
        }
      }
      boxes.clear();
      answers = std::deque<int>(20, IDYES);
      Zapis();
    }
    const std::vector<std::string> Pytania = pytania();
    std::string Tekst;
    for (const std::string& q : Pytania) Tekst += q + "\n";
    // Every line the save did not write back as it stood was quoted by its question.
    const bool plikW852 = DataFileCoding(Wejscie) == TDataFileCoding::Cp852;
    for (const std::string& l : Brakujace(Wejscie, readFile(p.plik)))
      EXPECT_TRUE(Zacytowany(Tekst, l, plikW852)) << "wiersz „" << l << "”\n" << Tekst;
    if (Nazwa == "czysty") {
      // The program's own file: asked of by no question of its own and written back as it was.
      for (const std::string& q : Pytania) EXPECT_EQ(q.find('\r'), std::string::npos) << q;
      EXPECT_EQ(readFile(p.plik), Wejscie);
      // The send did go.
      if (Wysylka) {
        const auto Wywolania = zorpisim::LoggedCalls();
        EXPECT_TRUE(std::any_of(Wywolania.begin(), Wywolania.end(), [](const auto& c) {
          return c.function.rfind("__Z", 0) == 0 || c.function.rfind("__X", 0) == 0;
        }));
      }
    }
  }
}

TEST_P(KsztaltyPol, ALoadThenASaveKeepsEveryLineOrQuotesItFirst) {
  PrzejdzKsztalty(GetParam().zapisz, false);
}

TEST_P(KsztaltyPol, ALoadThenASendKeepsEveryLineOrQuotesItFirst) {
  if (!GetParam().wyslij) GTEST_SKIP() << "no send";
  PrzejdzKsztalty(GetParam().wyslij, true);
}

namespace {

const std::string kNaglowek = "#1\r\n#\r\n#\r\n";

std::vector<PlikOkna> PlikiOkien() {
  std::vector<PlikOkna> w;
  const auto Nowe = [] { fUstawieniaKestrNowa->bOdczytajZPliku->Click(); };
  const auto ZapisNowego = [] { fUstawieniaKestrNowa->KlawZapisz->Click(); };
  const auto WysylkaNowego = [] { fUstawieniaKestrNowa->bZapisDoKasy->Click(); };
  for (const char* plik : {"bajty.txt", "dodatki.txt", "halo.txt", "szufmax.txt", "waluta.txt",
                           "pbarkod.txt", "rabat.txt", "narzut.txt", "nrkasy.txt", "rngrupa.txt",
                           "ustdod.txt", "sygpar.txt", "ustlan.txt"})
    w.push_back({std::string("Nowe_") + plik, plik, {}, Nowe, ZapisNowego, false, WysylkaNowego});
  w.push_back({"Modem",
               "modem.txt",
               {},
               [] { OdczytajPlikKonfiguracjiModemu("modem.txt"); },
               [] { fUstawieniaKestrNowa->bZapisModem->Click(); }});
  w.push_back({"Uqi",
               "uqitekst.txt",
               {},
               [] {
                 // A label printer whose firmware takes the texts, for the send.
                 ASSERT_TRUE(UseSimRegister(37));
                 ASSERT_TRUE(zorpisim::SetRegisterValue("status", "52 01 00 00 00"));
                 ASSERT_TRUE(OdczytajNrKasyZKasyIZmienKonfigTxt());
                 PokazTekstyUqi("uqitekst.txt");
               },
               [] { fTekstyUqi->KlawZapisz->Click(); },
               false,
               [] { fTekstyUqi->bZapisDoKasy->Click(); }});
  for (const char* plik : {"nrkasy.txt", "wiersz.txt", "bajty.txt", "waluta.txt", "rabat.txt",
                           "narzut.txt", "szufmax.txt", "halo.txt", "pbarkod.txt", "dodatki.txt"})
    w.push_back({std::string("Starsze_") + plik,
                 plik,
                 {},
                 [] { fUstawienia->bOdczytajZPliku->Click(); },
                 [] { fUstawienia->KlawZapisz->Click(); },
                 false,
                 [] { fUstawienia->bZapisDoKasy->Click(); }});
  for (const char* plik : {"kartrab.txt", "kartust.txt"})
    w.push_back({std::string("Karta_") + plik,
                 plik,
                 {},
                 [] { PokazOknoKartRabatowych("kartrab.txt"); },
                 [] { OknoKartaRabatowa->KlawZapisz->Click(); },
                 false,
                 [] { OknoKartaRabatowa->bZapisDoKasy->Click(); }});

  const auto Towar = [](int plu) {
    return "$0000" + std::to_string(plu) + "\tTOWAR " + std::to_string(plu) +
           "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\r\n";
  };
  const std::vector<std::pair<std::string, std::string>> baza = {
      {"TOWARY.TXT", kNaglowek + Towar(1) + Towar(2) + Towar(3)},
      {"wiaz.txt", kNaglowek + "$00001\t00002\r\n"},
      {"twaga.txt", kNaglowek + "$00001\t00002\r\n$00002\t00001\r\n"}};
  for (const char* plik : {"TOWARY.TXT", "wiaz.txt", "twaga.txt"})
    w.push_back({std::string("Towary_") + plik, plik, baza,
                 [] { OknoWyborTowaru->bOdczytajBazeClick(nullptr); },
                 [] { OknoWyborTowaru->bZapiszBazeClick(nullptr); }, false,
                 [] { OknoWyborTowaru->bZapisCalkowityClick(nullptr); }});
  w.push_back({"Przedrostki",
               "pbarkod.txt",
               {{"pbarkod.txt", kNaglowek + "$20\t21\t22\t23\t24\t25\r\n"}},
               [] { PokazOknoPrzedrostki("pbarkod.txt"); },
               [] { OknoEdPrzed->KlawZapiszClick(nullptr); },
               true});
  w.push_back({"Narzut",
               "narzut.txt",
               {{"narzut.txt", kNaglowek + "$7\r\n"}},
               [] { PokazOknoMaksymalnyNarzut("narzut.txt"); },
               [] { OknoEdNarzut->KlawZapiszClick(nullptr); },
               true});
  w.push_back({"NumerKasy",
               NazwyPlikow[20],
               {{NazwyPlikow[20], kNaglowek + "$3\r\n"}},
               [] { PokazOknoNrKasy(""); },
               [] { OknoEdNrKasy->KlawZapiszClick(nullptr); },
               true});
  w.push_back({"Wysuwy",
               NazwyPlikow[23],
               {{NazwyPlikow[23], kNaglowek + "$4\r\n"}},
               [] { PokazOknoWysuwy(""); },
               [] { OknoEdWysuwy->KlawZapiszClick(nullptr); },
               true});
  w.push_back({"Reklamy",
               "sreklam.txt",
               {{"sreklam.txt", kNaglowek + "$1\tA\t1\t1\r\n$2\tB\t2\t0\r\n"}},
               [] { PokazOknoReklam("sreklam.txt"); },
               [] { fTekstyReklamowe->KlawZapiszClick(nullptr); },
               false,
               [] { fTekstyReklamowe->bZapisDoKasy->Click(); }});
  w.push_back({"Platnosci",
               "plat.txt",
               {{"plat.txt", kNaglowek + "$1\tGOTOWKA\r\n$2\tKARTA\r\n"}},
               [] { PokazOknoPlatnosci("plat.txt"); },
               [] { OknoEdPlat->KlawZapiszClick(nullptr); },
               true});
  w.push_back({"Grupy",
               "grupa.txt",
               {{"grupa.txt", kNaglowek + "$1\tA\r\n$2\tB\r\n"}},
               [] { PokazOknoGrup("GRUPA.TXT"); },
               [] { OknoEdGrup->KlawZapiszClick(nullptr); },
               false,
               [] { OknoEdGrup->bZapisDoKasy->Click(); }});
  w.push_back({"Jednostki",
               "jednost.txt",
               {{"jednost.txt", kNaglowek + "$1\tSZT\r\n$2\tKG\r\n"}},
               [] { PokazOknoJednostek("jednost.txt"); },
               [] { OknoEdJednost->KlawZapiszClick(nullptr); },
               false,
               [] { OknoEdJednost->bZapisDoKasy->Click(); }});
  w.push_back({"Klawisze",
               "xeqklaw.txt",
               {{"xeqklaw.txt", kNaglowek + "$1\t0\r\n"}},
               [] { OdczytajDefinicjeKlawiszyRodziny(RodzinaKlawiatury::Xeq, "xeqklaw.txt"); },
               [] { ZapiszDefinicjeKlawiszyRodziny(RodzinaKlawiatury::Xeq, "xeqklaw.txt", 1); },
               false,
               [] { ZapiszDefinicjeKlawiszyDoKasy(RodzinaKlawiatury::Xeq); }});
  // The key window's opening reads every family; the page chosen then saves and sends.
  for (int r = 0; r < 3; ++r)
    w.push_back({"KlawiszeOtwarcie" + std::to_string(r),
                 "xeqklaw.txt",
                 {{"xeqklaw.txt", kNaglowek + "$1\t0\r\n"}},
                 [r] {
                   OdczytajDefinicjeKlawiszyDoOkna("xeqklaw.txt");
                   OknoEdKlawTow->pcMain->setActivePageIndex(r);
                 },
                 [] { OknoEdKlawTow->bZapisPlik->Click(); },
                 false,
                 [] { OknoEdKlawTow->bZapisKasa->Click(); }});
  w.push_back({"RodzajeKasjerow",
               NazwyPlikow[39],
               {},
               [] { fRodzaje->bOdczytajZPlikuClick(nullptr); },
               [] { fRodzaje->KlawZapiszClick(nullptr); },
               false,
               [] { fRodzaje->bZapisDoKasy->Click(); }});
  w.push_back({"Naglowek",
               "nagl.txt",
               {{"nagl.txt",
                 kNaglowek + "$1\tSKLEP\t0\r\n$2\tULICA\t0\r\n$3\tMIASTO\t0\r\n$4\tNIP\t0\r\n"}},
               [] {
                 OknoNaglowek->RadioGroupOZ->setItemIndex(0);
                 OknoNaglowek->KlawOdczytaj->Click();
               },
               [] { OknoNaglowek->KlawZapisz->Click(); }});
  return w;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(KazdyPlikKazdegoOkna, KsztaltyPol, testing::ValuesIn(PlikiOkien()),
                         [](const testing::TestParamInfo<PlikOkna>& i) {
                           std::string n;
                           for (char c : i.param.opis)
                             n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });
