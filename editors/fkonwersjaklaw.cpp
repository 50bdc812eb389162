/*
 * Converts a key-definition text file. The first three source lines are copied as they are, and
 * lines starting with ';' are skipped. Every other line must carry a goods number in field 2, and
 * the second character of its first field is the key's character. Keys whose character is accepted
 * become "$<code>" lines; any other key is dropped. bKonwersjaClick runs the whole job: it asks
 * before overwriting, reads the source, converts and writes the result. NumerBledu is the shared
 * state that marks a line without a valid goods number, and that line ends the conversion.
 */
#include "editors/fkonwersjaklaw.h"

#include <string_view>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/niedoczytane.h"
#include "devicelink/okno_glowne.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/stan_programu.h"
#include "editors/edytory_pliki.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

TfKonwersjaklawiszy* fKonwersjaklawiszy = nullptr;

namespace {

// Takes Latin letters, the punctuation in Znaki and the listed bytes; digits, space and every
// other byte give false, so '5' (53) is refused.
bool ZnakKonwertowany(uint8_t z) {
  if ((z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z')) return true;
  constexpr std::string_view Znaki = ":,()\"/*%-_^@!#$~&.<>?+=";
  // The 18 Polish letters in code page 852: ą ć ę ł ń ó ś ź ż Ą Ć Ę Ł Ń Ó Ś Ź Ż.
  constexpr uint8_t Polskie[] = {165, 134, 169, 136, 228, 162, 152, 171, 190,
                                 164, 143, 168, 157, 227, 224, 151, 141, 189};
  if (Znaki.find(static_cast<char>(z)) != std::string_view::npos) return true;
  for (uint8_t p : Polskie)
    if (p == z) return true;
  return false;
}

// A one-button box titled "Uwaga" with the icon the caller gives.
void Uwaga(const std::string& Tekst, unsigned Ikona) {
  MessageBoxPoint({"Uwaga", Tekst, MB_OK | Ikona});
}

// The goods number of field 2; false when the line has no such field or no number 0 to 65535.
bool TowarKlawisza(const std::string& Linia, uint16_t& Towar) {
  std::string Pole;
  // A field of 4096 characters or more is refused before it is turned into a TypBCString.
  if (!PoleLinii(Linia, 2, Pole) || Pole.size() >= 4096) return false;
  TypBCString t = String2BCString(Pole);
  return _PoprawnaLiczbaTypuWord(t.data(), &Towar);
}

// Starts in the current directory with no name, and writes the chosen path into Cel only when the
// dialog is confirmed; a cancel leaves the edit unchanged.
void WybierzPlik(TOpenDialog& Dialog, TEdit* Cel) {
  Dialog.setFileName("");
  Dialog.setInitialDir(GetCurrentDir());
  if (Dialog.Execute()) Cel->setTextProp(Dialog.FileName());
}

}  // namespace

// With 'A' (65) and goods 12 this gives "$65\t1\t12\t0\t0\t0", and with goods 0 it gives "$65\t0".
// A refused character returns false and leaves Linia untouched.
bool LiniaKlawiszaPoKonwersji(uint8_t Znak, uint16_t Towar, std::string& Linia) {
  if (!ZnakKonwertowany(Znak)) return false;
  Linia = "$" + std::to_string(Znak);
  Linia += Towar != 0 ? "\t1\t" + std::to_string(Towar) + "\t0\t0\t0" : "\t0";
  return true;
}

// The form sets the global pointer to itself, then builds both file fields with default names, the
// browse buttons and the default Konwersja button.
TfKonwersjaklawiszy::TfKonwersjaklawiszy() {
  fKonwersjaklawiszy = this;
  setName("fKonwersjaklawiszy");
  setCaption("Konwersja klawiszy");
  setPosition(poMainFormCenter);
  setClientSize(600, 200);

  Bevel1 = new TBevel(this);
  Bevel1->setName("Bevel1");
  Bevel1->SetBounds(8, 8, 584, 136);
  Label1 = new TLabel(this);
  Label1->setName("Label1");
  Label1->setCaption(
      "Plik źródłowy: definicja klawiszy z kasy Nuvo Quilm/Vorke/Jyn, Kestr/Kestr Jyn lub Pemu");
  Label1->SetBounds(20, 18, 564, 18);
  eKlawiszNuvo = new TEdit(this);
  eKlawiszNuvo->setName("eKlawiszNuvo");
  eKlawiszNuvo->setTextProp("KLAWISZ.TXT");
  eKlawiszNuvo->SetBounds(20, 40, 520, 24);
  sbBaza1 = new TButton(this);
  sbBaza1->setName("sbBaza1");
  sbBaza1->setCaption("...");
  sbBaza1->SetBounds(548, 40, 32, 24);
  Label2 = new TLabel(this);
  Label2->setName("Label2");
  Label2->setCaption(
      "Plik wynikowy: definicja klawiszy w kasie Xeq, Nuvo Qoz (E), Kestr Qoz (E), Tavi E");
  Label2->SetBounds(20, 78, 564, 18);
  eKlawiszNuvoQoz = new TEdit(this);
  eKlawiszNuvoQoz->setName("eKlawiszNuvoQoz");
  eKlawiszNuvoQoz->setTextProp("XEQKLAW.TXT");
  eKlawiszNuvoQoz->SetBounds(20, 100, 520, 24);
  sbBaza2 = new TButton(this);
  sbBaza2->setName("sbBaza2");
  sbBaza2->setCaption("...");
  sbBaza2->SetBounds(548, 100, 32, 24);
  bKonwersja = new TButton(this);
  bKonwersja->setName("bKonwersja");
  bKonwersja->setCaption("Konwersja");
  bKonwersja->SetBounds(250, 156, 100, 30);
  bKonwersja->setDefault(true);

  // A single open dialog, limited to text files, serves both browse buttons.
  odKlawisze.setName("odKlawisze");
  odKlawisze.setFilter("Plik tekstowy|*.txt");
  odKlawisze.setDefaultExt("*.txt");

  sbBaza1->OnClick = [this](TObject* s) { sbBaza1Click(s); };
  sbBaza2->OnClick = [this](TObject* s) { sbBaza2Click(s); };
  bKonwersja->OnClick = [this](TObject* s) { bKonwersjaClick(s); };
}

void TfKonwersjaklawiszy::sbBaza1Click(TObject*) {
  WybierzPlik(odKlawisze, eKlawiszNuvo);
}

void TfKonwersjaklawiszy::sbBaza2Click(TObject*) {
  WybierzPlik(odKlawisze, eKlawiszNuvoQoz);
}

void TfKonwersjaklawiszy::bKonwersjaClick(TObject*) {
  const std::string Wynik = Trim(eKlawiszNuvoQoz->Text());
  const std::string Zrodlo = Trim(eKlawiszNuvo->Text());
  // A result in doubt is asked about by its writer, with what a replace would drop.
  if (FileExists(Wynik) && !ReplaceWouldAsk(Wynik)) {
    Dzwiek();
    // No is the default answer, and any answer but Yes stops before the source is even read.
    const int Odp = MessageBoxPoint({"Uwaga", "Czy nadpisać plik  " + eKlawiszNuvoQoz->Text() + "?",
                                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION});
    if (Odp != IDYES) {
      Dzwiek();
      Uwaga("Konwersja została przerwana.", MB_ICONSTOP);
      return;
    }
  }
  std::vector<std::string> Zrodlowe;
  TCtrlZTail Niedoczytane;
  TDataFileText Kodowanie;
  // ReadTextLines fills the lines, the Ctrl-Z tail and the encoding in one call; only the Missing
  // case is reported here, with the name as typed.
  const TRegularFileRead Odczyt = ReadTextLines(Zrodlo, Zrodlowe, Niedoczytane, &Kodowanie);
  if (Odczyt == TRegularFileRead::Missing) {
    Dzwiek();
    Uwaga("Nie znaleziono pliku " + eKlawiszNuvo->Text(), MB_ICONSTOP);
    return;
  }
  // A source that is there but cannot be read converts to nothing; one a Ctrl-Z cut short is
  // converted as far as it was read only when the user says so.
  const std::string Pokazana = UpperCase(ExtractFileName(Zrodlo));
  if (ZglosOdczyt(Pokazana, Odczyt, Niedoczytane, Kodowanie) != OtwarciePliku::Otwarty) return;
  if (Niedoczytane.Lines > 0 && !KonwertowacPrzedCtrlZ()) return;

  std::vector<std::string> Wynikowe;
  size_t i = 0;
  // Up to three header lines pass through unchanged, even comment lines; a two-line source gives a
  // result of just those two lines.
  for (; i < Zrodlowe.size() && i < 3; ++i) Wynikowe.push_back(Zrodlowe[i]);
  // NumerBledu is reset first, so a source with no lines after the header still ends as OK.
  NumerBledu = WartoscNumeruBledu(OK);
  for (; i < Zrodlowe.size(); ++i) {
    const std::string& Linia = Zrodlowe[i];
    // Comment lines are skipped before the error is set, so they can never count as bad. An empty
    // line is not skipped and goes to TowarKlawisza like any other line.
    if (!Linia.empty() && Linia[0] == ';') continue;
    // The error is set before the goods number is parsed and cleared only after it succeeds, so
    // the break leaves it set and no later line is read.
    NumerBledu = WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
    uint16_t Towar = 0;
    if (!TowarKlawisza(Linia, Towar)) break;
    NumerBledu = WartoscNumeruBledu(OK);
    // Pole1 is the line up to its first tab, or the whole line when there is none. A first field
    // shorter than two characters, or a refused character, drops the line without an error.
    const std::string Pole1 = Linia.substr(0, Linia.find('\t'));
    std::string Nowa;
    if (Pole1.size() >= 2 && LiniaKlawiszaPoKonwersji(static_cast<uint8_t>(Pole1[1]), Towar, Nowa))
      Wynikowe.push_back(Nowa);
  }

  // What was converted before a bad line is kept, as far as it went.
  if (!ZapiszPlikDanychZKopia(Wynik, Wynikowe)) return;
  // The result file already holds the lines converted before the bad one when the error is
  // reported.
  if (NumerBledu != WartoscNumeruBledu(OK)) {
    ObslugaNumeruBledu("", "", false);
    return;
  }
  Dzwiek();
  // A source that a Ctrl-Z cut short ends with a warning that says what was skipped, instead of
  // the plain success message.
  if (Niedoczytane.Lines > 0) {
    Uwaga("Konwersja klawiszy zakończona.\r" + TekstPominietychPoCtrlZ(Pokazana, Niedoczytane) +
              "\r(uwaga: konwersja nie sprawdza rozmiaru bazy towarowej).",
          MB_ICONWARNING);
    return;
  }
  Uwaga(
      "Konwersja klawiszy zakończona poprawnie (uwaga: konwersja nie sprawdza rozmiaru bazy "
      "towarowej).",
      MB_ICONINFORMATION);
}
