#pragma once
// The maximum discount window: the largest discount in percent, kept in rabat.txt.
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoEdRabat : public TForm {
 public:
  TOknoEdRabat();

  TLabel* Label1;
  TSpinEdit* seRabat;
  TButton* KlawZapisz;
  TButton* bAnuluj;

  void KlawZapiszClick(TObject* Sender);
  void bAnulujClick(TObject* Sender);
};

extern TOknoEdRabat* OknoEdRabat;
