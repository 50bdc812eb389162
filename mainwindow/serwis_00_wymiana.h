#pragma once
// One read, write or erase run of the data page: the frame that locks the screen and gives it
// back, the step procedures every data set goes through and the three sequences.
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <vector>

#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "platform/screen.h"

class StarterWatku;

// The data page's rows as the runs visit them.
enum WierszDanych : int {
  wTowary = 1,
  wGrupy,
  wJednostki,
  wPlatnosci,
  wKlawisze,
  wWiazania,
  wUstawienia,
  wNrKasy,
  wRabat,
  wNarzut,
  wWiersz,
  wPrzedrostki,
  wKartRab,
  wBarkody,
  wWaga,
  wPodatki,
  wKasjerzy,
  wRodzajeKasjerow,
  wWaluty,
};

class TPrzebiegWymiany {
 public:
  explicit TPrzebiegWymiany(TOknoGlowne& Okno);
  ~TPrzebiegWymiany();  // gives the page's controls back on every way out
  TPrzebiegWymiany(const TPrzebiegWymiany&) = delete;
  TPrzebiegWymiany& operator=(const TPrzebiegWymiany&) = delete;

  void Wykonaj();

 private:
  using FunkcjaOdczytu = uint8_t (*)(char*, char*);
  using FunkcjaJednegoPliku = uint8_t (*)(char*);

  // ----- frame (serwis_00_wymiana.cpp) -----
  void ZapamietajWybor();  // the rows as ticked when the run starts
  bool CosWybrano() const;
  void WylaczKontrolki();
  void OddajKontrolki();
  // The focus back on the control it was on when the run started (the page's button when that
  // one cannot take it): the run disabled it and the page around it, and a window shown over
  // the page meanwhile took the activation.
  void OddajFokus();
  void Zakonczenie();
  // Each of these ends the run; false is returned for the caller to pass on.
  bool StopPoTimeoucie();  // true: NumerBledu was 20 or 21 and the run has ended
  bool StopPrzezUzytkownika();
  bool BladPlikuZadan();  // the request file could not be written
  bool KoniecBezKomunikatu();

  // Whether the row was ticked (and shown) when the run started.
  bool Zaznaczony(int Wiersz) const;
  bool ZaznaczonyIWidoczny(int Wiersz) const;
  std::string PlikWiersza(int Wiersz) const;  // the row's file-name field
  bool Ostrzegaj() const;
  // A row's gauge; a row that failed in this run keeps its gauge at 0.
  void Pasek(int Wiersz, int Wartosc);
  void MaksimumPaska(int Wiersz, int Maksimum);
  void Niepowodzenie(int Wiersz);  // clears the run's flag and sets the gauge to 0 for good
  void Pomin(int Wiersz);          // the user skipped the row: gauge 0, row unticked

  static bool Jest(uint16_t Numer, std::initializer_list<MozliweRodzajeBledow> Rodzaje);
  static uint8_t Wywolaj(FunkcjaOdczytu f, const std::string& a, const std::string& b);
  static uint8_t Wywolaj(FunkcjaJednegoPliku f, const std::string& a);

  // ----- step procedures -----
  bool PytanieONadpisanie(const std::string& Plik);  // false: the user stopped the run
  bool KopiaPrzedOdczytem(int Wiersz, const std::string& Plik, TKopiaOdczytu& Kopia);
  // A read row is read whole or not at all: each file it touches is backed up here, and when
  // the row fails every one of them goes back. False: the copy failed and the row with it.
  bool KopiaWiersza(int Wiersz, const std::string& Plik);
  // Runs a ticked read row, then puts its files back when it failed; the step's result.
  bool WierszOdczytu(int Wiersz, const std::function<bool()>& Krok);
  // One library read into Plik with its backup; a failure puts the copy back, marks the row and
  // shows the error. The allowed numbers count as success. True when the data set was read.
  bool CzescOdczytu(int Wiersz, FunkcjaOdczytu f, const std::string& Plik,
                    std::initializer_list<MozliweRodzajeBledow> Dozwolone = {});
  // One library call with a file (a write stamps the file first); a failure marks the row and
  // shows the error. True on success or an allowed number.
  bool CzescKroku(int Wiersz, FunkcjaJednegoPliku f, const std::string& Plik,
                  std::initializer_list<MozliweRodzajeBledow> Dozwolone = {});
  // The step procedures; false when the run has ended.
  bool KrokOdczytu(int Wiersz, FunkcjaOdczytu f, const std::string& Plik);
  bool KrokZapisu(int Wiersz, FunkcjaJednegoPliku f, const std::string& Plik);
  bool KrokKasowania(int Wiersz, FunkcjaJednegoPliku f, const std::string& Plik);
  // The worker slot, then the operation number and cash-server file of a threaded step; false,
  // shown, when the slot is taken or the file cannot be written.
  bool PrzygotujWatek(StarterWatku& Starter, uint16_t Operacja);
  // The register's goods count into OstatniePLUWKasie; Zapytano is false when the type's
  // capacity stands for it. False when the run has ended.
  bool IloscTowarowZKasy(bool Kasowanie, bool& Zapytano);
  // Every file of a write meets the send question here, before its call, and is then stamped
  // with the number of the register the run writes to. False when the stamp could not be
  // written (shown) or the user keeps a file a Ctrl-Z cuts; a file sent without what its Ctrl-Z
  // hides is not all written.
  bool Stempluj(const std::string& Plik);
  bool StemplujDoWyslania(const std::string& Plik);
  // The request file "in" with the erase header, alone or followed by the step's lines; false
  // when the run has ended.
  bool NaglowekKasowania();
  bool PrzepiszIn(const std::vector<std::string>& Linie);
  // The scale-system query and the long-operation question (Yes skips the row); false when the
  // run has ended.
  bool PytanieOWagi(const std::string& Tekst, const std::string& Pytanie, bool& PominWiersz);

  // ----- read (serwis_00_wymiana_odczyt.cpp) -----
  bool Odczyt();
  // A threaded read with the backup of its file (keys, additional barcodes).
  bool OdczytWatkiem(int Wiersz, uint16_t Operacja, const std::string& Plik);
  bool OdczytTowarow();
  bool OdczytKlawiszy();
  bool OdczytUstawien();
  bool OdczytKartRabatowych();
  bool OdczytBarkodow();
  bool OdczytWag();
  bool OdczytKasjerow();
  bool OdczytRodzajowKasjerow();

  // ----- write (serwis_00_wymiana_zapis.cpp) -----
  bool Zapis();
  // A threaded write of goods, keys or additional barcodes.
  bool ZapisWatkiem(int Wiersz, uint16_t Operacja, const std::string& Plik);
  bool ZapisUstawien();
  bool ZapisNumeruKasy();
  bool ZapisWag();
  bool ZapisKasjerow();
  bool ZapisRodzajowKasjerow();

  // ----- erase (serwis_00_wymiana_kasowanie.cpp) -----
  bool Kasowanie();
  bool KasowanieWatkiem(int Wiersz, uint16_t Operacja, bool BladZPlikiem);
  bool KasowanieTowarow();
  // Units and payments: blank records written over the register's.
  bool KasowanieRekordami(int Wiersz, FunkcjaJednegoPliku f,
                          const std::vector<std::string>& Rekordy);
  bool KasowanieKlawiszy();
  bool KasowanieWiazan();
  bool KasowanieWag();
  bool KasowanieBarkodow();
  bool KasowanieKasjerow();

  TOknoGlowne& o;
  // Variables of one run.
  bool CzyOdczytanoWszystkieDane = true;
  bool CzyZapisanoWszystkieDane = true;
  bool CzySkasowanoWszystkieDane = true;
  bool BylPozytywnyOdczytBazyTowarowej = false;
  TCursor ZapamietanyKursor = crDefault;
  uint8_t ZachowajTimeout = 0;
  std::string DodatkowyTekst;
  uint16_t WpisywanaSzybkoscTransmisji = 0;

  std::list<TKopiaOdczytu> KopieWiersza;  // of the read row in progress
  bool KontrolkiWylaczone = false;
  QPointer<QWidget> FokusPrzedPrzebiegiem;
  std::array<bool, TOknoGlowne::IloscWierszyDanych + 1> Nieudany{};
  // The rows stay tickable while the run pumps messages; every step asks these copies, so a tick
  // made meanwhile is left for the next run.
  std::array<bool, TOknoGlowne::IloscWierszyDanych + 1> Zaznaczone{};
  std::array<bool, TOknoGlowne::IloscWierszyDanych + 1> Widoczne{};
};
