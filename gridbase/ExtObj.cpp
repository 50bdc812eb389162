/*
 * Holds a picture by file name. Setting the name loads the file once to record its size, each draw
 * loads it again and stretches it into the rectangle, and Assign copies only from another file
 * picture.
 */
#include "gridbase/ExtObj.h"

#include "gridbase/PictureContainer.h"

void TFilePicture::SetFilename(const std::string& Value) {
  FFilename = Value;
  THTMLPicture p;
  p.LoadFromFile(Value);
  FWidth = p.GetWidth();
  FHeight = p.GetHeight();
}

void TFilePicture::DrawPicture(TCanvas* Canvas, const TRect& R) const {
  if (FFilename.empty()) return;
  THTMLPicture p;
  p.LoadFromFile(FFilename);
  p.setStretch(true);
  p.Draw(Canvas, R);
}

void TFilePicture::Assign(const TObject* Source) {
  if (const auto* f = dynamic_cast<const TFilePicture*>(Source)) {
    FFilename = f->FFilename;
    FWidth = f->FWidth;
    FHeight = f->FHeight;
  }
}
