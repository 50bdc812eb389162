#pragma once
// The header window in a started program, with its file dialogs answered by the test.
#include <string>

#include "editors/s_e_nagl.h"
#include "platform/dialogs.h"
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
