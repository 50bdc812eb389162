// The fields with a filter of their own (the tax rates of fiscalisation, the always-shown editor
// of the discount grid "Rabaty i narzuty", the currency names) against a plain edit: pastes and
// input-method text as a plain edit takes them, then the field's rule; the editing keys work; the
// context menu's entries work, and opening it is no leaving of the field.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/sysutils.h"
#include "settings/ustawkipodatkowe.h"
#include "tests/gridbase/plain_edit_table.h"
#include "tests/settings/ustawienia_support.h"

namespace {

using plain_edit_table::AllOf;
using plain_edit_table::Made;

// A rate as its filter types it: up to two digits, then a comma and up to two digits.
std::optional<QString> Stawka(const QString& t, const QString&) {
  const qsizetype comma = t.indexOf(QLatin1Char(','));
  const QString whole = comma < 0 ? t : t.left(comma);
  const QString part = comma < 0 ? QString() : t.mid(comma + 1);
  const bool ok = AllOf(whole, "0123456789") && AllOf(part, "0123456789") && whole.size() <= 2 &&
                  part.size() <= 2 && !(whole.isEmpty() && comma >= 0);
  return ok ? std::optional<QString>(t) : std::nullopt;
}

// The discount editor's mask "000;1;0": up to three digits.
std::optional<QString> Rabat(const QString& t, const QString&) {
  return t.size() <= 3 && AllOf(t, "0123456789") ? std::optional<QString>(t) : std::nullopt;
}

class PolaFiltrowane : public UstawieniaTest {
 protected:
  void SetUp() override {
    UstawieniaTest::SetUp();
    DecimalSeparator = ',';
    stawki = std::make_unique<TfStawkiPodatkowe>();
    stawki->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stawki.get()));
    okno->show();
    okno->pcKestrNowa->setActivePage(okno->tsRabatyNarzuty);
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  }
  void TearDown() override {
    stawki.reset();
    okno->hide();
    UstawieniaTest::TearDown();
  }

 public:
  TMaskEdit* stawkaA() { return stawki->me[0]; }
  QLineEdit* stawkaAJakoLinia() { return stawki->me[0]; }
  QLineEdit* waluta() {
    okno->pcKestrNowa->setActivePage(okno->tsUstawieniaWalut);
    return okno->eWaluta[1];
  }
  QLineEdit* rabat() {
    TStringGrid* g = okno->sgRabatNarzut;
    g->setCol(1);
    g->setRow(3);
    return g->InplaceEditor();
  }
  // Gives the field the focus in its window.
  void wejdz(QLineEdit* e) {
    e->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e->window()));
    if (e == okno->sgRabatNarzut->InplaceEditor()) okno->sgRabatNarzut->SetFocus();
    e->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(e->hasFocus());
  }
  void klawisz(QLineEdit* e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(e, k, m);
  }
  std::unique_ptr<TfStawkiPodatkowe> stawki;
};

TEST_F(PolaFiltrowane, TakeWhatAPlainEditTakesThenTheirRule) {
  QWidget host;
  host.resize(400, 200);
  host.show();
  const std::vector<plain_edit_table::Kind> rodzaje = {
      {"tax rate",
       [this](QWidget*) {
         return Made{stawkaA(), Stawka, {}, [](const QString& t) { return !!Stawka(t, t); }};
       }},
      {"discount grid's editor",
       [this](QWidget*) {
         // An input method's text goes into the masked cell as typed keys do.
         return Made{rabat(), Rabat,
                     [this] {
                       okno->sgRabatNarzut->SetFocus();
                       okno->sgRabatNarzut->InplaceEditor()->setFocus();
                     },
                     [](const QString& t) { return !!Rabat(t, t); }, false};
       }},
  };
  plain_edit_table::CompareWithPlain(&host, rodzaje);
}

// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z, Backspace and Ctrl+V as in a plain edit, the rule holding.
TEST_F(PolaFiltrowane, EditingKeysWorkAsInAPlainEdit) {
  struct Pole {
    const char* nazwa;
    QLineEdit* (PolaFiltrowane::*pole)();
    const char* tekst;
    const char* poBackspace;
    const char* zlyWklejony;  // a paste the rule refuses
    bool piszczy;             // and beeps
  };
  const Pole pola[] = {
      {"tax rate", &PolaFiltrowane::stawkaAJakoLinia, "12,5", "12,", "x", true},
      {"discount grid's editor", &PolaFiltrowane::rabat, "050", "05", "1a", false},
      {"currency name", &PolaFiltrowane::waluta, "EUR", "EU", "E-1", true},
  };
  for (const Pole& p : pola) {
    SCOPED_TRACE(p.nazwa);
    QLineEdit* e = (this->*p.pole)();
    wejdz(e);
    e->setText(QString::fromLatin1(p.tekst));
    e->end(false);
    klawisz(e, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e->selectedText().toStdString(), p.tekst);
    klawisz(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), p.tekst);
    klawisz(e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e->text().toStdString(), "");
    klawisz(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->text().toStdString(), p.tekst);
    e->end(false);
    klawisz(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text().toStdString(), p.poBackspace);
    e->selectAll();
    QApplication::clipboard()->setText(QString::fromLatin1(p.tekst));
    klawisz(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text().toStdString(), p.tekst);
    const int przed = beeps();
    QApplication::clipboard()->setText(QString::fromLatin1(p.zlyWklejony));
    klawisz(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text().toStdString(), p.tekst);
    EXPECT_EQ(beeps(), przed + (p.piszczy ? 1 : 0));
  }
  // The currency name's filter makes a pasted name upper case, as typed.
  QLineEdit* e = waluta();
  e->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("pln\r\n"));
  klawisz(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->text().toStdString(), "PLN");
  klawisz(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(e->text().toStdString(), "EUR");
}

// A digit typed over the whole text is one step: Ctrl+Z brings the rate back.
TEST_F(PolaFiltrowane, ADigitOverTheWholeRateIsUndone) {
  TMaskEdit* e = stawkaA();
  wejdz(e);
  e->setTextProp("12,5");
  QTest::keyClicks(e, "3");  // typed at the end: a third decimal place would be refused
  e->selectAll();
  QTest::keyClicks(e, "7");
  EXPECT_EQ(e->Text(), "7");
  klawisz(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(e->Text(), "12,53");
}

// The menu opens over a rate its check reports, and over an empty one, without leaving the
// field; its "Wklej" pastes by the field's rule.
TEST_F(PolaFiltrowane, TheMenuOfARateIsNoLeavingAndItsPasteWorks) {
  TMaskEdit* e = stawkaA();
  for (const char* tekst : {"99,84", ""}) {
    SCOPED_TRACE(tekst);
    wejdz(e);
    e->setTextProp(tekst);
    QApplication::clipboard()->setText(QStringLiteral("5"));
    QTest::mouseClick(stawki->windowHandle(), Qt::RightButton, {},
                      e->mapTo(stawki.get(), QPoint(4, 4)));
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(e->Text(), tekst);
    QAction* wklej = nullptr;
    for (QAction* a : menu->actions())
      if (a->text().startsWith(toQ("&Wklej"))) wklej = a;
    ASSERT_NE(wklej, nullptr);
    ASSERT_TRUE(wklej->isEnabled());
    e->selectAll();
    wklej->trigger();
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(e->Text(), "5");
    EXPECT_TRUE(boxes.empty());
  }
}

}  // namespace
