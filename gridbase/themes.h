#pragma once
// Visual-style binding: the themed parts of check boxes, radio buttons, push buttons, combo and
// spin buttons, header items and progress bars, drawn through the application's Qt style. The
// functions are bound at start; a function that is not bound, or a style that is not active
// (the classic "windows" style, or no application yet), means "not themed" and callers take
// their classic drawing path.

#include <cstdint>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/hresult.h"

class QWidget;


struct TThemeData;
using HTHEME = TThemeData*;

struct _MARGINS {
  std::int32_t cxLeftWidth;
  std::int32_t cxRightWidth;
  std::int32_t cyTopHeight;
  std::int32_t cyBottomHeight;
};
struct _INTLIST {
  std::int32_t iValueCount;
  std::int32_t iValues[10];
};
struct TDTBGOPTS {
  std::uint32_t dwSize;
  std::uint32_t dwFlags;
  TRect rcClip;
};

// Class "button"
constexpr int BP_PUSHBUTTON = 1;
constexpr int BP_RADIOBUTTON = 2;
constexpr int BP_CHECKBOX = 3;
constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;
constexpr int PBS_DEFAULTED = 5;
constexpr int RBS_UNCHECKEDNORMAL = 1;
constexpr int RBS_UNCHECKEDHOT = 2;
constexpr int RBS_UNCHECKEDPRESSED = 3;
constexpr int RBS_UNCHECKEDDISABLED = 4;
constexpr int RBS_CHECKEDNORMAL = 5;
constexpr int RBS_CHECKEDHOT = 6;
constexpr int RBS_CHECKEDPRESSED = 7;
constexpr int RBS_CHECKEDDISABLED = 8;
constexpr int CBS_UNCHECKEDNORMAL = 1;
constexpr int CBS_UNCHECKEDHOT = 2;
constexpr int CBS_UNCHECKEDPRESSED = 3;
constexpr int CBS_UNCHECKEDDISABLED = 4;
constexpr int CBS_CHECKEDNORMAL = 5;
constexpr int CBS_CHECKEDHOT = 6;
constexpr int CBS_CHECKEDPRESSED = 7;
constexpr int CBS_CHECKEDDISABLED = 8;
constexpr int CBS_MIXEDNORMAL = 9;
constexpr int CBS_MIXEDHOT = 10;
constexpr int CBS_MIXEDPRESSED = 11;
constexpr int CBS_MIXEDDISABLED = 12;
// Class "combobox"
constexpr int CP_DROPDOWNBUTTON = 1;
constexpr int CBXS_NORMAL = 1;
constexpr int CBXS_HOT = 2;
constexpr int CBXS_PRESSED = 3;
constexpr int CBXS_DISABLED = 4;
// Class "spin"
constexpr int SPNP_UP = 1;
constexpr int SPNP_DOWN = 2;
constexpr int UPS_NORMAL = 1;
constexpr int UPS_HOT = 2;
constexpr int UPS_PRESSED = 3;
constexpr int UPS_DISABLED = 4;
constexpr int DNS_NORMAL = 1;
constexpr int DNS_HOT = 2;
constexpr int DNS_PRESSED = 3;
constexpr int DNS_DISABLED = 4;
// Class "header"
constexpr int HP_HEADERITEM = 1;
constexpr int HIS_NORMAL = 1;
constexpr int HIS_HOT = 2;
constexpr int HIS_PRESSED = 3;
// Class "progress"
constexpr int PP_BAR = 1;
constexpr int PP_BARVERT = 2;
constexpr int PP_CHUNK = 3;
constexpr int PP_CHUNKVERT = 4;

// Binding state.
extern bool DLLLoaded;
extern const void* DLLHandle;
void LoadDLL();
void UnLoadDLL();

// The bound functions the grids use; null while not bound. The class list names one or more
// classes separated by ";" ("button", "combobox", "spin", "header", "progress"; any case).
extern HTHEME (*OpenThemeData)(QWidget* window, const char16_t* classList);
extern HRESULT (*CloseThemeData)(HTHEME theme);
extern HRESULT (*DrawThemeBackground)(HTHEME theme, TCanvas* dc, int partId, int stateId,
                                      const TRect* rect, const TRect* clipRect);
extern bool (*IsThemeActive)();
extern HRESULT (*GetCurrentThemeName)(char16_t* themeFileName, int maxNameChars,
                                      char16_t* colorBuff, int maxColorChars, char16_t* sizeBuff,
                                      int maxSizeChars);

// Visual styles can be used now: bound, and the style reports itself active.
bool ThemesActive();
// Opens the style data for the window and class, draws one part in one state and closes it
// again; false (nothing drawn) when not themed.
bool DrawThemedPart(QWidget* window, const char16_t* classList, TCanvas* canvas, int partId,
                    int stateId, const TRect& r);
