#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The program's command line and its start without a display, run on the built executable:

    command_line.py QUORLANE VERSION QT_PLUGIN_DIR

--help and --version answer without a display and exit 0; anything else on the command line is
refused with status 1; with no usable display the program says so in one line and exits 1,
where Qt on its own aborts; so it does for a display server that takes the connection and never
answers (within the bound the program sets), where Qt waits for ever, and for a Wayland desktop
without Qt's Wayland plugin (a copy of the program whose qt.conf names a plugin folder without
it, the folder QT_PLUGIN_DIR otherwise holds). Qt settings from the environment, on an X server of the suite's own:
one that cannot mean anything is ignored with one line and the program starts as if it were
unset; a scale that makes a window unreadable or larger than the screen, and a platform that
names no plugin, are refused in one line with status 1; none of them hangs. Prints one line per
case and fails when any case fails."""

import contextlib
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

from processes import xvfb  # an Xvfb of our own, as every suite starts one
from pathlib import Path

# How long the program lets a display server that took the connection take to answer
# (kDisplayAnswerSeconds); a run ends well within it plus MARGIN, or it hangs.
ANSWER_WITHIN = 5
MARGIN = 25

EXPECTED_HELP = """Usage: {exe} [options]
Quorlane keeps a register of the Kelvaro bank's clients and reports on it.

Options:
  -h, --help     Displays help on commandline options.
  -v, --version  Displays version information.
"""


def bare_env(**extra):
    """The environment without any display, plus `extra` (None removes a name)."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    for k, v in extra.items():
        if v is None:
            env.pop(k, None)
        else:
            env[k] = v
    return env


def free_display_number():
    """A display number with no X server behind it (no socket)."""
    n = 150
    while Path(f"/tmp/.X11-unix/X{n}").exists() or Path(f"/tmp/.X{n}-lock").exists():
        n += 1
    return n


def listening(family, address):
    """A socket listening at address (OSError when it is taken)."""
    listener = socket.socket(family, socket.SOCK_STREAM)
    try:
        listener.bind(address)
        listener.listen(16)
    except OSError:
        listener.close()
        raise
    return listener


@contextlib.contextmanager
def silent_server(listener):
    """Accepts every connection on listener and never says a word: a stopped or hung display
    server, as a client sees it. Closes the listener and what it accepted at the end."""
    listener.settimeout(0.1)  # so the accepting thread sees the end
    accepted, done = [], threading.Event()

    def accept():
        while not done.is_set():
            try:
                accepted.append(listener.accept()[0])
            except socket.timeout:
                pass

    thread = threading.Thread(target=accept)
    thread.start()
    try:
        yield
    finally:
        done.set()
        thread.join()
        listener.close()
        for connection in accepted:
            connection.close()


@contextlib.contextmanager
def silent_x_display_unix():
    """A silent server on the unix socket of a free display number, whose lock file it holds as an
    X server does (so no Xvfb of another test takes the number); yields the DISPLAY."""
    n = free_display_number()
    while True:
        try:
            lock = os.open(f"/tmp/.X{n}-lock", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            break
        except FileExistsError:
            n += 1
    socket_path = Path(f"/tmp/.X11-unix/X{n}")
    try:
        os.write(lock, f"{os.getpid():10d}\n".encode())
        os.close(lock)
        with silent_server(listening(socket.AF_UNIX, str(socket_path))):
            yield f":{n}"
    finally:
        socket_path.unlink(missing_ok=True)
        Path(f"/tmp/.X{n}-lock").unlink(missing_ok=True)


@contextlib.contextmanager
def silent_x_display_tcp():
    """A silent server on the TCP port of a free display number on 127.0.0.1; yields the DISPLAY."""
    for n in range(150, 400):
        try:
            listener = listening(socket.AF_INET, ("127.0.0.1", 6000 + n))
        except OSError:
            continue
        with silent_server(listener):
            yield f"127.0.0.1:{n}"
        return
    raise RuntimeError("no free TCP port for an X display number")


def silent_displays(exe, case):
    """A display server that takes the connection and never answers: the program waits no longer
    than its bound, then says so in one line naming the display and exits 1."""
    with tempfile.TemporaryDirectory(prefix="quorlane-silent-") as runtime:
        os.chmod(runtime, 0o700)

        @contextlib.contextmanager
        def silent_wayland():
            path = Path(runtime, "quorlane-silent")
            try:
                with silent_server(listening(socket.AF_UNIX, str(path))):
                    yield path.name
            finally:
                path.unlink(missing_ok=True)

        # name, the server, the environment for its address, what the line names
        cases = [
            ("X display on a unix socket", silent_x_display_unix,
             lambda d: bare_env(DISPLAY=d, XDG_RUNTIME_DIR=runtime), 'the X display "{}" named by DISPLAY'),
            ("X display over TCP", silent_x_display_tcp,
             lambda d: bare_env(DISPLAY=d, XDG_RUNTIME_DIR=runtime), 'the X display "{}" named by DISPLAY'),
            ("Wayland display, QT_QPA_PLATFORM=wayland", silent_wayland,
             lambda d: bare_env(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=d, XDG_RUNTIME_DIR=runtime),
             'the Wayland display "{}" named by WAYLAND_DISPLAY'),
            ("Wayland display, Wayland session", silent_wayland,
             lambda d: bare_env(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="KDE", WAYLAND_DISPLAY=d,
                                XDG_RUNTIME_DIR=runtime),
             'the Wayland display "{}" named by WAYLAND_DISPLAY'),
        ]
        for name, server, env_for, named in cases:
            with server() as display:
                r = run_to_end(exe, env_for(display), f"silent {name}: ends", case)
                if r is None:
                    continue
                lines = r.stderr.splitlines()
                case(f"silent {name}: one line, status 1", r.returncode == 1 and len(lines) == 1
                     and lines[0].startswith("quorlane: " + named.format(display))
                     and f"did not answer within {ANSWER_WITHIN} seconds" in lines[0],
                     f"status {r.returncode}, stderr {r.stderr!r}")


def without_wayland_plugin(exe, plugin_dir, socket_name, runtime, case):
    """A Wayland desktop where Qt's Wayland plugin is not installed: a copy of the program beside a
    qt.conf that names a plugin folder of its own, every plugin Qt has linked in but the Wayland
    platforms. The same copy with them linked too must start, or the folder is what fails."""
    platforms = Path(plugin_dir, "platforms")
    with tempfile.TemporaryDirectory(prefix="quorlane-no-wayland-plugin-") as top:
        for variant in ("without", "with"):
            plugins = Path(top, variant, "plugins")
            (plugins / "platforms").mkdir(parents=True)
            for kind in Path(plugin_dir).iterdir():
                if kind.name != "platforms":
                    (plugins / kind.name).symlink_to(kind)
            for plugin in platforms.iterdir():
                if variant == "with" or not plugin.name.startswith("libqwayland"):
                    (plugins / "platforms" / plugin.name).symlink_to(plugin)
            bin_dir = Path(top, variant, "bin")
            bin_dir.mkdir()
            shutil.copy2(exe, bin_dir / "quorlane")
            (bin_dir / "qt.conf").write_text(f"[Paths]\nPlugins={plugins}\n")
        copy, copy_with = Path(top, "without", "bin", "quorlane"), Path(top, "with", "bin", "quorlane")
        # No plugin folder of the caller's either.
        here = dict(XDG_RUNTIME_DIR=runtime, QT_PLUGIN_PATH=None, QT_QPA_PLATFORM_PLUGIN_PATH=None)
        session = dict(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="KDE", WAYLAND_DISPLAY=socket_name, **here)
        plugin_missing = ("Qt's Wayland platform plugin \"wayland\" is not installed, which the Wayland display "
                          f'"{socket_name}" named by WAYLAND_DISPLAY needs')
        # name, the environment, what the one line says
        cases = [
            ("Wayland session", bare_env(**session), (plugin_missing, "install the package qt6-wayland")),
            ("only WAYLAND_DISPLAY", bare_env(WAYLAND_DISPLAY=socket_name, **here),
             ("DISPLAY is not set", plugin_missing, "install the package qt6-wayland")),
            ("QT_QPA_PLATFORM=wayland", bare_env(QT_QPA_PLATFORM="wayland", **session),
             ('QT_QPA_PLATFORM="wayland" names no platform plugin installed here (', "the package qt6-wayland")),
        ]
        for name, env, said in cases:
            r = run_to_end(str(copy), env, f"no Wayland plugin, {name}: ends", case)
            if r is None:
                continue
            lines = r.stderr.splitlines()
            case(f"no Wayland plugin, {name}: one line, status 1", r.returncode == 1 and len(lines) == 1
                 and lines[0].startswith("quorlane: ") and all(s in lines[0] for s in said),
                 f"status {r.returncode}, stderr {r.stderr!r}")
        stays_up(str(copy_with), bare_env(**session), "the same copy with the Wayland plugins starts there", case)


def run(exe, args, env, timeout=30):
    return subprocess.run([exe, *args], env=env, capture_output=True, text=True, timeout=timeout)


def run_to_end(exe, env, name, case, timeout=ANSWER_WITHIN + MARGIN):
    """Runs the program with no arguments; None, and the case failed, when it does not end."""
    try:
        return run(exe, [], env, timeout=timeout)
    except subprocess.TimeoutExpired:
        case(name, False, f"still running after {timeout} s")
        return None


def mapped_window_size(display, pid):
    """Width and height of the program's first mapped window, or None while it has none."""
    env = bare_env(DISPLAY=display)
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                           capture_output=True, text=True).stdout.split()
    if not found:
        return None
    info = subprocess.run(["xwininfo", "-id", found[0]], env=env, capture_output=True, text=True).stdout
    size = re.search(r"Width: (\d+).*Height: (\d+)", info, re.S)
    return (int(size.group(1)), int(size.group(2))) if size else None


def start_and_show(exe, env, display, hang_limit=60):
    """Starts the program and waits for its first window (the limit only catches a hang); returns
    (the window's size or None, its exit status if it ended, what it wrote on stderr)."""
    with tempfile.TemporaryFile("w+") as err:
        proc = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=err, text=True)
        size = None
        deadline = time.monotonic() + hang_limit
        while proc.poll() is None and size is None and time.monotonic() < deadline:
            size = mapped_window_size(display, proc.pid)
            if size is None:
                time.sleep(0.05)
        status = proc.poll()
        if status is None:
            proc.terminate()
            proc.wait(10)
        err.seek(0)
        return size, status, err.read()


def qt_settings(exe, case):
    """Bad Qt settings from the environment, on an X server whose screen is 1280x1024."""
    if not (shutil.which("Xvfb") and shutil.which("xdotool") and shutil.which("xwininfo")):
        print("skip Qt settings: no Xvfb, xdotool or xwininfo")
        return
    main_window = (674, 346)
    # Ignored, one line naming the setting: the program shows its windows at their own size.
    ignored = [("QT_SCALE_FACTOR", v) for v in ("0", "-1", "nan", "inf", "-inf", "abc", "1,5")] + \
              [("QT_SCREEN_SCALE_FACTORS", v) for v in ("0", "abc", "1.5;0", "HDMI-1=nan")] + \
              [("QT_FONT_DPI", v) for v in ("0", "-96", "abc", "96.5")]
    # Refused with status 1 and one line saying why.
    refused = [
        ({"QT_SCALE_FACTOR": "0.01"}, "too small to read"),
        ({"QT_SCALE_FACTOR": "0.3"}, "too small to read"),
        ({"QT_SCALE_FACTOR": "3"}, "more than the whole screen (1280x1024 pixels) holds"),
        ({"QT_SCALE_FACTOR": "100"}, "more than the whole screen"),
        ({"QT_SCALE_FACTOR": "1e308"}, "more than the whole screen"),
        ({"QT_SCREEN_SCALE_FACTORS": "5"}, "more than the whole screen"),
        ({"QT_FONT_DPI": "100000"}, "more than the whole screen"),
        ({"QT_FONT_DPI": "0x186A0"}, "more than the whole screen"),
        # Below 5 dots per inch a caption is less than half a pixel: drawn 0 pixels high.
        ({"QT_FONT_DPI": "1"}, "its captions 0 pixels high: too small to read"),
        ({"QT_FONT_DPI": "2"}, "its captions 0 pixels high: too small to read"),
        ({"QT_FONT_DPI": "4"}, "its captions 0 pixels high: too small to read"),
        ({"QT_QPA_PLATFORM": "nonsense"}, 'QT_QPA_PLATFORM="nonsense" names no platform plugin installed here'),
        ({"QT_QPA_PLATFORM": "nonsense;wrong:arg"}, "names no platform plugin installed here"),
        ({"QT_QPA_PLATFORM": ";"}, "names no platform plugin installed here"),
    ]
    # Starting as usual, without a word of ours.
    # Qt reads QT_FONT_DPI as C does with base 0: 0xC0 and 0300 are 192, twice 96.
    fine = [({"QT_SCALE_FACTOR": "2"}, (1348, 692)), ({"QT_SCALE_FACTOR": "0.6"}, (404, 208)),
            ({"QT_FONT_DPI": "192"}, (1348, 692)), ({"QT_FONT_DPI": "0xC0"}, (1348, 692)),
            ({"QT_FONT_DPI": "0300"}, (1348, 692)),
            ({"QT_SCALE_FACTOR": ""}, main_window), ({"QT_QPA_PLATFORM": "XCB"}, main_window),
            ({"QT_QPA_PLATFORM": "nonsense;xcb"}, main_window)]
    with xvfb(1280, 1024) as (display, _), tempfile.TemporaryDirectory(prefix="quorlane-settings-") as runtime:
        os.chmod(runtime, 0o700)

        def env_with(settings):
            return bare_env(DISPLAY=display, XDG_RUNTIME_DIR=runtime, **{"QT_QPA_PLATFORM": "xcb", **settings})

        for name, value in ignored:
            size, status, err = start_and_show(exe, env_with({name: value}), display)
            ours = [line for line in err.splitlines() if line.startswith("quorlane:")]
            case(f"{name}={value!r} ignored with one line", status is None and size == main_window
                 and len(ours) == 1 and ours[0].startswith(f'quorlane: {name}="{value}" is not ')
                 and ours[0].endswith("; it is ignored."),
                 f"window {size}, status {status}, stderr {err!r}")
        for settings, reason in refused:
            size, status, err = start_and_show(exe, env_with(settings), display)
            lines = err.splitlines()
            case(f"{settings} refused in one line, status 1", status == 1 and size is None and len(lines) == 1
                 and lines[0].startswith("quorlane: ") and reason in lines[0],
                 f"window {size}, status {status}, stderr {err!r}")
        for settings, expected in fine:
            size, status, err = start_and_show(exe, env_with(settings), display)
            case(f"{settings} starts with its window at {expected[0]}x{expected[1]}",
                 status is None and size == expected and "quorlane:" not in err,
                 f"window {size}, status {status}, stderr {err!r}")


def x_server_goes_away(exe, case):
    """The X server dies under the running program: it says so and exits 1, as Qt makes it, and
    leaves no sanitizer report (in the sanitizer build the status would be 86)."""
    if not (shutil.which("Xvfb") and shutil.which("xdotool") and shutil.which("xwininfo")):
        print("skip X server going away: no Xvfb, xdotool or xwininfo")
        return
    with xvfb(1280, 1024) as (display, server), tempfile.TemporaryDirectory(prefix="quorlane-x-gone-") as runtime, \
            tempfile.TemporaryFile("w+") as err:
        os.chmod(runtime, 0o700)
        proc = subprocess.Popen([exe], env=bare_env(DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb"),
                                stdout=subprocess.DEVNULL, stderr=err, text=True)
        deadline = time.monotonic() + 60  # only a hang detector
        while proc.poll() is None and mapped_window_size(display, proc.pid) is None and time.monotonic() < deadline:
            time.sleep(0.05)
        server.kill()
        server.wait(10)
        try:
            status = proc.wait(60)
        except subprocess.TimeoutExpired:
            proc.kill()
            status = proc.wait()
        err.seek(0)
        text = err.read()
        case("the X server going away: status 1, says the connection broke, no sanitizer report",
             status == 1 and "The X11 connection broke" in text and "Sanitizer" not in text,
             f"status {status}, stderr {text!r}")


def stays_up(exe, env, name, case):
    """Starts the program; it must still run after a few seconds, and end on SIGTERM."""
    proc = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        proc.wait(3)
        case(name, False, f"exited with {proc.returncode}: {proc.stderr.read()!r}")
        return None
    except subprocess.TimeoutExpired:
        proc.terminate()
        status = proc.wait(10)
        case(name, True)
        return status


def main(argv):
    exe, version, plugin_dir = argv[1], argv[2], argv[3]
    failures = []

    def case(name, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} {name}{'' if ok else ': ' + detail}", flush=True)
        if not ok:
            failures.append(name)

    for args in (["--help"], ["-h"]):
        r = run(exe, args, bare_env())
        case(f"{args[0]} without a display", r.returncode == 0 and r.stdout == EXPECTED_HELP.format(exe=exe)
             and r.stderr == "", f"status {r.returncode}, stdout {r.stdout!r}, stderr {r.stderr!r}")
    for args in (["--version"], ["-v"]):
        r = run(exe, args, bare_env())
        case(f"{args[0]} without a display", r.returncode == 0 and r.stdout == f"quorlane {version}\n" and r.stderr == "",
             f"status {r.returncode}, stdout {r.stdout!r}, stderr {r.stderr!r}")

    refused = [(["--bogus"], "Unknown option 'bogus'.\n"),
               (["-platform", "xcb"], "Unknown option 'platform'.\n"),
               (["--help-all"], "Unknown option 'help-all'.\n"),
               (["report.txt"], "Unexpected argument 'report.txt'.\n")]
    for args, message in refused:
        r = run(exe, args, bare_env())
        case(f"{' '.join(args)} refused", r.returncode == 1 and r.stderr == message and r.stdout == "",
             f"status {r.returncode}, stderr {r.stderr!r}")

    with tempfile.TemporaryDirectory(prefix="quorlane-no-display-") as runtime:
        os.chmod(runtime, 0o700)
        # What each line must say: what is missing, and how to get a display (a virtual X server
        # that picks a free display number, never a fixed one that may be taken).
        no_x, no_x_empty = "DISPLAY is not set", "DISPLAY is empty"
        no_wayland, x_server = "cannot reach the Wayland display", "xvfb-run -a quorlane"
        no_display = [
            ("DISPLAY unset", bare_env(), (no_x, x_server), (no_wayland,)),
            ("DISPLAY empty", bare_env(DISPLAY=""), (no_x_empty, x_server), (no_x, no_wayland)),
            ("DISPLAY naming no server", bare_env(DISPLAY=f":{free_display_number()}"),
             ("cannot open the X display", x_server), (no_wayland,)),
            ("DISPLAY on an unknown host", bare_env(DISPLAY="quorlane-no-such-host.invalid:0"),
             ("cannot open the X display", x_server), ()),
            ("Wayland with no compositor", bare_env(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="quorlane-none",
                                                    XDG_RUNTIME_DIR=runtime),
             (no_wayland + ' "quorlane-none"', "WAYLAND_DISPLAY at a running compositor"), (no_x, x_server)),
            ("Wayland session, nothing running", bare_env(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="KDE",
                                                          XDG_RUNTIME_DIR=runtime), (no_wayland,), (no_x,)),
            # Neither platform named: X is tried first, and the Wayland socket the user named is
            # missing too.
            ("WAYLAND_DISPLAY with no compositor, no X", bare_env(WAYLAND_DISPLAY="quorlane-none",
                                                                  XDG_RUNTIME_DIR=runtime),
             (no_x, no_wayland + ' "quorlane-none"', x_server, "WAYLAND_DISPLAY at a running compositor"), ()),
        ]
        for name, env, said, unsaid in no_display:
            r = run(exe, [], env)
            lines = r.stderr.splitlines()
            case(f"{name}: one line, status 1", r.returncode == 1 and len(lines) == 1
                 and all(s in lines[0] for s in said) and not any(s in lines[0] for s in unsaid)
                 and "quorlane" in lines[0] and "Reinstalling" not in r.stderr,
                 f"status {r.returncode}, stderr {r.stderr!r}")

    # A Wayland compositor of our own (headless weston): the check lets the program start there.
    if shutil.which("weston"):
        with tempfile.TemporaryDirectory(prefix="quorlane-wayland-") as runtime:
            os.chmod(runtime, 0o700)
            socket = f"quorlane-cli-{os.getpid()}"
            weston = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={socket}",
                                       "--use-pixman", "--idle-time=0"], env=bare_env(XDG_RUNTIME_DIR=runtime),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                deadline = time.monotonic() + 20
                while not Path(runtime, socket).exists() and time.monotonic() < deadline and weston.poll() is None:
                    time.sleep(0.05)
                env = bare_env(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket, XDG_RUNTIME_DIR=runtime)
                stays_up(exe, env, "starts on a Wayland compositor", case)
                # Only a compositor, no X server and no platform named: Qt falls back to Wayland.
                env = bare_env(WAYLAND_DISPLAY=socket, XDG_RUNTIME_DIR=runtime)
                stays_up(exe, env, "starts on a Wayland compositor with nothing but WAYLAND_DISPLAY", case)
                without_wayland_plugin(exe, plugin_dir, socket, runtime, case)
            finally:
                weston.terminate()
                weston.wait(10)
    else:
        case("starts on a Wayland compositor", False, "weston is not installed (tools/install-deps.sh installs it)")

    silent_displays(exe, case)
    qt_settings(exe, case)
    x_server_goes_away(exe, case)

    # A platform that needs no display still starts (it runs until it is stopped).
    status = stays_up(exe, bare_env(QT_QPA_PLATFORM="offscreen"), "starts offscreen", case)
    if status is not None:
        case("SIGTERM ends it with the signal's status", status == -15, f"status {status}")

    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
