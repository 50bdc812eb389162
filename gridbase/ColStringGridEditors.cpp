/*
 * Supplies the controls that column editors put over a grid cell, and the editors that make, load
 * and empty them: a plain edit with an optional ellipsis button, a combo box, a mask edit and a
 * number edit with up-down buttons. Each hosted control routes its keys through TInplaceControl,
 * which ends the edit and hands a key to the grid when KeyEndsEdit and AllowEndEditEvent agree,
 * keeps the keys OwnKey claims, and ends the edit on focus loss. An editor's StartEdit makes its
 * control on first need through init and fills it from the cell or from the key that started the
 * edit, and EndEdit hands the control's text to SetCellText. A companion widget (button or
 * up-down) moves into the grid's viewport with its control, is laid out beside it in Draw, and
 * goes back to the editor's owner when the grid window goes.
 */
#include "gridbase/ColStringGridEditors.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <limits>
#include <type_traits>

#include "platform/datatext.h"
#include "platform/editinsert.h"
#include "platform/editmenu.h"
#include "platform/inputcommit.h"
#include "platform/sysutils.h"

namespace {
// Pixels taken from the right of the cell for the up-down buttons in TUpDownCellEditor::Draw.
constexpr int kUpDownWidth = 16;

// Runs f through Application->Invoke when an application object exists, else calls it directly;
// every editor handler called from a Qt event goes through here.
template <class F>
void guarded(TObject* sender, F&& f) {
  if (Application)
    Application->Invoke(sender, std::forward<F>(f));
  else
    f();
}

// True only for a non-null edit with no selection and the caret at position 0, so Left leaves the
// cell only from the first position.
bool caretAtStart(const QLineEdit* e) {
  return e && !e->hasSelectedText() && e->cursorPosition() == 0;
}
bool caretAtEnd(const QLineEdit* e) {
  return e && !e->hasSelectedText() && e->cursorPosition() >= e->text().size();
}

// The text of the current cell, or the typed character that starts the edit (used up here).
struct CellStart {
  int typed = 0;
  std::string text;
};
// LastChar is read and reset, so a typed character starts one edit only. When no character was
// typed, the text is the current cell's edit text, or defaultText if the cell is empty; when one
// was typed, text stays empty.
CellStart takeCellStart(TColStringGrid* grid, const std::string& defaultText) {
  CellStart s;
  s.typed = grid->LastChar();
  grid->setLastChar(0);
  if (!s.typed) {
    s.text = grid->GetEditText(grid->Col(), grid->Row());
    if (s.text.empty()) s.text = defaultText;
  }
  return s;
}

// An edit that starts either with the typed character (caret after it) or with the whole
// cell text selected.
void loadEdit(QLineEdit* edit, const CellStart& s) {
  // The typed code is cut to one char, and the caret goes after it so further typing appends.
  if (s.typed) {
    edit->setText(ShownText(edit, std::string(1, static_cast<char>(s.typed))));
    edit->deselect();
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
  } else {
    edit->setText(ShownText(edit, s.text));
    edit->selectAll();
  }
}

// The number in an up-down edit: 0 when the text is none; out of the 16-bit range it stays as
// read, for the caller to judge.
long long upDownNumber(const std::string& text) {
  // Trims, then reads an optional sign and digits: "" gives 0, "-" gives 0, "12a" gives 0, " -12 "
  // gives -12, "40000" gives 40000, which is out of range for the caller. Once the value passes
  // 10^12 the loop stops, so a long digit run stays far outside the 16-bit range without
  // overflowing long long.
  const std::string t = Trim(text);
  if (t.empty()) return 0;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return 0;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    v = v * 10 + (t[i] - '0');
    if (v > 1'000'000'000'000LL) break;
  }
  return t[0] == '-' ? -v : v;
}
// Accepts -32768 through 32767.
bool inUpDownRange(long long v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// The line a hosted control's paste goes into by the one-line rule; none for the mask edit, which
// has its own rule, and for a list that cannot be typed in.
template <class Base>
QLineEdit* pastedLine(Base* control) {
  // Chosen at compile time: a combo box pastes into its line edit, which is null when it is not
  // editable; a plain line edit pastes into itself.
  if constexpr (std::is_base_of_v<TMaskEdit, Base>)
    return nullptr;
  else if constexpr (std::is_base_of_v<QComboBox, Base>)
    return control->lineEdit();
  else
    return control;
}

// A drop, the middle button, an input method and the menu's Paste put in what the paste key
// would (the key itself is the control's, see keyPressEvent).
void insertAsPasted(QLineEdit* line, QWidget* control) {
  // The property marks a line that is already hooked, so calling this again
  // (TComboInplace::setStyle calls it on each style change) adds no second TEditInsert; a null
  // line is skipped.
  if (!line || line->property("marbolinex.insert").toBool()) return;
  line->setProperty("marbolinex.insert", true);
  // Inserted text goes through PasteLine, insertion is always allowed, and the paste-key action
  // sends the control its paste key, so the menu's Paste reaches the paste branch of
  // keyPressEvent.
  new TEditInsert(
      line, [line](const QString& S) { PasteLine(line, S); }, [] { return true; },
      [control] { SendPasteKey(control); });
}
}  // namespace

// ====================================================================================
// Behaviour shared by the hosted controls
// ====================================================================================

template <class Base>
void TInplaceControl<Base>::keyPressEvent(QKeyEvent* e) {
  // The key before any handler runs is kept so that a key swapped by AllowEndEditEvent can be
  // spotted.
  Word Key = VirtualKeyOf(e);
  const Word original = Key;
  const TShiftState Shift = ShiftStateOf(e->modifiers());
  bool handled = false;
  bool changedKey = false;
  guarded(this, [&] {
    // Esc ends the edit and drops it: the cell keeps its text from before, and the key goes no
    // further (it would close the window or press its cancel button).
    if (Key == VK_ESCAPE && Shift.Empty()) {
      FCellEditor->DropEdit();
      handled = true;
      return;
    }
    if (Key != 0) {
      // KeyEndsEdit proposes, AllowEndEditEvent may overrule it or change Key, and the edit ends
      // only while the grid still exists. A key OwnKey then claims is accepted here without
      // reaching the control's own handler or the grid.
      bool allow = KeyEndsEdit(Key);
      if (FCellEditor->AllowEndEditEvent) FCellEditor->AllowEndEditEvent(this, Key, Shift, allow);
      if (allow && FCellEditor->Grid()) FCellEditor->EndEditAndMove(Key, Shift);
      if (OwnKey(Key)) {
        handled = true;
        return;
      }
      changedKey = Key != original;
      if (changedKey) return;
    }
    // Enter hands the focus back to the grid; Tab is swallowed, since whether it leaves the cell
    // was already decided through GridTabs.
    const char ch = CharOf(e);
    if (ch == '\r') {
      FCellEditor->ReturnToGrid();
      handled = true;
    } else if (ch == '\t') {
      handled = true;
    }
  });
  if (handled) {
    e->accept();
    return;
  }
  if (changedKey) {
    // The editor's handler swapped the key: the control sees the key it chose.
    QKeyEvent swapped(QEvent::KeyPress, QtKeyOf(Key), e->modifiers());
    Base::keyPressEvent(&swapped);
    e->accept();
    return;
  }
  // The mask edit and a list-style combo give no line and fall through to the control's own
  // handling; a read-only line swallows the paste key without inserting.
  if (QLineEdit* line = pastedLine(this); line && e->matches(QKeySequence::Paste)) {
    // A cell is one line: a copied cell's line end goes, any other TAB or line end is a blank.
    if (!line->isReadOnly()) PasteLine(line, QGuiApplication::clipboard()->text());
    e->accept();
    return;
  }
  Base::keyPressEvent(e);
  // A key the control has no use for stays with it instead of reaching the grid behind it.
  e->accept();
}

template <class Base>
void TInplaceControl<Base>::focusOutEvent(QFocusEvent* e) {
  // The base handler runs before the edit ends.
  Base::focusOutEvent(e);
  // A drop-down list or another window taking the focus for a while does not end the edit.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  guarded(this, [&] { FCellEditor->ControlExit(); });
}

// The template's members are defined in this file, so each base used by a hosted control is
// instantiated here.
template class TInplaceControl<TControlT<QLineEdit>>;
template class TInplaceControl<TControlT<QComboBox>>;
template class TInplaceControl<TMaskEdit>;

// ====================================================================================
// Hosted controls
// ====================================================================================

TInplaceSpeedButton::TInplaceSpeedButton(QWidget* parent) : QToolButton(parent) {
  // Hidden until the editor's Draw places it; with no focus, a click on it leaves the focus in the
  // edit, so focusOutEvent does not end the edit.
  hide();
  setFocusPolicy(Qt::NoFocus);
}

TEditInplace::TEditInplace(QWidget* parent, TMetaCellEditor* editor)
    : TInplaceControl(parent, editor) {
  // No frame and top-left text so the edit looks like the cell text; the edit itself receives the
  // paste key sent by the insert hook.
  setFrame(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  insertAsPasted(this, this);
}

TEditInplace::~TEditInplace() {
  // The button is parented to the editor's owner and later to the grid's viewport, never to the
  // edit, so it is deleted here together with the edit.
  delete FButton.data();
}

// Up and Down always leave the cell; Left and Right only at the matching end of the text with
// nothing selected.
bool TEditInplace::KeyEndsEdit(Word Key) {
  switch (Key) {
    case VK_TAB:
      return GridTabs();
    case VK_LEFT:
      return caretAtStart(this);
    case VK_RIGHT:
      return caretAtEnd(this);
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

TComboInplace::TComboInplace(QWidget* parent, TMetaCellEditor* editor)
    : TInplaceControl(parent, editor) {
  // Editable drop-down is the starting style.
  setStyle(csDropDown);
}

void TComboInplace::setStyle(TComboBoxStyle s) {
  style_ = s;
  // Only csDropDownList makes the box non-editable; lineEdit() is then null and no paste hook is
  // added.
  setEditable(s != csDropDownList);
  insertAsPasted(lineEdit(), this);
}

std::string TComboInplace::Text() const {
  // A list with nothing chosen reports its placeholder, which StartEdit sets to the default text,
  // so ending such an edit writes the default text to the cell.
  if (!isEditable() && currentIndex() < 0) return fromQ(placeholderText());
  return fromQ(currentText());
}

void TComboInplace::setItems(const TStrings& items) {
  // Typed text survives a refill of the items; index -1 leaves no item chosen.
  const QString text = isEditable() ? currentText() : QString();
  clear();
  for (int i = 0; i < items.Count(); ++i) addItem(toQ(items.Get(i)));
  setCurrentIndex(-1);
  if (isEditable()) setEditText(text);
}

bool TComboInplace::KeyEndsEdit(Word Key) {
  switch (Key) {
    case VK_TAB:
      return GridTabs();
    case VK_LEFT:
      // A list-style box leaves the cell on any Left or Right; an editable drop-down only at the
      // end of its text. Up and Down never end the edit, so they stay free to choose items.
      return style_ != csDropDown || caretAtStart(lineEdit());
    case VK_RIGHT:
      return style_ != csDropDown || caretAtEnd(lineEdit());
    default:
      return false;
  }
}

// These keys are taken as handled in keyPressEvent: neither the box's own handler nor the grid
// sees them.
bool TComboInplace::OwnKey(Word Key) {
  switch (Key) {
    case 0:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
      return true;
    default:
      return false;
  }
}

TMaskEditInplace::TMaskEditInplace(QWidget* parent, TMetaCellEditor* editor)
    : TInplaceControl(parent, editor) {
  // No paste hook here: the mask edit keeps its own paste rule.
  setFrame(false);
}

// Left and Right never leave a mask edit; Up and Down always do.
bool TMaskEditInplace::KeyEndsEdit(Word Key) {
  switch (Key) {
    case VK_TAB:
      return GridTabs();
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

TInplaceUpDown::TInplaceUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  // Hidden until Draw places it. Neither the frame nor its buttons take focus, so the edit keeps
  // the focus; held buttons repeat, and each click calls OnStep when one is set.
  hide();
  setFocusPolicy(Qt::NoFocus);
  for (QToolButton* b : {up_, down_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  QObject::connect(up_, &QToolButton::clicked, this, [this] {
    if (OnStep) OnStep(true);
  });
  QObject::connect(down_, &QToolButton::clicked, this, [this] {
    if (OnStep) OnStep(false);
  });
}

void TInplaceUpDown::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Height 17 gives an up button 8 pixels high and a down button 9.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

TUpDownInplace::TUpDownInplace(QWidget* parent, TMetaCellEditor* editor)
    : TInplaceControl(parent, editor) {
  setFrame(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  insertAsPasted(this, this);
}

TUpDownInplace::~TUpDownInplace() {
  // The up-down is parented to the owner or the viewport, not to the edit, so it is deleted here
  // with the edit.
  delete FUpDown.data();
}

void TUpDownInplace::setUpDown(TInplaceUpDown* u) {
  FUpDown = u;
  // Button clicks step through guarded, which is also the route of the ERangeError that Step
  // throws.
  if (u) u->OnStep = [this](bool up) { guarded(this, [&] { Step(up); }); };
}

// With no up-down the step is 1 within 0..10. A step that would pass a bound leaves the value as
// it is: Max 10, step 3, value 9 stays 9 on Up. The text is rewritten either way, so " 007"
// becomes "7" and "abc" becomes "0". The sums are done in long long, so a large Increment cannot
// overflow int.
void TUpDownInplace::Step(bool up) {
  const long long read = upDownNumber(Text());
  if (!inUpDownRange(read)) throw ERangeError();
  int value = static_cast<int>(read);
  const int inc = FUpDown ? FUpDown->Increment : 1;
  const int mn = FUpDown ? FUpDown->Min : 0;
  const int mx = FUpDown ? FUpDown->Max : 10;
  if (up) {
    if (static_cast<long long>(value) + inc <= mx) value += inc;
  } else {
    if (static_cast<long long>(value) - inc >= mn) value -= inc;
  }
  if (FUpDown) FUpDown->Position = value;
  setTextProp(IntToStr(value));
}

bool TUpDownInplace::KeyEndsEdit(Word Key) {
  switch (Key) {
    case VK_TAB:
      return GridTabs();
    case VK_UP:
    case VK_DOWN:
      // A number the arrows cannot step from ends the edit as in a text cell, so the grid's own
      // check tells it and the keys typed next go to the row moved to.
      return !inUpDownRange(upDownNumber(Text()));
    case VK_LEFT:
      return caretAtStart(this);
    case VK_RIGHT:
      return caretAtEnd(this);
    default:
      return false;
  }
}

// An arrow steps the number and is kept from the control and the grid; Key 0 is kept too.
bool TUpDownInplace::OwnKey(Word Key) {
  if (Key == VK_UP || Key == VK_DOWN) {
    Step(Key == VK_UP);
    return true;
  }
  return Key == 0;
}

// ====================================================================================
// TEditCellEditor
// ====================================================================================

void TEditCellEditor::setElipsisCaption(const std::string& c) {
  FElipsisCaption = c;
  // A button that already exists gets the new caption at once.
  if (Edit() && Edit()->Button()) Edit()->Button()->setText(toQ(c));
}

QWidget* TEditCellEditor::InitEditor(QWidget* AOwner) {
  // Held in unique_ptr until returned so the edit is freed if making the button throws; the button
  // is made only when FhasElipsis is set at this point, and it is parented to AOwner, not to the
  // edit.
  auto edit = std::make_unique<TEditInplace>(AOwner, this);
  if (FhasElipsis) {
    auto* button = new TInplaceSpeedButton(AOwner);
    button->setText(toQ(FElipsisCaption));
    QObject::connect(button, &QToolButton::clicked, button, [this] { Fire(OnElipsisClick, this); });
    edit->setButton(button);
  }
  return edit.release();
}

namespace {
// A control that goes with an editor (ellipsis button, up-down) lives on the grid while the grid
// exists and goes back to the editor's owner when the grid goes.
void PrzeniesDoSiatki(QWidget* towarzysz, TColStringGrid* siatka) {
  // Moves a companion into the viewport, where the cell rectangles are, hidden until the next
  // Draw; null is skipped.
  if (!towarzysz) return;
  towarzysz->setParent(siatka->viewport());
  towarzysz->hide();
}

void OddajWlascicielowi(QWidget* towarzysz, QWidget* wlasciciel) {
  if (!towarzysz) return;
  // Hidden before it goes back to the owner, so it outlives the grid's window.
  towarzysz->hide();
  towarzysz->setParent(wlasciciel);
}
}  // namespace

void TEditCellEditor::adoptIntoGrid() {
  // The control is adopted first, then its button follows.
  TMetaCellEditor::adoptIntoGrid();
  if (FGrid && Edit()) PrzeniesDoSiatki(Edit()->Button(), FGrid);
}

void TEditCellEditor::GridWndDestroying() {
  // The button goes back before the base handles the control.
  if (Edit()) OddajWlascicielowi(Edit()->Button(), Owner());
  TMetaCellEditor::GridWndDestroying();
}

void TEditCellEditor::StartEdit() {
  // The control is made on demand; if there is still no control or no grid afterwards, the edit
  // does not start.
  if (!FEditor || !FGrid) init();
  if (!FEditor || !FGrid) return;
  loadEdit(Edit(), takeCellStart(FGrid, FDefaultText));
}

void TEditCellEditor::EndEdit() {
  // Without a control or a grid there is nothing to hand over.
  if (!FEditor || !FGrid) return;
  SetCellText(Edit()->Text());
}

// The button is a square as high as the cell at its right end and the edit is narrowed by that
// much: a 100 by 20 cell gives an edit 80 wide and a button at x 80, 20 by 20.
void TEditCellEditor::Draw(const TRect& Rect) {
  if (!FEditor) return;
  TRect r = Rect;
  TInplaceSpeedButton* button = FhasElipsis ? Edit()->Button() : nullptr;
  const int side = Rect.Bottom - Rect.Top;
  if (button) r.Right -= side;
  TMetaCellEditor::Draw(r);
  Edit()->setTextMargins(2, 2, 2, 0);
  if (button) {
    button->setGeometry(Rect.Right - side, Rect.Top, side, side);
    button->show();
    button->raise();
  }
}

void TEditCellEditor::Clear() {
  TMetaCellEditor::Clear();
  if (FhasElipsis && Edit() && Edit()->Button()) Edit()->Button()->hide();
}

// The button is moved just past the top-left of the viewport, out of view, while staying alive for
// the edit in progress.
void TEditCellEditor::MoveOutOfView() {
  TMetaCellEditor::MoveOutOfView();
  if (Edit() && Edit()->Button()) {
    QWidget* b = Edit()->Button();
    b->move(-b->width() - 1, -b->height() - 1);
  }
}

// ====================================================================================
// TComboCellEditor
// ====================================================================================

TComboCellEditor::TComboCellEditor(QWidget* AOwner)
    : TMetaCellEditor(AOwner), FItems(std::make_unique<TStringList>()) {}

TComboBoxStyle TComboCellEditor::GetStyle() const {
  // The live box's style wins; before the box is made the stored style is returned.
  return Combo() ? Combo()->Style() : FStyle;
}

void TComboCellEditor::SetStyle(TComboBoxStyle s) {
  FStyle = s;
  if (Combo()) Combo()->setStyle(s);
}

void TComboCellEditor::setItems(const TStrings& items) {
  // The list is kept for boxes made later, and the live box is refilled at once.
  FItems->Assign(items);
  if (Combo()) Combo()->setItems(*FItems);
}

QWidget* TComboCellEditor::InitEditor(QWidget* AOwner) {
  auto* combo = new TComboInplace(AOwner, this);
  combo->setStyle(FStyle);
  combo->setItems(*FItems);
  return combo;
}

void TComboCellEditor::StartEdit() {
  if (!FEditor || !FGrid) init();
  if (!FEditor || !FGrid) return;
  TComboInplace* c = Combo();
  // The items and the placeholder are refreshed on each start.
  c->setItems(*FItems);
  c->setPlaceholderText(toQ(FDefaultText));
  const CellStart s = takeCellStart(FGrid, FDefaultText);
  // The typed key is sent to the box as a posted key press, handled after StartEdit returns: 'b'
  // becomes "B" with Qt::Key_B, '7' becomes Qt::Key_7, any other character has key code 0 with
  // just its text. An editable box is emptied first so the key replaces its text.
  if (s.typed) {
    // The box takes the key as if it had been pressed there: a list jumps to the item.
    if (c->isEditable()) c->setEditText(QString());
    const std::string upper = UpperCase(std::string(1, static_cast<char>(s.typed)));
    const QString text = toQ(upper);
    int key = 0;
    if (text.size() == 1 && text[0] >= u'A' && text[0] <= u'Z')
      key = Qt::Key_A + (text[0].unicode() - u'A');
    else if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')
      key = Qt::Key_0 + (text[0].unicode() - u'0');
    QCoreApplication::postEvent(c, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    return;
  }
  // Read again here, so the drop-down gets the cell's own text; a list chooses the item matching
  // exactly and case-sensitively, or none (-1). An editable box left empty gets the default text.
  const std::string cell = FGrid->GetEditText(FGrid->Col(), FGrid->Row());
  if (c->Style() == csDropDown) {
    c->setEditText(toQ(cell));
  } else if (c->Style() == csDropDownList) {
    c->setCurrentIndex(c->findText(toQ(cell), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  if (c->Text().empty() && c->isEditable()) c->setEditText(toQ(FDefaultText));
}

void TComboCellEditor::EndEdit() {
  if (!FEditor || !FGrid) return;
  SetCellText(Combo()->Text());
}

// ====================================================================================
// TMaskEditCellEditor
// ====================================================================================

std::string TMaskEditCellEditor::EditMask() const {
  // The live control's mask wins over the stored one.
  return MaskEdit() ? MaskEdit()->EditMask() : FEditMask;
}

void TMaskEditCellEditor::setEditMask(const std::string& m) {
  FEditMask = m;
  if (MaskEdit()) MaskEdit()->setEditMask(m);
}

QWidget* TMaskEditCellEditor::InitEditor(QWidget* AOwner) {
  auto* edit = new TMaskEditInplace(AOwner, this);
  // The mask is set before any text, so the text is laid into it.
  edit->setEditMask(FEditMask);
  return edit;
}

void TMaskEditCellEditor::StartEdit() {
  if (!FEditor || !FGrid) init();
  if (!FEditor || !FGrid) return;
  const CellStart s = takeCellStart(FGrid, FDefaultText);
  TMaskEditInplace* e = MaskEdit();
  // The typed character goes in without ShownText, with the caret after it.
  if (s.typed) {
    e->setTextProp(std::string(1, static_cast<char>(s.typed)));
    e->deselect();
    e->setCursorPosition(1);
  } else {
    e->setTextProp(s.text);
    e->selectAll();
  }
}

void TMaskEditCellEditor::EndEdit() {
  if (!FEditor || !FGrid) return;
  SetCellText(MaskEdit()->Text());
}

void TMaskEditCellEditor::Draw(const TRect& Rect) {
  // The control is inset one pixel on every side of the cell.
  TMetaCellEditor::Draw({Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1});
}

// ====================================================================================
// TUpDownCellEditor
// ====================================================================================

int16_t TUpDownCellEditor::Min() const {
  // The live up-down's limits win and are cut to 16 bits; the setters store a value and also pass
  // it to any live up-down.
  return UpDownEdit() && UpDownEdit()->UpDown() ? static_cast<int16_t>(UpDownEdit()->UpDown()->Min)
                                                : FMin;
}
void TUpDownCellEditor::setMin(int16_t v) {
  FMin = v;
  if (UpDownEdit() && UpDownEdit()->UpDown()) UpDownEdit()->UpDown()->Min = v;
}
int16_t TUpDownCellEditor::Max() const {
  return UpDownEdit() && UpDownEdit()->UpDown() ? static_cast<int16_t>(UpDownEdit()->UpDown()->Max)
                                                : FMax;
}
void TUpDownCellEditor::setMax(int16_t v) {
  FMax = v;
  if (UpDownEdit() && UpDownEdit()->UpDown()) UpDownEdit()->UpDown()->Max = v;
}
int32_t TUpDownCellEditor::Increment() const {
  return UpDownEdit() && UpDownEdit()->UpDown() ? UpDownEdit()->UpDown()->Increment : FIncrement;
}
void TUpDownCellEditor::setIncrement(int32_t v) {
  FIncrement = v;
  if (UpDownEdit() && UpDownEdit()->UpDown()) UpDownEdit()->UpDown()->Increment = v;
}

QWidget* TUpDownCellEditor::InitEditor(QWidget* AOwner) {
  auto edit = std::make_unique<TUpDownInplace>(AOwner, this);
  // The up-down is parented to the owner, like the ellipsis button, and gets the stored limits and
  // step.
  auto* upDown = new TInplaceUpDown(AOwner);
  upDown->Min = FMin;
  upDown->Max = FMax;
  upDown->Increment = FIncrement;
  edit->setUpDown(upDown);
  return edit.release();
}

void TUpDownCellEditor::adoptIntoGrid() {
  TMetaCellEditor::adoptIntoGrid();
  if (FGrid && UpDownEdit()) PrzeniesDoSiatki(UpDownEdit()->UpDown(), FGrid);
}

void TUpDownCellEditor::GridWndDestroying() {
  if (UpDownEdit()) OddajWlascicielowi(UpDownEdit()->UpDown(), Owner());
  TMetaCellEditor::GridWndDestroying();
}

void TUpDownCellEditor::StartEdit() {
  if (!FEditor || !FGrid) init();
  if (!FEditor || !FGrid) return;
  TUpDownInplace* e = UpDownEdit();
  loadEdit(e, takeCellStart(FGrid, FDefaultText));
  // Position takes the trimmed text if it reads as a 16-bit number, else 0.
  if (e->UpDown()) {
    const std::string t = Trim(e->Text());
    int v = 0;
    e->UpDown()->Position = TryStrToInt(t, v) && inUpDownRange(v) ? v : 0;
  }
}

void TUpDownCellEditor::EndEdit() {
  if (!FEditor || !FGrid) return;
  SetCellText(UpDownEdit()->Text());
}

void TUpDownCellEditor::Draw(const TRect& Rect) {
  if (!FEditor) return;
  TInplaceUpDown* upDown = UpDownEdit()->UpDown();
  const int w = upDown ? kUpDownWidth : 0;
  // The edit is inset one pixel except on the right, where 16 pixels go to the up-down: a cell
  // from 0 to 100 gives an edit from 1 to 84 and the up-down from 84 to 100, both one pixel short
  // of the cell's top and bottom.
  const TRect r{Rect.Left + 1, Rect.Top + 1, Rect.Right - w, Rect.Bottom - 1};
  TMetaCellEditor::Draw(r);
  UpDownEdit()->setTextMargins(2, 2, 2, 0);
  if (upDown) {
    upDown->setGeometry(r.Right, r.Top, w, r.Bottom - r.Top);
    upDown->show();
    upDown->raise();
  }
}

void TUpDownCellEditor::Clear() {
  TMetaCellEditor::Clear();
  if (UpDownEdit() && UpDownEdit()->UpDown()) UpDownEdit()->UpDown()->hide();
}

// The up-down goes out of view just past the top-left of the viewport and stays alive while the
// edit goes on.
void TUpDownCellEditor::MoveOutOfView() {
  TMetaCellEditor::MoveOutOfView();
  if (UpDownEdit() && UpDownEdit()->UpDown()) {
    QWidget* u = UpDownEdit()->UpDown();
    u->move(-u->width() - 1, -u->height() - 1);
  }
}
