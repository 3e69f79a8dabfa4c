#!/usr/bin/python3
"""Reads a project file as its format is laid down, independently of the program's reader.

The file is text: a section keyword line, then its lines, each one quoted text. The
descriptions section holds three lines, the other three sections one member a line. A section
is known by the first 13 characters of its keyword line. A stored member name beginning with a
backslash is relative to the program folder (given as the second argument).

Prints "description=<text>" for each of the three descriptions and "<kind>=<name>" for each
member (kind: circuit, library, other). Exit status 1 for a file that is no project file (no
section keyword at all, or a quoted line outside any section).
"""
import sys

KEYWORDS = {
    "[DESCRIPTION]": "description",
    "[CIRCUITFILES]": "circuit",
    "[LIBRARYFOLDERS]": "library",
    "[OTHERFILES]": "other",
}


def section_of(line):
    for keyword, kind in KEYWORDS.items():
        if line[:13] == keyword[:13]:
            return kind
    return None


def quoted(line):
    start = line.find('"')
    if start < 0:
        return None
    rest = line[start + 1:]
    for end, char in enumerate(rest):
        if char in '\t\n"':
            return rest[:end]
    return rest


def main():
    path = sys.argv[1]
    program_folder = sys.argv[2] if len(sys.argv) > 2 else ""
    with open(path, "rb") as handle:
        lines = handle.read().decode("cp1252").replace("\r\n", "\n").split("\n")
    kind = None
    seen_section = False
    out = []
    for line in lines:
        if not line:
            continue
        section = section_of(line)
        if section is not None:
            kind = section
            seen_section = True
            continue
        text = quoted(line)
        if text is None:
            continue
        if kind is None:
            print("quoted line outside a section: " + line, file=sys.stderr)
            return 1
        if kind != "description" and text.startswith("\\"):
            text = program_folder + text.replace("\\", "/")
        out.append(kind + "=" + text)
    if not seen_section:
        print("no section keyword", file=sys.stderr)
        return 1
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
