#include "gridbase/themes_style.h"

bool IsVista() {
  // This platform has the locale and drawing services of that generation throughout.
  return true;
}
