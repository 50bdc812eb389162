#pragma once
// Every file of the program and of the device library is read here: only a regular file, and
// never more than the caller's limit, so that a FIFO, a device, a directory or a link to an
// endless device gives an error at once instead of a hang or a full memory.
#include <cstddef>
#include <string>

// Bounds by kind of file (pictures and imported sheets keep theirs beside their readers).
// Data-set files (TOWARY.TXT, the lists, KONFIG.TXT, the register's answers): the largest is
// TOWARY.TXT, 65535 goods of about 110 bytes in the long form, some 7 MB; four times that leaves
// room for comments and blank lines and still keeps a load far below the machine's memory.
constexpr std::size_t kMaxDataFileBytes = std::size_t{32} << 20;

enum class TRegularFileRead {
  Read,     // the bytes are in out
  Missing,  // no file of that name (a dangling link too)
  Refused,  // a FIFO, a device, a directory, a longer file, or a read error; out is unchanged
};

// name is a program file name (Windows-1250, found whatever its case).
TRegularFileRead ReadRegularFile(const std::string& name, std::size_t maxBytes, std::string& out);
// The same for a native (UTF-8) path, used as it is.
TRegularFileRead ReadNativeRegularFile(const std::string& path, std::size_t maxBytes,
                                       std::string& out);
// Reads a regular file of at most maxBytes bytes. A device, a FIFO, a directory or a longer file
// gives false without blocking and without reading more than maxBytes + 1 bytes.
bool ReadRegularFileBytes(const std::string& name, std::size_t maxBytes, std::string& out);
// The first maxBytes bytes of a regular file of any length (the whole file when shorter).
bool ReadRegularFileHead(const std::string& name, std::size_t maxBytes, std::string& out);
