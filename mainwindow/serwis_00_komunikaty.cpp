// Progress messages of the device library: the data rows' gauges and the parallel-write pies.
#include <atomic>

#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "mainwindow/serwis_00.h"

void TOknoGlowne::ObslugaKomunikatowZFunkcji(TMsg& Komunikat, bool& ObsluzonoKomunikat) {
  if (!WlaczKomunikaty) return;
  const uint32_t drugi = static_cast<uint32_t>(Komunikat.lParam);
  // Only messages whose second parameter has 'C' in its low byte are taken.
  if ((drugi & 0xFF) != 'C') return;
  int k = -1;
  // Zero entries are skipped, and the last matching slot wins.
  for (int i = 0; i <= 4; ++i)
    if (NumerKomunikatu[i] != 0 && NumerKomunikatu[i] == Komunikat.message) k = i;
  if (k < 0) return;

  // Slots 1 to 4 each drive one parallel-write pie. Its counter runs from 0 to 100 and then wraps
  // to 0.
  if (k >= 1) {
    std::atomic<uint8_t>* liczniki[] = {&Licznik1, &Licznik2, &Licznik3, &Licznik4};
    std::atomic<uint8_t>& licznik = *liczniki[k - 1];
    if (UstawKolkoZapisuRownoleglego) UstawKolkoZapisuRownoleglego(k, licznik);
    const uint8_t nowy = static_cast<uint8_t>(licznik + 1);
    licznik = nowy > 100 ? 0 : nowy;
  }

  // The step is a hundredth of the last PLU, in integer division: 250 gives 2, and anything under
  // 100 gives 0.
  const int krok = static_cast<int>(OstatniePLUWKasie / 100);
  TGauge* pasek = nullptr;
  switch (JakaFunkcjeObslugiwac) {
    case 1:
    case 2:
    case 3:
      // The goods gauge takes an absolute position from the bits above the low byte, not a step.
      if (PasekTowary) PasekTowary->setProgress(static_cast<int>(drugi >> 8));
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      pasek = PasekKlawisz;
      break;
    case 10:
    case 11:
    case 12:
      pasek = PasekBarkody;
      break;
    case 15:
      pasek = PasekWaga;
      break;
    default:
      break;
  }
  if (pasek) pasek->AddProgress(krok);
  // The message counts as handled only when a slot matched.
  ObsluzonoKomunikat = true;
}
