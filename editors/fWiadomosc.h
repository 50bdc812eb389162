#pragma once
// Cashier messages: composes one message and sends it to the register, lists the messages that
// wait there for their cashiers and deletes a chosen one.
#include <array>
#include <cstdint>
#include <string>

#include "platform/comctrls.h"
#include "platform/datetimepicker.h"
#include "platform/forms.h"
#include "platform/listbox.h"
#include "platform/memo.h"
#include "platform/stdctrls.h"
#include "platform/timepicker.h"

class TfWiadomosci : public TForm {
 public:
  TfWiadomosci();

  TMemo* eWiadomosc;
  TSpinEdit* seNrKasjera;
  TSpinEdit* seIdentyfikator;
  TDateTimePicker* dtDate;
  TTimePicker* dtTime;
  TCheckBox* cbBezterminowo;
  TCheckBox* cbPotwierdzenie;
  TCheckBox* cbPoZalogowaniu;
  TCheckBox* cbPrzedParagonem;
  TCheckBox* cbPrzedZamknieciem;
  TButton* bZapisDoKasy;
  TListBox* mWiadomosciOdczytane;
  TButton* bOdczytZKasy;
  TButton* bKasuj;

  void FormActivate(TObject* Sender) override;
  void cbBezterminowoClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bKasujClick(TObject* Sender);
};

extern TfWiadomosci* fWiadomosci;

constexpr int IloscWiadomosci = 127;
constexpr int DlugoscWiadomosci = 240;
// The message lines of the last read exactly as the register sent them; entry k (1 to 127)
// belongs to list item k - 1.
extern std::array<std::string, IloscWiadomosci + 1> TablicaWiadomosciOdczytanych;

// The message line the window's controls describe.
std::string LiniaWiadomosci();
// Writes the send request "in"; false after the failure has been shown.
bool ZapiszWiadomoscDoPliku();
// Writes the delete request "in" for the selected message; false after the failure was shown.
bool ZapiszWiadomoscDoKasowaniaDoPliku();
// Fills the list and the table from "out"; the number of messages.
uint16_t OdczytajWiadomosci();
