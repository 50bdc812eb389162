// What Qt draws itself speaks Polish once the program has started, the C library keeps the C
// notation for numbers, and the file dialog's columns show their values whole.
#include "platform/uilanguage.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <clocale>
#include <cstring>

#include "platform/dialogs.h"
#include "tests/support/polishlocale.h"

namespace {

QString ButtonText(QDialogButtonBox::StandardButton b) {
  QDialogButtonBox box(b);
  return box.button(b)->text().remove('&');
}

// Qt's application object sets the C library's locale from the desktop's; the start puts the
// numbers back in the C notation.
TEST(QtLanguage, TheStartKeepsTheCNotationForNumbers) {
  PolishCLocale polish;
  if (!polish.Made()) GTEST_SKIP() << PolishCLocale::Missing;
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  PrepareApplicationLanguage();
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  UnloadQtPolishTranslations();
}

TEST(QtLanguage, TheStartMakesQtsOwnButtonsAndDialogsSpeakPolish) {
  PrepareApplicationLanguage();
  EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), "Anuluj");
  EXPECT_EQ(ButtonText(QDialogButtonBox::Yes), "Tak");
  EXPECT_EQ(ButtonText(QDialogButtonBox::No), "Nie");
  EXPECT_EQ(ButtonText(QDialogButtonBox::Save), "Zachowaj");
  {
    QFileDialog d;
    d.setOption(QFileDialog::DontUseNativeDialog);
    const auto* lookIn = d.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), "Szukaj w:");
  }
  UnloadQtPolishTranslations();
  EXPECT_NE(ButtonText(QDialogButtonBox::Cancel), "Anuluj");
}

TEST(QtLanguage, WithoutTranslationsQtStaysEnglishAndWorks) {
  EXPECT_FALSE(LoadQtPolishTranslations("/nonexistent/translations"));
  EXPECT_NE(ButtonText(QDialogButtonBox::Cancel), "Anuluj");
  EXPECT_FALSE(ButtonText(QDialogButtonBox::Cancel).isEmpty());
}

// Values as long as a user's own: a long name, a size in KiB, a type named in words, a date.
TEST(FileDialogColumns, EveryValueShowsWholeAtTheOpeningSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* name;
    qint64 size;
  } files[] = {{"towary.txt", 106},
               {"kopia_bazy_towarow_z_dnia_13_grudnia.txt", 123456},
               {"platnosci.dat", 7340032}};
  for (const auto& f : files) {
    QFile file(dir.filePath(f.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(f.size));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("kopie"));

  bool whole = false;
  QString seen;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    auto* view = d->findChild<QTreeView*>();
    if (view) {
      // The listing arrives from Qt's own thread; once it is there the columns are fitted.
      auto fitted = [&] {
        if (view->model()->rowCount(view->rootIndex()) != 4) return false;
        int wanted = 0;
        seen.clear();
        for (int c = 0; c < view->header()->count(); ++c) {
          if (view->isColumnHidden(c)) continue;
          const int need = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c);
          seen += QString("%1:%2>=%3 ").arg(c).arg(view->columnWidth(c)).arg(need);
          if (view->columnWidth(c) < need) return false;
          wanted += need;
        }
        seen += QString("viewport %1").arg(view->viewport()->width());
        return wanted <= view->viewport()->width();
      };
      whole = QTest::qWaitFor(fitted);
    }
    d->reject();
  });
  TSaveDialog save;
  save.setInitialDir(dir.path().toStdString());
  save.setFilter("Wszystkie pliki|*.*");
  EXPECT_FALSE(save.Execute());
  EXPECT_TRUE(whole) << seen.toStdString();
}

}  // namespace
