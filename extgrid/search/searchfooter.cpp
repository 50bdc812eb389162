// The grid's side of the search footer: searching as one types, stepping through the matches,
// highlighting them, and applying the footer's settings to its panel.
#include "extgrid/search/searchfooter.h"

#include "extgrid/ExtGrid.h"
#include "extgrid/search/SearchPanel.h"
#include "platform/codepage.h"

// Copies look, captions, hints, search options, Visible and font, then announces once, so the grid
// reapplies everything in one pass. AutoSearch, AutoThemeAdapt, LastSearch and OnChange keep the
// target's own values.
void TSearchFooter::Assign(const TSearchFooter& Source) {
  Color = Source.Color;
  ColorTo = Source.ColorTo;
  FindNextCaption = Source.FindNextCaption;
  FindPrevCaption = Source.FindPrevCaption;
  HighLightCaption = Source.HighLightCaption;
  MatchCaseCaption = Source.MatchCaseCaption;
  HintClose = Source.HintClose;
  HintFindNext = Source.HintFindNext;
  HintFindPrev = Source.HintFindPrev;
  HintHighlight = Source.HintHighlight;
  ShowClose = Source.ShowClose;
  ShowFindNext = Source.ShowFindNext;
  ShowFindPrev = Source.ShowFindPrev;
  ShowHighLight = Source.ShowHighLight;
  ShowMatchCase = Source.ShowMatchCase;
  SearchActiveColumnOnly = Source.SearchActiveColumnOnly;
  SearchMatchStart = Source.SearchMatchStart;
  SearchColumn = Source.SearchColumn;
  Visible = Source.Visible;
  Font.Assign(Source.Font);
  Changed();
}

// The panel must exist before SearchChanged runs, since SearchChanged returns at once without it.
// The final call applies the current settings to the new panel.
void TExtStringGrid::initSearchFooter() {
  FSearchPanel = new TSearchPanel(this);
  FSearchPanel->OnEditChange = [this](TObject*) { SearchEditChange(); };
  FSearchPanel->OnForwardClick = [this](TObject*) { SearchForward(); };
  FSearchPanel->OnBackwardClick = [this](TObject*) { SearchBackward(); };
  FSearchPanel->OnExitClick = [this](TObject*) { SearchExit(); };
  FSearchPanel->OnHighLightClick = [this](TObject*) { SearchHighLight(); };
  SearchFooter.OnChange = [this] { SearchChanged(); };
  SearchChanged();
}

// Every footer search moves to its match. While highlighting is on, tags are ignored, so the "hi"
// tags that HilightInGrid writes into cells do not hide a match. A valid SearchColumn sets
// FindCol, and fnFindInPresetCol then overrides the current-column option in FindInternal.
TFindParams TExtStringGrid::footerFindParams(bool Backward) {
  TFindParams p{fnAutoGoto};
  if (Backward) p += fnBackward;
  if (FSearchPanel->FHiliteButton->isChecked()) p += fnIgnoreHTMLTags;
  if (FSearchPanel->FMatchCase->Checked()) p += fnMatchCase;
  if (SearchFooter.SearchActiveColumnOnly) p += fnFindInCurrentCol;
  if (SearchFooter.SearchMatchStart) p += fnMatchStart;
  if (SearchFooter.SearchColumn >= 0 && SearchFooter.SearchColumn < ColCount()) {
    FindCol = SearchFooter.SearchColumn;
    p += fnFindInPresetCol;
  }
  return p;
}

// Scrolls two rows when the cursor row lies in the last two visible rows and not every row fits.
// For example, TopRow 10 with 20 visible rows and Row 29 gives a TopRow of 12, capped at
// RowCount() minus visible.
void TExtStringGrid::footerTopRow() {
  // The row must not stand under the footer.
  const int visible = VisibleRowCount();
  if (Row() > TopRow() + visible - 2 && visible + FixedRows() < RowCount())
    setTopRow(std::min(TopRow() + 2, RowCount() - visible));
}

// The handler may clear defaultSearch to take over. Each edit searches from the area's start, so
// the text always finds its first match. Old highlights are removed before new ones are drawn for
// the new text. A red edit means no match.
void TExtStringGrid::SearchEditChange() {
  const std::string text = FSearchPanel->FEdit->Text();
  bool defaultSearch = true;
  if (OnSearchEditChange) OnSearchEditChange(this, text, defaultSearch);
  if (!defaultSearch || !SearchFooter.AutoSearch) return;
  if (text.empty()) {
    FSearchPanel->setEditColor(clWindow);
    UnHilightInGrid(false);
    return;
  }
  TPoint res{-1, -1};
  Find({-1, -1}, text, footerFindParams(false), res);
  SearchCell = res;
  DoSearchFooterAction(text, res.X, res.Y, saFindFirst);
  if (res.X == -1) {
    FSearchPanel->setEditColor(clRed);
    UnHilightInGrid(false);
  } else {
    FSearchPanel->setEditColor(clWindow);
    ScrollInView(res.X, res.Y);
    UnHilightInGrid(false);
    if (FSearchPanel->FHiliteButton->isChecked()) HilightInGrid(false, false, text);
  }
  footerTopRow();
}

// Steps on from SearchCell, so after a miss SearchCell is {-1, -1} and the next step begins at the
// area's start. Without AutoSearch, a text that differs from LastSearch also restarts.
// footerTopRow runs before the scroll when going back and after it when going forward.
void TExtStringGrid::footerStep(bool Backward) {
  const std::string text = FSearchPanel->FEdit->Text();
  if (!SearchFooter.AutoSearch) {
    if (text != SearchFooter.LastSearch) SearchCell = {-1, -1};
    SearchFooter.LastSearch = text;
  }
  TPoint res{-1, -1};
  Find(SearchCell, text, footerFindParams(Backward), res);
  SearchCell = res;
  if (Backward) footerTopRow();
  if (res.X != -1) ScrollInView(res.X, res.Y);
  if (!Backward) footerTopRow();
  DoSearchFooterAction(text, res.X, res.Y, Backward ? saFindPrevious : saFindNext);
}

void TExtStringGrid::SearchForward() {
  footerStep(false);
}

void TExtStringGrid::SearchBackward() {
  footerStep(true);
}

// The close handler runs while the footer is still visible. Hiding it goes through OnChange into
// SearchChanged.
void TExtStringGrid::SearchExit() {
  if (OnSearchFooterClose) OnSearchFooterClose(this);
  SearchFooter.setVisible(false);
}

void TExtStringGrid::SearchHighLight() {
  if (FSearchPanel->FHiliteButton->isChecked())
    HilightInGrid(false, false, FSearchPanel->FEdit->Text());
  else
    UnHilightInGrid(false);
}

void TExtStringGrid::SearchChanged() {
  TSearchPanel* p = FSearchPanel;
  if (!p) return;
  const TSearchFooter& f = SearchFooter;
  // Must run before setVisible below, while the panel still shows. It removes the highlights when
  // the footer is hidden with highlighting on.
  if (p->FHiliteButton->isChecked() && p->isVisible() && !f.Visible) UnHilightInGrid(false);
  p->Color = f.Color;
  p->ColorTo = f.ColorTo;
  p->FForwardButton->setText(toQ(f.FindNextCaption));
  p->FBackwardButton->setText(toQ(f.FindPrevCaption));
  p->FMatchCase->setCaption(f.MatchCaseCaption);
  p->FHiliteButton->setText(toQ(f.HighLightCaption));
  p->FForwardButton->setToolTip(toQ(f.HintFindNext));
  p->FBackwardButton->setToolTip(toQ(f.HintFindPrev));
  p->FExitButton->setToolTip(toQ(f.HintClose));
  p->FHiliteButton->setToolTip(toQ(f.HintHighlight));
  p->setFont(f.Font.qfont());

  bool flat = ControlLook.ControlStyle == csFlat;
  if (FAutoThemeAdapt) flat = true;
  for (QToolButton* b : {p->FForwardButton, p->FBackwardButton, p->FHiliteButton})
    b->setAutoRaise(flat);

  p->FHiliteButton->setVisible(f.ShowHighLight);
  p->FExitButton->setVisible(f.ShowClose);
  p->FMatchCase->setVisible(f.ShowMatchCase);
  p->FBackwardButton->setVisible(f.ShowFindPrev);
  p->FForwardButton->setVisible(f.ShowFindNext);
  // Fixed pixel layout, with each hidden control sized to height 0. The match case box moves 95 px
  // left when the highlight button is hidden. The panel is 32 px high when visible, and Place then
  // docks it.
  p->FMatchCase->move(f.ShowHighLight ? 425 : 330, 8);
  p->FForwardButton->resize(90, f.ShowFindNext ? 23 : 0);
  p->FBackwardButton->resize(90, f.ShowFindPrev ? 23 : 0);
  p->FHiliteButton->resize(90, f.ShowHighLight ? 23 : 0);
  p->FMatchCase->resize(p->FMatchCase->width(), f.ShowMatchCase ? 17 : 0);
  p->resize(p->width(), f.Visible ? 32 : 0);
  p->setVisible(f.Visible);
  p->Place();
  p->update();
}
