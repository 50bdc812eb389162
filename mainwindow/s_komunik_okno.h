#pragma once
// The communication window of the first program versions: created at start, never shown; the
// connection page of the main window does its work.
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoKomunik : public TForm {
 public:
  TOknoKomunik();

  TLabel* lTimeout;
  TSpinEdit* WartoscTimeout;
  TRadioGroup* GrupaMux;
  TRadioGroup* GrupaSzybkosc;
  TRadioGroup* GrupaKanal;
  TLabel* lPort;
  TSpinEdit* sePortSzeregowy;
  TComboBox* cbWyborKasy;
  TCheckBox* cbModem;
  TLabel* lNrTelefonu;
  TEdit* LiniaNrTel;
  TLabel* lHaslo;
  TEdit* LiniaHaslo;
  TButton* KlawPolacz;
  TButton* KlawZapis;
  TButton* KlawAnuluj;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void GrupaMuxClick(TObject* Sender);
  void cbModemClick(TObject* Sender);
  void cbWyborKasyChange(TObject* Sender);
  void KlawZapisClick(TObject* Sender);
  void KlawAnulujClick(TObject* Sender);
};

extern TOknoKomunik* OknoKomunik;

// Puts ParametryKomunikacji onto the communication window.
bool UstawParametryKomunikacjiWOknie();
