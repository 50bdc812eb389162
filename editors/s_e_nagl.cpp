/*
 * Builds the receipt header window and keeps its six line edits fitted to the layout chosen in
 * RadioGroupDlaTypu. Every layout change and every wide or tall box click goes through
 * RadioGroupDlaTypuClick to UlozLinie. UlozLinie reads the Uklady row for the layout, sets each
 * edit's length and width, shows or hides rows and boxes, and cuts or centres the text. The
 * WyborStrzalkami filter turns arrow movement in the layout group into a choice held in
 * WyborUkladu, so layouts passed on the way cut the lines kept from before the choice, not lines
 * already cut. FormShow resets the window, takes the device's data, then lays it out.
 */
#include "editors/s_e_nagl.h"

#include <QApplication>
#include <QKeyEvent>

#include "devicelink/identyfikacja.h"
#include "editors/kolor_fokusu.h"
#include "editors/nadpisywanie.h"
#include "platform/datatext.h"
#include "platform/sysutils.h"

// Set by the constructor; PokazOknoNaglowek and the two button switches dereference it, so they
// need the window built first.
TOknoNaglowek* OknoNaglowek = nullptr;
std::string NazwaPlikuZNaglowkiem;
bool DaneOdczytaneBezposrednioZKasy = false;
uint8_t PoprzedniStanRadioGroupOZ = 0;
bool UzytkownikUstawiony = false;

namespace {
struct Uklad {
  int linie, normalna, szeroka;
};
// One row per radio item, in item order: number of lines, normal characters, wide characters. For
// example, item 3 gives 6 lines, 24 normal, 12 wide.
constexpr Uklad Uklady[5] = {{4, 40, 20}, {5, 18, 9}, {6, 18, 9}, {6, 24, 12}, {6, 40, 20}};

// Any index outside 0..4 falls back to layout 0, so an index of -1 or an out-of-range device value
// still indexes Uklady safely.
int Uklad0(int u) {
  return u < 0 || u > 4 ? 0 : u;
}

// Pixel width of an edit holding that many characters; the listed counts have fixed widths, and
// any other count gets 10 px per character, for example 30 gives 300.
int SzerokoscEdycji(int znaki) {
  switch (znaki) {
    case 40:
      return 380;
    case 24:
      return 240;
    case 20:
      return 190;
    case 18:
      return 170;
    case 12:
      return 120;
    case 9:
      return 90;
    default:
      return znaki * 10;
  }
}

void Pokaz(TControlT<QCheckBox>* c, bool v) {
  c->setVisible(v);
}

// The arrows choose each layout they pass on the way to the one wanted: the choice lasts while
// they move in the group and ends with a click or when the focus leaves it.
class WyborStrzalkami : public QObject {
 public:
  // Parented to the group, so the filter is destroyed together with it.
  WyborStrzalkami(TOknoNaglowek* o, TRadioGroup* g) : QObject(g), okno_(o), grupa_(g) {}

 protected:
  // Always returns false, so the radio buttons still handle every event themselves. The filter
  // sees a key before the group moves its selection, so ZacznijWyborUkladu takes its snapshot of
  // the lines before the new layout is applied. Focus moving between the group's own buttons does
  // not end the choice.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        switch (static_cast<const QKeyEvent*>(e)->key()) {
          case Qt::Key_Up:
          case Qt::Key_Down:
          case Qt::Key_Left:
          case Qt::Key_Right:
            okno_->ZacznijWyborUkladu();
            break;
          default:
            break;
        }
        break;
      case QEvent::MouseButtonPress:
        okno_->ZakonczWyborUkladu();
        break;
      case QEvent::FocusOut:
        if (!grupa_->isAncestorOf(QApplication::focusWidget())) okno_->ZakonczWyborUkladu();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  TOknoNaglowek* okno_;
  TRadioGroup* grupa_;
};
}  // namespace

int DlugoscNormalnaUkladu(int u) {
  return Uklady[Uklad0(u)].normalna;
}
int DlugoscSzerokaUkladu(int u) {
  return Uklady[Uklad0(u)].szeroka;
}
int IloscLiniiUkladu(int u) {
  return Uklady[Uklad0(u)].linie;
}

TOknoNaglowek::TOknoNaglowek() {
  OknoNaglowek = this;
  setName("OknoNaglowek");
  setCaption("Nagłówek");
  setClientSize(800, 470);

  RadioGroupDlaTypu = new TRadioGroup(this);
  RadioGroupDlaTypu->setName("RadioGroupDlaTypu");
  RadioGroupDlaTypu->setCaption("&Edycja dla kasy");
  RadioGroupDlaTypu->SetBounds(8, 8, 600, 150);
  for (const char* c : {"Kestr, Nuvo - 4 linie, 20/40 zn.", "Tavi - 5 linii, 9/18 zn.",
                        "Pemu - 6 linii, 9/18 zn.", "Xeq- 6 linii 12/24 zn.",
                        "Tavi E, Nuvo Qoz E, Kestr Qoz E, Pemu E, Nuvo Qoz, Kestr Qoz  - 6 linii "
                        "20/40 zn."})
    RadioGroupDlaTypu->Items().Add(c);

  RadioGroupOZ = new TRadioGroup(this);
  RadioGroupOZ->setName("RadioGroupOZ");
  RadioGroupOZ->setCaption("Od&czyt/zapis");
  RadioGroupOZ->SetBounds(620, 8, 170, 80);
  RadioGroupOZ->Items().Add("plik");
  RadioGroupOZ->Items().Add("kasa");
  RadioGroupOZ->setItemIndex(0);

  Label1 = new TLabel(this);
  Label1->setCaption("Linie nagłówka");
  Label1->SetBounds(8, 166, 200, 18);

  gbSzeroki = new TGroupBox(this);
  gbSzeroki->setName("gbSzeroki");
  gbSzeroki->setCaption("  Szeroki generator");
  gbSzeroki->SetBounds(400, 166, 130, 200);
  gbWysoki = new TGroupBox(this);
  gbWysoki->setName("gbWysoki");
  gbWysoki->SetBounds(540, 166, 130, 200);
  Label4 = new TLabel(this);
  Label4->setName("Label4");
  Label4->setCaption("Wysoki generator");
  Label4->SetBounds(548, 166, 120, 18);
  Label5 = new TLabel(this);
  Label5->setCaption("Centruj");
  Label5->SetBounds(690, 166, 80, 18);

  // Rows are 28 px apart starting at 190. The wide and tall boxes live inside group boxes whose
  // top is 166, so top - 166 puts them level with their edit, for example 24 for the first row.
  for (int i = 0; i < 6; ++i) {
    const int top = 190 + i * 28;
    const std::string n = IntToStr(i + 1);
    auto* e = new TEdit(this);
    e->setName("EditNag" + n);
    e->SetBounds(8, top, 380, 24);
    ShowAsDataText(e);
    QFont f("Monospace");
    f.setStyleHint(QFont::TypeWriter);
    e->setFont(f);
    // 40 is the longest length any layout uses; UlozLinie later sets each line's real length.
    e->setMaxLength(40);
    // Enter moves the focus to the next visible line through EditNagEnter.
    WlaczNadpisywanie(e, [this, i] { EditNagEnter(i); });
    EditNag[i] = e;

    auto* s = new TCheckBox(gbSzeroki);
    s->setName("CheckBox" + n);
    s->SetBounds(50, top - 166, 24, 20);
    s->OnClick = [this](TObject* o) { CheckBox1Click(o); };
    CheckSzeroki[i] = s;

    auto* w = new TCheckBox(gbWysoki);
    w->setName("CheckBox_" + n);
    w->SetBounds(50, top - 166, 24, 20);
    w->OnClick = [this](TObject* o) { CheckBox1Click(o); };
    CheckWysoki[i] = w;

    auto* c = new TCheckBox(this);
    c->setName("CheckBox" + IntToStr(i + 7));
    c->SetBounds(710, top, 24, 20);
    c->OnClick = [this, i](TObject*) { CheckCentrujClick(i); };
    CheckCentruj[i] = c;
  }

  // Each entry gives the member to fill, its name, caption and left edge; all four buttons share
  // the same row and size.
  const struct {
    TButton** b;
    const char* name;
    const char* caption;
    int left;
  } przyciski[] = {{&KlawOdczytaj, "KlawOdczytaj", "&Odczyt", 8},
                   {&KlawZapisz, "KlawZapisz", "&Zapis", 168},
                   {&bWydrukKontroly, "bWydrukKontroly", "&Wydruk kontrolny", 328},
                   {&KlawEsc, "KlawEsc", "&Anuluj", 632}};
  for (const auto& p : przyciski) {
    *p.b = new TButton(this);
    (*p.b)->setName(p.name);
    (*p.b)->setCaption(p.caption);
    (*p.b)->SetBounds(p.left, 420, 150, 32);
  }
  KlawOdczytaj->OnClick = [this](TObject* o) { KlawOdczytajClick(o); };
  KlawZapisz->OnClick = [this](TObject* o) { KlawZapiszClick(o); };
  bWydrukKontroly->OnClick = [this](TObject* o) { bWydrukKontrolyClick(o); };
  KlawEsc->OnClick = [this](TObject* o) { KlawEscClick(o); };
  KlawEsc->setModalResult(mrCancel);
  KlawEsc->setCancel(true);

  OpenDialogDlaPliku.setDefaultExt("txt");
  OpenDialogDlaPliku.setFilter("txt|*.txt");
  SaveDialogDlaPliku.setDefaultExt("txt");
  SaveDialogDlaPliku.setFilter("TXT|*.TXT");

  RadioGroupDlaTypu->OnClick = [this](TObject* o) { RadioGroupDlaTypuClick(o); };
  RadioGroupDlaTypu->setItemIndex(4);
  // Installed on each radio button rather than on the group, because key, mouse and focus events
  // reach the buttons.
  auto* Wybor = new WyborStrzalkami(this, RadioGroupDlaTypu);
  for (int i = 0; i < RadioGroupDlaTypu->Items().Count(); ++i)
    RadioGroupDlaTypu->Button(i)->installEventFilter(Wybor);

  for (int i = 0; i < 6; ++i)
    for (TCheckBox* c : {CheckSzeroki[i], CheckWysoki[i], CheckCentruj[i]})
      KolorPrzyFokusie(c, clBlack);
  for (TRadioGroup* g : {RadioGroupDlaTypu, RadioGroupOZ})
    for (int i = 0; i < g->Items().Count(); ++i) KolorPrzyFokusie(g, clInfoBk, {g->Button(i)});
}

void TOknoNaglowek::FormShow(TObject*) {
  // Each opening starts from the window's defaults and the connected register's header: no line
  // of an earlier opening, file or data directory is kept for a save to write.
  RestoreStartValues();
  // Runs after RestoreStartValues so the device's layout, boxes and lines override the defaults;
  // the click that follows then lays out the layout just set.
  PrzyjmijDaneZKasy();
  RadioGroupOZ->setItemIndex(0);
  RadioGroupDlaTypuClick(this);
  EditNag[0]->SetFocus();
}

void TOknoNaglowek::UstawDlugoscLinii(int Linia, int Dlugosc) {
  EditNag[Linia]->setMaxLength(Dlugosc);
  EditNag[Linia]->setWidth(SzerokoscEdycji(Dlugosc));
}

TOknoNaglowek::TLinieUkladu TOknoNaglowek::LinieTeraz() const {
  TLinieUkladu l;
  for (int i = 0; i < 6; ++i) l.Linie[i] = EditNag[i]->Text();
  l.Szeroka5 = CheckSzeroki[4]->Checked();
  return l;
}

// If the lines still match what the last layout passed left, the running choice and its Przed are
// kept; otherwise both snapshots start from the current lines.
void TOknoNaglowek::ZacznijWyborUkladu() {
  // Lines changed since the last layout passed (a read, an edit) start a choice of their own.
  if (WyborUkladu && WyborUkladu->Pokazane == LinieTeraz()) return;
  WyborUkladu = TWyborUkladu{LinieTeraz(), LinieTeraz()};
}

void TOknoNaglowek::ZakonczWyborUkladu() {
  WyborUkladu.reset();
}

// Writing boxes and texts below can trigger clicks again; WUkladaniu turns those nested calls into
// a plain relayout, and Koniec clears the flag on every return.
void TOknoNaglowek::RadioGroupDlaTypuClick(TObject*) {
  // A box the layout itself sets lays the lines out again within this one.
  if (WUkladaniu) return UlozLinie();
  WUkladaniu = true;
  struct Koniec {
    bool& w;
    ~Koniec() { w = false; }
  } koniec{WUkladaniu};
  // Lines edited since the last layout passed end the choice, so the edits are not replaced by the
  // older snapshot.
  if (WyborUkladu && WyborUkladu->Pokazane != LinieTeraz()) WyborUkladu.reset();
  if (WyborUkladu) {
    // A layout passed on the way cut nothing for good: each is cut from the lines before.
    const TLinieUkladu Przed = WyborUkladu->Przed;
    CheckSzeroki[4]->setCheckedProp(Przed.Szeroka5);
    for (int i = 0; i < 6; ++i) EditNag[i]->setTextProp(Przed.Linie[i]);
  }
  UlozLinie();
  if (WyborUkladu) WyborUkladu->Pokazane = LinieTeraz();
}

void TOknoNaglowek::UlozLinie() {
  const int u = Uklad0(RadioGroupDlaTypu->ItemIndex());
  const Uklad& U = Uklady[u];

  Label4->setVisible(false);
  gbWysoki->setVisible(false);
  for (auto* w : CheckWysoki) Pokaz(w, false);

  for (int i = 0; i < 5; ++i)
    if (i < 4 || u >= 1) UstawDlugoscLinii(i, CheckSzeroki[i]->Checked() ? U.szeroka : U.normalna);
  if (u == 1 || u == 2)
    UstawDlugoscLinii(5, 18);
  else if (u == 3)
    UstawDlugoscLinii(5, 24);
  else if (u == 4)
    UstawDlugoscLinii(5, CheckSzeroki[5]->Checked() ? 20 : 40);

  for (int i = 0; i < 4; ++i) {
    Pokaz(CheckSzeroki[i], true);
    Pokaz(CheckCentruj[i], true);
  }
  switch (u) {
    case 0:
      Pokaz(CheckSzeroki[4], false);
      Pokaz(CheckSzeroki[5], false);
      Pokaz(CheckCentruj[4], false);
      Pokaz(CheckCentruj[5], false);
      break;
    case 1:
    case 2:
      Pokaz(CheckCentruj[4], true);
      Pokaz(CheckSzeroki[5], false);
      if (u == 1) {
        CheckSzeroki[4]->setCheckedProp(false);
        Pokaz(CheckSzeroki[4], false);
        Pokaz(CheckCentruj[5], false);
      } else {
        Pokaz(CheckSzeroki[4], true);
        Pokaz(CheckCentruj[5], true);
      }
      break;
    default:
      Pokaz(CheckSzeroki[4], true);
      Pokaz(CheckSzeroki[5], u == 4);
      for (auto* c : CheckCentruj) Pokaz(c, true);
      for (auto* w : CheckWysoki) Pokaz(w, true);
      Label4->setVisible(true);
      gbWysoki->setVisible(true);
      break;
  }

  if (u >= 2) {
    for (int i = 4; i < 6; ++i) {
      EditNag[i]->setVisible(true);
      Pokaz(CheckCentruj[i], true);
    }
  } else if (u == 1) {
    EditNag[5]->Clear();
    EditNag[5]->setVisible(false);
    Pokaz(CheckCentruj[5], false);
    EditNag[4]->setVisible(true);
  } else {
    for (int i = 4; i < 6; ++i) {
      EditNag[i]->Clear();
      EditNag[i]->setVisible(false);
      Pokaz(CheckCentruj[i], false);
    }
    Pokaz(CheckSzeroki[4], false);
  }

  // Only text longer than the line's length is changed: it is trimmed, then cut or padded with
  // spaces to exactly n. For example, 22 characters with 5 leading spaces at n = 18 become 17
  // characters padded to 18. Writing back only on change avoids needless text updates.
  for (int i = 0; i < 6; ++i) {
    const int n = EditNag[i]->MaxLength();
    std::string t = EditNag[i]->Text();
    if (static_cast<int>(t.size()) > n) {
      t = Trim(t);
      t.resize(n, ' ');
    }
    if (CheckCentruj[i]->Checked()) Centruj(t, static_cast<uint8_t>(n));
    if (t != EditNag[i]->Text()) EditNag[i]->setTextProp(t);
  }
}

// Wide and tall boxes all relayout, because a wide box changes its line's length.
void TOknoNaglowek::CheckBox1Click(TObject*) {
  RadioGroupDlaTypuClick(this);
}

// Centres whether the box was just checked or unchecked, using the line's current maximum length.
void TOknoNaglowek::CheckCentrujClick(int Linia) {
  std::string t = EditNag[Linia]->Text();
  Centruj(t, static_cast<uint8_t>(EditNag[Linia]->MaxLength()));
  EditNag[Linia]->setTextProp(t);
}

void TOknoNaglowek::EditNagEnter(int Linia) {
  int nastepna = Linia + 1;
  if (nastepna >= 4 && (nastepna > 5 || !EditNag[nastepna]->Visible())) nastepna = 0;
  EditNag[nastepna]->SetFocus();
}

void TOknoNaglowek::KlawEscClick(TObject*) {
  Close();
}

void TOknoNaglowek::PrzyjmijDaneZKasy() {
  const TDaneNaglowkaZKasy& D = DaneNaglowkaZKasy;
  RadioGroupDlaTypu->setItemIndex(Uklad0(D.Uklad));
  for (int i = 0; i < 6; ++i) {
    if (i < 5 && D.Szeroki[i]) CheckSzeroki[i]->setCheckedProp(true);
    if (D.Wysoki[i]) CheckWysoki[i]->setCheckedProp(true);
    if (D.Wpisane) EditNag[i]->setTextProp(D.Linie[i]);
  }
}

void PokazOknoNaglowek() {
  OknoNaglowek->Show();
}

// Disables the window's four buttons; KlawiszeOknoNaglowekEnable is its counterpart.
void KlawiszeOknoNaglowekDisable() {
  for (auto* b : {OknoNaglowek->KlawOdczytaj, OknoNaglowek->KlawZapisz, OknoNaglowek->KlawEsc,
                  OknoNaglowek->bWydrukKontroly})
    b->setEnabled(false);
}

void KlawiszeOknoNaglowekEnable() {
  for (auto* b : {OknoNaglowek->KlawOdczytaj, OknoNaglowek->KlawZapisz, OknoNaglowek->KlawEsc,
                  OknoNaglowek->bWydrukKontroly})
    b->setEnabled(true);
}
