#pragma once
// File systems a test mounts for as long as an object lives (root only: elsewhere ok() is false
// and the test says why it skips the case): a folder seen again read-only through a bind mount,
// and a small disk that fills.
#include <sys/mount.h>

#include <filesystem>
#include <string>

class Montowanie {
 public:
  Montowanie(const Montowanie&) = delete;
  Montowanie& operator=(const Montowanie&) = delete;
  ~Montowanie() {
    if (ok_) ::umount2(gdzie_.c_str(), MNT_DETACH);
  }
  bool ok() const { return ok_; }

  // `gdzie` shows the folder `co` read-only: nothing can be made, written or renamed there, by
  // root neither.
  static Montowanie TylkoDoOdczytu(const std::string& co, const std::string& gdzie) {
    Montowanie m(gdzie);
    m.ok_ = ::mount(co.c_str(), gdzie.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (m.ok_ &&
        ::mount(nullptr, gdzie.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      ::umount2(gdzie.c_str(), MNT_DETACH);
      m.ok_ = false;
    }
    return m;
  }

  // `gdzie` is a file system of its own of `rozmiar` bytes ("64k", "1m") with at most `inody`
  // files and folders, its root among them (the owner's only, as a private folder is).
  static Montowanie MalyDysk(const std::string& gdzie, const std::string& rozmiar, int inody) {
    Montowanie m(gdzie);
    const std::string opcje =
        "size=" + rozmiar + ",nr_inodes=" + std::to_string(inody) + ",mode=0700";
    m.ok_ = ::mount("tmpfs", gdzie.c_str(), "tmpfs", 0, opcje.c_str()) == 0;
    return m;
  }

  Montowanie(Montowanie&& inne) noexcept : gdzie_(std::move(inne.gdzie_)), ok_(inne.ok_) {
    inne.ok_ = false;
  }

 private:
  explicit Montowanie(const std::string& gdzie) : gdzie_(gdzie) {
    std::error_code ec;
    std::filesystem::create_directories(gdzie, ec);
  }
  std::string gdzie_;
  bool ok_ = false;
};
