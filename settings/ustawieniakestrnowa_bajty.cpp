#include "settings/ustawieniakestrnowa_bajty.h"

#include <functional>
#include <vector>

#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/czytnik_ustawien.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {
const std::string& PlikBajtow() {
  return NazwyPlikow[12];
}
const std::string& PlikDodatkow() {
  return NazwyPlikow[9];
}
const std::string& PlikHalo() {
  return NazwyPlikow[33];
}
const std::string& PlikSzufMax() {
  return NazwyPlikow[34];
}

// One bit set by item 0 of a two-choice combo box, or by item 1 where Odwrotnie.
struct TBitKontrolki {
  int Bit;
  TComboBox* TfUstawieniaKestrNowa::*Kontrolka;
  bool Odwrotnie;
};
using O = TfUstawieniaKestrNowa;
const TBitKontrolki BityPojedyncze[] = {
    {2, &O::cbWlaczenieDodatkow, false},
    {4, &O::cbJednostki, false},
    {7, &O::cbZmiennaCena, false},
    {10, &O::cbPodpisyWplWypl, false},
    {11, &O::cbOdczytPC, false},
    {13, &O::cbProgramMagazynowy, false},
    {14, &O::cbObKwota, false},
    {15, &O::cbPominWydruk, false},
    {16, &O::cbBlokada, false},
    {26, &O::cbWydrukSp, false},
    {27, &O::cbKontrolaBufora, false},
    {28, &O::cbKontrolaLicznikow, false},
    {30, &O::cbKarty, false},
    {32, &O::cbSprzedazZKluczem, true},
    {33, &O::cbKluczKierownika, false},
    {35, &O::cbPlatnoscBonem, false},
    {36, &O::cbWprowadzaniewagi, true},
    {37, &O::cbKontrolaSzuflady, false},
    {38, &O::cbUprWplWypl, false},
    {39, &O::csSpecjalny, false},
    {50, &O::cbCyfraKontrolna, false},
    {52, &O::cbWprowadzanieKwot, false},
    {53, &O::cbSprzedawcy, false},
    {54, &O::cbBlokadaKlawiszWaga, false},
    {57, &O::cbKodNaParagon, false},
    {58, &O::cbZmiany, false},
    {59, &O::cbBonus, false},
    {60, &O::cbWagGorlo, false},
    {61, &O::cbUzycieKasjerow, false},
    {62, &O::cbTrybKomputerowy, false},
    {64, &O::cbDlugoscKodow, true},
    {66, &O::cbPlatnosciXeq, false},
    {77, &O::cbNadpisywanie, false},
    {89, &O::cbReszta, false},
    {94, &O::cbPlatnoscKonczy, false},
    {95, &O::cbPodwojneZero, false},
    {108, &O::cbSprzedazNazwa, false},
    {109, &O::cbAnulowanie, false},
    {110, &O::cbWylaczeniePoParagonie, false},
    {111, &O::cbMenuKierownika, false},
    {112, &O::cbOtwarcieSzuflady, false},
    {137, &O::cbPotwierdzenie, false},
    {139, &O::cbWiadomosci, false},
    {149, &O::cbModulRozszerzen, false},
    {150, &O::cbDrukarkaZamowien, false},
};

// The controls that show several bits together, and their bits: a combination no item shows is
// shown as another, and a save of that item would write that other one.
struct TGrupaBitow {
  std::vector<TComboBox * TfUstawieniaKestrNowa::*> Kontrolki;
  std::vector<int> Bity;
};
const TGrupaBitow GrupyBitow[] = {
    {{&O::cbSzybkosc}, {6, 65}},
    {{&O::cbTypWagi}, {41, 42, 43, 44, 45, 46, 47, 48}},
    {{&O::cbPlatnoscKestr}, {81, 82}},
    {{&O::cbKwotowy, &O::cbKwotowyAut}, {83, 90, 96}},
    {{&O::cbKolejnosc}, {105, 106, 107}},
    {{&O::cbRodzajWygaszacza}, {145, 146}},
    {{&O::cbRodzajTransmisji}, {147, 148}},
};
// The items those controls showed after the last load of the bits, by group; empty when the
// load did not set them.
std::vector<std::vector<int>> PokazaneZBitow;

std::vector<std::vector<int>> PozycjeGrup(const TfUstawieniaKestrNowa& o) {
  std::vector<std::vector<int>> p;
  for (const TGrupaBitow& g : GrupyBitow) {
    p.emplace_back();
    for (auto k : g.Kontrolki) p.back().push_back((o.*k)->ItemIndex());
  }
  return p;
}

// Bits 105, 106, 107 of each item of cbKolejnosc.
constexpr uint8_t Kolejnosc[4][3] = {{0, 1, 1}, {1, 1, 1}, {0, 0, 1}, {1, 1, 0}};
// Bits 145, 146 of each item of cbRodzajWygaszacza.
constexpr uint8_t Wygaszacz[3][2] = {{0, 0}, {1, 0}, {0, 1}};

uint8_t TakJestJeden(const TComboBox* c) {
  return c->ItemIndex() == 0 ? 1 : 0;
}
void WybierzTakGdyJeden(TComboBox* c, uint8_t Bit) {
  c->setItemIndex(Bit == 1 ? 0 : 1);
}

// Bit Nr of a line of bajty.txt ("$Nr" TAB 0 or 1).
bool BitZLinii(std::string Linia, int Nr, uint8_t& Wartosc) {
  if (!Linia.empty() && Linia[0] == '$') Linia[0] = '0';
  std::string p1, p2;
  uint8_t n = 0;
  return Pole(Linia, 1, p1) && LiczbaByte(p1, n) && n == Nr && Pole(Linia, 2, p2) &&
         LiczbaByte(p2, Wartosc) && Wartosc <= 1;
}

// The 192 bit lines of an open bajty.txt; DoKonca: the file may end before them (a file a
// Ctrl-Z cut, whose rest the user let go), the bits not read staying as they are; ZlePomin: so
// may the lines its load did not take, which the user let go too.
bool OdczytajBity(TextFileReader& f, TBityUstawien& Bity, bool DoKonca = false,
                  bool ZlePomin = false) {
  // The header and the lines without data as the load's reader passes over them.
  int Naglowka = 0;
  std::string Linia;
  for (int i = 1; i <= 192;) {
    if (!f.ReadLn(Linia)) return DoKonca || ZlePomin;
    if (LiniaBezDanych(Linia)) continue;
    if (i == 1 && Naglowka < 3 && Linia[0] == '#') {
      ++Naglowka;
      continue;
    }
    uint8_t Wartosc = 0;
    if (BitZLinii(Linia, i, Wartosc))
      Bity[i] = Wartosc;
    else if (!ZlePomin)
      return DoKonca && f.Eof();  // the line the Ctrl-Z cut is let go with the rest
    ++i;
  }
  return true;
}
}  // namespace

bool OdczytajBityZPliku(const std::string& Plik, TBityUstawien& Bity) {
  TextFileReader f;
  return f.Open(Plik) && OdczytajBity(f, Bity);
}

void ZapiszKontrolkiDoBitow(TfUstawieniaKestrNowa& o, TBityUstawien& Bity) {
  const TBityUstawien ZPliku = Bity;
  for (const auto& b : BityPojedyncze) {
    const uint8_t Tak = TakJestJeden(o.*b.Kontrolka);
    Bity[b.Bit] = b.Odwrotnie ? 1 - Tak : Tak;
  }
  const int Szybkosc = std::max(0, o.cbSzybkosc->ItemIndex());
  Bity[65] = (Szybkosc >> 1) & 1;
  Bity[6] = Szybkosc & 1;
  const int Waga = o.cbTypWagi->ItemIndex() + 1;
  for (int k = 0; k < 8; ++k) Bity[41 + k] = (Waga >> k) & 1;
  switch (o.cbPlatnoscKestr->ItemIndex()) {
    case 0:
      Bity[81] = 0;
      break;
    case 1:
      Bity[81] = 1;
      Bity[82] = 1;
      break;
    case 2:
      Bity[81] = 1;
      Bity[82] = 0;
      break;
  }
  Bity[90] = TakJestJeden(o.cbKwotowy);
  Bity[96] = TakJestJeden(o.cbKwotowyAut);
  if (Bity[90] == 1 || Bity[96] == 1) Bity[83] = 0;
  const int k = o.cbKolejnosc->ItemIndex();
  if (k >= 0 && k < 4)
    for (int j = 0; j < 3; ++j) Bity[105 + j] = Kolejnosc[k][j];
  const int w = o.cbRodzajWygaszacza->ItemIndex();
  if (w >= 0 && w < 3) {
    Bity[145] = Wygaszacz[w][0];
    Bity[146] = Wygaszacz[w][1];
  }
  switch (o.cbRodzajTransmisji->ItemIndex()) {
    case 0:
      Bity[147] = 0;
      Bity[148] = 0;
      break;
    case 1:
      Bity[147] = 0;
      Bity[148] = 1;
      break;
    case 2:
      Bity[147] = 1;
      Bity[148] = 0;
      break;
  }
  // A group the user left as its load showed it keeps the file's bits, whatever they are.
  if (PokazaneZBitow.empty()) return;
  const std::vector<std::vector<int>> Teraz = PozycjeGrup(o);
  for (std::size_t g = 0; g < std::size(GrupyBitow); ++g)
    if (Teraz[g] == PokazaneZBitow[g])
      for (int b : GrupyBitow[g].Bity) Bity[b] = ZPliku[b];
}

void UstawKontrolkiZBitow(TfUstawieniaKestrNowa& o, const TBityUstawien& Bity) {
  o.cbPlatnoscKestr->setItemIndex(Bity[81] == 0 ? 0 : (Bity[82] == 1 ? 1 : 2));
  for (const auto& b : BityPojedyncze)
    WybierzTakGdyJeden(o.*b.Kontrolka, b.Odwrotnie ? 1 - Bity[b.Bit] : Bity[b.Bit]);
  o.cbSzybkosc->setItemIndex(2 * Bity[65] + Bity[6]);
  int Waga = 0;
  for (int k = 0; k < 8; ++k)
    if (Bity[41 + k]) Waga += 1 << k;
  if (Waga == 0) Waga = 1;
  o.cbTypWagi->setItemIndex(Waga - 1);
  if (Bity[83] == 1) {
    o.cbKwotowy->setItemIndex(1);
    o.cbKwotowyAut->setItemIndex(1);
  } else {
    WybierzTakGdyJeden(o.cbKwotowy, Bity[90]);
    WybierzTakGdyJeden(o.cbKwotowyAut, Bity[96]);
  }
  for (int k = 0; k < 4; ++k)
    if (Bity[105] == Kolejnosc[k][0] && Bity[106] == Kolejnosc[k][1] &&
        Bity[107] == Kolejnosc[k][2])
      o.cbKolejnosc->setItemIndex(k);
  o.cbRodzajTransmisji->setItemIndex(Bity[148] == 1 ? 1 : (Bity[147] == 1 ? 2 : 0));
  for (int w = 0; w < 3; ++w)
    if (Bity[145] == Wygaszacz[w][0] && Bity[146] == Wygaszacz[w][1])
      o.cbRodzajWygaszacza->setItemIndex(w);
  PokazaneZBitow = PozycjeGrup(o);
}

void OdczytajUstawieniaSerwisoweZPlikow() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  // Each value file that is there sets its control; one in the wrong form is told of and its line
  // not taken. They are read whatever bajty.txt gives: the save writes all three.
  const auto Wartosc = [](const std::string& Plik,
                          const std::function<bool(const std::string&)>& Wez) {
    TCzytnikUstawien w(Plik, 1);
    if (w.Otworz() != OtwarciePliku::Otwarty) return;
    w.NaglowekTxt();
    std::string Linia, t;
    const bool Jest = w.Linia(Linia);
    if (Jest && !Linia.empty() && Linia[0] == '$') Linia[0] = '0';
    if (Jest && Pole(Linia, 1, t) && Wez(t)) {
      w.Wziety();
      return;
    }
    if (!Jest)
      PokazBladFormatuPliku(Plik, w.NumerLinii() + 1);
    else if (w.Odrzuc(kBlednyFormat))
      PokazBladFormatuPliku(Plik, w.NumerLinii());
  };
  Wartosc(PlikDodatkow(), [&](const std::string& t) {
    uint8_t Dodatek = 0;
    if (!LiczbaByte(t, Dodatek) || Dodatek < 1 || Dodatek > o.cbDodatek->Items().Count())
      return false;
    o.cbDodatek->setItemIndex(Dodatek - 1);
    return true;
  });
  const std::pair<const std::string*, TSpinEdit*> Kwoty[] = {{&PlikHalo(), o.seMaxSumaParag},
                                                             {&PlikSzufMax(), o.seMaxGotSzuf}};
  for (const auto& [Plik, se] : Kwoty)
    Wartosc(*Plik, [se = se](const std::string& t) {
      uint32_t Kwota = 0;
      if (!LiczbaLong(t, Kwota) || Kwota > static_cast<uint32_t>(se->MaxValue())) return false;
      se->setValueProp(static_cast<int>(Kwota));
      return true;
    });

  PokazaneZBitow.clear();
  TCzytnikUstawien f(PlikBajtow(), 192);
  if (f.Otworz() != OtwarciePliku::Otwarty) return;
  f.NaglowekTxt();
  TBityUstawien Bity{};
  std::string Linia;
  for (int i = 1; i <= 192; ++i) {
    uint8_t Wartosc = 0;
    const bool Jest = f.Linia(Linia);
    if (!Jest || !BitZLinii(Linia, i, Wartosc)) {
      if (!Jest)
        PokazBladFormatuPliku(PlikBajtow(), f.NumerLinii() + 1);
      else if (f.Odrzuc(kBlednyFormat))
        PokazBladFormatuPliku(PlikBajtow(), f.NumerLinii());
      UstawNumerBledu(NiepoprawnyFormatPlikuWejsciowego);
      // A line not taken is passed over by the save, which writes the file's other bits back:
      // the controls show them, so that a save with no edit changes that line only. (A file
      // that ends early is not saved over at all.)
      TextFileReader r;
      if (Jest && r.Open(PlikBajtow()) && OdczytajBity(r, Bity, false, true))
        UstawKontrolkiZBitow(o, Bity);
      return;
    }
    Bity[i] = Wartosc;
    f.Wziety();
  }
  UstawKontrolkiZBitow(o, Bity);
}

std::vector<std::string> PlikiUstawienSerwisowych() {
  std::vector<std::string> Pliki{PlikDodatkow(), PlikHalo(), PlikSzufMax()};
  if (PlikDaSieOtworzyc(PlikBajtow(), 0)) Pliki.push_back(PlikBajtow());
  return Pliki;
}

TZapisBitow ZapiszUstawieniaSerwisoweDoPlikow() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  // Every file asked of before the first is written: a No keeps them all.
  if (!ZgodaNaZapisPlikow(PlikiUstawienSerwisowych())) return TZapisBitow::Przerwany;
  // The three values are the window's own: they are rewritten whatever bajty.txt holds.
  if (!ZapiszWartosciJakoZestaw({{PlikDodatkow(), o.cbDodatek->ItemIndex() + 1},
                                 {PlikHalo(), o.seMaxSumaParag->Value()},
                                 {PlikSzufMax(), o.seMaxGotSzuf->Value()}}))
    return TZapisBitow::Przerwany;
  // The window's bits go into those of bajty.txt: no file is made when there is none, and one
  // that cannot be read or is in the wrong form is left as it is, the bits unsaved.
  TextFileReader f;
  if (!f.Open(PlikBajtow())) {
    if (f.Result() == TRegularFileRead::Missing) return TZapisBitow::BezPliku;
    ZglosOdczyt(PlikBajtow(), f.Result(), f.Unread());
    return TZapisBitow::BezBitow;
  }
  TBityUstawien Bity{};
  // A file a Ctrl-Z cuts was asked about above: the user let its unread lines go, and their
  // bits are taken as cleared.
  const bool Uciety = f.Unread().Lines > 0;
  if (!OdczytajBity(f, Bity, Uciety, LoadAccountOf(PlikBajtow()).has_value())) {
    UstawNumerBledu(NiepoprawnyFormatPlikuWejsciowego);
    Dzwiek();
    Application->MessageBox("Błędny format pliku " + PlikBajtow(), "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return TZapisBitow::BezBitow;
  }
  ZapiszKontrolkiDoBitow(o, Bity);
  std::vector<std::string> Linie{NaglowekKasyStrony(), "#", "#"};
  for (int i = 1; i <= 192; ++i)
    Linie.push_back("$" + std::to_string(i) + "\t" + std::to_string(Bity[i]));
  if (!KopiaZapasowa(PlikBajtow()) || !ReplaceFileBytes(PlikBajtow(), [&] {
        std::string b;
        for (const auto& l : Linie) b += l + "\r\n";
        return b;
      }()))
    throw EInOutError("Nie można zapisać pliku " + PlikBajtow());
  return TZapisBitow::Zapisane;
}
