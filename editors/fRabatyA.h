#pragma once
// The automatic discounts window: a table of up to 30 discounts and markups, each column with
// its own cell editor. The table is not kept anywhere.
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

extern const char* const TYP_NA_POZ;
extern const char* const TYP_NA_PAR;
extern const char* const TYP_PROMO;
extern const char* const ZAKRES_WSZ;
extern const char* const ZAKRES_TOWAR;
extern const char* const ZAKRES_GRUPA;
extern const char* const RODZAJ_R_KW;
extern const char* const RODZAJ_R_PR;
extern const char* const RODZAJ_N_KW;
extern const char* const RODZAJ_N_PR;
extern const char* const PROG_ILOSC;
extern const char* const PROG_WARTOSC;

class TfRabatyAutomatyczne : public TForm {
 public:
  TfRabatyAutomatyczne();

  static constexpr int IloscRabatow = 30;

  TExtStringGrid* esgRabatyAutomatyczne;
  TButton* bOdczytajZPliku;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;

  void FormCreate(TObject* Sender) override;
  void esgRabatyAutomatyczneGetEditorType(TObject* Sender, int ACol, int ARow,
                                          TEditorType& AEditor);
};

extern TfRabatyAutomatyczne* fRabatyAutomatyczne;
