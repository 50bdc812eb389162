// The key grids of the key-definition window: which cells are keys, the list of a key's levels,
// and the choice of a key level.
#include <QFont>

#include "editors/s_e_klaw.h"
#include "extgrid/interaction/grid_editors.h"

namespace {
// On the Nuvo grid, columns 1 to 5 of rows 1 and 2 are the function keys, F1–F5 above and F6–F10
// below.
bool KlawiszFunkcyjnyNuvo(int ACol, int ARow) {
  return ACol >= 1 && ACol <= 5 && (ARow == 1 || ARow == 2);
}
}  // namespace

// A cell that is not a key cannot be selected. On a key, the values shown are first committed to
// the level shown until now, and only then is the new key's level loaded.
void TOknoEdKlawTow::KluczWybierz(RodzinaKlawiatury r, int ACol, int ARow, bool& CanSelect) {
  if (!KomorkaKlawisza(r, ACol, ARow)) {
    CanSelect = false;
    return;
  }
  CanSelect = true;
  // Without this commit, edits still in the grid would be lost or stored under the new key's
  // label.
  ZatwierdzWidoczne(r);
  // The key cell's text serves as the name of the level to show.
  WybierzPoziom(r, ACol, ARow, SiatkaKlawiszy(r)->Cells(ACol, ARow));
}

void TOknoEdKlawTow::KluczEdytor(RodzinaKlawiatury r, int ACol, int ARow, TEditorType& AEditor) {
  if (!KomorkaKlawisza(r, ACol, ARow)) return;
  TExtStringGrid* g = SiatkaKlawiszy(r);
  // Every key cell edits with a combo of the names of the key's levels.
  AEditor = edComboList;
  g->ClearComboString();
  for (const std::string& n : NazwyPoziomowKlawisza(r, ACol, ARow)) g->AddComboString(n);
  QFont f = g->Combobox()->font();
  // Nuvo function-key cells get 12 points and all other keys 14, which keeps longer names such as
  // "S+A+F10" readable.
  f.setPointSize(r == RodzinaKlawiatury::Nuvo && KlawiszFunkcyjnyNuvo(ACol, ARow) ? 12 : 14);
  g->Combobox()->setFont(f);
}

void TOknoEdKlawTow::KluczCombo(RodzinaKlawiatury r, int ACol, int ARow,
                                const std::string& ASelection) {
  // The commit must come before the label changes, because DefinicjaZapisz finds its level through
  // cell (1, 0).
  ZatwierdzWidoczne(r);
  SiatkaDefinicji(r)->setCells(1, 0, ASelection);
  // The definition grid goes over to the chosen level at once: its kind and values would
  // otherwise be shown, and changed, under the other level's label.
  if (KomorkaKlawisza(r, ACol, ARow)) WybierzPoziom(r, ACol, ARow, ASelection);
}

void TOknoEdKlawTow::esgXeqKlaw7SelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
  KluczWybierz(RodzinaKlawiatury::Xeq, ACol, ARow, CanSelect);
}
// Only non-key cells are blocked. Allow is never set to true here.
void TOknoEdKlawTow::esgXeqKlaw7CanClickCell(TObject*, int ARow, int ACol, bool& Allow) {
  if (!KomorkaKlawisza(RodzinaKlawiatury::Xeq, ACol, ARow)) Allow = false;
}
void TOknoEdKlawTow::esgXeqKlaw7CanEditCell(TObject*, int ARow, int ACol, bool& CanEdit) {
  if (!KomorkaKlawisza(RodzinaKlawiatury::Xeq, ACol, ARow)) CanEdit = false;
}
void TOknoEdKlawTow::esgXeqKlaw7GetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor) {
  KluczEdytor(RodzinaKlawiatury::Xeq, ACol, ARow, AEditor);
}
void TOknoEdKlawTow::esgXeqKlaw7ComboChange(TObject*, int ACol, int ARow, int,
                                            const std::string& ASelection) {
  KluczCombo(RodzinaKlawiatury::Xeq, ACol, ARow, ASelection);
}
// Every cell of the Xeq key grid is centred both ways.
void TOknoEdKlawTow::esgXeqKlaw7GetAlignment(TObject*, int, int, TAlignment& HAlign,
                                             TVAlignment& VAlign) {
  HAlign = taCenter;
  VAlign = vtaCenter;
}

void TOknoEdKlawTow::esgKestrKlawSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
  KluczWybierz(RodzinaKlawiatury::Kestr, ACol, ARow, CanSelect);
}
void TOknoEdKlawTow::esgKestrKlawCanClickCell(TObject*, int ARow, int ACol, bool& Allow) {
  if (!KomorkaKlawisza(RodzinaKlawiatury::Kestr, ACol, ARow)) Allow = false;
}
void TOknoEdKlawTow::esgKestrKlawCanEditCell(TObject*, int ARow, int ACol, bool& CanEdit) {
  if (!KomorkaKlawisza(RodzinaKlawiatury::Kestr, ACol, ARow)) CanEdit = false;
}
void TOknoEdKlawTow::esgKestrKlawGetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor) {
  KluczEdytor(RodzinaKlawiatury::Kestr, ACol, ARow, AEditor);
}
void TOknoEdKlawTow::esgKestrKlawComboChange(TObject*, int ACol, int ARow, int,
                                             const std::string& ASelection) {
  KluczCombo(RodzinaKlawiatury::Kestr, ACol, ARow, ASelection);
}

void TOknoEdKlawTow::esgNuvoKlawSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
  KluczWybierz(RodzinaKlawiatury::Nuvo, ACol, ARow, CanSelect);
}
void TOknoEdKlawTow::esgNuvoKlawCanClickCell(TObject*, int ARow, int ACol, bool& Allow) {
  if (!KomorkaKlawisza(RodzinaKlawiatury::Nuvo, ACol, ARow)) Allow = false;
}
void TOknoEdKlawTow::esgNuvoKlawCanEditCell(TObject*, int ARow, int ACol, bool& CanEdit) {
  if (!KomorkaKlawisza(RodzinaKlawiatury::Nuvo, ACol, ARow)) CanEdit = false;
}
void TOknoEdKlawTow::esgNuvoKlawGetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor) {
  KluczEdytor(RodzinaKlawiatury::Nuvo, ACol, ARow, AEditor);
}
void TOknoEdKlawTow::esgNuvoKlawComboChange(TObject*, int ACol, int ARow, int,
                                            const std::string& ASelection) {
  KluczCombo(RodzinaKlawiatury::Nuvo, ACol, ARow, ASelection);
}
