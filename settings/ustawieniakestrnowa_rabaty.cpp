#include "settings/ustawieniakestrnowa_rabaty.h"

#include <cctype>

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
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_plik.h"

namespace {
const std::string& PlikGrup() {
  return NazwyPlikow[37];
}

bool ZapiszJednaWartosc(const std::string& Plik, int Wartosc) {
  return ZapiszLiniePliku(Plik, {"#1", "#", "#", "$" + std::to_string(Wartosc)});
}

// Field 1 of the first data line into a spin edit, which keeps it within its limits; false
// (after the message) for a line without it. A file that cannot be read is told of and leaves
// the default.
bool OdczytajJednaWartosc(const std::string& Plik, TSpinEdit* se) {
  TextFileReader f;
  if (OtworzPlikListy(f, Plik) != OtwarciePliku::Otwarty) return true;
  OdczytajNaglowekTxt(f);
  std::string Linia, p;
  uint8_t v = 0;
  if (!f.ReadLn(Linia) || !Pole(Linia, 1, p)) {
    PokazBladFormatuPliku(Plik, 4);
    return false;
  }
  if (!p.empty() && p[0] == '$') p.erase(0, 1);
  if (LiczbaByte(p, v)) {
    se->setValueProp(v);
  } else {
    // Values above a byte are what the signal interval can hold; take them as written.
    int w = 0;
    if (!TryStrToInt(Trim(p), w) || w < 0) {
      PokazBladFormatuPliku(Plik, 4);
      return false;
    }
    se->setValueProp(w);
  }
  return true;
}
}  // namespace

bool OdczytajPrzedrostkiZPliku(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TPlikBiblioteki f;
  if (!f.Otworz(Plik, 3)) return true;
  std::string Linia;
  bool Koniec = false;
  for (int i = 0; i < 3; ++i) {
    if (!f.LiniaNaglowka(Linia, Koniec) || Koniec) {
      PokazBladFormatuPliku(Plik, static_cast<size_t>(i + 1));
      return false;
    }
  }
  std::array<std::string, 6> p;
  bool Dobrze = f.LiniaDanych(Linia, Koniec);
  if (Dobrze && !Linia.empty() && Linia[0] == '$') Linia.erase(0, 1);
  for (int i = 0; Dobrze && i < 6; ++i) Dobrze = Pole(Linia, static_cast<uint8_t>(i + 1), p[i]);
  if (!Dobrze) {
    PokazBladFormatuPliku(Plik, 4);
    return false;
  }
  TEdit* Pola[] = {o.I1, o.I2, o.I3, o.C1, o.C2, o.C3};
  for (int i = 0; i < 6; ++i) Pola[i]->setTextProp(p[i]);
  return true;
}

bool ZapiszPrzedrostkiDoPliku(const std::string& Plik) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  for (TEdit* e : {o.C1, o.C2, o.C3, o.I1, o.I2, o.I3})
    e->setTextProp(DopelnijSpacjami(e->Text(), 2));
  const std::string Linia = "$" + o.I1->Text() + "\t" + o.I2->Text() + "\t" + o.I3->Text() + "\t" +
                            o.C1->Text() + "\t" + o.C2->Text() + "\t" + o.C3->Text();
  return ZapiszLiniePliku(Plik, {"#1", "#", "#", Linia});
}

void OdczytajRabatNarzutINrKasy(const std::string& PlikRabatu, const std::string& PlikNarzutu,
                                const std::string& PlikNrKasy) {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  if (!OdczytajJednaWartosc(PlikRabatu, o.seRabat)) return;
  if (!OdczytajJednaWartosc(PlikNarzutu, o.seNarzut)) return;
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
  TextFileReader f;
  if (OtworzPlikListy(f, PlikGrup()) != OtwarciePliku::Otwarty) return;
  OdczytajNaglowekTxt(f);
  // A bad line ends the load: it and the lines after it are not taken, and a save asks before
  // it drops them.
  const auto Blad = [&f] {
    const size_t Numer = f.LineNo();
    std::size_t Pominiete = 1;
    for (std::string l; f.ReadLn(l);)
      if (!l.empty() && l[0] != ';') ++Pominiete;
    RecordSkipped(PlikGrup(), Pominiete, kBlednyFormat);
    PokazBladFormatuPliku(PlikGrup(), Numer);
  };
  std::string Linia;
  while (f.ReadLn(Linia)) {
    Application->ProcessMessages();
    std::string p1, p2, p3;
    uint8_t g = 0;
    if (!Pole(Linia, 1, p1) || !Pole(Linia, 2, p2)) return Blad();
    if (!p1.empty() && p1[0] == '$') p1.erase(0, 1);
    // Row 0 is the head and there are no rows above 99.
    if (!LiczbaByte(p1, g) || g < 1 || g > 99) return Blad();
    o.sgRabatNarzut->setCells(1, g, p2);
    if (Pole(Linia, 3, p3)) o.sgRabatNarzut->setCells(2, g, p3);
  }
  RecordSkipped(PlikGrup(), 0, kBlednyFormat);
}

bool ZapiszRabatNarzutDlaGrupy() {
  TfUstawieniaKestrNowa& o = *fUstawieniaKestrNowa;
  UstawNumerBledu(OK);
  TPlikBiblioteki f;
  if (!OtworzDoZapisu(f, PlikGrup())) return false;
  PoprawNrKasy();
  bool Dobrze = f.ZapiszLinie("#" + NrKasy) && f.ZapiszLinie("#") && f.ZapiszLinie("#");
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
