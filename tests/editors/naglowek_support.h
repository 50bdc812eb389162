#pragma once
// The header window in a started program, with its file dialogs answered by the test.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "editors/s_e_nagl.h"
#include "platform/dialogs.h"
#include "platform/grids.h"
#include "tests/support/fixture.h"

class NaglowekTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoNaglowek;
    SetFileDialogHandler([this](FileDialogRequest& r) {
      dialogs.push_back(r);
      if (dialogAnswer.empty()) return false;
      r.fileName = dialogAnswer;
      return true;
    });
  }
  void TearDown() override {
    SetFileDialogHandler({});
    ProgramTest::TearDown();
  }
  std::string text(int line) const { return o->EditNag[line - 1]->Text(); }
  void setLines(std::initializer_list<std::string> lines) {
    int i = 0;
    for (const auto& l : lines) o->EditNag[i++]->setTextProp(l);
  }
  // Reads a header file through the window's read button.
  void readFile(const std::string& name, const std::string& bytes) {
    writeFile(name, bytes);
    dialogAnswer = name;
    o->RadioGroupOZ->setItemIndex(0);
    o->KlawOdczytaj->Click();
  }

  TOknoNaglowek* o = nullptr;
  std::string dialogAnswer;
  std::vector<FileDialogRequest> dialogs;
};

// The edit windows of a started program whose one register, number 1, is on COM1.
class JednaKasaOknaTest : public NaglowekTest {
 protected:
  void SetUp() override {
    NaglowekTest::SetUp();
    TypINrKasy[1] = 0;
    TypINrKasy[2] = 1;
    NrKasy = "0";
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  static void pokaz(TForm* okno) {
    okno->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno));
  }
  // The grid's cell editor opened on the cell, as the focused widget.
  static QWidget* otworzEdytor(TStringGrid* siatka, int wiersz) {
    siatka->SetFocus();
    siatka->MoveColRow(1, wiersz, true, true);
    siatka->setEditorMode(true);
    return QApplication::focusWidget();
  }
};
