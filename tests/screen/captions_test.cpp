// Every window of the program, as laid out in the screen font: its captions show whole, its
// controls lie inside the pages and frames that hold them, and its title fits its title bar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStackedWidget>
#include <algorithm>
#include <functional>

#include "editors/Unit1aa.h"
#include "editors/fRabatyA.h"
#include "editors/okno_jednej_liczby.h"
#include "editors/s_e_narzut.h"
#include "editors/s_e_rabat.h"
#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "tests/support/fixture.h"

namespace {
// The text as drawn: without the mnemonic marks ("&&" stands for one "&").
QString Drawn(QString t) {
  t.replace(QLatin1String("&&"), QString(QChar(1)));
  t.remove(QLatin1Char('&'));
  t.replace(QChar(1), QLatin1Char('&'));
  return t;
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QRegularExpression("[\r\n]")))
    w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

QString Caption(QWidget& w) {
  if (auto* b = qobject_cast<QAbstractButton*>(&w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(&w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(&w)) return g->title();
  return {};
}

// Width a control needs to show its caption whole; 0 when it shows none of its own.
int Needed(QWidget& w) {
  const QFontMetrics fm(w.font());
  const QString text = Drawn(Caption(w));
  if (text.isEmpty()) return 0;
  if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) return w.sizeHint().width();
  // The frame and the focus rectangle take a few pixels at each side.
  if (auto* b = qobject_cast<QPushButton*>(&w))
    return fm.horizontalAdvance(text) + 6 + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
  if (auto* l = qobject_cast<QLabel*>(&w)) {
    if (l->wordWrap() || l->textFormat() == Qt::RichText) return 0;
    return WidestLine(fm, text) + l->width() - l->contentsRect().width();
  }
  if (qobject_cast<QGroupBox*>(&w)) return fm.horizontalAdvance(text) + 12;
  return 0;
}

std::string NameOf(QWidget& w) {
  auto* c = dynamic_cast<TComponent*>(&w);
  return c && !c->Name().empty() ? c->Name() : "(" + Caption(w).toStdString() + ")";
}

// Whether the user sees the control when its page is the current one.
bool Shown(QWidget& w, const TForm& f) {
  for (QWidget* p = &w; p && p != &f; p = p->parentWidget())
    if (p->isHidden() && !dynamic_cast<TTabSheet*>(p)) return false;
  return true;
}

// Windows that were never shown have their pages and groups laid out only when they are; do
// what showing them would, without showing them.
void LayOut(QWidget& w) {
  // A page stack sizes only its current page; the others are sized when they come up.
  if (qobject_cast<QStackedWidget*>(w.parentWidget())) w.setGeometry(w.parentWidget()->rect());
  QResizeEvent e(w.size(), w.size());
  QApplication::sendEvent(&w, &e);
  if (w.layout()) w.layout()->activate();
  for (QObject* o : w.children())
    if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) LayOut(*c);
}

// Qt's own parts of composite controls (a spin box's edit, a combo's list) are not ours.
bool OwnControl(QWidget& w) {
  return !w.objectName().startsWith(QLatin1String("qt_")) &&
         !qobject_cast<QAbstractSpinBox*>(w.parentWidget()) &&
         !qobject_cast<QComboBox*>(w.parentWidget());
}

class CaptionsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    for (TForm* f : Application->Forms()) LayOut(*f);
  }
  void EachControl(const std::function<void(TForm&, QWidget&)>& f) {
    for (TForm* form : Application->Forms())
      for (QWidget* w : form->findChildren<QWidget*>())
        if (!w->isWindow() && OwnControl(*w) && Shown(*w, *form)) f(*form, *w);
  }
};
}  // namespace

TEST_F(CaptionsTest, EveryCaptionOfEveryWindowFits) {
  std::vector<std::string> clipped;
  size_t looked = 0;
  EachControl([&](TForm& f, QWidget& w) {
    const int needed = Needed(w);
    if (needed == 0) return;
    ++looked;
    if (needed > w.width())
      clipped.push_back(f.Name() + "/" + NameOf(w) + " needs " + std::to_string(needed) + ", has " +
                        std::to_string(w.width()));
  });
  EXPECT_GT(looked, 400u);
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
}

// Every control lies wholly inside the page or frame that holds it, so none is cut off at the
// window's edge or hidden under the button row.
TEST_F(CaptionsTest, EveryControlLiesInsideItsParent) {
  std::vector<std::string> outside;
  EachControl([&](TForm& f, QWidget& w) {
    const bool control = qobject_cast<QAbstractButton*>(&w) || qobject_cast<QLabel*>(&w) ||
                         qobject_cast<QComboBox*>(&w) || qobject_cast<QLineEdit*>(&w) ||
                         qobject_cast<QAbstractSpinBox*>(&w);
    if (control && !w.parentWidget()->rect().contains(w.geometry()))
      outside.push_back(f.Name() + "/" + NameOf(w) + " at " + std::to_string(w.x()) + "," +
                        std::to_string(w.y()) + " " + std::to_string(w.width()) + "x" +
                        std::to_string(w.height()) + " in " +
                        std::to_string(w.parentWidget()->width()) + "x" +
                        std::to_string(w.parentWidget()->height()));
  });
  EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
}

// A window is wide enough for its title in the window manager's bar, beside the window icon and
// the three title buttons.
TEST_F(CaptionsTest, EveryWindowIsWideEnoughForItsTitle) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  bold.setPixelSize(13);
  const QFontMetrics fm(bold);
  std::vector<std::string> narrow;
  for (TForm* f : Application->Forms()) {
    const QString title = f->windowTitle().trimmed();
    if (title.isEmpty()) continue;
    const int needed = fm.horizontalAdvance(title) + 4 * 24 + 16;
    if (needed > f->width())
      narrow.push_back(f->Name() + " \"" + title.toStdString() + "\" needs " +
                       std::to_string(needed) + ", has " + std::to_string(f->width()));
  }
  EXPECT_TRUE(narrow.empty()) << ::testing::PrintToString(narrow);
}

// A number edit set in the blanks of its label leaves the text before it and the unit after it
// in view.
TEST_F(CaptionsTest, ANumberStandsBetweenItsTextAndItsUnit) {
  struct Okno {
    TLabel* label;
    QWidget* number;
  };
  UtworzOknoGdyBrak(OknoEdNarzut);
  for (const Okno& o : {Okno{OknoEdRabat->Label1, OknoEdRabat->seRabat},
                        Okno{OknoEdNarzut->Label1, OknoEdNarzut->seNarzut}}) {
    const QString text = o.label->text();
    SCOPED_TRACE(text.toStdString());
    const QFontMetrics fm(o.label->font());
    const int textEnd = o.label->x() + fm.horizontalAdvance(text.left(text.indexOf("  ")));
    const int unitStart =
        o.label->x() + fm.horizontalAdvance(text.left(text.lastIndexOf(QLatin1Char('%'))));
    EXPECT_GT(o.number->x(), textEnd);
    EXPECT_LT(o.number->x() + o.number->width(), unitStart);
    EXPECT_GE(o.label->width(), fm.horizontalAdvance(text));
  }
}

// The titles of the advanced grids' columns show whole on one line of the header row: the text
// keeps 2 pixels off each edge of its cell, and the grid line takes one more.
TEST_F(CaptionsTest, EveryGridTitleFitsItsColumn) {
  std::vector<std::string> clipped;
  for (TExtStringGrid* g :
       {fRabatyAutomatyczne->esgRabatyAutomatyczne, fRodzaje->esgKasjerzy, fRodzaje->esgRodzaje}) {
    const QFontMetrics fm(g->FixedFont()->qfont());
    for (int c = 0; c < g->ColCount(); ++c) {
      const int needed = fm.horizontalAdvance(toQ(g->Cells(c, 0))) + 6;
      if (needed > g->ColWidths(c))
        clipped.push_back(g->Name() + " " + g->Cells(c, 0) + " needs " + std::to_string(needed) +
                          ", has " + std::to_string(g->ColWidths(c)));
    }
  }
  EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
}
