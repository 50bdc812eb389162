#pragma once
// A part of a test run as a plain user: a test run as root reads a file at mode 000, which a user
// cannot. As root the part runs in a child process that has given the folder and itself to uid
// 65534 (nobody); the child reports its own failures and its exit status fails the test. The
// folder goes back to root afterwards, so the fixture can remove it.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/fork_alone.h"

namespace zwykly_uzytkownik {
inline bool Oddaj(const std::string& Katalog, uid_t Komu) {
  bool Dobrze = ::lchown(Katalog.c_str(), Komu, Komu) == 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Katalog))
    Dobrze = ::lchown(e.path().c_str(), Komu, Komu) == 0 && Dobrze;
  return Dobrze;
}
}  // namespace zwykly_uzytkownik

inline void JakoZwyklyUzytkownik(const std::string& Katalog, const std::function<void()>& Czesc) {
  if (::geteuid() != 0) {
    Czesc();
    return;
  }
  constexpr uid_t Nikt = 65534;
  const pid_t Dziecko = ForkAlone();
  ASSERT_GE(Dziecko, 0);
  if (Dziecko == 0) {
    const bool Dobrze = zwykly_uzytkownik::Oddaj(Katalog, Nikt) && ::setgroups(0, nullptr) == 0 &&
                        ::setresgid(Nikt, Nikt, Nikt) == 0 && ::setresuid(Nikt, Nikt, Nikt) == 0;
    if (!Dobrze) ADD_FAILURE() << "cannot become uid " << Nikt;
    if (Dobrze) Czesc();
    std::fflush(nullptr);
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int Stan = 0;
  const pid_t Zakonczony = ::waitpid(Dziecko, &Stan, 0);
  zwykly_uzytkownik::Oddaj(Katalog, 0);
  ASSERT_EQ(Zakonczony, Dziecko);
  EXPECT_TRUE(WIFEXITED(Stan) && WEXITSTATUS(Stan) == 0)
      << "the part run as uid " << Nikt << " failed (its report is above)";
}
