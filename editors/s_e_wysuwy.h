#pragma once
// The paper feed lines window, made the first time its loader runs.
#include <QPointer>
#include <string>

#include "editors/okno_jednej_liczby.h"

class TOknoEdWysuwy : public TOknoJednejLiczby {
 public:
  explicit TOknoEdWysuwy(QWidget* Wlasciciel);
  TSpinEdit* seWysuwy;
};

extern QPointer<TOknoEdWysuwy> OknoEdWysuwy;

// An empty name stands for the data set's own file.
void PokazOknoWysuwy(const std::string& NazwaPliku);
