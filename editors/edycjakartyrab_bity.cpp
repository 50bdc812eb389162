#include "editors/edycjakartyrab_bity.h"

#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/textfile.h"

namespace {

// Field n (from 1) of a TAB-separated line; false when the line has fewer fields.
bool Pole(const std::string& Linia, size_t n, std::string& Wynik) {
  size_t poczatek = 0;
  for (size_t i = 1; i < n; ++i) {
    const size_t tab = Linia.find('\t', poczatek);
    if (tab == std::string::npos) return false;
    poczatek = tab + 1;
  }
  const size_t koniec = Linia.find('\t', poczatek);
  Wynik =
      Linia.substr(poczatek, koniec == std::string::npos ? std::string::npos : koniec - poczatek);
  return true;
}

void BladFormatu() {
  NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
  ObslugaNumeruBledu(NazwyPlikow[2], "", false);
}

}  // namespace

std::string NumerKasyDoNaglowka(const std::string& Numer) {
  return Numer < "1" || Numer > "99" ? "01" : Numer;
}

bool PrzepiszBity() {
  TextFileReader odpowiedz;
  if (!odpowiedz.Open(NazwyPlikow[2])) return false;
  (void)OdczytajNaglowekTxt(odpowiedz);  // only the register number is wanted from it
  std::string linia, wartosc;
  bool znaleziona = false;
  while (!znaleziona && odpowiedz.ReadLn(linia)) {
    if (!linia.empty() && linia[0] == ';') continue;  // a comment
    std::string numer;
    if (!Pole(linia, 1, numer) || numer.empty()) {
      BladFormatu();
      return false;
    }
    if (numer[0] == '$') numer.erase(0, 1);
    if (numer != "15") continue;
    if (!Pole(linia, 2, wartosc)) {
      BladFormatu();
      return false;
    }
    znaleziona = true;
  }
  // Without its byte the answer says nothing of the card; a made-up value must not replace the
  // settings the file holds.
  if (!znaleziona) {
    BladFormatu();
    return false;
  }
  const std::string plik = NazwaPlikuUstawienKarty;
  const std::vector<std::string> linie = {"#" + NumerKasyDoNaglowka(NrKasy), "#", "#",
                                          "$15\t" + wartosc};
  // Asked before the backup: a No keeps the file and its backup, and a Yes to a file that cannot
  // be read is carried out without a backup of it.
  if (!ConsentToReplace(plik, TextLinesBytes(linie))) {
    if (!ConsentDeclined())
      Application->MessageBox("Nie można zapisać pliku " + plik, "Błąd",
                              MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
  }
  if (!KopiaZapasowa(plik) || !WriteTextLines(plik, linie)) {
    Application->MessageBox("Nie można zapisać pliku " + plik, "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
  }
  return true;
}
