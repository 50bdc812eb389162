#pragma once
// Goods range window: which PLU numbers a goods read takes from the register.
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoZakresTowarow : public TForm {
 public:
  TOknoZakresTowarow();

  TLabel* lNumerUnikatowy;
  TLabel* lOd;
  TSpinEdit* seOd;
  TLabel* lDo;
  TSpinEdit* seDo;
  TButton* bOK;
  TButton* bCofnij;

  void bOKClick(TObject* Sender);
  void bCofnijClick(TObject* Sender);
  // Enter in the "from" field accepts, Escape cancels.
  void seOdKeyDown(TObject* Sender, int Key);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

extern TOknoZakresTowarow* OknoZakresTowarow;
