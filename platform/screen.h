#pragma once
// The screen object: the application-wide mouse cursor that long operations switch to the
// hourglass and back, and that a row or column move switches to the drag or no-drop cursor.
enum TCursor : int { crDefault = 0, crArrow = -2, crHourGlass = -11, crDrag = -12, crNoDrop = -13 };

class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  void setCursor(TCursor c);

 private:
  TCursor cursor_ = crDefault;
};

extern TScreen* Screen;
