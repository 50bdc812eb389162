// Side files of the goods base: links, scales, write and delete requests and the write answer.
#include <array>
#include <cstdint>
#include <cstring>

#include "devicelink/niedoczytane.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_wyb_plik.h"
#include "editors/s_e_wyb_tekst.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

using namespace towary_tekst;

namespace {

constexpr const char* BrakTowaru = "brak towaru o tym numerze";

void DopiszPare(std::string& c, uint32_t a, uint32_t b) {
  c += '$';
  DopiszPiecCyfr(c, a);
  c += '\t';
  DopiszPiecCyfr(c, b);
  c += "\r\n";
}

// A number of a links or scales line: the text is padded with "0" to five characters first, so
// an empty text reads as 0.
bool LiczbaPola(std::string_view pole, int64_t max, int64_t& v) {
  if (pole.empty()) {
    v = 0;
    return true;
  }
  return Liczba(pole, v) && v >= 0 && v <= max;
}

// wiaz.txt and twaga.txt: "$" PLU TAB value; Ustaw stores the value into the slot and tells why
// the goods save, which writes both back (a line only for goods the base holds), would not write
// the line as it stands (nothing when it would). A file that cannot be read, or lines a Ctrl-Z
// hides, are told of here, and the lines not taken are recorded, so that the save asks before it
// drops them. Without komunikat a bad line is only counted.
// JakZapis (when given) tells whether each data line was taken as the save writes it back: its
// value is the slot's as loaded (no later line of the same PLU) and its text the save's own.
template <class F>
bool LadujPary(const std::string& NazwaPliku, int64_t maxWartosc, const char* komunikat, F ustaw,
               bool* JakZapis = nullptr) {
  bool jakZapis = false;
  TextFileReader plik;
  if (OtworzPlikDoWczytania(plik, NazwaPliku) != OtwarciePliku::Otwarty) {
    if (JakZapis) *JakZapis = false;
    return true;
  }
  NumerBledu = 0;
  OdczytajNaglowekTxt(plik);
  jakZapis = JakZapis != nullptr;
  std::vector<bool> wziety(jakZapis ? MaxNrPLU + 1u : 0u);
  std::string linia;
  while (LiniaDanych(plik, linia)) {
    jakZapis = jakZapis && linia.size() >= 2;
    if (linia.size() < 2) continue;
    PompujKomunikaty();
    const std::string_view reszta = std::string_view(linia).substr(1);
    const std::size_t tab = reszta.find('\t');
    const std::string_view pierwsza = reszta.substr(0, tab);
    const std::string_view druga =
        tab == std::string_view::npos ? std::string_view() : reszta.substr(tab + 1);
    int64_t plu = 0, wartosc = 0;
    if (linia.size() > 255 || !LiczbaPola(pierwsza, MaxNrPLU, plu) || plu == 0 ||
        !LiczbaPola(druga, maxWartosc, wartosc)) {
      jakZapis = false;
      if (komunikat) ShowMessage(komunikat);
      continue;
    }
    const char* niezapisana = ustaw(BazaTowarowaWPamieci1[plu], wartosc);
    if (BazaTowarowaWPamieci1[plu].PLU == 0 || niezapisana) jakZapis = false;
    if (BazaTowarowaWPamieci1[plu].PLU == 0)
      plik.Reject(BrakTowaru);
    else if (niezapisana)
      plik.Reject(niezapisana);
    else
      plik.Take(static_cast<std::size_t>(plu));
    if (jakZapis) {
      // As the save writes it: both numbers in five digits, so they are what was read.
      jakZapis = !wziety[static_cast<std::size_t>(plu)] && pierwsza.size() == 5 &&
                 druga.size() == 5 && linia.size() == 12 && linia[0] == '$' &&
                 SameCyfry(pierwsza) && SameCyfry(druga);
      wziety[static_cast<std::size_t>(plu)] = true;
    }
  }
  if (JakZapis) *JakZapis = jakZapis;
  return true;
}

}  // namespace

namespace {
// Five digits at c, or false.
bool PiecCyfr(const char* c, uint32_t& v) {
  int64_t w = 0;
  bool cyfry = false;
  const bool liczba = Liczba(std::string_view(c, 5), w, cyfry) && cyfry;
  v = static_cast<uint32_t>(w);
  return liczba;
}

// The links of bytes exactly as the goods save writes wiaz.txt (its header, then one line a
// linked good in the order of the PLU numbers, each of a good the base holds) put into the base:
// true. Anything else is false with nothing taken, for the line by line reading.
bool WiazaniaJakZapis(std::string_view b, const TWagiTowarow* Wagi) {
  const std::string naglowek = NaglowekPlikuTowarow();
  if (!b.starts_with(naglowek) || (b.size() - naglowek.size()) % 14 != 0) return false;
  b.remove_prefix(naglowek.size());
  uint32_t poprzedni = 0;
  for (std::string_view r = b; !r.empty(); r.remove_prefix(14)) {
    uint32_t plu = 0, z = 0;
    if (r[0] != '$' || r[6] != '\t' || r[12] != '\r' || r[13] != '\n' ||
        !PiecCyfr(r.data() + 1, plu) || !PiecCyfr(r.data() + 7, z) || plu <= poprzedni ||
        plu > MaxNrPLU || z == 0 || z > MaxNrPLU ||
        (Wagi ? (*Wagi)[plu] == 0 : BazaTowarowaWPamieci1[plu].PLU == 0))
      return false;
    poprzedni = plu;
  }
  for (; !b.empty(); b.remove_prefix(14)) {
    uint32_t plu = 0, z = 0;
    PiecCyfr(b.data() + 1, plu);
    PiecCyfr(b.data() + 7, z);
    BazaTowarowaWPamieci1[plu].PLUTowaruZwiazanego = static_cast<uint16_t>(z);
  }
  return true;
}
}  // namespace

bool LadujWiazaniaZPlikuDoPamieci(const std::string& NazwaPliku, bool* JakZapis,
                                  const TWagiTowarow* Wagi) {
  // The file as the save writes it (the usual case) is taken on its bytes, line by line alike.
  if (JakZapis) {
    std::string bajty;
    if (ReadRegularFile(NazwaPliku, kMaxDataFileBytes, bajty) == TRegularFileRead::Read &&
        WiazaniaJakZapis(bajty, Wagi)) {
      NumerBledu = 0;
      RecordSkipped(NazwaPliku, 0, {});
      *JakZapis = true;
      return true;
    }
  }
  return LadujPary(
      NazwaPliku, MaxNrPLU, "Błędny format pliku z wiązaniami",
      [](PojedynczyTowar& t, int64_t v) -> const char* {
        t.PLUTowaruZwiazanego = static_cast<uint16_t>(v);
        return v != 0 ? nullptr : "wiązanie z numerem 0";
      },
      JakZapis);
}

bool LadujWagiZPlikuDoPamieci(const std::string& NazwaPliku) {
  return LadujPary(NazwaPliku, 255, "Błędny format pliku z wiązaniami do wag",
                   [](PojedynczyTowar& t, int64_t v) -> const char* {
                     t.Waga = static_cast<uint8_t>(v);
                     return nullptr;
                   });
}

namespace {
// The five digits of each scale number, as the save writes them.
constexpr auto PiecCyfrWag = [] {
  std::array<std::array<char, 5>, 256> t{};
  for (unsigned v = 0; v < t.size(); ++v)
    for (unsigned k = 5, r = v; k-- > 0; r /= 10) t[v][k] = static_cast<char>('0' + r % 10);
  return t;
}();

// Whether the bytes are exactly what the goods save writes into twaga.txt of the base: each line
// made as the save makes it (the PLU counted on in its digits) and compared as two words.
bool WagiJakZapis(std::string_view b, const TWagiTowarow* Wagi) {
  const std::string naglowek = NaglowekPlikuTowarow();
  if (!b.starts_with(naglowek)) return false;
  b.remove_prefix(naglowek.size());
  char linia[14] = {'$', '0', '0', '0', '0', '0', '\t', '0', '0', '0', '0', '0', '\r', '\n'};
  const auto slowo = [](const char* c) {
    uint64_t w;
    std::memcpy(&w, c, sizeof w);
    return w;
  };
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    for (int k = 5; ++linia[k] > '9'; --k) linia[k] = '0';
    uint8_t waga = 0;
    if (Wagi) {
      waga = (*Wagi)[plu];
      if (waga == 0) continue;
    } else {
      const PojedynczyTowar& t = BazaTowarowaWPamieci1[plu];
      if (t.PLU == 0) continue;
      if (t.PLU != plu) return false;
      waga = t.Waga;
    }
    if (b.size() < sizeof linia) return false;
    std::memcpy(linia + 7, PiecCyfrWag[waga].data(), 5);
    if (((slowo(b.data()) ^ slowo(linia)) | (slowo(b.data() + 6) ^ slowo(linia + 6))) != 0)
      return false;
    b.remove_prefix(sizeof linia);
  }
  return b.empty();
}
}  // namespace

void RozliczWagiZPliku(const std::string& NazwaPliku, bool* JakZapis, const TWagiTowarow* Wagi) {
  // The file as the save writes it (the usual case) is told on its bytes: no line to look into.
  if (JakZapis) {
    std::string bajty;
    if (ReadRegularFile(NazwaPliku, kMaxDataFileBytes, bajty) == TRegularFileRead::Read &&
        WagiJakZapis(bajty, Wagi)) {
      NumerBledu = 0;
      RecordSkipped(NazwaPliku, 0, {});
      *JakZapis = true;
      return;
    }
  }
  LadujPary(
      NazwaPliku, 255, nullptr,
      [](const PojedynczyTowar& t, int64_t v) -> const char* {
        return t.Waga == v ? nullptr : "inna waga w pliku towarów";
      },
      JakZapis);
}

namespace {
void BajtyWiazan(bool CzyTylkoModyfikowane, std::string& wiaz, std::string& kwiaz) {
  wiaz = kwiaz = NaglowekPlikuTowarow();
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    const PojedynczyTowar& t = BazaTowarowaWPamieci1[plu];
    if (t.PLU == 0 || (CzyTylkoModyfikowane && !t.Modyfikowany)) continue;
    PompujKomunikaty();
    if (t.PLUTowaruZwiazanego != 0)
      DopiszPare(wiaz, t.PLU, t.PLUTowaruZwiazanego);
    else
      DopiszPare(kwiaz, t.PLU, 0);
  }
}

std::string BajtyWag(bool CzyTylkoModyfikowane) {
  std::string wagi = NaglowekPlikuTowarow();
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    const PojedynczyTowar& t = BazaTowarowaWPamieci1[plu];
    if (t.PLU == 0 || (CzyTylkoModyfikowane && !t.Modyfikowany)) continue;
    PompujKomunikaty();
    DopiszPare(wagi, t.PLU, t.Waga);
  }
  return wagi;
}
}  // namespace

bool ZapiszWiazaniaDoPliku(bool CzyTylkoModyfikowane) {
  NumerBledu = 0;
  std::string wiaz, kwiaz;
  BajtyWiazan(CzyTylkoModyfikowane, wiaz, kwiaz);
  ZapiszPlik("wiaz.txt", wiaz);
  ZapiszPlik("kwiaz.txt", kwiaz);
  return true;
}

bool ZapiszWagiDoPliku(bool CzyTylkoModyfikowane) {
  NumerBledu = 0;
  ZapiszPlik("twaga.txt", BajtyWag(CzyTylkoModyfikowane));
  return true;
}

std::vector<std::pair<std::string, std::string>> PlikiBoczneZPamieci(bool CzyTylkoModyfikowane) {
  NumerBledu = 0;
  std::string wiaz, kwiaz;
  BajtyWiazan(CzyTylkoModyfikowane, wiaz, kwiaz);
  return {{"wiaz.txt", std::move(wiaz)},
          {"kwiaz.txt", std::move(kwiaz)},
          {"twaga.txt", BajtyWag(CzyTylkoModyfikowane)}};
}

void ZapiszModyfikacjeBazyTowarowejZPamieciDoPliku(const std::string& NazwaPliku,
                                                   uint16_t& IleModyfikacji,
                                                   bool& BylyZmienioneNazwy,
                                                   bool& BylyZmienioneStawki) {
  NumerBledu = 0;
  BylyZmienioneNazwy = false;
  BylyZmienioneStawki = false;
  IleModyfikacji = 0;
  std::string plik = NaglowekPlikuTowarow();
  uint32_t ile = 0;
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    const PojedynczyTowar& t = BazaTowarowaWPamieci1[plu];
    if (t.PLU == 0 || !t.Modyfikowany) continue;
    PompujKomunikaty();
    if (t.StawkaZostalaZmieniona) BylyZmienioneStawki = true;
    if (t.NazwaZostalaZmieniona) BylyZmienioneNazwy = true;
    DopiszLinieTowaru(plik, t, NazwaTowaru34Znaki);
    TablicaNumerowModyfikowanychTowarow[++ile] = t.PLU;
  }
  if (ile < MaxNrPLU) TablicaNumerowModyfikowanychTowarow[ile + 1] = 0;
  ZapiszPlik(NazwaPliku, plik);
  IleModyfikacji = static_cast<uint16_t>(ile);
}

void ZapiszKasowaniaBazyTowarowejZPamieciDoPliku(const std::string& NazwaPliku,
                                                 uint16_t& IleKasowanych) {
  NumerBledu = 0;
  IleKasowanych = 0;
  std::string plik = NaglowekPlikuTowarow();
  uint32_t ile = 0;
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    if (!BazaTowarowaWPamieci1[plu].DoSkasowania) continue;
    plik += '$';
    DopiszPiecCyfr(plik, plu);
    plik += "\r\n";
    TablicaNumerowModyfikowanychTowarow[++ile] = static_cast<uint16_t>(plu);
  }
  if (ile < MaxNrPLU) TablicaNumerowModyfikowanychTowarow[ile + 1] = 0;
  ZapiszPlik(NazwaPliku, plik);
  IleKasowanych = static_cast<uint16_t>(ile);
}

bool ZBPTowarNapisZawieraPodnapisy(std::string_view Linia, std::string& PLU, std::string& Kod,
                                   std::string& DrugiePLU) {
  const std::size_t t1 = Linia.find('\t');
  PLU = std::string(Linia.substr(0, t1));
  Kod.clear();
  DrugiePLU.clear();
  if (t1 != std::string_view::npos) {
    const std::string_view reszta = Linia.substr(t1 + 1);
    const std::size_t t2 = reszta.find('\t');
    Kod = std::string(reszta.substr(0, t2));
    if (t2 != std::string_view::npos) {
      const std::string_view trzecia = reszta.substr(t2 + 1);
      DrugiePLU = std::string(trzecia.substr(0, trzecia.find('\t')));
    }
  }
  return !PLU.empty() && !Kod.empty();
}

bool AnalizujPlikWyjsciowyZPBTowar(const std::string& NazwaPliku) {
  NumerBledu = 0;
  std::string bajty;
  if (!ReadFileBytes(NazwaPliku, bajty)) return true;
  int naglowek = 3;
  std::size_t wiersz = 0;
  bool wynik = true;
  DlaKazdejLinii(bajty, [&](std::string_view linia) {
    ++wiersz;
    if (naglowek > 0) {
      --naglowek;
      return true;
    }
    if (linia.empty() || linia.front() == ';') return true;
    std::string plu, kod, drugie;
    const bool podzielona = ZBPTowarNapisZawieraPodnapisy(linia.substr(1), plu, kod, drugie);
    if (linia.front() != '$' || !podzielona) {
      PokazBlednyFormat(NazwaPliku, linia, wiersz);
      KursorOknaGlownego(false);
      wynik = false;
      return false;
    }
    int64_t nrPLU = 0, nrKodu = 0, nrDrugi = 0;
    if (!Liczba(plu, nrPLU)) nrPLU = 0;
    if (!Liczba(kod, nrKodu)) nrKodu = 0;
    if (!Liczba(drugie, nrDrugi) || nrDrugi < 0 || nrDrugi > MaxNrPLU) nrDrugi = 0;
    // A line without a slot of its own, or with a code no byte can hold, is passed over.
    if (nrPLU < 1 || nrPLU > MaxNrPLU || nrKodu < 0 || nrKodu > 255) return true;
    PojedynczyTowar& t = BazaTowarowaWPamieci1[nrPLU];
    t.PLUTowaruBlad222 = static_cast<uint16_t>(nrDrugi);
    t.BladPrzyZapisieTowaruDoKasy = static_cast<uint8_t>(nrKodu);
    return true;
  });
  return wynik;
}
