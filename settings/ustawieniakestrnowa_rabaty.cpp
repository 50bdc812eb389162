#include "settings/ustawieniakestrnowa_rabaty.h"

#include <cctype>
#include <set>

#include "devicelink/niedoczytane.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/czytnik_ustawien.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {
const std::string& PlikGrup() {
  return NazwyPlikow[37];
}

bool ZapiszJednaWartosc(const std::string& Plik, int Wartosc) {
  return ZapiszLiniePliku(Plik, {NaglowekKasyStrony(), "#", "#", "$" + std::to_string(Wartosc)});
}

// Field 1 of the first data line into a spin edit; false (after the message, the line not
// taken) for a line without it or a value the spin edit cannot hold. A file that cannot be read
// is told of and leaves the default.
bool OdczytajJednaWartosc(const std::string& Plik, TSpinEdit* se) {
  TCzytnikUstawien f(Plik, 1);
  if (f.Otworz() != OtwarciePliku::Otwarty) return true;
  f.NaglowekTxt();
  std::string Linia;
  if (!f.Linia(Linia)) {
    PokazBladFormatuPliku(Plik, f.NumerLinii() + 1);
    return false;
  }
  // Values above a byte are what the signal interval can hold; taken as written.
  int w = -1;
  std::string p;
  if (Pole(Linia, 1, p)) {
    if (!p.empty() && p[0] == '$') p.erase(0, 1);
    uint8_t v = 0;
    if (LiczbaByte(p, v))
      w = v;
    else if (!TryStrToInt(Trim(p), w))
      w = -1;
  }
  if (w < 0 || w < se->MinValue() || w > se->MaxValue()) {
    if (f.Odrzuc(kBlednyFormat)) PokazBladFormatuPliku(Plik, f.NumerLinii());
    return false;
  }
  se->setValueProp(w);
  f.Wziety();
  return true;
}
}  // namespace

bool OdczytajPrzedrostkiZPliku(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TCzytnikUstawien f(Plik, 1);
  if (f.Otworz() != OtwarciePliku::Otwarty) return true;
  f.NaglowekTxt();
  std::string Linia;
  std::array<std::string, 6> p;
  bool Dobrze = f.Dane(Linia);
  if (Dobrze) Linia.erase(0, 1);
  for (int i = 0; Dobrze && i < 6; ++i) Dobrze = Pole(Linia, static_cast<uint8_t>(i + 1), p[i]);
  if (!Dobrze) {
    if (f.Odrzuc(kBlednyFormat))
      PokazBladFormatuPliku(Plik, f.NumerLinii() > 0 ? f.NumerLinii() : 4);
    return false;
  }
  TEdit* Pola[] = {o.I1, o.I2, o.I3, o.C1, o.C2, o.C3};
  bool Dluzszy = false;
  for (int i = 0; i < 6; ++i) {
    Pola[i]->setTextProp(p[i]);
    Dluzszy = Dluzszy || Trim(p[i]).size() > 2;
  }
  // The save writes each prefix in 2 characters.
  if (Dluzszy)
    f.Zastapiony("przedrostki skrócone do 2 znaków");
  else
    f.Wziety();
  return true;
}

bool ZapiszPrzedrostkiDoPliku(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  for (TEdit* e : {o.C1, o.C2, o.C3, o.I1, o.I2, o.I3})
    e->setTextProp(DopelnijSpacjami(e->Text(), 2));
  const std::string Linia = "$" + o.I1->Text() + "\t" + o.I2->Text() + "\t" + o.I3->Text() + "\t" +
                            o.C1->Text() + "\t" + o.C2->Text() + "\t" + o.C3->Text();
  return ZapiszLiniePliku(Plik, {NaglowekKasyStrony(), "#", "#", Linia});
}

void OdczytajRabatNarzutINrKasy(const std::string& PlikRabatu, const std::string& PlikNarzutu,
                                const std::string& PlikNrKasy) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  // Each is read whatever the one before gave: the save writes all three.
  OdczytajJednaWartosc(PlikRabatu, o.seRabat);
  OdczytajJednaWartosc(PlikNarzutu, o.seNarzut);
  OdczytajJednaWartosc(PlikNrKasy, o.seNrKasy);
}

bool ZapiszRabatNarzutINrKasy(const std::string& PlikRabatu, const std::string& PlikNarzutu,
                              const std::string& PlikNrKasy) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  return ZapiszWartosciJakoZestaw({{PlikRabatu, o.seRabat->Value()},
                                   {PlikNarzutu, o.seNarzut->Value()},
                                   {PlikNrKasy, o.seNrKasy->Value()}});
}

void OdczytajSygnalizacjeCONParagon(const std::string& Plik) {
  OdczytajJednaWartosc(Plik, fUstawieniaKestrNowa->seSygnal);
}

bool ZapiszSygnalizacjeCoNParagon(const std::string& Plik) {
  return ZapiszJednaWartosc(Plik, fUstawieniaKestrNowa->seSygnal->Value());
}

void OdczytajRabatNarzutDlaGrupy() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TCzytnikUstawien f(PlikGrup(), 99);
  if (f.Otworz() != OtwarciePliku::Otwarty) return;
  f.NaglowekTxt();
  // A bad line ends the load: it and the lines after it are not taken, and a save asks before
  // it writes over them. A group given again is not taken either: the save writes one line of it.
  std::set<uint8_t> Grupy;
  std::string Linia;
  while (f.Linia(Linia)) {
    Application->ProcessMessages();
    std::string p1, p2, p3;
    uint8_t g = 0;
    if (Pole(Linia, 1, p1) && Pole(Linia, 2, p2)) {
      if (!p1.empty() && p1[0] == '$') p1.erase(0, 1);
      // Row 0 is the head and there are no rows above 99.
      if (LiczbaByte(p1, g) && g >= 1 && g <= 99) {
        if (!Grupy.insert(g).second) continue;
        o.sgRabatNarzut->setCells(1, g, p2);
        if (Pole(Linia, 3, p3)) o.sgRabatNarzut->setCells(2, g, p3);
        f.Wziety();
        continue;
      }
    }
    if (f.Odrzuc(kBlednyFormat)) PokazBladFormatuPliku(PlikGrup(), f.NumerLinii());
    return;
  }
}

bool ZapiszRabatNarzutDlaGrupy() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TPlikBiblioteki f;
  if (!OtworzDoZapisu(f, PlikGrup())) return false;
  bool Dobrze = f.ZapiszLinie(NaglowekKasyStrony()) && f.ZapiszLinie("#") && f.ZapiszLinie("#");
  for (int g = 1; Dobrze && g <= 99; ++g) {
    const std::string nr = (g < 10 ? "0" : "") + std::to_string(g);
    Dobrze = f.ZapiszLinieDanych(nr + "\t" + o.sgRabatNarzut->Cells(1, g) + "\t" +
                                 o.sgRabatNarzut->Cells(2, g));
    Application->ProcessMessages();
  }
  Dobrze = f.Zamknij() && Dobrze;
  return Dobrze || BladZapisuPliku(NiemozliwyZapisDoPlikuWyjsciowego);
}

void TfUstawieniaKestrNowa::sgRabatNarzutGetEditMask(TObject*, int ACol, int, std::string& Value) {
  if (ACol > 0) Value = "000;1;0";
}

void TfUstawieniaKestrNowa::sgRabatNarzutSetEditText(TObject*, int ACol, int ARow,
                                                     const std::string& Value) {
  int v = 0;
  if (TryStrToInt(Trim(Value), v) && v > 100) sgRabatNarzut->setCells(ACol, ARow, "100");
}

void TfUstawieniaKestrNowa::sgRabatNarzutKeyPress(TObject*, char& Key) {
  if (Key < '0' || Key > '9') Key = 0;
}

void TfUstawieniaKestrNowa::sgRabatNarzutKeyDown(TObject*, Word& Key, TShiftState) {
  const int b = Key & 0xFF;
  if (b < 48 || b > 57) Key = 0;
}
