#include "editors/s_e_klaw_tablice_plik.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_klaw_tablice.h"
#include "platform/application.h"
#include "platform/textfile.h"

namespace {

enum class Rodzina { Xeq, Kestr, Nuvo };

// Every key level of the family in the order of the file's lines; f returns false to stop.
template <class F>
void DlaKazdegoPoziomu(Rodzina r, F&& f) {
  switch (r) {
    case Rodzina::Xeq:
      for (auto& Wiersz : TablicaDefinicjiXeq)
        for (int k = 0; k <= 5; ++k)
          for (auto& p : Wiersz[k].Poziomy)
            if (!f(p)) return;
      return;
    case Rodzina::Kestr:
      for (auto& Wiersz : TablicaDefinicjiKestr)
        for (auto& Klawisz : Wiersz)
          for (auto& p : Klawisz.Poziomy)
            if (!f(p)) return;
      return;
    case Rodzina::Nuvo:
      for (auto& Kolumna : TablicaDefinicjiNuvoQoz)
        for (int w = 1; w <= 5; ++w)
          for (auto& p : Kolumna[w].Poziomy)
            if (!f(p)) return;
      return;
  }
}

std::string Liczba(uint32_t v) {
  return std::to_string(v);
}

std::string LiniaDefinicji(const PojedynczaDefinicjaKlawisza& d, Rodzina r) {
  const bool Nowsza = r != Rodzina::Xeq;
  std::string l = "$" + Liczba(d.KodKlawisza);
  auto Pole = [&l](uint32_t v) { l += "\t" + Liczba(v); };
  auto Uprawnienia = [&] {
    Pole(d.DopuszczacRabatPozycyjny);
    Pole(d.DopuszczacRabatParagonowy);
  };
  switch (d.RodzajKlawisza) {
    case KL_PLU:
      Pole(1);
      Pole(d.PLU);
      Pole(d.SprzedajPojedynczo);
      Pole(d.WprowadzCene);
      Pole(d.ZakonczParagon);
      break;
    case KL_FUNKCJA:
      Pole(2);
      Pole(Nowsza && d.Funkcja < NumerLogicznyNaNumerFizyczny.size()
               ? NumerLogicznyNaNumerFizyczny[d.Funkcja]
               : d.Funkcja);
      break;
    case KL_PLATNOSC_ZL:
    case KL_PLATNOSC_WA:
      Pole(3);
      Pole(d.platnosc);
      Pole(d.kwota);
      Pole(d.RodzajKlawisza == KL_PLATNOSC_WA);
      break;
    case KL_RABAT_PR:
    case KL_NARZUT_PR:
      Pole(4);
      Pole(d.RodzajKlawisza == KL_NARZUT_PR);
      Pole(d.KwotaProcent);
      if (Nowsza) Uprawnienia();
      break;
    case KL_RABAT_KW:
    case KL_NARZUT_KW:
      Pole(5);
      Pole(d.RodzajKlawisza == KL_NARZUT_KW);
      if (Nowsza) {
        Pole(d.kwotarabatu);
        Uprawnienia();
      }
      break;
    default:
      Pole(0);
      break;
  }
  return l;
}

bool PoleLiczbowe(const std::string& Linia, int n, uint32_t Max, uint32_t& v);

// The key lines of the file whose codes the family has no key for: another family's keys, which
// this family's table cannot show and its save writes back as the file has them.
std::vector<std::string> LinieInnychRodzin(Rodzina r, const std::string& NazwaPliku) {
  std::vector<char> Zna(256, 0);
  DlaKazdegoPoziomu(r, [&Zna](PojedynczaDefinicjaKlawisza& p) {
    if (!p.NazwaKlawisza.empty() && p.KodKlawisza < Zna.size()) Zna[p.KodKlawisza] = 1;
    return true;
  });
  std::vector<std::string> Plik, Inne;
  if (!ReadTextLines(NazwaPliku, Plik)) return Inne;
  for (const std::string& Linia : Plik) {
    uint32_t Kod = 0;
    if (LineHoldsData(Linia) && PoleLiczbowe(Linia, 1, 255, Kod) && !Zna[Kod])
      Inne.push_back(Linia);
  }
  return Inne;
}

// The key lines in the order the file holds them when it holds the same keys: a register answers
// its keys in an order of its own, which no control shows, and the save of what it gave writes
// the file back as it was. A file of other keys takes the tables' order.
void UlozJakWPliku(std::vector<std::string>::iterator Od, std::vector<std::string>::iterator Do,
                   const std::string& NazwaPliku) {
  std::vector<std::string> Plik;
  if (!ReadTextLines(NazwaPliku, Plik)) return;
  const auto Klucz = [](const std::string& Linia) {
    return std::string_view(Linia).substr(0, Linia.find('\t'));
  };
  std::vector<std::string_view> WPliku, Zapisywane;
  std::unordered_map<std::string_view, std::size_t> Miejsce;
  for (std::size_t i = 0; i < Plik.size(); ++i) {
    if (!LineHoldsData(Plik[i])) continue;
    WPliku.push_back(Klucz(Plik[i]));
    Miejsce.emplace(Klucz(Plik[i]), i);
  }
  for (auto it = Od; it != Do; ++it) Zapisywane.push_back(Klucz(*it));
  std::sort(WPliku.begin(), WPliku.end());
  std::sort(Zapisywane.begin(), Zapisywane.end());
  if (WPliku != Zapisywane) return;
  std::stable_sort(Od, Do, [&](const std::string& a, const std::string& b) {
    return Miejsce.at(Klucz(a)) < Miejsce.at(Klucz(b));
  });
}

bool Zapisz(Rodzina r, const std::string& NazwaPliku, uint8_t NrKasy) {
  NumerBledu = WartoscNumeruBledu(OK);
  // A register not told yet is the one the connection page names, never a register 1 of its own.
  if (NrKasy == 0 || NrKasy > 99) NrKasy = NrKasyDoWywolania();
  std::vector<std::string> Linie = NaglowekPlikuDanych(Liczba(NrKasy));
  const std::size_t Naglowek = Linie.size();
  DlaKazdegoPoziomu(r, [&](PojedynczaDefinicjaKlawisza& p) {
    if (!p.NazwaKlawisza.empty()) Linie.push_back(LiniaDefinicji(p, r));
    return true;
  });
  for (std::string& Linia : LinieInnychRodzin(r, NazwaPliku)) Linie.push_back(std::move(Linia));
  UlozJakWPliku(Linie.begin() + static_cast<std::ptrdiff_t>(Naglowek), Linie.end(), NazwaPliku);
  if (!ZapiszPlikDanychZKopia(NazwaPliku, Linie)) {
    NumerBledu = WartoscNumeruBledu(NiemozliwyZapisDoPlikuWyjsciowego);
    return false;
  }
  return NumerBledu == WartoscNumeruBledu(OK);
}

// Field n of the line as a number up to Max; false when it is missing or no such number.
bool PoleLiczbowe(const std::string& Linia, int n, uint32_t Max, uint32_t& v) {
  std::string Pole;
  if (!PoleLinii(Linia, n, Pole) || Pole.size() >= 4096) return false;
  TypBCString t = String2BCString(Pole);
  uint32_t w = 0;
  if (!_PoprawnaLiczbaTypuLong(t.data(), &w) || w > Max) return false;
  v = w;
  return true;
}

bool PoleLogiczne(const std::string& Linia, int n, bool& v) {
  uint32_t w = 0;
  if (!PoleLiczbowe(Linia, n, 1, w)) return false;
  v = w == 1;
  return true;
}

enum class WynikLinii { Zastosowana, Pominieta, Zla };

// Reads the kind-specific fields into d, whose kind is already set.
bool CzytajPola(const std::string& Linia, Rodzina r, PojedynczaDefinicjaKlawisza& d) {
  const bool Nowsza = r != Rodzina::Xeq;
  uint32_t v = 0;
  switch (d.RodzajKlawisza) {
    case KL_PLU:
      if (!PoleLiczbowe(Linia, 3, 0xFFFF, v)) return false;
      d.PLU = static_cast<uint16_t>(v);
      return PoleLogiczne(Linia, 4, d.SprzedajPojedynczo) &&
             PoleLogiczne(Linia, 5, d.WprowadzCene) && PoleLogiczne(Linia, 6, d.ZakonczParagon);
    case KL_FUNKCJA:
      if (!PoleLiczbowe(Linia, 3, 0xFFFFFFFF, v)) return false;
      if (!Nowsza) {
        if (v > 30)
          d.RodzajKlawisza = KL_BRAK;
        else
          d.Funkcja = static_cast<uint8_t>(v);
        return true;
      }
      if (v > 43) return false;
      d.Funkcja = NumerFizycznyNaNumerLogiczny[v];
      return true;
    case KL_PLATNOSC_ZL:
    case KL_PLATNOSC_WA: {
      if (!PoleLiczbowe(Linia, 3, 0xFFFFFFFF, v)) return false;
      const bool Waluta = d.RodzajKlawisza == KL_PLATNOSC_WA;
      if (!Waluta && !Nowsza && v > 4) {
        d.RodzajKlawisza = KL_BRAK;
        return true;
      }
      if (v > (Waluta ? 8u : Nowsza ? 7u : 4u)) return false;
      d.platnosc = static_cast<uint8_t>(v);
      return PoleLiczbowe(Linia, 4, 0xFFFFFFFF, d.kwota);
    }
    case KL_RABAT_PR:
    case KL_NARZUT_PR:
      if (!PoleLiczbowe(Linia, 4, 99, v)) return false;
      d.KwotaProcent = static_cast<uint8_t>(v);
      if (Nowsza) {
        PoleLogiczne(Linia, 5, d.DopuszczacRabatPozycyjny);
        PoleLogiczne(Linia, 6, d.DopuszczacRabatParagonowy);
      }
      return true;
    case KL_RABAT_KW:
    case KL_NARZUT_KW:
      if (Nowsza && PoleLiczbowe(Linia, 4, 0xFFFFFFFF, d.kwotarabatu) &&
          PoleLogiczne(Linia, 5, d.DopuszczacRabatPozycyjny))
        PoleLogiczne(Linia, 6, d.DopuszczacRabatParagonowy);
      return true;
    default:
      return true;
  }
}

WynikLinii CzytajLinie(const std::string& Linia, Rodzina r) {
  uint32_t Kod = 0;
  if (!PoleLiczbowe(Linia, 1, 255, Kod)) return WynikLinii::Zla;
  PojedynczaDefinicjaKlawisza* Cel = nullptr;
  DlaKazdegoPoziomu(r, [&](PojedynczaDefinicjaKlawisza& p) {
    if (p.NazwaKlawisza.empty() || p.KodKlawisza != Kod) return true;
    Cel = &p;
    return false;
  });
  if (!Cel) return WynikLinii::Pominieta;

  uint32_t RodzajPliku = 0;
  // Kinds above 5 mean nothing in the format; taking them as undefined keys would lose the
  // definition silently.
  if (!PoleLiczbowe(Linia, 2, 5, RodzajPliku)) return WynikLinii::Zla;
  PojedynczaDefinicjaKlawisza d;
  uint32_t Odmiana = 0;
  switch (RodzajPliku) {
    case 0:
      d.RodzajKlawisza = KL_BRAK;
      break;
    case 1:
      d.RodzajKlawisza = KL_PLU;
      break;
    case 2:
      d.RodzajKlawisza = KL_FUNKCJA;
      break;
    case 3:
      d.RodzajKlawisza = PoleLiczbowe(Linia, 5, 0xFFFFFFFF, Odmiana) && Odmiana == 1
                             ? KL_PLATNOSC_WA
                             : KL_PLATNOSC_ZL;
      break;
    case 4:
      d.RodzajKlawisza =
          PoleLiczbowe(Linia, 3, 0xFFFFFFFF, Odmiana) && Odmiana == 1 ? KL_NARZUT_PR : KL_RABAT_PR;
      break;
    default:
      d.RodzajKlawisza =
          PoleLiczbowe(Linia, 3, 0xFFFFFFFF, Odmiana) && Odmiana == 1 ? KL_NARZUT_KW : KL_RABAT_KW;
      break;
  }
  if (!CzytajPola(Linia, r, d)) return WynikLinii::Zla;
  d.NazwaKlawisza = Cel->NazwaKlawisza;
  d.KodKlawisza = Cel->KodKlawisza;
  *Cel = d;
  return WynikLinii::Zastosowana;
}

// The file's lines as its load took them; false (the load's box shown) when there are none to
// apply. The reader keeps the load's account: Wziete, by line, tells it what was taken.
bool Wczytaj(const std::string& NazwaPliku, TextFileReader& Plik, std::vector<std::string>& Linie,
             std::vector<char>& Wziete) {
  if (OtworzPlikDoWczytania(Plik, NazwaPliku) != OtwarciePliku::Otwarty) return false;
  for (std::string Linia; Plik.ReadLn(Linia);) Linie.push_back(std::move(Linia));
  Wziete.assign(Linie.size(), 0);
  return true;
}

// Applies the key lines to the family's table up to the first bad one; its line number (from 1),
// 0 when every line was good. The lines whose definitions the table holds now are marked taken:
// a key a later line defined again keeps only that line; a code the family does not know is
// written back by its save as it stands (LinieInnychRodzin).
std::size_t Zastosuj(Rodzina r, const std::vector<std::string>& Linie, std::vector<char>& Wziete) {
  std::size_t i = 0;
  // Only header lines ("#", up to three) come before the key lines.
  while (i < 3 && i < Linie.size() && !Linie[i].empty() && Linie[i][0] == '#') Wziete[i++] = 1;
  std::vector<std::size_t> LiniaKodu(256, SIZE_MAX);
  std::size_t Zla = 0;
  for (; i < Linie.size(); ++i) {
    const std::string& Linia = Linie[i];
    // Blank lines are passed over, as every other loader does.
    if (!LineHoldsData(Linia)) continue;
    const WynikLinii w = CzytajLinie(Linia, r);
    if (w == WynikLinii::Zla) {
      Zla = i + 1;
      break;
    }
    uint32_t Kod = 0;
    if (w == WynikLinii::Zastosowana && PoleLiczbowe(Linia, 1, 255, Kod)) LiniaKodu[Kod] = i;
    if (w == WynikLinii::Pominieta) Wziete[i] = 1;
    if (Application) Application->ProcessMessages();
  }
  for (std::size_t l : LiniaKodu)
    if (l != SIZE_MAX) Wziete[l] = 1;
  return Zla;
}

// A bad line stops the read: it is shown once. The lines not taken, that one and those after it
// among them, are recorded by the reader, so that a save of the table asks before it drops them.
void ZglosZastosowanie(const std::string& NazwaPliku, TextFileReader& Plik,
                       const std::vector<char>& Wziete, std::size_t ZlaLinia) {
  for (std::size_t i = 0; i < Wziete.size(); ++i)
    if (Wziete[i]) Plik.TakeLine(i + 1);
  Plik.RecordAccount();
  if (ZlaLinia == 0) return;
  NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
  ObslugaNumeruBleduWPliku(NazwaPliku, ZlaLinia);
}

void Odczytaj(Rodzina r, const std::string& NazwaPliku) {
  NumerBledu = WartoscNumeruBledu(OK);
  TextFileReader Plik;
  std::vector<std::string> Linie;
  std::vector<char> Wziete;
  if (!Wczytaj(NazwaPliku, Plik, Linie, Wziete)) return;
  ZglosZastosowanie(NazwaPliku, Plik, Wziete, Zastosuj(r, Linie, Wziete));
}

}  // namespace

bool ZapiszDefinicjeKlawiszyDoPliku(const std::string& NazwaPliku, uint8_t NrKasy) {
  return Zapisz(Rodzina::Xeq, NazwaPliku, NrKasy);
}
bool ZapiszDefinicjeKlawiszyDoPlikuKestr(const std::string& NazwaPliku, uint8_t NrKasy) {
  return Zapisz(Rodzina::Kestr, NazwaPliku, NrKasy);
}
bool ZapiszDefinicjeKlawiszyDoPlikuNuvoQoz(const std::string& NazwaPliku, uint8_t NrKasy) {
  return Zapisz(Rodzina::Nuvo, NazwaPliku, NrKasy);
}

void OdczytajDefinicjeKlawiszyZPliku(const std::string& NazwaPliku) {
  Odczytaj(Rodzina::Xeq, NazwaPliku);
}
void OdczytajDefinicjeKlawiszyZPlikuKestr(const std::string& NazwaPliku) {
  Odczytaj(Rodzina::Kestr, NazwaPliku);
}
void OdczytajDefinicjeKlawiszyZPlikuNuvoQoz(const std::string& NazwaPliku) {
  Odczytaj(Rodzina::Nuvo, NazwaPliku);
}

void OdczytajDefinicjeKlawiszyWszystkichRodzin(const std::string& NazwaPliku) {
  NumerBledu = WartoscNumeruBledu(OK);
  TextFileReader Plik;
  std::vector<std::string> Linie;
  std::vector<char> Wziete;
  if (!Wczytaj(NazwaPliku, Plik, Linie, Wziete)) return;
  // One read, one box: the earliest bad line any family met.
  std::size_t ZlaLinia = 0;
  for (Rodzina r : {Rodzina::Xeq, Rodzina::Kestr, Rodzina::Nuvo})
    if (const std::size_t z = Zastosuj(r, Linie, Wziete); z != 0 && (ZlaLinia == 0 || z < ZlaLinia))
      ZlaLinia = z;
  ZglosZastosowanie(NazwaPliku, Plik, Wziete, ZlaLinia);
}
