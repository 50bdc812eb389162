#pragma once
// The device library as the settings and service windows use it: calls with text arguments that
// leave their error number in NumerBledu, the library's text files behind an owning handle, and
// its field and number readers.
#include <cstdint>
#include <string>

using FunkcjaOdczytu = uint8_t (*)(char*, char*);  // __O..., __X0000..X reads, __OZegar
using FunkcjaZapisu = uint8_t (*)(char*);          // __Z..., __X0000..X writes, __Mod...

// Runs a read (request file, data file) or a one-file call; the result is also in NumerBledu.
uint8_t WywolajOdczyt(FunkcjaOdczytu Funkcja, const std::string& PlikWejsciowy,
                      const std::string& PlikDanych);
uint8_t WywolajZapis(FunkcjaZapisu Funkcja, const std::string& Plik);

// A text file opened through the library; closed when it goes out of scope.
class TPlikOZK {
 public:
  TPlikOZK() = default;
  ~TPlikOZK() { Zamknij(); }
  TPlikOZK(const TPlikOZK&) = delete;
  TPlikOZK& operator=(const TPlikOZK&) = delete;

  // Mode 1 creates the file for writing; 0 and 3 open it for reading.
  bool Otworz(const std::string& Nazwa, uint8_t Tryb);
  void Zamknij();
  bool Otwarty() const { return otwarty_; }
  int32_t Uchwyt() const { return uchwyt_; }

  bool ZapiszLinie(const std::string& Linia);
  bool ZapiszLinieDanych(const std::string& Tekst);  // written after "$"
  // The next header ("#"), data ("$") or given-first-character line; Koniec tells the file ended.
  bool CzytajLinieNaglowka(std::string& Linia, bool& Koniec);
  bool CzytajLinieDanych(std::string& Linia, bool& Koniec);
  bool CzytajKonkretnaLinie(char Pierwszy, std::string& Linia, bool& Koniec);

 private:
  int32_t uchwyt_ = 0;
  bool otwarty_ = false;
};

// TAB-separated field n (from 1) of a line.
bool NapisZawieraDana(const std::string& Linia, uint8_t Pole, std::string& Dana);
bool PoprawnaLiczbaTypuByte(const std::string& Tekst, uint8_t& Wartosc);
bool PoprawnaLiczbaTypuWord(const std::string& Tekst, uint16_t& Wartosc);
bool PoprawnaLiczbaTypuLong(const std::string& Tekst, uint32_t& Wartosc);
bool PoprawnaLiczbaTypuBoolean(const std::string& Tekst, bool& Wartosc);
bool PoprawnaLiczbaZmiennoprzecinkowa(const std::string& Tekst, uint32_t& Cyfry,
                                      uint8_t& MiejscaPoPrzecinku, bool Flaga);
