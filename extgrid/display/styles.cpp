// Colour schemes taken over as a whole: the named styles and the running desktop theme.
#include <string>

#include "extgrid/ExtGrid.h"
#include "gridbase/themes.h"

namespace {
// Applies whole colour schemes to the grid. SetStyle looks up its style through styleColours and
// copies the gradients, active-cell, search footer, grid line and selection colours;
// gsWindowsVista then adds its own mirror, hover, down and sort-header colours. SetTheme does the
// same from a per-scheme table. ThemeAdapt feeds SetTheme the scheme that CurrentXPTheme reads
// from the running desktop theme. WMThemeChanged applies this again only when FAutoThemeAdapt is
// set.
struct StyleColours {
  TColor from, to;
  bool mirrorNone;  // false: mirror colours unchanged
  TColor activeFrom, activeTo;
  bool fixedFromTo;  // ControlLook fixed gradient takes from / to, else none
  TColor searchFrom, searchTo;
  TColor lines, fixedLines;
  TColor selection;  // clDefault: unchanged
};

constexpr TColor kGrey = 0x808080;

// Styles 0 to 7 come from the table, 9 is silver and 10 is vista. Style 8 or any other value gives
// null, and SetStyle then only resets the selection text colour, plus the gsWindowsVista block if
// that is the style, before repainting.
const StyleColours* styleColours(int style) {
  static const StyleColours table[] = {
      {0xFCE1CB, 0xE0A57D, true, 0x94E6FB, 0x1595EE, true, 0xFCE1CB, 0xE0A57D, 0xC0C0C0, kGrey,
       clDefault},
      {0xECE2E1, 0xB39698, true, 0x94E6FB, 0x1595EE, true, 0xECE2E1, 0xB39698, 0xC0C0C0, kGrey,
       clDefault},
      {0xCFF0EA, 0x8CC0B1, true, 0x94E6FB, 0x1595EE, true, 0xCFF0EA, 0x8CC0B1, 0xC0C0C0, kGrey,
       clDefault},
      {0xFFFFFF, 0xCCD4D8, true, 0xD8D5D4, 0xD8D5D4, false, 0xFFFFFF, 0xD8D5D4, 0xC0C0C0, kGrey,
       clDefault},
      {0xFBF9F6, 0xE8DBD2, true, 0x9DD8F9, 0x5EC1F1, true, 0xFFEFE3, 0xFFD2AF, 0xE5D7D0, kGrey,
       0x5EC1F1},
      {0xF7F7F7, 0xDEDEDE, true, 0x9DD8F9, 0x5EC1F1, true, 0xF2F1F0, 0xC9C2BD, 0xE5D7D0, kGrey,
       0x5EC1F1},
      {clBtnFace, clBtnFace, true, clBtnFace, clBtnFace, false, clBtnFace, clBtnFace, 0xC0C0C0,
       kGrey, clHighlight},
      {0xFFFFFF, clBtnFace, true, 0x94E6FB, 0x1595EE, false, 0xEBEEEF, 0x7E9898, 0xC0C0C0, kGrey,
       clHighlight},
  };
  static const StyleColours silver = {0xF3F3F1, 0xCAC9C8, false,    0x99CCFF, 0x699CFF, true,
                                      0xEEEEEE, 0xC1C1C1, 0xE5D7D0, kGrey,    0x95C7F5};
  static const StyleColours vista = {0xFFFFFF,  0xFFFFFF,  false,    clBtnFace, clBtnFace, false,
                                     clBtnFace, clBtnFace, 0xC0C0C0, 0xD4D2D1,  0xEACAB6};
  if (style >= 0 && style < 8) return &table[style];
  if (style == 9) return &silver;
  if (style == 10) return &vista;
  return nullptr;
}
}  // namespace

void TExtStringGrid::SetStyle(TExtGridStyle AStyle) {
  // Black is set first for every style; only the gsWindowsVista block changes it to white.
  SelectionTextColor = clBlack;
  if (const StyleColours* s = styleColours(AStyle)) {
    // ColorToRGB turns system colours such as clBtnFace into RGB for the grid's own gradient,
    // while the ControlLook copies below keep the raw values.
    FKWZGradFrom = ColorToRGB(s->from);
    FKWZGradTo = ColorToRGB(s->to);
    // Silver and vista leave the existing mirror colours as they are.
    if (s->mirrorNone) {
      FKWZGradMirrorFrom = clNone;
      FKWZGradMirrorTo = clNone;
    }
    ActiveCellColor = s->activeFrom;
    ActiveCellColorTo = s->activeTo;
    ControlLook.FixedGradientFrom = s->fixedFromTo ? s->from : clNone;
    ControlLook.FixedGradientTo = s->fixedFromTo ? s->to : clNone;
    SearchFooter.Color = s->searchFrom;
    SearchFooter.ColorTo = s->searchTo;
    SetGridLineColor(s->lines);
    SetGridFixedLineColor(s->fixedLines);
    // clDefault leaves the current SelectionColor unchanged.
    if (s->selection != clDefault) SelectionColor = s->selection;
  }
  if (AStyle == gsWindowsVista) {
    FKWZGradMirrorFrom = 0xFAF8F7;
    FKWZGradMirrorTo = 0xF4F2F1;
    TControlLook& l = ControlLook;
    // The hover colours go to the look, which hands them on to the grid.
    l.FixedGradientHoverFrom = 0xFFF7E3;
    l.FixedGradientHoverTo = 0xFFF7E3;
    l.FixedGradientHoverMirrorFrom = 0xFFEDBD;
    l.FixedGradientHoverMirrorTo = 0xFBE7B7;
    l.FixedGradientHoverBorder = 0xE3C993;
    l.FixedGradientMirrorFrom = FKWZGradMirrorFrom;
    l.FixedGradientMirrorTo = FKWZGradMirrorTo;
    l.FixedGradientDownFrom = 0xF9E4BC;
    l.FixedGradientDownTo = 0xF9E4BC;
    l.FixedGradientDownMirrorFrom = 0xF7D68D;
    l.FixedGradientDownMirrorTo = 0xF5D18A;
    l.FixedGradientDownBorder = 0xAE904F;
    SortSettings.HeaderColor = 0xFCF9F2;
    SortSettings.HeaderColorTo = 0xFCF9F2;
    SortSettings.HeaderMirrorColor = 0xF9F1E1;
    SortSettings.HeaderMirrorColorTo = 0xF6ECD8;
    SelectionTextColor = clWhite;
    // White first, then none: the grid's own gradient keeps the white.
    l.FixedGradientFrom = clWhite;
    l.FixedGradientTo = clWhite;
    l.FixedGradientFrom = clNone;
    l.FixedGradientTo = clNone;
  }
  Invalidate();
}

void TExtStringGrid::SetTheme(TXPColorScheme Scheme) {
  struct SchemeColours {
    TColor from, to, mirrorFrom, mirrorTo, activeFrom, activeTo, searchFrom, searchTo;
  };
  static const SchemeColours table[] = {
      {0xFFFFFF, clBtnFace, clNone, clNone, 0xFFFFFF, 0xFFD9B3, 0xFFFFFF, 0xFFD9B3},
      {0xFCE1CB, 0xE0A57D, clNone, clNone, 0x94E6FB, 0x1595EE, 0xFCE1CB, 0xE0A57D},
      {0xCFF0EA, 0x8CC0B1, clNone, clNone, 0x94E6FB, 0x1595EE, 0xCFF0EA, 0x8CC0B1},
      {0xECE2E1, 0xB39698, clNone, clNone, 0x94E6FB, 0x1595EE, 0xECE2E1, 0xB39698},
      {0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, 0x94E6FB, 0x1595EE, 0xECE2E1, 0xB39698},
  };
  // Every field is overwritten, mirrors included, so one theme leaves no colours behind from
  // another.
  const SchemeColours& s = table[Scheme];
  FKWZGradFrom = ColorToRGB(s.from);
  FKWZGradTo = ColorToRGB(s.to);
  FKWZGradMirrorFrom = s.mirrorFrom;
  FKWZGradMirrorTo = s.mirrorTo;
  ActiveCellColor = s.activeFrom;
  ActiveCellColorTo = s.activeTo;
  SearchFooter.Color = s.searchFrom;
  SearchFooter.ColorTo = s.searchTo;
  // xpNone clears the look's fixed gradient, while the grid's own gradient still takes the table
  // colours.
  ControlLook.FixedGradientFrom = Scheme == xpNone ? clNone : s.from;
  ControlLook.FixedGradientTo = Scheme == xpNone ? clNone : s.to;
}

TExtStringGrid::TXPColorScheme TExtStringGrid::CurrentXPTheme() {
  // Vista maps straight to vistaAero without reading the theme name.
  if (FIsWinVista) return vistaAero;
  if (!FIsWinXP || !ThemesActive() || !GetCurrentThemeName) return xpNone;
  char16_t file[256] = {};
  char16_t colour[256] = {};
  char16_t size[256] = {};
  // 255 of the 256 characters are passed, so a terminating zero remains for the u16string. A
  // failed call, a missing function, or a colour name outside the three known ones gives xpNone.
  if (GetCurrentThemeName(file, 255, colour, 255, size, 255) != S_OK) return xpNone;
  const std::u16string name(colour);
  if (name == u"NormalColor") return xpBlue;
  if (name == u"HomeStead") return xpGreen;
  if (name == u"Metallic") return xpGray;
  return xpNone;
}

void TExtStringGrid::ThemeAdapt() {
  SetTheme(CurrentXPTheme());
}

void TExtStringGrid::WMThemeChanged() {
  // Without FAutoThemeAdapt the colours stay as they are, even when the desktop theme changes.
  if (!FAutoThemeAdapt) return;
  ThemeAdapt();
  Invalidate();
}
