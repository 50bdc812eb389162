// Moving every settings data set between the register and the settings files.
#include "settings/ustawieniakestrnowa.h"

void TfUstawieniaKestrNowa::bOdczytZKasyClick(TObject*) {}

void TfUstawieniaKestrNowa::bZapisDoKasyClick(TObject*) {}

void TfUstawieniaKestrNowa::bDefinicjaKartClick(TObject*) {}
