#!/usr/bin/env python3
"""Plays from boot to the start of a level in `bus-sim shell` over a pipe, one command at a
time, and checks what the shell printed after each step."""
import os
import subprocess
import sys

PROMPT = "bus-sim> "

# (command, texts the answer must hold, texts it must not hold)
STEPS = [
    (None, ["bus-sim shell: a fresh game"], []),
    ("help press", ["press PATH", "the runner then says why"], []),
    ("help expect position", ["expect position PATH X Y Z [TOL]", "world position"], []),
    ("boot", ["scene Splash loaded"], []),
    ("wait 2.5", ["scene GameScene loaded", "/Canvas/Main_Menu_Panel switched on",
                  "ad request ShowBannerAd_Max 0", "store level1 = 1", "store flushed"], []),
    ("screen", ["Main_Menu_Panel", "button Play", "DailyRewardPanel", "button Claim"], []),
    ("press /Canvas/Vehicle_Selection_Panel/Buy",
     ["press did nothing: /Canvas/Vehicle_Selection_Panel/Buy is"], []),
    ("press /Canvas/DailyRewardPanel/Claim", ["store Points = 100", "ResultPanel switched on"], []),
    ("wait 2.2", ["/Canvas/DailyRewardPanel switched off"], []),
    ("press /Canvas/Main_Menu_Panel/Play",
     ["/Canvas/Vehicle_Selection_Panel switched on", 'analytics "User Clicked Play Btn"'], []),
    ("expect visible /Canvas/Vehicle_Selection_Panel", ["ok "], []),
    # A question whose answer is no: not a failure of the session.
    ("expect visible /Canvas/Main_Menu_Panel", ["FAIL", "found hidden"], []),
    ("expect visible /Canvas/Nowhere", ["shell:", "resolves to nothing"], []),
    ("wait 1", ["/Canvas/NextPanel switched off"], []),
    ("press /Canvas/Vehicle_Selection_Panel/Select", ["/Canvas/Mode_Selection_Panel switched on"], []),
    ("wait 1", [], []),
    ("press /Canvas/Mode_Selection_Panel/M1", ["/Canvas/M1_Levels_Panel switched on"], []),
    ("wait 1", [], []),
    ("press /Canvas/M1_Levels_Panel/Level_1",
     ["store level = 0", "/Canvas/Weather_Selection_Panel switched on"], []),
    ("screen", ["Weather_Selection_Panel", "button PlayGame"], ["Main_Menu_Panel"]),
    ("press /Canvas/Weather_Selection_Panel/Weather_0", [], ["did nothing"]),
    ("press /Canvas/Weather_Selection_Panel/PlayGame", [], ["did nothing"]),
    ("wait 6", ["scene GamePlay loaded"], []),  # the loading interstitial holds the game 3 s
    ("expect scene GamePlay", ["ok "], []),
    ("print @GameManager.Vehicle_Selected", ["position (", "rotation (", "VehicleController"], []),
    ("map /dev/null", ["map of ", "track points written"], []),
    ("trace /dev/null", ["rows of the bus's track written"], []),
    # An abrupt end: the shell's timeline follows the relaunched game.
    ("crash", [], []),
    ("expect scene \"\"", ["ok "], []),
    ("expect durable Points == 100", ["ok "], []),
    ("boot", ["scene Splash loaded"], []),
    ("quit", ["4 expectations held, 1 did not"], ["failed"]),
]


def main():
    sim = sys.argv[1]
    proc = subprocess.Popen([sim, "shell"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, env=os.environ)

    def answer():
        # Everything up to the next prompt, or to the end of output.
        text = b""
        while not text.endswith(PROMPT.encode()):
            chunk = proc.stdout.read1(65536)
            if not chunk:
                break
            text += chunk
        return text.decode(errors="replace")

    failures = 0
    for command, wants, unwanted in STEPS:
        if command is not None:
            proc.stdin.write((command + "\n").encode())
            proc.stdin.flush()
        got = answer()
        missing = [w for w in wants if w not in got]
        present = [u for u in unwanted if u in got]
        if missing or present:
            failures += 1
            print(f"step {command!r}: missing {missing}, unwanted {present}\n--- shell said:\n{got}")
        else:
            print(f"ok {command}")
    proc.stdin.close()
    proc.wait(timeout=30)
    if proc.returncode != 0:
        failures += 1
        print(f"the shell exited with {proc.returncode}")
    print(f"{len(STEPS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
