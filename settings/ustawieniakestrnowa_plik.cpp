/*
 * Wraps the device library's text-file handle so that every open is closed and every read or write
 * is checked. For reading, the program's own TextFileReader reads the file first. It keeps the
 * read result, the unread Ctrl-Z tail and the lines, so NumerLinii can follow the library's
 * line-skipping reader. A write first asks to replace the file. During a rehearsed save it only
 * collects the bytes, which RehearseWrite checks at the close. A real write counts as done only
 * when a different file appears under the name. The free functions wrap the library's field and
 * number parsers, the register-number header, error messages and whole-file writers that raise
 * EInOutError.
 */
#include "settings/ustawieniakestrnowa_plik.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "platform/application.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/saverehearsal.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

bool TPlikBiblioteki::OtworzPoCichu(const std::string& Nazwa, uint8_t Tryb) {
  Zamknij();
  odmowa_ = false;
  linie_.clear();
  numer_ = 0;
  nazwa_ = Nazwa;
  // A rehearsal happens only for mode 1 while a save is rehearsed: no library file is opened, yet
  // the file reports open.
  proba_ = Tryb == 1 && SaveRehearsing();
  if (proba_) {
    bajtyProby_.clear();
    return otwarty_ = true;
  }
  TypBCString n = String2BCString(Nazwa);
  otwarty_ = _OtwartoPlik(&uchwyt_, n.data(), Tryb);
  zapis_ = otwarty_ && Tryb == 1;
  // The identity is taken after the open, but the library replaces the file only at the close, so
  // this is still the old file's identity.
  poprzedni_ = FileIdentity(Nazwa);
  return otwarty_;
}

bool TPlikBiblioteki::Otworz(const std::string& Nazwa, uint8_t Tryb) {
  Zamknij();
  if (Tryb == 1) {
    // After the user's No, odmowa_ is set and no file is opened or created.
    if (ConsentToReplace(Nazwa)) return OtworzPoCichu(Nazwa, Tryb);
    odmowa_ = true;
    return false;
  }
  // The library takes a file it cannot read for a missing one and ends a file at a Ctrl-Z
  // without a word: the program's own reader looks at it first.
  TextFileReader Czytnik;
  const OtwarciePliku Otwarcie = OtworzPlikListy(Czytnik, Nazwa);
  wynik_ = Czytnik.Result();
  niedoczytane_ = Czytnik.Unread();
  std::vector<std::string> Linie;
  for (std::string l; Czytnik.ReadLn(l);) Linie.push_back(l);
  // A file that is missing or refused gives false even when the library itself would open it; the
  // kept lines are taken only on success.
  if (Otwarcie != OtwarciePliku::Otwarty || !OtworzPoCichu(Nazwa, Tryb)) return false;
  linie_ = std::move(Linie);
  return true;
}

void TPlikBiblioteki::Nastepna(char Znak) {
  // After the line at index i is taken, numer_ is i + 1, which is its 1-based number. For "#01",
  // "#", "#", "$x", three header reads leave 1, 2, 3 and one data read leaves 4. With no matching
  // line left, numer_ ends at the line count.
  while (numer_ < linie_.size()) {
    const std::string& l = linie_[numer_++];
    if (!l.empty() && l[0] == Znak) return;
  }
}

bool TPlikBiblioteki::Zamknij() {
  // The library is never called here: the result is RehearseWrite's comparison of the collected
  // bytes.
  if (proba_) {
    proba_ = false;
    otwarty_ = false;
    return RehearseWrite(nazwa_, bajtyProby_);
  }
  if (otwarty_) _ZamknieciePliku(&uchwyt_);
  otwarty_ = false;
  // A file opened for reading always closes with true.
  if (!zapis_) return true;
  zapis_ = false;
  // The library puts the new file in place at the close and cannot report there: a file under
  // the name that is not the one there before is the proof.
  const uint64_t teraz = FileIdentity(nazwa_);
  // No file under the name (identity 0), or the same file as before the write, means the write did
  // not take effect.
  return teraz != 0 && teraz != poprzedni_;
}

bool TPlikBiblioteki::LiniaNaglowka(std::string& Linia, bool& Koniec) {
  TypBCString l{};
  // End is preset so that a failed read, or a read of a closed file, reports the file as ended.
  Koniec = true;
  if (!otwarty_ || !_OdczytanoZPlikuLinieNaglowka(uchwyt_, l.data(), &Koniec)) return false;
  Linia = StringBC2String(l);
  // The line count is advanced only when a line was given, so NumerLinii still names the last line
  // read.
  if (!Koniec) Nastepna('#');
  return true;
}

bool TPlikBiblioteki::LiniaDanych(std::string& Linia, bool& Koniec) {
  TypBCString l{};
  Koniec = true;
  if (!otwarty_ || !_OdczytanoZPlikuLinieDanych(uchwyt_, l.data(), &Koniec)) return false;
  Linia = StringBC2String(l);
  if (!Koniec) Nastepna('$');
  return true;
}

bool TPlikBiblioteki::ZapiszLinie(const std::string& Linia) {
  TypBCString l = String2BCString(Linia);
  if (proba_) return ZapamietajLinieProby("", l);
  return otwarty_ && _ZapisanoDoPlikuLinie(uchwyt_, l.data());
}

bool TPlikBiblioteki::ZapiszLinieDanych(const std::string& Tekst) {
  TypBCString l = String2BCString(Tekst);
  // The "$" is added here because the library adds it in a real data-line write, so the collected
  // bytes match the file.
  if (proba_) return ZapamietajLinieProby("$", l);
  return otwarty_ && _ZapisanoDoPlikuLinieDanych(uchwyt_, l.data());
}

bool TPlikBiblioteki::ZapamietajLinieProby(const char* Przed, const TypBCString& Linia) {
  // As the library writes it: from the text the call gets.
  bajtyProby_ += Przed + StringBC2String(Linia) + "\r\n";
  return true;
}

bool Pole(const std::string& Linia, uint8_t Nr, std::string& Wynik) {
  TypBCString l = String2BCString(Linia);
  TypBCString p{};
  if (!_NapisZawieraDana(l.data(), Nr, p.data())) return false;
  Wynik = StringBC2String(p);
  return true;
}

bool LiczbaByte(const std::string& Tekst, uint8_t& Wartosc) {
  TypBCString t = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuByte(t.data(), &Wartosc);
}

bool LiczbaWord(const std::string& Tekst, uint16_t& Wartosc) {
  TypBCString t = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuWord(t.data(), &Wartosc);
}

bool LiczbaLong(const std::string& Tekst, uint32_t& Wartosc) {
  TypBCString t = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuLong(t.data(), &Wartosc);
}

bool PlikDaSieOtworzyc(const std::string& Nazwa, uint8_t Tryb) {
  TPlikBiblioteki p;
  return p.OtworzPoCichu(Nazwa, Tryb);
}

bool OtworzDoZapisu(TPlikBiblioteki& f, const std::string& Plik, bool Kopia) {
  if (!ConsentToReplace(Plik)) return false;
  // A failed backup shows the write error and stops before the file is opened.
  if (Kopia && !KopiaZapasowa(Plik)) return BladZapisuPliku(NieMoznaOtworzycPlikuWyjsciowego);
  if (f.Otworz(Plik, 1)) return true;
  // No message follows the user's No: Odmowa() tells the two failures apart.
  return !f.Odmowa() && BladZapisuPliku(NieMoznaOtworzycPlikuWyjsciowego);
}

bool ZgodaNaZapisPlikow(const std::vector<std::string>& Pliki) {
  // Stops at the first No; the files after it are not asked about.
  for (const std::string& p : Pliki)
    if (!ConsentToReplace(p)) return false;
  return true;
}

std::string NrKasyStrony() {
  // A rehearsed save asks no register: its comparison passes over header lines.
  return std::to_string(SaveRehearsing() ? NrKasyStronyKomunikacji() : NrKasyDoWywolania());
}

std::string NaglowekKasyStrony() {
  return "#" + NrKasyStrony();
}

std::string PoprawnyNrKasy(const std::string& Nr) {
  // The comparison is on strings: "0" is below "1" and "abc" is above "99", so both give "01",
  // while "7" stays as it is.
  return (Nr < "1" || Nr > "99") ? "01" : Nr;
}

void PoprawNrKasy() {
  NrKasy = PoprawnyNrKasy(NrKasy);
}

void UstawNumerBledu(uint8_t Rodzaj) {
  NumerBledu = WartoscNumeruBledu(static_cast<MozliweRodzajeBledow>(Rodzaj));
}

bool NumerBleduJest(uint8_t Rodzaj) {
  return NumerBledu == WartoscNumeruBledu(static_cast<MozliweRodzajeBledow>(Rodzaj));
}

void PokazBladRodzaju(uint8_t Rodzaj) {
  UstawNumerBledu(Rodzaj);
  ObslugaNumeruBledu("", "", false);
}

void PokazBladFormatuPliku(const std::string& Plik, size_t Linia) {
  UstawNumerBledu(NiepoprawnyFormatPlikuWejsciowego);
  ObslugaNumeruBleduWPliku(Plik, Linia);
}

void PokazOpisanyBlad(uint8_t Rodzaj, const std::string& Opis) {
  UstawNumerBledu(Rodzaj);
  Dzwiek();
  Application->MessageBox(TekstNumeruBledu(NumerBledu) + "\r\r" + Opis, "Błąd",
                          MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void PokazBrakWierszaDanych(const std::string& Plik, size_t Linia) {
  PokazOpisanyBlad(
      NiekompletneDaneWPlikuWejsciowym,
      "Plik " + Plik + " kończy się przed wierszem danych " + std::to_string(Linia) + ".");
}

bool BladZapisuPliku(uint8_t Rodzaj) {
  PokazBladRodzaju(Rodzaj);
  return false;
}

std::string DopelnijSpacjami(const std::string& Tekst, size_t n) {
  std::string t = Tekst.substr(0, n);
  // "abc" with n 5 gives "abc  ", and "abcdef" with n 3 gives "abc".
  t.append(n - t.size(), ' ');
  return t;
}

bool ZapiszWartosciJakoZestaw(const std::vector<std::pair<std::string, long long>>& Pliki) {
  std::vector<std::pair<std::string, std::string>> Zestaw;
  for (const auto& [Plik, Wartosc] : Pliki)
    Zestaw.emplace_back(
        Plik, NaglowekKasyStrony() + "\r\n#\r\n#\r\n$" + std::to_string(Wartosc) + "\r\n");
  const std::string Zly = ReplaceFileSet(Zestaw);
  // An empty name means every file of the set was written.
  if (Zly.empty()) return true;
  if (ConsentDeclined()) return false;
  // Raises the error only when the user did not keep the file; after a No the result is false
  // without a message.
  throw EInOutError("Nie można zapisać pliku " + Zly);
}

bool ZapiszLiniePliku(const std::string& Plik, const std::vector<std::string>& Linie) {
  if (WriteTextLines(Plik, Linie)) return true;
  if (ConsentDeclined()) return false;
  // Raises the error only when the failure is not the user's refusal to replace the file.
  throw EInOutError("Nie można zapisać pliku " + Plik);
}
