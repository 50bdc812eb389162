#pragma once
// The worker thread of the long transfers: one device-library call chosen by
// JakaFunkcjeObslugiwac, while the main thread pumps messages and moves the gauges from the
// library's progress messages.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/threads.h"

// True while an operation of the worker is in progress.
extern std::atomic<bool> WatekWTrakcieObslugi;

// The data files the operations name, taken from the data page's fields on the main thread.
struct PlikiOperacji {
  std::string Towary = "TOWARY.TXT";
  std::string Klawisz = "KLAWISZ.TXT";
  std::string Barkody = "BARKOD.TXT";
  std::string Waga = "TWAGA.TXT";
};
PlikiOperacji PlikiZeStronyDanych();

// The library call of an operation: its name and its one or two arguments.
struct WywolanieOperacji {
  const char* Funkcja = nullptr;  // nullptr: no call for this number
  std::string Arg1;
  std::string Arg2;
  bool DwaArgumenty = false;
};
WywolanieOperacji ArgumentyOperacji(uint16_t Operacja, const PlikiOperacji& Pliki, bool BezSerwera);

class WatekObslugiKomunikatow : public TThread {
 public:
  WatekObslugiKomunikatow();  // created suspended, with the data page's files
  explicit WatekObslugiKomunikatow(const PlikiOperacji& Pliki);
  ~WatekObslugiKomunikatow() override;

 protected:
  void Execute() override;

 private:
  PlikiOperacji pliki_;
  bool bezSerwera_;
};

// The starter's side: busy flag, the worker created suspended, progress messages on, start,
// pumping until the worker is done, then terminate and progress messages off. The cash-server
// file and the operation number are set by the caller before Utworz.
class StarterWatku {
 public:
  StarterWatku() = default;
  ~StarterWatku();  // a worker created but never started ends without calling the library
  StarterWatku(const StarterWatku&) = delete;
  StarterWatku& operator=(const StarterWatku&) = delete;

  // False, and nothing done, while another worker runs. The operations name the data page's
  // files unless the caller names its own, so that what it backs up is what gets written.
  bool Utworz();
  bool Utworz(const PlikiOperacji& Pliki);
  // Asks about the file a send hands to the device (the send gate), takes the worker slot, then
  // sets the operation number and writes the cash-server file. False, with the shared state
  // untouched: without a box when the user keeps the file back, with a message while another
  // worker runs or when the cash-server file cannot be written.
  bool Przygotuj(uint16_t Operacja);
  bool Przygotuj(uint16_t Operacja, const PlikiOperacji& Pliki);
  // Runs the created worker to its end; the result is in NumerBledu.
  void UruchomICzekaj();

 private:
  std::unique_ptr<WatekObslugiKomunikatow> watek_;
  bool uruchomiony_ = false;
};

// The parallel-write grid's progress pie of row 1..4, set by that page while it exists.
extern std::function<void(int Wiersz, int Wartosc)> UstawKolkoZapisuRownoleglego;
