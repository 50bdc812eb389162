// The text editor of the advanced grid's cells.
#include "extgrid/interaction/inplace_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "gridbase/ExtUtil.h"
#include "platform/beep.h"
#include "platform/codepage.h"
#include "platform/gridleave.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"

namespace {
void messageBeep() {
  Beep(0, 0);
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// The editor's whole text replaced as if typed over, so that Ctrl+Z takes the change back.
void ReplaceAllAsTyped(TInplaceEdit* e, const std::string& t) {
  // An equal text makes no change and no undo step.
  if (e->Text() == t) return;
  e->SelectAll();
  e->InsertText(t);
  // A text the editor's mask refuses to take as typed is still the editor's to show.
  if (e->Text() != t) e->SetText(t);
}
}  // namespace

// Control characters and digits always pass. Positive numbers take nothing else, and whole numbers
// take only a '-' at the start when there is none yet. Float cells take one decimal separator:
// with "1.5", '.' as the separator and nothing selected, a second '.' is refused without a beep. A
// selection holding the separator lets it be retyped.
bool NumberCharOk(char Key, TEditorType kind, const std::string& t, int caret,
                  const std::string& sel) {
  const auto k = static_cast<unsigned char>(Key);
  // Control characters are the editor's keys (Backspace, Tab, Enter, Escape, Ctrl+C/V/X/Z).
  const bool control = k < 32;
  const bool hasMinus = t.find('-') != std::string::npos;
  if (control || isDigit(Key)) return true;
  if (kind == edPositiveNumeric) {
    messageBeep();
    return false;
  }
  if (kind == edNumeric) {
    if (Key == '-' && caret == 0 && !hasMinus) return true;
    messageBeep();
    return false;
  }
  if (Key == DecimalSeparator) {
    const bool twice = t.find(DecimalSeparator) != std::string::npos &&
                       sel.find(DecimalSeparator) == std::string::npos;
    return !twice;
  }
  // The thousand separator is checked before ',' and '.', so whichever of them it is gets refused.
  if (Key == ThousandSeparator) return false;
  if (Key == '-') {
    if ((caret == 0 && !hasMinus) || sel.find('-') != std::string::npos) return true;
    messageBeep();
    return false;
  }
  if (Key == ',' || Key == '.') return true;
  // Any other character passes only while Ctrl is held.
  return KeyboardShiftState().Contains(ssCtrl);
}

std::string OneLinePaste(std::string s) {
  s = OneLineText(s);
  // OneLineText flattens the text first; any control character left becomes a blank.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return s;
}

// CR, LF and CRLF each become one CRLF, and other control characters become blanks: "a\nb\r\nc"
// gives "a\r\nb\r\nc".
std::string MultiLinePaste(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    }
  }
  return out;
}

bool AllowCellPaste(TExtStringGrid* grid, TObject* Sender, std::string& S) {
  bool Allow = true;
  // OnClipboardPaste decides first; OnClipboardBeforePasteCell runs only if that allows, and may
  // change S, which is passed by reference.
  if (grid->OnClipboardPaste) grid->OnClipboardPaste(Sender, Allow);
  if (Allow && grid->OnClipboardBeforePasteCell)
    grid->OnClipboardBeforePasteCell(Sender, grid->Col(), grid->Row(), S, Allow);
  return Allow;
}

// Only the part before the first ';' counts, minus the '!', '>' and '<' marks: "000-00;1;_" gives
// 6.
int MaskLength(const std::string& mask) {
  const std::string body = mask.substr(0, mask.find(';'));
  return static_cast<int>(std::count_if(body.begin(), body.end(),
                                        [](char c) { return c != '!' && c != '>' && c != '<'; }));
}

std::string ClipboardText() {
  return fromQ(QGuiApplication::clipboard()->text());
}

TExtInplaceEdit::TExtInplaceEdit(TExtStringGrid* grid) : TInplaceEdit(grid), FGrid(grid) {}

void TExtInplaceEdit::UpdateContents() {
  // FNoEditChange is set during the refill so that loading the cell raises no OnEditChange.
  FGrid->FNoEditChange = true;
  TInplaceEdit::UpdateContents();
  setPasswordChar(FGrid->FEditControl == edPassword ? FGrid->PasswordChar : 0);
  setMultiLine(multiLineCell(), FGrid->GetWordWrapEx());
  // A multi-line editor takes its text again from GetEditText after the base refill.
  if (MultiLine()) SetText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
  const bool right =
      FGrid->GetCellAlignment(FGrid->RemapCol(FGrid->Col()), FGrid->Row()).HAlign == taRightJustify;
  SetTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) |
                   (MultiLine() ? Qt::AlignTop : Qt::AlignVCenter));
  // The edited cell is saved so that LeaveCell and DoneEditing act on it even after the grid's
  // current cell moves.
  FColE = FGrid->Col();
  FRowE = FGrid->Row();
  FGrid->FNoEditChange = false;
}

bool TExtInplaceEdit::LineBreakKind(TEditorType k) {
  return k == edNormal || k == edCapital || k == edMixedCase || k == edLowerCase ||
         k == edUpperCase;
}

bool TExtInplaceEdit::multiLineCell() const {
  if (!LineBreakKind(FGrid->FEditControl)) return false;
  if (FGrid->Multilinecells) return true;
  // Wrapped lines are edited as lines only where the cell shows more than one of them.
  if (!FGrid->GetWordWrapEx()) return false;
  const TRect r = FGrid->CellRect(FGrid->Col(), FGrid->Row());
  // With a line spacing of 16 px, the cell must be at least 34 px high.
  return r.Height() >= 2 * QFontMetrics(font()).lineSpacing() + 2;
}

void TExtInplaceEdit::growRow() {
  // The appended CRLF counts the line about to be added. Below the row's line maximum the row
  // autosizes; otherwise it is sized to that many lines plus twice the vertical offset.
  const int lines = LinesInText(Text() + "\r\n", true);
  if (lines < FGrid->MaxLinesInRow(FGrid->Row()))
    FGrid->AutoSizeRow(FGrid->Row());
  else
    FGrid->SizeToLines(FGrid->Row(), lines, 2 * FGrid->XYOffset.Y);
  if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, FGrid->Row());
}

void TExtInplaceEdit::Change() {
  if (!FGrid->FNoEditChange && FGrid->OnEditChange)
    FGrid->OnEditChange(FGrid, FGrid->Col(), FGrid->Row(), Text());
}

void TExtInplaceEdit::selectOrEnd() {
  if (FGrid->Navigation.EditSelectAll)
    SelectAll();
  else
    setSelStart(static_cast<int>(Text().size()));
}

void TExtInplaceEdit::restore(const std::string& old) {
  SetText(old);
  selectOrEnd();
  Invalidate();
  // FOldCellText is set back to the value read before validation.
  FGrid->FOldCellText = old;
}

bool TExtInplaceEdit::commit() {
  const std::string s = Text();
  // FValidating is on only while the text is written to the cell. A refused text restores the old
  // one, and commit returns false.
  FGrid->FValidating = true;
  FGrid->SetCurrentCell(s);
  FGrid->FValidating = false;
  const std::string old = FGrid->FOldCellText;
  if (!FGrid->ValidateCell(s)) {
    restore(old);
    return false;
  }
  return true;
}

void TExtInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  // dropChar_ names the character KeyPress must swallow after this key. FSelKeyDown keeps the
  // caret as the key went down, for cursorWalk.
  dropChar_ = 0;
  FSelKeyDown = SelStart();
  // Erasing turns off the lookup completion in DoChange, so erased text is not filled in again;
  // Enter, Up and Down leave the mode as it was.
  if (Key == VK_BACK || Key == VK_DELETE)
    Workmode = false;
  else if (Key != VK_RETURN && Key != VK_UP && Key != VK_DOWN)
    Workmode = true;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: {
      const bool atEdge = Key == VK_LEFT ? SelStart() == 0 && SelLength() == 0
                                         : SelStart() == static_cast<int>(Text().size());
      // Shift+Left at the start, or Shift+Right at the end, commits and closes the edit; the key
      // is used up even when the commit is refused.
      if (atEdge && Shift.Contains(ssShift) && FGrid->Navigation.CursorWalkEditor) {
        if (commit()) {
          SetText(FGrid->FNewCellText);
          FGrid->HideInplaceEdit();
          FGrid->SetFocus();
        }
        Key = 0;
        return;
      }
      break;
    }
    case VK_ESCAPE:
      // Escape brings back FCellCache before hiding, so typing is thrown away.
      SetText(FGrid->FCellCache);
      FGrid->HideInplaceEdit();
      Key = 0;
      return;
    case VK_RETURN:
      // A Ctrl+Enter that is not allowed does nothing, and its '\r' character is dropped too.
      if (ctrl && !FGrid->Navigation.AllowCtrlEnter) {
        Key = 0;
        dropChar_ = '\r';
        return;
      }
      if (MultiLine() && (ctrl || Shift.Contains(ssShift)) && FGrid->SizeWhileTyping.Height &&
          FGrid->Multilinecells)
        growRow();
      // KeyDown returns with the key still set, so its '\r' reaches KeyPress, which puts in the
      // CRLF.
      if (MultiLine() &&
          (ctrl ? FGrid->Navigation.AllowCtrlEnter : FGrid->Navigation.LineFeedOnEnter)) {
        lineBreak_ = true;
        return;
      }
      // Plain Enter validates here. A refusal keeps the edit open and drops the '\r'; an
      // acceptance shows the cell's stored text before the grid moves on.
      if (!ctrl && !FGrid->Navigation.LineFeedOnEnter) {
        const std::string old = FGrid->FOldCellText;
        if (!FGrid->ValidateCell(Text())) {
          // The grid has reopened the editor on what the cell holds now: its old text, or the
          // handler's correction.
          if (isVisible()) {
            SetText(FGrid->GetCurrentCell());
            selectOrEnd();
          }
          FGrid->FOldCellText = old;
          dropChar_ = '\r';
          Key = 0;
          return;
        }
        SetText(FGrid->GetCurrentCell());
      }
      break;
    case VK_TAB:
      // Tab with goTabs moves on only after validation; a refusal shows the cell's current text.
      // The '\t' is dropped either way.
      if (FGrid->Options().Contains(goTabs)) {
        if (FGrid->ValidateCell(Text())) {
          FGrid->HideInplaceEdit();
          FGrid->TabEdit(Shift.Contains(ssShift));
        } else if (isVisible()) {
          SetText(FGrid->GetCurrentCell());
          selectOrEnd();
        }
        dropChar_ = '\t';
        Key = 0;
        return;
      }
      break;
    case VK_UP:
    case VK_DOWN:
      // Between the lines of a multi-line text the caret moves within the editor.
      if (!(Key == VK_UP ? CaretOnFirstLine() : CaretOnLastLine())) return;
      // A refused commit at the first or last line keeps the editor and the row.
      if (!commit()) {
        Key = 0;
        return;
      }
      SetText(FGrid->FNewCellText);
      break;
    case VK_HOME:
      if (!ctrl && !Shift.Contains(ssShift)) setSelStart(0);
      break;
    case VK_END:
      if (!ctrl && !Shift.Contains(ssShift)) setSelStart(static_cast<int>(Text().size()));
      break;
    default:
      break;
  }
  // Unless Ctrl+Enter is allowed, Enter clears FEditing before the grid and the base class handle
  // the key.
  if (Key == VK_RETURN && !FGrid->Navigation.AllowCtrlEnter) FGrid->FEditing = false;
  FGrid->EditKeyDown(Key, Shift);
  const bool vertical = Key == VK_UP || Key == VK_DOWN;
  TInplaceEdit::KeyDown(Key, Shift);
  if (vertical && FGrid->MouseActions.DisjunctRowSelect) {
    // The disjunct row selection follows the current row only.
    for (int r = 0; r < FGrid->RowCount(); ++r) FGrid->setRowSelect(r, false);
    FGrid->setRowSelect(FGrid->Row(), true);
  }
}

bool TExtInplaceEdit::filterChar(char& Key) {
  // Only a '.' from the keypad becomes the decimal separator. The flag is reset for each
  // character, so it holds for one only.
  if (keypadDot_ && Key == '.' && FGrid->ExcelStyleDecimalSeparator) Key = DecimalSeparator;
  keypadDot_ = false;
  const std::string t = Text();
  const int caret = SelStart();
  const std::string sel = SelText();
  switch (FGrid->FEditControl) {
    case edNormal:
    case edPassword:
      return true;
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
      return NumberCharOk(Key, FGrid->FEditControl, t, caret, sel);
    case edCapital:
    case edUpperCase:
      Key = UpperCase(std::string(1, Key))[0];
      return true;
    case edLowerCase:
      Key = LowerCase(std::string(1, Key))[0];
      return true;
    case edMixedCase:
      return true;
    // Editor types not listed here refuse every character.
    default:
      return false;
  }
}

// The order is: the pending line break, the dropped character, the filter, the Enter check and
// then mixed case.
void TExtInplaceEdit::KeyPress(char& Key) {
  if (lineBreak_ && Key == '\r') {
    lineBreak_ = false;
    Key = 0;
    // When the grid refuses changes, the line break is dropped without inserting anything.
    if (!FGrid->CanEditModify()) return;
    InsertText("\r\n");
    if (FGrid->FEditControl == edMixedCase) ReplaceAllAsTyped(this, ShiftCase(Text()));
    return;
  }
  lineBreak_ = false;
  if (dropChar_ != 0 && Key == dropChar_) {
    dropChar_ = 0;
    Key = 0;
    return;
  }
  dropChar_ = 0;
  if (!filterChar(Key)) {
    Key = 0;
    return;
  }
  // A '\r' that reaches here is validated when Enter does not add lines; a refusal shows the
  // cell's current text.
  if (Key == '\r' && !FGrid->Navigation.LineFeedOnEnter && !FGrid->ValidateCell(Text())) {
    SetText(FGrid->GetCurrentCell());
    Key = 0;
    return;
  }
  // Mixed case is decided before the base call, which may clear Key.
  const bool mixed = FGrid->FEditControl == edMixedCase && static_cast<unsigned char>(Key) >= 32;
  TInplaceEdit::KeyPress(Key);
  if (mixed && Key != 0 && isVisible()) {
    // Typed here so that the whole text can take proper case after the insertion.
    const int caret = SelStart();
    InsertText(std::string(1, Key));
    ReplaceAllAsTyped(this, ShiftCase(Text()));
    setSelStart(caret + 1);
    // Key is cleared because the character is already inserted, so it is not typed twice.
    Key = 0;
  }
}

// The selection is replaced by S. A replaced selection leaves S selected; otherwise the caret
// follows S. For example, "abcd" with 2 characters selected from 1 and S "XY" gives "aXYd" with
// start 1 and length 2.
std::string TExtInplaceEdit::InsertString(const std::string& S, int& selStart,
                                          int& selLength) const {
  std::string t = Text();
  const int p = SelStart();
  const int len = SelLength();
  t.replace(static_cast<size_t>(p), static_cast<size_t>(len), S);
  selStart = len > 0 ? p : p + static_cast<int>(S.size());
  selLength = len > 0 ? static_cast<int>(S.size()) : 0;
  return t;
}

void TExtInplaceEdit::WMPaste() {
  std::string s = ClipboardText();
  if (s.empty()) return;
  if (!AllowCellPaste(FGrid, this, s)) return;
  // Pasting goes through the filter of typing; line breaks stay where the editor holds lines.
  if (MultiLine())
    s = MultiLinePaste(s);
  else
    s = OneLinePaste(s);
  switch (FGrid->FEditControl) {
    case edCapital:
    case edUpperCase:
      s = UpperCase(s);
      break;
    case edLowerCase:
      s = LowerCase(s);
      break;
    default:
      break;
  }
  // A paste past the grid's limit is refused whole, told at the cell.
  if (RefusePasteOverLimit(MultiLine() ? MultiLineWidget() : this, FGrid->MaxEditLength(), toQ(s)))
    return;
  int selStart = 0;
  int selLength = 0;
  std::string t = InsertString(s, selStart, selLength);
  // The numeric checks apply to the whole resulting text, so a paste that makes it non-numeric is
  // dropped.
  switch (FGrid->FEditControl) {
    case edNumeric:
    case edPositiveNumeric:
      if (IsType(t) != atNumeric) return;
      break;
    case edFloat:
      if (IsType(t) != atNumeric && IsType(t) != atFloat) return;
      break;
    case edMixedCase:
      t = ShiftCase(t);
      break;
    default:
      break;
  }
  ReplaceAllAsTyped(this, t);
  // The grid's edit cell takes the pasted text at once.
  FGrid->SetEditCell(t);
  if (selLength > 0)
    SetSel(selStart, selLength);
  else
    setSelStart(selStart);
}

void TExtInplaceEdit::WMCopy() {
  bool Allow = true;
  // OnClipboardCopy may forbid the copy; the cut below follows the same rule.
  if (FGrid->OnClipboardCopy) FGrid->OnClipboardCopy(this, Allow);
  if (Allow) TInplaceEdit::WMCopy();
}

void TExtInplaceEdit::WMCut() {
  bool Allow = true;
  if (FGrid->OnClipboardCut) FGrid->OnClipboardCut(this, Allow);
  if (Allow) TInplaceEdit::WMCut();
}

void TExtInplaceEdit::DblClick() {
  TInplaceEdit::DblClick();
  // OnDblClickCell takes the row before the column.
  if (FGrid->OnDblClickCell) FGrid->OnDblClickCell(FGrid, FGrid->Row(), FGrid->Col());
}

void TExtInplaceEdit::DoChange() {
  // Completion runs only while typing forward, with nothing selected, the lookup on and its list
  // not empty.
  if (!Workmode || SelLength() > 0 || !FGrid->Lookup || FGrid->LookupItems().Count() == 0) return;
  const int caret = SelStart();
  if (caret <= 0) return;
  const bool cs = FGrid->LookupCaseSensitive;
  const std::string text = Text();
  const std::string typed = text.substr(0, static_cast<size_t>(caret));
  const std::string prefix = cs ? typed : UpperCase(typed);
  const TStrings& items = FGrid->LookupItems();
  // The first item that starts with the typed text wins, ignoring case unless LookupCaseSensitive
  // is set. The typed part stays as typed and the rest comes from the item, with anything after
  // the caret dropped. For example, typed "ap" with the item "Apple" gives "apple" with "ple"
  // selected; the result is cut to 255 characters.
  for (int i = 0; i < items.Count(); ++i) {
    const std::string item = items.Get(i);
    const std::string it = cs ? item : UpperCase(item);
    if (it.size() < prefix.size() || it.compare(0, prefix.size(), prefix) != 0) continue;
    std::string t = typed + item.substr(typed.size());
    if (t.size() > 255) t.resize(255);
    SetText(t);
    SetSel(static_cast<int>(typed.size()),
           static_cast<int>(t.size()) - static_cast<int>(typed.size()));
    return;
  }
}

bool TExtInplaceEdit::cursorWalk(Word Key, TShiftState Shift) {
  if (!FGrid->Navigation.CursorWalkEditor) return false;
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return false;
  if (SelLength() > 0) return false;
  const int caret = SelStart();
  const int len = static_cast<int>(Text().size());
  // Left walks only when the caret was already at 0 as the key went down, so the press that brings
  // it to 0 does not leave.
  const bool left = Key == VK_LEFT && FSelKeyDown == 0 && caret == 0;
  const bool right = Key == VK_RIGHT && caret == len;
  if (!left && !right) return false;
  TExtStringGrid* g = FGrid;
  const int rcol = g->RemapCol(g->Col());
  const TPoint span = g->CellSpan(rcol, g->Row());
  // Right skips the cell's span: at column 3 with span 1 the next column is 5.
  const int next = right ? g->Col() + span.X + 1 : g->Col() - 1;
  const bool staticNext =
      right ? next < g->ColCount() - g->FixedRightCols() &&
                  g->HasStaticEdit(g->RemapCol(next), g->Row())
            : g->Col() > g->FixedCols() && g->HasStaticEdit(g->RemapCol(next), g->Row());
  // A neighbour with a static editor is reached only after validation. Otherwise AdvanceEdit runs
  // with the direction forced to left-right, and the direction is set back after.
  if (staticNext) {
    if (g->ValidateCell(Text())) {
      g->HideInplaceEdit();
      g->setCol(next);
    }
  } else {
    if (left && g->ValidateCell(Text())) g->HideInplaceEdit();
    const TAdvanceDirection dir = g->Navigation.AdvanceDirection;
    g->Navigation.AdvanceDirection = adLeftRight;
    g->AdvanceEdit(g->Col(), g->Row(), true, true, right, false, true);
    g->Navigation.AdvanceDirection = dir;
  }
  // The walk then opens the editor in the new cell or leaves the grid out of editing; the key is
  // always used up.
  if (g->Navigation.CursorWalkAlwaysEdit) {
    if (!g->EditMode()) g->ShowInplaceEdit();
  } else {
    g->HideInplaceEdit();
  }
  return true;
}

void TExtInplaceEdit::KeyUp(Word& Key, TShiftState Shift) {
  if ((Key == VK_LEFT || Key == VK_RIGHT) && cursorWalk(Key, Shift)) {
    Key = 0;
    return;
  }
  TInplaceEdit::KeyUp(Key, Shift);
  // The rest applies only while the editor is still shown after the base key handling.
  if (!isVisible()) return;
  DoChange();
  if (FGrid->SizeWhileTyping.Width) FGrid->SizeToWidth(FGrid->Col(), true);
  if (FGrid->SizeWhileTyping.Height && FGrid->GetWordWrapEx()) {
    FGrid->AutoSizeRow(FGrid->Row());
    if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, FGrid->Row());
  }
  const std::string t = Text();
  if (SelStart() > 0) FGrid->EditProgress(t, TPoint{0, 0}, SelStart());
  // A formula's references are picked by selecting cells.
  FGrid->SetCellSelectMode(!t.empty() && t[0] == '=');
}

void TExtInplaceEdit::focusInEvent(QFocusEvent* e) {
  TInplaceEdit::focusInEvent(e);
  FGrid->FNoEditChange = false;
  // A masked editor entered without a mouse press selects its first position when ImproveMaskSel
  // is set.
  if (!EditMask().empty() && !FGrid->LButFlg && FGrid->Navigation.ImproveMaskSel) {
    SetSel(0, 1);
    return;
  }
  if (!FGrid->Navigation.EditSelectAll) setSelStart(static_cast<int>(Text().size()));
  // After a mouse press the caret goes to the click point, if that lies in the editor, and the
  // flag is cleared.
  if (FGrid->LButFlg) {
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (rect().contains(p)) CaretToPoint(p);
    FGrid->LButFlg = false;
  }
}

void TExtInplaceEdit::keyPressEvent(QKeyEvent* e) {
  // The keypad flag is set before the base call, whose KeyPress reaches filterChar.
  keypadDot_ = (e->modifiers() & Qt::KeypadModifier) &&
               (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma);
  const bool typed = !e->text().isEmpty() && e->text().at(0).unicode() >= 32;
  TInplaceEdit::keyPressEvent(e);
  // A masked field filled to its end moves on as Enter would.
  if (typed && isVisible() && FGrid->Navigation.AdvanceAuto && !EditMask().empty()) {
    const std::string t = Text();
    // The mask is full when the text is at least the mask length, holds no blank and the caret is
    // at the end; '\r' is then sent to the grid.
    if (static_cast<int>(t.size()) >= MaskLength(EditMask()) && t.find(' ') == std::string::npos &&
        SelStart() == static_cast<int>(t.size())) {
      char enter = '\r';
      FGrid->KeyPress(enter);
    }
  }
}

bool TExtInplaceEdit::LeaveCell() {
  // Close ends the edit when the block ends, even if validation throws.
  struct Close {
    TExtStringGrid* g;
    ~Close() {
      g->HideInplaceEdit();
      g->FEditing = false;
      g->FEditMode = false;
    }
  };
  bool taken = false;
  {
    Close close{FGrid};
    taken = FGrid->ValidateCell(Text());
    // Whatever validation decided, the editor shows what the cell holds now; the saved cell is
    // then selected.
    SetText(FGrid->GetCurrentCell());
  }
  FGrid->SelectCell(FColE, FRowE);
  return taken;
}

bool TExtInplaceEdit::event(QEvent* e) {
  // A button's click leaves the open editor as moving the focus away would; a refusal stops it.
  if (e->type() != LeaveCellEvent()) return TInplaceEdit::event(e);
  // A leave event outside edit mode is not handled.
  if (!FGrid->FEditMode) return false;
  e->accept();
  bool taken = false;
  RunGridHandler(FGrid, [&] { taken = LeaveCell(); });
  if (!taken) NoteCellRefused();
  return true;
}

void TExtInplaceEdit::focusOutEvent(QFocusEvent* e) {
  // Switching windows or opening a popup does not leave the cell.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
    TInplaceEdit::focusOutEvent(e);
    return;
  }
  FGrid->FStartEditChar = 0;
  if (FGrid->LookupHistory) {
    const std::string t = Text();
    // With LookupHistory set, a new non-empty text joins the lookup list.
    if (!t.empty() && FGrid->LookupItems().IndexOf(t) < 0) FGrid->LookupItems().Add(t);
  }
  FGrid->SetCellSelectMode(false);
  QWidget* now = QApplication::focusWidget();
  // The focus passing to the grid itself does not leave the cell here.
  const bool toGrid = now == FGrid || now == FGrid->viewport();
  // A refusal stops the click of the button a press gave the focus to.
  if (!toGrid && FGrid->FEditMode && !LeaveCell() && e->reason() == Qt::MouseFocusReason)
    NoteCellRefusedFor(now);
  // A hidden editor reloads the cell's text with change events off, before DoneEditing runs for
  // the saved cell.
  if (!isVisible()) {
    FGrid->FNoEditChange = true;
    SetText(FGrid->GetCurrentCell());
    FGrid->FNoEditChange = false;
  }
  FGrid->DoneEditing(FColE, FRowE);
  TInplaceEdit::focusOutEvent(e);
}
