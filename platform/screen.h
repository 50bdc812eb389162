#pragma once
// The screen object: the application-wide mouse cursor that long operations switch to the
// hourglass and back.
enum TCursor : int { crDefault = 0, crArrow = -2, crHourGlass = -11 };

class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  void setCursor(TCursor c);

 private:
  TCursor cursor_ = crDefault;
};

extern TScreen* Screen;
