#pragma once
// Change of the access password of the cash-register modem or the LAN multiplexer, with its
// history file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"

class TfZmianaHasla : public TForm {
 public:
  TfZmianaHasla();
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TMaskEdit* mePoprzednie;
  TMaskEdit* meNowe1;
  TMaskEdit* meNowe2;
  TButton* bZapiszDoModemuKasowego;  // "&Zapisz"
  TButton* bbHistoria;               // "Historia zmian"
  void bZapiszDoModemuKasowegoClick(TObject* Sender);
  void bbHistoriaClick(TObject* Sender);
  // Each showing starts with the three edits empty.
  void FormShow(TObject* Sender) override;

 private:
  bool SprawdzPola();
  void Polacz(int RodzajPolaczenia, const std::string& Haslo);
};

extern TfZmianaHasla* fZmianaHasla;

// Writes "modhaslo.in" (readable by its owner only); false after a failed write has been shown.
bool TworzPlikDlaZmianyHasla(const std::string& Haslo, uint8_t NrKasy);
// True when the first line of konfig.txt holds ":" + Haslo + ":". EInOutError when the file
// cannot be read.
bool SprawdzAktualneHaslo(const std::string& Haslo);
// A KONFIG.TXT line with the password of its modem or LAN part replaced by asterisks.
std::string MaskujHasloWLiniiKonfig(const std::string& Linia);
