#pragma once
// The serial reader and scale test: shows what a reader or a scale sends and asks a scale for
// its weight in either of two protocols.
#include <cstdint>
#include <string>

#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "platform/timer.h"

class TfTestCzytnikaWagi : public TForm {
 public:
  TfTestCzytnikaWagi();
  TLabel* Label1;
  TEdit* eDane;
  TButton* Button1;  // "CZYŚĆ"
  TButton* bPytajOWageNelbo;
  TButton* bPytajOWageAngel;
  TRadioGroup* rgParametryTransmisji;
  TTimer* Timer1;

  // The port is open while the window shows (its opener holds it): the first transmission
  // choice applies and bytes are received until the window closes.
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void Timer1Timer(TObject* Sender);
  void Button1Click(TObject* Sender);
  void bPytajOWageNelboClick(TObject* Sender);
  void bPytajOWageAngelClick(TObject* Sender);
  void rgParametryTransmisjiClick(TObject* Sender);
};

extern TfTestCzytnikaWagi* fTestCzytnikaWagi;

// How a received byte shows: the character itself from 32 up, "<LF>", "<CR>", else "<0x..>".
std::string ZnakDoWyswietlenia(uint8_t Bajt);
