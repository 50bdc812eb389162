#pragma once
// Label-printer texts: the captions, currency and abbreviations the Uqi printers put on their
// labels, kept in uqitekst.txt and moved to and from the printer.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/stdctrls.h"

constexpr uint16_t WINDOWS95 = 0;
constexpr uint16_t WINDOWS98 = 1;
constexpr uint16_t WINDOWSME = 2;
constexpr uint16_t WINDOWSXP = 3;

class TfTekstyUqi : public TForm {
 public:
  TfTekstyUqi();

  TEdit* e1;
  TEdit* e2;
  TEdit* e3;
  TEdit* e4;
  TEdit* e5;
  TEdit* e6;
  TEdit* e7a;
  TEdit* e7B;
  TEdit* e8A;
  TEdit* e8b;
  TEdit* e9a;
  TEdit* e9b;
  TEdit* e10a;
  TEdit* e10b;
  TEdit* e11;
  TEdit* e12;
  TEdit* e13a;
  TEdit* e13b;
  TEdit* e13c;
  TEdit* e14;
  TEdit* e15;
  TEdit* eGodzina;
  TEdit* eRok;
  std::array<TCheckBox*, 7> cbCentruj{};  // cbCentruj1 .. cbCentruj6 at [1] .. [6]
  TButton* bTekstyReklamowe;
  TButton* KlawZapisz;
  TButton* bZapisDoKasy;
  TButton* bOdczytZKasy;
  TButton* bDefault;
  TPopupMenu* pmZnaki;
  TMenuItem* N1;
  TMenuItem* N2;

  // Every edit in the order of the window, and the one of a name (case ignored) or nullptr.
  const std::vector<TEdit*>& Edycje() const { return edycje_; }
  TEdit* Edycja(const std::string& Nazwa) const;

  void FormCreate(TObject* Sender) override;
  void FormActivate(TObject* Sender) override;
  void KlawZapiszClick(TObject* Sender);
  void bTekstyReklamoweClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bDefaultClick(TObject* Sender);
  void cbCentruj1Click(TObject* Sender);
  void cbCentruj2Click(TObject* Sender);
  void cbCentruj3Click(TObject* Sender);
  void cbCentruj4Click(TObject* Sender);
  void cbCentruj5Click(TObject* Sender);
  void cbCentruj6Click(TObject* Sender);
  void N1Click(TObject* Sender);
  void N2Click(TObject* Sender);
  void Latin1_1Click(TObject* Sender);
  void Latin2_1Click(TObject* Sender);
  void e1ContextPopup(TObject* Sender);
  void e1KeyPress(TObject* Sender, char& Key);
  void e13cChange(TObject* Sender);

 private:
  TEdit* NowaEdycja(const std::string& Nazwa, int MaxLength, int x, int y, int w);
  void ZasadaWaluty(bool FuntZawsze);
  std::vector<TEdit*> edycje_;
};

extern TfTekstyUqi* fTekstyUqi;
extern std::string NazwaPlikuZTekstamiUqi;
extern std::string PopupComponentName;

bool ZapiszTekstyUqiDoPliku(const std::string& Plik);
bool PokazTekstyUqi(const std::string& Plik);
void CentrujZUwzglednieniemDodatkowegoTekstu(std::string& T, const std::string& X, int w);
void WylaczKlawiszeNaOknieEdycjiUqi();
void WlaczKlawiszeNaOknieEdycjiUqi();
void TworzPodmenuUqi();
// What the main window's button does before showing the window: the texts file, or the
// captions that suit the printer's version letter.
void PrzygotujOknoTekstowUqi();
