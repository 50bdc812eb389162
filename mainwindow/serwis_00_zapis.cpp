// Parallel goods write page; its grid comes with the advanced grid.
#include "mainwindow/serwis_00.h"

void TOknoGlowne::UtworzStroneZapisuRownoleglego() {}
