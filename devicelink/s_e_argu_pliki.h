#pragma once
// Data-set text files: backup copies, header readers and small padding and bit helpers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TextFileReader;

// Copies plik to its backup name (third character of the extension replaced by "_"; a name with
// a shorter extension gets "_" appended). Nothing to do when plik does not exist, or when the user
// agreed to replace it although it cannot be read (ConsentToReplace). Shows nothing;
// false when the copy could not be made, and the caller must then leave plik untouched.
[[nodiscard]] bool KopiaZapasowa(const std::string& plik);
// The backup name KopiaZapasowa copies to.
std::string NazwaKopiiZapasowej(const std::string& plik);

// The backup a read makes of its file, and the way back when the read fails: the bytes this copy
// took go back through the one-step write, where a user's link points, so the name never goes
// missing and the link stays; an older backup never comes back. A file that was not there
// before is deleted again (a user's link to it stays).
class TKopiaOdczytu {
 public:
  // False when the copy could not be made; the file must then be left alone.
  bool Zrob(const std::string& Plik);
  // Once; a copy that could not be made restores nothing. False when the file could not be put
  // back: a box then names the file and the backup that holds its old bytes.
  bool Przywroc();
  const std::string& Plik() const { return plik_; }

 private:
  std::string plik_;
  std::string kopia_;  // the backup's name
  std::string bajty_;  // what the backup took
  bool byl_ = false;
};

// A window's save run in memory right after its load (platform/saverehearsal.h): the save asks
// of every line it would not write back. Only the file Wczytany is compared when given; what the
// save sets of the shared state (the error number, the register numbers) stays as the load left it.
void ProbaZapisuPoOdczycie(const std::function<void()>& Zapis, const std::string& Wczytany = {},
                           bool (*TeSameDane)(std::string_view, std::string_view) = nullptr);

// Reads the header lines ("#", up to three) of an open data-set file and takes the register
// number from the first into NrKasy ("1" when there is none). A line that is no header line is
// given back to the loader. False when the file does not begin with a header line that holds a
// number.
bool OdczytajNaglowekTxt(TextFileReader& Plik);
// The same check on a file opened through the device library's text-file helpers.
bool OdczytajNaglowekZPliku(int32_t Plik);

// zlewej copies of znak, tekst, then zprawej copies of znak.
std::string DodajZnaki(char znak, const std::string& tekst, int zlewej, int zprawej);

// Sets bit ktory (0 = lowest) of bajt; ERangeError for a bit above 7.
void UstawBit(uint8_t ktory, uint8_t& bajt);
