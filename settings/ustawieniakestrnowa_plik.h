#pragma once
// Settings files through the device library's text-file helpers: a file closed on every way
// out, fields and numbers of data lines, and the register number of the files' first line.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "platform/regularfile.h"
#include "platform/unreadtail.h"

class TPlikBiblioteki {
 public:
  TPlikBiblioteki() = default;
  TPlikBiblioteki(const TPlikBiblioteki&) = delete;
  TPlikBiblioteki& operator=(const TPlikBiblioteki&) = delete;
  ~TPlikBiblioteki() { Zamknij(); }

  // Mode 1 creates the file for writing once the user agrees to lose what the file holds unread
  // (ConsentToReplace; a No gives false and Odmowa()). Modes 0 and 3 open it for reading and tell
  // the user of a file that is there but cannot be read and of lines a Ctrl-Z leaves unread.
  bool Otworz(const std::string& Nazwa, uint8_t Tryb);
  // The library's open alone: no word at a read (a check whether the file opens), no question
  // at a write (the program's own files, request files made fresh for one call).
  bool OtworzPoCichu(const std::string& Nazwa, uint8_t Tryb);
  // Of the last open for reading: Missing, Refused or Read, and what a Ctrl-Z left unread.
  TRegularFileRead Wynik() const { return wynik_; }
  const TCtrlZTail& Niedoczytane() const { return niedoczytane_; }
  // The last open for writing was refused by the user, who keeps the file: no error to show.
  bool Odmowa() const { return odmowa_; }
  // For a file written: whether it now holds every line written (false after a failed write,
  // the old file being left in place then).
  bool Zamknij();
  bool Otwarty() const { return otwarty_; }
  int32_t Uchwyt() const { return uchwyt_; }

  // The next header or data line; Koniec tells that the file ended first.
  bool LiniaNaglowka(std::string& Linia, bool& Koniec);
  bool LiniaDanych(std::string& Linia, bool& Koniec);
  // The file's line number (from 1) of the line the last of these gave, of a file opened for
  // reading: the library's reader passes over the other lines and does not tell.
  size_t NumerLinii() const { return numer_; }
  bool ZapiszLinie(const std::string& Linia);
  bool ZapiszLinieDanych(const std::string& Tekst);  // the library puts the "$" in front

 private:
  int32_t uchwyt_ = 0;
  bool otwarty_ = false;
  bool zapis_ = false;
  bool odmowa_ = false;
  TRegularFileRead wynik_ = TRegularFileRead::Missing;
  TCtrlZTail niedoczytane_;
  std::string nazwa_;
  uint64_t poprzedni_ = 0;          // the file under the name before the write
  std::vector<std::string> linie_;  // of a file opened for reading, as the library reads it
  size_t numer_ = 0;
  // A write in a rehearsed save (platform/saverehearsal.h): its bytes, kept till the close.
  bool proba_ = false;
  std::string bajtyProby_;
  bool ZapamietajLinieProby(const char* Przed, const TypBCString& Linia);
  // Follows the library's reader to the next line starting with Znak.
  void Nastepna(char Znak);
};

// TAB-separated field Nr (from 1) of a line; false when the line has no such field.
bool Pole(const std::string& Linia, uint8_t Nr, std::string& Wynik);
bool LiczbaByte(const std::string& Tekst, uint8_t& Wartosc);
bool LiczbaWord(const std::string& Tekst, uint16_t& Wartosc);
bool LiczbaLong(const std::string& Tekst, uint32_t& Wartosc);
// Why a load did not take a record (platform/loadaccount.h), as its box says it.
inline const std::string kBlednyFormat = "błędny format pliku";

// Whether the library's file check opens the file for reading; shows nothing.
bool PlikDaSieOtworzyc(const std::string& Nazwa, uint8_t Tryb);

// Opens a settings file for writing, after its backup copy when Kopia: false when the save must
// stop, the failure shown (none after the user's No). A file that cannot be read has no copy to
// make: the user has agreed to lose it.
bool OtworzDoZapisu(TPlikBiblioteki& f, const std::string& Plik, bool Kopia = true);
// A save of several files asks of each, before anything is written, whether what it holds unread
// may go; false at the first No, every file being as before.
bool ZgodaNaZapisPlikow(const std::vector<std::string>& Pliki);

// The register the page's next action reaches, as its requests name it, and the first header line
// of every settings file the window writes, which names it.
std::string NrKasyStrony();
std::string NaglowekKasyStrony();
// The register number of a file's first header line: "01" for a text below "1" or above "99".
std::string PoprawnyNrKasy(const std::string& Nr);
// The same applied to the shared NrKasy, which keeps the result.
void PoprawNrKasy();

// Sets NumerBledu to the number of a kind and shows the message of the number, without names.
void PokazBladRodzaju(uint8_t Rodzaj);
// The format error of a file the window reads itself, naming the file and the line it stopped at.
void PokazBladFormatuPliku(const std::string& Plik, size_t Linia);
// The message of an error kind followed by what the load met where (the file, the line).
void PokazOpisanyBlad(uint8_t Rodzaj, const std::string& Opis);
// A file that ends before the data line its load needs (Linia: that line's number): names the
// file, which the library's message alone would not.
void PokazBrakWierszaDanych(const std::string& Plik, size_t Linia);
// Whether NumerBledu holds the number of that kind.
bool NumerBleduJest(uint8_t Rodzaj);
void UstawNumerBledu(uint8_t Rodzaj);

// Lines written whole with WriteTextLines; raises EInOutError naming the file when that failed,
// false when the user kept the file.
bool ZapiszLiniePliku(const std::string& Plik, const std::vector<std::string>& Linie);

// A settings file that cannot be created or written: sets NumerBledu to the kind, shows its
// message and gives false, so that no caller goes on as if the file were there.
bool BladZapisuPliku(uint8_t Rodzaj);

// Text cut or padded on the right with blanks to exactly n characters.
std::string DopelnijSpacjami(const std::string& Tekst, size_t n);

// One-value files (NaglowekKasyStrony(), "#", "#", "$" and the value) written as one set; raises
// EInOutError naming the file that failed, every file of the set being as before then; false when
// the user kept a file (nothing written).
bool ZapiszWartosciJakoZestaw(const std::vector<std::pair<std::string, long long>>& Pliki);
