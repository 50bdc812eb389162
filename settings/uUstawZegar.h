#pragma once
// Clock window: the user picks a date and types a time, the window checks the register's state,
// sets its clock and shows what the register then holds.
#include <cstdint>
#include <string>

#include "platform/datetimepicker.h"
#include "platform/forms.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"

class TfUstawZegar : public TForm {
 public:
  TfUstawZegar();

  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TMaskEdit* meZegar;
  TDateTimePicker* dtDate;
  TButton* Button1;
  TButton* Button2;

  void FormCreate(TObject* Sender) override;
  void FormActivate(TObject* Sender) override;
  void FormKeyDown(TObject* Sender, uint16_t& Key) override;
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void meZegarKeyDown(TObject* Sender, uint16_t& Key);
  void dtDateKeyDown(TObject* Sender, uint16_t& Key);
  void meZegarKeyPress(TObject* Sender, char& Key);

 private:
  void UstawZegarWKasie();
};

extern TfUstawZegar* fUstawZegar;
