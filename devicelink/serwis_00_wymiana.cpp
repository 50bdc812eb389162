// The read, write and erase run of the data page.
#include "devicelink/serwis_00.h"

void TOknoGlowne::WymianaDanych() {}
