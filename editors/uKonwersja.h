#pragma once
// The goods-base conversion window: a first-generation goods file into one for the second,
// third or fourth generation.
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TfKonwersjaBazy : public TForm {
 public:
  TfKonwersjaBazy();

  TLabel* Label1;
  TEdit* eBaza1;  // source
  TButton* sbBaza1;
  TLabel* Label2;
  TEdit* eBaza2;  // target
  TButton* sbBaza2;
  TRadioGroup* rgTypKonwersji;
  TCheckBox* cbKasujZdublowaneNazwy;
  TButton* bKonwersja;
  TOpenDialog odTowary;

  void bKonwersjaClick(TObject* Sender);
  void sbBaza1Click(TObject* Sender);
  void sbBaza2Click(TObject* Sender);
};

extern TfKonwersjaBazy* fKonwersjaBazy;
