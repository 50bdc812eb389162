#pragma once
// The register an action reaches: fixed when the action starts, from the connection page as it
// shows, by its number and connection. When the page shows the register the start filled it
// with or the one that last told its number through the page's connection, that register it is;
// a typed port or a picked register is first asked its number under a provisional KONFIG.TXT
// line, so no line changes before the register on that connection has answered. Every request
// file of the action names the target (NrKasyDoWywolania).
#include <cstdint>

// Held by an action that reaches a register, for as long as it runs; actions nest and the
// outermost one decides. False when the register on the page's connection did not tell its
// number (the user has been told; KONFIG.TXT is as it was): the action stops.
class TCelCzynnosci {
 public:
  TCelCzynnosci();
  ~TCelCzynnosci();
  TCelCzynnosci(const TCelCzynnosci&) = delete;
  TCelCzynnosci& operator=(const TCelCzynnosci&) = delete;

  explicit operator bool() const { return NrKasy_ != 0; }
  uint8_t NrKasy() const { return NrKasy_; }

 private:
  uint8_t NrKasy_ = 0;
};

// The register the running action reaches took number NrKasy: the rest of the action names it.
void CelCzynnosciMaNumer(uint8_t NrKasy);

// The page shows register NrKasy on its connection: the page was filled from that register's
// line (the start, a directory change), or the register told its number through it.
void ZapamietajKaseStrony(uint8_t NrKasy);
// No register is known for the page (a directory change, before its lines fill the page).
void ZapomnijKaseStrony();
// The page's register and connection are the ones known to belong together; also true while
// nothing is known yet (the page not filled) and when there is no page.
bool StronaPokazujeZnanaKase();
// The register known to be on the page's connection (filled from its line or told through it);
// 0 when none is.
uint8_t NrZnanejKasyStrony();
