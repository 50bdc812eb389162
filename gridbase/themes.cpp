/*
 * Presents a theme-handle style of API (open, draw background, close, active test, theme name) on
 * top of the application's QStyle. The global function pointers are null until LoadDLL points them
 * at this unit's functions; a static Binding does that at start-up and undoes it at exit. A handle
 * is a heap TThemeData recording which class of part was asked for and the window.
 * drawThemeBackground turns part and state numbers into QStyleOption state and lets the style draw
 * a primitive or control. DrawThemedPart runs open, draw and close in one call.
 */
#include "gridbase/themes.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <string>

// The object an HTHEME points to. It is created with new by openThemeData and freed only by
// closeThemeData.
struct TThemeData {
  enum class Kind { Button, ComboBox, Spin, Header, Progress };
  Kind kind;
  QWidget* window;
};

// Guards LoadDLL and UnLoadDLL so repeated calls change nothing. DLLHandle only points at a static
// byte and is non-null while bound.
bool DLLLoaded = false;
const void* DLLHandle = nullptr;

HTHEME (*OpenThemeData)(QWidget*, const char16_t*) = nullptr;
HRESULT (*CloseThemeData)(HTHEME) = nullptr;
HRESULT (*DrawThemeBackground)(HTHEME, TCanvas*, int, int, const TRect*, const TRect*) = nullptr;
bool (*IsThemeActive)() = nullptr;
HRESULT (*GetCurrentThemeName)(char16_t*, int, char16_t*, int, char16_t*, int) = nullptr;

namespace {
// This is null when there is no QApplication, including before one is built. A null result makes
// every entry point report failure or "not active".
QStyle* currentStyle() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style()
                                                                   : nullptr;
}

// Lower-cases only ASCII A–Z in the candidate. want is widened byte by byte, so it must already be
// lower-case ASCII.
bool sameClass(std::u16string name, const char* want) {
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return name == std::u16string(want, want + std::char_traits<char>::length(want));
}

// The list is split on ';' and the first recognised name wins: "Edit;SPIN" gives a Spin handle.
// Because the loop runs while start <= size, a trailing ';' or an empty list tests one empty name,
// which matches nothing and yields nullptr.
HTHEME openThemeData(QWidget* window, const char16_t* classList) {
  if (classList == nullptr || currentStyle() == nullptr) return nullptr;
  const std::u16string list = classList;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(u';', start);
    if (end == std::u16string::npos) end = list.size();
    const std::u16string name = list.substr(start, end - start);
    std::optional<TThemeData::Kind> kind;
    if (sameClass(name, "button")) kind = TThemeData::Kind::Button;
    if (sameClass(name, "combobox")) kind = TThemeData::Kind::ComboBox;
    if (sameClass(name, "spin")) kind = TThemeData::Kind::Spin;
    if (sameClass(name, "header")) kind = TThemeData::Kind::Header;
    if (sameClass(name, "progress")) kind = TThemeData::Kind::Progress;
    if (kind) return new TThemeData{*kind, window};
    start = end + 1;
  }
  return nullptr;
}

// Always reports S_OK. Deleting a null handle does nothing.
HRESULT closeThemeData(HTHEME theme) {
  delete theme;
  return S_OK;
}

// Without a window, the palette and layout direction come from the application.
void initOption(QStyleOption& opt, QWidget* w, const QRect& r) {
  if (w != nullptr) {
    opt.initFrom(w);
  } else {
    opt.palette = QApplication::palette();
    opt.direction = QApplication::layoutDirection();
  }
  opt.rect = r;
}

// Numbers wrap within a group of perGroup states. With 4 per group, stateId 6 gives s=1 (hover)
// and 8 gives s=3 (disabled). A stateId of 0 gives s=-1, which leaves the state plain enabled.
QStyle::State stateFlags(int stateId, int perGroup) {
  // states run normal, hot, pressed, disabled (then a fifth "defaulted" for push buttons)
  const int s = (stateId - 1) % perGroup;
  QStyle::State st = QStyle::State_Enabled;
  if (s == 1) st |= QStyle::State_MouseOver;
  if (s == 2) st |= QStyle::State_Sunken;
  if (s == 3) st &= ~QStyle::State_Enabled;
  return st;
}

// A disabled part takes the palette's disabled colours, as the style draws greyed parts with them.
void takeDisabledColours(QStyleOption& opt) {
  if (!(opt.state & QStyle::State_Enabled)) opt.palette.setCurrentColorGroup(QPalette::Disabled);
}

void drawPart(QStyle* style, QPainter* p, const TThemeData& theme, int partId, int stateId,
              const QRect& r) {
  QWidget* w = theme.window;
  switch (theme.kind) {
    case TThemeData::Kind::Button: {
      QStyleOptionButton opt;
      initOption(opt, w, r);
      if (partId == BP_PUSHBUTTON) {
        // Every state above 4 is drawn as normal; PBS_DEFAULTED only adds the DefaultButton
        // feature.
        opt.state = stateFlags(stateId > 4 ? 1 : stateId, 4) | QStyle::State_Raised;
        if (stateId == PBS_PRESSED) opt.state |= QStyle::State_On;
        if (stateId == PBS_DEFAULTED) opt.features |= QStyleOptionButton::DefaultButton;
        takeDisabledColours(opt);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, p, w);
      } else {
        opt.state = stateFlags(stateId, 4);
        // Ids 1–4 map to off, 5–8 to on and 9–12 to no-change.
        const int group = (stateId - 1) / 4;  // unchecked, checked, mixed
        opt.state |= group == 0 ? QStyle::State_Off
                                : (group == 1 ? QStyle::State_On : QStyle::State_NoChange);
        takeDisabledColours(opt);
        style->drawPrimitive(partId == BP_RADIOBUTTON ? QStyle::PE_IndicatorRadioButton
                                                      : QStyle::PE_IndicatorCheckBox,
                             &opt, p, w);
      }
      break;
    }
    case TThemeData::Kind::ComboBox:
    case TThemeData::Kind::Spin: {
      QStyleOptionButton opt;
      initOption(opt, w, r);
      opt.state = stateFlags(stateId, 4) | QStyle::State_Raised;
      takeDisabledColours(opt);
      style->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, p, w);
      // Combo boxes and the spin down part get a down arrow; only SPNP_UP on a spin gets an up
      // arrow.
      QStyle::PrimitiveElement arrow = QStyle::PE_IndicatorArrowDown;
      if (theme.kind == TThemeData::Kind::Spin && partId == SPNP_UP)
        arrow = QStyle::PE_IndicatorArrowUp;
      style->drawPrimitive(arrow, &opt, p, w);
      break;
    }
    case TThemeData::Kind::Header: {
      QStyleOptionHeader opt;
      initOption(opt, w, r);
      // Header items have three states, so states wrap every 3 instead of 4.
      opt.state = stateFlags(stateId, 3) | QStyle::State_Raised | QStyle::State_Horizontal;
      style->drawControl(QStyle::CE_HeaderSection, &opt, p, w);
      break;
    }
    // Progress is set to 100 of 100 so the style fills the whole rectangle. Only PP_BAR and
    // PP_CHUNK get State_Horizontal. The chunk parts draw the contents and the bar parts draw the
    // groove.
    case TThemeData::Kind::Progress: {
      QStyleOptionProgressBar opt;
      initOption(opt, w, r);
      opt.minimum = 0;
      opt.maximum = 100;
      opt.progress = 100;
      opt.state = QStyle::State_Enabled;
      if (partId == PP_BAR || partId == PP_CHUNK) opt.state |= QStyle::State_Horizontal;
      const bool chunk = partId == PP_CHUNK || partId == PP_CHUNKVERT;
      style->drawControl(chunk ? QStyle::CE_ProgressBarContents : QStyle::CE_ProgressBarGroove,
                         &opt, p, w);
      break;
    }
  }
}

// Returns E_FAIL when the handle, canvas, rectangle, style or painter is missing. save/restore
// keep the clip and other painter state from leaking back to the caller. clipRect narrows the
// existing clip rather than replacing it.
HRESULT drawThemeBackground(HTHEME theme, TCanvas* dc, int partId, int stateId, const TRect* rect,
                            const TRect* clipRect) {
  QStyle* style = currentStyle();
  if (theme == nullptr || dc == nullptr || rect == nullptr || style == nullptr) return E_FAIL;
  QPainter* p = dc->Painter();
  if (p == nullptr) return E_FAIL;
  p->save();
  if (clipRect != nullptr)
    p->setClipRect(QRect(clipRect->Left, clipRect->Top, clipRect->Width(), clipRect->Height()),
                   Qt::IntersectClip);
  drawPart(style, p, *theme, partId, stateId,
           QRect(rect->Left, rect->Top, rect->Width(), rect->Height()));
  p->restore();
  return S_OK;
}

// compare returns 0 on a match, so a style named "windows" in any case counts as inactive and any
// other name counts as active.
bool isThemeActive() {
  QStyle* style = currentStyle();
  // the classic style stands for visual styles switched off
  return style != nullptr && style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive);
}

// Truncates to size-1 characters and always terminates. A buffer of 5 receives the first four
// characters of "NormalColor".
void copyName(const std::u16string& name, char16_t* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  name.copy(buffer, n);
  buffer[n] = 0;
}

// The file buffer gets the style's name; the colour and size names are fixed.
HRESULT getCurrentThemeName(char16_t* file, int fileSize, char16_t* color, int colorSize,
                            char16_t* size, int sizeSize) {
  if (!isThemeActive()) return E_FAIL;
  copyName(currentStyle()->name().toStdU16String(), file, fileSize);
  copyName(u"NormalColor", color, colorSize);
  copyName(u"NormalSize", size, sizeSize);
  return S_OK;
}

// Bound when the unit is first used, released at the end of the program.
struct Binding {
  // Runs during static initialisation of this unit. The order relative to other units is
  // unspecified, so their own static initialisers may still see null pointers.
  Binding() { LoadDLL(); }
  ~Binding() { UnLoadDLL(); }
} binding;
}  // namespace

// Points each global at this unit's function; it does nothing when already bound.
void LoadDLL() {
  if (DLLLoaded) return;
  static const char kStyleLayer = 0;
  DLLHandle = &kStyleLayer;
  OpenThemeData = openThemeData;
  CloseThemeData = closeThemeData;
  DrawThemeBackground = drawThemeBackground;
  IsThemeActive = isThemeActive;
  GetCurrentThemeName = getCurrentThemeName;
  DLLLoaded = true;
}

// After this, ThemesActive and DrawThemedPart return false until LoadDLL runs again.
void UnLoadDLL() {
  if (!DLLLoaded) return;
  OpenThemeData = nullptr;
  CloseThemeData = nullptr;
  DrawThemeBackground = nullptr;
  IsThemeActive = nullptr;
  GetCurrentThemeName = nullptr;
  DLLHandle = nullptr;
  DLLLoaded = false;
}

bool ThemesActive() {
  return DLLLoaded && IsThemeActive != nullptr && IsThemeActive();
}

// No handle is kept between calls. The handle is closed even when drawing fails, and the result is
// true only for S_OK.
bool DrawThemedPart(QWidget* window, const char16_t* classList, TCanvas* canvas, int partId,
                    int stateId, const TRect& r) {
  if (!ThemesActive() || OpenThemeData == nullptr || DrawThemeBackground == nullptr ||
      CloseThemeData == nullptr)
    return false;
  HTHEME theme = OpenThemeData(window, classList);
  if (theme == nullptr) return false;
  const HRESULT hr = DrawThemeBackground(theme, canvas, partId, stateId, &r, nullptr);
  CloseThemeData(theme);
  return hr == S_OK;
}
