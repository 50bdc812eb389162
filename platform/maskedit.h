#pragma once
// Edit with an input mask in the window-class library's notation: "body;save-literals;blank".
// Body characters: 0 digit, 9 optional digit, L letter, l optional letter, A letter or digit,
// a optional letter or digit, C any character, c optional any character; > makes the letters
// after it upper case, < lower case, <> as typed; others are literals.
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/events.h"

class QValidator;

// The rule of a mask's positions for an edit that types without a mask of Qt's: at most as many
// characters as the mask has positions, each of its position's kind and letter case. Unfilled
// positions are left out, not given the blank character (a "0" blank in a digit field could not
// be told from a typed 0). nullptr for no mask.
QValidator* NewMaskPositionsValidator(QObject* parent, const std::string& editMask);

class TMaskEdit : public TControlT<QLineEdit> {
 public:
  explicit TMaskEdit(QWidget* parent);
  const std::string& EditMask() const { return editMask_; }
  void setEditMask(const std::string& mask);
  // The masked text with every unfilled position as a blank, as the library gives it.
  std::string Text() const;
  void setTextProp(const std::string& t);
  // A password edit with a mask shows only what was typed, one password character each, and an
  // empty field empty: the mask then limits the length and each position's characters.
  void setPasswordChar(char c);
  void Clear() { setTextProp(std::string()); }
  // The text as shown, unfilled positions holding the blank character.
  std::string EditText() const;
  void setEditText(const std::string& t);
  int SelStart() const { return cursorPosition(); }
  void setSelStart(int p) { setCursorPosition(p); }
  int SelLength() const { return static_cast<int>(selectedText().size()); }
  // Limits what the user puts in, by any way (0: no limit); text set by the program is kept whole.
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n);
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;
  // A key set to 0 goes no further.
  std::function<void(TObject* Sender, uint16_t& Key)> OnKeyDown;
  std::function<void(TObject* Sender, char& Key)> OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool overMaxLength(char typed) const;
  // A paste, drop, middle-button or input method's text by the mask's rule.
  void pasteText(const QString& text);
  void holdLimit();
  void applyMask();
  int maxLength_ = 0;
  std::string editMask_;
  std::string body_;  // the mask's body, without its save and blank parts
  char blank_ = '_';
  int length_ = 0;
};
