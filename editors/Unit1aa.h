/*
 * Declares the form for editing cashiers and cashier kinds. A page control holds one tab per grid
 * (tsKasjerzy with esgKasjerzy, tsRodzaje with esgRodzaje). The grid event handlers pick each
 * cell's editor and alignment. The file and register buttons call the save and read methods
 * declared here, which turn a grid column into a Rodzaj record and back.
 */
#pragma once
// The cashiers and cashier kinds window of the newer registers: two grids, their files
// rodzaje.txt and rkasjer.txt and the transfers to and from the register.
#include <string>
#include <vector>

#include "editors/Unit1aa_rodzaje.h"
#include "extgrid/ExtGrid.h"
#include "platform/comctrls.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TfRodzaje : public TForm {
 public:
  TfRodzaje();

  TPageControl* PageControl1;
  TTabSheet* tsKasjerzy;
  TTabSheet* tsRodzaje;
  TExtStringGrid* esgKasjerzy;
  TExtStringGrid* esgRodzaje;
  TButton* Button4;
  TButton* Button3;
  TButton* Button2;
  TButton* Button1;
  TButton* bOdczytajZPliku;
  TButton* KlawZapisz;
  TButton* bOdczytZKasy;
  TButton* bZapisDoKasy;
  TButton* bDomyslne1;
  TButton* bDomyslne2;
  TButton* bDomyslne3;
  TButton* bDomyslne4;

  void FormCreate(TObject* Sender) override;
  void esgKasjerzyGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgRodzajeGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void esgRodzajeGetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                              TVAlignment& VAlign);

  bool ZapiszRodzajeDoPlikow(const std::string& NazwaPliku);
  void OdczytajRodzajeZPlikow(const std::string& NazwaPliku);
  bool ZapiszKasjerowDoPliku(const std::string& NazwaPliku);
  void UstawDefaultoweRodzaje(int NumerRodzaju);
  // Converts between the Rodzaj record and column k of the kinds grid, whose rows follow
  // TytulyWierszyRodzajow: row 1 is the name, rows 2..57 are functions 01..56, rows 59..66 are
  // report sets 1..8 and rows 67 and 68 are the two limits.
  Rodzaj RodzajZSiatki(int k);
  void RodzajDoSiatki(int k, const Rodzaj& R);

  void bOdczytajZPlikuClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void bOdczytZKasyClick(TObject* Sender);
  void bZapisDoKasyClick(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button1Click(TObject* Sender);
};

extern TfRodzaje* fRodzaje;
