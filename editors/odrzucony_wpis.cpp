#include "editors/odrzucony_wpis.h"

#include <QRect>

#include "platform/beep.h"
#include "platform/codepage.h"
#include "platform/grids.h"
#include "platform/inputnotice.h"

void PowiedzOdrzuconyWpis(TCustomGrid* Siatka, int ACol, int ARow, const std::string& Tekst) {
  MessageBeep(0);
  const TRect r = Siatka->CellRect(ACol, ARow);
  QWidget* Pole = Siatka->viewport();
  // The notice stands under the area given: an empty one just above the row's top, right of the
  // cell.
  const QRect Obok(r.Right + 1, r.Top, 0, 0);
  ShowInputNotice(Pole, r.Right > r.Left ? Obok : QRect(0, 0, Pole->width(), 0), toQ(Tekst));
}
