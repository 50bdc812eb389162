/*
 * Snapshots the values of a form's known control kinds in Take and writes them back in Restore,
 * matching each widget by its dynamic type; controls inside a string grid and those marked as a
 * session choice are never taken, so Restore leaves them alone. Widgets destroyed after Take are
 * skipped through their QPointer.
 */
#include "platform/startvalues.h"

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/maskedit.h"
#include "platform/memo.h"
#include "platform/sessionchoice.h"
#include "platform/stdctrls.h"

namespace {
// Dynamic property name that KeepSessionChoice sets to true and Take reads.
const char* const kSessionChoice = "marbolinexSessionChoice";

// A grid's own editors come and go with its editing; they hold no value of the window.
bool StartValuesInsideGrid(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (dynamic_cast<const TCustomGrid*>(p)) return true;
  return false;
}
}  // namespace

void KeepSessionChoice(QWidget& control) {
  control.setProperty(kSessionChoice, true);
}

// Each call replaces the earlier snapshot; the root comes first, then its descendants in the order
// findChildren gives.
void TStartValues::Take(QWidget& root) {
  controls_.clear();
  QList<QWidget*> all = root.findChildren<QWidget*>();
  all.prepend(&root);
  for (QWidget* w : all) {
    // The root is exempt from the grid test; only its descendants are filtered.
    if (w != &root && StartValuesInsideGrid(w)) continue;
    if (w->property(kSessionChoice).toBool()) continue;
    Control c;
    c.widget = w;
    if (auto* f = dynamic_cast<TForm*>(w)) {
      c.text = f->Caption();
    } else if (auto* e = dynamic_cast<TEdit*>(w)) {
      c.text = e->Text();
      c.number = e->FontCharset();
      c.high = e->MaxLength();
    } else if (auto* m = dynamic_cast<TMaskEdit*>(w)) {
      c.text = m->EditText();
    } else if (auto* s = dynamic_cast<TSpinEdit*>(w)) {
      c.number = s->Value();
      c.low = s->MinValue();
      c.high = s->MaxValue();
    } else if (auto* b = dynamic_cast<TCheckBox*>(w)) {
      c.number = b->Checked();
    } else if (auto* cb = dynamic_cast<TComboBox*>(w)) {
      c.number = cb->ItemIndex();
      c.text = cb->Text();
    } else if (auto* r = dynamic_cast<TRadioGroup*>(w)) {
      c.number = r->ItemIndex();
    } else if (auto* me = dynamic_cast<TMemo*>(w)) {
      c.text = me->Lines().Text();
    } else if (auto* l = dynamic_cast<TLabel*>(w)) {
      c.text = l->Caption();
    } else if (auto* g = dynamic_cast<TStringGrid*>(w)) {
      c.cols = g->ColCount();
      c.rows = g->RowCount();
      c.cells.reserve(static_cast<size_t>(c.cols) * static_cast<size_t>(c.rows));
      for (int r = 0; r < c.rows; ++r)
        for (int k = 0; k < c.cols; ++k) c.cells.push_back(g->Cells(k, r));
    } else {
      // Widgets of any other kind are not recorded.
      continue;
    }
    controls_.push_back(std::move(c));
  }
  taken_ = true;
}

void TStartValues::restoreLimits(const Control& c) const {
  // For an edit, number holds its charset, the same field a spin or check box uses for its value.
  if (auto* e = dynamic_cast<TEdit*>(c.widget.data())) {
    e->setFontCharset(static_cast<TFontCharset>(c.number));
    e->setMaxLength(c.high);
  } else if (auto* s = dynamic_cast<TSpinEdit*>(c.widget.data())) {
    s->setMinValue(c.low);
    s->setMaxValue(c.high);
  } else if (auto* g = dynamic_cast<TStringGrid*>(c.widget.data())) {
    if (g->ColCount() != c.cols) g->setColCount(c.cols);
    if (g->RowCount() != c.rows) g->setRowCount(c.rows);
  }
}

void TStartValues::restoreValue(const Control& c) const {
  QWidget* w = c.widget.data();
  if (auto* f = dynamic_cast<TForm*>(w)) {
    f->setCaption(c.text);
  } else if (auto* e = dynamic_cast<TEdit*>(w)) {
    if (e->Text() != c.text) e->setTextProp(c.text);
  } else if (auto* m = dynamic_cast<TMaskEdit*>(w)) {
    if (m->EditText() != c.text) m->setEditText(c.text);
  } else if (auto* s = dynamic_cast<TSpinEdit*>(w)) {
    s->setValueProp(c.number);
  } else if (auto* b = dynamic_cast<TCheckBox*>(w)) {
    b->setCheckedProp(c.number != 0);
  } else if (auto* cb = dynamic_cast<TComboBox*>(w)) {
    cb->setItemIndex(c.number);
    // setItemIndex(-1) empties an editable combo's text, so a text typed without a matching item
    // is put back afterwards.
    if (c.number < 0 && cb->Text() != c.text) cb->setTextProp(c.text);
  } else if (auto* r = dynamic_cast<TRadioGroup*>(w)) {
    r->setItemIndex(c.number);
  } else if (auto* me = dynamic_cast<TMemo*>(w)) {
    if (me->Lines().Text() != c.text) me->Lines().SetText(c.text);
  } else if (auto* l = dynamic_cast<TLabel*>(w)) {
    l->setCaption(c.text);
  } else if (auto* g = dynamic_cast<TStringGrid*>(w)) {
    restoreLimits(c);  // another control's event may have sized the grid anew
    size_t i = 0;
    for (int r = 0; r < c.rows; ++r)
      for (int k = 0; k < c.cols; ++k, ++i)
        if (g->Cells(k, r) != c.cells[i]) g->setCells(k, r, c.cells[i]);
  }
}

// Limits go back before any value, so an edit's length, a spin's range and a grid's size are those
// taken when its value returns.
void TStartValues::Restore() const {
  for (const Control& c : controls_)
    if (c.widget) restoreLimits(c);
  // A control's change event may move another's value (a length bounding a text): a second pass
  // puts back what the first one's events moved.
  for (int pass = 0; pass < 2; ++pass)
    for (const Control& c : controls_)
      if (c.widget) restoreValue(c);
}
