/*
 * Names and captions the form, and makes it the global OknoKomunik.
 */
#include "devicelink/s_komunik_okno.h"

TOknoKomunik* OknoKomunik = nullptr;

TOknoKomunik::TOknoKomunik() {
  OknoKomunik = this;
  setName("OknoKomunik");
  setCaption("Parametry komunikacji");
}
