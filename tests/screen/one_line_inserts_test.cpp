// Every way text reaches a one-line field on the desktop, the middle button's selection and a
// drop beside the paste key, gives what Ctrl+V gives: no TAB or line end in the field; an Alt
// chord that is no accelerator types nothing there.
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "platform/forms.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"
#include "tests/screen/program_on_screen.h"

namespace {
struct FieldKind {
  const char* name;
  std::function<QLineEdit*(TForm*)> make;
};
void PrintTo(const FieldKind& k, std::ostream* os) {
  *os << k.name;
}
const FieldKind kFieldKinds[] = {
    {"Edit", [](TForm* f) { return static_cast<QLineEdit*>(new TEdit(f)); }},
    {"EditWithAFilter",
     [](TForm* f) {
       auto* e = new TEdit(f);
       e->OnKeyPress = [](TObject*, char&) {};
       return static_cast<QLineEdit*>(e);
     }},
    {"MaskEdit", [](TForm* f) { return static_cast<QLineEdit*>(new TMaskEdit(f)); }},
    {"Combo", [](TForm* f) { return (new TComboBox(f))->lineEdit(); }},
};

class OneLineInserts : public ProgramOnScreen, public ::testing::WithParamInterface<FieldKind> {
 protected:
  // The field of the kind in the shown form, with the focus; nullptr when it did not get it.
  QLineEdit* FocusedField(TForm& form) {
    QLineEdit* e = GetParam().make(&form);
    QWidget* field = e->parentWidget() == &form ? static_cast<QWidget*>(e) : e->parentWidget();
    field->setGeometry(10, 10, 200, 24);
    form.setClientSize(240, 60);
    return ShownActive(&form) && Focused(field) ? e : nullptr;
  }
  // The field's text after the text came by Ctrl+V, the middle button and a drop, each into an
  // emptied field.
  struct Results {
    QString ctrlV, middle, drop;
  };
  Results Bring(QLineEdit* e, const QString& text) {
    Results r;
    QWidget* keys = e->parentWidget() && qobject_cast<QComboBox*>(e->parentWidget())
                        ? e->parentWidget()
                        : static_cast<QWidget*>(e);
    e->clear();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    r.ctrlV = e->text();
    e->clear();
    QApplication::clipboard()->setText(text, QClipboard::Selection);
    fake_input::MoveTo(e->mapToGlobal(e->rect().center()));
    fake_input::Click(2);
    EXPECT_TRUE(QTest::qWaitFor([e] { return !e->text().isEmpty(); })) << "the middle button";
    r.middle = e->text();
    e->clear();
    QMimeData data;
    data.setText(text);
    const QPointF at(2, 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &drop);
    r.drop = e->text();
    return r;
  }
};

TEST_P(OneLineInserts, TheMiddleButtonAndADropGiveWhatCtrlVGives) {
  TForm form;
  QLineEdit* e = FocusedField(form);
  ASSERT_TRUE(e);
  for (const char* text : {"A\tB", "C\nD"}) {
    SCOPED_TRACE(text);
    const Results r = Bring(e, QString::fromLatin1(text));
    EXPECT_FALSE(r.ctrlV.contains(QLatin1Char('\t')) || r.ctrlV.contains(QLatin1Char('\n')));
    EXPECT_EQ(r.middle.toStdString(), r.ctrlV.toStdString()) << "the middle button";
    EXPECT_EQ(r.drop.toStdString(), r.ctrlV.toStdString()) << "a drop";
  }
}

// Alt+Q is no accelerator: the field's selected text stays.
TEST_P(OneLineInserts, AnAltChordThatIsNoAcceleratorTypesNothing) {
  TForm form;
  QLineEdit* e = FocusedField(form);
  ASSERT_TRUE(e);
  e->setText(QStringLiteral("USD"));
  e->selectAll();
  on_screen::Chord(on_screen::kAlt, on_screen::kQ);
  Settle();
  EXPECT_EQ(e->text().toStdString(), "USD");
}

INSTANTIATE_TEST_SUITE_P(FieldKinds, OneLineInserts, ::testing::ValuesIn(kFieldKinds),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
