/*
 * Links the key window's grid cells to key levels in the three global definition tables, and turns
 * one level into the rows of the definition grid and back. WierszeDefinicji lists rows 2 and below
 * for the level's kind, and EdytorDefinicji gives each row its list or spin editor.
 * OdmowaWartosciDefinicji checks typed numbers against that same editor's range, and
 * ZapiszWartoscDefinicji writes the accepted text into the level. All four number rows alike: row
 * 1 is the kind, and row 2 onward follows the order in which WierszeDefinicji pushes its rows.
 */
#include "editors/s_e_klaw_tablice_definicja.h"

#include <algorithm>
#include <cstdio>

#include "platform/sysutils.h"

namespace {

// Nuvo is reached through the default branch.
const std::vector<std::string>& ListaFunkcji(RodzinaKlawiatury r) {
  switch (r) {
    case RodzinaKlawiatury::Xeq:
      return ListaFunkcjiXeq;
    case RodzinaKlawiatury::Kestr:
      return ListaFunkcjiKestr;
    default:
      return ListaFunkcjiNuvo;
  }
}

// Pads to 23 characters, counted in bytes; a longer text is returned unchanged.
std::string DoDwudziestuTrzech(std::string s) {
  if (s.size() < 23) s.append(23 - s.size(), ' ');
  return s;
}

std::string TakNie(bool v) {
  return v ? "TAK" : "NIE";
}

// For example, Numery(4) gives "01", "02", "03", "04".
std::vector<std::string> Numery(int Do) {
  std::vector<std::string> l;
  for (int i = 1; i <= Do; ++i) {
    char b[12];
    std::snprintf(b, sizeof b, "%02d", i);
    l.push_back(b);
  }
  return l;
}

// At most 10 digits are allowed, so stoull cannot overflow. "4294967296" passes the digit check
// and is then refused by the range test below.
uint32_t Liczba(const std::string& Tekst) {
  const std::string t = Trim(Tekst);
  if (t.empty() || t.size() > 10 ||
      !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw EConvertError("'" + Tekst + "' is not a valid integer value");
  const unsigned long long v = std::stoull(t);
  if (v > 0xFFFFFFFFull) throw EConvertError("'" + Tekst + "' is not a valid integer value");
  return static_cast<uint32_t>(v);
}

// Covers kinds 5 to 8: percent and amount discounts and surcharges.
bool Rabatowy(TypDefinicji k) {
  return k >= KL_RABAT_PR && k <= KL_NARZUT_KW;
}

}  // namespace

// Nuvo's grid has 14 columns, but its table has 12; KomorkaKlawisza rejects columns 12 and 13.
int IloscKolumnKlawiatury(RodzinaKlawiatury r) {
  return r == RodzinaKlawiatury::Xeq ? 6 : r == RodzinaKlawiatury::Kestr ? 10 : 14;
}

int IloscWierszyKlawiatury(RodzinaKlawiatury r) {
  return r == RodzinaKlawiatury::Xeq ? 7 : r == RodzinaKlawiatury::Kestr ? 5 : 6;
}

int IloscPoziomowKlawisza(RodzinaKlawiatury r) {
  return r == RodzinaKlawiatury::Kestr ? 2 : 4;
}

bool KomorkaKlawisza(RodzinaKlawiatury r, int k, int w) {
  if (k < 0 || w < 0 || k >= IloscKolumnKlawiatury(r) || w >= IloscWierszyKlawiatury(r))
    return false;
  switch (r) {
    case RodzinaKlawiatury::Xeq:
      // For Xeq, columns 0 and 5 have no keys in rows 5 and 6, and cell (4, 6) has none either.
      return !((k == 0 || k == 5) && w >= 5) && !(k == 4 && w == 6);
    case RodzinaKlawiatury::Kestr:
      return !(k == 0 && w == 0) && !(k == 9 && w >= 4);
    default:
      // For Nuvo, row 0, column 8 and columns 12 and up are empty. So are rows 0 to 2 of column 0,
      // columns 7 and up of row 1, and cell (10, 5).
      if (w == 0 || k == 8 || k >= 12) return false;
      if (k == 0 && w <= 2) return false;
      if (w == 1 && k >= 7) return false;
      return !(k == 10 && w == 5);
  }
}

PojedynczaDefinicjaKlawisza* PoziomKlawisza(RodzinaKlawiatury r, int k, int w, int p) {
  // The level is checked against the family's count here, so the at() inside operator[] only sees
  // levels 1 to N.
  if (k < 0 || w < 0 || p < 1 || p > IloscPoziomowKlawisza(r)) return nullptr;
  switch (r) {
    case RodzinaKlawiatury::Xeq:
      if (w > 6 || k > 6) return nullptr;
      // Xeq and Kestr tables are indexed by row first, while Nuvo's below is indexed by column
      // first.
      return &TablicaDefinicjiXeq[w][k][p];
    case RodzinaKlawiatury::Kestr:
      if (w > 4 || k > 9) return nullptr;
      return &TablicaDefinicjiKestr[w][k][p];
    default:
      if (k > 11 || w > 5) return nullptr;
      return &TablicaDefinicjiNuvoQoz[k][w][p];
  }
}

std::string TekstKomorkiKlawisza(RodzinaKlawiatury r, int k, int w) {
  // Xeq and Kestr cells show only level 1; Nuvo shows the first non-empty label among levels 1 to
  // 4.
  const int Ostatni = r == RodzinaKlawiatury::Nuvo ? 4 : 1;
  for (int p = 1; p <= Ostatni; ++p)
    if (const auto* d = PoziomKlawisza(r, k, w, p); d && !d->NazwaKlawisza.empty())
      return d->NazwaKlawisza;
  return "";
}

std::vector<std::string> NazwyPoziomowKlawisza(RodzinaKlawiatury r, int k, int w) {
  std::vector<std::string> l;
  for (int p = 1; p <= IloscPoziomowKlawisza(r); ++p)
    if (const auto* d = PoziomKlawisza(r, k, w, p); d && !Trim(d->NazwaKlawisza).empty())
      l.push_back(d->NazwaKlawisza);
  return l;
}

int PoziomONazwie(RodzinaKlawiatury r, int k, int w, const std::string& Nazwa) {
  for (int p = 1; p <= IloscPoziomowKlawisza(r); ++p)
    if (const auto* d = PoziomKlawisza(r, k, w, p); d && d->NazwaKlawisza == Nazwa) return p;
  return 0;
}

// The push order fixes the row numbers. For PLU, row 2 is the number and rows 3 to 5 are the three
// flags; for payments, row 2 is the number and row 3 the amount. For discounts, row 2 is the value
// and rows 3 and 4 are the permissions. ZapiszWartoscDefinicji uses this same numbering.
std::vector<WierszDefinicji> WierszeDefinicji(RodzinaKlawiatury r, PojedynczaDefinicjaKlawisza& d) {
  const bool Nowsza = r != RodzinaKlawiatury::Xeq;
  const bool Narzut = d.RodzajKlawisza == KL_NARZUT_PR || d.RodzajKlawisza == KL_NARZUT_KW;
  std::vector<WierszDefinicji> w;
  auto Uprawnienia = [&] {
    w.push_back(
        {Narzut ? "NARZUT POZYCYJNY " : "RABAT POZYCYJNY ", TakNie(d.DopuszczacRabatPozycyjny)});
    w.push_back(
        {Narzut ? "NARZUT PARAGONOWY " : "RABAT PARAGONOWY ", TakNie(d.DopuszczacRabatParagonowy)});
  };
  switch (d.RodzajKlawisza) {
    case KL_PLU: {
      // This writes into the level itself, not only into what is shown.
      if (d.PLU == 0) d.PLU = 1;
      char plu[8];
      // For example, PLU 7 is shown as "0007"; 65535 still fits in the buffer.
      std::snprintf(plu, sizeof plu, "%04u", unsigned{d.PLU});
      w.push_back({DoDwudziestuTrzech("NUMER TOWARU"), plu});
      w.push_back({DoDwudziestuTrzech("SPRZEDAŻ POJEDYŃCZO"), TakNie(d.SprzedajPojedynczo)});
      w.push_back({DoDwudziestuTrzech("OBOWIĄZEK WPISANIA CENY"), TakNie(d.WprowadzCene)});
      w.push_back({DoDwudziestuTrzech("ZAKOŃCZENIE PARAGONU"), TakNie(d.ZakonczParagon)});
      break;
    }
    case KL_FUNKCJA: {
      const auto& l = ListaFunkcji(r);
      // Funkcja is the logical index into the family's list; an index past the end shows an empty
      // value.
      w.push_back({"NAZWA FUNKCJI", d.Funkcja < l.size() ? l[d.Funkcja] : ""});
      break;
    }
    case KL_PLATNOSC_ZL:
    case KL_PLATNOSC_WA:
      if (d.platnosc == 0) d.platnosc = 1;
      w.push_back({"NUMER PŁATNOŚCI", IntToStr(d.platnosc)});
      w.push_back({"KWOTA PŁATNOŚCI (GR)", IntToStr(d.kwota)});
      break;
    case KL_RABAT_PR:
    case KL_NARZUT_PR:
      w.push_back({Narzut ? "PROCENT NARZUTU " : "PROCENT RABATU ", IntToStr(d.KwotaProcent)});
      if (Nowsza) Uprawnienia();
      break;
    case KL_RABAT_KW:
    case KL_NARZUT_KW:
      // Xeq amount discounts get no rows beyond the kind.
      if (!Nowsza) break;
      w.push_back({Narzut ? "KWOTA NARZUTU (GR)" : "KWOTA RABATU (GR)", IntToStr(d.kwotarabatu)});
      Uprawnienia();
      break;
    default:
      break;
  }
  return w;
}

EdytorWierszaDefinicji EdytorDefinicji(RodzinaKlawiatury r, TypDefinicji k, int Wiersz) {
  const bool Nowsza = r != RodzinaKlawiatury::Xeq;
  EdytorWierszaDefinicji e;
  auto Lista = [&](std::vector<std::string> l) {
    e.Typ = EdytorWierszaDefinicji::Lista;
    e.Pozycje = std::move(l);
  };
  auto Spin = [&](int Min, int Max) {
    e.Typ = EdytorWierszaDefinicji::Spin;
    e.Min = Min;
    e.Max = Max;
  };
  const bool Platnosc = k == KL_PLATNOSC_ZL || k == KL_PLATNOSC_WA;
  switch (Wiersz) {
    case 1:
      // The list positions follow TablicaTypow, so the chosen position equals the TypDefinicji
      // value.
      Lista({TablicaTypow.begin(), TablicaTypow.end()});
      break;
    case 2:
      if (k == KL_PLU)
        Spin(1, r == RodzinaKlawiatury::Xeq ? 6143 : r == RodzinaKlawiatury::Kestr ? 65279 : 16384);
      else if (k == KL_FUNKCJA)
        Lista(ListaFunkcji(r));
      else if (k == KL_PLATNOSC_ZL)
        Lista(Numery(Nowsza ? 7 : 4));
      else if (k == KL_PLATNOSC_WA)
        Lista(Numery(8));
      else if (k == KL_RABAT_PR || k == KL_NARZUT_PR)
        Spin(0, 99);
      else if (Nowsza && (k == KL_RABAT_KW || k == KL_NARZUT_KW))
        Spin(0, 999999);
      break;
    case 3:
    case 4:
      // For PLU and the newer discount kinds, rows 3 and 4 are yes/no lists. For a payment, only
      // row 3 is a spin, holding the amount.
      if (k == KL_PLU || (Nowsza && Rabatowy(k)))
        Lista({"NIE", "TAK"});
      else if (Wiersz == 3 && Platnosc)
        Spin(0, 999999);
      break;
    case 5:
      if (k == KL_PLU) Lista({"NIE", "TAK"});
      break;
    // Any other row keeps the default Tekst editor.
    default:
      break;
  }
  return e;
}

std::string OdmowaWartosciDefinicji(RodzinaKlawiatury r, TypDefinicji Rodzaj, int Wiersz,
                                    const std::string& Naglowek, const std::string& Tekst) {
  const EdytorWierszaDefinicji e = EdytorDefinicji(r, Rodzaj, Wiersz);
  // Only spin rows are checked. Lists offer only valid entries, and text rows are not numbers.
  if (e.Typ != EdytorWierszaDefinicji::Spin) return "";
  const std::string t = Trim(Tekst);
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return "";
  // Compared as digits: a number of any length stays what was typed, never cut to a width.
  const std::string Cyfry = t.substr(std::min(t.find_first_not_of('0'), t.size() - 1));
  // Checking the length first keeps stoll away from digit runs too long for it. For example,
  // "7000" on an Xeq PLU row is over 6143, so it is refused.
  const bool Poza = Cyfry.size() > 10 || std::stoll(Cyfry) < e.Min || std::stoll(Cyfry) > e.Max;
  if (!Poza) return "";
  const std::string Pole = Trim(Naglowek);
  return "Wartość „" + t + "”" + (Pole.empty() ? "" : " (" + Pole + ")") +
         " nie została przyjęta: to liczba od " + std::to_string(e.Min) + " do " +
         std::to_string(e.Max) + ".";
}

void ZapiszWartoscDefinicji(RodzinaKlawiatury r, PojedynczaDefinicjaKlawisza& d, int Wiersz,
                            const std::string& Tekst) {
  const bool Nowsza = r != RodzinaKlawiatury::Xeq;
  const TypDefinicji k = d.RodzajKlawisza;
  const bool Platnosc = k == KL_PLATNOSC_ZL || k == KL_PLATNOSC_WA;
  // Only the exact text "TAK" sets a flag; any other text clears it.
  const bool Tak = Tekst == "TAK";
  switch (Wiersz) {
    case 2:
      if (k == KL_PLU) {
        // Liczba throws before anything is assigned, so a non-number leaves the level unchanged.
        d.PLU = static_cast<uint16_t>(Liczba(Tekst));
      } else if (k == KL_FUNKCJA) {
        const auto& l = ListaFunkcji(r);
        // The function is found by its exact list text, and its position becomes the logical
        // number. Text not in the list leaves Funkcja as it was.
        const auto i = std::find(l.begin(), l.end(), Tekst);
        if (i != l.end()) d.Funkcja = static_cast<uint8_t>(i - l.begin());
      } else if (Platnosc) {
        // List entries such as "04" read as 4.
        d.platnosc = static_cast<uint8_t>(Liczba(Tekst));
      } else if (k == KL_RABAT_PR || k == KL_NARZUT_PR) {
        d.KwotaProcent = static_cast<uint8_t>(Liczba(Tekst));
      } else if (Nowsza && (k == KL_RABAT_KW || k == KL_NARZUT_KW)) {
        d.kwotarabatu = Liczba(Tekst);
      }
      break;
    case 3:
      // Row 3 means a different field for each kind: a PLU flag, a payment amount or the
      // line-discount permission.
      if (k == KL_PLU)
        d.SprzedajPojedynczo = Tak;
      else if (Platnosc)
        d.kwota = Liczba(Tekst);
      else if (Nowsza && Rabatowy(k))
        d.DopuszczacRabatPozycyjny = Tak;
      break;
    case 4:
      if (k == KL_PLU)
        d.WprowadzCene = Tak;
      else if (Nowsza && Rabatowy(k))
        d.DopuszczacRabatParagonowy = Tak;
      break;
    case 5:
      if (k == KL_PLU) d.ZakonczParagon = Tak;
      break;
    default:
      break;
  }
}
