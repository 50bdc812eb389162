/*
 * Shared helpers for the list editors' TAB-separated data files: reading fields of a line,
 * building the three-line header, asking before files are replaced, and writing them with error
 * boxes. Both writers ask ConsentToReplace with TextLinesBytes of the same lines they then pass to
 * WriteTextLines through Zapisz, so the question and the write concern the same content. The
 * backup variant adds KopiaZapasowa in between and stops if it fails. Loaders open files through
 * OtworzPlikDoWczytania and take lines with LiniaDanych.
 */
#include "editors/edytory_pliki.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "editors/edycjakartyrab_bity.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/textfile.h"

std::string BezZnakowPodzialu(std::string Tekst) {
  for (char& c : Tekst)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return Tekst;
}

// Field n starts after the (n - 1)th TAB and runs to the next TAB or the end of the line; a line
// with fewer TABs gives false. Example: in the line $7, TAB, "a""b", field 1 is 7 and field 2 is
// a"b, since only a doubled quote inside outer quotes is collapsed.
bool PoleLinii(const std::string& Linia, int n, std::string& Pole) {
  if (n < 1) return false;
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t tab = Linia.find('\t', start);
    if (tab == std::string::npos) return false;
    start = tab + 1;
  }
  const size_t tab = Linia.find('\t', start);
  Pole = Linia.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
  if (n == 1 && !Pole.empty() && Pole[0] == '$') Pole.erase(0, 1);
  // The quotes a spreadsheet puts around a text are no part of it; a quote inside goes doubled.
  if (Pole.size() >= 2 && Pole.front() == '"' && Pole.back() == '"') {
    std::string t;
    for (std::size_t i = 1; i + 1 < Pole.size(); ++i)
      if (Pole[i] != '"' || Pole[i + 1] != '"' || i + 2 == Pole.size()) t += Pole[i];
    Pole = t;
  }
  return true;
}

std::string NrKasyDoNaglowka() {
  return NumerKasyDoNaglowka(NrKasy);
}

std::vector<std::string> NaglowekPlikuDanych(const std::string& Nr) {
  return {"#" + Nr, "#", "#"};
}

void PokazBladZapisuPliku(const std::string& Nazwa) {
  Application->MessageBox("Nie można zapisać pliku " + Nazwa, "Błąd",
                          MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// Stops at the first file refused; files after it are not asked about.
bool MoznaZastapicPliki(const std::vector<std::pair<std::string, std::string>>& Pliki) {
  for (const auto& [Nazwa, Bajty] : Pliki)
    if (!ConsentToReplace(Nazwa, Bajty)) return false;
  return true;
}

OtwarciePliku OtworzPlikDoWczytania(TextFileReader& Plik, const std::string& Nazwa) {
  const OtwarciePliku o = OtworzPlikListy(Plik, Nazwa);
  if (o == OtwarciePliku::Otwarty) Plik.KeepAccount(BlednyFormatPliku);
  return o;
}

// On false, Linia keeps the last line read, which held no data.
bool LiniaDanych(TextFileReader& Plik, std::string& Linia) {
  while (Plik.ReadLn(Linia))
    if (LineHoldsData(Linia)) return true;
  return false;
}

bool KonwertowacPrzedCtrlZ() {
  Dzwiek();
  return MessageBoxPoint({"Pytanie",
                          "Konwersja obejmie tylko wiersze przed znakiem Ctrl+Z.\rCzy mimo to "
                          "wykonać konwersję?",
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL}) == IDYES;
}

std::string TekstPominietychPoCtrlZ(const std::string& Pokazana, const TCtrlZTail& Niedoczytane) {
  return "Nie przekonwertowano " + std::to_string(Niedoczytane.Lines) + " wiersz(y) pliku " +
         Pokazana + " od wiersza " + std::to_string(Niedoczytane.Line) +
         " (znak Ctrl+Z) do końca pliku.";
}

namespace {
// No write-error box is shown when ConsentDeclined is set.
bool Zapisz(const std::string& Nazwa, const std::vector<std::string>& Linie) {
  if (WriteTextLines(Nazwa, Linie)) return true;
  if (!ConsentDeclined()) PokazBladZapisuPliku(Nazwa);
  return false;
}
}  // namespace

bool ZapiszPlikDanych(const std::string& Nazwa, const std::vector<std::string>& Linie) {
  return ConsentToReplace(Nazwa, TextLinesBytes(Linie)) && Zapisz(Nazwa, Linie);
}

bool ZapiszPlikDanychZKopia(const std::string& Nazwa, const std::vector<std::string>& Linie) {
  if (!ConsentToReplace(Nazwa, TextLinesBytes(Linie))) return false;
  if (!KopiaZapasowa(Nazwa)) {
    Application->MessageBox("Nie można utworzyć kopii zapasowej pliku " + Nazwa, "Błąd",
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return false;
  }
  return Zapisz(Nazwa, Linie);
}

// Texts of 4096 characters or more are refused before conversion. On false, Wartosc is left as it
// was.
bool LiczbaTypuByte(const std::string& Tekst, int& Wartosc) {
  if (Tekst.size() >= 4096) return false;
  TypBCString t = String2BCString(Tekst);
  uint8_t v = 0;
  if (!_PoprawnaLiczbaTypuByte(t.data(), &v)) return false;
  Wartosc = v;
  return true;
}
