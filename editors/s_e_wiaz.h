#pragma once
// The goods links window: pairs of a goods number and its linked goods number from wiaz.txt,
// made the first time its loader runs.
#include <QPointer>
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/listbox.h"
#include "platform/stdctrls.h"

class TOknoEdWiaz : public TForm {
 public:
  explicit TOknoEdWiaz(QWidget* Wlasciciel);

  TListBox* ListaWiazan;
  TGroupBox* GroupBox1;
  TSpinEdit* EdWiazTow1;
  TGroupBox* GroupBox2;
  TSpinEdit* EdWiazTow2;
  TButton* KlawZapisz;
  TButton* KlawEsc;
};

extern QPointer<TOknoEdWiaz> OknoEdWiaz;

// Adds the links of a links file to the list and shows the window without waiting.
void PokazOknoWiazan(const std::string& NazwaPliku);
