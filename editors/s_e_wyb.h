#pragma once
// In-memory goods base and its files.
#include "editors/s_e_wyb_baza.h"
#include "editors/s_e_wyb_plik.h"
