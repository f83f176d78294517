// SPDX-License-Identifier: GPL-3.0-or-later
// The score file shared by users: another user's file in a shared folder,
// and a class's folder (group-writable, setgid) where players of the group
// save with any umask, locks never strand anyone, kept-aside results stay
// their owner's, and another user's file with a second name is refused.
// The players are copies of the program run as user numbers no account
// uses, possible for root only: skipped otherwise.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <map>

#include "halloffame/hall_fixture.h"
#include "halloffame/other_users.h"
#include "halloffame/scorestore.h"

namespace {

using namespace hall;

// ---- another user in a shared folder ---------------------------------------------------

class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Root()) GTEST_SKIP() << "needs root to act as other users";
    anna = FreeId(0);
    bert = FreeId(1);
    group = gid_t(FreeId(2));
    ASSERT_TRUE(anna && bert && group);
    ASSERT_EQ(chmod(".", 0711), 0);  // the test's folder: a way through for the players
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("shared")));
    ASSERT_EQ(chown("shared", anna, group), 0);
    ASSERT_EQ(chmod("shared", 0777), 0);
  }
  void GiveToAnna(const char* path, mode_t mode) {
    ASSERT_EQ(chown(path, anna, group), 0);
    ASSERT_EQ(chmod(path, mode), 0);
  }
  InTempFolder folder;
  uid_t anna = 0, bert = 0;
  gid_t group = 0;
};

// Anna's score file, which Bert may not write: left as it is, its owner kept,
// Bert told at start and his result kept aside.
TEST_F(SharedFolder, AFileTheUserMayNotWriteIsLeftAlone) {
  const QByteArray annas = Bytes({MakeRecord("Anna", "", 2)});
  WriteFile(annas, "shared/ZamScores");
  GiveToAnna("shared/ZamScores", 0644);
  EXPECT_EQ(RunProbeAs(bert, bert, {}, "shared", "Bert", "err.txt"), 0) << Text("err.txt");
  EXPECT_EQ(ReadFile("shared/ZamScores"), annas);
  EXPECT_EQ(Stat("shared/ZamScores").st_uid, anna);
  // Bert's result is kept aside, in a file only Bert may read.
  const QString aside = KeptAsideName(bert);
  EXPECT_EQ(Entries(QStringLiteral("shared")), (QStringList{QStringLiteral("ZamScores"), aside}));
  const std::string path = "shared/" + aside.toStdString();
  EXPECT_EQ(Stat(path.c_str()).st_uid, bert);
  EXPECT_EQ(Stat(path.c_str()).st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile(path.c_str()).mid(0, 5), QByteArray("\x04" "Bert"));
  EXPECT_EQ(Lines(Text("err.txt")), 2) << Text("err.txt");
}

// A folder the player may not write: said at start, nothing is made, and the
// save names the result it could not keep.
TEST_F(SharedFolder, AFolderTheUserMayNotWriteIsSaidAtStart) {
  ASSERT_EQ(chmod("shared", 0755), 0);  // Anna's
  EXPECT_EQ(RunProbeAs(bert, bert, {}, "shared", "Bert", "err.txt"), 0) << Text("err.txt");
  // At start; and at the save, which can keep nothing aside there, the
  // result that is lost.
  EXPECT_EQ(Lines(Text("err.txt")), 2) << Text("err.txt");
  EXPECT_NE(Text("err.txt").find("folder"), std::string::npos) << Text("err.txt");
  EXPECT_NE(Text("err.txt").find("not saved: Bert"), std::string::npos) << Text("err.txt");
  EXPECT_TRUE(Entries(QStringLiteral("shared")).isEmpty());
}

// A folder shared by a group: Anna's file may be written by the group, and
// beside it lies the empty lock an older copy of the program left for good
// (with the group's rights, or only hers). Bert's result is saved either
// way; the file keeps its owner and mode, and the old lock goes.
TEST_F(SharedFolder, EveryoneWhoMayWriteTheFileSaves) {
  for (mode_t lockMode : {0664, 0600}) {
    SCOPED_TRACE(lockMode);
    WriteFile(Bytes({MakeRecord("Anna", "", 2)}), "shared/ZamScores");
    GiveToAnna("shared/ZamScores", 0664);
    WriteFile("", "shared/ZamScores.lock");
    GiveToAnna("shared/ZamScores.lock", lockMode);
    const struct timespec old[2] = {{1000000, 0}, {1000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "shared/ZamScores.lock", old, 0), 0);
    EXPECT_EQ(RunProbeAs(bert, bert, {group}, "shared", "Bert", "err.txt"), 0) << Text("err.txt");
    const QByteArray file = ReadFile("shared/ZamScores");
    ASSERT_EQ(file.size(), 2 * 56) << Text("err.txt");
    EXPECT_EQ(file.left(56), RecordBytes("Anna", "", 2));
    EXPECT_EQ(file.mid(57, 4), QByteArray("Bert"));
    EXPECT_EQ(Stat("shared/ZamScores").st_uid, anna);
    EXPECT_EQ(Stat("shared/ZamScores").st_mode & 07777, 0664u);
    EXPECT_EQ(Text("err.txt").find("zam:"), std::string::npos) << Text("err.txt");
    EXPECT_EQ(Entries(QStringLiteral("shared")), QStringList{QStringLiteral("ZamScores")});
    ASSERT_TRUE(QFile::remove(QStringLiteral("shared/ZamScores")));
  }
  // A first save in the shared folder leaves no lock behind.
  const mode_t previous = umask(002);
  const int status = RunProbeAs(anna, group, {group}, "shared", "Anna", "err.txt");
  umask(previous);
  EXPECT_EQ(status, 0) << Text("err.txt");
  EXPECT_EQ(Entries(QStringLiteral("shared")), QStringList{QStringLiteral("ZamScores")});
  EXPECT_EQ(RunProbeAs(bert, bert, {group}, "shared", "Bert", "err.txt"), 0) << Text("err.txt");
  EXPECT_EQ(ReadFile("shared/ZamScores").size(), 2 * 56) << Text("err.txt");
}

// ---- a class's folder ---------------------------------------------------------------

// The level of game 1 of each player in a score file, read by the tests' own
// reading of the layout.
std::map<std::string, int> Game1Levels(const QByteArray& file) {
  std::map<std::string, int> levels;
  for (int i = 0; i + 56 <= file.size(); i += 56)
    levels[std::string(file.constData() + i + 1, size_t(uint8_t(file[i])))] =
        uint8_t(file[i + 32]) & 7;
  return levels;
}

class ClassFolder : public SharedFolder {
 protected:
  void SetUp() override {
    SharedFolder::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("class")));
    ASSERT_EQ(chown("class", 0, group), 0);
    ASSERT_EQ(chmod("class", 02775), 0);  // as a teacher makes it
  }
  QStringList KeptAside() {
    return QDir(QStringLiteral("class")).entryList({QStringLiteral("ZamScores.unsaved-*")},
                                                    QDir::Files | QDir::System);
  }
};

// Two players of the group with Debian's default umask 022 finish at the
// same moment in a new class folder, three rounds: both results are in the
// file, which the group may write, as may it the lock; nothing kept aside.
TEST_F(ClassFolder, TwoPlayersWithTheDefaultUmaskShareIt) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    QFile::remove(QStringLiteral("class/ZamScores"));
    const pid_t a = StartProbeAs(anna, anna, {group}, "class", "Anna", "err-a.txt", 022);
    const pid_t b = StartProbeAs(bert, bert, {group}, "class", "Bert", "err-b.txt", 022);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(WaitFor(a, 30), 0);
    EXPECT_EQ(WaitFor(b, 30), 0);
    EXPECT_EQ(Game1Levels(ReadFile("class/ZamScores")),
              (std::map<std::string, int>{{"Anna", 1}, {"Bert", 1}}))
        << Text("err-a.txt") << Text("err-b.txt");
    EXPECT_EQ(Stat("class/ZamScores").st_mode & 0060, 0060u);
    EXPECT_EQ(Stat("class/ZamScores").st_gid, group);
    EXPECT_EQ(Entries(QStringLiteral("class")), QStringList{QStringLiteral("ZamScores")});
  }
}

// The first score file in a folder its group may write gets the folder's
// group and the group's write right, with or without the set-group-ID bit
// (without it, the system gives a new file its maker's own group): Anna,
// whose own group is another, makes it with Debian's default umask 022, and
// Bert, of the group, then saves his result into it.
TEST_F(ClassFolder, TheFirstFileGetsTheFoldersGroupWithOrWithoutSetGroupId) {
  for (mode_t mode : {0775, 02775}) {
    SCOPED_TRACE(mode);
    for (const QString& name : Entries(QStringLiteral("class")))
      ASSERT_TRUE(QFile::remove(QStringLiteral("class/") + name));
    ASSERT_EQ(chmod("class", mode), 0);
    ASSERT_EQ(Stat("class").st_mode & 07777, mode);
    EXPECT_EQ(RunProbeAs(anna, anna, {group}, "class", "Anna", "err-a.txt", 022), 0);
    EXPECT_EQ(Stat("class/ZamScores").st_gid, group) << Text("err-a.txt");
    EXPECT_EQ(Stat("class/ZamScores").st_mode & 0060, 0060u);
    EXPECT_EQ(RunProbeAs(bert, bert, {group}, "class", "Bert", "err-b.txt", 022), 0);
    EXPECT_EQ(Game1Levels(ReadFile("class/ZamScores")),
              (std::map<std::string, int>{{"Anna", 1}, {"Bert", 1}}))
        << Text("err-a.txt") << Text("err-b.txt");
    EXPECT_EQ(Entries(QStringLiteral("class")), QStringList{QStringLiteral("ZamScores")});
  }
}

// The lock Anna's save left when it was killed strands nobody: Bert breaks
// it at once (her process is gone) and saves. A private lock of hers,
// whose maker Bert cannot read, holds until it is older than any save
// takes; then it is broken too.
TEST_F(ClassFolder, ALockLeftBehindStrandsNobody) {
  for (mode_t lockMode : {0644, 0600}) {
    SCOPED_TRACE(lockMode);
    WriteFile(Bytes({MakeRecord("Cees", "", 3)}), "class/ZamScores");
    ASSERT_EQ(chown("class/ZamScores", anna, group), 0);
    ASSERT_EQ(chmod("class/ZamScores", 0664), 0);
    PlantLock("class/ZamScores.lock", EndedProcess(), lockMode == 0600 ? 600 : 0);
    ASSERT_EQ(chown("class/ZamScores.lock", anna, group), 0);
    ASSERT_EQ(chmod("class/ZamScores.lock", lockMode), 0);
    EXPECT_EQ(RunProbeAs(bert, bert, {group}, "class", "Bert", "err.txt"), 0);
    EXPECT_EQ(Game1Levels(ReadFile("class/ZamScores")),
              (std::map<std::string, int>{{"Bert", 1}, {"Cees", 3}}))
        << Text("err.txt");
    EXPECT_EQ(Entries(QStringLiteral("class")), QStringList{QStringLiteral("ZamScores")});
    EXPECT_EQ(Text("err.txt"), "");
  }
}

// Kept-aside results are merged only by the user who owns them, and only
// from a file nobody else may write: Anna's file holding a forged result
// for Bert, and Bert's own file made writable for the group and forged, are
// neither merged nor removed by Bert's save.
TEST_F(ClassFolder, ForgedKeptAsideResultsAreNotMerged) {
  const QByteArray forged = Bytes({MakeRecord("Bert", "", 5, 46000.0)});
  WriteFile(forged, "class/ZamScores.unsaved-forged");
  ASSERT_EQ(chown("class/ZamScores.unsaved-forged", anna, group), 0);
  ASSERT_EQ(chmod("class/ZamScores.unsaved-forged", 0644), 0);  // Bert may read it
  const std::string own = "class/" + KeptAsideName(bert).toStdString();
  WriteFile(forged, own.c_str());
  ASSERT_EQ(chown(own.c_str(), bert, group), 0);
  ASSERT_EQ(chmod(own.c_str(), 0660), 0);
  EXPECT_EQ(RunProbeAs(bert, bert, {group}, "class", "Bert", "err.txt"), 0) << Text("err.txt");
  EXPECT_EQ(Game1Levels(ReadFile("class/ZamScores")), (std::map<std::string, int>{{"Bert", 1}}))
      << Text("err.txt");
  EXPECT_EQ(ReadFile("class/ZamScores.unsaved-forged"), forged);
  EXPECT_EQ(ReadFile(own.c_str()), forged);
}

// Another user's file with a second name (a hard link Anna made) is not
// rewritten in place: the rewrite would change the other name too. Bert's
// result is kept aside instead.
TEST_F(ClassFolder, AnotherUsersFileWithASecondNameIsRefused) {
  const QByteArray annas = Bytes({MakeRecord("Anna", "", 2)});
  WriteFile(annas, "class/ZamScores");
  ASSERT_EQ(chown("class/ZamScores", anna, group), 0);
  ASSERT_EQ(chmod("class/ZamScores", 0666), 0);
  ASSERT_EQ(link("class/ZamScores", "class/annas-notes"), 0);
  EXPECT_EQ(RunProbeAs(bert, bert, {group}, "class", "Bert", "err.txt"), 0) << Text("err.txt");
  EXPECT_EQ(ReadFile("class/ZamScores"), annas);
  EXPECT_EQ(Stat("class/ZamScores").st_nlink, 2u);
  EXPECT_NE(Text("err.txt").find("other names"), std::string::npos) << Text("err.txt");
  EXPECT_EQ(KeptAside(), QStringList{KeptAsideName(bert)});
}

}  // namespace
