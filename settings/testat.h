#pragma once
// The modem AT-command test: commands from at.ini, single or cyclic sending, the modem's answer
// lines, its input signals and the DTR and RTS outputs.
#include <array>
#include <cstdint>
#include <string>

#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/memo.h"
#include "platform/stdctrls.h"
#include "platform/timer.h"

struct AT {
  std::string Sekwencja;             // up to 20 characters
  std::array<std::string, 11> Opis;  // up to 100 characters each
};

class TfTestAT : public TForm {
 public:
  TfTestAT();

  TComboBox* cbTestAT;
  std::array<TLabel*, 11> opis{};  // opis1 .. opis11
  TButton* bWyslij;
  TCheckBox* cbCyklicznie;
  TSpinEdit* seIle;
  TLabel* lMs;
  TMemo* mAnswer;
  TButton* Button1;  // "Czyść"
  TRadioGroup* rgCTS;
  TRadioGroup* rgCD;
  TRadioGroup* rgDSR;
  TRadioGroup* rgRI;
  TCheckBox* cbDTR;
  TCheckBox* cbRTS;
  TButton* bActionTec;
  TTimer* TimerWyslij;
  TTimer* TimerOdbierz;

  std::array<AT, 50> TablicaAT;
  std::string Linia;  // received since the last line feed

  void FormCreate(TObject* Sender) override;
  // The port is open while the window shows (its opener holds it, raises DTR and RTS and ticks
  // their boxes when it could): the receive timer runs until the window closes.
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void OdczytATIni();
  void cbTestATChange(TObject* Sender);
  void cbTestATKeyDown(TObject* Sender, uint16_t& Key);
  void bWyslijClick(TObject* Sender);
  void TimerWyslijTimer(TObject* Sender);
  void cbCyklicznieClick(TObject* Sender);
  void TimerOdbierzTimer(TObject* Sender);
  void Button1Click(TObject* Sender);
  void cbDTRClick(TObject* Sender);
  void cbRTSClick(TObject* Sender);
  void bActionTecClick(TObject* Sender);
};

extern TfTestAT* fTestAT;

// The commands the programming button sends, in order.
extern const std::array<const char*, 11> AtTable;
