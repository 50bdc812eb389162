#pragma once
// A control that shows where the focus is: its background takes a colour while the focus is on
// it (or on one of the widgets that stand for it) and the button face again when it leaves.
#include <initializer_list>

#include "platform/graphics.h"

class QWidget;

void KolorPrzyFokusie(QWidget* Kontrolka, TColor Kolor,
                      std::initializer_list<QWidget*> Zrodla = {});
