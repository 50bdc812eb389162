// State page.
#include "devicelink/serwis_00.h"

void TOknoGlowne::UtworzStroneStanu() {}
