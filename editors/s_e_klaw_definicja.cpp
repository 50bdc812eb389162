// The definition grids of the key-definition window: the chosen key level's label, kind and the
// rows of its kind, their editors, and the edited values going into the key level.
#include <algorithm>

#include "editors/odrzucony_wpis.h"
#include "editors/s_e_klaw.h"
#include "extgrid/interaction/grid_editors.h"
#include "platform/application.h"

namespace {

// Three references bound to the globals that hold one family's chosen key: its column, its row and
// its level number. Writing through them changes the globals themselves.
struct WybranyKlawisz {
  uint8_t& Kolumna;
  uint8_t& Wiersz;
  uint8_t& Poziom;
};

// Xeq and Kestr have their own globals. Every other family, which means Nuvo, falls to the default
// branch.
WybranyKlawisz Wybrany(RodzinaKlawiatury r) {
  switch (r) {
    case RodzinaKlawiatury::Xeq:
      return {GlobalACol, GlobalARow, GlobalIndex};
    case RodzinaKlawiatury::Kestr:
      return {GlobalAColKestr, GlobalARowKestr, GlobalIndexKestr};
    default:
      return {GlobalAColNuvo, GlobalARowNuvo, GlobalIndexNuvo};
  }
}

// The kind whose name cell (1, 1) holds.
TypDefinicji RodzajZKomorki(TExtStringGrid* g) {
  // The cell's text must equal a TablicaTypow entry exactly, trailing spaces included. The entry's
  // position is the kind.
  const auto i = std::find(TablicaTypow.begin(), TablicaTypow.end(), g->Cells(1, 1));
  // A cell text that is no kind name gives KL_BRAK.
  return i == TablicaTypow.end() ? KL_BRAK : static_cast<TypDefinicji>(i - TablicaTypow.begin());
}

// A level that is edited while no level is chosen; nothing of it reaches a table.
PojedynczaDefinicjaKlawisza& BezPoziomu() {
  // A single object is shared by every call. Each call resets it, so a reference returned earlier
  // is reset as well.
  static PojedynczaDefinicjaKlawisza d;
  d = PojedynczaDefinicjaKlawisza{};
  return d;
}

}  // namespace

// Loads the definition grid from the key level named Nazwa on key (ACol, ARow): its label in cell
// (1, 0), its kind in (1, 1) and the kind's rows below.
void TOknoEdKlawTow::WybierzPoziom(RodzinaKlawiatury r, int ACol, int ARow,
                                   const std::string& Nazwa) {
  TExtStringGrid* g = SiatkaDefinicji(r);
  // A value still in an editor belongs to the level shown until now.
  if (g->EditMode() && g->Row() >= 2) g->HideInplaceEdit();
  // The level is found by its name on the key, not by any stored level number.
  const int Poziom = PoziomONazwie(r, ACol, ARow, Nazwa);
  WybranyKlawisz w = Wybrany(r);
  // The choice is narrowed to uint8_t. Later saves look up the key through these globals.
  w.Kolumna = static_cast<uint8_t>(ACol);
  w.Wiersz = static_cast<uint8_t>(ARow);
  w.Poziom = static_cast<uint8_t>(Poziom);
  // Null when the key has no level of that name. Label and kind then come from a blank level.
  PojedynczaDefinicjaKlawisza* d = PoziomKlawisza(r, ACol, ARow, Poziom);
  g->setCells(1, 0, d ? d->NazwaKlawisza : "");
  g->ClearComboString();
  // Row 1's combo lists every kind, in TablicaTypow order.
  for (const std::string& t : TablicaTypow) g->AddComboString(t);
  PojedynczaDefinicjaKlawisza& l = d ? *d : BezPoziomu();
  // RodzajKlawisza indexes TablicaTypow directly. A blank level shows its default kind.
  g->setCells(1, 1, TablicaTypow[l.RodzajKlawisza]);
  // PokazWiersze writes this same kind back into the level, so the level itself does not change.
  PokazWiersze(r, l.RodzajKlawisza, l);
  g->RepaintCell(1, 1);
  g->update();
}

// Every value row, from row 2 on, is written through DefinicjaZapisz into the level that cell (1,
// 0) names. Callers run this before the label or the chosen key changes.
void TOknoEdKlawTow::ZatwierdzWidoczne(RodzinaKlawiatury r) {
  TExtStringGrid* g = SiatkaDefinicji(r);
  if (g->EditMode()) g->HideInplaceEdit();
  for (int w = 2; w < g->RowCount(); ++w) DefinicjaZapisz(r, 1, w, g->Cells(1, w));
}

// Reloads the grid for the key and level stored in the globals. When that level is gone, the label
// still shown in cell (1, 0) is looked up instead.
void TOknoEdKlawTow::PokazWybranyPoziom(RodzinaKlawiatury r) {
  WybranyKlawisz w = Wybrany(r);
  const PojedynczaDefinicjaKlawisza* d = PoziomKlawisza(r, w.Kolumna, w.Wiersz, w.Poziom);
  WybierzPoziom(r, w.Kolumna, w.Wiersz, d ? d->NazwaKlawisza : SiatkaDefinicji(r)->Cells(1, 0));
}

// Sets d's kind and rebuilds the grid as two fixed rows (label and kind) plus one row per
// definition row of that kind.
void TOknoEdKlawTow::PokazWiersze(RodzinaKlawiatury r, TypDefinicji Rodzaj,
                                  PojedynczaDefinicjaKlawisza& d) {
  TExtStringGrid* g = SiatkaDefinicji(r);
  // Rows that go away take an open editor with them; its value belongs to the kind left.
  if (g->EditMode() && g->Row() >= 2) g->HideInplaceEdit();
  PojedynczaDefinicjaKlawisza& Pokazany = d;
  // The kind is set before WierszeDefinicji runs, so the rows and their values follow the new
  // kind.
  Pokazany.RodzajKlawisza = Rodzaj;
  const std::vector<WierszDefinicji> Wiersze = WierszeDefinicji(r, Pokazany);
  // For example, 3 definition rows give 5 grid rows.
  g->SetRowCountEx(2 + static_cast<int>(Wiersze.size()));
  for (size_t i = 0; i < Wiersze.size(); ++i) {
    g->setCells(0, static_cast<int>(i) + 2, Wiersze[i].Naglowek);
    g->setCells(1, static_cast<int>(i) + 2, Wiersze[i].Wartosc);
  }
  // The grid is made tall enough for every row: with 5 rows and a default height of 20, that is 5
  // × 22 = 110 pixels.
  g->setHeight(g->GetRowCountEx() * (g->GetDefRowHeightEx() + 2));
}

void TOknoEdKlawTow::DefinicjaEdytor(RodzinaKlawiatury r, int ACol, int ARow,
                                     TEditorType& AEditor) {
  // Editors are chosen only for the value column. Row 1 (kind) and the rows below it take part,
  // while the label row does not.
  if (ACol != 1 || ARow < 1) return;
  TExtStringGrid* g = SiatkaDefinicji(r);
  // The rows depend on the kind currently shown in cell (1, 1), not on the kind stored in the
  // level.
  const EdytorWierszaDefinicji e = EdytorDefinicji(r, RodzajZKomorki(g), ARow);
  switch (e.Typ) {
    case EdytorWierszaDefinicji::Lista:
      AEditor = edComboList;
      g->ClearComboString();
      for (const std::string& p : e.Pozycje) g->AddComboString(p);
      break;
    case EdytorWierszaDefinicji::Spin:
      AEditor = edSpinEdit;
      g->SpinEdit()->setMinValue(e.Min);
      g->SpinEdit()->setMaxValue(e.Max);
      // The spin starts at 0 whatever the cell holds.
      g->SpinEdit()->setValue(0);
      break;
    // Any other editor type leaves AEditor as the grid set it.
    default:
      break;
  }
}

void TOknoEdKlawTow::DefinicjaCombo(RodzinaKlawiatury r, int ACol, int ARow, int AItemIndex) {
  // Only a choice in row 1 that falls within kind indices 0 to KL_NARZUT_KW counts.
  if (ACol != 1 || ARow != 1 || AItemIndex < 0 || AItemIndex >= static_cast<int>(KL_NARZUT_KW) + 1)
    return;
  WybranyKlawisz w = Wybrany(r);
  PojedynczaDefinicjaKlawisza* d =
      w.Poziom ? PoziomKlawisza(r, w.Kolumna, w.Wiersz, w.Poziom) : nullptr;
  PojedynczaDefinicjaKlawisza& l = d ? *d : BezPoziomu();
  // The chosen level's kind changes at once, before any value is saved.
  PokazWiersze(r, static_cast<TypDefinicji>(AItemIndex), l);
}

void TOknoEdKlawTow::DefinicjaZapisz(RodzinaKlawiatury r, int ACol, int ARow,
                                     const std::string& Value) {
  // Only value rows are stored. The label and kind rows are not stored here.
  if (ACol != 1 || ARow < 2) return;
  TExtStringGrid* g = SiatkaDefinicji(r);
  WybranyKlawisz w = Wybrany(r);
  // The level is found again from the label in cell (1, 0). A label with no level on the key gives
  // a null d.
  const int Poziom = PoziomONazwie(r, w.Kolumna, w.Wiersz, g->Cells(1, 0));
  PojedynczaDefinicjaKlawisza* d = PoziomKlawisza(r, w.Kolumna, w.Wiersz, Poziom);
  // A value outside its row's range is never stored cut to the level's width: the edit's
  // validation refuses it.
  if (!d || !OdmowaWartosciDefinicji(r, RodzajZKomorki(g), ARow, "", Value).empty()) return;
  // A text that is no number is not stored; the message comes from the application's handler,
  // and the grid's edit goes on undisturbed.
  Application->Invoke(g, [&] { ZapiszWartoscDefinicji(r, *d, ARow, Value); });
}

void TOknoEdKlawTow::DefinicjaSprawdz(RodzinaKlawiatury r, int ACol, int ARow,
                                      const std::string& Value, bool& Valid) {
  // Only value rows are checked. All other cells go on to DefinicjaZapisz, which ignores them.
  if (ACol == 1 && ARow >= 2) {
    TExtStringGrid* g = SiatkaDefinicji(r);
    const std::string Odmowa =
        OdmowaWartosciDefinicji(r, RodzajZKomorki(g), ARow, g->Cells(0, ARow), Value);
    if (!Odmowa.empty()) {
      // The cell and the level keep the value they had: the cell shows what a save writes.
      Valid = false;
      PowiedzOdrzuconyWpis(g, ACol, ARow, Odmowa);
      return;
    }
  }
  // A value that passed the check is stored at once.
  DefinicjaZapisz(r, ACol, ARow, Value);
}

// The label cell (1, 0) cannot be clicked. Allow is only ever cleared, never set.
void TOknoEdKlawTow::esgDefinicjaCanClickCell(TObject*, int ARow, int ACol, bool& Allow) {
  if (ACol == 1 && ARow == 0) Allow = false;
}
void TOknoEdKlawTow::esgDefinicjaCanEditCell(TObject*, int ARow, int ACol, bool& CanEdit) {
  if (ACol == 1 && ARow == 0) CanEdit = false;
}
void TOknoEdKlawTow::esgDefinicjaGetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor) {
  DefinicjaEdytor(RodzinaKlawiatury::Xeq, ACol, ARow, AEditor);
}
void TOknoEdKlawTow::esgDefinicjaComboChange(TObject*, int ACol, int ARow, int AItemIndex,
                                             const std::string&) {
  DefinicjaCombo(RodzinaKlawiatury::Xeq, ACol, ARow, AItemIndex);
}
void TOknoEdKlawTow::esgDefinicjaSetEditText(TObject*, int ACol, int ARow,
                                             const std::string& Value) {
  DefinicjaZapisz(RodzinaKlawiatury::Xeq, ACol, ARow, Value);
}
void TOknoEdKlawTow::esgDefinicjaCellValidate(TObject*, int ACol, int ARow, std::string& Value,
                                              bool& Valid) {
  DefinicjaSprawdz(RodzinaKlawiatury::Xeq, ACol, ARow, Value, Valid);
}

// The Kestr grid keeps the same rules as the Xeq grid for the label cell.
void TOknoEdKlawTow::esgDefinicjaKestrCanClickCell(TObject* Sender, int ARow, int ACol,
                                                   bool& Allow) {
  esgDefinicjaCanClickCell(Sender, ARow, ACol, Allow);
}
void TOknoEdKlawTow::esgDefinicjaKestrCanEditCell(TObject* Sender, int ARow, int ACol,
                                                  bool& CanEdit) {
  esgDefinicjaCanEditCell(Sender, ARow, ACol, CanEdit);
}
void TOknoEdKlawTow::esgDefinicjaKestrGetEditorType(TObject*, int ACol, int ARow,
                                                    TEditorType& AEditor) {
  DefinicjaEdytor(RodzinaKlawiatury::Kestr, ACol, ARow, AEditor);
}
void TOknoEdKlawTow::esgDefinicjaKestrComboChange(TObject*, int ACol, int ARow, int AItemIndex,
                                                  const std::string&) {
  DefinicjaCombo(RodzinaKlawiatury::Kestr, ACol, ARow, AItemIndex);
}
void TOknoEdKlawTow::esgDefinicjaKestrSetEditText(TObject*, int ACol, int ARow,
                                                  const std::string& Value) {
  DefinicjaZapisz(RodzinaKlawiatury::Kestr, ACol, ARow, Value);
}
void TOknoEdKlawTow::esgDefinicjaKestrCellValidate(TObject*, int ACol, int ARow, std::string& Value,
                                                   bool& Valid) {
  DefinicjaSprawdz(RodzinaKlawiatury::Kestr, ACol, ARow, Value, Valid);
}

// The Nuvo handlers pass RodzinaKlawiatury::Nuvo to the same shared methods.
void TOknoEdKlawTow::esgDefinicjaNuvoQozGetEditorType(TObject*, int ACol, int ARow,
                                                      TEditorType& AEditor) {
  DefinicjaEdytor(RodzinaKlawiatury::Nuvo, ACol, ARow, AEditor);
}
void TOknoEdKlawTow::esgDefinicjaNuvoQozComboChange(TObject*, int ACol, int ARow, int AItemIndex,
                                                    const std::string&) {
  DefinicjaCombo(RodzinaKlawiatury::Nuvo, ACol, ARow, AItemIndex);
}
void TOknoEdKlawTow::esgDefinicjaNuvoQozSetEditText(TObject*, int ACol, int ARow,
                                                    const std::string& Value) {
  DefinicjaZapisz(RodzinaKlawiatury::Nuvo, ACol, ARow, Value);
}
void TOknoEdKlawTow::esgDefinicjaNuvoQozCellValidate(TObject*, int ACol, int ARow,
                                                     std::string& Value, bool& Valid) {
  DefinicjaSprawdz(RodzinaKlawiatury::Nuvo, ACol, ARow, Value, Valid);
}
