#include "settings/operacje_kasy.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_nrblad.h"

uint8_t WywolajOdczyt(FunkcjaOdczytu Funkcja, const std::string& PlikWejsciowy,
                      const std::string& PlikDanych) {
  TypBCString We = String2BCString(PlikWejsciowy);
  TypBCString Wy = String2BCString(PlikDanych);
  const uint8_t Wynik = Funkcja(We.data(), Wy.data());
  NumerBledu = Wynik;
  return Wynik;
}

uint8_t WywolajZapis(FunkcjaZapisu Funkcja, const std::string& Plik) {
  TypBCString We = String2BCString(Plik);
  const uint8_t Wynik = Funkcja(We.data());
  NumerBledu = Wynik;
  return Wynik;
}

bool TPlikOZK::Otworz(const std::string& Nazwa, uint8_t Tryb) {
  Zamknij();
  TypBCString N = String2BCString(Nazwa);
  otwarty_ = _OtwartoPlik(&uchwyt_, N.data(), Tryb);
  return otwarty_;
}

void TPlikOZK::Zamknij() {
  if (!otwarty_) return;
  _ZamknieciePliku(&uchwyt_);
  otwarty_ = false;
}

bool TPlikOZK::ZapiszLinie(const std::string& Linia) {
  if (!otwarty_) return false;
  TypBCString B = String2BCString(Linia);
  return _ZapisanoDoPlikuLinie(uchwyt_, B.data());
}

bool TPlikOZK::ZapiszLinieDanych(const std::string& Tekst) {
  if (!otwarty_) return false;
  TypBCString B = String2BCString(Tekst);
  return _ZapisanoDoPlikuLinieDanych(uchwyt_, B.data());
}

namespace {
template <class Czytaj>
bool CzytajLinie(bool Otwarty, std::string& Linia, bool& Koniec, Czytaj Czytanie) {
  Koniec = true;
  if (!Otwarty) return false;
  TypBCString B{};
  const bool Ok = Czytanie(B.data(), &Koniec);
  Linia = Ok ? StringBC2String(B) : std::string();
  return Ok;
}
}  // namespace

bool TPlikOZK::CzytajLinieNaglowka(std::string& Linia, bool& Koniec) {
  return CzytajLinie(otwarty_, Linia, Koniec, [this](char* b, bool* k) {
    return _OdczytanoZPlikuLinieNaglowka(uchwyt_, b, k);
  });
}

bool TPlikOZK::CzytajLinieDanych(std::string& Linia, bool& Koniec) {
  return CzytajLinie(otwarty_, Linia, Koniec, [this](char* b, bool* k) {
    return _OdczytanoZPlikuLinieDanych(uchwyt_, b, k);
  });
}

bool TPlikOZK::CzytajKonkretnaLinie(char Pierwszy, std::string& Linia, bool& Koniec) {
  return CzytajLinie(otwarty_, Linia, Koniec, [this, Pierwszy](char* b, bool* k) {
    return _OdczytanoZPlikuKonkretnaLinie(uchwyt_, Pierwszy, b, k);
  });
}

bool NapisZawieraDana(const std::string& Linia, uint8_t Pole, std::string& Dana) {
  TypBCString L = String2BCString(Linia);
  TypBCString D{};
  const bool Ok = _NapisZawieraDana(L.data(), Pole, D.data());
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
