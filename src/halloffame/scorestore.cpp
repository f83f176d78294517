// SPDX-License-Identifier: GPL-3.0-or-later
#include "halloffame/scorestore.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <ctime>

#include "halloffame/ranking.h"

namespace scorestore {

// Closes the folder descriptor that Locate or CurrentFolder opened. A negative dir, from a failed
// open, is left alone.
TPlace::~TPlace() {
  if (dir >= 0) ::close(dir);
}

// Builds a state that a save must not write over: kind unreadable, with the refusal and its reason
// in words.
TFileState Refused(TRefusal refusal, const std::string& why) {
  TFileState f;
  f.kind = TFileState::kUnreadable;
  f.refusal = refusal;
  f.why = why;
  return f;
}

namespace {

// Gives the folder part of a path in a form open() takes: "ZamScores" gives ".", "/ZamScores"
// gives "/", and "a/b/ZamScores" gives "a/b".
std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Gives the last component of the path, or the whole path when it has no slash.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Follows the score file's name through symbolic links one hop at a time with lstat and readlink,
// so that each link's owner is checked before the link is followed. It then opens the folder of
// the final target and keeps the final name, and later calls reach the file through that
// descriptor and name.
TRefusal Locate(TPlace& place, std::string& why) {
  std::string path = kScoreFile;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
      // Only the name itself may be missing, and then the file is made there. A missing target
      // further down a chain is refused as a link that leads nowhere.
      if (errno == ENOENT && hops == 0) break;  // no file yet: it is made here
      why = errno == ENOENT ? "a link that leads nowhere" : std::strerror(errno);
      return TRefusal::kUnreadable;
    }
    if (!S_ISLNK(st.st_mode)) {
      // These are checks on the end of a chain: it must be a regular file owned by the effective
      // user. A plain file at the name itself (hops 0) is judged later by ReadScoreFile and Judge.
      if (hops > 0 && !S_ISREG(st.st_mode)) {
        why = "a link to something that is not a regular file";
        return TRefusal::kUnreadable;
      }
      if (hops > 0 && st.st_uid != ::geteuid()) {
        why = "a link to a file of another user";
        return TRefusal::kForeignLink;
      }
      break;
    }
    // Every link in the chain must belong to the effective user.
    if (st.st_uid != ::geteuid()) {
      why = "a link made by another user";
      return TRefusal::kForeignLink;
    }
    // After eight links have been followed, the ninth link in a row (hops 8) is refused, so
    // circular links end here instead of looping.
    if (hops == 8) {
      why = "a chain of too many links";
      return TRefusal::kUnreadable;
    }
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    // readlink does not terminate its text, and a result that fills the whole buffer may have been
    // cut short. Such a result counts as unreadable, and so does an empty one.
    if (n <= 0 || size_t(n) >= sizeof target) {
      why = "a link that cannot be read";
      return TRefusal::kUnreadable;
    }
    const std::string to(target, size_t(n));
    // A relative target counts from the folder of the link: a link "scores/ZamScores" pointing to
    // "../x" gives "scores/../x".
    path = to[0] == '/' ? to : DirName(path) + "/" + to;
  }
  place.base = BaseName(path);
  // O_DIRECTORY makes the open fail when the folder part is not a folder. O_CLOEXEC keeps the
  // descriptor out of programs started later.
  place.dir = ::open(DirName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (place.dir < 0) {
    why = std::string("its folder cannot be opened: ") + std::strerror(errno);
    return TRefusal::kUnreadable;
  }
  return TRefusal::kNone;
}

// Sets up the place without following any link: the plain name in the current folder. Returns
// false when "." cannot be opened.
bool CurrentFolder(TPlace& place) {
  place.base = kScoreFile;
  place.dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return place.dir >= 0;
}

// Reads the whole file through the located folder without following a link at its name. A missing
// file gives the default state; any other trouble gives a refusal.
TFileState ReadScoreFile(const TPlace& place) {
  struct stat st;
  if (::fstatat(place.dir, place.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};  // no file at all
    return Refused(TRefusal::kUnreadable, std::strerror(errno));
  }
  if (S_ISLNK(st.st_mode)) return Refused(TRefusal::kUnreadable, "a link in the file's place");
  if (!S_ISREG(st.st_mode)) return Refused(TRefusal::kUnreadable, "not a regular file");
  // The size is checked before reading and again while reading, since the file can grow in
  // between.
  const size_t limit = kScanLimit * sizeof(ScoreRecord);
  if (uint64_t(st.st_size) > limit)
    return Refused(TRefusal::kUnreadable, "far larger than a hall of fame");
  const int fd =
      ::openat(place.dir, place.base.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // Gone since it was looked at (or only a network client's memory of
    // it): no file.
    if (errno == ENOENT) return {};
    return Refused(TRefusal::kUnreadable, std::strerror(errno));
  }
  TFileState f;
  // The stat of the opened descriptor is the one kept. The owner, mode and link count that are
  // judged later therefore describe the file actually read.
  if (::fstat(fd, &f.st) != 0 || !S_ISREG(f.st.st_mode)) {
    ::close(fd);
    return Refused(TRefusal::kUnreadable, "not a regular file");
  }
  uint8_t buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried; any other error refuses the file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = std::strerror(errno);
      ::close(fd);
      return Refused(TRefusal::kUnreadable, why);
    }
    if (n == 0) break;
    f.bytes.insert(f.bytes.end(), buffer, buffer + n);
    if (f.bytes.size() > limit) {
      ::close(fd);
      return Refused(TRefusal::kUnreadable, "far larger than a hall of fame");
    }
  }
  ::close(fd);
  f.kind = TFileState::kRead;
  f.valid = DecodeValidRecords(f.bytes, &f.dropsBytes);
  if (f.valid.size() > size_t(kHallSize)) f.dropsBytes = true;  // past 100: not written back
  return f;
}

namespace {

// Whether `user` is a member of `group`; nullopt for a user the account
// database does not know.
std::optional<bool> UserInGroup(uid_t user, gid_t group) {
  // For the running user the kernel's own list counts: the effective group, then the supplementary
  // groups from getgroups. The first getgroups call, with size zero, only asks for their count.
  if (user == ::geteuid()) {
    if (::getegid() == group) return true;
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(std::max(n, 0)));
    // A failing second call counts as no supplementary groups.
    const int got = n > 0 ? ::getgroups(n, groups.data()) : 0;
    return std::find(groups.begin(), groups.begin() + std::max(got, 0), group) !=
           groups.begin() + std::max(got, 0);
  }
  passwd entry;
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // Any other user is looked up in the account database. A lookup that fails or finds nobody gives
  // nullopt, which MayWriteAsFarAsKnown turns into kUnknown.
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return std::nullopt;
  if (found->pw_gid == group) return true;
  // When 64 entries are too few, getgrouplist puts the needed count in n. The list is grown once
  // to that size and asked again, and a second failure answers no.
  int n = 64;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) < 0) {
    groups.resize(size_t(n));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) < 0) return false;
  }
  return std::find(groups.begin(), groups.begin() + n, group) != groups.begin() + n;
}

}  // namespace

// Judges from the mode bits alone. Root, the owner (whatever the owner's own write bit says) and
// anyone on a world-writable file get yes. Without a group write bit the answer is no. Otherwise
// it depends on membership of the file's group, and is unknown for a user the account database
// lacks.
TWriter MayWriteAsFarAsKnown(uid_t maker, const struct stat& file) {
  if (maker == 0 || maker == file.st_uid || (file.st_mode & S_IWOTH)) return TWriter::kYes;
  if (!(file.st_mode & S_IWGRP)) return TWriter::kNo;
  const std::optional<bool> member = UserInGroup(maker, file.st_gid);
  return !member ? TWriter::kUnknown : *member ? TWriter::kYes : TWriter::kNo;
}

// Only a known yes counts; kUnknown is treated like kNo.
bool MayWrite(uid_t maker, const struct stat& file) {
  return MayWriteAsFarAsKnown(maker, file) == TWriter::kYes;
}

// Decides by the file system type that fstatfs reports. A failing fstatfs counts as a local
// folder.
bool NetworkFolder(const TPlace& place) {
  struct statfs fs;
  if (::fstatfs(place.dir, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x65735546:  // FUSE (sshfs and the like)
      return true;
    default:
      return false;
  }
}

// On a local folder this is a plain read. On a network folder the file is read through a new hard
// link under a name that was unused a moment before, and that extra link is removed again after
// the read.
TFileState ReadScoreFileFresh(const TPlace& place) {
  if (!NetworkFolder(place)) return ReadScoreFile(place);
  // Up to ten tries are made, in case another process takes the chosen name between removing the
  // placeholder and linking the file, which gives EEXIST.
  for (int attempt = 0; attempt < 10; ++attempt) {
    TPlace fresh;
    // fresh gets its own duplicate of the folder descriptor, because its destructor closes it.
    fresh.dir = ::fcntl(place.dir, F_DUPFD_CLOEXEC, 0);
    std::string name;
    // NewTemporary only reserves a unique "ZamScores.read." name. The file is closed and removed
    // at once, so that linkat can put the score file under that name.
    const int fd = NewTemporary(place.dir, place.base + ".read.", name);
    if (fd < 0) return Refused(TRefusal::kUnreadable, std::strerror(errno));
    ::close(fd);
    ::unlinkat(place.dir, name.c_str(), 0);
    // The name, free a moment ago, now for the score file itself.
    if (::linkat(place.dir, place.base.c_str(), place.dir, name.c_str(), 0) != 0) {
      // ENOENT here means no score file, the same default state ReadScoreFile gives.
      if (errno == ENOENT) return {};  // no file at all
      if (errno == EEXIST) continue;
      return Refused(TRefusal::kUnreadable,
                     std::string("it cannot be read as it is now on the network folder: ") +
                         std::strerror(errno));
    }
    fresh.base = name;
    TFileState f = ReadScoreFile(fresh);
    ::unlinkat(place.dir, name.c_str(), 0);
    // The temporary name added one link. Taking it off leaves Judge's test for other names
    // counting only the file's real names.
    if (f.kind == TFileState::kRead && f.st.st_nlink > 1) --f.st.st_nlink;  // less the read's own
    // The file as this client names it: a client in user space may number
    // the two names apart, and a rewrite in place checks that it writes
    // the very file it read. Under the lock nobody else replaces it.
    struct stat named;
    if (f.kind == TFileState::kRead &&
        ::fstatat(place.dir, place.base.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(named.st_mode)) {
      f.st.st_dev = named.st_dev;
      f.st.st_ino = named.st_ino;
    }
    return f;
  }
  return Refused(TRefusal::kUnreadable, "no name of its own for reading it");
}

// Judged by the user's own access, not by the owner's mode bits. The
// superuser passes every access test, so for it a file without any write
// bit counts as read-only, as it does for everybody else.
void Judge(const TPlace& place, TFileState& f) {
  // A refusal already found while reading is kept as it is.
  if (f.kind == TFileState::kUnreadable) return;
  auto refuse = [&f](TRefusal refusal, const char* why) {
    f.refusal = refusal;
    f.why = why;
  };
  // A non-empty file without a single valid record is never written over. An empty or missing file
  // may be.
  if (f.kind == TFileState::kRead && !f.bytes.empty() && f.valid.empty()) {
    f.kind = TFileState::kUnreadable;
    refuse(TRefusal::kNotAHallOfFame, "not a hall of fame (not one valid record in it)");
    return;
  }
  const uid_t me = ::geteuid();
  if (f.kind == TFileState::kRead) {
    // AT_EACCESS tests with the effective ids, the ones the save writes with.
    const bool writable = me == 0 ? (f.st.st_mode & 0222) != 0
                                  : ::faccessat(place.dir, place.base.c_str(), W_OK, AT_EACCESS) == 0;
    if (!writable) return refuse(TRefusal::kReadOnly, "this user may not write it");
    // Another user's file is rewritten in place (its owner stays); never
    // one that also has other names, which a rewrite would change too.
    if (me != 0 && f.st.st_uid != me && f.st.st_nlink > 1)
      return refuse(TRefusal::kReadOnly, "another user's file that has other names too");
  }
  // The folder is tested for a missing or writable file alike, since the temporaries are made
  // beside the file. This refusal leaves kind unchanged.
  if (::faccessat(place.dir, ".", W_OK | X_OK, AT_EACCESS) != 0)
    refuse(TRefusal::kFolder, "this user may not make files in its folder");
}

// True only for a read file owned by another user when the effective user is not root. A missing
// file never counts.
bool RewritesInPlace(const TFileState& f) {
  return f.kind == TFileState::kRead && ::geteuid() != 0 && f.st.st_uid != ::geteuid();
}

namespace {

// True when the folder can be stat'ed and has its group write bit set; folder receives its stat.
bool GroupFolder(const TPlace& place, struct stat& folder) {
  return ::fstat(place.dir, &folder) == 0 && (folder.st_mode & S_IWGRP) != 0;
}

}  // namespace

// A replacement keeps the read file's read and write bits. A first file gets 0666 less the umask,
// widened to group read-write in a group-writable folder: umask 022 gives 0644, or 0664 in such a
// folder.
mode_t NewFileMode(const TPlace& place, const TFileState& f) {
  if (f.kind == TFileState::kRead) return f.st.st_mode & 0666;
  // The umask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat folder;
  if (GroupFolder(place, folder)) mode |= 0660;
  return mode;
}

// The group change may fail; its result is ignored, and the file then keeps the group it was made
// with.
void GiveFolderGroup(const TPlace& place, int fd) {
  struct stat folder, file;
  if (GroupFolder(place, folder) && ::fstat(fd, &file) == 0 && file.st_gid != folder.st_gid)
    [[maybe_unused]] const int given = ::fchown(fd, uid_t(-1), folder.st_gid);
}

// write may take fewer bytes than asked, so it loops. A zero-byte write counts as failure, so the
// loop cannot spin forever.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Returns fewer than size bytes at end of file or on an error; the vector is cut to what arrived.
std::vector<uint8_t> ReadUpTo(int fd, size_t size) {
  std::vector<uint8_t> bytes(size);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  bytes.resize(got);
  return bytes;
}

// Syncs the folder so that a rename or a new name in it reaches the disk. A folder that cannot be
// opened is skipped silently.
void SyncFolder(int dir) {
  const int d = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

namespace {

// Appends six characters from the 62 digits to the prefix, mixed from the clock, the process id
// and a per-process counter. Uniqueness comes from O_EXCL in NewTemporary, not from this name.
std::string TemporaryName(const std::string& prefix) {
  static uint64_t counter = 0;
  uint64_t v = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               uint64_t(::getpid()) << 32 ^ (++counter * 0x9E3779B97F4A7C15ull);
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string name = prefix;
  for (int i = 0; i < 6; ++i) {
    name += digits[v % 62];
    v /= 62;
  }
  return name;
}

}  // namespace

// Creates a new file with mode 0600; O_EXCL and O_NOFOLLOW make it fail rather than open an
// existing file or link. It tries up to 100 names, and any error other than a taken name returns
// at once with errno set.
int NewTemporary(int dir, const std::string& prefix, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryName(prefix);
    const int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Renames without ever overwriting to. Where renameat2 or its flag is unsupported, a hard link
// followed by an unlink does the same, because linkat fails on an existing name. Returns 0, or -1
// with errno set.
int RenameNoReplace(int dir, const std::string& from, const std::string& to) {
  if (::renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
  if (::linkat(dir, from.c_str(), dir, to.c_str(), 0) != 0) {
    // A network folder may say "not permitted" where the name is taken.
    struct stat st;
    // The name exists, so EEXIST is reported, which lets callers tell a taken name from other
    // errors.
    if (errno != EEXIST && ::fstatat(dir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) errno = EEXIST;
    return -1;
  }
  ::unlinkat(dir, from.c_str(), 0);
  return 0;
}

// readdir works on a duplicate, because closedir closes the descriptor it was given. The duplicate
// shares the place's offset, hence the rewinddir. Any failure gives an empty list.
std::vector<std::string> NamesStartingWith(int dir, const std::string& prefix) {
  std::vector<std::string> names;
  const int copy = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
  DIR* d = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!d) {
    if (copy >= 0) ::close(copy);
    return names;
  }
  ::rewinddir(d);
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  ::closedir(d);
  return names;
}

namespace {

// The new file takes the old one's mode and group, and its owner where the
// user may give it (the superuser); a first file the mode given.
void TakeModeAndOwner(const TPlace& place, int fd, const struct stat* keep, mode_t mode) {
  // A first file gets the folder's group and the mode given. fchmod, unlike the create call, is
  // not narrowed by the umask.
  if (!keep) {
    GiveFolderGroup(place, fd);
    ::fchmod(fd, mode);
    return;
  }
  // Only root can give a file away; anyone else passes -1, stays the owner and changes only the
  // group, and a failure is ignored.
  const uid_t owner = ::geteuid() == 0 ? keep->st_uid : uid_t(-1);
  [[maybe_unused]] const int changed = ::fchown(fd, owner, keep->st_gid);
  ::fchmod(fd, keep->st_mode & 07777);
}

// Makes the temporary, sets its mode and owner before any data goes in, then writes, syncs and
// closes it. On any failure the temporary is removed, why holds the error and false is returned;
// on success temp names it.
bool WriteTemporary(const TPlace& place, const std::string& prefix, const std::vector<uint8_t>& data,
                    const struct stat* keep, mode_t mode, std::string& temp, std::string& why) {
  const int fd = NewTemporary(place.dir, prefix, temp);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  TakeModeAndOwner(place, fd, keep, mode);
  bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  if (!ok) why = std::strerror(errno);
  // An error from close also counts as a failed write.
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlinkat(place.dir, temp.c_str(), 0);
  return ok;
}

}  // namespace

// The rename swaps in a complete, synced file, so readers see the old file or the new one, never
// part of either. When stop answers true, the temporary is left behind for RemoveStaleTemporaries.
TReplace ReplaceFile(const TPlace& place, const std::vector<uint8_t>& data, const struct stat* keep,
                     mode_t mode, bool (*stop)(), std::string& why) {
  std::string temp;
  if (!WriteTemporary(place, place.base + ".tmp.", data, keep, mode, temp, why))
    return TReplace::kFailed;
  if (stop && stop()) return TReplace::kStopped;
  if (::renameat(place.dir, temp.c_str(), place.dir, place.base.c_str()) != 0) {
    why = std::strerror(errno);
    ::unlinkat(place.dir, temp.c_str(), 0);
    return TReplace::kFailed;
  }
  // Syncing the folder makes the rename itself reach the disk.
  SyncFolder(place.dir);
  return TReplace::kDone;
}

namespace {

// Index 0 gives "ZamScores.bak", index 1 "ZamScores.bak.1", index 2 "ZamScores.bak.2", and so on.
std::string BackupName(const TPlace& place, int i) {
  std::string name = place.base + ".bak";
  if (i > 0) name += '.' + std::to_string(i);
  return name;
}

// A backup name this user may use: free, or a regular file of this user's
// with no other name.
bool UsableBackupName(const TPlace& place, const std::string& name, bool& free) {
  // A missing name is free and usable; any other stat error makes it unusable.
  struct stat st;
  if (::fstatat(place.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    free = errno == ENOENT;
    return free;
  }
  free = false;
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

}  // namespace

bool Backup(const TPlace& place, const std::vector<uint8_t>& bytes, const struct stat& st,
            std::string& why) {
  std::string temp;
  if (!WriteTemporary(place, place.base + ".bak.tmp.", bytes, &st, 0, temp, why)) return false;
  std::vector<std::string> names;  // the usable ones, newest first
  std::vector<bool> taken;
  for (int i = 0; i < kBackupNames; ++i) {
    bool free = false;
    if (UsableBackupName(place, BackupName(place, i), free)) {
      names.push_back(BackupName(place, i));
      taken.push_back(!free);
    }
  }
  if (names.empty()) {  // every name is somebody else's or no file: one of its own
    // The name is ".bak-" plus the temporary's six characters. RenameNoReplace never overwrites
    // another file.
    const std::string own = place.base + ".bak-" + temp.substr(temp.size() - 6);
    if (RenameNoReplace(place.dir, temp, own) != 0) {
      why = std::strerror(errno);
      ::unlinkat(place.dir, temp.c_str(), 0);
      return false;
    }
    SyncFolder(place.dir);
    return true;
  }
  // Oldest first, each moves one usable name on; the last one's file goes.
  for (size_t i = names.size() - 1; i-- > 0;)
    if (taken[i]) ::renameat(place.dir, names[i].c_str(), place.dir, names[i + 1].c_str());
  // The temporary takes the newest usable name.
  if (::renameat(place.dir, temp.c_str(), place.dir, names[0].c_str()) != 0) {
    why = std::strerror(errno);
    ::unlinkat(place.dir, temp.c_str(), 0);
    return false;
  }
  SyncFolder(place.dir);
  return true;
}

// Removes this user's leftover temporaries: names with exactly six characters after a known
// prefix, owned by the effective user. Other users' files and other names are left alone.
void RemoveStaleTemporaries(const TPlace& place) {
  // Kept-aside results are written without the lock: another copy of this
  // user's may be writing one this moment, so only an old one goes.
  const std::string aside = place.base + ".aside.tmp.";
  // A kept-aside temporary changed within the last 60 seconds is left alone.
  const time_t now = ::time(nullptr);
  for (const std::string& prefix : {place.base + ".tmp.", place.base + ".bak.tmp.",
                                    place.base + ".lock.tmp.", place.base + ".read.", aside})
    for (const std::string& name : NamesStartingWith(place.dir, prefix)) {
      struct stat st;
      if (name.size() != prefix.size() + 6 ||
          ::fstatat(place.dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
          st.st_uid != ::geteuid() || (prefix == aside && now - st.st_mtime < 60))
        continue;
      ::unlinkat(place.dir, name.c_str(), 0);
    }
}

}  // namespace scorestore
