// The defaults of every control of the settings window.
#include "gridbase/FloatSpinEdit.h"
#include "settings/ustawieniakestrnowa.h"

namespace {
// One default list position, held as a member pointer so the same table serves whichever window
// bDomyslneClick runs on.
struct TDomyslnaPozycja {
  TComboBox* TfUstawieniaKestrNowa::*Kontrolka;
  int Pozycja;
};
using O = TfUstawieniaKestrNowa;
// Applied in this order. Combo boxes not listed here, such as cbSzybkosc, cbRodzajTransmisji and
// cbTypModemu, keep the item they show when the defaults are applied.
const TDomyslnaPozycja Domyslne[] = {
    // off-menu settings
    {&O::cbModulRozszerzen, 1},
    {&O::cbPlatnosciXeq, 1},
    {&O::cbPlatnoscKestr, 0},
    // general
    {&O::cbUzycieKasjerow, 0},
    {&O::cbZmiany, 0},
    {&O::cbPodwojneZero, 0},
    {&O::cbMenuKierownika, 0},
    {&O::cbWiadomosci, 1},
    {&O::cbBlokada, 1},
    {&O::cbOtwarcieSzuflady, 1},
    {&O::cbKontrolaLicznikow, 0},
    {&O::cbNadpisywanie, 1},
    {&O::cbKontrolaBufora, 1},
    {&O::cbProgramMagazynowy, 1},
    {&O::cbUprWplWypl, 1},
    {&O::cbPodpisyWplWypl, 1},
    {&O::cbWydrukSp, 0},
    {&O::cbPominWydruk, 1},
    {&O::cbOdczytPC, 1},
    {&O::cbSprzedawcy, 1},
    // currencies
    {&O::cbReszta, 1},
    {&O::cbRownowartosc, 1},
    {&O::cbWalutaRownowartosci, 0},
    {&O::cbPrzeliczanieCen, 1},
    {&O::cbWalutaPrzeliczenia, 0},
    {&O::cbKasowanieLicznikow, 1},
    // scale
    {&O::cbTypWagi, 0},
    {&O::cbWagGorlo, 1},
    {&O::cbWprowadzaniewagi, 0},
    {&O::cbBlokadaKlawiszWaga, 1},
    {&O::cbSposobDowazania, 0},
    // barcodes
    {&O::cbCyfraKontrolna, 1},
    {&O::cbDlugoscKodow, 0},
    {&O::cbKodNaParagon, 1},
    // receipt
    {&O::cbTrybKomputerowy, 0},
    {&O::cbKolejnosc, 0},
    {&O::cbSprzedazNazwa, 0},
    {&O::cbZmiennaCena, 0},
    {&O::cbJednostki, 1},
    {&O::cbWprowadzanieKwot, 1},
    {&O::cbObKwota, 1},
    {&O::cbPlatnoscBonem, 1},
    {&O::cbPlatnoscKonczy, 1},
    {&O::cbPotwierdzenie, 0},
    {&O::cbWlaczenieDodatkow, 1},
    {&O::cbDodatek, 0},
    {&O::cbKarty, 1},
    {&O::cbBonus, 1},
    {&O::cbKontrolaSzuflady, 1},
    {&O::cbKluczKierownika, 1},
    {&O::cbAnulowanie, 1},
    {&O::cbSprzedazZKluczem, 0},
    {&O::cbWylaczeniePoParagonie, 1},
    {&O::cbDrukarkaZamowien, 1},
    // sound and displays
    {&O::cbRodzajWygaszacza, 0},
    {&O::cbSposobWyswietlenia, 0},
    {&O::cbPierwsza, 0},
    {&O::cbDruga, 0},
    {&O::cbTrzecia, 0},
    // discounts
    {&O::csSpecjalny, 1},
    {&O::cbKwotowy, 0},
    {&O::cbKwotowyAut, 0},
};

struct TDomyslnaWartosc {
  TSpinEdit* TfUstawieniaKestrNowa::*Kontrolka;
  int Wartosc;
};
// Spin-edit defaults. Those not listed, such as seWylPoCzasie, seDzwonkow and sePort, keep their
// values.
const TDomyslnaWartosc DomyslneLiczby[] = {
    {&O::seNrKasy, 1}, {&O::seCzasWylaczenia, 15}, {&O::seMaxGotSzuf, 0},  {&O::seMaxSumaParag, 0},
    {&O::seSygnal, 0}, {&O::seGlosnosc, 4},        {&O::seKontrast, 8},    {&O::seJasnosc, 12},
    {&O::seRabat, 10}, {&O::seNarzut, 10},         {&O::seOgrRabatu, 100}, {&O::seOgrNarzutu, 100},
};
}  // namespace

// Every control is set from the two tables above, and the currency, barcode and payment controls
// from the literals below. Nothing is read from or written to a file here.
void TfUstawieniaKestrNowa::bDomyslneClick(TObject*) {
  for (const auto& d : Domyslne) (this->*d.Kontrolka)->setItemIndex(d.Pozycja);
  for (const auto& d : DomyslneLiczby) (this->*d.Kontrolka)->setValueProp(d.Wartosc);
  // Currency slots are used from 1 to 8; index 0 is never touched.
  for (int i = 1; i <= 8; ++i) {
    eWaluta[i]->setTextProp("");
    FSE[i]->setValue(0);
  }
  // Checked means no currency change date, so the date and time pickers keep whatever they held.
  cbDataBrak->setCheckedProp(true);
  // The third barcode field of each row is emptied, and the first two get fixed texts.
  I1->setTextProp("27");
  I2->setTextProp("29");
  I3->setTextProp("");
  C1->setTextProp("23");
  C2->setTextProp("24");
  C3->setTextProp("");
  // Only entries 2 to 7 of cbPlatnosc are used, the same ones the twelve-line settings file fills.
  for (int i = 2; i <= 7; ++i) cbPlatnosc[i]->setCheckedProp(false);
}
