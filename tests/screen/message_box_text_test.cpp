// A message box's text on a real display: all of it inside the box, however long its words, and
// a TAB read as a blank.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <string>

#include "editors/s_e_wyb_tekst.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "tests/screen/screen_support.h"

namespace {

struct Shown {
  std::string text;      // as the box shows it (UTF-8), without its break opportunities
  std::string overflow;  // the lines that lie outside the box; empty when all fits
  bool onScreen = false;
  bool wordsBroken = false;  // a break opportunity was put inside a word
};

// Lays the label's text out as the label wraps it and tells the lines that stick out.
Shown Look(QWidget& modal) {
  Shown s;
  auto* box = qobject_cast<QMessageBox*>(&modal);
  if (!box) return s;
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return s;
  s.onScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
  const QRect area = label->contentsRect();
  const QRect inBox = QRect(label->mapTo(box, area.topLeft()), area.size());
  if (!box->rect().contains(inBox)) s.overflow = "the label lies past the box|";
  QTextLayout layout(label->text(), label->font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(area.width());
    const qreal width = line.naturalTextWidth();
    y += line.height();
    if (width > area.width() || y > area.height() + 1)
      s.overflow += label->text().mid(line.textStart(), line.textLength()).toStdString() + "|";
  }
  layout.endLayout();
  s.wordsBroken = label->text().contains(QChar(0x200B));
  s.text = label->text().remove(QChar(0x200B)).toStdString();
  return s;
}

class MessageBoxText : public ScreenTest {};

TEST_F(MessageBoxText, ALongBadGoodsLineShowsWholeInsideItsBox) {
  const std::string linia = "$00003\tTOWAR Z BARDZO DLUGA NAZWA\tX\t1\t0\t1\t0\t" +
                            std::string(39, '5') + "\tCENA" + std::string(2000, 'Y');
  Shown s;
  WhenModal([&](QWidget& box) {
    s = Look(box);
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  towary_tekst::PokazBlednyFormat("TOWARY.TXT", linia, 7);
  QString expected =
      toQ("Błędny format pliku TOWARY.TXT, wiersz 7 (" + linia.substr(0, 120) + "...)");
  expected.replace(QLatin1Char('\t'), QLatin1Char(' '));
  EXPECT_EQ(s.text, expected.toStdString());
  EXPECT_EQ(s.overflow, "");
  EXPECT_TRUE(s.onScreen);
}

// Every box: a word without blanks wider than any box wraps inside it; ordinary words stay whole.
TEST_F(MessageBoxText, AWordWiderThanTheBoxWrapsInsideIt) {
  const std::string sciezka = "/home/kasa/" + std::string(300, 'a') + "/TOWARY.TXT";
  const std::string teksty[] = {"Nie można zapisać pliku " + sciezka,
                                "Nie można odczytać pliku\r" + sciezka + "\rSprawdź dysk.",
                                "Odczytano 5 towar(ów) z pliku TOWARY.TXT."};
  for (const std::string& t : teksty) {
    SCOPED_TRACE(&t - teksty);
    Shown s;
    WhenModal([&](QWidget& box) {
      s = Look(box);
      QTest::keyClick(&box, Qt::Key_Escape);
    });
    MessageBoxPoint({"Błąd", t, MB_OK | MB_ICONERROR});
    QString expected = toQ(t);
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(s.text, expected.toStdString());
    EXPECT_EQ(s.overflow, "");
    EXPECT_TRUE(s.onScreen);
    EXPECT_EQ(s.wordsBroken, &t != &teksty[2]);
  }
}

}  // namespace
