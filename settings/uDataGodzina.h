#pragma once
// Date-time window: the date and time the register holds after its clock was set.
#include <cstdint>
#include <string>

#include "platform/forms.h"
#include "platform/stdctrls.h"

class TfDataGodzina : public TForm {
 public:
  TfDataGodzina();

  TLabel* lData;
  TLabel* lCzas;
  TButton* Button1;

  void FormCreate(TObject* Sender) override;
  void FormKeyDown(TObject* Sender, uint16_t& Key) override;
  void Button1Click(TObject* Sender);
};

extern TfDataGodzina* fDataGodzina;
