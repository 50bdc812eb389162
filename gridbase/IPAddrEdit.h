#pragma once
// A panel that edits an IPv4 address in four numeric fields separated by dots.
#include <QFrame>
#include <array>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"

class TIPAddrEdit;

// One octet field: digits only, a paste only of a number 0 to 255, text centred at the top.
// Entered by a click or a key its text is selected, so the first digit typed replaces it.
class TIPMaskEdit : public TMaskEdit {
 public:
  explicit TIPMaskEdit(TIPAddrEdit* parent);
  TIPAddrEdit* ParentPanel;
  // A pasted number 0 to 255 (the text's first up to three characters) takes the field whole;
  // any other text changes nothing and beeps.
  void PasteText(const QString& S);
  // An input method's text goes in as a plain edit of three characters would put it, when the
  // field then holds a number 0 to 255.
  void CommitText(const QString& S);
  // An octet holds its number: "019" left as it stands would be saved so.
  void DropLeadingZeros();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool FEdited = false;        // the user changed the text since the field was entered
  bool FClickEntered = false;  // the mouse button that gave the focus is still down
  QPoint FPressAt;
};

class TIPAddrEdit : public TControlT<QFrame> {
 public:
  explicit TIPAddrEdit(QWidget* parent);

  // Octet i (1 to 4) as an integer; throws EConvertError when the field holds none.
  int IPSec(int i) const;
  // Shows the value (above 255: 255) in field i.
  void setIPSec(int i, int v);
  int IP1Sec() const { return IPSec(1); }
  int IP2Sec() const { return IPSec(2); }
  int IP3Sec() const { return IPSec(3); }
  int IP4Sec() const { return IPSec(4); }
  void setIP1Sec(int v) { setIPSec(1, v); }
  void setIP2Sec(int v) { setIPSec(2, v); }
  void setIP3Sec(int v) { setIPSec(3, v); }
  void setIP4Sec(int v) { setIPSec(4, v); }

  // Field 1 holds the highest byte, a.b.c.d = a << 24 | b << 16 | c << 8 | d.
  std::uint32_t IPAddress() const { return FIPAddress; }
  void setIPAddress(std::uint32_t v);
  // The four fields' texts joined by ".", as they stand.
  std::string IPString() const;
  // Shows a dotted address (the forms inet_addr reads, each part decimal however many zeros lead
  // it, or hexadecimal after "0x"); throws EConvertError for any other text and leaves the fields
  // as they were.
  void setIPString(const std::string& s);
  std::string ReadIPString() const { return IPString(); }
  void SetIPString(const std::string& s) { setIPString(s); }
  void RecalcIP();

  TIPMaskEdit* IpEdit(int i) const { return FIpEdit.at(i - 1); }
  TLabel* PointLabel(int i) const { return FPointLabels.at(i - 1); }

 private:
  friend class TIPMaskEdit;
  void IpEditChange(TIPMaskEdit* field);
  void IpEditExit(TIPMaskEdit* field);
  void ShowAddress(std::uint32_t v);
  static int FieldNumber(const TIPMaskEdit* field);

  std::array<int, 4> FIP{};
  std::uint32_t FIPAddress = 0;
  std::string FIPString;
  std::array<TIPMaskEdit*, 4> FIpEdit{};
  std::array<TLabel*, 3> FPointLabels{};
};
