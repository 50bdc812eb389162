// Connect and disconnect.
#include "devicelink/serwis_00.h"

void TOknoGlowne::bRozlaczClick(TObject*) {}
