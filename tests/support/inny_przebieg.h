#pragma once
// A part of a test run as another run of the program: a forked child does it and ends, so what
// that run kept in memory is gone, as after a restart; only what it left on disk (the data files,
// the user's state folder) reaches the test. The child reports its own failures and its exit
// status fails the test. The fork is made only while this process has one thread
// (tests/support/fork_alone.h): the child starts threads of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "tests/support/fork_alone.h"

inline void WInnymPrzebiegu(const std::function<void()>& Czesc) {
  const pid_t Dziecko = ForkAlone();
  ASSERT_GE(Dziecko, 0);
  if (Dziecko == 0) {
    Czesc();
    std::fflush(nullptr);
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Dziecko, &Status, 0), Dziecko);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the other run failed";
}
