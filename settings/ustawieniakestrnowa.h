#pragma once
// Settings window of the newer register families: every value lives in a control, loaded from
// and stored to the settings data files by the routines of the ustawieniakestrnowa_* units.
#include <array>
#include <string>
#include <vector>

#include "platform/comctrls.h"
#include "platform/datetimepicker.h"
#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/stdctrls.h"
#include "platform/timepicker.h"

class TIPAddrEdit;
class TFloatSpinEdit;

class TfUstawieniaKestrNowa : public TForm {
 public:
  TfUstawieniaKestrNowa();

  TPageControl* pcKestrNowa;
  TTabSheet* tsUstawienia;
  TTabSheet* tsKomunikacja;
  TTabSheet* tsUstawieniaWalut;
  TTabSheet* tsUstawieniawagi;
  TTabSheet* tsUstawieniaKodowKreskowych;
  TTabSheet* tsUstawieniaParagonu;
  TTabSheet* tsDzwiekIWyswietlacze;
  TTabSheet* tsRabatyNarzuty;
  TTabSheet* tsUstawieniaBitowe;

  // general page
  TSpinEdit* seNrKasy;
  TSpinEdit* seCzasWylaczenia;
  TSpinEdit* seMaxGotSzuf;
  TComboBox* cbUzycieKasjerow;
  TComboBox* cbZmiany;
  TComboBox* cbPodwojneZero;
  TComboBox* cbMenuKierownika;
  TComboBox* cbWiadomosci;
  TComboBox* cbBlokada;
  TComboBox* cbOtwarcieSzuflady;
  TComboBox* cbKontrolaLicznikow;
  TComboBox* cbNadpisywanie;
  TComboBox* cbKontrolaBufora;
  TComboBox* cbProgramMagazynowy;
  TComboBox* cbUprWplWypl;
  TComboBox* cbPodpisyWplWypl;
  TComboBox* cbWydrukSp;
  TComboBox* cbPominWydruk;
  TComboBox* cbOdczytPC;
  TComboBox* cbSprzedawcy;
  TButton* b01WprowadzanieUzytkownika;
  TButton* bKomunikacjaZPC;
  TButton* bUstawieniaWalut;
  TButton* bUstawieniaWagi;
  TButton* bUstawieniaKodow;
  TButton* bUstawieniaParagonu;
  TButton* bDzwiekWysw;

  // communication page
  TComboBox* cbSzybkosc;
  TComboBox* cbRodzajTransmisji;
  TEdit* eIdent;
  TEdit* eHasloDostepu;
  TSpinEdit* seDzwonkow;
  TComboBox* cbTypModemu;
  TIPAddrEdit* IPKasy;
  TIPAddrEdit* MaskaPodsieci;
  TIPAddrEdit* Brama;
  TIPAddrEdit* IPDocelowe;
  TSpinEdit* sePort;
  // user-defined modem configuration, hidden
  TEdit* eNazwaKonfiguracji;
  std::array<TCheckBox*, 8> cb{};    // cb0 .. cb7
  std::array<TEdit*, 16> eRekord{};  // e1 .. e15 at [1] .. [15]
  TLabel* lPozostalo;
  TButton* bZapisModem;
  TButton* bOdczyt;

  // currencies page
  std::array<TEdit*, 9> eWaluta{};       // eWaluta1 .. eWaluta8 at [1] .. [8]
  std::array<TFloatSpinEdit*, 9> FSE{};  // rates FSE1 .. FSE8 at [1] .. [8]
  TComboBox* cbReszta;
  TComboBox* cbRownowartosc;
  TComboBox* cbWalutaRownowartosci;
  TCheckBox* cbDataBrak;
  TDateTimePicker* dtDataZmiany;
  TTimePicker* dtGodzinaZmiany;
  TEdit* eNazwaWaluty;
  TComboBox* cbPrzeliczanieCen;
  TComboBox* cbWalutaPrzeliczenia;
  TComboBox* cbKasowanieLicznikow;
  std::array<TLabel*, 6> lZmianaWaluty{};

  // scale page
  TComboBox* cbTypWagi;
  TComboBox* cbWagGorlo;
  TComboBox* cbWprowadzaniewagi;
  TComboBox* cbBlokadaKlawiszWaga;
  TComboBox* cbSposobDowazania;

  // barcode page
  TEdit* I1;
  TEdit* I2;
  TEdit* I3;
  TEdit* C1;
  TEdit* C2;
  TEdit* C3;
  TComboBox* cbCyfraKontrolna;
  TComboBox* cbDlugoscKodow;
  TComboBox* cbKodNaParagon;

  // receipt page
  TComboBox* cbTrybKomputerowy;
  TComboBox* cbKolejnosc;
  TComboBox* cbSprzedazNazwa;
  TComboBox* cbZmiennaCena;
  TComboBox* cbJednostki;
  TComboBox* cbWprowadzanieKwot;
  TSpinEdit* seMaxSumaParag;
  TComboBox* cbObKwota;
  TComboBox* cbPlatnoscBonem;
  TComboBox* cbPlatnoscKonczy;
  TComboBox* cbPotwierdzenie;
  TComboBox* cbWlaczenieDodatkow;
  TComboBox* cbDodatek;
  TComboBox* cbKarty;
  TComboBox* cbBonus;
  std::array<TCheckBox*, 8> cbPlatnosc{};  // cbPlatnosc2 .. cbPlatnosc7 at [2] .. [7]
  TSpinEdit* seSygnal;
  TComboBox* cbKontrolaSzuflady;
  TComboBox* cbKluczKierownika;
  TComboBox* cbAnulowanie;
  TComboBox* cbSprzedazZKluczem;
  TComboBox* cbWylaczeniePoParagonie;
  TComboBox* cbDrukarkaZamowien;
  TSpinEdit* seWylPoCzasie;
  TButton* bRabatyNarzuty;
  TButton* bDefinicjaKart;

  // sound and displays page
  TSpinEdit* seGlosnosc;
  TComboBox* cbRodzajWygaszacza;
  TSpinEdit* seKontrast;
  TSpinEdit* seJasnosc;
  TComboBox* cbSposobWyswietlenia;
  TComboBox* cbPierwsza;
  TComboBox* cbDruga;
  TComboBox* cbTrzecia;

  // discounts page
  TSpinEdit* seRabat;
  TSpinEdit* seNarzut;
  TComboBox* csSpecjalny;
  TComboBox* cbKwotowy;
  TComboBox* cbKwotowyAut;
  TSpinEdit* seOgrRabatu;
  TSpinEdit* seOgrNarzutu;
  TStringGrid* sgRabatNarzut;

  // off-menu settings page
  TComboBox* cbModulRozszerzen;
  TComboBox* cbPlatnosciXeq;
  TComboBox* cbPlatnoscKestr;

  // window buttons
  TButton* bDomyslne;
  TButton* bOdczytajZPliku;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;
  // The card window was opened from this window since its files were read: the send takes the
  // card as the user left it there.
  bool KartyZOknaUstawien = false;

  void FormCreate(TObject* Sender) override;
  void bDomyslneClick(TObject* Sender);
  void bOdczytajZPlikuClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);
  void b01WprowadzanieUzytkownikaClick(TObject* Sender);
  void bKomunikacjaZPCClick(TObject* Sender);
  void bUstawieniaWalutClick(TObject* Sender);
  void bUstawieniaWagiClick(TObject* Sender);
  void bUstawieniaKodowClick(TObject* Sender);
  void bUstawieniaParagonuClick(TObject* Sender);
  void bDzwiekWyswClick(TObject* Sender);
  void bRabatyNarzutyClick(TObject* Sender);
  void bDefinicjaKartClick(TObject* Sender);
  void eWaluta1KeyPress(TObject* Sender, char& Key);
  // A rate that is no number is refused when its field is left: the field gets back the text it
  // had when it was entered.
  void FSE1Exit(TObject* Sender);
  void cbDataBrakClick(TObject* Sender);
  void sgRabatNarzutGetEditMask(TObject* Sender, int ACol, int ARow, std::string& Value);
  void sgRabatNarzutSetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
  void sgRabatNarzutKeyPress(TObject* Sender, char& Key);
  void sgRabatNarzutKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void e1KeyPress(TObject* Sender, char& Key);
  void e1Change(TObject* Sender);
  void bZapisModemClick(TObject* Sender);
  void bOdczytClick(TObject* Sender);

  // The window's own button switches (the main window has routines of the same names).
  void WylaczKlawisze();
  void WlaczKlawisze();

 private:
  void UtworzStroneOgolna();
  void UtworzStroneKomunikacji();
  void UtworzStroneWalut();
  void UtworzStroneWagi();
  void UtworzStroneKodow();
  void UtworzStroneParagonu();
  void UtworzStroneDzwieku();
  void UtworzStroneRabatow();
  void UtworzStroneBitowa();
  std::array<std::string, 9> kursPrzedWejsciem_{};  // each rate field's text when entered
};

extern TfUstawieniaKestrNowa* fUstawieniaKestrNowa;
// The user's decimal separator as the opener read it; the currency routines use its first
// character.
extern std::string OldLocale;

// What the main window's button does before showing the window: the user's decimal separator,
// page 0, the defaults overlaid with the settings files and the modem configuration.
void PrzygotujOknoUstawienKestrNowa();
// Every settings file a save of the window writes, for the question before the first is written.
std::vector<std::string> PlikiZapisuUstawien();
