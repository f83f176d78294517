// SPDX-License-Identifier: GPL-3.0-or-later
// Whom the score file's neighbours are trusted from. A journal is completed
// and a lock honoured only when the user who made it may write the score
// file, whatever group a set-group-ID folder gave it; copies that take the
// lock at once never both hold it; kept-aside results that cannot be read
// are never replaced; what a killed save left is gone after the next save.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <fstream>
#include <sstream>

#include "halloffame/child_process.h"
#include "halloffame/hall_fixture.h"
#include "halloffame/lockfile.h"
#include "halloffame/other_users.h"

namespace {

using namespace hall;

// A journal as a rewrite in place writes it, made by the test from the
// layout: "ZAMJRNL1", the file's device and inode, the two lengths, an
// FNV-1a hash of the first 40 bytes and both contents, then the old and the
// new contents.
QByteArray Journal(const struct stat& file, const QByteArray& before, const QByteArray& after) {
  QByteArray out(48, '\0');
  std::memcpy(out.data(), "ZAMJRNL1", 8);
  const auto put = [&out](int at, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[at + i] = char(uint8_t(v >> (8 * i)));
  };
  put(8, uint64_t(file.st_dev));
  put(16, uint64_t(file.st_ino));
  put(24, uint64_t(before.size()));
  put(32, uint64_t(after.size()));
  out += before;
  out += after;
  uint64_t h = 0xcbf29ce484222325ull;
  for (int i = 0; i < out.size(); ++i) {
    if (i >= 40 && i < 48) continue;
    h = (h ^ uint8_t(out[i])) * 0x100000001b3ull;
  }
  put(40, h);
  return out;
}

// ---- copies taking the lock at once ------------------------------------------------------

// Four copies take the lock 200 times each and, holding it, add one to a
// count in a file by reading, pausing and writing it back: every addition
// counts only if no two copies ever held the lock at once. Meanwhile a pipe
// comes and goes under the lock's first name, so that the copies move
// between the first name and the next, where a copy holding one name meets
// another making the other.
TEST(LockExclusion, CopiesTakingTheLockAtOnceNeverBothHoldIt) {
  InTempFolder folder;
  WriteFile(Bytes({MakeRecord("Anna", "", 1)}));
  WriteFile("0", "count");
  constexpr int kCopies = 4, kTimes = 200;
  std::vector<pid_t> copies;
  for (int c = 0; c < kCopies; ++c) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      scorestore::TPlace place;
      place.dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      place.base = "ZamScores";
      const scorestore::TFileState f = scorestore::ReadScoreFile(place);
      for (int i = 0; i < kTimes; ++i) {
        scorestore::TLock lock;
        std::string why;
        if (!scorestore::TakeLock(place, f, 20000, nullptr, lock, why)) _exit(2);
        const int n = std::stoi(ReadFile("count").toStdString());
        usleep(100);
        std::ofstream("count") << n + 1;
      }
      _exit(0);
    }
    copies.push_back(pid);
  }
  int stop[2];
  ASSERT_EQ(pipe2(stop, O_CLOEXEC), 0);
  const pid_t toggler = fork();
  ASSERT_GE(toggler, 0);
  if (toggler == 0) {
    close(stop[1]);
    fcntl(stop[0], F_SETFL, O_NONBLOCK);
    char byte;
    while (read(stop[0], &byte, 1) < 0) {
      mkfifo("ZamScores.lock", 0644);  // only where no lock is
      usleep(50);
      struct stat st;
      if (lstat("ZamScores.lock", &st) == 0 && S_ISFIFO(st.st_mode)) unlink("ZamScores.lock");
      usleep(50);
    }
    _exit(0);
  }
  close(stop[0]);
  for (const pid_t pid : copies) EXPECT_EQ(WaitFor(pid, 120), 0);
  close(stop[1]);
  EXPECT_EQ(WaitFor(toggler, 30), 0);
  EXPECT_EQ(ReadFile("count"), QByteArray::number(kCopies * kTimes));
}

// ---- trust by who made a file (root) ------------------------------------------------------

// Runs in a private mount namespace whose account database is the test's
// own: zanna owns the score file, zbert is a member of its group zclass,
// zotto is not. Each case plants a journal, then a live lock, as one of
// them, beside zanna's file in a folder of the given mode, and sees whether
// zanna's start completes the journal and whether her save waits for the
// lock. Writes one line a case to "results".
struct TAccounts {
  uid_t anna, bert, otto;
  gid_t group;
};

bool BindAccounts(const TAccounts& a) {
  std::ifstream passwdIn("/etc/passwd"), groupIn("/etc/group");
  std::stringstream passwd, group;
  passwd << passwdIn.rdbuf() << "zanna:x:" << a.anna << ":" << a.anna << "::/:/bin/false\n"
         << "zbert:x:" << a.bert << ":" << a.bert << "::/:/bin/false\n"
         << "zotto:x:" << a.otto << ":" << a.otto << "::/:/bin/false\n";
  group << groupIn.rdbuf() << "zclass:x:" << a.group << ":zanna,zbert\n";
  std::ofstream("passwd") << passwd.str();
  std::ofstream("group") << group.str();
  chmod("passwd", 0644);
  chmod("group", 0644);
  const std::string here = QDir::currentPath().toStdString();
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount((here + "/passwd").c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) == 0 &&
         mount((here + "/group").c_str(), "/etc/group", nullptr, MS_BIND, nullptr) == 0;
}

// Runs `body` in a process of its own as the user (root may become any),
// with the group's membership where given; its exit code, -1 when it did
// not exit.
template <typename Body>
int As(uid_t uid, const std::vector<gid_t>& groups, Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (uid != geteuid() && (setgroups(groups.size(), groups.data()) != 0 ||
                             setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0))
      _exit(126);
    _exit(body());
  }
  const int status = WaitFor(pid, 60);
  return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Trust, JournalsAndLocksCountOnlyFromThoseWhoMayWriteTheFile) {
  if (!Root()) GTEST_SKIP() << "needs root to act as other users";
  InTempFolder folder;
  ASSERT_EQ(chmod(".", 0711), 0);
  const TAccounts a{FreeId(0), FreeId(1), FreeId(2), gid_t(FreeId(3))};
  ASSERT_TRUE(a.anna && a.bert && a.otto && a.group);
  const QByteArray players = Bytes({MakeRecord("Anna", "", 3), MakeRecord("Bert", "", 2),
                                    MakeRecord("Cees", "", 2), MakeRecord("Dora", "", 1),
                                    MakeRecord("Eva", "", 1)});
  const QByteArray forged = Bytes({MakeRecord("Otto", "", 5)});
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!BindAccounts(a)) _exit(77);
    std::ofstream results("results");
    int n = 0;
    for (mode_t folderMode : {02775, 02777, 03777, 01777})
      for (mode_t fileMode : {0664, 0644})
        for (int maker = 0; maker < 3; ++maker) {
          const uid_t uid = maker == 0 ? a.anna : maker == 1 ? a.bert : a.otto;
          const std::vector<gid_t> groups =
              maker < 2 ? std::vector<gid_t>{a.group} : std::vector<gid_t>{};
          const std::string dir = "case" + std::to_string(n++);
          if (mkdir(dir.c_str(), 0700) != 0 || chown(dir.c_str(), 0, a.group) != 0 ||
              chmod(dir.c_str(), folderMode) != 0)
            _exit(20);
          const std::string file = dir + "/ZamScores";
          WriteFile(players, file.c_str());
          if (chown(file.c_str(), a.anna, a.group) != 0 || chmod(file.c_str(), fileMode) != 0)
            _exit(21);
          struct stat st;
          stat(file.c_str(), &st);
          // The journal, made by the maker.
          const QByteArray journal = Journal(st, players, forged);
          const std::string journalName = dir + "/ZamScores.journal.forged";
          const bool made = As(uid, groups, [&] {
            const int fd = open(journalName.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            return fd >= 0 && write(fd, journal.constData(), size_t(journal.size())) ==
                                  ssize_t(journal.size()) ? 0 : 1;
          }) == 0;
          As(a.anna, {a.group}, [&] {
            if (chdir(dir.c_str()) != 0) return 1;
            THallOfFame hall;
            hall.Load();
            return 0;
          });
          const bool applied = ReadFile(file.c_str()) == forged;
          WriteFile(players, file.c_str());  // as it was, for the lock
          unlink(journalName.c_str());
          // A live lock (of this process), made by the maker.
          const std::string lockName = dir + "/ZamScores.lock";
          const std::string text = scorestore::LockText(getpid());
          const bool locked = As(uid, groups, [&] {
            const int fd = open(lockName.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            return fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1;
          }) == 0;
          const int saved = As(a.anna, {a.group}, [&] {
            if (chdir(dir.c_str()) != 0) return 3;
            THallOfFame hall;
            hall.Load();
            hall.RecordResult(QStringLiteral("Fred"), QString(), 1);
            hall.SaveSettings().lockWaitMilliseconds = 300;
            return hall.Save() ? 0 : 1;
          });
          const char* names[] = {"anna", "bert", "otto"};
          results << std::oct << folderMode << std::dec << ' ' << names[maker]
                  << std::oct << ' ' << fileMode << std::dec << ' ' << made << ' ' << applied << ' '
                  << locked << ' ' << (saved == 1) << '\n';
        }
    results.close();
    _exit(0);
  }
  const int status = WaitFor(pid, 180);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount namespace here";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream results("results");
  std::string folderMode, maker, fileMode;
  int made, applied, locked, honoured, cases = 0;
  while (results >> folderMode >> maker >> fileMode >> made >> applied >> locked >> honoured) {
    ++cases;
    SCOPED_TRACE("folder " + folderMode + ", made by " + maker + ", file " + fileMode);
    // Who may write zanna's file: zanna; zbert when the group may.
    const bool writer = maker == "anna" || (maker == "bert" && fileMode == "664");
    // zotto cannot make files in a folder only its group may write.
    EXPECT_EQ(made, folderMode == "2775" && maker == "otto" ? 0 : 1);
    EXPECT_EQ(locked, made);
    EXPECT_EQ(applied, made && writer);
    EXPECT_EQ(honoured, made && writer);
  }
  EXPECT_EQ(cases, 24);
}

// ---- kept-aside results and what a killed save left ---------------------------------------

// Kept-aside results that cannot be read at the moment (here: a file of the
// user's that he may not open) are never replaced: the new results go under
// a name of their own beside them, and both are there afterwards.
TEST(KeptAside, AnEarlierFileThatCannotBeReadIsNeverReplaced) {
  InTempFolder folder;
  const uid_t user = Root() ? FreeId(0) : geteuid();
  ASSERT_TRUE(user);
  ASSERT_EQ(chmod(".", 0777), 0);
  const QByteArray earlier = Bytes({MakeRecord("Anna", "", 3)});
  const std::string name = KeptAsideName(user).toStdString();
  WriteFile(earlier, name.c_str());
  ASSERT_EQ(chown(name.c_str(), user, user), 0);
  ASSERT_EQ(chmod(name.c_str(), 0000), 0);  // no one but root may open it
  WriteFile(Bytes({MakeRecord("Cees", "", 1)}));
  ASSERT_EQ(chmod("ZamScores", 0444), 0);  // read-only: the save keeps its results aside
  const int status = As(user, {}, [] {
    THallOfFame hall;
    hall.Load();
    hall.RecordResult(QStringLiteral("Bert"), QString(), 2);
    return hall.Save() ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(chmod(name.c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(name.c_str()), earlier);
  const QStringList aside = QDir().entryList({QStringLiteral("ZamScores.unsaved-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 2) << aside.join(' ').toStdString();
  for (const QString& file : aside) {
    if (file.toStdString() != name) {
      EXPECT_EQ(ReadFile(file.toLatin1().constData()).mid(0, 5), QByteArray("\x04" "Bert"));
    }
  }
}

// A save killed part-way leaves its journal, its temporary files and its
// lock; the next save of the same user removes them all, and leaves another
// user's alone.
TEST(KilledSave, TheNextSaveOfTheSameUserLeavesNothingBehind) {
  InTempFolder folder;
  WriteFile(Bytes({MakeRecord("Anna", "", 1)}));
  WriteFile("ZAMJRNL1", "ZamScores.journal.Ab3dE6");  // killed while making it
  WriteFile("", "ZamScores.tmp.Xy12Q9");
  WriteFile("", "ZamScores.bak.tmp.Pq34Rs");
  WriteFile("", "ZamScores.aside.tmp.Mn56Op");
  WriteFile("", "ZamScores.read.Jk78Lm");
  const struct timespec old[2] = {{1000000, 0}, {1000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, "ZamScores.aside.tmp.Mn56Op", old, 0), 0);
  PlantLock("ZamScores.lock", EndedProcess());
  QStringList others;
  if (Root()) {  // the same names of another user's
    for (const char* name : {"ZamScores.journal.Zz00Zz", "ZamScores.tmp.Zz00Zz"}) {
      WriteFile("theirs", name);
      ASSERT_EQ(chown(name, FreeId(), FreeId()), 0);
      others << QString::fromLatin1(name);
    }
  }
  THallOfFame hall;
  ASSERT_TRUE(hall.Load());
  hall.RecordResult(QStringLiteral("Bert"), QString(), 2);
  ASSERT_TRUE(hall.Save());
  QStringList expected = QStringList{QStringLiteral("ZamScores")} + others;
  expected.sort();
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(ReadFile().size(), 2 * 56);
}

}  // namespace
