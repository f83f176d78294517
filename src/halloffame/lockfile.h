// SPDX-License-Identifier: GPL-3.0-or-later
// The lock beside the score file, one that also holds between computers
// sharing the folder over a network: a lock is a file made with O_EXCL
// (which a network folder decides on the server, for all its clients at
// once), holding who made it: the machine's boot, the process and the host.
//
// - Honoured unless its maker surely may not write the score file (or, with
//   no score file yet, make files in its folder): a user the account
//   database does not know is honoured. Anything else under a lock's name
//   (a stranger's file, a link, a pipe) is passed over.
// - Broken when its maker is gone: on the same machine and boot (and in the
//   same process namespace), its process no longer exists; from another machine, or unreadable, when it
//   is older than kStaleLockSeconds by the folder's own clock.
// - A name that is passed over or stale but cannot be removed (a sticky
//   folder keeps other users' files) is skipped: the lock then goes under
//   the next name, "ZamScores.lock.1", ".lock.2" and so on. A copy that made
//   a lock looks at the other names after; where it finds another live
//   lock, the lower name wins and the other copy steps back, so two copies
//   never both hold one.
#pragma once

#include <sys/stat.h>

#include <csignal>
#include <string>

#include "halloffame/scorestore.h"

namespace scorestore {

// A lock older than this (by the clock of the folder's own filesystem) is
// from a save that ended without removing it: a save holds its lock for a
// fraction of a second.
constexpr int kStaleLockSeconds = 120;

// A lock taken; released (its file removed) when it goes.
class TLock {
 public:
  TLock() = default;
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;
  ~TLock() { Release(); }
  bool Held() const { return dir_ >= 0; }
  void Release();

 private:
  friend bool TakeLock(const TPlace&, const TFileState&, int, const volatile std::sig_atomic_t*,
                       TLock&, std::string&);
  int dir_ = -1;  // its own copy of the folder's descriptor
  std::string name_;
  std::string text_;  // what it holds: tells it from a later lock under its name
};

// Takes the lock beside the score file, waiting at most `milliseconds` for
// another copy's, and stopping at once when `*stops` changes (a signal asks
// the program to end). Stale locks are removed once the lock is held. False
// with `why` when it cannot be had.
bool TakeLock(const TPlace& place, const TFileState& f, int milliseconds,
              const volatile std::sig_atomic_t* stops, TLock& lock, std::string& why);

// What a lock file holds, for this process: tests make other copies' locks
// with it.
std::string LockText(long pid);
// This machine's boot: the same on every process until the next start of
// the machine, different on every machine.
std::string BootId();
// The process namespace of this process ("pid:[...]"): process numbers of
// one boot mean the same only within one.
std::string PidSpace();

}  // namespace scorestore
