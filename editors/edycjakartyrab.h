#pragma once
// The discount-card window: where the register finds the shop's identifier, the expiry date and
// the discount index in a card number, the ten discount levels, and the EAN-13 check of the
// card; kept in kartrab.txt and kartust.txt and sent to and read from the register.
#include <array>
#include <cstdint>
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoKartaRabatowa : public TForm {
 public:
  TOknoKartaRabatowa();

  TSpinEdit* seAdresIdent;
  TSpinEdit* seIloscZnIDENT;
  TEdit* eIdentyfikator;
  TSpinEdit* seAdresDaty;
  TSpinEdit* seIlZnDW;
  TSpinEdit* seAdresIndeksu;
  std::array<TSpinEdit*, 10> seRab{};  // seRab1 .. seRab10
  TCheckBox* cbEAN13;
  TCheckBox* cbRodzajDefinicji;
  TSpinEdit* seNumerDefinicji;
  TLabel* lLinijka;  // "0123456789012345678"
  TLabel* edit11;
  TLabel* edit12;
  TLabel* edit13;
  TButton* bOdczytajZPliku;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;
  // Finds seRab1 .. seRab10 by name; nullptr for another name.
  TSpinEdit* SpinPoNazwie(const std::string& Nazwa) const;
  void FormShow(TObject* Sender) override;
  void seIloscZnIDENTChange(TObject* Sender);
  void seAdresIdentChange(TObject* Sender);
  void seAdresDatyChange(TObject* Sender);
  void seAdresIndeksuChange(TObject* Sender);
  void cbRodzajDefinicjiClick(TObject* Sender);
  void bOdczytajZPlikuClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);

 protected:
  // The levels of indices 10 to 15 go back with the controls.
  void StartValuesRestored() override;
};

extern TOknoKartaRabatowa* OknoKartaRabatowa;

// Levels of the discount indices 10 to 15, which the window does not show but writes back.
extern std::array<uint8_t, 16> DodatkoweIndeksyRabatu;

// Loads kartust.txt and the card file into the window; true only when the card file cannot be
// opened.
bool PokazOknoKartRabatowych(const std::string& NazwaPliku);
// The load before the window is shown, from its start-up values: a card file that is not there
// is said (the save makes it from the values shown).
void WczytajKartyDoPokazania();
// Before a save of the card files by another window: the card window is loaded from them as they
// are now. What it showed before was of an earlier opening, which kept its edits only by saving
// them, and may be of another data directory or of files a read has replaced since.
void WczytajKartyPrzedZapisem();
// Writes kartrab.txt and kartust.txt from the window; false after the failure has been shown.
bool ZapiszKartyDoPliku();
void WylaczKlawiszeNaOknieEdycjiRabatu();
void WlaczKlawiszeNaOknieEdycjiRabatu();
// The 19 preview characters: "-" everywhere but Tekst placed from Adres on.
std::string PodgladKarty(const std::string& Tekst, int Adres);
