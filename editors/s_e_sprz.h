#pragma once
// The sellers window: seller numbers and names, made the first time it is opened.
#include <QPointer>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/listbox.h"
#include "platform/stdctrls.h"

class TOknoEdSprzedawcow : public TForm {
 public:
  explicit TOknoEdSprzedawcow(QWidget* Wlasciciel);

  TListBox* ListaSprzedawcow;
  TGroupBox* GroupBox1;
  TSpinEdit* WartNrSprzedawcy;
  TGroupBox* GroupBox2;
  TEdit* LiniaEdSprzedawcy;
  TButton* KlawZapisz;
  TButton* KlawEsc;
};

extern QPointer<TOknoEdSprzedawcow> OknoEdSprzedawcow;

// Beeps and shows the window modally; nothing is loaded into it.
void PokazOknoSprzedawcow();
