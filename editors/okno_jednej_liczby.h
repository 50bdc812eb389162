#pragma once
// The small windows that keep one number of a register in a data-set file: a label, a spin
// edit and the Zapisz and Anuluj buttons. They are made on first use, owned by the main window.
#include <QPointer>
#include <string>

#include "platform/application.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoJednejLiczby : public TForm {
 public:
  TOknoJednejLiczby(QWidget* Wlasciciel, const std::string& Nazwa, const std::string& Tytul,
                    const std::string& Etykieta, const std::string& NazwaEdycji, int Min, int Max);

  TLabel* Label1;
  TSpinEdit* Liczba;
  TButton* KlawZapisz;
  TButton* bAnuluj;
  // The file the window was loaded from; Zapisz writes it back.
  std::string Plik;

  void KlawZapiszClick(TObject* Sender);
  void bAnulujClick(TObject* Sender);
};

// Loads the number of a one-number file into the window and shows it modally: an empty name
// stands for Domyslny, a file that does not open leaves the value, a format error shows its
// message and no window.
void PokazOknoJednejLiczby(TOknoJednejLiczby& Okno, std::string NazwaPliku,
                           const std::string& Domyslny, const std::string& Tytul);

// A caption such as "Maksymalny rabat        %" leaves blanks for the number: the edit goes over
// them, so that both the text before it and the unit after it show; the label shows whole.
void UmiescLiczbeWEtykiecie(TLabel& Etykieta, TSpinEdit& Liczba);

template <class T>
T* UtworzOknoGdyBrak(QPointer<T>& Okno) {
  if (!Okno) Okno = new T(Application->MainForm());
  return Okno.data();
}
