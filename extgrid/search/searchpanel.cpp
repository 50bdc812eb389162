/*
 * Shows a search footer over the bottom of the grid's cells, with a close button, an edit,
 * forward, backward and highlight buttons and a match-case box. Each button click is passed on as
 * one of the panel's On... events, always with the edit as sender, and Return in the edit counts
 * as a forward click. The button pictures are painted in code and shared through Qt's pixmap
 * cache. The panel follows the grid by filtering resize, show, layout and move events on the grid
 * and its cells' area, placing itself at once and again on the next turn of the event loop. The
 * three search buttons are enabled only while the edit holds text.
 */
#include "extgrid/search/SearchPanel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTimer>

#include "extgrid/ExtGrid.h"
#include "gridbase/drawutil.h"
#include "platform/canvas.h"
#include "platform/codepage.h"

namespace {
// The buttons' pictures, drawn once by name.
QPixmap glyph(const char* name) {
  const QString n = QString::fromLatin1(name);
  // A name ending in 'D' is a disabled picture, except "ESGCLOSED", which is drawn with the dark
  // ink like the normal close picture.
  const bool disabled = n.endsWith('D') && n != "ESGCLOSED";
  const QColor ink = disabled ? QColor(160, 160, 160) : QColor(40, 40, 40);
  // The close pictures are 14 px to fit the 14×14 exit button; every other picture is 16 px.
  const int size = n.startsWith("ESGCLOSE") ? 14 : 16;
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (n.startsWith("ESGCLOSE")) {
    // Only "ESGCLOSEH" draws the cross in red; every other close name uses the ink colour.
    p.setPen(QPen(n == "ESGCLOSEH" ? QColor(200, 0, 0) : ink, 2));
    p.drawLine(3, 3, size - 4, size - 4);
    p.drawLine(size - 4, 3, 3, size - 4);
  } else if (n.startsWith("ESGARDOWN") || n.startsWith("ESGARUP")) {
    const bool down = n.startsWith("ESGARDOWN");
    p.setPen(Qt::NoPen);
    p.setBrush(disabled ? ink : QColor(30, 110, 40));
    // The down arrow's tip is at y 12 below its base at y 5; the up arrow mirrors it, with its
    // base at y 11 and its tip at y 4.
    const QPolygon tri = down ? QPolygon({QPoint(3, 5), QPoint(13, 5), QPoint(8, 12)})
                              : QPolygon({QPoint(3, 11), QPoint(13, 11), QPoint(8, 4)});
    p.drawPolygon(tri);
  } else {
    // Any other name, here the highlight pair, gets a filled bar with a diagonal stroke above it.
    p.setPen(Qt::NoPen);
    p.setBrush(disabled ? QColor(200, 200, 200) : QColor(255, 230, 0));
    p.drawRect(2, 9, 12, 5);
    p.setPen(QPen(ink, 1.5));
    p.drawLine(4, 11, 10, 3);
  }
  return pm;
}

// Every grid has a footer: its pictures are drawn once and kept in Qt's pixmap cache.
QPixmap cachedGlyph(const char* name) {
  const QString key = QStringLiteral("marbolinex-search-") + QLatin1String(name);
  QPixmap pm;
  // On a miss the picture is drawn and stored; if the cache later evicts it, the next call simply
  // draws it again.
  if (!QPixmapCache::find(key, &pm)) {
    pm = glyph(name);
    QPixmapCache::insert(key, pm);
  }
  return pm;
}

QIcon icon(const char* normal, const char* disabled) {
  QIcon i(cachedGlyph(normal));
  // The second picture is used for QIcon::Disabled, so Qt shows it whenever the button is
  // disabled.
  i.addPixmap(cachedGlyph(disabled), QIcon::Disabled);
  return i;
}

// Every search button is 90×23 at y 5, and only its x differs. It starts disabled until the edit
// has text, and takes no focus so typing stays in the edit.
QToolButton* searchButton(QWidget* parent, const char* normal, const char* disabled, int left) {
  auto* b = new QToolButton(parent);
  b->setIcon(icon(normal, disabled));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setGeometry(left, 5, 90, 23);
  b->setEnabled(false);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}
}  // namespace

void TRetEdit::keyPressEvent(QKeyEvent* e) {
  // Return and Enter are consumed here: OnKeyPress sees '\r' first, then OnReturn fires, and TEdit
  // never gets the key. Every other key goes to TEdit.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    char key = '\r';
    if (OnKeyPress) OnKeyPress(this, key);
    Fire(OnReturn, this);
    e->accept();
    return;
  }
  TEdit::keyPressEvent(e);
}

TSearchPanel::TSearchPanel(TExtStringGrid* grid)
    : QWidget(grid), grid_(grid), cells_(grid->viewport()) {
  setAutoFillBackground(false);
  FExitButton = new QToolButton(this);
  FExitButton->setIcon(icon("ESGCLOSE", "ESGCLOSED"));
  FExitButton->setAutoRaise(true);
  FExitButton->setGeometry(5, 7, 14, 14);
  FExitButton->setIconSize(QSize(14, 14));
  FExitButton->setFocusPolicy(Qt::NoFocus);
  FEdit = new TRetEdit(this);
  // The edit's height comes from its own size hint, not from the panel.
  FEdit->setGeometry(25, 6, 110, FEdit->sizeHint().height());
  FForwardButton = searchButton(this, "ESGARDOWN", "ESGARDOWND", 140);
  FBackwardButton = searchButton(this, "ESGARUP", "ESGARUPD", 235);
  FHiliteButton = searchButton(this, "ESGHI", "ESGHID", 330);
  FHiliteButton->setCheckable(true);
  FMatchCase = new TCheckBox(this);
  FMatchCase->setGeometry(425, 8, 120, 17);
  FMatchCase->setFocusPolicy(Qt::NoFocus);

  FEdit->OnChange = [this](TObject*) { editChanged(); };
  // Return in the edit fires the same event as the forward button.
  FEdit->OnReturn = [this](TObject*) { Fire(OnForwardClick, FEdit); };
  QObject::connect(FForwardButton, &QToolButton::clicked, [this] { Fire(OnForwardClick, FEdit); });
  QObject::connect(FBackwardButton, &QToolButton::clicked,
                   [this] { Fire(OnBackwardClick, FEdit); });
  QObject::connect(FExitButton, &QToolButton::clicked, [this] { Fire(OnExitClick, FEdit); });
  QObject::connect(FHiliteButton, &QToolButton::clicked, [this] { Fire(OnHighLightClick, FEdit); });
  // The cells' area settles after the grid's own resize: follow it.
  cells_->installEventFilter(this);
  grid->installEventFilter(this);
  // The panel starts hidden and at zero size, and Place keeps whatever height it has.
  resize(0, 0);
  hide();
}

void TSearchPanel::editChanged() {
  // All three search buttons share one rule: enabled exactly when the edit is not empty.
  const bool any = !FEdit->Text().empty();
  FForwardButton->setEnabled(any);
  FBackwardButton->setEnabled(any);
  FHiliteButton->setEnabled(any);
  Fire(OnEditChange, FEdit);
}

void TSearchPanel::setEditColor(TColor c) {
  editColor_ = c;
  QPalette pal = FEdit->palette();
  pal.setColor(QPalette::Base, toQColor(c));
  FEdit->setPalette(pal);
}

// Pins the panel to the bottom of the viewport at its current height. For example, a viewport
// spanning y 0..299 with h = 32 gives y = 299 + 1 − 32 = 268. In right-to-left layouts the edit is
// mirrored: a width of 600 and an edit of 110 put it at x 465.
void TSearchPanel::Place() {
  const QRect vp = grid_->viewport()->geometry();
  const int h = height();
  setGeometry(vp.left(), vp.bottom() + 1 - h, vp.width(), h);
  if (FEdit && layoutDirection() == Qt::RightToLeft)
    FEdit->move(width() - FEdit->width() - 25, FEdit->y());
}

bool TSearchPanel::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  const bool grid =
      o == grid_ && (t == QEvent::Resize || t == QEvent::Show || t == QEvent::LayoutRequest);
  // Not grid_->viewport(): the cells' area still reports while the grid is being destroyed.
  const bool cells = o == cells_ && (t == QEvent::Resize || t == QEvent::Move);
  if (grid || cells) {
    Place();
    // The scroll bars may still come or go: place again once they have.
    if (!placePending_) {
      // Several events in one turn queue a single deferred Place. The timer is bound to the panel,
      // so it is dropped if the panel is destroyed first.
      placePending_ = true;
      QTimer::singleShot(0, this, [this] {
        placePending_ = false;
        Place();
      });
    }
  }
  // The filter only watches and never consumes an event.
  return QWidget::eventFilter(o, e);
}

void TSearchPanel::paintEvent(QPaintEvent*) {
  TCanvas cv(this);
  const TRect r{0, 0, width(), height()};
  // With ColorTo set to clNone the panel is filled flat with Color; otherwise DrawGradient blends
  // Color into ColorTo over the whole panel.
  if (ColorTo == clNone) {
    cv.Brush()->setColor(Color);
    cv.FillRect(r);
  } else {
    DrawGradient(&cv, Color, ColorTo, 32, r, false);
  }
  cv.Release();
}
