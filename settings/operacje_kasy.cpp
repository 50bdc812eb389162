/*
 * Adapts the device library's char-pointer calls to std::string. Each wrapper copies its text
 * arguments into TypBCString buffers with String2BCString and passes their data pointers, so the
 * library works on the copies and not on the caller's strings. The read and write wrappers also
 * leave the result in NumerBledu, where the error handling looks for it.
 */
#include "settings/operacje_kasy.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_nrblad.h"

uint8_t WywolajOdczyt(FunkcjaOdczytu Funkcja, const std::string& PlikWejsciowy,
                      const std::string& PlikDanych) {
  TypBCString We = String2BCString(PlikWejsciowy);
  TypBCString Wy = String2BCString(PlikDanych);
  const uint8_t Wynik = Funkcja(We.data(), Wy.data());
  // Stored as well as returned, so error handling that reads NumerBledu reports this call.
  NumerBledu = Wynik;
  return Wynik;
}

uint8_t WywolajZapis(FunkcjaZapisu Funkcja, const std::string& Plik) {
  TypBCString We = String2BCString(Plik);
  const uint8_t Wynik = Funkcja(We.data());
  NumerBledu = Wynik;
  return Wynik;
}

bool NapisZawieraDana(const std::string& Linia, uint8_t Pole, std::string& Dana) {
  TypBCString L = String2BCString(Linia);
  TypBCString D{};
  const bool Ok = _NapisZawieraDana(L.data(), Pole, D.data());
  // Dana is set on failure too, to an empty text, so a caller never sees a value left from an
  // earlier field.
  Dana = Ok ? StringBC2String(D) : std::string();
  return Ok;
}

bool PoprawnaLiczbaTypuByte(const std::string& Tekst, uint8_t& Wartosc) {
  TypBCString T = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuByte(T.data(), &Wartosc);
}

bool PoprawnaLiczbaTypuWord(const std::string& Tekst, uint16_t& Wartosc) {
  TypBCString T = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuWord(T.data(), &Wartosc);
}

bool PoprawnaLiczbaTypuLong(const std::string& Tekst, uint32_t& Wartosc) {
  TypBCString T = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuLong(T.data(), &Wartosc);
}

bool PoprawnaLiczbaTypuBoolean(const std::string& Tekst, bool& Wartosc) {
  TypBCString T = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuBoolean(T.data(), &Wartosc);
}

bool PoprawnaLiczbaZmiennoprzecinkowa(const std::string& Tekst, uint32_t& Cyfry,
                                      uint8_t& MiejscaPoPrzecinku, bool Flaga) {
  TypBCString T = String2BCString(Tekst);
  return _PoprawnaLiczbaZmiennoprzecinkowa(T.data(), &Cyfry, &MiejscaPoPrzecinku, Flaga);
}
