#pragma once
// Support objects of the advanced grid: the picture of a cell that lives in a file.
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/graphics.h"

// A picture known by its file name: the file is read when the name is set (to learn the size)
// and again each time it is drawn; nothing is kept in between. A file that cannot be read as a
// picture has size 0 x 0 and draws nothing.
class TFilePicture : public TObject {
 public:
  const std::string& Filename() const { return FFilename; }
  void SetFilename(const std::string& Value);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Stretched into R.
  void DrawPicture(TCanvas* Canvas, const TRect& R) const;
  void Assign(const TObject* Source);

 private:
  std::string FFilename;
  int FWidth = 0;
  int FHeight = 0;
};
