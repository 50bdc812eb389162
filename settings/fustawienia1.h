#pragma once
// Settings window of the older register models: one grid per model, of which the chosen one
// shows; the values live in the settings record (fustawienia1_rekord.h).
#include <array>
#include <string>

#include "extgrid/ExtGrid.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"
#include "settings/fustawienia1_wiersze.h"

class TfUstawienia : public TForm {
 public:
  TfUstawienia();

  TExtStringGrid* menuTavi;
  TExtStringGrid* menuPemu;
  TExtStringGrid* menuNuvo;
  TExtStringGrid* menuXeq;
  TExtStringGrid* menuKestr;
  TComboBox* cbTypKasy;
  TButton* bOdczytajZPliku;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void cbTypKasyChange(TObject* Sender);
  void menuGetEditorType(TModelKasy Model, int ACol, int ARow, TEditorType& AEditor);
  void menuNuvoGetEditMask(TObject* Sender, int ACol, int ARow, std::string& Value);
  void menuSetEditText(TModelKasy Model, int ACol, int ARow, const std::string& Value);
  void menuNuvoCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
  void menuNuvoGetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                            TVAlignment& VAlign);
  void menuXeqGetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                           TVAlignment& VAlign);

  void bOdczytajZPlikuClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);

  TExtStringGrid* Menu(TModelKasy Model) const { return menu_[Model]; }
  // The grid of the chosen model.
  TModelKasy WybranyModel() const;
  // Takes the chosen grid into the record and writes the ten files; false when a file failed or
  // a value of the Tavi or Pemu grid did not convert.
  bool ZapiszDoPliku();

 private:
  void UtworzSiatke(TExtStringGrid* g, TModelKasy Model);
  void UstawEdytor(TExtStringGrid* g, const TEdytorWiersza& e, TEditorType& AEditor);
  // The chosen grid's values into the record, where they are values of their fields.
  void WezSiatke(TModelKasy Model);
  void Transfer(bool Zapis);

  std::array<TExtStringGrid*, IloscModeli> menu_{};
  bool utworzone_ = false;
};

extern TfUstawienia* fUstawienia;

// Fills all five grids from the record.
void WpiszUstawieniaDoOkien();
// The model of a device type code: 100, 101 Nuvo; 102 Pemu; 103, 104 Kestr; 107 Tavi; 116 Xeq;
// any other Nuvo.
TModelKasy ModelTypuKasy(int Typ);
