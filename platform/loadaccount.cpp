#include "platform/loadaccount.h"

#include <sys/stat.h>

#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "platform/filereplace.h"
#include "platform/fileutils.h"
#include "platform/saverehearsal.h"

namespace {

std::mutex g_accountsMutex;
std::map<TFileIdentity, TLoadAccount> g_accounts;

// Loads are few; the oldest accounts are of files replaced long since.
constexpr std::size_t kMaxAccounts = 256;
std::deque<TFileIdentity> g_order;  // the accounts by when they were made, oldest first

// The account of the file, made when it has none; the oldest goes when there are too many, never
// one of the same load's other files.
TLoadAccount& AccountOf(const TFileIdentity& id) {
  if (const auto it = g_accounts.find(id); it != g_accounts.end()) return it->second;
  while (g_accounts.size() >= kMaxAccounts && !g_order.empty()) {
    g_accounts.erase(g_order.front());
    g_order.pop_front();
  }
  g_order.push_back(id);
  // Accounts ended since (a load that took every line) leave their place in the order behind.
  if (g_order.size() > 2 * kMaxAccounts) {
    std::deque<TFileIdentity> kept;
    std::set<TFileIdentity> seen;
    for (auto it = g_order.rbegin(); it != g_order.rend(); ++it)
      if ((g_accounts.count(*it) || *it == id) && seen.insert(*it).second) kept.push_front(*it);
    g_order.swap(kept);
  }
  return g_accounts[id];
}

}  // namespace

std::optional<TFileIdentity> IdentityOfFile(const std::string& name) {
  struct stat st {};
  if (::stat(NativePath(name).c_str(), &st) != 0) return std::nullopt;
  return IdentityOfStat(st);
}

TFileIdentity IdentityOfStat(const struct stat& st) {
  TFileIdentity id;
  id.Dev = st.st_dev;
  id.Ino = st.st_ino;
  id.Size = st.st_size;
  id.MTime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  id.CTime = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return id;
}

void RecordSkipped(const std::string& name, std::size_t lines, const std::string& why,
                   const std::string& saveDoes) {
  // A rehearsed save's reads are no load.
  if (SaveRehearsing()) return;
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return;
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  if (lines == 0) {
    g_accounts.erase(*id);
    return;
  }
  TLoadAccount& a = AccountOf(*id);
  a.Skipped = lines;
  a.SkippedWhy = why;
  a.SaveDoes = saveDoes;
  // A load anew: a comparison, if any, follows it.
  a.Compared = false;
  a.Changes.clear();
  a.MoreLetterLines = 0;
}

void RecordSubstituted(const std::string& name, std::size_t lines, const std::string& how) {
  if (SaveRehearsing()) return;
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return;
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  auto it = g_accounts.find(*id);
  if (lines == 0) {
    if (it == g_accounts.end()) return;
    it->second.Substituted = 0;
    it->second.SubstitutedHow.clear();
    if (it->second.Skipped == 0 && !it->second.Compared) g_accounts.erase(it);
    return;
  }
  TLoadAccount& a = AccountOf(*id);
  a.Substituted = lines;
  a.SubstitutedHow = how;
}

void RecordSaveComparison(const std::string& name, std::vector<TLineChange> changes,
                          const std::string& coding,
                          bool (*sameData)(std::string_view, std::string_view),
                          std::size_t moreLetterLines) {
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return;
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  if (changes.empty() && moreLetterLines == 0) {
    g_accounts.erase(*id);
    return;
  }
  TLoadAccount& a = AccountOf(*id);
  a.Compared = true;
  a.Changes = std::move(changes);
  a.Coding = coding;
  a.MoreLetterLines = moreLetterLines;
  a.SameData = sameData;
}

std::optional<TLoadAccount> LoadAccountOf(const std::string& name) {
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return std::nullopt;
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  auto it = g_accounts.find(*id);
  if (it == g_accounts.end()) return std::nullopt;
  return it->second;
}

namespace {

struct TLoadedAs {
  std::optional<TFileIdentity> Identity;
  TSameDataRule Same = nullptr;
};
// By the absolute path of the file a name leads to (a link's final target).
std::map<std::string, TLoadedAs> g_loadedAs;

std::string LoadKey(const std::string& native) {
  const std::string target = FinalTarget(native);
  const std::string absolute = AbsolutePath(target);
  return absolute.empty() ? target : absolute;
}

}  // namespace

void RecordLoadedAs(const std::string& name, const std::optional<TFileIdentity>& asRead,
                    TSameDataRule same) {
  if (SaveRehearsing()) return;
  const std::string key = LoadKey(NativePath(name));
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  // A few files a window; the program has a few dozen windows.
  if (g_loadedAs.size() >= kMaxAccounts) g_loadedAs.clear();
  g_loadedAs[key] = {asRead, same};
}

std::optional<TLoadSince> ChangedSinceLoad(const std::string& name) {
  const std::string key = LoadKey(NativePath(name));
  const std::optional<TFileIdentity> now = IdentityOfFile(name);
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  const auto it = g_loadedAs.find(key);
  if (it == g_loadedAs.end() || it->second.Identity == now) return std::nullopt;
  return TLoadSince{it->second.Same};
}

void NoteReplacedByProgram(const std::string& nativeTarget, const struct stat& st) {
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  if (g_loadedAs.empty()) return;
  const auto it = g_loadedAs.find(LoadKey(nativeTarget));
  if (it != g_loadedAs.end()) it->second.Identity = IdentityOfStat(st);
}
