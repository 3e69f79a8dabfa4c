#!/usr/bin/env python3
"""Collects every numbered text the program asks for and checks the language files for them.

    collect_text_numbers.py SOURCE_ROOT                   lists "c 52 hint of command 120" ...
    collect_text_numbers.py SOURCE_ROOT --check LANG.txt...  exits 1 naming each fault

The numbers come from where the program names them:
  - the menu trees (data/commands/menus.tsv, the text column: message texts),
  - the command hints (app/view_events/view_events_hints.cpp: message texts),
  - the dialog texts of the names registry (rsc rows: resource texts, numbers from 3000),
  - the named constants of the code whose name says they are a text (kMessage..., k...Title,
    k...Caption, k...Text, kField... ...), wherever the code names them: handed to a lookup, to
    a message box or a failure report, kept in a variable or a struct's initialiser before a
    dialog titles itself with it (numbers from 3000 on are resource texts, the others message
    texts), and the literal numbers handed to the lookups and reports (GetMessageText(16),
    ShowMessageById(90, ...), ShowMessage(16, ...), ReportFailure(2), ResourceText(...)) or
    given to a text field by name (.title_text = 426).

A check fails for a number missing from a language file, and for a number that the code uses
in two roles one text cannot serve (a window title and a message box, a menu entry and a
status-line hint): one of the two readers would show a text that belongs to the other.
"""
import os
import re
import sys

# Folders whose code shows texts.
CODE_FOLDERS = ("app", "core", "dialogs", "kb", "sheets", "view", "platform")
HIGHEST = {"c": 657, "r": 369}
RESOURCE_BASE = 3000

# A constant's name says which kind of text it numbers and what it is used for.
NAME_SAYS_TEXT = re.compile(
    r"(Text|Message|Title|Caption|Rsc|Hint|Status|Label|Filter|Question|Prompt|Heading|^kField)")
# Names that hold a count, a size, a time, an id or a range end, not a text's number.
NAME_SAYS_OTHER = re.compile(
    r"(Ms$|Wait|Count|Size|Width|Height|Length|Limit|Base$|Pane|Flags|Window(Message)?$|"
    r"Sheet(KnowledgeBase|ProjectList)|Id$|Ids$|Slot|Facet|Column|Row|Key$|Code$|Last|First|"
    r"Offset|Index|Style|Align|Colou?r|Font|Button$|Control|Edit$|Check$|Group$|Mode$|Radio)")
DEFINITION = re.compile(r"\b(k[A-Z]\w*)\s*=\s*(\d+)\b")
CONSTEXPR_LINE = re.compile(r"\bconstexpr\b[^;(]*=")
MESSAGE_CALL = re.compile(
    r"\b(GetMessageText|ShowMessageById|ShowStatusText|ShowMessageInStatusBar|MessageText|"
    r"AskMessage|MessageQString|ShowMessage|ReportFailure)\(\s*([A-Za-z_:][\w:]*|\d+)")
# A text named anywhere else by its constant: a title kept in a variable, a table's row. Only
# names that plainly number a text count here (a mode, an error code or a status code may end
# in "Text" or hold "Message" and number something else).
CONSTANT_USE = re.compile(r"\b(k[A-Z]\w*)\b")
NAME_SAYS_PLAIN_TEXT = re.compile(
    r"(Title|Caption|Heading|Label|Prompt|Question|Text|Message|Hint)$|^kMessage|^kField")
NAME_SAYS_NO_TEXT = re.compile(r"^k(Mode|Error|Status(?!Text))|Pad$|Ok$|Below|Above|Gap|Margin")
# A field of a request or table row set by name: ".title_text = 426", "caption = 3176".
TEXT_FIELD = re.compile(
    r"(?:\.|\b)(\w*(?:title|caption|message|hint|prompt)\w*)\s*=\s*(\d+)\b", re.IGNORECASE)
RESOURCE_CALL = re.compile(
    r"\b(GetResourceText|ResourceText|GetRscText|LocalizedResourceText)\(\s*(?:host,\s*[^,]+,\s*)?"
    r"([A-Za-z_:][\w:]*|\d+)")
# A loop over a range of texts: "for (long n = kFirstLine; n <= kLastLine; ++n)" whose next
# lines look each number up.
RANGE_LOOP = re.compile(r"\bfor\s*\(\s*\w+\s+(\w+)\s*=\s*(\w+)\s*;\s*\1\s*<=\s*(\w+)\s*;")
TITLE_FIELD = re.compile(
    r"(?:\btitle_text\s*=\s*|\bCProgressDlg\s+\w+\([^,]*,\s*)([A-Za-z_:][\w:]*|\d+)")
FILTER_FIELD = re.compile(r"\bfilter_texts\s*=\s*\{([^}]*)\}")


class Uses:
    """number -> {(kind, number): [(role, where), ...]}"""

    def __init__(self):
        self.by_number = {}

    def add(self, kind, number, role, where):
        if 0 <= number <= HIGHEST[kind]:
            self.by_number.setdefault((kind, number), []).append((role, where))


def read_lines(path):
    """The file's lines; none for a file the tree does not have (a small tree under test)."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().split("\n")


def code_files(root):
    for folder in CODE_FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(base, name)


def role_of_name(name):
    if re.search(r"Title|Caption", name):
        return "title"
    if re.search(r"Heading|Label", name):
        return "text"  # a heading or a label, whatever lookup fetches it
    if re.search(r"Filter|Files$", name):
        return "filter"
    if re.search(r"Status|Hint|Progress", name):
        return "status"
    if re.search(r"Message|Question", name):
        return "message box"
    return "text"


def collect_constants(root):
    """path -> {name: number} for every constant of the code whose name says it numbers a
    text; the key "" holds the names defined once in the whole code, with their number."""
    by_file, everywhere = {}, {}
    for path in code_files(root):
        for line in read_lines(path):
            if not CONSTEXPR_LINE.search(line):
                continue
            for name, value in DEFINITION.findall(line):
                if NAME_SAYS_TEXT.search(name) and not NAME_SAYS_OTHER.search(name):
                    by_file.setdefault(path, {})[name] = int(value)
                    everywhere.setdefault(name, set()).add(int(value))
    by_file[""] = {name: values.pop() for name, values in everywhere.items() if len(values) == 1}
    return by_file


def resolve(token, constants, kind):
    """(kind, number) of a call's argument: a literal or a text constant; the call decides
    the kind, resource numbers may be written from 3000 on."""
    token = token.split("::")[-1]
    if token.isdigit():
        number = int(token)
    elif token in constants:
        number = constants[token]
    else:
        return None
    if kind == "r" and number >= RESOURCE_BASE:
        number -= RESOURCE_BASE
    return kind, number


def loop_bound(token, lines):
    """The number a loop bound names: a literal or a constant of the same file."""
    if token.isdigit():
        return int(token)
    for line in lines:
        if CONSTEXPR_LINE.search(line):
            for name, value in DEFINITION.findall(line):
                if name == token:
                    return int(value)
    return None


def seen_in_calls(line):
    """The tokens a lookup, a report or a named field of the line already counts, in the role
    its call gives them."""
    tokens = {token.split("::")[-1] for _, token in MESSAGE_CALL.findall(line)}
    tokens |= {token.split("::")[-1] for _, token in RESOURCE_CALL.findall(line)}
    tokens |= {token.split("::")[-1] for token in TITLE_FIELD.findall(line)}
    for group in FILTER_FIELD.findall(line):
        tokens |= set(re.findall(r"[A-Za-z_]\w*", group))
    return tokens


def collect_code(root, uses, constants_by_file):
    rel = lambda p: os.path.relpath(p, root)
    for path in code_files(root):
        # A name defined in the file itself wins over one defined in a header.
        constants = dict(constants_by_file[""])
        constants.update(constants_by_file.get(path, {}))
        lines = read_lines(path)
        for n, line in enumerate(lines, 1):
            where = "%s:%d" % (rel(path), n)
            loop = RANGE_LOOP.search(line)
            if loop:
                first, last = loop_bound(loop.group(2), lines), loop_bound(loop.group(3), lines)
                body = " ".join(lines[n:n + 3])
                for calls, kind in ((RESOURCE_CALL, "r"), (MESSAGE_CALL, "c")):
                    if first is None or last is None:
                        break
                    if any(token == loop.group(1) for _, token in calls.findall(body)):
                        for number in range(first, last + 1):
                            uses.add(kind, number, "text", where)
            for func, token in MESSAGE_CALL.findall(line):
                got = resolve(token, constants, "c")
                if got:
                    role = {"ShowMessageById": "message box", "AskMessage": "message box",
                            "ShowMessage": "message box", "ReportFailure": "message box",
                            "ShowStatusText": "status",
                            "ShowMessageInStatusBar": "status"}.get(func, role_of_name(token))
                    uses.add(got[0], got[1], role, where)
            for _, token in RESOURCE_CALL.findall(line):
                got = resolve(token, constants, "r")
                if got:
                    uses.add(got[0], got[1], role_of_name(token), where)
            for token in TITLE_FIELD.findall(line):
                got = resolve(token, constants, "c")
                if got:
                    uses.add(got[0], got[1], "title", where)
            if not CONSTEXPR_LINE.search(line):
                for token in CONSTANT_USE.findall(line):
                    if (token not in constants or token in seen_in_calls(line) or
                            not NAME_SAYS_PLAIN_TEXT.search(token) or
                            NAME_SAYS_NO_TEXT.search(token)):
                        continue
                    number = constants[token]
                    got = resolve(token, constants, "r" if number >= RESOURCE_BASE else "c")
                    # Only a title is sure of its role here; the reader of the rest is unknown.
                    role = "title" if re.search(r"Title|Caption", token) else "text"
                    uses.add(got[0], got[1], role, where)
                for field, number in TEXT_FIELD.findall(line):
                    number = int(number)
                    kind = "r" if number >= RESOURCE_BASE else "c"
                    got = resolve(str(number), constants, kind)
                    role = "title" if re.search(r"title|caption", field, re.I) else "text"
                    uses.add(got[0], got[1], role, where)
            for group in FILTER_FIELD.findall(line):
                for token in re.findall(r"[A-Za-z_:][\w:]*|\d+", group):
                    got = resolve(token, constants, "c")
                    if got:
                        uses.add(got[0], got[1], "filter", where)


def collect_menus(root, uses):
    path = os.path.join(root, "data", "commands", "menus.tsv")
    for n, line in enumerate(read_lines(path), 1):
        fields = line.split("\t")
        if line.startswith("#") or len(fields) < 4 or not fields[3].isdigit():
            continue
        uses.add("c", int(fields[3]), "menu", "menus.tsv:%d %s" % (n, fields[2]))


def collect_hints(root, uses):
    path = os.path.join(root, "app", "view_events", "view_events_hints.cpp")
    text = "\n".join(read_lines(path))
    for command, number in re.findall(r"\{(\d+),\s*(\d+)\}", text):
        uses.add("c", int(number), "status", "hint of command %s" % command)
    for a, b in re.findall(r"Text\([^?()]*\?\s*(\d+)\s*:\s*(\d+)\)", text):
        uses.add("c", int(a), "status", "hint")
        uses.add("c", int(b), "status", "hint")
    for number in re.findall(r"kHintOtherText\s*=\s*(\d+)", "\n".join(
            read_lines(os.path.join(root, "app", "view_events", "view_events_hints.h")))):
        uses.add("c", int(number), "status", "hint of every other command")


def collect_registry(root, uses):
    path = os.path.join(root, "data", "names", "registry.tsv")
    for n, line in enumerate(read_lines(path), 1):
        fields = line.split("\t")
        if len(fields) >= 3 and fields[0] == "rsc" and fields[1].isdigit():
            uses.add("r", int(fields[1]) - RESOURCE_BASE, "text", "registry.tsv:%d %s" %
                     (n, fields[2]))


def collect(root):
    uses = Uses()
    constants = collect_constants(root)
    collect_code(root, uses, constants)
    collect_menus(root, uses)
    collect_hints(root, uses)
    collect_registry(root, uses)
    return uses


def numbers_in_language_file(path):
    numbers = set()
    with open(path, "rb") as f:
        for raw in f.read().split(b"\n"):
            m = re.match(rb"\s*([cr])\s+(\d+) ", raw + b" ")
            if m and not raw.lstrip().startswith(b"#"):
                numbers.add((m.group(1).decode(), int(m.group(2))))
    return numbers


# Roles no one text can serve: a title is no message, a menu entry's "&Run" no hint.
CLASHING_ROLES = (("title", "message box"), ("menu", "status"))


def check(uses, language_files):
    faults = []
    for path in language_files:
        present = numbers_in_language_file(path)
        for key in sorted(uses.by_number):
            if key not in present:
                role, where = uses.by_number[key][0]
                faults.append("%s: %s %d is missing (%s, %s)" %
                              (os.path.basename(path), key[0], key[1], role, where))
    for key, entries in sorted(uses.by_number.items()):
        roles = {role for role, _ in entries}
        for first, second in CLASHING_ROLES:
            if first in roles and second in roles:
                faults.append("%s %d is both a %s and a %s: %s" %
                              (key[0], key[1], first, second, ", ".join(w for _, w in entries)))
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    uses = collect(argv[1])
    if len(argv) > 2 and argv[2] == "--check":
        faults = check(uses, argv[3:])
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    for (kind, number), entries in sorted(uses.by_number.items()):
        print("%s %d %s" % (kind, number, "; ".join("%s %s" % e for e in entries[:3])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
