/*
 * Identifies the connected device and reads the answer files the library writes. Each query writes
 * a request file for the target register, calls a library routine that writes an answer file, and
 * opens that file with PlikBiblioteki. It then checks the header and takes fields from the data
 * lines with PoleLinii. Errors are kept in the shared NumerBledu and shown through
 * ObslugaNumeruBledu. OdczytajTypUrzadzenia stores the type in TypINrKasy[1], which
 * WyciagnijDane34 reads, so the type query has to run first. An erased-clock answer offers the
 * clock window and asks again once the clock is set.
 */
#include "devicelink/identyfikacja.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_komunik_konfig.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/s_ozk_pliki.h"
#include "devicelink/stan_programu.h"
#include "devicelink/statusy.h"
#include "devicelink/typykas.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "platform/sysutils.h"

TDaneNaglowkaZKasy DaneNaglowkaZKasy;

namespace {
const std::string& In() {
  return NazwyPlikow[1];
}
const std::string& Out() {
  return NazwyPlikow[2];
}

void Wyzwij(const std::string& a, const std::string& b) {
  ObslugaNumeruBledu(a, b, false);
}

void UstawBlad(MozliweRodzajeBledow Rodzaj) {
  NumerBledu = WartoscNumeruBledu(Rodzaj);
}

bool JestBlad() {
  return NumerBledu != WartoscNumeruBledu(OK);
}

}  // namespace

// The codes are ints and Typ is promoted for the comparison, so a code above 255 can never match.
bool TypJestWsrod(uint8_t Typ, std::initializer_list<int> Kody) {
  for (int k : Kody)
    if (Typ == k) return true;
  return false;
}

bool PlikBiblioteki::Otworz(const std::string& Nazwa) {
  TypBCString n = String2BCString(Nazwa);
  // otwarty_ records the library's success, so Zamknij closes only a handle that was actually
  // opened.
  otwarty_ = _OtwartoPlik(&uchwyt_, n.data(), 3);
  return otwarty_;
}

void PlikBiblioteki::Zamknij() {
  if (otwarty_) _ZamknieciePliku(&uchwyt_);
  // Cleared so that a later call, such as the destructor's after an explicit Zamknij, does not
  // close the handle twice.
  otwarty_ = false;
}

bool PlikBiblioteki::Naglowek() {
  return OdczytajNaglowekZPliku(uchwyt_);
}

bool PlikBiblioteki::LiniaDanych(std::string& Linia) {
  TypBCString l{};
  bool Koniec = false;
  // A line read together with the end flag counts as no line, even if l was filled.
  if (!_OdczytanoZPlikuLinieDanych(uchwyt_, l.data(), &Koniec) || Koniec) return false;
  Linia = StringBC2String(l);
  return true;
}

bool PlikBiblioteki::Koniec() {
  return _Moje_feof(uchwyt_);
}

bool LiczbaBajtowa(const std::string& Tekst, uint8_t& Wartosc) {
  TypBCString t = String2BCString(Tekst);
  return _PoprawnaLiczbaTypuByte(t.data(), &Wartosc);
}

bool TypZWysokimGeneratorem(uint8_t Typ) {
  return TypJestWsrod(Typ, {116, 121, 122, 126});
}
bool TypZKopiaElektroniczna(uint8_t Typ) {
  return TypJestWsrod(
      Typ, {137, 138, 139, 140, 141, 142, 143, 145, 154, 155, 164, 165, 166, 167, 168, 171});
}

bool ZegarUstawionyPoPytaniu() {
  Dzwiek();
  const int Odp = Application->MessageBox("Skasowana pamięć CMOS.\r   Czy ustawić zegar?",
                                          "Błąd...", MB_YESNO | MB_ICONERROR | MB_TASKMODAL);
  // Cleared before the clock window opens, so only that window setting it reports success.
  // Answering no, or having no main window, gives false.
  ZegarUstawiony = false;
  if (Odp == IDYES)
    if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->Kliknij(TKlawiszOknaGlownego::Zegar);
  return ZegarUstawiony;
}

bool PoleLinii(const std::string& Linia, uint8_t Nr, std::string& Pole) {
  TypBCString l = String2BCString(Linia);
  TypBCString p{};
  if (!_NapisZawieraDana(l.data(), Nr, p.data())) return false;
  Pole = StringBC2String(p);
  // Only field 1 drops a leading "$": "$12" gives "12".
  if (Nr == 1 && !Pole.empty() && Pole[0] == '$') Pole.erase(0, 1);
  return true;
}

uint8_t GrupaTypuUrzadzenia(uint8_t Typ) {
  // Code 116 is only TypXeq here, though TypZWysokimGeneratorem groups it with 121, 122 and 126. A
  // code found in no list gives TypNieznane.
  if (TypJestWsrod(Typ, {28, 29, 32, 35, 38, 100, 101, 103, 104})) return TypNUVOKESTR;
  if (TypJestWsrod(Typ, {43, 102, 136})) return TypPemu;
  if (TypJestWsrod(Typ, {107, 132, 133})) return TypTavi;
  if (TypJestWsrod(Typ, {37, 61, 109, 110, 123})) return TypNieobslugiwane;
  if (Typ == 116) return TypXeq;
  if (TypJestWsrod(Typ, {121, 122, 126, 134, 135, 137, 138, 139, 140, 141, 142,
                         143, 145, 154, 155, 164, 165, 166, 167, 168, 171}))
    return TypNowaKestr;
  return TypNieznane;
}

bool OdczytajTypUrzadzenia(uint8_t& Typ, uint8_t& Grupa, bool SygnalizowacBlad) {
  // The register is known (asked, if need be) before the panel is kept.
  const uint8_t NrKasy = NrKasyDoWywolania();
  TZachowanyPasek Pasek;
  const std::string TypOut = NazwyPlikowSpecjalnych[8];
  // A zero register number or a failed request file stops the query and leaves Typ and Grupa
  // untouched.
  if (NrKasy == 0 || !TworzInIKonfigTxt1(NrKasy, 5)) return false;
  ZapiszNaStatusBar("Odczyt...");
  TypBCString in = String2BCString(In());
  TypBCString out = String2BCString(TypOut);
  NumerBledu = __OTypUrz(in.data(), out.data());
  if (NumerBledu == WartoscNumeruBledu(KasowanyCMOS)) {
    // The repeat runs with SygnalizowacBlad true, so after the clock has been set any error of the
    // new answer is shown.
    if (ZegarUstawionyPoPytaniu()) return OdczytajTypUrzadzenia(Typ, Grupa, true);
    // If the clock was not set, the connect key is enabled again and false is returned without an
    // error box.
    if (TUslugiOknaGlownego* o = OknoGlowneUslugi()) o->WlaczKlawiszPolacz();
    return false;
  }
  if (JestBlad()) {
    if (SygnalizowacBlad) Wyzwij(In(), TypOut);
    return false;
  }
  PlikBiblioteki Plik;
  if (!Plik.Otworz(TypOut)) {
    UstawBlad(NieMoznaOtworzycPlikuWejsciowego);
    Wyzwij(In(), TypOut);
    return false;
  }
  if (!Plik.Naglowek()) {
    UstawBlad(NiepoprawnyFormatPlikuWejsciowego);
    Wyzwij(In(), TypOut);
    return false;
  }
  std::string Linia, Pole;
  uint8_t Kod = 0;
  // The type is field 3 of the first data line, read as a decimal byte.
  if (!Plik.LiniaDanych(Linia) || !PoleLinii(Linia, 3, Pole) || !LiczbaBajtowa(Pole, Kod)) {
    UstawBlad(NieMoznaOtworzycPlikuWejsciowego);
    Wyzwij(In(), TypOut);
    return false;
  }
  // Kept for later queries of the same device, such as WyciagnijDane34.
  TypINrKasy[1] = Kod;
  Typ = Kod;
  Grupa = GrupaTypuUrzadzenia(Kod);
  return true;
}

bool Kasa1Generacji() {
  if (!OdczytajNrKasyZKasyIZmienKonfigTxt()) return false;
  uint8_t Typ = 0, Grupa = 0;
  if (!OdczytajTypUrzadzenia(Typ, Grupa, false)) return false;
  // Both the number query and the type query must succeed; type 0 and types of 100 or above are
  // not first generation.
  return Typ >= 1 && Typ <= 99;
}

bool SystemWagGorloWlaczony(bool& BylBlad) {
  BylBlad = false;
  TworzIn(NrKasyDoWywolania());
  TypBCString in = String2BCString(In());
  TypBCString out = String2BCString(Out());
  NumerBledu = __ODNBajty(in.data(), out.data());
  // A device without these settings has no scale system.
  if (JestBlad()) return false;
  BylBlad = true;
  PlikBiblioteki Plik;
  if (!Plik.Otworz(Out())) return false;
  if (!Plik.Naglowek()) {
    UstawBlad(NiepoprawnyFormatPlikuWejsciowego);
    Wyzwij(In(), Out());
    return false;
  }
  std::string Linia;
  // The setting is in the twelfth data line, whose field 1 must read 12. Its trimmed field 2 being
  // non-zero means the system is on.
  for (int i = 0; i < 12; ++i)
    if (!Plik.LiniaDanych(Linia)) return false;
  std::string Nr, Wartosc;
  int n = 0, w = 0;
  if (!PoleLinii(Linia, 1, Nr) || !TryStrToInt(Nr, n) || n != 12 || !PoleLinii(Linia, 2, Wartosc) ||
      !TryStrToInt(Trim(Wartosc), w))
    return false;
  BylBlad = false;
  return w != 0;
}

char LiteraWersji() {
  TworzIn(NrKasyDoWywolania());
  // A stale answer would be taken for the printer's.
  DeleteFile(Out());
  TypBCString in = String2BCString(In());
  TypBCString out = String2BCString(Out());
  NumerBledu = __X000001X(in.data(), out.data());
  // When the firmware rejects the command, a request built by TworzInDlaX01(0) is tried once.
  if (NumerBledu == WartoscNumeruBledu(RozkazNiedostepnyWTejWersjiProgramuKasy)) {
    TworzInDlaX01(0);
    NumerBledu = __X000001X(in.data(), out.data());
  }
  if (JestBlad()) {
    Wyzwij(In(), Out());
    return ' ';
  }
  char Litera = ' ';
  {
    PlikBiblioteki Plik;
    if (!Plik.Otworz(Out())) return ' ';
    if (!Plik.Naglowek()) {
      UstawBlad(NiepoprawnyFormatPlikuWejsciowego);
      return ' ';
    }
    std::string Linia, Pole;
    if (!Plik.LiniaDanych(Linia) || !PoleLinii(Linia, 3, Pole) || Pole.empty()) return ' ';
    Litera = Pole[0];
    // The error is cleared only once a letter was found. Every early return leaves both files in
    // place.
    UstawBlad(OK);
  }
  DeleteFile(In());
  DeleteFile(Out());
  return Litera;
}

void WyciagnijDane34(const std::string& Napis, uint8_t& Dana3, uint8_t& Dana4) {
  std::string Pole;
  // The flag is 1 only when the field exists and starts with '1'. For other types Dana4 is not
  // written and keeps the caller's value.
  Dana3 = PoleLinii(Napis, 3, Pole) && !Pole.empty() && Pole[0] == '1' ? 1 : 0;
  if (TypZWysokimGeneratorem(TypINrKasy[1]))
    Dana4 = PoleLinii(Napis, 4, Pole) && !Pole.empty() && Pole[0] == '1' ? 1 : 0;
}
