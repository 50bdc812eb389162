#include "platform/datafields.h"

#include <QLineEdit>
#include <QWidget>

#include "platform/beep.h"
#include "platform/codepage.h"
#include "platform/inputcommit.h"
#include "platform/messagebox.h"

bool FieldsFitDataLines(const QWidget* window) {
  for (const QLineEdit* field : window->findChildren<QLineEdit*>()) {
    const QString value = field->text();
    if (!value.contains(QLatin1Char('\t')) && !value.contains(QLatin1Char('\r')) &&
        !value.contains(QLatin1Char('\n')))
      continue;
    const std::string shown = field->echoMode() == QLineEdit::Normal
                                  ? "Wartość \"" + fromQ(OneLineText(value)) + "\""
                                  : std::string("Hasło");
    MessageBeep(0);
    MessageBoxPoint({"Błąd",
                     shown + " zawiera znak tabulacji lub końca wiersza.\rNic nie zostało "
                             "zapisane: popraw pole i zapisz ponownie.",
                     MB_OK | MB_ICONERROR | MB_TASKMODAL});
    return false;
  }
  return true;
}
