#!/usr/bin/python3
"""Compares the options that `morvanta --help` prints with those of the manual page.

usage: check_options.py MORVANTA MANPAGE

Each option of the help (its name and the placeholder of its value, such as
"--window WxH") must have an entry under OPTIONS in the manual page, and each
entry there must be an option the program has. Prints both lists' differences.
"""
import re
import subprocess
import sys

ROFF_FONT_MACROS = ("B", "I", "BI", "IB", "BR", "RB", "IR", "RI")


def help_options(program):
    run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s --help exited with %d:\n%s" % (program, run.returncode, run.stderr))
    options = set()
    for line in run.stdout.splitlines():
        if re.match(r"^\s+-", line):
            options.add(" ".join(re.split(r"\s{2,}", line.strip())[0].split()))
    if not options:
        sys.exit("%s --help lists no options:\n%s" % (program, run.stdout))
    return options


def roff_text(line):
    """The text of one line of man(7) markup: font macros joined, escapes undone."""
    line = line.rstrip("\n")
    if line.startswith("."):
        macro, _, rest = line[1:].partition(" ")
        if macro not in ROFF_FONT_MACROS:
            return None
        words = re.findall(r'"([^"]*)"|(\S+)', rest)
        line = "".join(quoted or bare for quoted, bare in words)
    return line.replace("\\-", "-").replace("\\(em", "-").replace("\\&", "")


def manpage_options(path):
    """The tags of the .TP entries in the OPTIONS section, split at ", "."""
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    options = set()
    in_options = False
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            in_options = line.split(None, 1)[1].strip().strip('"') == "OPTIONS"
        elif in_options and line.startswith(".TP") and i + 1 < len(lines):
            tag = roff_text(lines[i + 1])
            if tag is None:
                sys.exit("%s:%d: the tag of an option is not text: %s" % (path, i + 2, lines[i + 1]))
            options.update(" ".join(alias.split()) for alias in tag.split(", "))
    if not options:
        sys.exit("%s has no option entries under OPTIONS" % path)
    return options


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, manpage = sys.argv[1:]
    shown = help_options(program)
    documented = manpage_options(manpage)
    faults = ["in --help but not in the manual page: %s" % o for o in sorted(shown - documented)]
    faults += ["in the manual page but not in --help: %s" % o for o in sorted(documented - shown)]
    if faults:
        sys.exit("\n".join(faults))
    print("%d options, the same in --help and %s" % (len(shown), manpage))


if __name__ == "__main__":
    main()
