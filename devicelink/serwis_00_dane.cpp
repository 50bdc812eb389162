// Data page with its data-set rows.
#include "devicelink/serwis_00.h"

void TOknoGlowne::UtworzStroneDanych() {}
