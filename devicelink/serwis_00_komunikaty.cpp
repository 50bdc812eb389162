// Progress messages of the device library.
#include "devicelink/serwis_00.h"

void TOknoGlowne::ObslugaKomunikatowZFunkcji(TMsg&, bool&) {}
