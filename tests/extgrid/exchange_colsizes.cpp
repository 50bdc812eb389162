// Column widths kept between runs: written when the grid goes, read back when it is loaded, and a
// settings file that cannot be written costs nothing but the widths.
#include <gtest/gtest.h>

#include "platform/fileutils.h"
#include "tests/extgrid/support.h"

namespace {

class ColSizesTest : public ExtGridTest {
 protected:
  TExtStringGrid* makeGrid(const std::string& key) {
    auto* g = new TExtStringGrid(host.get());
    g->setColCount(3);
    g->ColumnSize.Save = true;
    g->ColumnSize.Location = clIniFile;
    g->ColumnSize.Key = key;
    g->ColumnSize.Section = "Widths";
    return g;
  }
};

TEST_F(ColSizesTest, WidthsGoWithTheGridAndComeBackWhenItIsLoaded) {
  const std::string key = dataDir() + "/grid.ini";
  TExtStringGrid* first = makeGrid(key);
  first->setColWidths(0, 31);
  first->setColWidths(2, 97);
  delete first;
  const std::string ini = readFile("grid.ini");
  EXPECT_NE(ini.find("Col0=31"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Col2=97"), std::string::npos) << ini;

  TExtStringGrid* second = makeGrid(key);
  second->BeginLoad();
  second->Loaded();
  EXPECT_EQ(second->ColWidths(0), 31);
  EXPECT_EQ(second->ColWidths(2), 97);
}

TEST_F(ColSizesTest, ASettingsFileThatCannotBeWrittenLeavesNothingBehind) {
  ASSERT_TRUE(CreateDir(dataDir() + "/frozen"));
  const std::string key = dataDir() + "/frozen/grid.ini";
  TExtStringGrid* g = makeGrid(key);
  g->setColWidths(1, 55);
  {
    FrozenDir frozen(dataDir() + "/frozen");
    ASSERT_TRUE(frozen.ok());
    EXPECT_NO_THROW(delete g);
  }
  EXPECT_FALSE(FileExists(key));
}

}  // namespace
