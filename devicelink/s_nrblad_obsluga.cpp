// The error box for a failed library call, with what raport.txt adds to it.
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_nrblad_zatrzymanie.h"
#include "devicelink/stan_programu.h"
#include "devicelink/stan_symulatora.h"
#include "devicelink/wysylka.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

namespace {
const char* const PlikRaportu = "raport.txt";

// Lines of raport.txt; empty when it is missing or unreadable, which the callers treat as short.
std::vector<std::string> LinieRaportu(const std::string& Plik = PlikRaportu) {
  std::vector<std::string> linie;
  if (!FileExists(Plik) || !ReadTextLines(Plik, linie)) linie.clear();
  return linie;
}

// Field k (from 1) of a TAB-separated line; false when the line has fewer fields.
bool Pole(const std::string& linia, int k, std::string& pole) {
  size_t poczatek = 0;
  for (int i = 1; i < k; ++i) {
    poczatek = linia.find('\t', poczatek);
    if (poczatek == std::string::npos) return false;
    ++poczatek;
  }
  const size_t koniec = linia.find('\t', poczatek);
  pole =
      linia.substr(poczatek, koniec == std::string::npos ? std::string::npos : koniec - poczatek);
  return true;
}

bool Cyfry(const std::string& s, int podstawa, unsigned long maks, unsigned long& wynik) {
  if (s.empty() || s.size() > 10) return false;
  unsigned long w = 0;
  for (char c : s) {
    int cyfra;
    if (c >= '0' && c <= '9')
      cyfra = c - '0';
    else if (podstawa == 16 && c >= 'A' && c <= 'F')
      cyfra = c - 'A' + 10;
    else if (podstawa == 16 && c >= 'a' && c <= 'f')
      cyfra = c - 'a' + 10;
    else
      return false;
    w = w * static_cast<unsigned long>(podstawa) + static_cast<unsigned long>(cyfra);
    if (w > maks) return false;
  }
  wynik = w;
  return true;
}

// A number of lines 7 to 9: a leading "$" counts as the digit 0.
bool LiczbaRaportu(const std::string& linia, int k, unsigned long& wynik) {
  std::string pole;
  if (!Pole(linia, k, pole)) return false;
  if (!pole.empty() && pole[0] == '$') pole[0] = '0';
  return Cyfry(pole, 10, 0xFFFFFFFFul, wynik);
}

std::string NumerPLU(unsigned long n) {
  std::string s = IntToStr(static_cast<long long>(n));
  if (s.size() < 5) s.insert(0, 5 - s.size(), '0');
  return s;
}

bool Numer(uint16_t n, std::initializer_list<uint16_t> numery) {
  for (uint16_t m : numery)
    if (n == m) return true;
  return false;
}

std::string ZatrzymanoNaLinii(unsigned long linia, const std::string& plik) {
  return "\r\rZatrzymano przetwarzania na " + IntToStr(static_cast<long long>(linia)) +
         " linii pliku " + plik;
}

void PokazBlad(uint16_t numer, std::string tekst, const std::string& dodatkowy,
               const std::string& dopisek) {
  if (Numer(numer, {20, 21, 23})) {
    // The next call opens the port afresh.
    _UstawieniePozostawiacOtwartyPortSzeregowy(false);
    _UstawieniePozostawiacOtwartyPortSzeregowy(true);
  }
  if (Numer(numer, {59, 60, 61})) DeleteFile("ECRTBUF.TXT");

  Dzwiek();
  std::string komunikat;
  if (Numer(numer, {20, 21, 23, 24})) {
    komunikat = tekst;
  } else {
    if (tekst.empty()) tekst = "błąd numer " + IntToStr(numer);
    komunikat = tekst + dodatkowy;
  }
  komunikat += dopisek;
  MessageBoxPoint({"Błąd", komunikat, MB_OK | MB_ICONERROR | MB_TASKMODAL});
}
}  // namespace

uint16_t OdczytBleduRozszerzonegoZPlikuRaportTxt() {
  constexpr uint16_t BladRozszerzony = 234;
  const std::vector<std::string> linie = LinieRaportu();
  std::string pole;
  if (linie.size() < 11 || !Pole(linie[10], 1, pole)) return BladRozszerzony;
  unsigned long wynik = 0;
  const bool liczba = !pole.empty() && pole[0] == '$' ? Cyfry(pole.substr(1), 16, 0xFFFF, wynik)
                                                      : Cyfry(pole, 10, 0xFFFF, wynik);
  return liczba ? static_cast<uint16_t>(wynik) : BladRozszerzony;
}

bool PrzetworzoneIZapisane(unsigned long& Przetworzone, unsigned long& Zapisane,
                           const std::string& Raport) {
  const std::vector<std::string> linie = LinieRaportu(Raport);
  return linie.size() >= 8 && LiczbaRaportu(linie[6], 1, Przetworzone) &&
         LiczbaRaportu(linie[7], 1, Zapisane);
}

void ObslugaNumeruBledu(const std::string& NazwaPlikuWejsciowego,
                        const std::string& NazwaPlikuWyjsciowego, bool InfoOLiniach) {
  ObslugaNumeruBleduZDopiskiem(NazwaPlikuWejsciowego, NazwaPlikuWyjsciowego, InfoOLiniach, {});
}

void ObslugaNumeruBleduZDopiskiem(const std::string& NazwaPlikuWejsciowego,
                                  const std::string& NazwaPlikuWyjsciowego, bool InfoOLiniach,
                                  const std::string& Dopisek) {
  // The user kept the file back from the device: no error of the device's to show.
  if (PrzejmijOdmoweWyslania() &&
      NumerBledu == WartoscNumeruBledu(NieMoznaOtworzycPlikuWejsciowego))
    return;
  // The simulated register answers 62 when it may not keep its state where it is told to, and 8
  // or 17 when a write there fails: the user learns the folder and why, not of a busy port or an
  // answer file.
  constexpr uint16_t NieMoznaOtworzycPortu = 62;
  if (Numer(NumerBledu,
            {WartoscNumeruBledu(NieMoznaOtworzycPlikuWyjsciowego),
             WartoscNumeruBledu(NiemozliwyZapisDoPlikuWyjsciowego), NieMoznaOtworzycPortu}) &&
      PokazOdmoweFolderuStanu())
    return;
  if (NumerBledu == 234) NumerBledu = OdczytBleduRozszerzonegoZPlikuRaportTxt();
  const uint16_t numer = NumerBledu;
  std::string tekst = TekstNumeruBledu(numer);
  std::string dodatkowy;

  if (InfoOLiniach && (Numer(numer, {10, 11, 12}) || numer >= 102)) {
    // A short or missing raport.txt only leaves out what it cannot tell.
    const std::vector<std::string> linie = LinieRaportu();
    unsigned long przetworzone = 0;
    if (linie.size() >= 7 && LiczbaRaportu(linie[6], 1, przetworzone) &&
        !NazwaPlikuWejsciowego.empty() && NazwaPlikuWyjsciowego.empty())
      dodatkowy = ZatrzymanoNaLinii(przetworzone, NazwaPlikuWejsciowego);
    unsigned long plu1 = 0, plu2 = 0;
    if (numer == 222 && linie.size() >= 9 && LiczbaRaportu(linie[8], 1, plu1) &&
        LiczbaRaportu(linie[8], 3, plu2))
      tekst = "Towar numer " + NumerPLU(plu1) + " i towar numer " + NumerPLU(plu2) +
              " mają tą samą nazwę.";
  }

  PokazBlad(numer, tekst, dodatkowy, Dopisek);
}

void ObslugaNumeruBleduWPliku(const std::string& NazwaPliku, size_t NumerLinii) {
  const uint16_t numer = NumerBledu;
  PokazBlad(numer, TekstNumeruBledu(numer), ZatrzymanoNaLinii(NumerLinii, NazwaPliku), {});
}
