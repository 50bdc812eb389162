#pragma once
// The main window: its frame, its pages and their handlers, the launchers of the other windows.
#include <atomic>
#include <cstdint>
#include <exception>
#include <string>

#include "devicelink/okno_glowne.h"
#include "devicelink/stan_programu.h"
#include "devicelink/typykas.h"
#include "gridbase/BaseGrid.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/maskedit.h"
#include "platform/memo.h"
#include "platform/menus.h"
#include "platform/messages.h"
#include "platform/stdctrls.h"

class TExtStringGrid;

class TOknoGlowne : public TForm, public TUslugiOknaGlownego {
 public:
  TOknoGlowne();
  ~TOknoGlowne() override;

  // ----- what the core and the windows ask of the main window (serwis_00_uslugi.cpp) -----
  void UstawStatusBar(int Panel, const std::string& Napis) override;
  std::string TekstStatusBar(int Panel) const override;
  void WlaczKlawiszeSerwisowe(bool Wlaczone) override;
  void WlaczKlawiszPolacz() override;
  void WlaczWyborOperacji() override;
  void Kliknij(TKlawiszOknaGlownego Klawisz) override;
  void UstawKursor(TCursor Kursor) override;
  QCursor Kursor() const override;
  void Aktywuj() override;
  TStronaKomunikacji StronaKomunikacji() const override;
  void KasaStronyZmieniona() override;
  void PokazLinieKonfig(const std::string& Linia) override;
  void PokazSzybkosc(uint32_t Predkosc) override;
  void PolaczZNowymHaslem(bool Modem, const std::string& Haslo) override;
  std::string PokazBiezacyKatalog(const std::string& Katalog) override;
  std::string NazwaPlikuDanych(int Wiersz) const override;
  TWyborDanych WyborDanych() const override;
  void UstawWyborDanych(const TWyborDanych& Wybor) override;
  // ----- end of what the core and the windows ask -----

  // ----- frame -----
  TPanel* Panel1;
  TPageControl* pcGlowna;
  TTabSheet* tsKomunikacja;
  TTabSheet* tsStatus;
  TTabSheet* tsDane;
  TTabSheet* tsZapisRownolegly;
  TTabSheet* tsEdycja;
  TStatusBar* StatusBar;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormActivate(TObject* Sender) override;
  void FormCloseQuery(TObject* Sender, bool& CanClose) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void ObslugaStanuUspienia(TObject* Sender, bool& Done);
  void AppException(TObject* Sender, const std::exception& E);
  void ObslugaKomunikatowZFunkcji(TMsg& Komunikat, bool& ObsluzonoKomunikat);
  void SpeedButton1Click(TObject* Sender);

  // ----- connection page -----
  void UtworzStroneKomunikacji();
  // The connection page's values as the page is made, before any KONFIG.TXT is read.
  void UstawPoczatkoweParametryStrony();
  // What the first activation reads of the data directory: the modem kind from modkonf.txt, the
  // register list and the page from KONFIG.TXT.
  void WczytajPolaczenieKatalogu();
  // The connection of the data directory now current, as after a start in it: the register of
  // the directory left disconnected, the page from its start values and the directory's files.
  void PolaczenieZKatalogu();
  TBevel* Bevel1;
  TRadioGroup* GrupaMux;
  TRadioGroup* GrupaKanal;
  TRadioGroup* GrupaSzybkosc;
  TRadioGroup* GrupaWybieranie;
  TLabel* lPortSzeregowy;
  TSpinEdit* sePortSzeregowy;
  TLabel* lTimeout;
  TSpinEdit* WartoscTimeout;
  TLabel* lPortTCP;
  TSpinEdit* sePortTCP;
  TLabel* lNrTelefonu;  // "Nr telefonu", for LAN "Adres IP/Nazwa symboliczna"
  TEdit* LiniaNrTel;
  TEdit* rIP;
  TLabel* lHasloAutor;
  TEdit* LiniaHasloAutor;
  TEdit* LiniaHasloAutor1;
  TLabel* lTimSekwAT;
  TSpinEdit* WartTimSekwAT;
  TLabel* lTimNadDoMod;
  TSpinEdit* WartTimNadDoMod;
  TLabel* lRetrans;
  TSpinEdit* WartRetrans;
  TLabel* lTypModemu;
  TComboBox* cbModkonf;
  TLabel* lPin;
  TMaskEdit* mePin;
  TComboBox* cbWyborKasy;
  TButton* KlawPolacz;
  TButton* bRozlacz;
  TButton* Button2;
  TLabel* lKatalog;
  TEdit* eBiezacyKatalog;
  TButton* SpeedButton1;
  void GrupaMuxClick(TObject* Sender);
  void GrupaSzybkoscClick(TObject* Sender);
  void Button2Click(TObject* Sender);
  void KlawZapisClick(TObject* Sender);
  void cbModkonfChange(TObject* Sender);
  void cbWyborKasyChange(TObject* Sender);
  // A phone number or LAN address typed whose KONFIG.TXT line exists: the page takes that line's
  // other fields, as a register picked from the list does.
  void PolaczenieWpisane(TObject* Sender);
  std::string PolaczeniePrzyWejsciu_;
  void tsKomunikacjaShow(TObject* Sender);
  // The page's register or connection was changed: the status bar names the register the next
  // action reaches (serwis_00_cel.cpp).
  void StronaKomunikacjiZmieniona(TObject* Sender);
  // The page shows the register its lines filled it with (the start, a directory change).
  void StronaWypelniona();
  // The status bar's panels 1 and 2 name the register the next action reaches, and the state
  // and data pages say so when they show another (serwis_00_cel.cpp).
  void PokazKaseNastepnejCzynnosci();
  void UtworzUwagiOInnejKasie();
  // A connect or refresh filled the state page and the data page's rows from the register the
  // page shows; Tekst is its type and number as the status bar gives them.
  void StanyZKasyStrony(const std::string& Tekst);
  TLabel* lInnaKasaStanu = nullptr;
  TLabel* lInnaKasaDanych = nullptr;
  // ----- end of connection page -----

  // ----- connect and disconnect -----
  void KlawPolaczClick(TObject* Sender);
  void bRozlaczClick(TObject* Sender);
  void PodlaczUslugi();          // hooks the connect, state and service handlers to their buttons
  void UstawStanNiepolaczony();  // "OFF LINE", connect button on, capacity 65535
  // ----- end of connect and disconnect -----

  // ----- state page -----
  void UtworzStroneStanu();
  TLabel* lTypKasy;
  TLabel* lNumerUnikatowy;
  TLabel* lDataICzas;
  TLabel* lStawkiPodatkowe;
  TLabel* lNumerParagonu;
  TLabel* lNumerRaportu;
  TLabel* lNumerRekordu;
  TLabel* lUzytkownik;
  TLabel* lTrybZ_O;
  TLabel* lTrybSzkol;
  TLabel* lWersja;
  TLabel* lZwora;
  TBevel* Bevel3;
  TBevel* Bevel6;
  TBevel* Bevel7;
  TBevel* Bevel8;
  TMemo* mStatus;
  TButton* bOdswiez;
  void bOdswiezClick(TObject* Sender);
  // ----- end of state page -----

  // ----- reports, clock and modem service -----
  void RAPORTSTANClick(TObject* Sender);
  void bZegarClick(TObject* Sender);
  void KSprawdzClick(TObject* Sender);
  void bNumerWersjiClick(TObject* Sender);
  void bZmianaDzwonkowClick(TObject* Sender);
  void bModemHasloClick(TObject* Sender);
  // ----- end of reports, clock and modem service -----

  // ----- data page -----
  void UtworzStroneDanych();
  TGroupBox* GroupBox1;  // "Zestaw danych"
  TCheckBox* CheckTowary;
  TCheckBox* CheckGrupy;
  TCheckBox* CheckJednostki;
  TCheckBox* CheckPlatnosci;
  TCheckBox* CheckKlawTow;
  TCheckBox* CheckWiazania;
  TCheckBox* CheckUstawienia;
  TCheckBox* CheckNrKasy;
  TCheckBox* CheckRabat;
  TCheckBox* CheckNarzut;
  TCheckBox* CheckWierszy;
  TCheckBox* CheckPrzedrostki;
  TCheckBox* CheckKartRab;
  TCheckBox* CheckDodatkoweBarkody;
  TCheckBox* CheckWaga;
  TCheckBox* CheckPodatki;
  TCheckBox* CheckKasjerzy;
  TCheckBox* CheckRodzajeKasjerow;
  TCheckBox* CheckWaluty;
  TEdit* NazwaPlikuTowary;
  TEdit* NazwaPlikuGrupa;
  TEdit* NazwaPlikuJednostki;
  TEdit* NazwaPlikuPlat;
  TEdit* NazwaPlikuKlawisz;
  TEdit* NazwaPlikuWiazania;
  TEdit* NazwaPlikuUstawien;
  TEdit* NazwaPlikuNrKasy;
  TEdit* NazwaPlikuRabat;
  TEdit* NazwaPlikuNarzut;
  TEdit* NazwaPlikuWiersz;
  TEdit* NazwaPlikuPrzedrostki;
  TEdit* NazwaPlikuKartRab;
  TEdit* NazwaPlikuBarkody;
  TEdit* NazwaPlikuWaga;
  TEdit* NazwaPlikuPodatki;
  TEdit* NazwaPlikuKasjerzy;
  TEdit* NazwaPlikuRodzajeKasjerow;
  TEdit* NazwaPlikuWaluty;
  TGauge* PasekTowary;
  TGauge* PasekGrupy;
  TGauge* PasekJednost;
  TGauge* PasekPlat;
  TGauge* PasekKlawisz;
  TGauge* PasekWiaz;
  TGauge* PasekBajty;
  TGauge* PasekNrKasy;
  TGauge* PasekRabat;
  TGauge* PasekNarzut;
  TGauge* PasekWiersz;
  TGauge* PasekPrzedrostki;
  TGauge* PasekKartRab;
  TGauge* PasekBarkody;
  TGauge* PasekWaga;
  TGauge* PasekVAT;
  TGauge* PasekKasjerzy;
  TGauge* PasekRodzajeKasjerow;
  TGauge* PasekWaluty;
  TRadioGroup* rgOperacja;  // "Odczyt", "Zapis", "Kasowanie"
  TButton* KlawOZK;
  TButton* bWybierz;
  TButton* bZwolnij;
  TCheckBox* cbOstrzegaj;
  // The rows in page order, numbered from 1 as the runs visit them.
  static constexpr int IloscWierszyDanych = 19;
  TCheckBox* Check(int Wiersz) const;
  TEdit* NazwaPliku(int Wiersz) const;
  TGauge* Pasek(int Wiersz) const;
  void rgOperacjaClick(TObject* Sender);
  void bWybierzClick(TObject* Sender);
  void bZwolnijClick(TObject* Sender);
  void bOdwrocClick(TObject* Sender);
  void KlawOZKClick(TObject* Sender);
  void WymianaDanych();                    // the read, write or erase run started by KlawOZK
  bool WymianaDanychTrwa = false;          // set while that run goes on
  void NazwaPlikuClick(TObject* Sender);   // every file-name field
  void NazwaPlikuChange(TObject* Sender);  // change and entry of every file-name field
  void WyzerujPaski();
  void WlaczTS();
  bool NazwyPlikowDanychPoprawne();  // the names of the chosen rows, with a message
  static bool NazwaPlikuDanychDozwolona(const std::string& Nazwa);  // no ";", no control char
  void UstawienieOknaGlownegoDlaGorloKa();
  // Enables and, when Zaznaczaj, ticks the rows the device type supports.
  void UstawWierszeDlaTypuKasy(const TOpisTypuKasy& Opis, uint8_t Wersja, bool Zaznaczaj);
  // ----- end of data page -----

  // ----- parallel-write page -----
  void UtworzStroneZapisuRownoleglego();
  void UstawSiatkeZapisu();  // heads, widths and the check-box column, at creation
  TExtStringGrid* esgZapis;
  TButton* bZapisz;  // "Wykonaj"
  TButton* bWykryj;  // "WYKRYJ KASY"
  TMemo* mStan;
  void bZapiszClick(TObject* Sender);
  void bWykryjClick(TObject* Sender);
  void cbAutowykrywanieClick(TObject* Sender);
  void esgZapisGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  // The probe of the ports into the grid's rows, with or without the progress pies.
  void WykryjKasy(bool ZKolkami);
  // ----- end of parallel-write page -----

  // ----- service page -----
  void UtworzStroneSerwisowa();
  TButton* bZegar;
  TButton* bNaglowek;
  TButton* bFiskalizacja;
  TButton* RAPORTSTAN;
  TButton* TESTEPROM;
  TButton* RAPORTDOBOWY;
  TButton* ZMIAN;
  TButton* KSprawdz;
  TGroupBox* gbModem;  // "MODEM/MULTIPLEKSER LAN": the three buttons below
  TButton* bZmianaDzwonkow;
  TButton* bModemHaslo;
  TButton* bNumerWersji;
  TButton* bEdycjaTowar;
  TButton* bEdycjaGrupy;
  TButton* bEdycjaJednostki;
  TButton* bEdycjaKartRab;
  TButton* bReklamy;
  TButton* bTekstyUqi;
  TButton* btestat;
  TButton* bKonwersjaBaz;
  TButton* bUstawienia;
  TButton* bEdycjaKlawisz;
  TButton* bUstawieniaNowaKestr;
  TButton* bRodzajeKasjerow;
  TButton* bbRabatyAutomatyczne;
  TButton* bWiadomosci;
  TButton* KlawiszeSerwisowe(int i) const;  // the 25 buttons above, in this order (0-based)
  static constexpr int IloscKlawiszySerwisowych = 25;
  // ----- end of service page -----

  // ----- window launchers and the hidden main menu -----
  void UtworzMenuGlowne();  // the items, hidden; built with the window
  void UstawNapisyMenu();   // the captions the window's creation sets
  void PodlaczOkna();       // hooks the launchers to the service-page buttons
  TMainMenu* MenuGlowne;
  TMenuItem* DoOknaKomunik;
  TMenuItem* Wy1;
  TMenuItem* Odczytdanych1;
  TMenuItem* Zapisdanych1;
  TMenuItem* Kasowaniedanych1;
  TMenuItem* Testy;
  TMenuItem* Podatki1;
  TMenuItem* StatusKasy;
  TMenuItem* Kasjerzy1;
  TMenuItem* Dataiczas1;
  TMenuItem* Numerparagonu1;
  TMenuItem* Numerunikatowy1;
  TMenuItem* Edycja1;
  TMenuItem* Grupy1;
  TMenuItem* Jednostki1;
  TMenuItem* Patno1;
  TMenuItem* Towarpodklawiszem1;
  TMenuItem* Wizania1;
  TMenuItem* Oprogramie1;
  TMenuItem* Serwis1;
  TMenuItem* Naglowek1;
  TMenuItem* Fiskalizacja1;
  TButton* bKonwersjaKlawiszy;
  TButton* bTestCzytnikaWagi;
  TButton* bEdycjaPlatnosci;  // invisible
  TButton* bBarkody;          // invisible
  void bEdycjaTowarClick(TObject* Sender);
  void bEdycjaGrupyClick(TObject* Sender);
  void bEdycjaJednostkiClick(TObject* Sender);
  void bEdycjaKlawiszClick(TObject* Sender);
  void bEdycjaKartRabClick(TObject* Sender);
  void bReklamyClick(TObject* Sender);
  void bNaglowekClick(TObject* Sender);
  void bWiadomosciClick(TObject* Sender);
  void bKonwersjaBazClick(TObject* Sender);
  void bKonwersjaKlawiszyClick(TObject* Sender);
  void bTekstyUqiClick(TObject* Sender);
  void bUstawieniaNowaKestrClick(TObject* Sender);
  void bTestATClick(TObject* Sender);
  void bTestCzytnikaWagiClick(TObject* Sender);
  void mStatusKeyPress(TObject* Sender, char& Key);
  void bEdycjaPlatnosciClick(TObject* Sender);
  void bUstawieniaClick(TObject* Sender);
  void bBarkodyClick(TObject* Sender);
  void bRodzajeKasjerowClick(TObject* Sender);
  void bbRabatyAutomatyczneClick(TObject* Sender);
  void bEdycjaWiazaniaClick(TObject* Sender);
  void Grupy1Click(TObject* Sender);
  void Jednostki1Click(TObject* Sender);
  void Patno1Click(TObject* Sender);
  void Wizania1Click(TObject* Sender);
  void Odczytdanych1Click(TObject* Sender);
  void Zapisdanych1Click(TObject* Sender);
  void Kasowaniedanych1Click(TObject* Sender);
  void Towarpodklawiszem1Click(TObject* Sender);
  void Naglowek1Click(TObject* Sender);
  void Podatki1Click(TObject* Sender);
  void StatusKasyClick(TObject* Sender);
  void Kasjerzy1Click(TObject* Sender);
  void Ustawienia1Click(TObject* Sender);  // bound to no menu item
  // ----- end of window launchers and the hidden main menu -----

  // ----- fiscalisation -----
  void bFiskalizacjaClick(TObject* Sender);
  // ----- end of fiscalisation -----

 private:
  // The register the state page and the data page's rows were filled from (0: none since the
  // last connect), and its type and number as the connect named it.
  uint8_t KasaStanow_ = 0;
  std::string TekstKasyStanow_;
};

extern TOknoGlowne* OknoGlowne;

// The data directory at start: the parameter, else the one kept in the settings file.
void UstawBiezacyKatalogDanych();
void KasujPlikiTymczasowe();

// The register's identity, settings and status onto the state page, on connecting and refreshing;
// Wersja gets the program version.
bool OdczytajUstawieniaKasy(uint8_t& Wersja);

// Connection page: puts ParametryKomunikacji onto the page.
bool UstawParametryKomunikacjiWOknieGlownym();
