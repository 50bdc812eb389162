/*
 * Maps the goods grid's columns to a goods record. Lista holds each list column's fixed items, and
 * BajtKolumny picks the record byte a column edits and whether that byte counts from one.
 * TekstKomorki shows the four number and text columns directly; for the others it turns the byte
 * from BajtKolumny into its item from Lista. PozycjaNaLiscie gives a text's index in the same
 * list.
 */
#include "editors/s_e_wyb_okno_kolumny.h"

#include <vector>

#include "editors/s_e_wyb_okno.h"
#include "platform/sysutils.h"

namespace {
using K = TOknoWyborTowaru;

const std::vector<std::string>& Lista(int Kolumna) {
  static const std::vector<std::string> Stawki{"A", "B", "C", "D", "E", "F", "G"};
  // Built once; index n-1 holds the text of n.
  static const std::vector<std::string> Grupy = [] {
    std::vector<std::string> v;
    for (int n = 1; n <= 99; ++n) v.push_back(IntToStr(n));
    return v;
  }();
  static const std::vector<std::string> MP{"0", "1", "2", "3"};
  // Items are padded to two characters, so a lookup must pass " 5", not "5".
  static const std::vector<std::string> Jedn{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                                             " 9", "10", "11", "12", "13", "14", "15", "16"};
  static const std::vector<std::string> NieTak{"NIE", "TAK"};
  static const std::vector<std::string> TakNie{"TAK", "NIE"};
  // Columns without a list get this empty list, so PozycjaNaLiscie returns -1 for them.
  static const std::vector<std::string> Brak;
  switch (Kolumna) {
    case K::kStawka:
      return Stawki;
    case K::kGrupa:
      return Grupy;
    case K::kMP:
      return MP;
    case K::kJedn:
      return Jedn;
    case K::kBlok:
    case K::kOpak:
    case K::kZmiennaCena:
    case K::kListaPodreczna:
      return NieTak;
    case K::kRabatNarzut:
      return TakNie;
    default:
      return Brak;
  }
}
}  // namespace

std::string TekstStatusu(const PojedynczyTowar& t) {
  // A deletion mark wins over a pending change.
  if (t.DoSkasowania) return "DO SKASOWANIA";
  if (t.Modyfikowany) return "DO ZAPISU";
  return "";
}

uint8_t* BajtKolumny(PojedynczyTowar& t, int Kolumna, bool& OdJednego) {
  // Stawka, Grupa and JM store their item's index plus one. For example, Stawka 3 shows "C".
  OdJednego = Kolumna == K::kStawka || Kolumna == K::kGrupa || Kolumna == K::kJedn;
  switch (Kolumna) {
    case K::kStawka:
      return &t.Stawka;
    case K::kGrupa:
      return &t.Grupa;
    case K::kMP:
      return &t.MP;
    case K::kJedn:
      return &t.JM;
    case K::kBlok:
      return &t.BLOK;
    case K::kOpak:
      return &t.OP;
    case K::kRabatNarzut:
      return &t.ZabronionyRabatNarzut;
    case K::kZmiennaCena:
      return &t.DozwolonaZmiennaCena;
    case K::kListaPodreczna:
      return &t.TowarNaLisciePodrecznej;
    default:
      return nullptr;
  }
}

int PozycjaNaLiscie(int Kolumna, const std::string& Tekst) {
  const auto& l = Lista(Kolumna);
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == Tekst) return static_cast<int>(i);
  return -1;
}

std::string TekstKomorki(const PojedynczyTowar& t, int Kolumna) {
  switch (Kolumna) {
    case K::kBarkod:
      return t.BKOD.str();
    case K::kCena:
      return IntToStr(t.cena);
    case K::kPLUWiazane:
      return IntToStr(t.PLUTowaruZwiazanego);
    case K::kWaga:
      return IntToStr(t.Waga);
    default:
      break;
  }
  bool OdJednego = false;
  // The cast only fits BajtKolumny's signature; the byte is only read.
  const uint8_t* b = BajtKolumny(const_cast<PojedynczyTowar&>(t), Kolumna, OdJednego);
  if (!b) return "";
  // Grupa 0 gives -1 and JM 17 gives 16; both fall outside the list, so the cell is empty.
  const int i = *b - (OdJednego ? 1 : 0);
  const auto& l = Lista(Kolumna);
  return i >= 0 && i < static_cast<int>(l.size()) ? l[static_cast<size_t>(i)] : std::string();
}
