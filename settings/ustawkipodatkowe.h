#pragma once
// The tax-rate dialog of fiscalisation and the 16-bit tax-rate word.
#include <array>
#include <cstdint>
#include <string>

#include "devicelink/fiskalizacja.h"
#include "platform/forms.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"

// Tax-rate word: 0..9983 an active rate in hundredths of a percent, or one of these.
constexpr uint16_t StawkaZwolniona = 0x4000;
constexpr uint16_t StawkaRezerwa = 0x8000;
constexpr uint16_t NajwiekszaStawka = 9983;

class TfStawkiPodatkowe : public TForm {
 public:
  TfStawkiPodatkowe();

  std::array<TLabel*, 7> lStawka{};
  std::array<TMaskEdit*, 7> me{};   // me1 .. me7
  std::array<TCheckBox*, 7> cbR{};  // cb1R .. cb7R "REZERWA"
  std::array<TCheckBox*, 7> cbZ{};  // cb1Z .. cb7Z "ZWOLNIONA"
  TLabel* lPytanie;                 // the question the buttons answer
  TButton* Button1;                 // "&Tak"
  TButton* Button2;                 // "&Nie"
  TButton* Button3;                 // "&Domyślne", never shown

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key) override;
  void FormActivate(TObject* Sender) override;
  void FormClose(TObject*, TCloseAction&) override {}
  void me1KeyPress(TObject* Sender, char& Key);
  void me1Exit(TObject* Sender);
  void cbClick(TObject* Sender);

  // Fills the dialog from the words the register reports; all seven reserved proposes
  // A 23, B 8, C 5, D..F reserved and G exempt.
  void UstawStawki(const std::array<uint16_t, 7>& Slowa);

 private:
  // The field checks' boxes still to come are not shown once the accept routine has run.
  unsigned Odwolania = 0;
};

extern TfStawkiPodatkowe* fStawkiPodatkowe;
// The words of the last accepted dialog, A .. G.
extern uint16_t AA, BB, CC, DD, EE, FF, GG;

// Fills the dialog from the register's words and shows it; mrYes when the user accepted, and
// AA .. GG then hold the words to send.
int PokazStawkiPodatkowe(const std::array<uint16_t, 7>& Slowa);

// The platform's decimal conversion: blanks around, a sign, digits with the user's decimal
// separator and an exponent. False when the text is no number.
bool TekstNaLiczbe(const std::string& Tekst, long double& Wartosc);
