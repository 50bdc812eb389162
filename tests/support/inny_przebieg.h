#pragma once
// A part of a test run as another run of the program: a forked child does it and ends, so what
// that run kept in memory is gone, as after a restart; only what it left on disk (the data files,
// the user's state folder) reaches the test. The child reports its own failures and its exit
// status fails the test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QThreadPool>
#include <cstdio>
#include <functional>

inline void WInnymPrzebiegu(const std::function<void()>& Czesc) {
  // The child has none of this process's threads: the pool's idle ones (a painter's large images
  // are drawn by them) are ended first, so that the child starts its own.
  QThreadPool::globalInstance()->waitForDone();
  std::fflush(nullptr);
  const pid_t Dziecko = ::fork();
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
