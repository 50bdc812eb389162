#include "platform/datafields.h"

#include <QLineEdit>
#include <QWidget>
#include <string>

#include "platform/beep.h"
#include "platform/datatext.h"
#include "platform/grids.h"
#include "platform/inputcommit.h"
#include "platform/messagebox.h"

namespace {

// A value as a box quotes it: one line, without the blanks that pad it to its field.
std::string Quoted(const std::string& value) {
  std::string v = OneLineText(value);
  v.erase(v.find_last_not_of(' ') + 1);
  return "Wartość „" + v + "”";
}

bool HoldsLineBreak(const std::string& value) {
  return value.find_first_of("\t\r\n") != std::string::npos;
}

// The box that stops the save; shown names the value.
bool RefuseDataLineValue(const std::string& shown) {
  MessageBeep(0);
  MessageBoxPoint({"Błąd",
                   shown + " zawiera znak tabulacji lub końca wiersza.\rNic nie zostało "
                           "zapisane: popraw pole i zapisz ponownie.",
                   MB_OK | MB_ICONERROR | MB_TASKMODAL});
  return false;
}

// A letter the data files' code page (852) lacks would reach the file and the register as
// another: the box names it and the value, and nothing is written.
bool RefuseLacking852(const std::string& shown, const std::string& letter) {
  MessageBeep(0);
  MessageBoxPoint({"Błąd",
                   shown + " zawiera znak " + letter +
                       ", którego nie ma w stronie kodowej plików danych i kasy (852).\rNic "
                       "nie zostało zapisane: popraw pole i zapisz ponownie.",
                   MB_OK | MB_ICONERROR | MB_TASKMODAL});
  return false;
}

}  // namespace

bool FieldsFitDataLines(const QWidget* window) {
  for (const QLineEdit* field : window->findChildren<QLineEdit*>()) {
    const std::string value = TextShown(field, field->text());
    const std::string shown =
        field->echoMode() == QLineEdit::Normal ? Quoted(value) : std::string("Hasło");
    if (HoldsLineBreak(value)) return RefuseDataLineValue(shown);
    // A data field and a grid's cell editor took no letter 852 lacks as it came in
    // (platform/datatext.h); a value the program put there came from a data file and goes back
    // as it was. Other fields are judged by what was typed, as typed, before Windows-1250 turned
    // the letters it lacks into "?".
    if (TakesDataInput(field) || !field->isModified()) continue;
    if (const std::string letter = FirstLackingInData(field->text()); !letter.empty())
      return RefuseLacking852(shown, letter);
  }
  // A grid's cell is a one-line field too; its fixed cells are titles, never written. What was
  // typed or pasted into it was checked as it came; the rest was read and goes back as read.
  for (const QWidget* child : window->findChildren<QWidget*>()) {
    // The grids carry no meta-object of their own, so findChildren cannot pick them out.
    const auto* grid = dynamic_cast<const TStringGrid*>(child);
    if (!grid) continue;
    for (int row = grid->FixedRows(); row < grid->RowCount(); ++row)
      for (int col = grid->FixedCols(); col < grid->ColCount(); ++col) {
        const std::string& value = grid->Cells(col, row);
        if (HoldsLineBreak(value)) return RefuseDataLineValue(Quoted(value));
      }
  }
  return true;
}
