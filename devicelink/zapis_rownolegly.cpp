/*
 * Runs the parallel goods write and the raw port queries used to find registers.
 * WykonajZapisRownolegly takes the lock on the program's single device operation and checks the
 * rows. It asks once whether the goods file may be sent, then builds each active row's files and
 * its own copy of the library. It loads the copies and starts one Towary thread per row, then
 * pumps the main thread's messages until every row's flag in WatekWTrakcieObslugi_ falls. The
 * threads post their log lines and statuses back through Synchronize. Guard objects end the flags,
 * the per-row files and the copies whichever way the write returns.
 */
#include "devicelink/zapis_rownolegly.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_komunik_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_nrblad_zatrzymanie.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "devicelink/typykas.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "devicelink/wysylka.h"
#include "devicelink/zapis_rownolegly_wykrywanie.h"
#include "platform/application.h"
#include "platform/commctl.h"
#include "platform/datetimefmt.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

// Indexed by row number 1 to IloscWierszyZapisu. The main thread sets an entry true just before it
// resumes that row's thread, and Towary::Execute clears it as its last step. The wait loop in
// WykonajZapisRownolegly polls these entries.
std::array<std::atomic<bool>, IloscWierszyZapisu + 1> WatekWTrakcieObslugi_{};
// Set for the whole of WykonajZapisRownolegly once it holds the operation lock, and cleared by a
// local guard's destructor on every return.
std::atomic<bool> ZapisRownoleglyTrwa{false};

namespace {

std::string Nr(int n) {
  return IntToStr(n);
}

void Komunikat(const std::string& Tekst, const std::string& Tytul, unsigned Ikona) {
  Application->MessageBox(Tekst, Tytul, MB_OK | Ikona | MB_TASKMODAL);
}

void BlednaKonfiguracja() {
  Komunikat("Brak prawidłowej konfiguracji kas", "Błędna konfiguracja", MB_ICONWARNING);
}

// The files a row's write makes in the data directory, its own and the library's.
std::vector<std::string> PlikiWiersza(int n) {
  // For row 2 these are konfig.tx2, raport.tx2, out2, serwer2 and towary.tx2. The thread passes
  // the last three to the library as its argument string.
  return {"konfig.tx" + Nr(n), "raport.tx" + Nr(n), "out" + Nr(n), "serwer" + Nr(n),
          "towary.tx" + Nr(n)};
}

// Deletes only files that exist, for every row whether or not it is active, so files left by a row
// that is unused this time go too.
void UsunPlikiWierszy() {
  for (int n = 1; n <= IloscWierszyZapisu; ++n)
    for (const auto& f : PlikiWiersza(n))
      if (FileExists(f)) DeleteFile(f);
}

// The goods file for one register: the register's own number in its first header line, since the
// library finds the register's configuration line by that number.
bool KopiujTowary(int n, uint8_t NrKasy) {
  // Fails when towary.txt is missing or unreadable; the caller then stops the whole write with a
  // message.
  std::string bajty;
  if (!FileExists("towary.txt") || !ReadFileBytes("towary.txt", bajty)) return false;
  // Only a first line beginning with '#' is rewritten, up to its CR or LF, and the line ending is
  // kept. For example "#07 SKLEP\r\n$1..." for register 5 becomes "#5\r\n$1...". A file without
  // such a header is copied unchanged.
  if (!bajty.empty() && bajty[0] == '#') {
    size_t koniec = 0;
    while (koniec < bajty.size() && bajty[koniec] != '\r' && bajty[koniec] != '\n') ++koniec;
    bajty.replace(0, koniec, "#" + Nr(NrKasy));
  }
  return ReplaceFileBytes("towary.tx" + Nr(n), bajty);
}

// Where the register of row n stopped taking the goods, as the row's report tells it: ", zatrzymano
// na PLU p, zapisano k towarów"; empty when the report does not tell.
std::string GdzieZatrzymano(int n) {
  // linia is the 1-based line of the row's goods copy that the report names. Zero, a report that
  // cannot be read, or a line past the end of the copy gives an empty text.
  unsigned long linia = 0, zapisane = 0;
  if (!PrzetworzoneIZapisane(linia, zapisane, "raport.tx" + Nr(n)) || linia == 0) return {};
  std::vector<std::string> linie;
  if (!ReadTextLines("towary.tx" + Nr(n), linie) || linia > linie.size()) return {};
  const std::string& l = linie[linia - 1];
  int plu = 0;
  // The PLU is the text between '$' and the first tab, so "$123\tMLEKO" gives 123. Without a tab,
  // npos minus one takes the rest of the line. A line that is not a '$' line, or whose number does
  // not parse, gives an empty text.
  if (l.size() < 2 || l[0] != '$' || !TryStrToInt(l.substr(1, l.find('\t') - 1), plu)) return {};
  return ", zatrzymano na PLU " + Nr(plu) + ", zapisano " +
         IntToStr(static_cast<long long>(zapisane)) + " towarów";
}

// Where the library the program runs with lies.
std::string SciezkaBiblioteki() {
  Dl_info info{};
  // dladdr reports the shared object that holds the address of __ZBPTowar, which is the library
  // the program itself has loaded. Zero or a null file name gives an empty path, and Kopia then
  // fails that row.
  if (dladdr(reinterpret_cast<void*>(&__ZBPTowar), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

// Removes every per-row file on the way out, whatever way that is.
struct SprzatanieWierszy {
  // Clearing on entry too means files left from an earlier run can never stand in for the ones
  // this write makes. Exceptions are swallowed in the destructor because it may run during
  // unwinding.
  SprzatanieWierszy() { UsunPlikiWierszy(); }
  ~SprzatanieWierszy() {
    try {
      UsunPlikiWierszy();
    } catch (...) {
    }
  }
  SprzatanieWierszy(const SprzatanieWierszy&) = delete;
  SprzatanieWierszy& operator=(const SprzatanieWierszy&) = delete;
};

// One row after the check. Port true means the row takes part; NrKasy is 1 to 99 and Szybkosc is
// 9600, 19200 or 28800. Rows without a port keep their zero values.
struct WierszSprawdzony {
  bool Port = false;
  uint8_t NrKasy = 0;
  uint16_t Szybkosc = 0;
};

// The rows' check, before any file is made; false after the message.
bool SprawdzWiersze(const std::array<TWierszZapisu, IloscWierszyZapisu>& Wiersze,
                    std::array<WierszSprawdzony, IloscWierszyZapisu>& Wynik) {
  // Rows with Port below zero are skipped. The first bad row stops the check with its message, so
  // later rows are not looked at. The duplicate-port pass runs only after every active row has
  // passed.
  bool jakis = false;
  for (int i = 0; i < IloscWierszyZapisu; ++i) {
    const TWierszZapisu& w = Wiersze[static_cast<size_t>(i)];
    if (w.Port < 0) continue;
    std::string szybkosc;
    // Spaces are dropped before the speed is compared, so "19 200" is accepted as 19200. Any other
    // value, including an empty cell, is the general configuration message.
    for (char c : w.Szybkosc)
      if (c != ' ') szybkosc += c;
    if (szybkosc != "9600" && szybkosc != "19200" && szybkosc != "28800") {
      BlednaKonfiguracja();
      return false;
    }
    int nr = 0;
    if (!TryStrToInt(Trim(w.NrKasy), nr) || nr < 1 || nr > 99) {
      Komunikat("Nieprawidłowy numer kasy w wierszu " + Nr(i + 1) + ": „" + w.NrKasy +
                    "”. Numer kasy musi być liczbą od 1 do 99.",
                "Błędna konfiguracja", MB_ICONWARNING);
      return false;
    }
    WierszSprawdzony& s = Wynik[static_cast<size_t>(i)];
    s.Port = true;
    s.NrKasy = static_cast<uint8_t>(nr);
    s.Szybkosc = static_cast<uint16_t>(StrToIntDef(szybkosc, 0));
    jakis = true;
  }
  // Every row without a port, or all ports negative, means there is nothing to write: this is the
  // same message as a bad speed.
  if (!jakis) {
    BlednaKonfiguracja();
    return false;
  }
  for (int i = 0; i < IloscWierszyZapisu; ++i)
    for (int j = i + 1; j < IloscWierszyZapisu; ++j) {
      // Rows with no port (-1) never count as duplicates of each other; only equal real port
      // numbers stop the write.
      const int p = Wiersze[static_cast<size_t>(i)].Port;
      if (p >= 0 && p == Wiersze[static_cast<size_t>(j)].Port) {
        Komunikat("Wykryto powtarzające się numery portu szeregowego COM" + Nr(p),
                  "Błędna konfiguracja", MB_ICONERROR);
        return false;
      }
    }
  return true;
}

}  // namespace

TZajecieOperacji::TZajecieOperacji() {
  bool wolny = false;
  // Takes the flag only if it was false. When another holder already set it, zajete_ stays false
  // and the destructor leaves the flag alone.
  zajete_ = WatekWTrakcieObslugi.compare_exchange_strong(wolny, true);
}

TZajecieOperacji::~TZajecieOperacji() {
  // Only the holder that took the slot releases it, so a failed attempt cannot free another
  // operation's slot.
  if (zajete_) WatekWTrakcieObslugi = false;
}

void PokazTrwaInnaOperacja() {
  Komunikat("Nie można rozpocząć transmisji - trwa inna operacja z kasą.", "Błąd", MB_ICONERROR);
}

// For register 3 on COM2 at 19200 the single line written is "$3\tCOM2:19200:MUX0:1\t5\tNelbo".
bool TworzKonfigDlaPracyRownoleglej(uint8_t NrKasy, uint8_t Port, uint16_t Speed,
                                    const std::string& NazwaKonfig) {
  // A number the row does not hold would send its goods to whichever register has that line.
  if (NrKasy == 0 || NrKasy > 99) {
    Komunikat(
        "Nieprawidłowy numer kasy: " + Nr(NrKasy) + ". Numer kasy musi być liczbą od 1 do 99.",
        "Błędna konfiguracja", MB_ICONWARNING);
    return false;
  }
  // A file that cannot be made is a failure too: the write must not go on without it.
  return ZapiszPlikParametrow(
      NazwaKonfig, {"$" + Nr(NrKasy) + "\tCOM" + Nr(Port) + ":" + Nr(Speed) + ":MUX0:1\t5\tNelbo"},
      RodzajPlikuParametrow::Konfiguracja, WartoscNumeruBledu(NieMoznaOtworzycPlikuKonfiguracji));
}

// Several codes share one text. Any code not listed, 0 among them, gives "NIEZNANE URZĄDZENIE",
// and OdpowiedzKasy uses that text to reject an answer.
std::string ZamienNumerNaTypKasy(uint8_t Typ) {
  switch (Typ) {
    case 15:
      return "KALVOR-350 6143 PLU                ";
    case 22:
      return "NUVO BRIX, JYN/VORKE/QUILM 2047 PLU";
    case 23:
      return "NUVO 1279 PLU";
    case 28:
      return "KESTR 9983 PLU";
    case 29:
      return "NUVO JYN/VORKE/QUILM 4095 PLU";
    case 31:
      return "KESTR 20479 PLU";
    case 32:
      return "NUVO JYN/VORKE 767 PLU";
    case 35:
      return "NUVO JYN/VORKE P 4095 PLU";
    case 36:
      return "PROGRAMATOR DO KAS";
    case 37:
      return "UQI 9983 PLU";
    case 38:
      return "NUVO WAGA 4095 PLU";
    case 43:
    case 102:
    case 136:
      return "PEMU 2047 PLU";
    case 57:
      return "KONTROLER CEN, 30719 PLU ";
    case 61:
      return "UQI 20000 PLU,";
    case 100:
      return "NUVO VORKE/QUILM 2047 PLU";
    case 101:
      return "NUVO VORKE/QUILM 4095 PLU";
    case 103:
      return "KESTR/KESTR JYN 10239 PLU";
    case 104:
      return "KESTR/KESTR JYN 20479 PLU";
    case 107:
    case 132:
      return "TAVI 511 PLU,";
    case 109:
      return "SPRAWDZARKA QA/QB/QC 28671 PLU";
    case 110:
      return "SPRAWDZARKA QA+/QB+/QC+ 61439 PLU";
    case 116:
      return "XEQ 6153 PLU";
    case 121:
      return std::string(PrefiksNowejKestr) + "20479 PLU";
    case 122:
      return std::string(PrefiksNowejKestr) + "40959 PLU";
    case 126:
      return std::string(PrefiksNowejKestr) + "61439 PLU";
    case 123:
      return "GORLO K 32511 PLU";
    case 133:
      return "TAVI 2047 PLU,";
    case 134:
      return "NUVO QOZ 8191 PLU";
    case 135:
      return "NUVO QOZ 16383 PLU";
    case 137:
      return "NUVO QOZ E 8191 PLU";
    case 138:
      return "NUVO QOZ E 16383 PLU";
    case 139:
    case 171:
      return "TAVI E 3071 PLU";
    case 140:
    case 166:
      return "KESTR QOZ E 20479 PLU";
    case 141:
    case 167:
      return "KESTR QOZ E 40959 PLU";
    case 142:
    case 168:
      return "KESTR QOZ E 61439 PLU";
    case 143:
    case 145:
    case 154:
    case 155:
    case 164:
    case 165:
      return "PEMU E";
    case 146:
      return "SPRAWDZARKA QAT/QBT/QCT 65535 PLU";
    default:
      return "NIEZNANE URZĄDZENIE";
  }
}

bool OtworzPort(uint8_t Com, uint16_t Szybkosc) {
  // A nonzero result from InitializePort is failure, and the time-outs are then left untouched.
  // The handle is taken from the same port slot 1 that was initialised.
  if (InitializePort(Com, Szybkosc, 1, 1) != 0) return false;
  const int32_t uchwyt = GetCOMHandle(1);
  COMMTIMEOUTS t;
  GetCommTimeouts(uchwyt, t);
  t.ReadIntervalTimeout = 50;
  t.ReadTotalTimeoutMultiplier = 0;
  t.ReadTotalTimeoutConstant = 50;
  t.WriteTotalTimeoutMultiplier = 0;
  t.WriteTotalTimeoutConstant = 50;
  SetCommTimeouts(uchwyt, t);
  return true;
}

uint8_t OdczytajTypINrKasy(uint8_t& Typ, std::string& Nr) {
  // Each query is the two bytes ESC and a command, answered by ACK (0x06) before the data. A
  // missing byte gives 21, NAK (0x15) gives 24 and any other byte gives 23.
  auto wyslij = [](uint8_t a, uint8_t b) { return WriteByte(a) == 1 && WriteByte(b) == 1; };
  auto potwierdzenie = []() -> uint8_t {
    uint8_t b = 0;
    if (ReadByte(&b) != 1) return 21;
    if (b == 0x06) return 0;
    return b == 0x15 ? 24 : 23;
  };
  // The first query (ESC 0xFF) returns one byte, the type. The second (ESC 0xC0) returns two
  // bytes, kept as the register number text.
  if (!wyslij(0x1B, 0xFF)) return 20;
  if (const uint8_t r = potwierdzenie()) return r;
  if (ReadByte(&Typ) != 1) return 21;
  if (!wyslij(0x1B, 0xC0)) return 20;
  if (const uint8_t r = potwierdzenie()) return r;
  uint8_t a = 0, b = 0;
  if (ReadByte(&a) != 1 || ReadByte(&b) != 1) return 21;
  Nr = std::string{static_cast<char>(a), static_cast<char>(b)};
  // Bytes that arrived but do not form an answer a register gives, such as a non-digit number or
  // an unknown type, are reported as 23 like a wrong acknowledgement.
  return OdpowiedzKasy(Typ, Nr) ? 0 : 23;
}

TFolderKopiiBiblioteki::TFolderKopiiBiblioteki() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. When mkdtemp fails, sciezka_ stays empty and
  // every Kopia call reports the folder as the reason.
  std::string wzor = std::string(tmp && *tmp ? tmp : "/tmp") + "/marbolinex-zorpi-XXXXXX";
  // mkdtemp makes the folder for its owner only.
  if (::mkdtemp(wzor.data())) sciezka_ = wzor;
}

TFolderKopiiBiblioteki::~TFolderKopiiBiblioteki() {
  // Nothing is removed when the folder was never made. Errors from removal are collected in ec
  // rather than thrown out of the destructor.
  if (sciezka_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(sciezka_, ec);
}

std::string TFolderKopiiBiblioteki::Kopia(int n, std::string& Powod) {
  if (sciezka_.empty()) {
    Powod = "nie można utworzyć folderu tymczasowego";
    return {};
  }
  const std::string zrodlo = SciezkaBiblioteki();
  // Each row gets its own file name. dlopen hands back the already loaded object for a path it has
  // seen, so distinct paths are what give each thread separate library globals.
  const std::string cel = sciezka_ + "/ZORPI.DL" + Nr(n);
  std::error_code ec;
  if (zrodlo.empty() || !std::filesystem::copy_file(
                            zrodlo, cel, std::filesystem::copy_options::overwrite_existing, ec)) {
    Powod = "nie można skopiować biblioteki";
    return {};
  }
  ::chmod(cel.c_str(), S_IRWXU);
  return cel;
}

void ZamknijBiblioteke::operator()(void* Uchwyt) const {
  dlclose(Uchwyt);
}

FunkcjaZapisuTowarow ZaladujKopie(const std::string& Sciezka, TUchwytBiblioteki& Uchwyt,
                                  std::string& Powod) {
  if (Sciezka.empty()) {
    if (Powod.empty()) Powod = "nie można załadować biblioteki";
    return nullptr;
  }
  // RTLD_NOW makes unresolved symbols fail here rather than during the write. RTLD_LOCAL keeps
  // this copy's symbols from serving the other copies or the program.
  Uchwyt.reset(dlopen(Sciezka.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!Uchwyt) {
    Powod = "nie można załadować biblioteki";
    return nullptr;
  }
  auto zapis = reinterpret_cast<FunkcjaZapisuTowarow>(dlsym(Uchwyt.get(), "__ZBPTowar"));
  if (!zapis) Powod = "biblioteka nie ma funkcji __ZBPTowar";
  return zapis;
}

// TThread(true) creates the thread suspended; WykonajZapisRownolegly resumes it only after setting
// the row's busy flag.
Towary::Towary(uint8_t Number_, bool ZapisTowarow_, FunkcjaZapisuTowarow Zapis,
               std::string PowodBledu, const TWidokZapisu& Widok)
    : TThread(true),
      Number(Number_),
      ZapisTowarow(ZapisTowarow_),
      zapis_(Zapis),
      powodBledu_(std::move(PowodBledu)),
      widok_(Widok) {}

Towary::~Towary() {
  // Waits for Execute to end before the members it uses are destroyed.
  Terminate();
  WaitFor();
}

void Towary::Write() {
  Synchronize([this] {
    if (widok_.Dopisz) widok_.Dopisz(Tekst);
  });
}

// The lambda captures Czas by reference, so the caller's variable holds the time once Synchronize
// has returned.
void Towary::WriteCzas(const std::string& Poczatek, TDateTime& Czas) {
  // The clock is read where the local time zone is: on the main thread.
  Synchronize([&] {
    Czas = Now();
    Tekst = Poczatek + FormatDateTime("hh:nn:ss", Czas);
    if (widok_.Dopisz) widok_.Dopisz(Tekst);
  });
}

void Towary::Stan(const std::string& Tekst_) {
  Synchronize([this, &Tekst_] {
    if (widok_.UstawStan) widok_.UstawStan(Number, Tekst_);
  });
}

void Towary::Execute() {
  const std::string n = Nr(Number);
  if (!Terminated()) {
    std::atomic<uint8_t>* liczniki[] = {&Licznik1, &Licznik2, &Licznik3, &Licznik4};
    *liczniki[Number - 1] = 0;
    JakaFunkcjeObslugiwac = static_cast<uint16_t>(100 + Number);
    TDateTime start = 0;
    WriteCzas("Wątek " + n + "start       : ", start);

    // A row whose copy could not be made or loaded still logs its start and stop times, with the
    // reason and a BŁĄD status.
    if (!zapis_) {
      Tekst = "Wątek " + n + " ZAPIS TOWARÓW: BŁĄD - " + powodBledu_;
      Write();
      Stan("BŁĄD");
    } else if (ZapisTowarow) {
      Stan("TRWA");
      // For row 2 the library gets "towary.tx2;out2;serwer2" and an empty second string.
      TypBCString a = String2BCString("towary.tx" + n + ";out" + n + ";serwer" + n);
      TypBCString b = String2BCString("");
      const uint8_t wynik = zapis_(a.data(), b.data());
      if (wynik == 0) {
        Tekst = "Wątek " + n + " ZAPIS TOWARÓW: OK";
        Write();
        Stan("OK");
      } else {
        // A nonzero result is both logged and shown in the status. Result 7, for example, shows
        // "BŁĄD7", and the log adds where the register stopped when the report tells it.
        Tekst = "Wątek " + n + " ZAPIS TOWARÓW: BŁĄD " + Nr(wynik) + GdzieZatrzymano(Number);
        Write();
        Stan("BŁĄD" + Nr(wynik));
      }
    }

    TDateTime stop = 0;
    WriteCzas("Wątek " + n + "stop        : ", stop);
    Synchronize([&] {
      Tekst = "Wątek " + n + "czas trwania: " + FormatDateTime("hh:nn:ss", stop - start);
      if (widok_.Dopisz) widok_.Dopisz(Tekst);
    });
  }
  // Cleared even when the thread was terminated before it started work; otherwise the main
  // thread's wait loop would never end.
  WatekWTrakcieObslugi_[Number] = false;
}

bool WykonajZapisRownolegly(const std::array<TWierszZapisu, IloscWierszyZapisu>& Wiersze,
                            const TWidokZapisu& Widok) {
  // The lock is held until the function returns, after every thread has ended.
  TZajecieOperacji zajecie;
  if (!zajecie.Zajete()) {
    PokazTrwaInnaOperacja();
    return false;
  }
  ZapisRownoleglyTrwa = true;
  struct KoniecZapisu {
    ~KoniecZapisu() { ZapisRownoleglyTrwa = false; }
  } koniec;
  SprzatanieWierszy sprzatanie;
  std::array<WierszSprawdzony, IloscWierszyZapisu> wiersze{};
  // The check runs before any file is made. sprzatanie has already cleared old per-row files, so
  // an early return leaves nothing behind.
  if (!SprawdzWiersze(Wiersze, wiersze)) return false;
  // A row says what this write did to it, and nothing of an earlier one's.
  if (Widok.UstawStan)
    for (int n = 1; n <= IloscWierszyZapisu; ++n) Widok.UstawStan(n, "");

  // The goods file meets the send question once, before its copies are made: the numbered
  // copies' calls are looked up by name and pass no gate. A No ends the write without a word.
  bool ZTowarami = false;
  for (size_t i = 0; i < IloscWierszyZapisu; ++i)
    ZTowarami = ZTowarami || (wiersze[i].Port && Wiersze[i].ZapisTowarow);
  if (ZTowarami && !ZgodaNaWyslanie("towary.txt")) return false;

  // The folder is declared before the library handles, so on return the copies are closed before
  // the folder holding them is removed.
  TFolderKopiiBiblioteki folder;
  std::array<std::string, IloscWierszyZapisu> kopie, powody;
  for (int i = 0; i < IloscWierszyZapisu; ++i) {
    const WierszSprawdzony& w = wiersze[static_cast<size_t>(i)];
    if (!w.Port) continue;
    const int n = i + 1;
    const uint8_t port = static_cast<uint8_t>(Wiersze[static_cast<size_t>(i)].Port);
    if (!TworzKonfigDlaPracyRownoleglej(w.NrKasy, port, w.Szybkosc, "konfig.tx" + Nr(n)))
      return false;
    if (!TworzKonfigDlaSerweraKasowego("serwer" + Nr(n), "TX" + Nr(n), static_cast<uint8_t>(n))) {
      Komunikat("Nie można zapisać pliku serwer" + Nr(n), "Błąd", MB_ICONERROR);
      return false;
    }
    // Goes through every active row in order; the first file that cannot be made stops the whole
    // write, and the guards remove what was already made.
    if (!KopiujTowary(n, w.NrKasy)) {
      Komunikat("Nie można utworzyć pliku towary.tx" + Nr(n) + " z pliku towary.txt.", "Błąd",
                MB_ICONERROR);
      return false;
    }
    // A failed copy does not stop the write: the row's thread starts with a null function and
    // reports Powod.
    kopie[static_cast<size_t>(i)] = folder.Kopia(n, powody[static_cast<size_t>(i)]);
  }

  // The copies are loaded here, before any thread starts, and closed only after every thread has
  // ended: loaded and closed on the threads, one copy could be mapped where another thread's copy
  // had just been closed, its globals written by two threads (the thread sanitizer saw it).
  std::array<TUchwytBiblioteki, IloscWierszyZapisu> zaladowane;
  std::array<FunkcjaZapisuTowarow, IloscWierszyZapisu> zapisy{};
  for (size_t i = 0; i < IloscWierszyZapisu; ++i)
    if (wiersze[i].Port) zapisy[i] = ZaladujKopie(kopie[i], zaladowane[i], powody[i]);

  _UstawieniePozostawiacOtwartyPortSzeregowy(false);
  WlaczKomunikaty = true;
  // Declared after the handles, so thread objects always go before the libraries they call are
  // closed.
  std::array<std::unique_ptr<Towary>, IloscWierszyZapisu> watki;
  for (int i = 0; i < IloscWierszyZapisu; ++i) {
    const int n = i + 1;
    // Rows without a config file get no thread; their flag is cleared so the wait loop does not
    // wait on them.
    if (!wiersze[static_cast<size_t>(i)].Port || !FileExists("konfig.tx" + Nr(n))) {
      WatekWTrakcieObslugi_[static_cast<size_t>(n)] = false;
      continue;
    }
    watki[static_cast<size_t>(i)] = std::make_unique<Towary>(
        static_cast<uint8_t>(n), Wiersze[static_cast<size_t>(i)].ZapisTowarow,
        zapisy[static_cast<size_t>(i)], powody[static_cast<size_t>(i)], Widok);
    WatekWTrakcieObslugi_[static_cast<size_t>(n)] = true;
    watki[static_cast<size_t>(i)]->Resume();
  }
  auto ktorysPracuje = [] {
    for (int n = 1; n <= IloscWierszyZapisu; ++n)
      if (WatekWTrakcieObslugi_[static_cast<size_t>(n)]) return true;
    return false;
  };
  // ProcessMessages lets the threads' Synchronize calls run on the main thread while it waits. The
  // second test skips the 2 ms sleep once the last row has finished.
  while (ktorysPracuje()) {
    Application->ProcessMessages();
    if (ktorysPracuje()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (auto& w : watki)
    if (w) {
      w->Terminate();
      w->WaitFor();
    }
  // Resetting the array destroys every thread object here, before the final message pass and
  // before the libraries are closed.
  watki = {};
  // Progress posted just before the calls returned still reaches the pies.
  Application->ProcessMessages();
  WlaczKomunikaty = false;
  JakaFunkcjeObslugiwac = 0;
  return true;
}
