#pragma once
// Runs a piece of a test in a forked child whose address space is bounded, so that a fault that
// would fill the memory ends the child instead of the machine's memory.
#include <cstddef>
#include <functional>
#include <string>

// The child may map at most extraBytes more than the test process holds when it forks (no bound
// under the address sanitizer, whose shadow memory rules it out). Answers what body answered,
// "out of memory" when it ran out, or how the child ended otherwise.
std::string RunWithMemoryBound(std::size_t extraBytes, const std::function<std::string()>& body);
