#pragma once
// One simulated register's memory in the state directory: its settings (type, number, status
// bytes, counters, tax rates, clock, passwords) and its data sets.
#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dirlock.h"
#include "zorpi/simcontrol.h"

namespace zorpi {

using SetBytes = std::shared_ptr<const std::string>;

class RegisterMemory {
 public:
  // Loads the register behind a connection; a register not met before starts with defaults.
  // The register's folder stays locked while this object lives (one call): a register another
  // call is working with is refused at once, as a serial port another program holds.
  bool Load(const std::string& connection);
  bool Save();

  const std::string& connection() const { return connection_; }
  std::string Get(const std::string& key) const;
  long long GetNumber(const std::string& key) const;
  void Set(const std::string& key, const std::string& value);
  void SetNumber(const std::string& key, long long value);

  int type() const { return static_cast<int>(GetNumber("type")); }
  int number() const { return static_cast<int>(GetNumber("number")); }
  // Status bytes 1 to 4 and the fifth byte of items 33 and 34.
  std::array<uint8_t, 5> status() const;
  void setStatus(const std::array<uint8_t, 5>& bytes);
  // Tax-rate words A to G.
  std::array<uint16_t, 7> taxes() const;
  void setTaxes(const std::array<uint16_t, 7>& words);

  // A data set as its data lines, each ended by CR LF; a set never written gives its defaults.
  SetBytes LoadSet(std::string_view set) const;
  bool SaveSet(std::string_view set, std::string bytes);
  // The register's folder was refused or could not be written in (LastFolderFailure tells it).
  bool FolderFailed() const { return failure_ != zorpisim::StateFolderRefusal::None; }
  // A save failed for want of room in the state folder, or for another reason than the folder's
  // permissions.
  bool NoRoom() const { return failure_ == zorpisim::StateFolderRefusal::NoRoom; }
  bool WriteFailed() const { return failure_ == zorpisim::StateFolderRefusal::WriteFailed; }

 private:
  std::string DefaultSet(std::string_view set) const;
  void Failed(const std::string& folder, zorpisim::StateFolderRefusal why);
  std::string connection_;
  std::string dir_;
  zorpisim::Settings settings_;
  DirectoryLock lock_;
  zorpisim::StateFolderRefusal failure_ = zorpisim::StateFolderRefusal::None;
};

// The folder the last call could not keep its register in, and why (None: it could, or it did
// not get so far); each call forgets the one before. Read by _FolderStanuSymulatora, so the
// program names the folder instead of the call's number.
struct FolderFailure {
  std::string folder;
  zorpisim::StateFolderRefusal why = zorpisim::StateFolderRefusal::None;
};
FolderFailure LastFolderFailure();
void ForgetFolderFailure();

// A write that failed for want of room: a full disk, no free inodes, a file-size limit.
inline bool NoRoomFor(int error) {
  return zorpisim::RefusalForWriteError(error) == zorpisim::StateFolderRefusal::NoRoom;
}

// Rate text of a tax-rate word as the identity answer shows it: "23.00", "ZWOLNIONA", "REZERWA".
std::string TaxRateText(uint16_t word);

}  // namespace zorpi
