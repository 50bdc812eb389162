#pragma once
// The old settings form "Edycja ustawień": the settings bits as check boxes, the register
// number, discount, markup, paper feeds, sums and prefixes as spin edits, the transmission speed
// and the discount card; made the first time its showing routine runs.
#include <QPointer>
#include <array>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "settings/s_e_ust_pliki.h"

class TOknoEdUstawienia : public TForm {
 public:
  explicit TOknoEdUstawienia(QWidget* Wlasciciel);

  TPageControl* pcUstawienia;
  TTabSheet* tsGlowne;
  TTabSheet* tsRozszerzone;

  // "Główne"
  TGroupBox* gbBajty;
  std::array<TCheckBox*, IloscCheckow1 + 1> cbBajty{};  // [1] .. [24]
  TSpinEdit* seNrKasy;
  TSpinEdit* seRabat;
  TSpinEdit* seNarzut;
  TSpinEdit* seWysuwy;
  TSpinEdit* seSygnal;  // receipt-signal interval
  TSpinEdit* seMaksParagon;
  TSpinEdit* seMaksSzuflada;
  TGroupBox* gbPrzedrostki;
  std::array<TSpinEdit*, 7> sePrzedrostek{};  // [1] .. [6]
  TRadioGroup* rgSzybkosc;                    // 9600, 19200, 28800, 57600

  // "Rozszerzone"
  TGroupBox* gbDBajty;
  TGroupBox* gbDNBajty;
  TGroupBox* gbDKBajty;
  std::array<TCheckBox*, IloscCheckow2 + 1> cbDBajty{};
  std::array<TCheckBox*, IloscCheckow3 + 1> cbDNBajty{};
  std::array<TCheckBox*, IloscCheckow4 + 1> cbDKBajty{};
  TGroupBox* gbKarta;
  TSpinEdit* seAdresIdent;
  TSpinEdit* seIloscZnIDENT;
  TEdit* eIdentyfikator;
  TSpinEdit* seAdresDaty;
  TSpinEdit* seIlZnDW;
  TSpinEdit* seAdresIndeksu;
  std::array<TSpinEdit*, 11> seRab{};  // [1] .. [10]: discount indices 0 .. 9

  TButton* bZamknij;

  // The tables and the numbers into the controls; the speed from setting 6 of bajty.txt and
  // setting 17 of dnbajty.txt.
  void WpiszUstawienia(const TLiczbyUstawien& Liczby);

  void bZamknijClick(TObject* Sender);

 private:
  void UtworzStroneGlowna();
  void UtworzStroneRozszerzona();
};

extern QPointer<TOknoEdUstawienia> OknoEdUstawienia;

// Makes the form when there is none, loads the settings files into it and shows it modally.
void PokazOknoUstawien();
