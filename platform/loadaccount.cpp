#include "platform/loadaccount.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "platform/fileutils.h"
#include "platform/saverehearsal.h"

namespace {

std::mutex g_accountsMutex;
std::map<TFileIdentity, TLoadAccount> g_accounts;

// Loads are few; the oldest accounts are of files replaced long since.
constexpr std::size_t kMaxAccounts = 256;

}  // namespace

std::optional<TFileIdentity> IdentityOfFile(const std::string& name) {
  struct stat st {};
  if (::stat(NativePath(name).c_str(), &st) != 0) return std::nullopt;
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
  if (g_accounts.size() >= kMaxAccounts && !g_accounts.count(*id)) g_accounts.clear();
  TLoadAccount& a = g_accounts[*id];
  a.Skipped = lines;
  a.SkippedWhy = why;
  a.SaveDoes = saveDoes;
  // A load anew: a comparison, if any, follows it.
  a.Compared = false;
  a.Changes.clear();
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
  if (it == g_accounts.end() && g_accounts.size() >= kMaxAccounts) g_accounts.clear();
  TLoadAccount& a = g_accounts[*id];
  a.Substituted = lines;
  a.SubstitutedHow = how;
}

void RecordSaveComparison(const std::string& name, std::vector<TLineChange> changes) {
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return;
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  if (changes.empty()) {
    g_accounts.erase(*id);
    return;
  }
  if (g_accounts.size() >= kMaxAccounts && !g_accounts.count(*id)) g_accounts.clear();
  TLoadAccount& a = g_accounts[*id];
  a.Compared = true;
  a.Changes = std::move(changes);
}

std::optional<TLoadAccount> LoadAccountOf(const std::string& name) {
  const std::optional<TFileIdentity> id = IdentityOfFile(name);
  if (!id) return std::nullopt;
  const std::lock_guard<std::mutex> lock(g_accountsMutex);
  auto it = g_accounts.find(*id);
  if (it == g_accounts.end()) return std::nullopt;
  return it->second;
}
