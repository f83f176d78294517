// SPDX-License-Identifier: GPL-3.0-or-later
// The lock beside the score file and the results kept aside when a save
// cannot have it: the lock's mode and kind, a held lock, a bounded wait that
// a further signal stops, kept-aside results joining the next save; and the
// real program with its standard files closed or the lock held at exit.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "halloffame/child_process.h"
#include "halloffame/hall_fixture.h"
#include "halloffame/other_users.h"

extern char** environ;

namespace {

using namespace hall;
using Clock = std::chrono::steady_clock;

class LockTest : public HallFixture {};

// ---- the lock ----------------------------------------------------------------------------

// A lock is there only while a save holds it. Whatever else stands under
// its name does not stop a save: a lock whose process has ended, or one
// older than any save takes, is broken and removed; a pipe, a link or a
// folder is passed over and left as it is, the lock going under the next
// name.
TEST_F(LockTest, OnlyALiveLockIsWaitedFor) {
  struct {
    const char* what;
    void (*plant)();
    bool removed;  // by the save; else left as it was
  } cases[] = {
      {"no lock", [] {}, true},
      {"a lock whose process has ended", [] { PlantLock("ZamScores.lock", EndedProcess()); }, true},
      {"a lock made long ago", [] { PlantLock("ZamScores.lock", getppid(), 3600); }, true},
      {"an empty lock made long ago", [] {
         WriteFile("", "ZamScores.lock");
         const struct timespec old[2] = {{1000000, 0}, {1000000, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, "ZamScores.lock", old, 0), 0);
       }, true},
      {"a pipe", [] { ASSERT_EQ(mkfifo("ZamScores.lock", 0666), 0); }, false},
      {"a link", [] { ASSERT_EQ(symlink("elsewhere", "ZamScores.lock"), 0); }, false},
      {"a folder", [] { ASSERT_TRUE(QDir().mkdir(QStringLiteral("ZamScores.lock"))); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InTempFolder folder;
    hall = THallOfFame();
    WriteFile(Bytes({MakeRecord("Anna", "", 1)}));
    c.plant();
    struct stat before = {};
    lstat("ZamScores.lock", &before);
    hall.Load();
    Record("Bert", 2);
    hall.SaveSettings().lockWaitMilliseconds = 60000;  // a live lock would hold the test up
    CatchStderr err;
    EXPECT_TRUE(hall.Save());
    EXPECT_EQ(err.Stop(), "");
    EXPECT_EQ(ReadFile().size(), 2 * 56);
    QStringList expected = {QStringLiteral("ZamScores")};
    if (!c.removed) {
      expected << QStringLiteral("ZamScores.lock");
      EXPECT_EQ(Stat("ZamScores.lock").st_ino, before.st_ino);
    }
    EXPECT_EQ(Entries(), expected);
  }
}

// Holds the lock beside "ZamScores" as another copy of the program would:
// a lock of a process that runs (this one), removed when it goes.
class HeldLock {
 public:
  HeldLock() {
    PlantLock("ZamScores.lock", getpid());
    held_ = QFile::exists(QStringLiteral("ZamScores.lock"));
  }
  ~HeldLock() { unlink("ZamScores.lock"); }
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

QStringList UnsavedFiles() {
  return QDir().entryList({QStringLiteral("ZamScores.unsaved-*")}, QDir::Files);
}

// Process numbers of another process namespace (another container on the
// same machine shares its boot) say nothing here: a fresh lock from there
// whose number is free here is still waited for, and for another machine's
// boot just the same.
TEST_F(LockTest, AProcessNumberIsJudgedOnlyWhereItMeansTheSame) {
  const std::string ours = scorestore::LockText(EndedProcess());
  const auto replaced = [&ours](const std::string& key, const std::string& value) {
    const size_t at = ours.find("\n" + key + " ") + 1;
    const size_t end = ours.find('\n', at);
    return ours.substr(0, at) + key + " " + value + ours.substr(end);
  };
  for (const std::string& text :
       {replaced("pids", "pid:[1]"), replaced("boot", "00000000-0000-0000-0000-000000000000")}) {
    SCOPED_TRACE(text);
    InTempFolder folder;
    hall = THallOfFame();
    WriteFile(Bytes({MakeRecord("Anna", "", 1)}));
    WriteFile(QByteArray::fromStdString(text), "ZamScores.lock");
    hall.Load();
    Record("Bert", 2);
    hall.SaveSettings().lockWaitMilliseconds = 200;
    CatchStderr err;
    EXPECT_FALSE(hall.Save());
    err.Stop();
    EXPECT_EQ(ReadFile().size(), 56);
    EXPECT_EQ(UnsavedFiles().size(), 1);
  }
}


// A save waits a bounded time for a held lock; then this run's results are
// kept beside the file, and join it at the next save that gets the lock.
TEST_F(LockTest, AHeldLockKeepsTheResultsAsideUntilTheNextSave) {
  const QByteArray old = Bytes({MakeRecord("Anna", "", 1)});
  WriteFile(old);
  ASSERT_TRUE(hall.Load());
  Record("Bert", 2);
  const ScoreRecord bert = hall.Ranking().Slot(2);
  hall.SaveSettings().lockWaitMilliseconds = 200;
  {
    HeldLock other;
    ASSERT_TRUE(other.held());
    CatchStderr err;
    EXPECT_FALSE(hall.Save());
    EXPECT_NE(err.Stop().find("unsaved"), std::string::npos) << err.Stop();
  }
  hall.SaveSettings().lockWaitMilliseconds = 5000;
  EXPECT_EQ(ReadFile(), old);
  const QStringList aside = UnsavedFiles();
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ReadFile(aside[0].toLatin1().constData()), Bytes({bert}));
  // The next run sees Bert's result at once, and its save puts it in the file.
  hall = THallOfFame();
  ASSERT_TRUE(hall.Load());
  EXPECT_EQ(hall.Ranking().StoredLevelsOf(QStringLiteral("Bert")), 2u);
  ASSERT_TRUE(hall.Save());
  EXPECT_EQ(ReadFile(), Bytes({bert, MakeRecord("Anna", "", 1)}));
  EXPECT_TRUE(UnsavedFiles().isEmpty());
}

// A result kept aside joins the file at a save of a run that never saw it
// (it started before), unless the file holds a later result of that player.
TEST_F(LockTest, ResultsKeptAsideJoinAtTheNextSave) {
  WriteFile(Bytes({MakeRecord("Anna", "", 1, 45000.0), MakeRecord("Bert", "", 1, 45000.0)}));
  ASSERT_TRUE(hall.Load());
  Record("Cees", 1);
  WriteFile(Bytes({MakeRecord("Anna", "", 3, 45001.0), MakeRecord("Bert", "", 3, 44999.0)}),
            "ZamScores.unsaved-20230315-120000");
  ASSERT_TRUE(hall.Save());
  const QByteArray file = ReadFile();
  EXPECT_EQ(file.size(), 3 * 56);
  EXPECT_EQ(hall.Ranking().StoredLevelsOf(QStringLiteral("Anna")), 3u);  // later than the file's
  EXPECT_EQ(hall.Ranking().StoredLevelsOf(QStringLiteral("Bert")), 1u);  // older than the file's
  EXPECT_EQ(hall.Ranking().StoredLevelsOf(QStringLiteral("Cees")), 1u);
  EXPECT_TRUE(UnsavedFiles().isEmpty());
}

// A result kept aside never replaces a later record of its player, neither
// in the table at start nor in the file at the next save: Bert's record in
// the file is of day 45001 at noon, the one kept aside of the morning
// before, of the very same moment, or of the evening after, which alone
// wins. Cees, whom the file does not hold, joins in every case.
TEST_F(LockTest, AKeptAsideResultNeverReplacesALaterRecord) {
  const struct {
    const char* what;
    double date;
    bool wins;
  } cases[] = {
      {"kept aside earlier", 45000.25, false},
      {"kept aside at the same moment", 45001.5, false},
      {"kept aside later", 45001.75, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InTempFolder folder;
    hall = THallOfFame();
    const ScoreRecord anna = MakeRecord("Anna", "", 1, 45001.5);
    const ScoreRecord inFile = MakeRecord("Bert", "", 2, 45001.5);
    const ScoreRecord aside = MakeRecord("Bert", "", 5, c.date);
    const ScoreRecord cees = MakeRecord("Cees", "", 1, 45000.0);
    WriteFile(Bytes({anna, inFile}));
    WriteFile(Bytes({aside, cees}), KeptAsideName().toLatin1().constData());
    const ScoreRecord& bert = c.wins ? aside : inFile;
    ASSERT_TRUE(hall.Load());
    EXPECT_EQ(hall.Ranking().StoredLevelsOf(QStringLiteral("Bert")), bert.levels);
    EXPECT_EQ(hall.Ranking().StoredLevelsOf(QStringLiteral("Cees")), 1u);
    ASSERT_TRUE(hall.Save());
    const QByteArray file = ReadFile();
    EXPECT_EQ(file.size(), 3 * 56);
    EXPECT_TRUE(file.contains(Bytes({bert})));
    EXPECT_TRUE(file.contains(Bytes({anna})));
    EXPECT_TRUE(file.contains(Bytes({cees})));
    EXPECT_TRUE(UnsavedFiles().isEmpty());
  }
}

// One kept-aside file per user: when two copies fail to save one after the
// other (in the same second), the second takes the first one's results into
// the file instead of writing over them; the file is private whatever the
// score file's mode, and a link planted in its place is replaced, never
// followed.
TEST_F(LockTest, ASecondKeepAsideTakesInTheFirstNeverThroughALink) {
  WriteFile(Bytes({MakeRecord("Anna", "", 1)}));
  ASSERT_EQ(chmod("ZamScores", 0664), 0);
  WriteFile("precious", "victim");
  const QByteArray aside = KeptAsideName().toLatin1();
  ASSERT_EQ(symlink("victim", aside.constData()), 0);
  HeldLock other;
  ASSERT_TRUE(other.held());
  // This copy starts and records Cees.
  ASSERT_TRUE(hall.Load());
  Record("Cees", 2);
  const ScoreRecord cees = hall.Ranking().Slot(2);
  // Another copy, started at the same time, records Bert and fails first.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    hall = THallOfFame();
    hall.SaveSettings().lockWaitMilliseconds = 100;
    const bool loaded = hall.Load();
    Record("Bert", 2);
    _exit(loaded && !hall.Save() ? 0 : 1);
  }
  ASSERT_EQ(WaitFor(pid, 30), 0);
  EXPECT_EQ(ReadFile("victim"), QByteArray("precious"));
  ASSERT_TRUE(S_ISREG(Stat(aside.constData()).st_mode));
  EXPECT_EQ(Stat(aside.constData()).st_mode & 07777, 0600u);
  const QByteArray first = ReadFile(aside.constData());
  ASSERT_EQ(first.size(), 56);
  EXPECT_EQ(first.mid(0, 5), QByteArray("\x04" "Bert"));
  // Then this copy fails too: both results in the one file.
  hall.SaveSettings().lockWaitMilliseconds = 100;
  CatchStderr err;
  EXPECT_FALSE(hall.Save());
  err.Stop();
  EXPECT_EQ(UnsavedFiles(), QStringList{KeptAsideName()});
  EXPECT_EQ(Stat(aside.constData()).st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile(aside.constData()), first + Bytes({cees}));
  EXPECT_EQ(ReadFile("victim"), QByteArray("precious"));
}

// A signal asking the program to end stops the wait for the lock at once.
volatile sig_atomic_t* stopCounter = &SaveStopRequests;
void AskToStop(int) { *stopCounter = *stopCounter + 1; }

TEST_F(LockTest, AFurtherSignalStopsTheWait) {
  hall.Load();
  Record("Bert", 2);
  hall.SaveSettings().lockWaitMilliseconds = 60000;  // far longer than the test may take
  HeldLock other;
  ASSERT_TRUE(other.held());
  struct sigaction action = {}, previous;
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, &previous);
  struct itimerval timer = {{0, 0}, {0, 200 * 1000}};
  setitimer(ITIMER_REAL, &timer, nullptr);
  CatchStderr err;
  const auto start = Clock::now();
  EXPECT_FALSE(hall.Save());
  const double waited = std::chrono::duration<double>(Clock::now() - start).count();
  err.Stop();
  sigaction(SIGALRM, &previous, nullptr);
  hall.SaveSettings().lockWaitMilliseconds = 5000;
  EXPECT_NE(err.Stop().find("stopped"), std::string::npos) << err.Stop();
  EXPECT_LT(waited, 30.0);  // a guard against waiting the whole minute, not a timing target
  EXPECT_EQ(UnsavedFiles().size(), 1);
}

// A save waits for a lock another process holds, then merges what that
// process wrote under it.
TEST_F(LockTest, ASaveWaitsForAHeldLockAndMergesWhatItsHolderWrote) {
  WriteFile(Bytes({MakeRecord("Anna", "", 1)}));
  ASSERT_TRUE(hall.Load());
  Record("Bert", 2);
  const ScoreRecord bert = hall.Ranking().Slot(2);
  const QByteArray theirs = Bytes({MakeRecord("Anna", "", 1), MakeRecord("Cees", "", 3)});
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {  // the other copy: takes the lock, then writes its file
    const std::string text = scorestore::LockText(getpid());
    const int lock = open("ZamScores.lock", O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (lock < 0 || write(lock, text.data(), text.size()) != ssize_t(text.size())) _exit(1);
    close(lock);
    if (write(ready[1], "r", 1) != 1) _exit(1);
    const struct timespec pause = {0, 500 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    const int fd = open("ZamScores.new", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, theirs.constData(), size_t(theirs.size())) != theirs.size()) _exit(1);
    close(fd);
    if (rename("ZamScores.new", "ZamScores") != 0) _exit(1);
    if (unlink("ZamScores.lock") != 0) _exit(1);
    _exit(0);
  }
  close(ready[1]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_TRUE(hall.Save());
  EXPECT_EQ(WaitFor(pid, 20), 0);
  EXPECT_EQ(ReadFile(), Bytes({MakeRecord("Cees", "", 3), bert, MakeRecord("Anna", "", 1)}));
}

// ---- the real program --------------------------------------------------------------------

// The program with standard input, output and error as given.
pid_t StartProgram(bool closeStandardFiles) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (closeStandardFiles)
    for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addclose(&actions, fd);
  pid_t pid = 0;
  char path[] = ZAM_BINARY;
  char* args[] = {path, nullptr};
  if (posix_spawn(&pid, path, &actions, nullptr, args, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Started with standard input, output and error closed, the program gives
// them to /dev/null before it opens anything, and runs and ends as usual.
TEST(StandardFiles, ClosedOnesAreOpenedOnTheNullDevice) {
  InTempFolder folder;
  WriteFile("not scores\n");  // something to say on standard error at start
  const pid_t pid = StartProgram(true);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntilCatching(pid, SIGTERM));  // the window is up
  for (int fd = 0; fd <= 2; ++fd) {
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    char target[256] = {};
    const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    EXPECT_EQ(std::string(target, size_t(std::max<ssize_t>(n, 0))), "/dev/null") << fd;
  }
  kill(pid, SIGTERM);
  const int status = WaitFor(pid, 15);
  ASSERT_NE(status, -1) << "the program hung";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(), QByteArray("not scores\n"));
}

// With the lock held by another program, the program still ends: a bounded
// wait, cut short by a further signal.
TEST(HeldLockAtExit, TheProgramEnds) {
  InTempFolder folder;
  WriteFile(Bytes({MakeRecord("Anna", "", 1)}));
  HeldLock other;
  ASSERT_TRUE(other.held());
  const pid_t pid = StartProgram(false);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntilCatching(pid, SIGTERM));  // the window is up
  kill(pid, SIGTERM);  // ends the message loop; the save waits for the lock
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);  // stops the wait
  const int status = WaitFor(pid, 20);  // a guard: without either it would hang
  ASSERT_NE(status, -1) << "the program hung";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(), Bytes({MakeRecord("Anna", "", 1)}));
}

}  // namespace
