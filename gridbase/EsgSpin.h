#pragma once
// The grids' spin edit: a masked edit with a pair of auto-repeating arrow buttons at its right
// end that steps an integer, a floating-point number, a date or a time; the button pair and its
// auto-repeating button; and the two helpers of the unit.
#include <QAbstractButton>
#include <string>

#include "gridbase/SpeedGlyph.h"
#include "platform/controls.h"
#include "platform/dateutils.h"
#include "platform/events.h"
#include "platform/maskedit.h"
#include "platform/sets.h"

class QTimer;

enum TTimeBtnStateItem { tbFocusRect, tbAllowTimer };
using TTimeBtnState = TSet<TTimeBtnStateItem>;
enum TButtonDirection { bdLeft, bdRight, bdUp, bdDown };
enum TSpinDirection { spVertical, spHorizontal };
enum TEsgSpinType { sptNormal, sptFloat, sptDate, sptTime };
enum TEditAlign { eaLeft, eaRight, eaCenter };

// "h:m" or "h:m:s" read as a fraction of a day.
bool TryStrToTime(const std::string& s, TDateTime& out);
// Position (1-based) of sub in s, searched after the first n characters; 0 when absent.
int PosFrom(const std::string& sub, const std::string& s, int n);
// The date with its year moved by n, same month and day (29 February becomes the 28th in a year
// without it); the time of day is kept.
TDateTime IncYear(TDateTime d, int n);

// A speed button that clicks again and again while it is held down.
class TExtTimerSpeedButton : public TControlT<QAbstractButton> {
 public:
  explicit TExtTimerSpeedButton(QWidget* parent);
  TTimeBtnState TimeBtnState() const { return FTimeBtnState; }
  void setTimeBtnState(TTimeBtnState s) { FTimeBtnState = s; }
  TButtonDirection ButtonDirection() const { return FButtonDirection; }
  void setButtonDirection(TButtonDirection d);
  bool IsWinXP() const { return FIsWinXP; }
  void setIsWinXP(bool v);
  bool Flat() const { return FFlat; }
  void setFlat(bool v);
  bool Transparent() const { return FTransparent; }
  void setTransparent(bool v);
  bool HasMouse() const { return FHasMouse; }
  // The repeat timer; null until the button is first pressed.
  QTimer* RepeatTimer() const { return FRepeatTimer; }
  // The picture of an up or down button; left and right buttons draw the system's arrows.
  TButtonGlyph& Glyph() { return FGlyph; }
  const TButtonGlyph& Glyph() const { return FGlyph; }
  void Click() { Fire(OnClick, this); }
  TNotifyEvent OnClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void TimerExpired();

 private:
  QTimer* FRepeatTimer = nullptr;  // child of the button
  TButtonGlyph FGlyph;
  TTimeBtnState FTimeBtnState;
  TButtonDirection FButtonDirection = bdUp;
  bool FIsWinXP = false;
  bool FHasMouse = false;
  bool FFlat = false;
  bool FTransparent = false;
};

// The up and down buttons of a spin edit.
class TEsgSpinButton : public TControlT<QWidget> {
 public:
  explicit TEsgSpinButton(QWidget* parent);
  TSpinDirection Direction() const { return FDirection; }
  void setDirection(TSpinDirection d);
  QWidget* FocusControl() const { return FFocusControl; }
  void setFocusControl(QWidget* w) { FFocusControl = w; }
  TExtTimerSpeedButton* UpButton() const { return FUpButton; }
  TExtTimerSpeedButton* DownButton() const { return FDownButton; }
  TExtTimerSpeedButton* FocusedButton() const { return FFocusedButton; }
  bool IsWinXP() const { return FIsWinXP; }
  void setIsWinXP(bool v);
  // A null glyph puts back the built-in arrow.
  const TBitmap* UpGlyph() const { return FUpButton->Glyph().Glyph(); }
  void setUpGlyph(const TBitmap* b);
  const TBitmap* DownGlyph() const { return FDownButton->Glyph().Glyph(); }
  void setDownGlyph(const TBitmap* b);
  int UpNumGlyphs() const { return FUpButton->Glyph().NumGlyphs(); }
  void setUpNumGlyphs(int n);
  int DownNumGlyphs() const { return FDownButton->Glyph().NumGlyphs(); }
  void setDownNumGlyphs(int n);
  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
  void setTabStop(bool v) { setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus); }
  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BtnMouseDown(TExtTimerSpeedButton* b);
  void setFocusBtn(TExtTimerSpeedButton* b);
  void AdjustButtons();
  TExtTimerSpeedButton* FUpButton;
  TExtTimerSpeedButton* FDownButton;
  TExtTimerSpeedButton* FFocusedButton;
  QWidget* FFocusControl = nullptr;
  TSpinDirection FDirection = spVertical;
  bool FIsWinXP = false;
};

class TEsgSpinEdit : public TMaskEdit {
 public:
  explicit TEsgSpinEdit(QWidget* parent);

  TEsgSpinButton* Button() const { return FButton; }
  int Value() const;
  void setValue(int v);
  double FloatValue() const;
  void setFloatValue(double v);
  TDateTime DateValue() const;
  void setDateValue(TDateTime v);
  TDateTime TimeValue() const;
  void setTimeValue(TDateTime v);

  TEsgSpinType SpinType() const { return FSpinType; }
  void setSpinType(TEsgSpinType t);
  int Precision() const { return FPrecision; }
  void setPrecision(int p);
  TSpinDirection Direction() const { return FDirection; }
  void setDirection(TSpinDirection d);
  TEditAlign EditAlign() const { return FEditAlign; }
  void setEditAlign(TEditAlign a);
  bool SpinFlat() const { return FSpinFlat; }
  void setSpinFlat(bool v);
  bool SpinTransparent() const { return FSpinTransparent; }
  void setSpinTransparent(bool v);
  bool IsWinXP() const { return FIsWinXP; }
  void setIsWinXP(bool v);

  // Plain fields: setting them neither repaints nor checks the text again.
  int MinValue() const { return FMinValue; }
  void setMinValue(int v) { FMinValue = v; }
  int MaxValue() const { return FMaxValue; }
  void setMaxValue(int v) { FMaxValue = v; }
  double MinFloatValue() const { return FMinFloatValue; }
  void setMinFloatValue(double v) { FMinFloatValue = v; }
  double MaxFloatValue() const { return FMaxFloatValue; }
  void setMaxFloatValue(double v) { FMaxFloatValue = v; }
  TDateTime MinDateValue() const { return FMinDateValue; }
  void setMinDateValue(TDateTime v) { FMinDateValue = v; }
  TDateTime MaxDateValue() const { return FMaxDateValue; }
  void setMaxDateValue(TDateTime v) { FMaxDateValue = v; }
  int Increment() const { return FIncrement; }
  void setIncrement(int v) { FIncrement = v; }
  double IncrementFloat() const { return FIncrementFloat; }
  void setIncrementFloat(double v) { FIncrementFloat = v; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void setEditorEnabled(bool v) { FEditorEnabled = v; }
  bool ReturnIsTab() const { return FReturnIsTab; }
  void setReturnIsTab(bool v) { FReturnIsTab = v; }
  bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
  void setExcelStyleDecimalSeparator(bool v) { FExcelStyleDecimalSeparator = v; }
  bool UsDates() const { return FUsDates; }

  bool AutoSelect() const { return FAutoSelect; }
  void setAutoSelect(bool v) { FAutoSelect = v; }
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool v) { QLineEdit::setReadOnly(v); }

  virtual void DoInc(bool Page);
  virtual void DoDec(bool Page);
  virtual bool IsValidChar(char& Key);
  virtual void UpClick(TObject* Sender);
  virtual void DownClick(TObject* Sender);
  // The clipboard's text typed in place of the selection: characters the spin type refuses are
  // left out.
  virtual void WMPaste();
  void PasteText(const std::string& S);

  TNotifyEvent OnEnter;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Step(bool up, bool page);
  void SetEditRect();
  void PlaceButton();
  void WriteValueAgain();
  bool CanChangeByClipboard() const { return FEditorEnabled && !isReadOnly(); }

  int FMinValue = 0;
  int FMaxValue = 100;
  double FMinFloatValue = 0.0;
  double FMaxFloatValue = 100.0;
  TDateTime FMinDateValue = 0.0;
  TDateTime FMaxDateValue = 0.0;
  TDateTime FDateValue = 0.0;
  TDateTime FTimeValue = 0.0;
  int FIncrement = 1;
  double FIncrementFloat = 0.1;
  TEsgSpinButton* FButton;  // child of the edit
  bool FEditorEnabled = true;
  TSpinDirection FDirection = spVertical;
  TEsgSpinType FSpinType = sptNormal;
  int FPrecision = 0;
  bool FReturnIsTab = false;
  bool FIsWinXP = false;
  bool FExcelStyleDecimalSeparator = false;
  bool FUsDates = false;
  bool FSpinFlat = false;
  bool FSpinTransparent = false;
  TEditAlign FEditAlign = eaLeft;
  bool FAutoSelect = true;
};
