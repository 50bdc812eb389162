/*
 * A small window that shows the register's date and time; its labels are filled from outside
 * before it is shown, and OK or Escape closes it.
 */
#include "settings/uDataGodzina.h"

#include "platform/keyboard.h"

TfDataGodzina* fDataGodzina = nullptr;

TfDataGodzina::TfDataGodzina() {
  fDataGodzina = this;
  setName("fDataGodzina");
  setCaption("Data i godzina");
  // Wide enough for the whole title in the window manager's title bar.
  setClientSize(280, 130);
  setPosition(poMainFormCenter);
  setKeyPreview(true);

  lData = new TLabel(this);
  lData->setName("lData");
  lData->SetBounds(24, 20, 200, 20);
  lCzas = new TLabel(this);
  lCzas->setName("lCzas");
  lCzas->SetBounds(24, 48, 200, 20);

  Button1 = new TButton(this);
  Button1->setName("Button1");
  Button1->setCaption("&OK");
  Button1->SetBounds(100, 88, 80, 28);
  Button1->setDefault(true);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
}

void TfDataGodzina::FormCreate(TObject*) {
  // Replaces the caption set in the constructor.
  setCaption("Data i godzina z kasy");
}

void TfDataGodzina::FormKeyDown(TObject*, uint16_t& Key) {
  // KeyPreview lets the form see Escape first; zeroing Key stops the focused control from handling
  // it as well.
  if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}

void TfDataGodzina::Button1Click(TObject*) {
  Close();
}
