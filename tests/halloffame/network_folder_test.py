#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The hall of fame in a network folder: a folder of the test's own, served
# by an SSH server the test starts on a free port of this machine with keys
# of its own, mounted with sshfs once or twice (two mounts stand for two
# computers). Copies of the program (the probe: the real window, a player
# winning game 1) all play, then all end at the same moment, half of them
# through each mount; every result must be in the file or, where a save
# could not have the lock in time, kept aside: none lost.
#   network_folder_test.py PLAYER_PROBE [COPIES ROUNDS]...
# Without pairs: 2 and 10 copies, one round each, through one mount and
# through two. With ZAM_SEPARATE_USERS=1 every copy runs as a user of its
# own (user numbers no account uses), through mounts open to all users. Prints one line a round: copies, mounts, results in the file,
# kept aside, lost, the longest save. Exits 77 (skipped) where it cannot
# run: not root, no sshd, sshfs or /dev/fuse.
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("skipped:", why)
    sys.exit(SKIP)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def names_in(path):
    """The players' names in a file of 56-byte records, read from the layout."""
    try:
        data = open(path, "rb").read()
    except OSError:
        return []
    return [data[i + 1:i + 1 + data[i]].decode("latin-1")
            for i in range(0, len(data) - 55, 56) if data[i] <= 10]


class Server:
    def __init__(self, work):
        self.work = work
        self.sshd = None
        self.mounts = []
        for key in ("host", "user"):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                            os.path.join(work, key)], check=True)
        shutil.copy(os.path.join(work, "user.pub"), os.path.join(work, "authorized"))
        self.port = free_port()
        with open(os.path.join(work, "sshd_config"), "w") as f:
            f.write(f"Port {self.port}\nListenAddress 127.0.0.1\n"
                    f"HostKey {work}/host\nAuthorizedKeysFile {work}/authorized\n"
                    "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                    f"PidFile {work}/sshd.pid\nStrictModes no\nUsePAM no\n"
                    "Subsystem sftp internal-sftp\n")
        sshd = ["/usr/sbin/sshd", "-D", "-e", "-f", os.path.join(work, "sshd_config")]
        if not os.path.isdir("/run/sshd"):
            # sshd wants its privilege separation folder, which the test may
            # not make on the machine: in a mount namespace of its own, /run
            # is an empty memory filesystem where it is made.
            if subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                              stderr=subprocess.DEVNULL).returncode != 0:
                raise RuntimeError("no /run/sshd, and no mount namespace of its own to make one in")
            sshd = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                    'mount -t tmpfs tmpfs /run && mkdir -m 755 /run/sshd && exec "$@"', "sh"] + sshd
        self.sshd = subprocess.Popen(sshd, stderr=open(os.path.join(work, "sshd.log"), "w"))
        for _ in range(100):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", self.port)) == 0:
                    return
            if self.sshd.poll() is not None:
                break
            time.sleep(0.1)
        raise RuntimeError("sshd did not start: " + open(os.path.join(work, "sshd.log")).read())

    def mount(self, remote, local, everyone=False):
        os.makedirs(local)
        subprocess.run(["sshfs", f"root@127.0.0.1:{remote}", local, "-p", str(self.port)] +
                       (["-o", "allow_other"] if everyone else []) + [
                        "-o", f"IdentityFile={self.work}/user", "-o", "StrictHostKeyChecking=no",
                        "-o", "UserKnownHostsFile=/dev/null", "-o", "BatchMode=yes",
                        "-o", "LogLevel=ERROR"], check=True, timeout=30)
        self.mounts.append(local)

    def close(self):
        for m in self.mounts:
            subprocess.run(["fusermount3", "-u", "-z", m], stderr=subprocess.DEVNULL)
        if self.sshd:
            self.sshd.kill()
            self.sshd.wait()


def play_round(probe, work, folders, copies, tag, users=False):
    """Copies that play, then end at once; returns (in file, kept aside, lost, longest save)."""
    players = []
    for i in range(copies):
        name = f"{tag}{i}"[:10]
        runtime = os.path.join(work, f"run-{tag}{i}")  # Qt's runtime folder, the copy's own
        os.makedirs(runtime, mode=0o700)
        if users:
            os.chown(runtime, 61000 + i, 61000 + i)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=work, XDG_RUNTIME_DIR=runtime)
        command = [probe, name, "1"]
        if users:  # a user of its own: 61000 + i
            command = ["setpriv", f"--reuid={61000 + i}", f"--regid={61000 + i}",
                       "--clear-groups"] + command
        p = subprocess.Popen(command, cwd=folders[i % len(folders)], env=env,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=open(os.path.join(work, f"err-{name}.txt"), "w"))
        players.append((name, p))
    for name, p in players:
        line = p.stdout.readline()
        if b"ready" not in line:
            raise RuntimeError(f"{name} did not play: " + open(os.path.join(work, f"err-{name}.txt")).read())
    start = time.monotonic()
    for _, p in players:
        p.stdin.close()  # all end, and save, at once
    longest = 0.0
    for name, p in players:
        if p.wait(timeout=120) != 0:
            raise RuntimeError(f"{name} ended with {p.returncode}")
        longest = max(longest, time.monotonic() - start)
    server_folder = os.path.join(work, "srv")
    in_file = set(names_in(os.path.join(server_folder, "ZamScores")))
    aside = set()
    for entry in os.listdir(server_folder):
        if entry.startswith("ZamScores.unsaved-"):
            aside |= set(names_in(os.path.join(server_folder, entry)))
    wanted = {name for name, _ in players}
    return (len(wanted & in_file), len((wanted - in_file) & aside),
            len(wanted - in_file - aside), longest)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    probe = os.path.abspath(sys.argv[1])
    plan = [(int(a), int(b)) for a, b in zip(sys.argv[2::2], sys.argv[3::2])] or [(2, 1), (10, 1)]
    if os.geteuid() != 0:
        skip("needs root to start an SSH server and mount")
    for tool in ("/usr/sbin/sshd", shutil.which("sshfs"), shutil.which("fusermount3"),
                 shutil.which("ssh-keygen")):
        if not tool or not os.path.exists(tool):
            skip("sshd, sshfs or ssh-keygen is not installed")
    if not os.path.exists("/dev/fuse"):
        skip("no /dev/fuse here")
    work = tempfile.mkdtemp(prefix="zam-network-")
    os.chmod(work, 0o755)
    server = None
    failures = 0
    try:
        try:
            server = Server(work)
            srv = os.path.join(work, "srv")
            os.makedirs(srv)
            users = os.environ.get("ZAM_SEPARATE_USERS") == "1"
            if users:
                os.chmod(work, 0o777)  # runtime and error files of every user
            server.mount(srv, os.path.join(work, "one"), users)
            server.mount(srv, os.path.join(work, "two"), users)
        except (RuntimeError, subprocess.SubprocessError, OSError) as e:
            skip(f"no network folder could be set up here: {e}")
        for copies, rounds in plan:
            for mounts in (1, 2):
                folders = [os.path.join(work, "one"), os.path.join(work, "two")][:mounts]
                for r in range(rounds):
                    for entry in os.listdir(srv):  # a new hall of fame each round
                        os.unlink(os.path.join(srv, entry))
                    tag = f"P{copies}{mounts}{r}x"
                    in_file, aside, lost, longest = play_round(probe, work, folders, copies, tag,
                                                               users)
                    print(f"{copies} copies, {mounts} mount(s), round {r + 1}: {in_file} in the file, "
                          f"{aside} kept aside, {lost} lost, longest save {longest:.2f} s")
                    if lost:
                        failures += 1
                    if lost or aside:  # what the copies said
                        for entry in sorted(os.listdir(work)):
                            if entry.startswith("err-"):
                                text = open(os.path.join(work, entry)).read()
                                if text:
                                    print(entry, text, end="")
    finally:
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{'0 failed' if not failures else f'{failures} rounds lost results'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
