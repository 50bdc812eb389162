#pragma once
// Looks that a grid component can take over as a whole, and the platform-version test of the
// grids.
#include <cstdint>

enum TKWZStyle : std::uint8_t {
  tsOffice2003Blue,
  tsOffice2003Silver,
  tsOffice2003Olive,
  tsOffice2003Classic,
  tsOffice2007Luna,
  tsOffice2007Obsidian,
  tsWindowsXP,
  tsWhidbey,
  tsCustom,
  tsOffice2007Silver
};

class IKWZStyle {
 public:
  virtual ~IKWZStyle() = default;
  virtual void SetComponentStyle(TKWZStyle style) = 0;
};

// The platform is of the generation that brought the newer look (version 6 and later).
bool IsVista();
