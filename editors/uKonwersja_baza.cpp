#include "editors/uKonwersja_baza.h"

#include <string_view>
#include <unordered_set>

#include "devicelink/niedoczytane.h"
#include "devicelink/s_nrblad.h"
#include "editors/s_e_wyb_baza.h"
#include "editors/s_e_wyb_plik.h"
#include "editors/s_e_wyb_tekst.h"
#include "platform/datafilereading.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"

using namespace towary_tekst;

namespace {

constexpr std::size_t DlugoscNazwy = 19;

bool ZnakNazwyNowejKasy(uint8_t z) {
  if ((z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9')) return true;
  if (z == '.' || z == ',' || z == '/' || z == '\\') return true;
  // Ą Ć Ę Ł Ń Ó Ś Ź Ż in code page 852.
  for (uint8_t p : {164, 143, 168, 157, 227, 224, 151, 141, 189})
    if (z == p) return true;
  return false;
}

// Marks slot b of BazaTowarowa1_2Generacja when a lower slot of the same table has its name.
// One pass with the names seen so far gives what comparing every pair would.
bool OznaczPowtorzenia(const TablicaTowarow& Nazwy, uint16_t n, bool Oznacz) {
  std::unordered_set<std::string_view> Wczesniejsze;
  Wczesniejsze.reserve(n);
  bool Byly = false;
  for (uint32_t b = 1; b <= n; ++b) {
    const std::string_view Nazwa = Nazwy[b].Nazwa.view();
    if (Nazwy[b].PLU != 0 && Wczesniejsze.count(Nazwa) != 0) {
      BazaTowarowa1_2Generacja[b].ZaremowacPrzyZapisie = Oznacz;
      Byly = true;
    }
    Wczesniejsze.insert(Nazwa);
    PompujKomunikaty();
  }
  return Byly;
}

}  // namespace

bool LadujBazeTowarowa1GeneracjiZPlikuDoPamieci(const std::string& NazwaPliku,
                                                uint16_t& IleBlednych, TCtrlZTail* Niedoczytane) {
  NumerBledu = 0;
  const std::string nazwa = UpperCase(NazwaPliku);
  MaksymalnyNumerPLUWPliku = 0;
  IleTowarowWPlikuKonwersji = 0;
  // Whole slots go, so no mark of an earlier conversion comes back.
  BazaTowarowa1_2Generacja.fill(PojedynczyTowar{});
  if (Niedoczytane) *Niedoczytane = {};

  // What was not read is not converted: a source that is there but cannot be read gives nothing
  // to write, and an empty base must not replace the target.
  std::string bajty;
  const TRegularFileRead odczyt = ReadRegularFile(NazwaPliku, kMaxDataFileBytes, bajty);
  if (odczyt != TRegularFileRead::Read) {
    ZglosOdczyt(ExtractFileName(NazwaPliku), odczyt, {});
    return false;
  }
  // A source in another encoding is read as what it is, like every data file.
  const TDataFileText kodowanie = DataFileTo852AtLoad(NazwaPliku, bajty);
  uint32_t blednych = 0;
  int naglowek = 3;
  std::size_t wiersz = 0;
  PojedynczyTowar towar;
  DlaKazdejLinii(bajty, [&](std::string_view linia) {
    ++wiersz;
    if (naglowek > 0) {
      --naglowek;
      return true;
    }
    const AnalizaLiniiTowaru a = AnalizujLinieTowaru(linia, towar);
    switch (a.Wynik) {
      case WynikLiniiTowaru::Pominieta:
        return true;
      case WynikLiniiTowaru::Zla:
        if (a.PLU != 0) {
          BazaTowarowa1_2Generacja[a.PLU].CzyBylBlednyFormat = true;
          if (OknoTowarowUstawStatus) OknoTowarowUstawStatus(a.PLU, "BŁĄD W PLIKU");
        }
        break;
      case WynikLiniiTowaru::Dobra:
      case WynikLiniiTowaru::Oznaczona: {
        PompujKomunikaty();
        PolaLiniiTowaru pola;
        NapisZawieraPodnapisy1(linia.substr(1), pola);
        towar.Nazwa = pola.Pole[2].substr(0, PojedynczyTowar{}.Nazwa.MaxLength);
        towar.Opis.clear();
        towar.ZabronionyRabatNarzut = 0;
        towar.DozwolonaZmiennaCena = 0;
        towar.TowarNaLisciePodrecznej = 0;
        BazaTowarowa1_2Generacja[a.PLU] = towar;
        if (IleTowarowWPlikuKonwersji < MaxNrPLU) ++IleTowarowWPlikuKonwersji;
        if (a.PLU > MaksymalnyNumerPLUWPliku) MaksymalnyNumerPLUWPliku = a.PLU;
        if (a.Wynik == WynikLiniiTowaru::Dobra) return true;
        break;
      }
    }
    if (blednych < MaxNrPLU) ++blednych;
    PokazBlednyFormat(nazwa, linia, wiersz);
    return true;
  });
  IleBlednych = static_cast<uint16_t>(blednych);
  // The goods after a Ctrl-Z are not read: the load says so, and the caller decides.
  const TCtrlZTail tail = FindCtrlZTail(bajty);
  ZglosOdczyt(ExtractFileName(NazwaPliku), odczyt, tail, kodowanie);
  if (Niedoczytane) *Niedoczytane = tail;
  return IleBlednych == 0;
}

char ZamienMalaLatin2NaDuzaLatin2(uint8_t Znak) {
  constexpr uint8_t Male[] = {165, 134, 169, 136, 228, 162, 152, 171, 190};
  constexpr uint8_t Duze[] = {164, 143, 168, 157, 227, 224, 151, 141, 189};
  for (std::size_t i = 0; i < std::size(Male); ++i)
    if (Znak == Male[i]) return static_cast<char>(Duze[i]);
  return static_cast<char>(Znak);
}

bool PrzetworzBazeNaIIGeneracje(uint16_t IleNazwSprawdzac) {
  for (uint32_t s = 1; s <= IleNazwSprawdzac; ++s) {
    PojedynczyTowar& Zrodlo = BazaTowarowa1_2Generacja[s];
    PojedynczyTowar& BezSpacji = BazaTowarowa1_BezSpacji[s];
    BezSpacji.PLU = 0;
    // A name left from an earlier conversion must not count as a duplicate.
    BezSpacji.Nazwa.clear();
    std::string t = Zrodlo.Nazwa.str();
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    if (t.empty()) continue;
    t.resize(std::max(t.size(), DlugoscNazwy), ' ');
    t.resize(DlugoscNazwy);
    t[DlugoscNazwy - 1] = ' ';
    for (std::size_t i = 0; i + 1 < DlugoscNazwy; ++i) {
      char z = t[i];
      if (z >= 'a' && z <= 'z') z = static_cast<char>(z - 'a' + 'A');
      z = ZamienMalaLatin2NaDuzaLatin2(static_cast<uint8_t>(z));
      t[i] = ZnakNazwyNowejKasy(static_cast<uint8_t>(z)) ? z : ' ';
    }
    std::string ZeSpacjami, Bez;
    for (std::size_t i = 0; i < DlugoscNazwy; ++i) {
      if (t[i] != ' ')
        Bez += t[i];
      else if (i > 0 && t[i - 1] == ' ')
        continue;
      ZeSpacjami += t[i];
    }
    Zrodlo.Nazwa = ZeSpacjami;
    BezSpacji.Nazwa = Bez;
    BezSpacji.PLU = Zrodlo.PLU;
    Zrodlo.ZaremowacPrzyZapisie = false;
  }
  return true;
}

bool NazwaIstniejeWBazie(uint16_t IleNazwSprawdzac, bool RemowacPowtarzajceSieNazwy) {
  return OznaczPowtorzenia(BazaTowarowa1_2Generacja, IleNazwSprawdzac, RemowacPowtarzajceSieNazwy);
}

bool NazwaIstniejeWBazieIIIIV(uint16_t IleNazwSprawdzac, bool RemowacPowtarzajceSieNazwy) {
  return OznaczPowtorzenia(BazaTowarowa1_BezSpacji, IleNazwSprawdzac, RemowacPowtarzajceSieNazwy);
}

bool ZapiszBazePoKonwersjiZPamieciDoPliku(const std::string& NazwaPliku, uint16_t& Ile) {
  NumerBledu = 0;
  std::string bajty = NaglowekPlikuTowarow();
  uint32_t ile = 0;
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    const PojedynczyTowar& t = BazaTowarowa1_2Generacja[plu];
    if (t.PLU == 0) continue;
    PompujKomunikaty();
    if (t.ZaremowacPrzyZapisie) bajty += ';';
    bajty += '$';
    DopiszPiecCyfr(bajty, t.PLU);
    bajty += '\t';
    bajty += t.Nazwa.view();
    if (t.Nazwa.size() < DlugoscNazwy) bajty.append(DlugoscNazwy - t.Nazwa.size(), ' ');
    for (uint32_t v : {uint32_t{t.Stawka}, uint32_t{t.Grupa}, uint32_t{t.MP}, uint32_t{t.JM},
                       uint32_t{t.BLOK}}) {
      bajty += '\t';
      DopiszLiczbe(bajty, v);
    }
    bajty += '\t';
    bajty += t.BKOD.view();
    for (uint32_t v : {t.cena, uint32_t{t.OP}}) {
      bajty += '\t';
      DopiszLiczbe(bajty, v);
    }
    bajty += "\r\n";
    ++ile;
  }
  // Asked before the backup, of what the save writes: a No leaves the target and its backup as
  // they were.
  if (!ConsentToReplace(NazwaPliku, bajty)) {
    if (ConsentDeclined()) return false;
    throw EInOutError("Nie można zapisać pliku " + NazwaPliku);
  }
  KopiaPrzedZapisem(NazwaPliku);
  ZapiszPlik(NazwaPliku, bajty);
  Ile = static_cast<uint16_t>(ile);
  return true;
}
