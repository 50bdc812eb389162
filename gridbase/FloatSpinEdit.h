#pragma once
// An edit for a floating-point number with a pair of auto-repeating arrow buttons at its right
// end; the settings window's currency rates use it.
#include "gridbase/EsgSpin.h"
#include "platform/stdctrls.h"

class TFloatSpinEdit : public TEdit {
 public:
  explicit TFloatSpinEdit(QWidget* parent);

  TEsgSpinButton* Button() const { return FButton; }
  // The text as a number in the locale's decimal separator; MinValue when it is none.
  double Value() const;
  // Clamps (no limit while MinValue equals MaxValue) and shows the number in general format.
  void setValue(double v);
  double MinValue() const { return FMinValue; }
  void setMinValue(double v) { FMinValue = v; }
  double MaxValue() const { return FMaxValue; }
  void setMaxValue(double v) { FMaxValue = v; }
  double Increment() const { return FIncrement; }
  void setIncrement(double v) { FIncrement = v; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void setEditorEnabled(bool v) { FEditorEnabled = v; }
  bool AutoSelect() const { return FAutoSelect; }
  void setAutoSelect(bool v) { FAutoSelect = v; }

  virtual bool IsValidChar(char Key);
  // Puts the text in when the editor takes changes and a key could type each of its characters
  // (a copied cell's line break aside); any other text changes nothing.
  void PasteText(const QString& S);
  virtual void UpClick(TObject* Sender);
  virtual void DownClick(TObject* Sender);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  double CheckValue(double v) const;
  void SetEditRect();
  bool CanChangeByClipboard() const { return FEditorEnabled && !isReadOnly(); }

  double FMinValue = 0.0;
  double FMaxValue = 0.0;
  double FIncrement = 1.0;
  TEsgSpinButton* FButton;  // child of the edit
  bool FEditorEnabled = true;
  bool FAutoSelect = true;
};
