/*
 * Implements the Qt widgets behind the window-class controls. A tab sheet registers with its page
 * control when constructed, and makes the control rebuild its QTabBar whenever its caption or tab
 * visibility changes. The page control keeps every sheet in a QStackedWidget, lists only the
 * visible ones as tabs, and maps tab clicks back to sheets through each tab's data pointer. The
 * status bar lays its panels out from left to right, and the spin edit sends pastes through
 * PasteLine.
 */
#include "platform/comctrls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>

#include "platform/editmenu.h"
#include "platform/inputcommit.h"

// Created without a Qt parent; addPage puts it into the owner's stack, which reparents it.
TTabSheet::TTabSheet(TPageControl* owner) : TControlT<QWidget>(nullptr), owner_(owner) {
  owner_->addPage(this);
}

void TTabSheet::setCaption(const std::string& c) {
  caption_ = c;
  owner_->syncTabs();
}

void TTabSheet::setTabVisible(bool v) {
  tabVisible_ = v;
  owner_->syncTabs();
}

int TTabSheet::PageIndex() const {
  for (int i = 0; i < owner_->PageCount(); ++i)
    if (owner_->Pages(i) == this) return i;
  return -1;
}

TPageControl::TPageControl(QWidget* parent) : TControlT<QWidget>(parent) {
  tabs_ = new QTabBar(this);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  stack_ = new QStackedWidget(this);
  stack_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  // syncing_ screens out the currentChanged signals that syncTabs' own removeTab, addTab and
  // setCurrentIndex calls emit. Hidden sheets have no tab, so the sheet is read from the tab's
  // data and not from pages_[i]. OnChange fires after the switch, so its handlers see the new
  // page.
  QObject::connect(tabs_, &QTabBar::currentChanged, [this](int) {
    if (syncing_) return;
    const int i = tabs_->currentIndex();
    if (i < 0) return;
    auto* p = static_cast<TTabSheet*>(tabs_->tabData(i).value<void*>());
    if (p && p != active_) {
      setActivePage(p);
      Fire(OnChange, this);
    }
  });
}

void TPageControl::addPage(TTabSheet* p) {
  pages_.push_back(p);
  stack_->addWidget(p);
  if (!active_) setActivePage(p);
  syncTabs();
}

// Rebuilds the whole bar because a hidden tab shifts the indexes after it: with pages A, B and C
// and B hidden, C is tab 1. When the active sheet's tab is hidden, the current tab is left as the
// bar set it.
void TPageControl::syncTabs() {
  syncing_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  int current = -1;
  for (auto* p : pages_) {
    if (!p->TabVisible()) continue;
    const int i = tabs_->addTab(toQ(p->Caption()));
    tabs_->setTabData(i, QVariant::fromValue(static_cast<void*>(p)));
    if (p == active_) current = i;
  }
  if (current >= 0) tabs_->setCurrentIndex(current);
  syncing_ = false;
  layoutChildren();
}

// Switches the stack, then rebuilds the tabs so the bar marks the new page, then fires OnHide of
// the old page before OnShow of the new one. Null or the already active sheet fires nothing.
void TPageControl::setActivePage(TTabSheet* p) {
  if (!p) return;
  TTabSheet* old = active_;
  if (old == p) return;
  active_ = p;
  stack_->setCurrentWidget(p);
  syncTabs();
  if (old) Fire(old->OnHide, old);
  Fire(p->OnShow, p);
}

int TPageControl::ActivePageIndex() const {
  return active_ ? active_->PageIndex() : -1;
}
void TPageControl::setActivePageIndex(int i) {
  if (i >= 0 && i < PageCount()) setActivePage(pages_[i]);
}

void TPageControl::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutChildren();
}

// With no visible tab, the bar hides at height 0 and the stack fills the control.
void TPageControl::layoutChildren() {
  const int th = tabs_->count() > 0 ? tabs_->sizeHint().height() : 0;
  tabs_->setGeometry(0, 0, width(), th);
  tabs_->setVisible(th > 0);
  stack_->setGeometry(0, th, width(), height() - th);
}

TStatusBar::TStatusBar(QWidget* parent) : TControlT<QFrame>(parent) {
  setFrameStyle(QFrame::NoFrame);
}

// The label is shown explicitly so that it also appears when added to a bar that is already
// visible.
void TStatusBar::AddPanel(int width, Qt::Alignment align) {
  auto* l = new QLabel(this);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(align | Qt::AlignVCenter);
  l->setTextFormat(Qt::PlainText);
  l->show();
  panels_.push_back({width, l});
  layoutPanels();
}

std::string TStatusBar::PanelText(int i) const {
  return fromQ(panels_.at(i).label->text());
}
void TStatusBar::setPanelText(int i, const std::string& t) {
  panels_.at(i).label->setText(toQ(t));
}

void TStatusBar::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  layoutPanels();
}

// The last panel never shrinks below its own width. With widths 100 and 80, a bar 300 wide gives
// it a 200-pixel slot, while a bar 150 wide gives it 80 pixels that run past the edge. Labels are
// inset by 1 pixel so neighbouring frames do not touch.
void TStatusBar::layoutPanels() {
  int x = 0;
  for (size_t i = 0; i < panels_.size(); ++i) {
    // The last panel takes what is left, as on the platform.
    const int w =
        i + 1 == panels_.size() ? std::max(panels_[i].width, width() - x) : panels_[i].width;
    panels_[i].label->setGeometry(x, 1, w - 2, height() - 2);
    x += w;
  }
}

TGauge::TGauge(QWidget* parent) : TControlT<QProgressBar>(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(true);
  setAlignment(Qt::AlignCenter);
}

// valueChanged fires OnChange whether the value was typed, stepped or set by code.
TSpinEdit::TSpinEdit(QWidget* parent) : TControlT<QSpinBox>(parent) {
  UseEditMenus();
  setRange(0, 100);
  QObject::connect(this, &QSpinBox::valueChanged, [this](int) { Fire(OnChange, this); });
}
// Clipboard text goes through PasteLine instead of Qt's paste; read-only boxes go to QSpinBox.
void TSpinEdit::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste) && !isReadOnly()) {
    PasteLine(lineEdit(), QGuiApplication::clipboard()->text());
    e->accept();
    return;
  }
  QSpinBox::keyPressEvent(e);
}
