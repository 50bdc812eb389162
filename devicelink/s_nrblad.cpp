#include "devicelink/s_nrblad.h"

std::atomic<uint16_t> NumerBledu{0};
std::atomic<uint16_t> JakaFunkcjeObslugiwac{0};
