#pragma once
// The key-definition window: the keyboard of each register family as a grid of key cells over a
// drawing of the keyboard, the definition of the chosen key level in a small grid beside it, and
// the buttons that move the active family's definitions to and from xeqklaw.txt and the register.
#include <cstdint>
#include <string>

#include "editors/s_e_klaw_tablice_definicja.h"
#include "extgrid/ExtGrid.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoEdKlawTow : public TForm {
 public:
  TOknoEdKlawTow();

  TPageControl* pcMain = nullptr;
  TTabSheet* tsXeq = nullptr;
  TTabSheet* tsKestr = nullptr;
  TTabSheet* tsNuvoQoz = nullptr;
  TExtStringGrid* esgXeqKlaw7 = nullptr;
  TExtStringGrid* esgKestrKlaw = nullptr;
  TExtStringGrid* esgNuvoKlaw = nullptr;
  TExtStringGrid* esgDefinicja = nullptr;
  TExtStringGrid* esgDefinicjaKestr = nullptr;
  TExtStringGrid* esgDefinicjaNuvoQoz = nullptr;
  TButton* bOdczytPlik = nullptr;
  TButton* bZapisPlik = nullptr;
  TButton* bOdczytKasa = nullptr;
  TButton* bZapisKasa = nullptr;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormActivate(TObject* Sender) override;

  // Key grids (s_e_klaw_klawisze.cpp).
  void esgXeqKlaw7SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void esgXeqKlaw7CanClickCell(TObject* Sender, int ARow, int ACol, bool& Allow);
  void esgXeqKlaw7CanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
  void esgXeqKlaw7GetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgXeqKlaw7ComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                              const std::string& ASelection);
  void esgXeqKlaw7GetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                               TVAlignment& VAlign);
  void esgKestrKlawSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void esgKestrKlawCanClickCell(TObject* Sender, int ARow, int ACol, bool& Allow);
  void esgKestrKlawCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
  void esgKestrKlawGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgKestrKlawComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                               const std::string& ASelection);
  void esgNuvoKlawSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void esgNuvoKlawCanClickCell(TObject* Sender, int ARow, int ACol, bool& Allow);
  void esgNuvoKlawCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
  void esgNuvoKlawGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgNuvoKlawComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                              const std::string& ASelection);

  // Definition grids (s_e_klaw_definicja.cpp); the Kestr grid's click and edit checks serve the
  // Nuvo grid too.
  void esgDefinicjaCanClickCell(TObject* Sender, int ARow, int ACol, bool& Allow);
  void esgDefinicjaCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
  void esgDefinicjaGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgDefinicjaComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                               const std::string& ASelection);
  void esgDefinicjaSetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
  void esgDefinicjaCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value,
                                bool& Valid);
  void esgDefinicjaKestrCanClickCell(TObject* Sender, int ARow, int ACol, bool& Allow);
  void esgDefinicjaKestrCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
  void esgDefinicjaKestrGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgDefinicjaKestrComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                                    const std::string& ASelection);
  void esgDefinicjaKestrSetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
  void esgDefinicjaKestrCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value,
                                     bool& Valid);
  void esgDefinicjaNuvoQozGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgDefinicjaNuvoQozComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                                      const std::string& ASelection);
  void esgDefinicjaNuvoQozSetEditText(TObject* Sender, int ACol, int ARow,
                                      const std::string& Value);
  void esgDefinicjaNuvoQozCellValidate(TObject* Sender, int ACol, int ARow, std::string& Value,
                                       bool& Valid);

  // Buttons (s_e_klaw_przyciski.cpp).
  void bOdczytPlikClick(TObject* Sender);
  void bZapisPlikClick(TObject* Sender);
  void bOdczytKasaClick(TObject* Sender);
  void bZapisKasaClick(TObject* Sender);
  // Declared for the window's designer; no control is bound to them.
  void KlawEscClick(TObject* Sender);
  void ListaKlawiszKeyPress(TObject* Sender, char& Key);

  // The family on the active page.
  RodzinaKlawiatury AktywnaRodzina() const;
  TExtStringGrid* SiatkaKlawiszy(RodzinaKlawiatury r) const;
  TExtStringGrid* SiatkaDefinicji(RodzinaKlawiatury r) const;
  // Makes the key level named Nazwa of the key cell the one the definition grid edits and shows
  // it there.
  void WybierzPoziom(RodzinaKlawiatury r, int ACol, int ARow, const std::string& Nazwa);
  // What the definition grid shows goes into the chosen level: a value an editor left in its
  // cell without the grid's edit events (a spin left by a click elsewhere) is not lost.
  void ZatwierdzWidoczne(RodzinaKlawiatury r);
  // The definition grid shows the chosen level again, as the table holds it now.
  void PokazWybranyPoziom(RodzinaKlawiatury r);

 private:
  bool PierwszaAktywacja = false;
  void UtworzStrone(RodzinaKlawiatury r, TTabSheet* Strona);
  void PodlaczZdarzenia();
  // The rows of the definition grid for kind Rodzaj, with the values of level d.
  void PokazWiersze(RodzinaKlawiatury r, TypDefinicji Rodzaj, PojedynczaDefinicjaKlawisza& d);
  // Shared bodies of the per-grid handlers.
  void KluczWybierz(RodzinaKlawiatury r, int ACol, int ARow, bool& CanSelect);
  void KluczEdytor(RodzinaKlawiatury r, int ACol, int ARow, TEditorType& AEditor);
  void KluczCombo(RodzinaKlawiatury r, int ACol, int ARow, const std::string& ASelection);
  void DefinicjaEdytor(RodzinaKlawiatury r, int ACol, int ARow, TEditorType& AEditor);
  void DefinicjaCombo(RodzinaKlawiatury r, int ACol, int ARow, int AItemIndex);
  void DefinicjaZapisz(RodzinaKlawiatury r, int ACol, int ARow, const std::string& Value);
  // An edited value ending its edit: one outside its row's range is refused beside the cell.
  void DefinicjaSprawdz(RodzinaKlawiatury r, int ACol, int ARow, const std::string& Value,
                        bool& Valid);
};

extern TOknoEdKlawTow* OknoEdKlawTow;

// The selected key of each family: column, row and level (0 = none).
extern uint8_t GlobalACol, GlobalARow, GlobalIndex;
extern uint8_t GlobalAColKestr, GlobalARowKestr, GlobalIndexKestr;
extern uint8_t GlobalAColNuvo, GlobalARowNuvo, GlobalIndexNuvo;

void WylaczKlawiszeNaOknieEdycjiKlawiszy();
void WlaczKlawiszeNaOknieEdycjiKlawiszy();
