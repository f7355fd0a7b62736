#!/usr/bin/env python3
"""Every command and every expectation kind the runner knows has its `help` text in the shell
and its entry in docs/scenario-language.md. The lists come from the shell itself (`help`,
`help expect`), so a new word without either fails here."""
import os
import pathlib
import subprocess
import sys


def shell(sim, lines):
    r = subprocess.run([sim, "shell"], input="\n".join(lines + ["quit"]) + "\n",
                       capture_output=True, text=True, timeout=120)
    return r.stdout


def main():
    sim = os.path.abspath(sys.argv[1])
    reference = pathlib.Path(sys.argv[2]).read_text()
    # The prompt comes before each answer: what follows one prompt is one answer.
    listing, kinds_answer = shell(sim, ["help", "help expect"]).split("bus-sim> ")[1:3]
    commands = [l.split()[0] for l in listing.splitlines()[1:] if l.startswith("  ")]
    kinds = next(l for l in kinds_answer.splitlines() if l.startswith("kinds:")).split()[1:]
    words = commands + [f"expect {k}" for k in kinds]
    answers = shell(sim, [f"help {w}" for w in words])
    # Each answer: its syntax line, then the meaning indented; a word without a topic gets its
    # usage alone or "no help for".
    blocks = answers.split("bus-sim> ")[1:]
    failures = []
    for word, block in zip(words, blocks):
        lines = [l for l in block.splitlines() if l]
        if len(lines) < 2 or not lines[1].startswith("  "):
            failures.append(f"help {word}: no explanation, only {lines[:1]}")
        if f"`{word}" not in reference:
            failures.append(f"{word}: no entry in the reference (`{word} ...`)")
    for f in failures:
        print("FAIL", f)
    print(f"{len(words) - len(failures)} passed, {len(failures)} failed "
          f"({len(commands)} commands, {len(kinds)} expectation kinds)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
