/*
 * Builds the maximum discount window: a spin edit taking 0 to 99 that starts at 1, and a save
 * button. The save writes the data-file header lines for the register number, then one line
 * holding "$" and the value, to the discount data file. OknoEdRabat is set by the constructor, so
 * it points to the most recently built window.
 */
#include "editors/s_e_rabat.h"

#include "devicelink/okno_glowne.h"
#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "editors/okno_jednej_liczby.h"
#include "platform/application.h"
#include "platform/datafields.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"

TOknoEdRabat* OknoEdRabat = nullptr;

TOknoEdRabat::TOknoEdRabat() {
  OknoEdRabat = this;
  setName("OknoEdRabat");
  setCaption("Maksymalny rabat");
  setClientSize(250, 100);
  Label1 = new TLabel(this);
  Label1->setName("Label1");
  Label1->setCaption("Maksymalny rabat                 %");
  Label1->move(8, 16);
  seRabat = new TSpinEdit(this);
  seRabat->setName("seRabat");
  seRabat->setMinValue(0);
  seRabat->setMaxValue(99);
  seRabat->setValueProp(1);
  seRabat->SetBounds(120, 12, 50, 22);
  UmiescLiczbeWEtykiecie(*Label1, *seRabat);
  KlawZapisz = new TButton(this);
  KlawZapisz->setName("KlawZapisz");
  KlawZapisz->setCaption("Zapisz");
  KlawZapisz->SetBounds(8, 60, 100, 28);
  bAnuluj = new TButton(this);
  bAnuluj->setName("bAnuluj");
  bAnuluj->setCaption("Anuluj");
  bAnuluj->SetBounds(140, 60, 100, 28);
  bAnuluj->setCancel(true);
  KlawZapisz->OnClick = [this](TObject* s) { KlawZapiszClick(s); };
  bAnuluj->OnClick = [this](TObject* s) { bAnulujClick(s); };
}

void TOknoEdRabat::KlawZapiszClick(TObject*) {
  if (!FieldsFitDataLines(this)) return;
  NumerBledu = 0;
  NrKasy = NrKasyDoNaglowka();
  std::vector<std::string> Linie = NaglowekPlikuDanych(NrKasy);
  // For example a value of 15 is written as "$15".
  Linie.push_back("$" + IntToStr(seRabat->Value()));
  // A failed save returns with no beep and no message.
  if (!ZapiszPlikDanych(NazwyPlikow[21], Linie)) return;
  Dzwiek();
  Application->MessageBox("Zapisano rabat", "Informacja", MB_OK | MB_TASKMODAL);
}

void TOknoEdRabat::bAnulujClick(TObject*) {
  // Cancel only closes; the value shown is kept.
  Close();
}
