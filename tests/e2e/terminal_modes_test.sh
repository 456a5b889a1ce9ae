#!/usr/bin/env bash
# The terminal is left as found: VFE and the installer run in a pseudo-terminal of
# 80x25 until their menu is up and end normally (Alt-X; VFE also by one Esc on its
# menu bar); everything they wrote is read, and every mode they switched on (DEC
# private modes such as the mouse, the alternate screen, the meta key ?1036 and the
# cursor keys, the keypad, modifyOtherKeys, the kitty keyboard protocol) is switched
# off again after it was last switched on; the cursor, hidden while they run, is shown.
# $1 = build directory, $2 = source directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?build directory}" && pwd)
command -v python3 >/dev/null || { echo "python3 not installed"; exit 1; }
[ -f "$build/demo/shared/veldo.ini" ] || { echo "demo not built: $build/demo"; exit 1; }
[ -x "$build/dist/install" ] || { echo "distribution not built: $build/dist"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$build/demo/shared" "$tmp/SHARED"
cp -r "$build/demo/project" "$tmp/PROJ"
mkdir -p "$tmp/A"
cp -a "$build/dist/." "$tmp/A/"

python3 - "$build" "$tmp" <<'PY'
import os, pty, re, select, signal, struct, sys, termios, fcntl, time

build, tmp = sys.argv[1], sys.argv[2]
failures = 0

def run(argv, cwd, env, steps):
    """Runs argv in a pty; steps: (text to wait for, bytes to send). Returns all output."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execve(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.kill(pid, signal.SIGWINCH)
    out = b""
    def read_for(seconds, until=None):
        nonlocal out
        end = time.time() + seconds
        while time.time() < end:
            r, _, _ = select.select([fd], [], [], 0.1)
            if r:
                try:
                    data = os.read(fd, 65536)
                except OSError:
                    return False
                if not data:
                    return False
                out += data
                if until is not None and until in out:
                    return True
        return until is None
    for want, send in steps:
        if not read_for(10, want.encode()):
            print("FAIL: %s never showed %r" % (argv[0], want))
            break
        time.sleep(0.3)
        os.write(fd, send)
    read_for(5)
    try:
        _, status = os.waitpid(pid, 0)
    except ChildProcessError:
        status = -1
    os.close(fd)
    return out, status

def unreset_modes(out):
    """The modes switched on and not off again after it, as readable names."""
    last = {}
    for m in re.finditer(rb"\x1b\[\?([0-9;]+)([hl])", out):
        for n in m.group(1).split(b";"):
            last["?" + n.decode()] = (m.group(2) == b"h", m.start())
    for on, off, name in ((rb"\x1b\[>4;[12]m", rb"\x1b\[>4;0m|\x1b\[>4m", "modifyOtherKeys"),
                          (rb"\x1b\[>[0-9]+u", rb"\x1b\[<[0-9]*u", "kitty keyboard"),
                          (rb"\x1b=", rb"\x1b>", "keypad")):
        ons = [m.start() for m in re.finditer(on, out)]
        offs = [m.start() for m in re.finditer(off, out)]
        if ons:
            last[name] = (not offs or max(offs) < max(ons), 0)
    # The cursor's mode is on in a terminal as found: hidden at the end is the fault.
    if "?25" in last:
        last["?25 (the cursor hidden)"] = (not last.pop("?25")[0], 0)
    return sorted(k for k, (still_on, _) in last.items() if still_on)

base = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "TERM": "xterm-256color", "ESCDELAY": "25",
        "HOME": tmp, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
vfe_env = dict(base, VELDO_DRIVES="C:=" + tmp, VELDOFILES="C:\\SHARED")
cases = [
    ("VFE, Alt-X", [build + "/bin/VFE"], tmp + "/PROJ", vfe_env, [("MAKE", b"\x1bx")]),
    ("VFE, Esc on the menu bar", [build + "/bin/VFE"], tmp + "/PROJ", vfe_env, [("MAKE", b"\x1b")]),
    ("the installer, Alt-X", [tmp + "/A/install"], tmp, dict(base, VELDO_DRIVES="C:=%s;A:=%s/A" % (tmp, tmp)),
     [("UnZIP", b"\r"), ("FULL INSTALLATION CHOICES", b"\x1bx")]),
]
for name, argv, cwd, env, steps in cases:
    out, status = run(argv, cwd, env, steps)
    left = unreset_modes(out)
    code = os.waitstatus_to_exitcode(status) if status != -1 else status
    if code != 0:
        print("FAIL: %s: exit status %s" % (name, code)); failures += 1
    elif not re.search(rb"\x1b\[\?(1049|47|1047)h", out):
        print("FAIL: %s: never switched to the alternate screen (output not read?)" % name); failures += 1
    elif left:
        print("FAIL: %s left on: %s" % (name, ", ".join(left))); failures += 1
    else:
        print("ok: %s: every mode switched on was switched off" % name)
sys.exit(1 if failures else 0)
PY
