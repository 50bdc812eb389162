#pragma once
// The units editor: the 16 unit names of jednost.txt (up to 4 characters each) in a two-column
// grid, moved between the file and the register.
#include <cstdint>
#include <string>

#include "editors/s_e_gru_lista.h"
#include "gridbase/ColStringGridEditors.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoEdJednost : public TOknoListy {
 public:
  TOknoEdJednost();

  static constexpr int IloscJednostek = 16;
  static constexpr int DlugoscNazwy = 4;

  TColStringGrid* sgJedn;
  TMaskEditCellEditor* eJedn;
  TButton* bOdczytajZPliku;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;

  void FormCreate(TObject* Sender) override;
  void bOdczytajZPlikuClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);
};

extern TOknoEdJednost* OknoEdJednost;

// Loads the grid from a units file: true when the file was read to its end or did not open,
// false after a format error (which has been shown).
bool PokazOknoJednostek(const std::string& NazwaPliku);
// Writes jednost.txt from the grid after its backup copy; false after the failure was shown.
bool ZapiszJednostkiDoPliku();
void WylaczKlawiszeNaOknieEdycjiJednostek();
void WlaczKlawiszeNaOknieEdycjiJednostek();
