// SPDX-License-Identifier: GPL-3.0-or-later
#include "halloffame/lockfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

namespace scorestore {

namespace {

std::string LockName(const TPlace& place, int index) {
  std::string name = place.base + ".lock";
  if (index > 0) name += '.' + std::to_string(index);
  return name;
}

// The index of a lock's name: "ZamScores.lock" 0, "ZamScores.lock.7" 7; -1
// for any other name.
int LockIndex(const TPlace& place, const std::string& name) {
  const std::string head = place.base + ".lock";
  if (name == head) return 0;
  if (name.size() < head.size() + 2 || name.size() > head.size() + 5 ||
      name.compare(0, head.size() + 1, head + ".") != 0 || name[head.size() + 1] == '0')
    return -1;
  int index = 0;
  for (size_t i = head.size() + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    index = index * 10 + (name[i] - '0');
  }
  return index;
}

std::string Field(const std::string& text, const std::string& key) {
  const std::string head = key + ' ';
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, head.size(), head) == 0) return text.substr(at + head.size(), end - at - head.size());
    at = end + 1;
  }
  return {};
}

// What stands under a lock's name.
enum class TState { kFree, kPassedOver, kStale, kLive };
struct TSeen {
  TState state = TState::kFree;
  ino_t ino = 0;
  std::string text;    // what it holds, which tells it from a later lock
  std::string holder;  // for messages
};

// Looks at one lock name. `trust` is the score file (or its folder, when
// there is none yet) whose writers' locks are honoured; `folderNow` gives
// the time by the folder's clock.
class TSurvey {
 public:
  TSurvey(const TPlace& place, const TFileState& f) : place_(place) {
    haveTrust_ = f.kind == TFileState::kRead ? (trust_ = f.st, true)
                                              : ::fstat(place.dir, &trust_) == 0;
  }

  TSeen Look(const std::string& name) {
    TSeen seen;
    struct stat st;
    const int fd = ::openat(place_.dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return seen;  // free
      // Unreadable: judged by its owner and age alone.
      if (::fstatat(place_.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return seen;
        seen.state = TState::kPassedOver;
        return seen;
      }
    } else if (::fstat(fd, &st) != 0) {
      ::close(fd);
      seen.state = TState::kPassedOver;
      return seen;
    }
    seen.ino = st.st_ino;
    // Unreadable or empty: told apart from a later one by its time.
    seen.text = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    std::string text;
    if (fd >= 0) {
      if (S_ISREG(st.st_mode)) {
        const std::vector<uint8_t> bytes = ReadUpTo(fd, 512);
        text.assign(bytes.begin(), bytes.end());
        if (!text.empty()) seen.text = text;
      }
      ::close(fd);
    }
    // A lock is passed over only when its maker surely may not write the
    // file: honouring a stranger's lock costs a wait, passing over a
    // member's would let two saves write at once.
    if (!S_ISREG(st.st_mode) ||
        (haveTrust_ && MayWriteAsFarAsKnown(st.st_uid, trust_) == TWriter::kNo)) {
      seen.state = TState::kPassedOver;
      return seen;
    }
    const std::string boot = Field(text, "boot");
    const long pid = std::atol(Field(text, "pid").c_str());
    seen.holder = Field(text, "host") + " " + std::to_string(pid);
    seen.state = TState::kLive;
    // Process numbers mean the same only on the same boot of the same
    // machine, in the same process namespace (containers share a boot).
    if (!boot.empty() && boot == BootId() && Field(text, "pids") == PidSpace() && pid > 0 &&
        ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
      seen.state = TState::kStale;  // its process is gone
    else if (FolderNow() - st.st_mtime > kStaleLockSeconds)
      seen.state = TState::kStale;
    return seen;
  }

  // Every lock name in use, and the two after the highest (a folder's
  // listing may lag behind on a network folder; names looked up one by one
  // do not).
  std::map<int, TSeen> LookAll(int skip = -1) {
    std::map<int, TSeen> all;
    int top = 1;
    for (const std::string& name : NamesStartingWith(place_.dir, place_.base + ".lock")) {
      const int index = LockIndex(place_, name);
      if (index >= 0) top = std::max(top, index + 2);
    }
    for (int index = 0; index <= top; ++index) {
      if (index == skip) continue;
      all[index] = Look(LockName(place_, index));
      if (all[index].state != TState::kFree) top = std::max(top, index + 2);
    }
    return all;
  }

 private:
  // The time by the folder's filesystem: the change time of a file just
  // made there. Its own clock, whatever this machine's says.
  time_t FolderNow() {
    if (!offset_) {
      offset_ = 0;  // where nothing can be made: this machine's clock
      std::string temp;
      const int fd = NewTemporary(place_.dir, place_.base + ".lock.tmp.", temp);
      struct stat st;
      if (fd >= 0 && ::fstat(fd, &st) == 0) offset_ = st.st_mtime - ::time(nullptr);
      if (fd >= 0) {
        ::close(fd);
        ::unlinkat(place_.dir, temp.c_str(), 0);
      }
    }
    return ::time(nullptr) + *offset_;
  }

  const TPlace& place_;
  struct stat trust_ = {};
  bool haveTrust_ = false;
  std::optional<time_t> offset_;  // the folder's clock less this machine's, once measured
};

void Pause(int milliseconds) {
  const struct timespec pause = {milliseconds / 1000, long(milliseconds % 1000) * 1000000};
  ::nanosleep(&pause, nullptr);
}

bool Live(const std::map<int, TSeen>& all, int below, int above, std::string* holder = nullptr) {
  for (const auto& [index, seen] : all)
    if (seen.state == TState::kLive && (index < below || index > above)) {
      if (holder) *holder = seen.holder;
      return true;
    }
  return false;
}

// Removes the name when it still is the file looked at.
// What a lock's name holds now, to tell one lock from another: a network
// client in user space may number one file differently from one look to
// the next, so the lock's own text tells them apart (its times where it
// has none).
std::string LockIdentity(int dir, const std::string& name) {
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd < 0) {
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const std::vector<uint8_t> bytes = ReadUpTo(fd, 512);
    text.assign(bytes.begin(), bytes.end());
    if (text.empty())
      text = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  ::close(fd);
  return text;
}

// Removes the lock looked at, when its name still holds it.
void RemoveSeen(const TPlace& place, const std::string& name, const TSeen& seen) {
  if (!seen.text.empty() && LockIdentity(place.dir, name) == seen.text)
    ::unlinkat(place.dir, name.c_str(), 0);
}

bool Taken(const TPlace& place, const std::string& name) {
  struct stat st;
  return ::fstatat(place.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

std::string BootId() {
  static const std::string id = [] {
    const int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string();
    const std::vector<uint8_t> bytes = ReadUpTo(fd, 64);
    ::close(fd);
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }();
  return id;
}

std::string PidSpace() {
  char link[64] = {};
  const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
  return n > 0 ? std::string(link, size_t(n)) : std::string();
}

std::string LockText(long pid) {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  // The time makes every lock's text its own.
  const auto made = std::chrono::system_clock::now().time_since_epoch();
  return "zam-lock\nboot " + BootId() + "\npids " + PidSpace() + "\npid " + std::to_string(pid) +
         "\nhost " + host +
         "\nmade " + std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(made).count()) +
         "\n";
}

void TLock::Release() {
  if (dir_ < 0) return;
  if (LockIdentity(dir_, name_) == text_) ::unlinkat(dir_, name_.c_str(), 0);
  ::close(dir_);
  dir_ = -1;
}

bool TakeLock(const TPlace& place, const TFileState& f, int milliseconds,
              const volatile std::sig_atomic_t* stops, TLock& lock, std::string& why) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  const std::sig_atomic_t start = stops ? *stops : 0;
  const auto stopped = [&] { return stops && *stops != start; };
  const int jitter = int(::getpid() % 23);
  lock.Release();
  TSurvey survey(place, f);
  std::string holder;
  for (int round = 0;; ++round) {
    if (stopped()) {
      why = "the wait for the lock was stopped";
      return false;
    }
    std::map<int, TSeen> all = survey.LookAll();
    if (!Live(all, INT_MAX, INT_MAX, &holder)) {
      int index = 0;
      while (all.count(index) && all[index].state != TState::kFree) ++index;
      if (index > 9999) {
        why = "every lock name is taken";
        return false;
      }
      const std::string name = LockName(place, index);
      const int fd =
          ::openat(place.dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      // A network folder may say "not permitted" where another computer
      // made the lock a moment before (sshfs cannot tell "exists" apart).
      if (fd < 0 && errno != EEXIST && Taken(place, name)) errno = EEXIST;
      if (fd < 0 && errno != EEXIST) {
        if (errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS)
          why = "this folder cannot keep two computers from saving at once (" +
                std::string(std::strerror(errno)) + ")";
        else
          why = "\"" + name + "\" cannot be made: " + std::strerror(errno);
        return false;
      }
      if (fd >= 0) {
        ::fchmod(fd, 0644);  // readable, so that others can tell whether it is stale
        const std::string text = LockText(::getpid());
        WriteAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        ::close(fd);
        lock.dir_ = ::fcntl(place.dir, F_DUPFD_CLOEXEC, 0);
        lock.name_ = name;
        lock.text_ = text;
        // Made: now the other names. A live lock under a lower name wins;
        // one under a higher name is waited for.
        while (true) {
          all = survey.LookAll(index);
          if (Live(all, index, INT_MAX, &holder)) break;  // a lower one: step back
          if (!Live(all, -1, index, &holder)) {
            for (const auto& [other, seen] : all)
              if (seen.state == TState::kStale) RemoveSeen(place, LockName(place, other), seen);
            return true;
          }
          if (stopped() || Clock::now() >= end) break;
          Pause(20 + jitter);
        }
        lock.Release();
        if (stopped()) continue;  // said at the top
      }
    }
    if (Clock::now() >= end) {
      why = "another program held the lock for " + std::to_string(milliseconds) + " ms" +
            (holder.size() > 1 ? " (" + holder + ")" : "");
      return false;
    }
    Pause(20 + jitter + (round % 3) * 7);
  }
}

}  // namespace scorestore
