/*
 * Builds the sellers window. It has a list that wraps into columns, a seller-number spin edit
 * taking 1 to 30, a name edit of at most 19 characters, and save and cancel buttons. The window is
 * shown modally and is created on first use. The global pointer is a QPointer, so it becomes null
 * when the window is destroyed.
 */
#include "editors/s_e_sprz.h"

#include "devicelink/okno_glowne.h"
#include "devicelink/stan_programu.h"
#include "editors/okno_jednej_liczby.h"

QPointer<TOknoEdSprzedawcow> OknoEdSprzedawcow;

TOknoEdSprzedawcow::TOknoEdSprzedawcow(QWidget* Wlasciciel) : TForm(Wlasciciel) {
  setName("OknoEdSprzedawcow");
  setCaption("Edycja sprzedawców");
  setClientSize(430, 240);
  ListaSprzedawcow = new TListBox(this);
  ListaSprzedawcow->setName("ListaSprzedawcow");
  ListaSprzedawcow->SetBounds(8, 8, 260, 224);
  // Two columns: the items run down and wrap into the next column.
  ListaSprzedawcow->setFlow(QListView::TopToBottom);
  ListaSprzedawcow->setWrapping(true);
  GroupBox1 = new TGroupBox(this);
  GroupBox1->setName("GroupBox1");
  GroupBox1->setCaption("Nr sprzedawcy");
  GroupBox1->SetBounds(276, 8, 146, 52);
  // Made inside the group box, so its bounds are relative to the box.
  WartNrSprzedawcy = new TSpinEdit(GroupBox1);
  WartNrSprzedawcy->setName("WartNrSprzedawcy");
  WartNrSprzedawcy->setMinValue(1);
  WartNrSprzedawcy->setMaxValue(30);
  WartNrSprzedawcy->SetBounds(8, 20, 60, 22);
  GroupBox2 = new TGroupBox(this);
  GroupBox2->setName("GroupBox2");
  GroupBox2->setCaption("Nazwa sprzedawcy");
  GroupBox2->SetBounds(276, 68, 146, 52);
  LiniaEdSprzedawcy = new TEdit(GroupBox2);
  LiniaEdSprzedawcy->setName("LiniaEdSprzedawcy");
  LiniaEdSprzedawcy->setMaxLength(19);
  LiniaEdSprzedawcy->SetBounds(8, 20, 130, 22);
  KlawZapisz = new TButton(this);
  KlawZapisz->setName("KlawZapisz");
  KlawZapisz->setCaption("Zapisz");
  KlawZapisz->SetBounds(276, 160, 146, 28);
  KlawEsc = new TButton(this);
  KlawEsc->setName("KlawEsc");
  KlawEsc->setCaption("Anuluj");
  KlawEsc->SetBounds(276, 200, 146, 28);
  KlawEsc->setCancel(true);
  // Cancel only closes the window.
  KlawEsc->OnClick = [this](TObject*) { Close(); };
}

void PokazOknoSprzedawcow() {
  // Creates the window when the pointer is null, which includes after a previous window was
  // destroyed.
  TOknoEdSprzedawcow& O = *UtworzOknoGdyBrak(OknoEdSprzedawcow);
  Dzwiek();
  O.ShowModal();
}
