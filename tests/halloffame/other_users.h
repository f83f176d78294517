// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the score file's tests that look at files as the system
// shows them and act as other users: copies of the program run under user
// numbers no account uses (root only), in the test's own folder, from a copy
// of the probe kept there, so that they can reach it wherever the build lies.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "halloffame/child_process.h"
#include "halloffame/hall_fixture.h"

namespace hall {

// Standard error of this process, caught in a file of the test's folder.
class CatchStderr {
 public:
  CatchStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    const int fd = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(fd, 2);
    close(fd);
  }
  ~CatchStderr() { Stop(); }
  std::string Stop() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
      text_ = ReadFile("stderr.txt").toStdString();
      unlink("stderr.txt");
    }
    return text_;
  }

 private:
  int saved_ = -1;
  std::string text_;
};


inline bool Root() { return ::geteuid() == 0; }

// A user and a group number that no account on this machine uses.
inline uid_t FreeId(int skip = 0) {
  for (uid_t id = 61000; id < 65000; ++id)
    if (!getpwuid(id) && !getgrgid(gid_t(id)) && skip-- == 0) return id;
  return 0;
}

inline struct stat Stat(const char* path) {
  struct stat st = {};
  lstat(path, &st);
  return st;
}

inline QStringList Entries(const QString& dir = QStringLiteral(".")) {
  QStringList all =
      QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  all.sort();
  return all;
}

// The program's own lines in a text caught from standard error.
inline int Lines(const std::string& text) {
  int n = 0;
  for (size_t at = 0; (at = text.find("zam: ", at)) != std::string::npos; ++at)
    n += at == 0 || text[at - 1] == '\n';
  return n;
}

// Why a user may not reach `path`: the first folder on the way (or the file
// itself) whose mode gives that user no search (execute) right, by owner,
// group or others; empty when every step is open.
inline std::string ClosedOnTheWay(const std::string& path, uid_t uid, gid_t gid,
                                  const std::vector<gid_t>& groups) {
  auto inGroup = [&](gid_t g) {
    if (g == gid) return true;
    for (gid_t member : groups)
      if (member == g) return true;
    return false;
  };
  std::string step;
  for (size_t at = 0; at != std::string::npos;) {
    at = path.find('/', at + 1);
    step = at == std::string::npos ? path : path.substr(0, at);
    struct stat st = {};
    if (stat(step.c_str(), &st) != 0) return step + " cannot be looked at";
    const mode_t right = st.st_uid == uid ? S_IXUSR : inGroup(st.st_gid) ? S_IXGRP : S_IXOTH;
    if (!(st.st_mode & right)) {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
      return step + " (mode " + mode + ", owner " + std::to_string(st.st_uid) + ", group " +
             std::to_string(st.st_gid) + ") is closed to user " + std::to_string(uid);
    }
  }
  return {};
}

// The probe where other users may start it: a copy in the folder "probe" of
// the test's own folder (the build's may lie under a private home, such as
// /root). Made once per test folder; the path, or empty when it fails.
inline std::string ProbeForOthers() {
  const QString dir = QDir::current().absoluteFilePath(QStringLiteral("probe"));
  const QString copy = dir + QStringLiteral("/player_probe");
  if (QFile::exists(copy)) return copy.toStdString();
  if (!QDir().mkpath(dir) || chmod(dir.toLocal8Bit().constData(), 0755) != 0) return {};
  if (!QFile::copy(QStringLiteral(PLAYER_PROBE), copy) ||
      chmod(copy.toLocal8Bit().constData(), 0755) != 0)
    return {};
  return copy.toStdString();
}

// A copy of the program (the probe: the real window, a player winning game 1)
// started as another user in `dir`, with its standard error in `err` and the
// umask given. The probe is a copy in the test's folder (ProbeForOthers);
// its home and runtime folders lie there too. Root only. The process, or -1
// when it could not start, with the reason as a test failure and in `err`.
inline pid_t StartProbeAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const char* dir,
                   const char* player, const char* err, mode_t mask = 022) {
  const std::string probe = ProbeForOthers();
  if (probe.empty()) {
    ADD_FAILURE() << "cannot copy " << PLAYER_PROBE << " into " << QDir::currentPath().toStdString()
                  << "/probe";
    return -1;
  }
  const QString home = QDir::current().absoluteFilePath(QStringLiteral("home-%1").arg(uid));
  QDir().mkpath(home + QStringLiteral("/run"));
  if (chown(home.toLocal8Bit().constData(), uid, gid) != 0 ||
      chown((home + QStringLiteral("/run")).toLocal8Bit().constData(), uid, gid) != 0) {
    ADD_FAILURE() << "cannot give " << home.toStdString() << " to user " << uid;
    return -1;
  }
  chmod((home + QStringLiteral("/run")).toLocal8Bit().constData(), 0700);
  const std::string homeVar = "HOME=" + home.toStdString();
  const std::string runVar = "XDG_RUNTIME_DIR=" + home.toStdString() + "/run";
  const int errFd = open(err, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The child reports a step that failed before the probe runs on this
  // pipe; it closes unread (close-on-exec) when the probe starts.
  int report[2];
  if (errFd < 0 || pipe2(report, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot open " << err << " or a pipe";
    if (errFd >= 0) close(errFd);
    return -1;
  }
  struct Failed {
    int step;  // 0 the folder, 1 the groups, 2 the group, 3 the user, 4 the start
    int error;
  };
  // Made before the fork: the child allocates nothing.
  std::string path = probe;
  char* args[] = {path.data(), const_cast<char*>(player), const_cast<char*>("1"), nullptr};
  char platform[] = "QT_QPA_PLATFORM=offscreen";
  char* env[] = {platform, const_cast<char*>(homeVar.c_str()), const_cast<char*>(runVar.c_str()),
                 nullptr};
  const pid_t pid = fork();
  if (pid < 0) {
    close(errFd);
    close(report[0]);
    close(report[1]);
    return -1;
  }
  if (pid == 0) {
    close(report[0]);
    dup2(errFd, 2);
    close(0);  // the probe ends (and saves) as soon as it has played
    umask(mask);
    Failed failed = {0, 0};
    auto fail = [&](int step) {
      failed = {step, errno};
      if (write(report[1], &failed, sizeof failed) < 0) {
      }
      _exit(127);
    };
    if (chdir(dir) != 0) fail(0);
    if (setgroups(groups.size(), groups.data()) != 0) fail(1);
    if (setresgid(gid, gid, gid) != 0) fail(2);
    if (setresuid(uid, uid, uid) != 0) fail(3);
    execve(path.c_str(), args, env);
    fail(4);
  }
  close(report[1]);
  Failed failed = {};
  ssize_t got;
  while ((got = read(report[0], &failed, sizeof failed)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got == ssize_t(sizeof failed)) {
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string where = failed.step == 0   ? QDir::current()
                                                       .absoluteFilePath(QString::fromLocal8Bit(dir))
                                                       .toStdString()
                              : failed.step == 4 ? probe
                                                 : std::string();
    static const char* const kSteps[] = {"enter the folder", "take the groups", "take the group",
                                         "become the user", "start"};
    std::string why = std::string("the probe could not ") + kSteps[failed.step] +
                      (where.empty() ? "" : " " + where) + " as user " + std::to_string(uid) +
                      ": " + std::strerror(failed.error);
    if (failed.error == EACCES && !where.empty()) {
      const std::string closed = ClosedOnTheWay(where, uid, gid, groups);
      if (!closed.empty()) why += "; " + closed;
    }
    why += "\n";
    if (write(errFd, why.data(), why.size()) < 0) {
    }
    close(errFd);
    ADD_FAILURE() << why;
    return -1;
  }
  close(errFd);
  return pid;
}

inline int RunProbeAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const char* dir,
               const char* player, const char* err, mode_t mask = 022) {
  const pid_t pid = StartProbeAs(uid, gid, groups, dir, player, err, mask);
  return pid < 0 ? -2 : WaitFor(pid, 30);
}

inline std::string Text(const char* path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace hall
