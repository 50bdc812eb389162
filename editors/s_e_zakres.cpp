/*
 * A modal dialog that asks for a PLU range and closes with mrOk or mrCancel from its two buttons.
 * Both fields start at 1. "From" runs 1..65535 and "to" runs 0..65535. Enter and Escape typed in
 * the "from" field are caught by the window's event filter and turned into clicks on those
 * buttons, so the keyboard ends the dialog the way the mouse does. The constructor stores itself
 * in OknoZakresTowarow.
 */
#include "editors/s_e_zakres.h"

#include <QKeyEvent>

TOknoZakresTowarow* OknoZakresTowarow = nullptr;

TOknoZakresTowarow::TOknoZakresTowarow() {
  OknoZakresTowarow = this;
  setName("OknoZakresTowarow");
  setCaption("");
  setClientSize(300, 150);

  lNumerUnikatowy = new TLabel(this);
  lNumerUnikatowy->setCaption("Odczytaj dane o towarach ");
  lNumerUnikatowy->SetBounds(16, 10, 260, 18);

  lOd = new TLabel(this);
  lOd->setCaption("od numeru PLU");
  lOd->SetBounds(16, 40, 120, 18);
  seOd = new TSpinEdit(this);
  seOd->setName("seOd");
  seOd->setMinValue(1);
  seOd->setMaxValue(65535);
  seOd->setValueProp(1);
  seOd->SetBounds(150, 36, 120, 24);
  seOd->installEventFilter(this);
  // The filter also goes on every child the spin edit already has, so keys that land in its inner
  // widgets reach eventFilter too.
  for (QObject* child : seOd->findChildren<QObject*>()) child->installEventFilter(this);

  lDo = new TLabel(this);
  lDo->setCaption("do numeru PLU");
  lDo->SetBounds(16, 72, 120, 18);
  seDo = new TSpinEdit(this);
  seDo->setName("seDo");
  seDo->setMinValue(0);
  seDo->setMaxValue(65535);
  seDo->setValueProp(1);
  seDo->SetBounds(150, 68, 120, 24);

  bOK = new TButton(this);
  bOK->setName("bOK");
  bOK->setCaption("Z&atwierdź");
  bOK->setDefault(true);
  bOK->SetBounds(30, 108, 110, 28);
  bOK->OnClick = [this](TObject* s) { bOKClick(s); };

  bCofnij = new TButton(this);
  bCofnij->setName("bCofnij");
  bCofnij->setCaption("&Cofnij");
  bCofnij->SetBounds(160, 108, 110, 28);
  bCofnij->setCancel(true);
  bCofnij->OnClick = [this](TObject* s) { bCofnijClick(s); };
}

void TOknoZakresTowarow::bOKClick(TObject*) {
  setModalResult(mrOk);
}
void TOknoZakresTowarow::bCofnijClick(TObject*) {
  setModalResult(mrCancel);
}

// Any key other than these three does nothing here.
void TOknoZakresTowarow::seOdKeyDown(TObject*, int Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
    bOK->Click();
  else if (Key == Qt::Key_Escape)
    bCofnij->Click();
}

// The window sees the keys of the "from" field before the field does.
bool TOknoZakresTowarow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      // seOd is passed as the sender whichever watched child got the key, and returning true keeps
      // the field from also handling the key.
      seOdKeyDown(seOd, key);
      return true;
    }
  }
  return TForm::eventFilter(watched, e);
}
