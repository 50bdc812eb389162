#pragma once
// Reading a file whose name comes from outside (a cell text, a data file): only a regular file,
// and never more than the caller's limit.
#include <cstddef>
#include <string>

// Reads a regular file of at most maxBytes bytes. A device, a FIFO, a directory or a longer file
// gives false without blocking and without reading more than maxBytes + 1 bytes.
bool ReadRegularFileBytes(const std::string& name, std::size_t maxBytes, std::string& out);
