/*
 * Declares the page control with its tab sheets, a status bar of fixed-width panels, a progress
 * gauge and an integer spin edit. Each is a Qt widget wrapped in TControlT under the window-class
 * library's property names. A sheet is built with its page control already in place and calls back
 * into it from its constructor and setters. The page control holds the tab bar, the page stack,
 * the list of sheets and the active sheet.
 */
#pragma once
// Page control with tab sheets, status bar with fixed panels, gauge and spin edit.
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"

class TPageControl;

class TTabSheet : public TControlT<QWidget> {
 public:
  explicit TTabSheet(TPageControl* owner);
  std::string Caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool TabVisible() const { return tabVisible_; }
  void setTabVisible(bool v);
  int PageIndex() const;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 private:
  // Not owned; it must be non-null, since the constructor calls addPage on it.
  TPageControl* owner_;
  std::string caption_;
  bool tabVisible_ = true;
};

// Tabs can be hidden while their pages stay selectable by code.
class TPageControl : public TControlT<QWidget> {
 public:
  explicit TPageControl(QWidget* parent);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(i); }
  TTabSheet* ActivePage() const { return active_; }
  void setActivePage(TTabSheet* p);
  int ActivePageIndex() const;
  void setActivePageIndex(int i);
  QTabBar* TabBar() const { return tabs_; }
  TNotifyEvent OnChange;

  // addPage makes the first page added the active one.
  void addPage(TTabSheet* p);  // called by the sheet
  void syncTabs();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layoutChildren();
  QTabBar* tabs_;
  QStackedWidget* stack_;
  std::vector<TTabSheet*> pages_;
  // Null only until the first page is added.
  TTabSheet* active_ = nullptr;
  // Set while syncTabs rebuilds the bar, so the bar's own signals are not taken as a user's
  // choice.
  bool syncing_ = false;
};

class TStatusBar : public TControlT<QFrame> {
 public:
  explicit TStatusBar(QWidget* parent);
  struct Panel {
    int width;
    QLabel* label;
  };
  void AddPanel(int width, Qt::Alignment align = Qt::AlignCenter);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  std::string PanelText(int i) const;
  void setPanelText(int i, const std::string& t);
  // The width asked for at AddPanel; the last panel may be laid out wider.
  int PanelWidth(int i) const { return panels_.at(i).width; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layoutPanels();
  std::vector<Panel> panels_;
};

class TGauge : public TControlT<QProgressBar> {
 public:
  explicit TGauge(QWidget* parent);
  int MinValue() const { return minimum(); }
  int MaxValue() const { return maximum(); }
  void setMinValue(int v) { setMinimum(v); }
  void setMaxValue(int v) { setMaximum(v); }
  int Progress() const { return value(); }
  // Clamped to MinValue..MaxValue, so 150 on 0..100 becomes 100; AddProgress goes through the same
  // clamp.
  void setProgress(int v) { setValue(std::clamp(v, minimum(), maximum())); }
  void AddProgress(int v) { setProgress(value() + v); }
};

class TSpinEdit : public TControlT<QSpinBox> {
 public:
  explicit TSpinEdit(QWidget* parent);
  int MinValue() const { return minimum(); }
  int MaxValue() const { return maximum(); }
  void setMinValue(int v) { setMinimum(v); }
  void setMaxValue(int v) { setMaximum(v); }
  int Value() const { return value(); }
  void setValueProp(int v) { setValue(v); }
  int Increment() const { return singleStep(); }
  void setIncrement(int v) { setSingleStep(v); }
  std::string Text() const { return fromQ(text()); }
  TNotifyEvent OnChange;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};
