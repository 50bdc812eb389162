/*
 * Runs one device-library operation, numbered 1 to 16, on a worker thread while the main thread
 * keeps pumping messages. Przygotuj asks the send question, takes the busy flag through Utworz,
 * stores the number in JakaFunkcjeObslugiwac and writes the cash-server file. UruchomICzekaj then
 * resumes the worker and pumps until the flag drops. Execute builds the call from kOperacje and
 * leaves the result in NumerBledu.
 */
#include "devicelink/watek_obslugi_komunikatow.h"

#include <chrono>
#include <thread>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "devicelink/wysylka.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

// Set by Utworz when it takes the slot and again by Execute. Cleared by Execute at its end, or by
// the starter when a worker is dropped before it starts.
std::atomic<bool> WatekWTrakcieObslugi{false};
std::function<void(int, int)> UstawKolkoZapisuRownoleglego;

namespace {

// An erase that names the data file (as a write does) sends none of its lines: no send question.
enum class Forma { Odczyt, Zapis, Kasowanie, KasowanieZPlikiem, Modem, WagaZTowarami };
enum class Plik { Brak, Towary, Klawisz, Barkody, Waga };

struct Opis {
  const char* nazwa;
  Forma forma;
  Plik plik;
};

// Operations 1 to 16.
constexpr Opis kOperacje[] = {
    {"__TowarMax", Forma::Odczyt, Plik::Towary},
    {"__KTowMax", Forma::Kasowanie, Plik::Brak},
    {"__ZTowar", Forma::Zapis, Plik::Towary},
    {"__OKlawisz", Forma::Odczyt, Plik::Klawisz},
    {"__ZKlawisz", Forma::Zapis, Plik::Klawisz},
    {"__KKlawisz", Forma::Kasowanie, Plik::Brak},
    {"__ODefKlaw", Forma::Odczyt, Plik::Klawisz},
    {"__ZDefKlaw", Forma::Zapis, Plik::Klawisz},
    {"__KDefKMax", Forma::Kasowanie, Plik::Brak},
    {"__ODBarkod", Forma::Odczyt, Plik::Barkody},
    {"__ZDBarkod", Forma::Zapis, Plik::Barkody},
    {"__KDBarMax", Forma::KasowanieZPlikiem, Plik::Barkody},
    {"__ModStart", Forma::Modem, Plik::Brak},
    {"__OTowar", Forma::Odczyt, Plik::Towary},
    {"__OTWagMax", Forma::Odczyt, Plik::Waga},
    {"__OTWaga", Forma::WagaZTowarami, Plik::Brak},
};

// The goods and scale names are trimmed, while the key and barcode names are passed as they stand;
// Brak gives an empty name.
std::string NazwaPliku(Plik p, const PlikiOperacji& pliki) {
  switch (p) {
    case Plik::Towary:
      return Trim(pliki.Towary);
    case Plik::Klawisz:
      return pliki.Klawisz;
    case Plik::Barkody:
      return pliki.Barkody;
    case Plik::Waga:
      return Trim(pliki.Waga);
    case Plik::Brak:
      break;
  }
  return {};
}

// Both arguments are converted even for one-argument calls, and the buffers live until the call
// returns. The cases must follow the order of kOperacje; any other number gives 0 without a call.
uint8_t Wywolaj(uint16_t op, WywolanieOperacji& w) {
  TypBCString a = String2BCString(w.Arg1);
  TypBCString b = String2BCString(w.Arg2);
  switch (op) {
    case 1:
      return __TowarMax(a.data(), b.data());
    case 2:
      return __KTowMax(a.data());
    case 3:
      return __ZTowar(a.data());
    case 4:
      return __OKlawisz(a.data(), b.data());
    case 5:
      return __ZKlawisz(a.data());
    case 6:
      return __KKlawisz(a.data());
    case 7:
      return __ODefKlaw(a.data(), b.data());
    case 8:
      return __ZDefKlaw(a.data());
    case 9:
      return __KDefKMax(a.data());
    case 10:
      return __ODBarkod(a.data(), b.data());
    case 11:
      return __ZDBarkod(a.data());
    case 12:
      return __KDBarMax(a.data());
    case 13:
      return __ModStart(a.data());
    case 14:
      return __OTowar(a.data(), b.data());
    case 15:
      return __OTWagMax(a.data(), b.data());
    case 16:
      return __OTWaga(a.data(), b.data());
    default:
      return 0;
  }
}

// A send is asked about here, on the window thread: the worker's call meets the send gate where
// nobody can be asked, and takes this answer.
bool ZgodaNaWysylke(uint16_t Operacja, const PlikiOperacji& Pliki) {
  // Only writes ask. Reads, erases (KasowanieZPlikiem too), the modem start, numbers outside 1 to
  // 16 and a write with an empty file name all pass.
  if (Operacja < 1 || Operacja > 16) return true;
  const Opis& o = kOperacje[Operacja - 1];
  if (o.forma != Forma::Zapis) return true;
  const std::string plik = NazwaPliku(o.plik, Pliki);
  return plik.empty() || ZgodaNaWyslanie(plik);
}

}  // namespace

PlikiOperacji PlikiZeStronyDanych() {
  PlikiOperacji p;
  const TUslugiOknaGlownego* o = OknoGlowneUslugi();
  if (!o) return p;
  // The data page's rows of goods, keys, barcodes and scale assignments.
  p.Towary = o->NazwaPlikuDanych(1);
  p.Klawisz = o->NazwaPlikuDanych(5);
  p.Barkody = o->NazwaPlikuDanych(14);
  p.Waga = o->NazwaPlikuDanych(15);
  return p;
}

WywolanieOperacji ArgumentyOperacji(uint16_t Operacja, const PlikiOperacji& Pliki,
                                    bool BezSerwera) {
  WywolanieOperacji w;
  if (Operacja < 1 || Operacja > 16) return w;
  const Opis& o = kOperacje[Operacja - 1];
  w.Funkcja = o.nazwa;
  const std::string plik = NazwaPliku(o.plik, Pliki);
  // Example with goods file TOWARY.TXT: a read gives "in;TOWARY.TXT;serwer" with an empty Arg2, or
  // "in" and "TOWARY.TXT" without the server. A write gives "TOWARY.TXT;serwer", or just the name
  // without the server.
  switch (o.forma) {
    case Forma::Odczyt:
      w.DwaArgumenty = true;
      if (BezSerwera) {
        w.Arg1 = "in";
        w.Arg2 = plik;
      } else {
        w.Arg1 = "in;" + plik + ";serwer";
      }
      break;
    case Forma::Zapis:
    case Forma::KasowanieZPlikiem:
      w.Arg1 = BezSerwera ? plik : plik + ";serwer";
      break;
    case Forma::Kasowanie:
      w.Arg1 = BezSerwera ? "in" : "in;serwer";
      break;
    case Forma::Modem:
      // The modem start names the server whether or not BezSerwera is set.
      w.Arg1 = "in;serwer";
      break;
    case Forma::WagaZTowarami: {
      w.DwaArgumenty = true;
      const std::string towary = Trim(Pliki.Towary), waga = Trim(Pliki.Waga);
      if (BezSerwera) {
        w.Arg1 = towary;
        w.Arg2 = waga;
      } else {
        w.Arg1 = towary + ";" + waga + ";serwer";
      }
      break;
    }
  }
  return w;
}

WatekObslugiKomunikatow::WatekObslugiKomunikatow()
    : WatekObslugiKomunikatow(PlikiZeStronyDanych()) {}

// The worker is created suspended. The server choice is read once here, so a later change of the
// flag does not reach this worker.
WatekObslugiKomunikatow::WatekObslugiKomunikatow(const PlikiOperacji& Pliki)
    : TThread(true), pliki_(Pliki), bezSerwera_(KomunikacjaPrzezPortWirtualnyLANWWindows98) {}

WatekObslugiKomunikatow::~WatekObslugiKomunikatow() {
  Terminate();
  WaitFor();
}

void WatekObslugiKomunikatow::Execute() {
  // A worker terminated before it ran skips the call but still clears the flag and reactivates the
  // window.
  if (!Terminated()) {
    WatekWTrakcieObslugi = true;
    const uint16_t op = JakaFunkcjeObslugiwac;
    WywolanieOperacji w = ArgumentyOperacji(op, pliki_, bezSerwera_);
    if (w.Funkcja) NumerBledu = Wywolaj(op, w);
  }
  WatekWTrakcieObslugi = false;
  Synchronize([] {
    if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->Aktywuj();
  });
}

StarterWatku::~StarterWatku() {
  if (!watek_) return;
  // A started worker is still held here only when UruchomICzekaj did not reach its end. The
  // unstarted case releases the flag that Utworz took.
  if (!uruchomiony_) {
    watek_.reset();  // never started: its body never runs
    WatekWTrakcieObslugi = false;
    return;
  }
  watek_->Terminate();
  watek_->WaitFor();
  watek_.reset();
  WlaczKomunikaty = false;
}

bool StarterWatku::Utworz() {
  return Utworz(PlikiZeStronyDanych());
}

bool StarterWatku::Utworz(const PlikiOperacji& Pliki) {
  bool wolny = false;
  // The compare-exchange moves the flag from false to true in one step, so two starters cannot
  // both win. A starter already holding a worker returns false before touching the flag.
  if (watek_ || !WatekWTrakcieObslugi.compare_exchange_strong(wolny, true)) return false;
  watek_ = std::make_unique<WatekObslugiKomunikatow>(Pliki);
  return true;
}

bool StarterWatku::Przygotuj(uint16_t Operacja) {
  return Przygotuj(Operacja, PlikiZeStronyDanych());
}

bool StarterWatku::Przygotuj(uint16_t Operacja, const PlikiOperacji& Pliki) {
  auto blad = [](const std::string& Tekst) {
    Application->MessageBox(Tekst, "Błąd", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
  };
  // The question comes before the slot is taken, so a refusal leaves the busy flag alone.
  if (!ZgodaNaWysylke(Operacja, Pliki)) {
    // The user kept the file back: nothing to show.
    NumerBledu = WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego);
    return false;
  }
  if (!Utworz(Pliki)) return blad("Nie można rozpocząć transmisji - trwa inna operacja z kasą.");
  JakaFunkcjeObslugiwac = Operacja;
  // Index 5 of NazwyPlikowSpecjalnych is written with extension TXT. On failure the created worker
  // is dropped and the slot freed.
  if (TworzKonfigDlaSerweraKasowego(NazwyPlikowSpecjalnych[5], "TXT", 0)) return true;
  watek_.reset();  // never started: the slot is free again
  WatekWTrakcieObslugi = false;
  return blad("Nie można zapisać pliku " + NazwyPlikowSpecjalnych[5]);
}

void StarterWatku::UruchomICzekaj() {
  // uruchomiony_ is never cleared, so each starter runs at most one worker.
  if (!watek_ || uruchomiony_) return;
  uruchomiony_ = true;
  // Progress messages stay on for the whole run: set before Resume and cleared only after the last
  // pump.
  WlaczKomunikaty = true;
  watek_->Resume();
  // ProcessMessages lets the gauges move and Synchronize calls run; the 2 ms sleep is skipped once
  // the flag has dropped.
  while (WatekWTrakcieObslugi) {
    if (Application) Application->ProcessMessages();
    if (WatekWTrakcieObslugi) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  watek_->Terminate();
  watek_->WaitFor();
  watek_.reset();
  // Progress posted just before the call returned still reaches the gauge.
  if (Application) Application->ProcessMessages();
  WlaczKomunikaty = false;
}
