#pragma once
// The data files the program wrote in 852 itself (its saves, and the register's data the device
// library read into a file), known by their content: a later read or send takes such bytes as 852
// whatever their letters, with no second guess, also after a restart. The memory is kept in the
// user's private state folder (platform/fileset_key.h), the latest few thousand contents, written
// in one step; a memory file missing, damaged or not writable is as if empty, the contents this
// run wrote being remembered all the same.
#include <sys/stat.h>

#include <QByteArrayView>
#include <QCryptographicHash>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A strong digest of bytes (128 bits of SHA-256), by which their content is known.
std::string ContentKey(std::string_view bytes);
// A cheap sample of bytes: a digest of their size and of their first and last kSampleBytes (the
// same bytes when there are fewer). Bytes whose sample no remembered content has need no digest.
inline constexpr std::size_t kSampleBytes = 4096;
std::uint64_t ContentSample(std::string_view bytes);
std::uint64_t ContentSample(std::string_view head, std::string_view tail, std::uint64_t size);
// Its algorithm, for a digest made as the bytes are written.
inline constexpr QCryptographicHash::Algorithm kContentDigest = QCryptographicHash::Sha256;
// A data file in 852 the one writer puts in place (platform/filereplace.h, its Data852 flag), in
// two steps: its content, by the digest and size of the bytes written, is remembered for good
// before the new file takes the name (a kill between the two leaves a content remembered that is
// not in place, never a file in place that is not remembered); the file by its state (fstat)
// after the rename. Every write of a data file in 852 the program makes itself is remembered here.
void RememberContentBeforeInstall(QByteArrayView digest, std::uint64_t size, std::uint64_t sample);
void RememberInstalledIn852(const struct stat& st);

// The file as it is now is the program's own 852 though another writer put it there: the device
// library's read the program called (devicelink/odczyt_danych.cpp), a copy the tests make. A
// rehearsed save wrote nothing, and is not remembered.
void RememberWrittenIn852(const std::string& name);
// The same for bytes (a file's whole content).
void RememberContentIn852(std::string_view bytes);
// The one question of a file's own state, in two steps (platform/datafilereading.cpp asks them,
// the judgement between): whether the file as it is now is one this run wrote in 852, known by
// its identity (same file, size and times) with no read; and whether these bytes were written or
// chosen as 852, in this run or before (a digest made only for a sample or size the memory holds).
bool WrittenIn852ThisRun(const std::string& name);
bool ContentWrittenIn852(std::string_view bytes);

// How many contents the memory keeps; an older one goes first.
inline constexpr std::size_t kWrittenIn852Kept = 4096;
// The memory file in the state folder (empty when there is none).
std::string WrittenIn852File();
// Forgets what this run remembered, as a new start of the program would (the state folder keeps
// its file); for tests.
void ForgetWrittenIn852ForTests();
// How long a write waits for another run that holds the memory's lock before this run keeps its
// memory for itself (and says so once); a negative value puts the default back. For tests.
void SetWrittenIn852LockWaitForTests(int milliseconds);
