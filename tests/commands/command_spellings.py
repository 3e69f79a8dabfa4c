#!/usr/bin/env python3
"""Fails when source code spells a command number other than through the generated ids.

A command id is named once, by the registry's cmd rows (names::kCmd...). A hand-written
constant whose name says it is a command and whose value is a registry command number, or a
use of the retired command_id namespace, is a second spelling that can drift from the first.

usage: command_spellings.py <source root> <registry.tsv>
"""
import pathlib
import re
import sys

FOLDERS = ["app", "kb", "view", "dialogs", "sheets", "core", "platform", "tests", "bench", "fuzz"]
CONSTANT = re.compile(r"constexpr\s+(?:int|unsigned|long)\s+(k\w*(?:Command|Cmd)\w*)\s*=\s*(\d+)\s*[;,]")
RETIRED = re.compile(r"\bcommand_id::|app/command_switch/command_ids\.h")


def command_numbers(registry):
    numbers = set()
    for line in registry.read_text(encoding="utf-8", errors="replace").splitlines():
        fields = line.split("\t")
        if len(fields) > 2 and fields[0] == "cmd":
            numbers.add(int(fields[1]))
    return numbers


def main():
    root = pathlib.Path(sys.argv[1])
    numbers = command_numbers(pathlib.Path(sys.argv[2]))
    if not numbers:
        print("no cmd rows read from", sys.argv[2])
        return 1
    faults = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                where = f"{path.relative_to(root)}:{number}"
                for match in CONSTANT.finditer(line):
                    if int(match.group(2)) in numbers:
                        faults.append(f"{where}: {match.group(1)} = {match.group(2)} spells a "
                                      "command again; use names::kCmd...")
                if RETIRED.search(line):
                    faults.append(f"{where}: the command_id names are gone; use names::kCmd...")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
