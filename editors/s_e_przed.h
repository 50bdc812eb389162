#pragma once
// The barcode prefixes window: three quantity and three price prefixes of pbarkod.txt.
#include <array>
#include <string>

#include "platform/forms.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"

class TOknoEdPrzed : public TForm {
 public:
  TOknoEdPrzed();

  TLabel* Label1;
  TLabel* Label2;
  TMaskEdit* meIlosc1;
  TMaskEdit* meIlosc2;
  TMaskEdit* meIlosc3;
  TMaskEdit* meCena1;
  TMaskEdit* meCena2;
  TMaskEdit* meCena3;
  TButton* KlawZapisz;
  TButton* bAnuluj;

  // The six edits in the order of the file's fields.
  std::array<TMaskEdit*, 6> Edycje() const;

  void KlawZapiszClick(TObject* Sender);
  void bAnulujClick(TObject* Sender);
};

extern TOknoEdPrzed* OknoEdPrzed;

// Loads the prefixes from a file (pbarkod.txt when the name is empty) and shows the window
// modally; a format error shows its message and no window.
void PokazOknoPrzedrostki(const std::string& NazwaPliku);
