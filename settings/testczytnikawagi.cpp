/*
 * Shows every byte a serial reader or scale sends, and can send either of two weight queries. A 10
 * ms timer, running from FormShow until FormClose, appends each received byte to eDane in readable
 * form. Each query button clears the field, switches the port's parity to suit its protocol
 * through rgParametryTransmisjiClick, and then writes its fixed byte sequence.
 */
#include "settings/testczytnikawagi.h"

#include <cstdio>

#include "devicelink/D2BCKonw.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/stan_programu.h"
#include "platform/sysutils.h"

TfTestCzytnikaWagi* fTestCzytnikaWagi = nullptr;

namespace {
// The query sequences are written byte by byte, exactly as they stand.
constexpr uint8_t PytanieNelbo[] = {0x1B, 0x4D, 0x03, 0x62, 0x0A};
constexpr uint8_t PytanieAngel[] = {0x05, 0x11};
constexpr uint8_t ParzystoscBrak = 0;
constexpr uint8_t ParzystoscParzysta = 2;
}  // namespace

std::string ZnakDoWyswietlenia(uint8_t Bajt) {
  // Bytes 128 and above also pass through as one raw character.
  if (Bajt >= 32) return std::string(1, static_cast<char>(Bajt));
  if (Bajt == 10) return "<LF>";
  if (Bajt == 13) return "<CR>";
  char Tekst[8];
  // Example: byte 7 gives "<0x07>", six characters, which with the terminator fit the 8-byte
  // buffer.
  std::snprintf(Tekst, sizeof Tekst, "<0x%02X>", Bajt);
  return Tekst;
}

TfTestCzytnikaWagi::TfTestCzytnikaWagi() {
  fTestCzytnikaWagi = this;
  setName("fTestCzytnikaWagi");
  setCaption("Test czytnika szeregowego/wagi");
  setClientSize(520, 230);
  Label1 = new TLabel(this);
  Label1->setCaption("Dane z czytnika szeregowego lub wagi");
  Label1->SetBounds(12, 12, 300, 17);
  eDane = new TEdit(this);
  eDane->setName("eDane");
  eDane->setReadOnly(true);
  eDane->SetBounds(12, 32, 400, 24);
  Button1 = new TButton(this);
  Button1->setName("Button1");
  Button1->setCaption("CZYŚĆ");
  Button1->SetBounds(420, 30, 88, 28);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  bPytajOWageNelbo = new TButton(this);
  bPytajOWageNelbo->setName("bPytajOWageNelbo");
  bPytajOWageNelbo->setCaption("PYTAJ O WAGĘ (PROTOKÓŁ NELBO ROZSZ.)");
  bPytajOWageNelbo->SetBounds(12, 70, 300, 28);
  bPytajOWageNelbo->OnClick = [this](TObject* s) { bPytajOWageNelboClick(s); };
  bPytajOWageAngel = new TButton(this);
  bPytajOWageAngel->setName("bPytajOWageAngel");
  bPytajOWageAngel->setCaption("PYTAJ O WAGĘ (PROTOKÓŁ ANGEL)");
  bPytajOWageAngel->SetBounds(12, 104, 300, 28);
  bPytajOWageAngel->OnClick = [this](TObject* s) { bPytajOWageAngelClick(s); };
  rgParametryTransmisji = new TRadioGroup(this);
  rgParametryTransmisji->setName("rgParametryTransmisji");
  rgParametryTransmisji->setCaption("Parametry transmisji");
  rgParametryTransmisji->Items().Add("9600 b/s, 8, E, 1 (czytnik, waga protokół NELBO)");
  rgParametryTransmisji->Items().Add("9600 b/s, 8, N, 1 (waga protokół Angel)");
  rgParametryTransmisji->SetBounds(12, 140, 496, 80);
  rgParametryTransmisji->setItemIndex(0);
  rgParametryTransmisji->OnClick = [this](TObject* s) { rgParametryTransmisjiClick(s); };
  Timer1 = new TTimer(this);
  Timer1->setEnabled(false);
  Timer1->setInterval(10);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
}

void TfTestCzytnikaWagi::FormShow(TObject*) {
  rgParametryTransmisji->setItemIndex(0);
  rgParametryTransmisjiClick(rgParametryTransmisji);
  // When the main window's services exist, the caption gains the COM port number; otherwise it
  // keeps its plain text.
  if (const TUslugiOknaGlownego* o = OknoGlowneUslugi())
    rgParametryTransmisji->setCaption("Parametry transmisji COM" +
                                      IntToStr(o->StronaKomunikacji().PortSzeregowy));
  Timer1->setEnabled(true);
}

void TfTestCzytnikaWagi::FormClose(TObject*, TCloseAction&) {
  Timer1->setEnabled(false);
}

void TfTestCzytnikaWagi::Timer1Timer(TObject*) {
  uint8_t Bajt = 0;
  // One byte per 10 ms tick, so the field grows by at most about 100 bytes a second.
  if (ReadByte(&Bajt) != 1) return;
  eDane->setTextProp(eDane->Text() + ZnakDoWyswietlenia(Bajt));
}

void TfTestCzytnikaWagi::Button1Click(TObject*) {
  eDane->Clear();
}

void TfTestCzytnikaWagi::bPytajOWageNelboClick(TObject*) {
  eDane->Clear();
  // The parity is set before the query goes out, so the reply is read with the settings of that
  // protocol.
  rgParametryTransmisji->setItemIndex(0);
  rgParametryTransmisjiClick(rgParametryTransmisji);
  for (uint8_t b : PytanieNelbo) WriteByte(b);
}

void TfTestCzytnikaWagi::bPytajOWageAngelClick(TObject*) {
  eDane->Clear();
  rgParametryTransmisji->setItemIndex(1);
  rgParametryTransmisjiClick(rgParametryTransmisji);
  for (uint8_t b : PytanieAngel) WriteByte(b);
}

void TfTestCzytnikaWagi::rgParametryTransmisjiClick(TObject*) {
  // Only the parity changes: item 0 selects even parity and any other item none; the speed and the
  // other settings named in the captions are not set here.
  ChangeParity(rgParametryTransmisji->ItemIndex() == 0 ? ParzystoscParzysta : ParzystoscBrak);
}
