#pragma once
// The register number window, made the first time its loader runs.
#include <QPointer>
#include <string>

#include "editors/okno_jednej_liczby.h"

class TOknoEdNrKasy : public TOknoJednejLiczby {
 public:
  explicit TOknoEdNrKasy(QWidget* Wlasciciel);
  TSpinEdit* seNrKasy;
};

extern QPointer<TOknoEdNrKasy> OknoEdNrKasy;

// An empty name stands for the data set's own file.
void PokazOknoNrKasy(const std::string& NazwaPliku);
