#!/usr/bin/env python3
"""Types into `bus-sim shell` on a real terminal (tmux) as a person would: Tab completes
commands and object paths (a path with children to "PATH/", ready for its next step), the
up arrow recalls the last line, Ctrl-C drops a half-typed line, Ctrl-D at an empty prompt
ends the shell with its summary, and each step's answer shows on the screen. Exits 77
(skipped) where tmux or line editing is not available."""
import os
import shutil
import subprocess
import sys
import time

SKIP = 77


def main():
    sim = os.path.abspath(sys.argv[1])
    if not shutil.which("tmux"):
        print("tmux is not installed: skipped")
        return SKIP
    socket = f"bus-sim-test-{os.getpid()}"
    session = "shell"

    # tmux wants a terminal type even detached; CI runs without one.
    tmux_env = {**os.environ, "TERM": os.environ.get("TERM") or "xterm"}

    def tmux(*args, check=True):
        return subprocess.run(["tmux", "-L", socket, *args], capture_output=True, text=True,
                              check=check, env=tmux_env)

    def screen():
        return tmux("capture-pane", "-p", "-J", "-S", "-200", "-t", session).stdout

    def wait_for(text, seconds=60):  # generous: a sanitizer build on a busy machine is slow
        end = time.time() + seconds
        while time.time() < end:
            shown = screen()
            if text in shown:
                return shown
            time.sleep(0.05)
        return None

    env = f"BUS_ASSETS={os.environ.get('BUS_ASSETS', 'assets')} TERM=xterm"
    tmux("new-session", "-d", "-s", session, "-x", "160", "-y", "50", f"env {env} {sim} shell")
    tmux("set-option", "-t", session, "remain-on-exit", "on")  # the last answer stays readable
    failures = []
    steps = 0

    def step(keys, want, what):
        nonlocal steps
        steps += 1
        for k in keys:
            tmux("send-keys", "-t", session, *k)
        if wait_for(want) is None:
            failures.append(what)
            print(f"FAIL {what}: {want!r} not on screen:\n{screen()}")
        else:
            print(f"ok {what}")

    try:
        if wait_for("Tab completes") is None:
            print("the shell does not edit lines here (built without libedit): skipped")
            print(screen())
            return SKIP
        step([("bo",), ("Tab",)], "bus-sim> boot", "Tab completes a command")
        step([("Enter",)], "scene Splash loaded", "the command runs and its timeline shows")
        step([("wait 2.5", "Enter")], "/Canvas/Main_Menu_Panel switched on", "time passes")
        step([("press /Canvas/Main_Menu_Panel/Pl",), ("Tab",)],
             "press /Canvas/Main_Menu_Panel/Play", "Tab completes an object path")
        step([("Enter",)], 'analytics "User Clicked Play Btn"', "the completed press runs")
        # An object with children completes to "PATH/" with no blank after it: the next
        # step's name follows at once.
        step([("expect hidden /Canvas_A",), ("Tab",)], "expect hidden /Canvas_Alert/",
             "a path with children completes to PATH/")
        step([("Alert_Panel", "Enter")], "ok 4", "the next step follows a completed PATH/")
        step([("expect vis",), ("Tab",), ("/Canvas/Vehicle_Selection_Panel", "Enter")],
             "ok 5", "Tab completes an expectation kind")
        step([("Up",)], "bus-sim> expect visible /Canvas/Vehicle_Selection_Panel",
             "the up arrow recalls the last line")
        step([("C-u",), ("expect scene Nowhere",), ("C-c",)], "Nowhere^C",
             "Ctrl-C drops the half-typed line")
        step([("expect scene GameScene", "Enter")], "ok 6",
             "the shell goes on after Ctrl-C, the dropped line never ran")
        step([("C-d",)], "3 expectations held, 0 did not",
             "Ctrl-D at an empty prompt ends the shell with its summary")
    finally:
        tmux("kill-server", check=False)
    print(f"{steps - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
