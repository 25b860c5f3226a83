#!/usr/bin/python3
# Reads the program's strace (one file per task, from strace -ff) and checks that it started no
# process, opened no socket but local ones, and created or wrote no file of its own.
#   check_trace.py TRACE_PREFIX PROGRAM [ALLOWED_DIR...]
# ALLOWED_DIR: folders whose files belong to the system libraries (the font cache, Qt's
# runtime folder); what is created or written there is listed, and allowed.

import glob
import os
import re
import sys

WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")
# Devices are no files of the program's own; /dev/shm is a file system like any other.
DEVICES = ("/dev/null", "/dev/zero", "/dev/full", "/dev/random", "/dev/urandom", "/dev/tty", "/dev/dri/")
CHANGES_PATH = {
    "mkdir", "mkdirat", "rmdir", "unlink", "unlinkat", "rename", "renameat", "renameat2", "link", "linkat",
    "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "chown", "fchownat", "mknod", "mknodat", "utimensat",
}
LINE = re.compile(r"^(?P<call>[a-z0-9_]+)\((?P<args>.*)\)\s+=\s+(?P<ret>-?\d+|\?|0x[0-9a-f]+)")


def strings(args):
    return re.findall(r'"((?:[^"\\]|\\.)*)"', args)


def allowed(path, dirs):
    # A relative path is relative to a folder the trace does not show, so it is never allowed.
    if not path.startswith("/"):
        return False
    path = os.path.normpath(path)
    if path.startswith(DEVICES):
        return True
    return any(path == d or path.startswith(d + "/") for d in dirs)


def main():
    prefix, program = sys.argv[1], os.path.realpath(sys.argv[2])
    dirs = [os.path.normpath(d) for d in sys.argv[3:]]
    files = sorted(glob.glob(prefix + ".*"), key=lambda f: int(f.rsplit(".", 1)[1]))
    if not files:
        print(f"FAIL: no trace at {prefix}.*")
        return 1
    problems, notes = [], []
    tasks = len(files)
    threads = execs = 0
    families = {}
    exited = None
    # The task that ran the program is the one whose trace begins with its execve.
    main_task = next((f for f in files if open(f, encoding="utf-8", errors="replace").readline().startswith("execve(")), files[0])
    for name in files:
        with open(name, encoding="utf-8", errors="replace") as trace:
            for raw in trace:
                raw = raw.rstrip("\n")
                m = re.match(r"^\+\+\+ exited with (\d+) \+\+\+", raw)
                if m and name == main_task:
                    exited = int(m.group(1))
                    continue
                m = LINE.match(raw)
                if not m:
                    continue
                call, args, ret = m.group("call"), m.group("args"), m.group("ret")
                failed = ret.startswith("-")
                if call in ("execve", "execveat"):
                    execs += 1
                    target = strings(args)[0] if strings(args) else "?"
                    if execs > 1 or os.path.realpath(target) != program or failed:
                        problems.append(f"started a program: {raw}")
                elif call in ("fork", "vfork"):
                    problems.append(f"forked a process: {raw}")
                elif call in ("clone", "clone3"):
                    if failed:
                        continue
                    if "CLONE_THREAD" in args:
                        threads += 1
                    else:
                        problems.append(f"made a process, not a thread: {raw}")
                elif call in ("socket", "socketpair"):
                    family = args.split(",")[0].strip()
                    families[family] = families.get(family, 0) + 1
                    if family not in ("AF_UNIX", "AF_LOCAL"):
                        problems.append(f"opened a socket that is not local: {raw}")
                elif call in ("connect", "bind", "sendto", "sendmsg"):
                    m2 = re.search(r"sa_family=(AF_[A-Z0-9]+)", args)
                    if m2 and m2.group(1) not in ("AF_UNIX", "AF_LOCAL"):
                        problems.append(f"addressed a socket that is not local: {raw}")
                elif call in ("open", "openat", "openat2", "creat"):
                    names = strings(args)
                    if failed or not names:
                        continue
                    if call == "creat" or any(flag in args for flag in WRITE_FLAGS):
                        (notes if allowed(names[0], dirs) else problems).append(f"opened for writing: {raw}")
                elif call in CHANGES_PATH:
                    if failed:
                        continue
                    ok = all(allowed(path, dirs) for path in strings(args))
                    (notes if ok else problems).append(f"changed the file system: {raw}")
    sockets = ", ".join(f"{count} {family}" for family, count in sorted(families.items())) or "none"
    print(f"trace: {tasks} tasks ({threads} threads started), {execs} execve, sockets: {sockets}")
    for note in notes:
        print(f"allowed (system library's own folder): {note}")
    if exited is None:
        problems.append("the trace does not reach the program's exit")
    elif exited != 0:
        problems.append(f"the program exited with {exited}")
    for problem in problems:
        print(f"FAIL: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
