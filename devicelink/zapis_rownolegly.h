#pragma once
// The parallel goods write: up to four registers, each on its own serial port, get the same goods
// file at once, each through its own numbered copy of the device library, its own files and its
// own thread; and the raw port queries with which the page finds the registers.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/threads.h"

constexpr int IloscWierszyZapisu = 4;

// Busy flags of the rows' threads, rows 1 to 4 (entry 0 unused).
extern std::array<std::atomic<bool>, IloscWierszyZapisu + 1> WatekWTrakcieObslugi_;

// The KONFIG.TXT line of a direct connection with timeout 5, for one register. False, after the
// message, when the file cannot be made or written, or when NrKasy is not 1..99 (nothing made).
bool TworzKonfigDlaPracyRownoleglej(uint8_t NrKasy, uint8_t Port, uint16_t Speed,
                                    const std::string& NazwaKonfig);
// Model text of a type code, as the page's grid and log show it.
std::string ZamienNumerNaTypKasy(uint8_t Typ);
// Opens the library's raw port with 50 ms time-outs.
bool OtworzPort(uint8_t Com, uint16_t Szybkosc);
// Type and register number of the device on the open port: 0 done, 20 a byte could not be sent,
// 21 none came, 24 NAK, 23 another byte where ACK belongs or an answer no register gives
// (zapis_rownolegly_wykrywanie.h).
uint8_t OdczytajTypINrKasy(uint8_t& Typ, std::string& Nr);

// What the page shows of a run; called on the main thread only.
struct TWidokZapisu {
  std::function<void(const std::string& Linia)> Dopisz;                 // one log line
  std::function<void(int Wiersz, const std::string& Tekst)> UstawStan;  // "STATUS OPERACJI"
};

// A private temporary folder, readable by its owner only, that holds the numbered copies of the
// device library; removed with everything in it when this object goes.
class TFolderKopiiBiblioteki {
 public:
  TFolderKopiiBiblioteki();
  ~TFolderKopiiBiblioteki();
  TFolderKopiiBiblioteki(const TFolderKopiiBiblioteki&) = delete;
  TFolderKopiiBiblioteki& operator=(const TFolderKopiiBiblioteki&) = delete;

  // The copy "ZORPI.DL" + n of the library the program runs with; empty, with the reason in
  // Powod, when it cannot be made.
  std::string Kopia(int n, std::string& Powod);
  const std::string& Sciezka() const { return sciezka_; }

 private:
  std::string sciezka_;
};

// The goods write of a numbered copy of the library (its __ZBPTowar).
using FunkcjaZapisuTowarow = uint8_t (*)(char*, char*);

// A loaded copy of the library, closed when it goes.
struct ZamknijBiblioteke {
  void operator()(void* Uchwyt) const;
};
using TUchwytBiblioteki = std::unique_ptr<void, ZamknijBiblioteke>;

// Loads a copy and finds its goods write; null, with the reason in Powod, when either fails. The
// main thread loads every copy before the rows' threads start and closes them after the last
// has ended.
FunkcjaZapisuTowarow ZaladujKopie(const std::string& Sciezka, TUchwytBiblioteki& Uchwyt,
                                  std::string& Powod);

// The thread of one row: writes the row's goods file through its copy of the library, loaded
// by the main thread, and reports to the page on the main thread.
class Towary : public TThread {
 public:
  // Zapis is null, with the reason in PowodBledu, when the copy could not be made or loaded.
  Towary(uint8_t Number, bool ZapisTowarow, FunkcjaZapisuTowarow Zapis, std::string PowodBledu,
         const TWidokZapisu& Widok);
  ~Towary() override;

  std::string Tekst;  // the log line to add
  uint8_t Number;     // the row, 1 to 4
  bool ZapisTowarow;  // the row's "CZY ZAPIS"
  bool ZapisBarkodow = false;

 protected:
  void Execute() override;

 private:
  void Write();  // Tekst into the log, on the main thread
  // The time now after Poczatek into the log, the time into Czas.
  void WriteCzas(const std::string& Poczatek, double& Czas);
  void Stan(const std::string& Tekst);
  FunkcjaZapisuTowarow zapis_;
  std::string powodBledu_;  // why the copy could not be made or loaded
  TWidokZapisu widok_;
};

// One row of the page as the write takes it.
struct TWierszZapisu {
  int Port = -1;         // the p of "COM" + p, -1 when the cell names none
  std::string NrKasy;    // "NR KASY"
  std::string Szybkosc;  // "SZYBKOŚĆ"
  bool ZapisTowarow = false;
};

// The whole write from the rows' check on: the files, the threads, the wait and the clean-up, in
// which every per-row file and every library copy goes, whatever way the write ends. False, after
// a message, when it did not run (a wrong row, a file that cannot be made, another device
// operation in progress).
bool WykonajZapisRownolegly(const std::array<TWierszZapisu, IloscWierszyZapisu>& Wiersze,
                            const TWidokZapisu& Widok);

// True while a parallel write runs.
extern std::atomic<bool> ZapisRownoleglyTrwa;

// Holds the slot of the program's one worker (WatekWTrakcieObslugi) while it lives, so that no
// other transfer starts meanwhile; Zajete() is false when another one already held it.
class TZajecieOperacji {
 public:
  TZajecieOperacji();
  ~TZajecieOperacji();
  TZajecieOperacji(const TZajecieOperacji&) = delete;
  TZajecieOperacji& operator=(const TZajecieOperacji&) = delete;
  bool Zajete() const { return zajete_; }

 private:
  bool zajete_ = false;
};

// "Nie można rozpocząć transmisji - trwa inna operacja z kasą."
void PokazTrwaInnaOperacja();
