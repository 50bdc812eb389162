/*
 * Lets the user pick a ring count from 1 to 9 and write it to the register's modem. The count goes
 * into the request file modildzw.in, WywolajZapis hands that file to the device, and a message box
 * reports the outcome.
 */
#include "settings/uIlDzw.h"

#include "devicelink/D2BCKonw.h"
#include "devicelink/cel_czynnosci.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "settings/operacje_kasy.h"
#include "settings/plik_zadania_modemu.h"

TfIlDzw* fIlDzw = nullptr;

TfIlDzw::TfIlDzw() {
  fIlDzw = this;
  setName("fIlDzw");
  setCaption("Ilość dzwonków w modemie kasowym");
  // Wide enough for the whole title in the window manager's title bar.
  setClientSize(400, 110);
  Label1 = new TLabel(this);
  Label1->setCaption("Ilość dzwonków");
  Label1->SetBounds(16, 20, 120, 17);
  seIloscDzwonkow = new TSpinEdit(this);
  seIloscDzwonkow->setName("seIloscDzwonkow");
  seIloscDzwonkow->SetBounds(150, 16, 50, 24);
  seIloscDzwonkow->setMinValue(1);
  seIloscDzwonkow->setMaxValue(9);
  seIloscDzwonkow->setValueProp(3);
  Button1 = new TButton(this);
  Button1->setName("Button1");
  Button1->setCaption("&Zapisz do modemu kasowego");
  Button1->SetBounds(16, 60, 368, 30);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

bool TworzPlikDlaIlosciDzwonkow(uint8_t Ilosc, uint8_t NrKasy) {
  // The count is written as its decimal text; the spin edit's 1 to 9 range keeps it within one
  // byte.
  return TworzPlikZadaniaModemu("modildzw.in", IntToStr(Ilosc), NrKasy);
}

void TfIlDzw::Button1Click(TObject*) {
  // The modem the page shows, not the one connected last; an unwritten request file is never
  // handed to the device.
  TCelCzynnosci Cel;
  if (Cel &&
      TworzPlikDlaIlosciDzwonkow(static_cast<uint8_t>(seIloscDzwonkow->Value()), Cel.NrKasy())) {
    // Any result other than OK goes to the shared error handler together with the request file's
    // name.
    if (WywolajZapis(__ModIlDzw, "modildzw.in") == WartoscNumeruBledu(OK))
      Application->MessageBox("Zapisano ilość dzwonków do modemu kasowego.", "Informacja",
                              MB_ICONINFORMATION | MB_TASKMODAL);
    else
      ObslugaNumeruBledu("modildzw.in", "", false);
  }
  // The window closes whatever the outcome, even when no target register was found.
  Close();
}
