#pragma once
// HTML-formatted cell text: the renderer that draws, measures and hit-tests the small markup of
// grid cells, hints and footers (HTMLDrawEx), the colour and attribute readers it uses, and the
// text helpers that strip, highlight and edit such markup without drawing.
// Positions are 1-based, 0 meaning "not found", as in the other cell-text routines.
#include <string>

#include "platform/canvas.h"
#include "platform/graphics.h"

class QWidget;
class TCustomImageList;
class THTMLPictureCache;
class TPictureContainer;

namespace EsgHTMLE {
// The platform draws visual styles (set once at start by SetWinXP).
inline bool IsWinXP = false;
}  // namespace EsgHTMLE
void SetWinXP();

// ---- the renderer ----
// Draws s into fr (or with CheckHeight only measures it); with CheckHotSpot the second pass of
// each line hit-tests (XPos, YPos) instead of drawing. See the parameter list of the grid's
// callers; the result is true when the point lies on a link's text, a linked image or a control.
bool HTMLDrawEx(TCanvas* Canvas, std::string s, TRect fr, TCustomImageList* FImages, int XPos,
                int YPos, int FocusLink, int HoverLink, int ShadowOffset, bool CheckHotSpot,
                bool CheckHeight, bool Print, bool Selected, bool Blink, bool HoverStyle,
                bool WordWrap, bool Down, double ResFactor, TColor URLColor, TColor HoverColor,
                TColor HoverFontColor, TColor ShadowColor, std::string& AnchorVal,
                std::string& StripVal, std::string& FocusAnchor, std::string& AnchorHint,
                int& XSize, int& YSize, int& HyperLinks, int& MouseLink, TRect& HoverRect,
                TRect& ControlRect, std::string& CID, std::string& CV, std::string& CT,
                THTMLPictureCache* ic, TPictureContainer* pc, QWidget* WinHandle);

// ---- colours and numbers of the markup ----
// A colour name of the class library ("clred", "clbtnface" ...), compared exactly; 0 when unknown.
TColor Text2Color(const std::string& s);
// "#RRGGBB" read pair by pair with HexVal; upper-case digits only.
TColor Hex2Color(const std::string& s);
int HexVal(const std::string& s);
// Position of sub in s, both upper-cased.
int IPos(const std::string& sub, const std::string& s);
// The leading whole number of s ("$" or "0x" for hexadecimal); 0 when there is none.
int IStrToInt(const std::string& s);
// Position of sub (given in upper case) in the upper-cased s; pos gets the same value.
int VarIPos(const std::string& sub, const std::string& s, int& pos);
// Replaces the first case-insensitive occurrence of search; false when there is none.
bool TagReplaceString(const std::string& search, const std::string& replacement, std::string& s);

// ---- markup text ----
std::string UnFixMarkup(const std::string& s);
// "<#NAME>" becomes "#NAME".
std::string DBTagStrip(const std::string& s);
// LF dropped; CR dropped, or made "<BR>" with lineBreak.
std::string CRLFStrip(const std::string& s, bool lineBreak);
// The attributes of a <CONTROL> tag (the text after its first eight characters).
void ParseControl(const std::string& s, std::string& ControlType, std::string& ControlID,
                  std::string& ControlValue, std::string& ControlWidth, std::string& ControlProp,
                  std::string& ControlLen);
std::string ConvertToPassword(const std::string& s);
bool DirExists(const std::string& name);

// Rotated text: the canvas font turned by angle degrees until EndRotated.
void StartRotated(TCanvas* Canvas, int Angle);
void EndRotated(TCanvas* Canvas);
// A system icon (a whole number: the style's standard icon of that index; else the icon of a
// file, directory or file name) drawn at (x, y) when Draw; the icon's size.
TPoint SysImage(TCanvas* Canvas, int x, int y, const std::string& APath, bool Large, bool Draw,
                bool Print, double ResFactor);
void PrintBitmap(TCanvas* Canvas, const TRect& DestRect, const TBitmap* ABitmap);

// ---- helpers on the markup as text ----
// Plain text: "<BR>" and "<HR>" (either case) become CR LF, every other tag goes.
std::string HTMLStrip(const std::string& s);
// Every tag goes, line-break tags included.
std::string HTMLStripAll(const std::string& s);
// Markup position of the character at plain-text position i; Length + 1 just past the end;
// 0 beyond.
int StripPos2HTMLPos(const std::string& s, int i);
// Position of sub in s searching after the first start characters.
int PosFrom(const std::string& sub, const std::string& s, int start, bool DoCase, int& res);
// Wraps each occurrence of h in the plain text with "<tag>" and "</tag>" in the markup.
std::string HiLight(const std::string& s, const std::string& h, const std::string& tag,
                    bool DoCase);
std::string UnHiLight(const std::string& s, const std::string& tag);
// Escapes a value for a tag attribute.
std::string FixMarkup(const std::string& s);
bool HasHTMLControl(const std::string& s);
std::string GetNextControlID(const std::string& s, const std::string& ID);
std::string GetControlProp(const std::string& s, const std::string& ID);
// The VALUE of the control with that ID, its markup undone (empty when no control has the ID).
std::string GetControlValue(const std::string& s, const std::string& ID);
int GetControlMaxLen(const std::string& s, const std::string& ID);
bool SetControlValue(std::string& s, const std::string& ID, const std::string& Value);
