#pragma once
// The goods-groups editor: the numbered group names of grupa.txt in a two-column grid, 99 groups
// on the newer models and 16 on the others, moved between the file and the register.
#include <cstdint>
#include <string>

#include "editors/s_e_gru_lista.h"
#include "gridbase/ColStringGridEditors.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoEdGrup : public TOknoListy {
 public:
  TOknoEdGrup();

  static constexpr int DlugoscNazwy = 19;

  TColStringGrid* sgGrupy;
  TMaskEditCellEditor* eGrupa;
  TRadioGroup* RadioGroup1;
  TButton* bOdczytajZPliku;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;

  // Groups the window holds now: 99 (item 0) or 16 (item 1).
  int IloscGrup() const;

  void FormCreate(TObject* Sender) override;
  void RadioGroup1Click(TObject* Sender);
  void bOdczytajZPlikuClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);
};

extern TOknoEdGrup* OknoEdGrup;

// Loads the window from a groups file; a file that does not open leaves the grid as it was.
void PokazOknoGrup(const std::string& NazwaPliku);
// Writes grupa.txt from the grid (after its backup copy); IloscLinii gets the number of groups.
// False after the failure has been shown.
bool ZapiszGrupyDoPliku(uint8_t& IloscLinii);
void WylaczKlawiszeNaOknieEdycjiGrup();
void WlaczKlawiszeNaOknieEdycjiGrup();
