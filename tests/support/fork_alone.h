#pragma once
// A fork whose child runs the program's code, made only while this process has one thread: a lock
// another thread holds at the fork (Qt's, glib's, the allocator's) stays held in the child for
// good, and the child hangs on it. Children that make only system calls may fork at any time.
#include <sys/types.h>

// The number of threads this process has now.
int ThreadsOfThisProcess();

// Ends the threads the test process keeps idle (Qt's thread pool), waits for threads that are
// ending, then forks: as fork() does, or -1 with a test failure naming the threads that still run.
pid_t ForkAlone();
