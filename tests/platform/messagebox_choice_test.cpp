// The real box of a choice between named buttons: each word a button in its order, the default
// marked, a click answering by the button's place, Escape and the window's close by the default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/messagebox.h"

namespace {

// Shows the choice and does act to the box once it is up.
int Shown(unsigned defaultButton, const std::function<void(QMessageBox&)>& act,
          QStringList* words = nullptr) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (words) {
      for (const QAbstractButton* b : box->buttons()) words->push_back(b->text());
      EXPECT_EQ(box->defaultButton()->text(),
                words->at(static_cast<qsizetype>(defaultButton >> 8)));
    }
    act(*box);
  });
  MessageBoxRequest r{"Pytanie",
                      "W którym kodowaniu?",
                      MB_ICONQUESTION | defaultButton,
                      {"Windows-1250", "852", "ISO-8859-2", "UTF-8"}};
  return MessageBoxPoint(r);
}

TEST(ChoiceBox, EveryWordIsAButtonAnsweredByItsPlace) {
  QStringList words;
  EXPECT_EQ(Shown(
                MB_DEFBUTTON2, [](QMessageBox& b) { b.buttons().at(2)->click(); }, &words),
            IDCHOICE + 2);
  EXPECT_EQ(words, (QStringList{"Windows-1250", "852", "ISO-8859-2", "UTF-8"}));
}

TEST(ChoiceBox, EscapeAndCloseKeepTheDefault) {
  for (const unsigned def : {MB_DEFBUTTON1, MB_DEFBUTTON3, MB_DEFBUTTON4}) {
    EXPECT_EQ(Shown(def, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }),
              IDCHOICE + static_cast<int>(def >> 8));
    EXPECT_EQ(Shown(def,
                    [](QMessageBox& b) {
                      QCloseEvent close;
                      QApplication::sendEvent(&b, &close);
                    }),
              IDCHOICE + static_cast<int>(def >> 8));
  }
}

// A data file's text quoted in a box shows the bytes standing for 852's frames and shades as
// those characters; the box's own words around it keep their letters.
TEST(ChoiceBox, QuotedDataTextShowsFramesAsThemselves) {
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  const std::string quoted = Cp852To1250("\xB0PROMOCJA\xB0\xC9\xCD");
  MessageBoxRequest r{"Pytanie", "Wiersz: „" + quoted + "” €", MB_ICONQUESTION, {"852", "UTF-8"}};
  r.dataText = {{std::string("Wiersz: „").size(), quoted.size()}};
  EXPECT_EQ(MessageBoxPoint(r), IDCHOICE);
  const QString expected = QStringLiteral(u"Wiersz: „░PROMOCJA░╔═” €");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(MessageBoxText(r), shown);
}

}  // namespace
