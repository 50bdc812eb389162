/*
 * Stores the footer's look, captions, hints and search options. Each setter writes its field and
 * then calls Changed, which runs OnChange if one is set. setVisible and the four Show setters that
 * use setIfChanged announce only a real change; every other setter announces on every call.
 * Copying goes through Assign, which ends with a single Changed on the target.
 */
#pragma once
// The settings of the grid's search footer; each change is announced to the grid, which applies
// it to the panel.
#include <functional>
#include <string>

#include "platform/graphics.h"

struct TSearchFooter {
  bool Visible = false;
  bool AutoSearch = true;
  TColor Color = clWhite;
  TColor ColorTo = clBtnFace;
  bool ShowClose = true;
  bool ShowFindNext = true;
  bool ShowFindPrev = true;
  bool ShowHighLight = true;
  bool ShowMatchCase = true;
  std::string FindNextCaption = "Find &next";
  std::string FindPrevCaption = "Find &previous";
  std::string HighLightCaption = "Highlight";
  std::string MatchCaseCaption = "Match case";
  std::string HintClose = "Close";
  std::string HintFindNext = "Find next occurence";
  std::string HintFindPrev = "Find previous occurence";
  std::string HintHighlight = "Highlight occurences";
  bool SearchActiveColumnOnly = false;
  bool SearchMatchStart = false;
  // A value of -1 means no preset column. footerFindParams uses this field only when it lies in
  // 0..ColCount()-1.
  int SearchColumn = -1;
  TFont Font;
  bool AutoThemeAdapt = false;
  // footerStep writes this only while AutoSearch is off. A text that differs from it makes the
  // next step start again from the area's beginning.
  std::string LastSearch;
  // The grid's handler of changes; a copy keeps its own.
  std::function<void()> OnChange;

  TSearchFooter() = default;
  // The members start with their defaults, OnChange among them, and are then copied through
  // Assign. The Changed call that Assign makes at the end finds an empty OnChange, so a fresh copy
  // announces nothing.
  TSearchFooter(const TSearchFooter& o) { *this = o; }
  // Copies what Assign copies.
  TSearchFooter& operator=(const TSearchFooter& o) {
    if (this != &o) Assign(o);
    return *this;
  }
  void Changed() {
    if (OnChange) OnChange();
  }
  void Assign(const TSearchFooter& Source);

  void setVisible(bool v) { setIfChanged(Visible, v); }
  void setShowFindNext(bool v) { setIfChanged(ShowFindNext, v); }
  void setShowFindPrev(bool v) { setIfChanged(ShowFindPrev, v); }
  void setShowHighLight(bool v) { setIfChanged(ShowHighLight, v); }
  void setShowMatchCase(bool v) { setIfChanged(ShowMatchCase, v); }
  void setShowClose(bool v) { set(ShowClose, v); }
  void setAutoSearch(bool v) { set(AutoSearch, v); }
  void setColor(TColor v) { set(Color, v); }
  void setColorTo(TColor v) { set(ColorTo, v); }
  void setFindNextCaption(const std::string& v) { set(FindNextCaption, v); }
  void setFindPrevCaption(const std::string& v) { set(FindPrevCaption, v); }
  void setHighLightCaption(const std::string& v) { set(HighLightCaption, v); }
  void setMatchCaseCaption(const std::string& v) { set(MatchCaseCaption, v); }
  void setHintClose(const std::string& v) { set(HintClose, v); }
  void setHintFindNext(const std::string& v) { set(HintFindNext, v); }
  void setHintFindPrev(const std::string& v) { set(HintFindPrev, v); }
  void setHintHighlight(const std::string& v) { set(HintHighlight, v); }
  void setSearchActiveColumnOnly(bool v) { set(SearchActiveColumnOnly, v); }
  void setSearchMatchStart(bool v) { set(SearchMatchStart, v); }
  void setSearchColumn(int v) { set(SearchColumn, v); }
  void setAutoThemeAdapt(bool v) { set(AutoThemeAdapt, v); }
  // The font is copied with Assign rather than replaced, and the change is announced even when the
  // font is the same.
  void setFont(const TFont& v) {
    Font.Assign(v);
    Changed();
  }

 private:
  // Announces even when the value is unchanged, so setting the same colour or caption again still
  // makes the grid reapply every setting to the panel.
  template <class T>
  void set(T& field, const T& v) {
    field = v;
    Changed();
  }
  // Used by setVisible and by the ShowFindNext, ShowFindPrev, ShowHighLight and ShowMatchCase
  // setters. Storing the current value causes no announcement.
  void setIfChanged(bool& field, bool v) {
    if (field == v) return;
    field = v;
    Changed();
  }
};
