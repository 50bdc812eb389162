#pragma once
// The goods window: the goods base as a grid of one row per PLU number, its editing and the
// transfers between the base, TOWARY.TXT and the register. Created anew by the main window each
// time it is opened and owned by it.
#include <cstdint>
#include <string>

#include "gridbase/ColStringGridEditors.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoWyborTowaru : public TForm {
 public:
  explicit TOknoWyborTowaru(QWidget* Owner);
  ~TOknoWyborTowaru() override;

  // Grid columns.
  enum Kolumna {
    kPLU,
    kNazwa,
    kOpis,
    kStawka,
    kGrupa,
    kMP,
    kJedn,
    kBlok,
    kBarkod,
    kCena,
    kOpak,
    kPLUWiazane,
    kWaga,
    kRabatNarzut,
    kZmiennaCena,
    kListaPodreczna,
    kStatus,
    IloscKolumn
  };
  static constexpr int OstatniWiersz = 65535;
  static constexpr int WidoczneWiersze = 26;

  TColStringGrid* sgTowary;
  TMaskEditCellEditor* eTowar;
  TMaskEditCellEditor* eTowar34;
  TMaskEditCellEditor* eOpis;
  TComboCellEditor* cbPodatki;
  TComboCellEditor* cbGrupaEdytor;
  TComboCellEditor* cbMP;
  TComboCellEditor* cbJedn;
  TComboCellEditor* cbBlok;
  TEditCellEditor* eBarkod;
  TEditCellEditor* eCena;
  TComboCellEditor* cbOPAK;
  TUpDownCellEditor* cbPLUWiazane;
  TComboCellEditor* cbWaga;
  TComboCellEditor* cbRabatNarzut;
  TComboCellEditor* cbZmiennaCena;
  TComboCellEditor* cbListaPodreczna;
  TComboCellEditor* cbStan;

  TRadioGroup* rgDlugoscNazwy;  // "18/19 znaków", "34 znaki"
  // The group list the opener fills; the group column's editor offers the same items.
  TComboBox* cbGrupa;

  TSpinEdit* seOdZapis;
  TSpinEdit* seDoZapis;
  TSpinEdit* seOdKasowanie;
  TSpinEdit* seDoKasowanie;
  TButton* sbzaznacz;
  TButton* SpeedButton1;
  TButton* SpeedButton2;

  TButton* bOdczytajBaze;
  TButton* bZapiszBaze;
  TButton* bOdczytajZKasy;
  TButton* bModDoKasy;
  TButton* bModDoKasyCzesciowo;
  TButton* bZapisCalkowity;
  TButton* bZapisCzesciowy;
  TButton* bKasujTowary;

  // Grid and editing.
  void WypelnijStringGridTowarami(uint32_t ODPLU, uint32_t DOPLU);
  void sgTowarySetEditText(TObject* Sender, int ACol, int ARow, const std::string& Value);
  void sgTowaryTopLeftChanged(TObject* Sender);
  void sgTowaryEnter(TObject* Sender);
  void rgDlugoscNazwyClick(TObject* Sender);
  void sbzaznaczClick(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void seOdZapisChange(TObject* Sender);
  void seOdKasowanieChange(TObject* Sender);
  void FormShow(TObject* Sender) override;
  void FormKeyDown(TObject* Sender, uint16_t& Key) override;
  void FormMouseWheelUp(TObject* Sender, bool& Handled);
  void FormMouseWheelDown(TObject* Sender, bool& Handled);
  void FormCloseQuery(TObject* Sender, bool& CanClose) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void WyjscieZWyboru(TObject* Sender);
  void KlawEscClick(TObject* Sender);
  void KlawEdytujClick(TObject* Sender);
  void bModDoPlikuClick(TObject* Sender);
  void sbCzyscClick(TObject* Sender);

  // Transfers.
  void bOdczytajBazeClick(TObject* Sender);
  void bZapiszBazeClick(TObject* Sender);
  void bOdczytajZKasyClick(TObject* Sender);
  void bModDoKasyClick(TObject* Sender);
  void bModDoKasyCzesciowoClick(TObject* Sender);
  void bZapisCalkowityClick(TObject* Sender);
  void bZapisCzesciowyClick(TObject* Sender);
  void bKasujTowaryClick(TObject* Sender);
  // True when TOWARY.TXT now holds the base; false when the user declined.
  bool ZapiszBazeDoPliku(bool CzyPokazywacKomunikaty);
  // Before a read from the register replaces the goods: false when the user keeps unsaved
  // changes, and the read must not start.
  bool MoznaZastapicDane();
  bool ZapiszWiazania(bool CzyTylkoModyfikowane);
  bool ZapiszWagi(bool CzyTylkoModyfikowane);
  void ZapiszModyfikacje(bool CzyZapisCzesciowy);

  // "Baza z pliku TOWARY.TXT (<count> towarów)".
  void UstawTytulZLiczba();

 protected:
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PokazStatus(int Wiersz);
  void WypelnijWiersz(int Wiersz);
  // Columns 1 and 2 of a defined record, as the name-length choice shows them.
  void PokazNazwe(int Wiersz);
  // After a load: every row that holds cells shows the base anew, as the rows in view do; no
  // row keeps what an earlier base put there.
  void WypelnijWierszeZKomorkami();
  // Ends the grid's open cell editor with its text dropped: the cell keeps what it holds.
  void ZamknijEdytorBezTekstu();
  void PrzejdzDoWiersza(int Wiersz);
  void OznaczZakres(int Od, int Do, bool DoKasowania);
  void ZaznaczWszystkieDoZapisu();
  // A write of Ile marked items that the register stopped with an error Kod (in a full write,
  // one of its own, not an item's): the rows of the items it took are cleared, the one it
  // stopped at shows the stop, the rest stay marked; the text says where it stopped and how many
  // went in (empty when raport.txt does not tell).
  std::string ZatrzymanyZapis(uint16_t Ile, uint8_t Kod, bool CzyZapisCzesciowy);
  bool CzyZnaki34() const { return rgDlugoscNazwy->ItemIndex() == 1; }
  // The name layout the grid's rows show (1 the 34-character one), -1 before the first fill.
  int UkladNazwWSiatce = -1;
};

// The window while it exists; the opener replaces it.
extern TOknoWyborTowaru* OknoWyborTowaru;

// Loads TOWARY.TXT into the goods base; IleBlednych gets the number of rejected lines.
bool PokazOknoWyboru(bool KasowacPoprzednieDane, uint16_t& IleBlednych);
void WylaczKlawiszeNaOknieWyboruTowaru();
void WlaczKlawiszeNaOknieWyboruTowaru();
