#pragma once
// Drawing routines for the graphic parts of grid cells: gradients, progress bars and pies, range
// indicators, gauges, error underlines, combo and spin buttons, transparent bitmaps and the
// layered-window links. Each routine leaves the canvas's pen, brush and font as it drew with them.

#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/graphics.h"

class QWidget;

enum TGaugeOrientation : std::uint8_t { goHorizontal, goVertical };

struct TGaugeSettings {
  TColor Level0Color = clLime;
  TColor Level0ColorTo = clNone;
  TColor Level1Color = clYellow;
  TColor Level1ColorTo = clNone;
  TColor Level2Color = clOlive;
  TColor Level2ColorTo = clNone;
  TColor Level3Color = clRed;
  TColor Level3ColorTo = clNone;
  std::int32_t Level1Perc = 70;
  std::int32_t Level2Perc = 90;
  TColor BorderColor = clBlack;
  bool ShowBorder = true;
  bool Stacked = false;
  bool ShowPercentage = false;
  const TFont* Font = nullptr;  // not owned; the canvas's own font when null
  bool CompletionSmooth = false;
  bool ShowGradient = false;
  std::int32_t Steps = 16;
  std::int32_t Position = 0;  // kept with the settings; DrawGauge takes its own position
  TColor BackgroundColor = clWhite;
  TGaugeOrientation Orientation = goHorizontal;
};

TColor DarkenColor(TColor color);

// direction true: bands side by side, the colour changing from left to right; false: bands
// stacked, changing from top to bottom.
void DrawGradient(TCanvas* canvas, TColor fromColor, TColor toColor, int steps, const TRect& r,
                  bool direction);
void DrawVistaGradient(TCanvas* canvas, const TRect& r, TColor colorFrom, TColor colorTo,
                       TColor colorMirrorFrom, TColor colorMirrorTo, bool direction,
                       TColor borderColor, bool leftRightBorder, bool fill);
// Colour of a linear gradient from left to right at position (counted from left).
TColor GradientAt(TColor fromColor, TColor toColor, int left, int right, int position);

void DrawProgressLin(TCanvas* canvas, TRect r, TColor color1, TColor textColor1, TColor color2,
                     TColor textColor2, double value, int mx, int my, int min, int max,
                     const std::string& fmt, TColor borderColor, bool print);
void DrawProgressPie(TCanvas* canvas, const TRect& r, TColor color, int percentage, bool print);
void DrawRangeIndicator(TCanvas* canvas, TRect r, int value, int range, bool showValue,
                        TColor negColor, TColor posColor);
void DrawGauge(TCanvas* canvas, const TRect& r, int position, const TGaugeSettings& settings);

// Red zigzag under errLen characters of text from errPos (0-based), text laid out at r.
void DrawErrorLines(QWidget* parent, TCanvas* canvas, const std::string& text, const TRect& r,
                    int height, int errPos, int errLen);

void DrawComboButton(TCanvas* canvas, QWidget* window, TRect r, bool visualStyles, bool flat);
void DrawSpinButtons(TCanvas* canvas, QWidget* window, TRect r, bool visualStyles, bool flat);

void DrawBitmapTransp(TCanvas* canvas, const TBitmap* bmp, TColor bkColor, const TRect& r);
void DrawBitmapResourceTransp(TCanvas* canvas, TColor bkColor, const TRect& r,
                              const std::string& resName);
void DrawRectangle(TCanvas* canvas, const TRect& r, TColor color);
void DrawTriangle(TCanvas* canvas, int x, int y, TColor color);

// Window blending of the grid's hint windows.
constexpr unsigned LWA_COLORKEY = 0x1;
constexpr unsigned LWA_ALPHA = 0x2;
bool DynaLink_UpdateLayeredWindow(QWidget* window, void* dcDst, TPoint* ptDst, TSize* size,
                                  void* dcSrc, TPoint* ptSrc, TColor colorKey, void* blend,
                                  unsigned flags);
bool DynaLink_SetLayeredWindowAttributes(QWidget* window, TColor colorKey, std::uint8_t alpha,
                                         unsigned flags);
