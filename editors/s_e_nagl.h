#pragma once
// The receipt header window: edits the 4 to 6 header lines with their wide, tall and centre
// boxes, loads and saves header files, reads and writes the device's header and asks it for a
// test printout.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "devicelink/identyfikacja.h"
#include "editors/s_e_nagl_narzedzia.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TOknoNaglowek : public TForm {
 public:
  TOknoNaglowek();

  TRadioGroup* RadioGroupDlaTypu;
  TRadioGroup* RadioGroupOZ;
  TLabel* Label1;  // "Linie nagłówka"
  TGroupBox* gbSzeroki;
  TGroupBox* gbWysoki;
  TLabel* Label4;                            // "Wysoki generator"
  TLabel* Label5;                            // "Centruj"
  std::array<TEdit*, 6> EditNag{};           // EditNag1 .. EditNag6
  std::array<TCheckBox*, 6> CheckSzeroki{};  // CheckBox1 .. CheckBox6
  std::array<TCheckBox*, 6> CheckWysoki{};   // CheckBox_1 .. CheckBox_6
  std::array<TCheckBox*, 6> CheckCentruj{};  // CheckBox7 .. CheckBox12
  TButton* KlawOdczytaj;
  TButton* KlawZapisz;
  TButton* KlawEsc;
  TButton* bWydrukKontroly;
  TOpenDialog OpenDialogDlaPliku;
  TSaveDialog SaveDialogDlaPliku;

  void FormShow(TObject* Sender) override;
  void RadioGroupDlaTypuClick(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void CheckCentrujClick(int Linia);  // CheckBox7Click .. CheckBox12Click
  void EditNagEnter(int Linia);       // EditNag1KeyDown .. EditNag6KeyDown, Enter key
  void KlawOdczytajClick(TObject* Sender);
  void KlawZapiszClick(TObject* Sender);
  void KlawEscClick(TObject* Sender);
  void bWydrukKontrolyClick(TObject* Sender);

  // Takes the layout, lines and boxes the identity readout found (over the start values).
  void PrzyjmijDaneZKasy();

  // A choice of layout by the arrows begins (each layout passed cuts from the lines as they stood
  // before it) or ends (the next layout cuts the lines as they are).
  void ZacznijWyborUkladu();
  void ZakonczWyborUkladu();

 private:
  struct TLinieUkladu {
    std::array<std::string, 6> Linie;
    bool Szeroka5 = false;
    bool operator==(const TLinieUkladu&) const = default;
  };
  TLinieUkladu LinieTeraz() const;
  // Shows the lines, boxes and line lengths of the chosen layout, cutting longer lines to it.
  void UlozLinie();
  // The lines before the arrows' choice began, and as the last layout passed left them.
  struct TWyborUkladu {
    TLinieUkladu Przed, Pokazane;
  };
  std::optional<TWyborUkladu> WyborUkladu;
  bool WUkladaniu = false;

  void UstawDlugoscLinii(int Linia, int Dlugosc);
  void OdczytZPliku();
  void OdczytZKasy();
  bool ZapisDoPliku(const std::string& Nazwa);
  void ZapisDoKasy();
  // Linia: where reading of the chosen file stopped.
  void BlednyPlikNaglowka(size_t Linia);
  void KoniecOdczytuZPliku();
};

extern TOknoNaglowek* OknoNaglowek;

// The file the next file read or write uses; while set, the file dialogs are skipped.
extern std::string NazwaPlikuZNaglowkiem;
extern bool DaneOdczytaneBezposrednioZKasy;
extern uint8_t PoprzedniStanRadioGroupOZ;
// Set after the header has been written to the device; fiscalisation reads and resets it.
extern bool UzytkownikUstawiony;

void PokazOknoNaglowek();
void KlawiszeOknoNaglowekDisable();
void KlawiszeOknoNaglowekEnable();

// Characters of a line in the layout (0 to 4): normal and wide width, and the number of lines.
int DlugoscNormalnaUkladu(int Uklad);
int DlugoscSzerokaUkladu(int Uklad);
int IloscLiniiUkladu(int Uklad);
