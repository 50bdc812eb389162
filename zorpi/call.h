#pragma once
// One call of a device function of the library: its arguments, the cash-server file, the request
// file, the register it reaches through KONFIG.TXT, the report it leaves in raport.txt and the
// progress messages it posts.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zorpi/registermemory.h"

namespace zorpi {

class Call;
using Handler = uint8_t (*)(Call&);

enum class Role {
  Read,      // request file, answer or data file
  Write,     // data file
  Erase,     // request file (or the list of what to erase)
  Sequence,  // request file of raw command records, answer file
};

struct FunctionDef {
  const char* name;
  Role role;
  const char* set;  // data set the device type must hold; nullptr when any device answers
  Handler handler;
  bool checksNumber = true;  // the request's register number must be the register's own
};

const FunctionDef* FindFunction(std::string_view name);
// Runs a device function by name; a2 is null for the one-argument functions.
uint8_t RunDeviceCall(const char* name, const char* a1, const char* a2);

struct KonfigLine {
  int number = 0;
  int port = 0;
  long speed = 0;
  int kind = 0;  // 0 direct, 1 4-channel multiplexer, 2 modem, 3 switch, 4 8-channel, 5 LAN
  int channel = 1;
  int timeout = 0;
  std::string phone;  // or the LAN host
  std::string password;
  int tcpPort = 0;
  std::string connection;  // which register of the state directory
};

struct ServerFile {
  bool named = false;
  uint8_t error = 0;  // the file named is missing or malformed
  std::string konfig = "KONFIG.TXT";
  std::string raport = "raport.txt";
  std::string modkonf = "modkonf.txt";
  std::string ecrtbuf = "ECRTBUF.TXT";
  uint32_t message = 0;
  long tag = 0;
  long step = 1;
};

struct Raport {
  long processed = 0;  // line of the input file where the work stopped, or lines done
  long written = 0;
  long plu1 = 0, plu2 = 0;  // the two goods of a duplicate name
  std::string name;
  std::map<int, std::string> overrides;  // injected lines
};

// Error numbers the simulated register answers with.
enum : uint8_t {
  kOk = 0,
  kNoInputName = 1,
  kReservedInputName = 2,
  kNoOutputName = 3,
  kReservedOutputName = 4,
  kSameNames = 5,
  kCannotOpenInput = 6,
  kCannotOpenKonfig = 7,
  kCannotOpenOutput = 8,
  kCannotOpenRaport = 9,
  kIncompleteInput = 10,
  kBadInputFormat = 11,
  kBadInputData = 12,
  kIncompleteKonfig = 13,
  kNoKonfigLine = 14,
  kBadKonfigData = 15,
  kBadKonfigFormat = 16,
  kCannotWriteOutput = 17,
  kCannotWriteRaport = 18,
  kNumberOutOfRange = 19,
  kSendTimeout = 20,
  kReceiveTimeout = 21,
  kOtherRegister = 22,
  kBadAnswer = 23,
  kNak = 24,
  kNotInThisVersion = 25,
  kCannotOpenModkonf = 27,
  kBadModkonf = 28,
  kLinkStillUp = 29,
  kNoLink = 30,
  kNoAuthorisation = 39,
  kCashServerClient = 55,
  kCannotOpenTypeBuffer = 59,
  kBadTypeBuffer = 60,
  kCannotWriteTypeBuffer = 61,
  kCannotOpenPort = 62,
};

class Call {
 public:
  explicit Call(const FunctionDef& def) : def(def) {}

  const FunctionDef& def;
  std::vector<std::string> files;  // the argument's file names, the cash-server file left out
  ServerFile server;
  std::string request;                  // bytes of the first file
  std::vector<std::string_view> lines;  // its lines
  std::vector<std::string_view> data;   // its data lines
  std::vector<long> dataLineNumbers;    // their line numbers in the file, from 1
  int number = 0;                       // register number of its first header line
  KonfigLine konfig;
  RegisterMemory reg;
  Raport raport;
  std::string injectedFunction;
  bool held = false;  // by sim.ini's hold, before its work

  void ParseArguments(const char* a1, const char* a2);
  const std::string& File(size_t i) const;
  uint8_t Execute();
  // Creates a data-set file: the three header lines of this register, then the data lines.
  uint8_t WriteAnswer(const std::string& name, std::string_view dataBytes) const;
  std::string Header() const;
  // Posts a progress message every cash-server step of items, when the call names that file.
  void Progress(long done) const;
  void WriteRaport(uint8_t& result);

 private:
  void ReadServerFile(const std::string& name);
  // True when the call's result is decided before its work: a failure injected through sim.ini,
  // or 62 when another process holds sim.ini's lock (a busy port). A hold of sim.ini for this
  // call is taken under the same lock.
  bool TakeInjectedError(uint8_t& result);
  // Before its work a held call waits for the hold's lock, which a test or the user keeps while
  // looking at the program in the middle of a transfer.
  void WaitAtHold() const;
  uint8_t CheckNames() const;
  uint8_t ReadRequest();
  uint8_t FindKonfigLine();
  uint8_t CheckConnection();
  // The number of a call whose register could not be loaded or saved.
  uint8_t MemoryFailure() const;
};

// Whether the library signals a register number other than the request's (error 22).
bool SignalsNumberMismatch();

}  // namespace zorpi
