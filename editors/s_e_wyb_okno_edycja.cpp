// The goods window's cell editing: what an entry in each column does to the goods record.
#include "devicelink/s_e_argu.h"
#include "editors/odrzucony_wpis.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno.h"
#include "editors/s_e_wyb_okno_kolumny.h"
#include "editors/s_e_wyb_tekst.h"
#include "platform/sysutils.h"

namespace {
using K = TOknoWyborTowaru;
// The barcode a new item takes, and the one that replaces a stored barcode that is not a number.
const std::string ZeraBarkodu(13, '0');

// True only for a non-empty run of ASCII digits: "" and "12a" both give false.
bool TylkoCyfry(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

bool LiczbaCalkowita(const std::string& s) {
  int64_t v = 0;
  return towary_tekst::Liczba(s, v);
}

// Marks the item for the next write and the window's data as unsaved, which MoznaZastapicDane asks
// about before a read from the register.
void Zmieniony(PojedynczyTowar& t) {
  t.Modyfikowany = true;
  DaneWOkienkuBylyModyfikowane = true;
}

// A new item takes the trade defaults of the item above it when there is one.
void ZdefiniujNowyTowar(PojedynczyTowar& t, int Wiersz) {
  // Row N holds PLU N.
  t.PLU = static_cast<uint16_t>(Wiersz);
  const PojedynczyTowar* Poprzedni =
      Wiersz > 1 ? &BazaTowarowaWPamieci1[static_cast<size_t>(Wiersz - 1)] : nullptr;
  // Row 1, or a row under one with a blank name, takes the fixed defaults. For example, row 5
  // under a named row 4 copies row 4's rate, group, MP, unit, block, packaging and weight.
  if (Poprzedni && !Trim(Poprzedni->Nazwa.str()).empty()) {
    t.Stawka = Poprzedni->Stawka;
    t.Grupa = Poprzedni->Grupa;
    t.MP = Poprzedni->MP;
    t.JM = Poprzedni->JM;
    t.BLOK = Poprzedni->BLOK;
    t.OP = Poprzedni->OP;
    t.Waga = Poprzedni->Waga;
  } else {
    t.Stawka = 1;
    t.Grupa = 1;
    t.MP = 0;
    t.JM = 1;
    t.BLOK = 0;
    t.OP = 0;
    t.Waga = 1;
  }
  t.Opis = "";
  t.BKOD = ZeraBarkodu;
  t.cena = 0;
  t.ZabronionyRabatNarzut = 0;
  t.DozwolonaZmiennaCena = 0;
  t.TowarNaLisciePodrecznej = 0;
  t.DoSkasowania = false;
  // Keeps a rate entry on this item from setting StawkaZostalaZmieniona. The name entry that
  // created it has already marked it changed.
  t.NowoZdefiniowanyTowar = true;
}
}  // namespace

void TOknoWyborTowaru::sgTowarySetEditText(TObject*, int ACol, int ARow, const std::string& Value) {
  // Row 0 is the header. Out-of-range rows and columns are ignored.
  if (ARow < 1 || ARow > OstatniWiersz || ACol < 0 || ACol >= IloscKolumn) return;
  TColStringGrid& g = *sgTowary;
  PojedynczyTowar& t = BazaTowarowaWPamieci1[static_cast<size_t>(ARow)];
  // A row with no item takes no trade fields: only a name can define an item.
  if (t.PLU == 0 && ACol >= kStawka && ACol <= kListaPodreczna) {
    g.setCells(ACol, ARow, "");
    return;
  }
  bool Zapisano = false;
  // Puts the record's own text back, dropping a rejected entry.
  auto Przywroc = [&] { g.setCells(ACol, ARow, TekstKomorki(t, ACol)); };

  switch (ACol) {
    case kPLU:
      break;
    case kNazwa: {
      const std::string Wpis = Trim(Value);
      // Only a new name takes the mark to delete back: leaving the cell as it was keeps it.
      if (Trim(t.Nazwa.str()) != PrzerobNapisNaLatin2(Wpis)) {
        t.DoSkasowania = false;
        Zmieniony(t);
        t.NazwaZostalaZmieniona = true;
      }
      // Clearing a defined item's name marks it for deletion and sets PLU to 0, so its trade cells
      // take no further entries.
      if (Wpis.empty() && !Trim(t.Nazwa.str()).empty()) {
        t.DoSkasowania = true;
        t.PLU = 0;
        for (int c = kOpis; c <= kStatus; ++c) g.setCells(c, ARow, "");
        break;
      }
      const bool BylPusty = t.PLU == 0;
      t.Nazwa = PrzerobNapisNaLatin2(Value);
      if (BylPusty && !Wpis.empty()) {
        ZdefiniujNowyTowar(t, ARow);
        g.setCells(kOpis, ARow, "");
        for (int c = kStawka; c < kStatus; ++c) g.setCells(c, ARow, TekstKomorki(t, c));
        g.setCells(kStatus, ARow, "");
      }
      break;
    }
    case kOpis:
      // Spaces added or removed do not count as a change, yet the untrimmed text is stored.
      if (Trim(t.Opis.str()) != PrzerobNapisNaLatin2(Trim(Value))) Zmieniony(t);
      t.Opis = PrzerobNapisNaLatin2(Value);
      break;
    case kStawka:
    case kGrupa:
    case kJedn:
    case kMP:
    case kBlok:
    case kOpak:
    case kRabatNarzut:
    case kZmiennaCena:
    case kListaPodreczna: {
      bool OdJednego = false;
      uint8_t* Bajt = BajtKolumny(t, ACol, OdJednego);
      const int Pozycja = PozycjaNaLiscie(ACol, Value);
      if (Pozycja < 0) {
        Przywroc();
        break;
      }
      // With OdJednego set, list positions count from 1: the third item (Pozycja 2) stores 3.
      const auto n = static_cast<uint8_t>(Pozycja + (OdJednego ? 1 : 0));
      if (n != *Bajt) {
        if (ACol != kStawka) {
          Zmieniony(t);
        } else if (!t.NowoZdefiniowanyTowar) {
          t.StawkaZostalaZmieniona = true;
          Zmieniony(t);
        }
      }
      *Bajt = n;
      Zapisano = true;
      break;
    }
    case kBarkod: {
      if (!Trim(Value).empty() && !TylkoCyfry(Value))
        PowiedzOdrzuconyWpis(&g, ACol, ARow,
                             "Barkod „" + Value + "” (PLU " + IntToStr(ARow) +
                                 ") nie został przyjęty: barkod to same cyfry.");
      // A blank or rejected entry keeps a numeric stored barcode. Otherwise the barcode becomes
      // zeros, counted as a change unless it already was zeros and nothing was typed.
      if (Trim(Value).empty() || !TylkoCyfry(Value)) {
        if (LiczbaCalkowita(t.BKOD.str())) {
          g.setCells(ACol, ARow, t.BKOD.str());
        } else {
          g.setCells(ACol, ARow, ZeraBarkodu);
          // The unreadable barcode is replaced by zeros: a change to save.
          if (!(t.BKOD == ZeraBarkodu) || !Trim(Value).empty()) {
            Zmieniony(t);
            Zapisano = true;
          }
          t.BKOD = ZeraBarkodu;
        }
        break;
      }
      // Entries longer than 13 digits are cut: "123456789012345" keeps "1234567890123", and the
      // cell shows the cut text.
      std::string Kod = Value.substr(0, 13);
      if (Kod.size() < Value.size()) g.setCells(ACol, ARow, Kod);
      if (!(t.BKOD == Kod)) Zmieniony(t);
      t.BKOD = Kod;
      Zapisano = true;
      break;
    }
    case kCena: {
      if (Trim(Value).empty()) {
        g.setCells(ACol, ARow, "0");
        if (t.cena != 0) Zmieniony(t);
        t.cena = 0;
        break;
      }
      // At most 8 digits keeps the value within 99999999, so stoul cannot fail and the result fits
      // uint32_t.
      if (!TylkoCyfry(Value) || Value.size() > 8) {
        PowiedzOdrzuconyWpis(&g, ACol, ARow,
                             "Cena „" + Value + "” (PLU " + IntToStr(ARow) +
                                 ") nie została przyjęta: cena w groszach to same cyfry, "
                                 "najwyżej 8.");
        Przywroc();
        break;
      }
      const auto Cena = static_cast<uint32_t>(std::stoul(Value));
      if (Cena != t.cena) Zmieniony(t);
      t.cena = Cena;
      Zapisano = true;
      break;
    }
    case kPLUWiazane:
    case kWaga: {
      int64_t v = 0;
      // The limits match the fields' widths: uint16_t for the linked PLU, uint8_t for the weight.
      const int64_t Max = ACol == kPLUWiazane ? 65535 : 255;
      if (!towary_tekst::Liczba(Value, v) || v < 0 || v > Max) {
        PowiedzOdrzuconyWpis(
            &g, ACol, ARow,
            std::string(ACol == kPLUWiazane ? "PLU wiązane „" : "Waga „") + Value + "” (PLU " +
                IntToStr(ARow) +
                (ACol == kPLUWiazane ? ") nie zostało przyjęte" : ") nie została przyjęta") +
                ": to liczba od 0 do " + IntToStr(static_cast<int>(Max)) + ".");
        Przywroc();
        break;
      }
      if (ACol == kPLUWiazane) {
        if (v != t.PLUTowaruZwiazanego) Zmieniony(t);
        t.PLUTowaruZwiazanego = static_cast<uint16_t>(v);
      } else {
        if (v != t.Waga) Zmieniony(t);
        t.Waga = static_cast<uint8_t>(v);
      }
      Zapisano = true;
      break;
    }
    case kStatus:
      // These texts set the flags directly, without marking the data unsaved. Any other text
      // leaves both flags as they were.
      if (Value == "DO SKASOWANIA")
        t.DoSkasowania = true;
      else if (Value == "DO ZAPISU")
        t.Modyfikowany = true;
      else if (Value == StatusPusty) {
        t.DoSkasowania = false;
        t.Modyfikowany = false;
      }
      break;
    default:
      break;
  }

  // The status cell shows the marks the transfers use, a mark taken back included.
  if (Zapisano || ACol <= kOpis || ACol == kStatus) {
    const std::string Stan = TekstStatusu(t);
    if (!Stan.empty() || !Trim(g.Cells(kStatus, ARow)).empty()) g.setCells(kStatus, ARow, Stan);
  }
}

void TOknoWyborTowaru::ZamknijEdytorBezTekstu() {
  // Does nothing when no editor is open.
  if (TCellEditor* e = sgTowary->CellEditor()) e->Clear();
}
