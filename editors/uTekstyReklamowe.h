#pragma once
// The advertising texts of price checkers: ten texts of two 20-character lines, each with its
// display time and whether it is shown; kept in sreklam.txt and sent to and read from the
// price checker.
#include <array>
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TfTekstyReklamowe : public TForm {
 public:
  TfTekstyReklamowe();

  static constexpr int IloscTekstow = 10;
  // Controls of text n (1 to 10) by their names: "eRek" + n + "1" / "2", "seCzas" + n,
  // "cbBlok" + n.
  TEdit* eRek(int n, int Linia) const;
  TSpinEdit* seCzas(int n) const;
  TCheckBox* cbBlok(int n) const;
  TComponent* Znajdz(const std::string& Nazwa) const;

  TButton* bTekstyReklamowe;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;

  void bTekstyReklamoweClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);

 private:
  std::array<TComponent*, 4 * IloscTekstow> kontrolki_{};
};

extern TfTekstyReklamowe* fTekstyReklamowe;

// Loads a texts file into the window; true only when the file cannot be opened.
bool PokazOknoReklam(const std::string& NazwaPliku);
// Writes the texts file from the window; false after the failure has been shown.
bool ZapiszReklamyDoPliku(const std::string& NazwaPliku);
void WylaczKlawiszeNaOknieEdycjiReklam();
void WlaczKlawiszeNaOknieEdycjiReklam();
