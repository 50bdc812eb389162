// The library is found by name and exports the 124 functions, nothing of its inner working.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"

namespace {

std::vector<std::string> ExportedNames() {
  std::vector<std::string> names;
#define ZORPI_NAME(n) names.push_back(#n);
  ZORPI_FUNCS_2ARG(ZORPI_NAME)
  ZORPI_FUNCS_1ARG(ZORPI_NAME)
#undef ZORPI_NAME
  for (const char* n : {"_OtwartoPlik",
                        "_ZamknieciePliku",
                        "_OdczytanoZPlikuLinieDanych",
                        "_OdczytanoZPlikuLinieNaglowka",
                        "_OdczytanoZPlikuKonkretnaLinie",
                        "_ZapisanoDoPlikuLinie",
                        "_ZapisanoDoPlikuLinieDanych",
                        "_Moje_feof",
                        "_NapisZawieraDana",
                        "_PoprawnaLiczbaTypuByte",
                        "_PoprawnaLiczbaTypuWord",
                        "_PoprawnaLiczbaTypuLong",
                        "_PoprawnaLiczbaTypuBoolean",
                        "_PoprawnaLiczbaZmiennoprzecinkowa",
                        "_UstawieniePozostawiacOtwartyPortSzeregowy",
                        "_CzyscPortSzeregowy",
                        "_SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia",
                        "InitializePort",
                        "UnInitializePort",
                        "WriteByte",
                        "ReadByte",
                        "ModemStatus",
                        "ChangeParity",
                        "GetCOMHandle",
                        "UstawCTS",
                        "PIPAdress"})
    names.push_back(n);
  return names;
}

// In a data directory of its own, as every call of the library: a call writes raport.txt.
using ZorpiExports = MarbolTest;

TEST_F(ZorpiExports, TheLibraryExportsThe124FunctionsByName) {
  Dl_info info{};
  ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&__ZBPTowar), &info));
  void* lib = dlopen(info.dli_fname, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, lib) << dlerror();
  const auto names = ExportedNames();
  EXPECT_EQ(124u, names.size());
  for (const auto& n : names) EXPECT_NE(nullptr, dlsym(lib, n.c_str())) << n;
  EXPECT_EQ(nullptr, dlsym(lib, "_ZN5zorpi13RunDeviceCallEPKcS1_S1_"));
  dlclose(lib);
}

// The parallel goods write loads numbered copies of the library, each with its own state.
TEST_F(ZorpiExports, ANumberedCopyLoadsApartAndWritesGoods) {
  Dl_info info{};
  ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&__ZBPTowar), &info));
  const auto dir =
      std::filesystem::temp_directory_path() / ("zorpi-copy-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto copy = dir / "ZORPI.DL1";
  std::filesystem::copy_file(info.dli_fname, copy);
  void* lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, lib) << dlerror();
  auto* zbp = reinterpret_cast<uint8_t (*)(char*, char*)>(dlsym(lib, "__ZBPTowar"));
  ASSERT_NE(nullptr, zbp);
  EXPECT_NE(reinterpret_cast<void*>(zbp), reinterpret_cast<void*>(&__ZBPTowar));
  TypBCString missing = String2BCString("");
  TypBCString empty = String2BCString("");
  EXPECT_EQ(1, zbp(missing.data(), empty.data()));  // no goods file named
  dlclose(lib);
  // Its answer lands in the test's own data directory, not where the tests run.
  EXPECT_TRUE(FileExists(dataDir() + "/raport.txt"));
  std::filesystem::remove_all(dir);
}

}  // namespace
