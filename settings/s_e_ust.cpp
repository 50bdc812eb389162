#include "settings/s_e_ust.h"

// Not a Windows 95/98/ME platform.
uint16_t WersjaSystemuOperacyjnego() {
  return 3;
}
