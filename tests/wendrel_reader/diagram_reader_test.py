#!/usr/bin/env python3
"""diagram_reader_test.py FILE: the independent diagram reader takes FILE, a new diagram as
the editor writes it (two row bands, 158 high), and refuses each of a table of damaged copies
of it."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import diagram_reader  # noqa: E402


def replace_once(old, new):
    def damage(text):
        if old not in text:
            raise SystemExit("diagram_reader_test: the file holds no %r to damage" % old)
        return text.replace(old, new, 1)
    return damage


def drop_first_symbol_number(text):
    at = text.index("\nSYM 0\n") + len("\nSYM 0\n")
    end = text.index("\n", at)
    return text[:at] + text[at:end].rsplit(" ", 1)[0] + text[end:]


DAMAGES = [
    ("keys out of order", replace_once(" x 10 y 10 ", " y 10 x 10 ")),
    ("a child that is no object", replace_once("subsarray numOfEntries 2 objSize 4 8 03",
                                               "subsarray numOfEntries 2 objSize 4 8 63")),
    ("a string not ending in 00", replace_once("42656E656E6E756E6700", "42656E656E6E756E6741")),
    ("hex digits in lower case", replace_once("42656E656E6E756E6700", "42656e656e6e756e6700")),
    ("a width that is not finite", replace_once(" width 1727 ", " width nan ")),
    ("an unknown type", replace_once("type 11 ", "type 7 ")),
    ("a wrong magic number", replace_once("\n26031978 ", "\n26031979 ")),
    ("a symbol line a number short", drop_first_symbol_number),
    ("no ENDSYM line", lambda text: text[:text.rindex("ENDSYM")]),
]


def main(path):
    with open(path, "rb") as f:
        good = f.read().decode("latin-1")
    counts, _ = diagram_reader.check_file(path, True)
    failures = 0
    if counts.get(2) != 2 or " height 158 " not in good.split("\ntype 2 ", 1)[0]:
        print("FAILED: a new diagram holds two bands, 158 high: %s" % counts)
        failures += 1
    with tempfile.TemporaryDirectory() as folder:
        for name, damage in DAMAGES:
            copy = os.path.join(folder, "damaged.ct")
            with open(copy, "wb") as f:
                f.write(damage(good).encode("latin-1"))
            try:
                diagram_reader.check_file(copy, True)
            except diagram_reader.Fault as fault:
                print("refused, %s: %s" % (name, fault))
                continue
            print("FAILED: %s was read as sound" % name)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
