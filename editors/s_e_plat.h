#pragma once
// The payments window: the names of the three payment forms of plat.txt.
#include <string>

#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/stdctrls.h"

class TOknoEdPlat : public TForm {
 public:
  TOknoEdPlat();

  static constexpr int IloscPlatnosci = 3;
  static constexpr int DlugoscNazwy = 19;

  TStringGrid* ListaPlat;
  TButton* KlawZapisz;
  TButton* KlawEsc;

  void FormCreate(TObject* Sender) override;
  void FormKeyDown(TObject* Sender, uint16_t& Key) override;
  void KlawZapiszClick(TObject* Sender);
  void KlawEscClick(TObject* Sender);
};

extern TOknoEdPlat* OknoEdPlat;

// Loads the names from a payments file and shows the window modally; a file that does not open
// shows the names as they were, a format error shows its message and no window.
void PokazOknoPlatnosci(const std::string& NazwaPliku);
