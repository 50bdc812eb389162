#pragma once
// Conversion of an older register's key map (each character key tied to a goods number) into a
// key-definition file of the newer families, where each key becomes a goods key or an undefined
// key.
#include <cstdint>
#include <string>

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/stdctrls.h"

class TfKonwersjaklawiszy : public TForm {
 public:
  TfKonwersjaklawiszy();

  TBevel* Bevel1;
  TLabel* Label1;
  TEdit* eKlawiszNuvo;  // source file name
  TButton* sbBaza1;
  TLabel* Label2;
  TEdit* eKlawiszNuvoQoz;  // result file name
  TButton* sbBaza2;
  TButton* bKonwersja;
  TOpenDialog odKlawisze;

  void sbBaza1Click(TObject* Sender);
  void sbBaza2Click(TObject* Sender);
  void bKonwersjaClick(TObject* Sender);
};

extern TfKonwersjaklawiszy* fKonwersjaklawiszy;

// The result line of a source key whose character (code-page-852 byte) is Znak; false for a
// character the newer keyboards do not take over.
bool LiniaKlawiszaPoKonwersji(uint8_t Znak, uint16_t Towar, std::string& Linia);
