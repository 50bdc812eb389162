#include "platform/datatext.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/beep.h"
#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"
#include "platform/inputnotice.h"

namespace {
constexpr const char* kMark = "marbolinex.dataText";

// 852's frame and shade characters by their byte, 0xB0 .. 0xFE; 0 where 852 has a letter.
constexpr std::array<char16_t, 0x4F> kRamki = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0,      0,      0,      0,      0x2563,  // B0
    0x2551, 0x2557, 0x255D, 0,      0,      0x2510, 0x2514, 0x2534, 0x252C, 0x251C,  // BA
    0x2500, 0x253C, 0,      0,      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,  // C4
    0x256C, 0,      0,      0,      0,      0,      0,      0,      0,      0,       // CE
    0,      0x2518, 0x250C, 0x2588, 0x2584, 0,      0,      0x2580, 0,      0,       // D8
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // E2
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,       // EC
    0,      0,      0,      0,      0,      0,      0,      0,      0x25A0,          // F6
};

// The frame character a program byte stands for, or 0 for a byte 852 holds as a letter.
char16_t RamkaBajtu(unsigned char cp1250) {
  if (cp1250 < 0x80 || Cp1250In852(cp1250)) return 0;
  const unsigned char b = Cp1250To852(cp1250);
  return b >= 0xB0 ? kRamki[b - 0xB0] : 0;
}

// The program byte that stands for a frame character, or 0 for any other character.
unsigned char BajtRamki(char16_t u) {
  if (u < 0x2500 || u > 0x25A0) return 0;
  for (size_t i = 0; i < kRamki.size(); ++i)
    if (kRamki[i] == u) return Cp852To1250(static_cast<unsigned char>(0xB0 + i));
  return 0;
}

// Refuses, as it comes, typed, pasted, dropped or composed text with a character 852 lacks in a
// data field: once in, it would be one of the bytes that stand for frames and reach the file as a
// frame (or, in a field of the program's text, a byte the file reads as another letter). Text
// that would take a limited field past its limit is refused here too, whichever way it comes.
class DataInputCheck : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    if (e->type() == QEvent::KeyPress &&
        ComposeTyped(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(e)))
      return true;
    if (e->type() == QEvent::InputMethod) {
      auto* im = static_cast<QInputMethodEvent*>(e);
      const QString composed = ComposedText(im->commitString());
      if (composed != im->commitString())
        im->setCommitString(composed, im->replacementStart(), im->replacementLength());
    }
    const QString incoming = IncomingText(e);
    if (incoming.isEmpty()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      // Refused while the drag moves: the source shows no move and keeps its text.
      auto* drag = static_cast<QDragMoveEvent*>(e);
      if (!LacksDataInput(w, incoming) && !PassesLimit(w, incoming, drag->source())) return false;
      drag->ignore();
      return true;
    }
    if (!RefuseDataInput(w, incoming) &&
        !RefuseOverLimit(w, incoming, How(e), Replaced(e), DragSource(e)))
      return false;
    if (e->type() == QEvent::InputMethod) {
      // The composition ends with nothing put in.
      static_cast<QInputMethodEvent*>(e)->setCommitString(QString());
      return false;
    }
    if (e->type() == QEvent::Drop) {
      // Not taken: the source keeps its text.
      auto* drop = static_cast<QDropEvent*>(e);
      drop->setDropAction(Qt::IgnoreAction);
      drop->ignore();
      return true;
    }
    e->accept();
    return true;
  }

 private:
  static TIncoming How(const QEvent* e) {
    switch (e->type()) {
      case QEvent::KeyPress:
        return static_cast<const QKeyEvent*>(e)->matches(QKeySequence::Paste) ? TIncoming::Replacing
                                                                              : TIncoming::Typed;
      case QEvent::InputMethod:
        return TIncoming::Replacing;
      default:
        return TIncoming::AtPoint;
    }
  }
  // An input method's commit may replace a stretch of its own instead of the selection.
  static int Replaced(const QEvent* e) {
    if (e->type() != QEvent::InputMethod) return -1;
    const int n = static_cast<const QInputMethodEvent*>(e)->replacementLength();
    return n > 0 ? n : -1;
  }
  static const QObject* DragSource(const QEvent* e) {
    return e->type() == QEvent::Drop ? static_cast<const QDropEvent*>(e)->source() : nullptr;
  }
  // A typed letter and its combining accent are the one letter 852 may hold: an accent typed
  // after a letter takes the letter's place with the composed one, typed as its key was.
  static bool ComposeTyped(QWidget* w, QKeyEvent* k) {
    const QString text = k->text();
    if (text.isEmpty() || k->matches(QKeySequence::Paste) || !TakesDataInput(w)) return false;
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* lines = qobject_cast<QPlainTextEdit*>(w);
    QString before;
    if (text[0].isMark()) {
      if (line && !line->hasSelectedText() && line->cursorPosition() > 0)
        before = (line->echoMode() == QLineEdit::Normal ? line->displayText() : line->text())
                     .mid(line->cursorPosition() - 1, 1);
      if (lines && !lines->textCursor().hasSelection() && lines->textCursor().position() > 0)
        before = lines->document()->characterAt(lines->textCursor().position() - 1);
    }
    QString composed = ComposedText(before + text);
    const bool joined = !before.isEmpty() && !composed.startsWith(before);
    if (!joined) composed = ComposedText(text);
    if (composed == text) return false;
    const QString was = line ? line->text() : lines ? lines->toPlainText() : QString();
    const int caret = line ? line->cursorPosition() : lines ? lines->textCursor().position() : 0;
    if (joined && line) line->setSelection(caret - 1, 1);
    if (joined && lines) {
      QTextCursor c = lines->textCursor();
      c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
      lines->setTextCursor(c);
    }
    QKeyEvent again(QEvent::KeyPress, k->key(), k->modifiers(), composed, k->isAutoRepeat(),
                    k->count());
    QCoreApplication::sendEvent(w, &again);
    // Refused, the letter stays unselected, so the next key adds to it.
    if (joined && line && line->text() == was) line->setCursorPosition(caret);
    if (joined && lines && lines->toPlainText() == was) {
      QTextCursor c = lines->textCursor();
      c.setPosition(caret);
      lines->setTextCursor(c);
    }
    k->accept();
    return true;
  }
  static QString IncomingText(QEvent* e) { return ComposedText(RawIncomingText(e)); }
  static QString RawIncomingText(QEvent* e) {
    switch (e->type()) {
      case QEvent::KeyPress: {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste)) return QGuiApplication::clipboard()->text();
        return k->text();
      }
      case QEvent::InputMethod:
        return static_cast<const QInputMethodEvent*>(e)->commitString();
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: {
        const QMimeData* d = static_cast<const QDropEvent*>(e)->mimeData();
        return d && d->hasText() ? d->text() : QString();
      }
      case QEvent::MouseButtonRelease: {
        const QClipboard* c = QGuiApplication::clipboard();
        if (static_cast<const QMouseEvent*>(e)->button() != Qt::MiddleButton ||
            !c->supportsSelection())
          return {};
        return c->text(QClipboard::Selection);
      }
      default:
        return {};
    }
  }
};

// The notice of a refused character: a tip under the field, or under its first line when the
// field is tall. It never takes the keyboard and stands a few seconds whatever the focus does
// (a menu closing gives the focus back at once), and goes with its window.
class InputNotice : public QLabel {
 public:
  InputNotice(QWidget* field, QPoint at, const QString& text)
      : QLabel(field->window(),
               Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("marbolinex.inputNotice"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setText(text);
    // Its whole text: adjustSize would cut a long one at two thirds of the screen.
    resize(sizeHint());
    move(InSight(at));
    field->window()->installEventFilter(this);
    QTimer::singleShot(6000, this, &QWidget::close);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide || e->type() == QEvent::Close) close();
    return false;
  }

 private:
  // Where the notice stands whole on the screen: wrapped to its width when longer, moved left from
  // a field near the right edge and up from one near the bottom.
  QPoint InSight(QPoint at) {
    const QRect a = ScreenArea();
    if (a.isEmpty()) return at;
    if (width() > a.width()) {
      setWordWrap(true);
      resize(a.width(), heightForWidth(a.width()));
    }
    at.setX(std::clamp(at.x(), a.left(), std::max(a.left(), a.right() + 1 - width())));
    at.setY(std::clamp(at.y(), a.top(), std::max(a.top(), a.bottom() + 1 - height())));
    return at;
  }
};

void ShowNotice(QWidget* field, QPoint at, const QString& text) {
  static QPointer<InputNotice> shown;
  if (shown) shown->close();
  shown = new InputNotice(field, at, text);
  shown->show();
}
}  // namespace

void ShowInputNotice(QWidget* field, const QString& text) {
  ShowNotice(field, field->mapToGlobal(QPoint(0, std::min(field->height(), 24))), text);
}

void CheckDataInput() {
  static QPointer<DataInputCheck> check;
  if (check || !qApp) return;
  check = new DataInputCheck(qApp);
  qApp->installEventFilter(check);
}

void ShowAsDataText(QWidget* control) {
  control->setProperty(kMark, true);
  CheckDataInput();
}

bool ShowsDataText(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->property(kMark).toBool()) return true;
    if (w->isWindow()) return false;
  }
  return false;
}

namespace {
constexpr const char* kWideText = "marbolinexWideText";
}  // namespace

void TakeWideText(QWidget* control) {
  control->setProperty(kWideText, true);
}

bool TakesDataInput(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (w->property(kWideText).toBool()) return false;
  if (ShowsDataText(widget)) return true;
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (dynamic_cast<const TCustomGrid*>(w)) return true;
  return false;
}

bool LacksDataInput(const QWidget* field, const QString& incoming) {
  return TakesDataInput(field) && !FirstLackingCharInData(incoming).isEmpty();
}

bool RefuseDataInput(QWidget* field, const QString& incoming) {
  if (!TakesDataInput(field)) return false;
  const QString character = FirstLackingCharInData(incoming);
  if (character.isEmpty()) return false;
  MessageBeep(0);
  // A tip, not a box: a box would take the keys typed after the refused one.
  ShowInputNotice(field, RefusalNotice(character));
  return true;
}

void ShowInputNotice(QWidget* field, const QRect& area, const QString& text) {
  ShowNotice(field, field->mapToGlobal(area.bottomLeft() + QPoint(0, 1)), text);
}

QString DataTextToQ(const std::string& s) {
  QString out = toQ(s);
  for (qsizetype i = 0; i < out.size(); ++i)
    if (const char16_t r = RamkaBajtu(static_cast<unsigned char>(s[static_cast<size_t>(i)])))
      out[i] = QChar(r);
  return out;
}

std::string DataTextFromQ(const QString& shown) {
  std::string out = fromQ(shown);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    char& c = out[static_cast<size_t>(i)];
    if (const unsigned char b = BajtRamki(shown[i].unicode()))
      c = static_cast<char>(b);
    else if (!Cp1250In852(static_cast<unsigned char>(c)))
      c = '?';
  }
  return out;
}

QString ShownText(const QWidget* widget, const std::string& cp1250) {
  return ShowsDataText(widget) ? DataTextToQ(cp1250) : toQ(cp1250);
}

std::string TextShown(const QWidget* widget, const QString& shown) {
  return ShowsDataText(widget) ? DataTextFromQ(shown) : fromQ(shown);
}

std::string FirstLackingInData(const QString& typed) {
  QString rest = typed;
  for (QChar& c : rest)
    if (BajtRamki(c.unicode())) c = u' ';
  return FirstLacking852(rest.toStdU16String());
}

QString FirstLackingCharInData(const QString& typed) {
  for (qsizetype i = 0; i < typed.size(); ++i) {
    const char16_t c = typed[i].unicode();
    if (BajtRamki(c)) continue;
    const bool pair = typed[i].isHighSurrogate() && i + 1 < typed.size();
    if (pair || !UnicodeIn852(c)) return typed.mid(i, pair ? 2 : 1);
  }
  return {};
}

QString RefusalNotice(const QString& character) {
  const char32_t code = character.toUcs4().value(0);
  return QStringLiteral(
             "Nie wpisano znaku „%1” (U+%2): nie ma go w stronie kodowej plików danych "
             "i kasy (852).")
      .arg(character,
           QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, u'0'));
}
