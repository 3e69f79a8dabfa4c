#!/usr/bin/env python3
"""An independent reader of function diagrams in circuit files, written from the file
format's key lists alone (it shares no code with the editor or the program). It checks every
diagram block ("DSD n" up to the next block, "ENDDSD" or "BEGINSYM") and the symbol-block
lines of a plain circuit file:

- each record: "type" and its code, the generic keys in their order, the children list when
  "subs" is set, then its class's keys in their order, numbers that parse and are finite;
- the byte arrays: entry count x entry size bytes as upper-case hex, children as 4-byte ids,
  point lists of 8-byte doubles in threes, strings whose last byte is 00;
- the tree: the sheet first, ids unique, each child's "super" its parent, each object in one
  list only, children of the kinds their parent holds;
- references: a line's connections name connection points (an element's or one on a line),
  a connection's line a signal line (or -1);
- symbol lines: a kind number 1 to 7 with its count of numbers, texts after the eighth blank.

usage: diagram_reader.py [--editor-file | --blocks-only] FILE...
With --editor-file each file must also have the lines the editor writes around its block;
with --blocks-only a file holds the diagram section alone (no symbol section).
Prints one line a file ("FILE: n objects, by type {...}") and exits 1 on the first fault.
"""

import math
import struct
import sys

MAGIC = 26031978
GENERIC = ["id", "attributes", "x", "y", "width", "height", "super", "subs",
           "boundingBoxTolerance"]
# The keys of each type after the generic ones, with their kinds: i integer, d double,
# s a string, p the flag of a point list, which follows the record's last key.
CLASS_KEYS = {
    1: [("descriptionWidth", "d"), ("numOfDescriptionColumns", "i"), ("maxSteps", "i"),
        ("stepWidth", "d"), ("rowHeight", "d"), ("diagramGridColor", "i")],
    2: [],
    3: [],
    4: [("numOfStates", "i"), ("baseState", "i"), ("startStepPos", "i"), ("startNo", "i"),
        ("numOfNumbers", "i"), ("numberingStepWidth", "i"), ("loop", "i"), ("lineColor", "i")],
    5: [("stepNo", "i"), ("stateNo", "i")],
    6: [("signalType", "i"), ("xCenterRel", "d"), ("yCenterRel", "d"), ("xConn", "d"),
        ("yConn", "d"), ("color", "i")],
    10: [("arrowAtStartP", "i"), ("arrowAtStartPointNo", "i"), ("arrowAtStartRelPos", "d"),
         ("arrowAtEndP", "i"), ("arrowAtEndPointNo", "i"), ("arrowAtEndRelPos", "d"),
         ("showDescriptionP", "i"), ("descriptionPointNo", "i"), ("descriptionRelPos", "d"),
         ("connection1", "i"), ("connection2", "i"), ("pointList", "p"), ("color", "i")],
    11: [("fontAttributes", "i"), ("fontSize", "i"), ("pos", "i"), ("textColor", "i"),
         ("string", "s")],
    12: [("x1", "d"), ("y1", "d"), ("x2", "d"), ("y2", "d"), ("x3", "d"), ("y3", "d"),
         ("h", "d"), ("w", "d")],
    13: [("connectionType", "i"), ("connLine", "i"), ("connectedWithStartPointP", "i"),
         ("connectionPointNo", "i"), ("connectionRelPos", "d")],
}
# Which kinds of child each kind holds.
CHILD_TYPES = {1: {2, 6, 10, 11}, 2: {3, 4}, 3: {11}, 4: {5, 11}, 5: set(), 6: {11, 13},
               10: {11, 12, 13}, 11: {11}, 12: set(), 13: set()}
# Numbers after a symbol line's kind number (kind 7: then the text).
SYMBOL_FIELDS = {1: 4, 2: 7, 3: 5, 4: 8, 5: 9, 6: 5, 7: 7}


class Fault(Exception):
    pass


class Tokens:
    """The block's tokens, split at blanks and line ends only (a tab belongs to a token)."""

    def __init__(self, lines):
        self.items = [t for line in lines for t in line.replace("\n", " ").split(" ") if t]
        self.at = 0

    def more(self):
        return self.at < len(self.items)

    def next(self, what):
        if not self.more():
            raise Fault("the block ends where %s should follow" % what)
        self.at += 1
        return self.items[self.at - 1]

    def key(self, name):
        got = self.next('"%s"' % name)
        if got != name:
            raise Fault('"%s" where "%s" should follow' % (got, name))

    def integer(self, what):
        text = self.next(what)
        try:
            return int(text)
        except ValueError:
            raise Fault("%s: %r is no integer" % (what, text))

    def double(self, what):
        text = self.next(what)
        try:
            value = float(text)
        except ValueError:
            raise Fault("%s: %r is no number" % (what, text))
        if not math.isfinite(value):
            raise Fault("%s: %r is not finite" % (what, text))
        return value

    def byte_array(self, what):
        """numOfEntries N objSize S L, then L bytes as hex digits, which may run over several
        tokens (and lines)."""
        self.key("numOfEntries")
        count = self.integer(what + " count")
        self.key("objSize")
        size = self.integer(what + " entry size")
        length = self.integer(what + " byte count")
        if count < 0 or size <= 0 or length != count * size:
            raise Fault("%s: %d entries of %d bytes but %d bytes" % (what, count, size, length))
        digits = ""
        while len(digits) < 2 * length:
            digits += self.next(what + " bytes")
        if len(digits) != 2 * length or any(c not in "0123456789ABCDEF" for c in digits):
            raise Fault("%s: %r are not %d upper-case hex bytes" % (what, digits[:40], length))
        return size, bytes.fromhex(digits)


def read_record(tokens, kind):
    record = {"type": kind, "children": []}
    for key in GENERIC:
        tokens.key(key)
        value = tokens.double(key) if key in ("x", "y", "width", "height") else tokens.integer(key)
        record[key] = value
    if record["subs"] != 0:
        tokens.key("subsarray")
        size, data = tokens.byte_array("children of %d" % record["id"])
        if size != 4:
            raise Fault("children of %d: entries of %d bytes, not 4" % (record["id"], size))
        record["children"] = [struct.unpack_from("<i", data, i)[0]
                              for i in range(0, len(data), 4)]
    for key, form in CLASS_KEYS[kind]:
        tokens.key(key)
        what = "%s of %d" % (key, record["id"])
        if form == "i":
            record[key] = tokens.integer(what)
        elif form == "d":
            record[key] = tokens.double(what)
        elif form == "s":
            length = tokens.integer(what)
            if length < 0:
                raise Fault("%s: length %d" % (what, length))
            if length > 0:
                digits = ""
                while len(digits) < 2 * length:
                    digits += tokens.next(what)
                if (len(digits) != 2 * length or not digits.endswith("00")
                        or any(c not in "0123456789ABCDEF" for c in digits)):
                    raise Fault("%s: %r are not %d upper-case hex bytes ending in 00"
                                % (what, digits[-40:], length))
                record[key] = bytes.fromhex(digits)[:-1]
        else:  # the point list's flag: the list follows the record's last key
            record[key] = tokens.integer(what)
    if record.get("pointList"):
        what = "pointList of %d" % record["id"]
        tokens.key("pointListArray")
        size, data = tokens.byte_array(what)
        if size != 8 or len(data) % 24 != 0:
            raise Fault("%s: entries of %d bytes, %d in all: not doubles in threes"
                        % (what, size, len(data) // size))
        values = [struct.unpack_from("<d", data, i)[0] for i in range(0, len(data), 8)]
        if not all(math.isfinite(v) for v in values):
            raise Fault("%s: a value that is not finite" % what)
        record["points"] = [values[i:i + 3] for i in range(0, len(values), 3)]
    return record


def read_block(lines):
    tokens = Tokens(lines)
    if tokens.integer("the magic number") != MAGIC:
        raise Fault("the block does not begin with %d" % MAGIC)
    count = tokens.integer("the registry count")
    hint = tokens.integer("the registry hint")
    if count < 0 or not 0 <= hint < 100000:
        raise Fault("registry count %d, hint %d" % (count, hint))
    records = []
    while tokens.more():
        tokens.key("type")
        kind = tokens.integer("type")
        if kind not in CLASS_KEYS:
            raise Fault("type %d" % kind)
        records.append(read_record(tokens, kind))
    check_tree(records, count)
    return records


def check_tree(records, count):
    if not records or records[0]["type"] != 1:
        raise Fault("the block does not begin with the sheet")
    if sum(r["type"] == 1 for r in records) != 1:
        raise Fault("more than one sheet")
    by_id = {}
    for r in records:
        if not 0 <= r["id"] < 100000 or r["id"] in by_id:
            raise Fault("id %d out of range or given twice" % r["id"])
        by_id[r["id"]] = r
    if count < len(records):
        raise Fault("registry count %d below the %d objects" % (count, len(records)))
    parent_of = {}
    for r in records:
        for child in r["children"]:
            c = by_id.get(child)
            if c is None:
                raise Fault("%d lists child %d, which is no object" % (r["id"], child))
            if child in parent_of:
                raise Fault("%d is a child of %d and of %d" % (child, parent_of[child], r["id"]))
            if c["super"] != r["id"]:
                raise Fault("%d lists child %d, whose super is %d" % (r["id"], child, c["super"]))
            if c["type"] not in CHILD_TYPES[r["type"]]:
                raise Fault("a type %d object holds one of type %d" % (r["type"], c["type"]))
            parent_of[child] = r["id"]
    sheet = records[0]["id"]
    for r in records[1:]:
        if r["id"] not in parent_of:
            raise Fault("%d (type %d) is in no list" % (r["id"], r["type"]))
    # Depth first in child order: the order the records stand in.
    order = []

    def walk(object_id):
        order.append(object_id)
        for child in by_id[object_id]["children"]:
            walk(child)

    walk(sheet)
    if order != [r["id"] for r in records]:
        raise Fault("the records do not stand depth first in child order")
    for r in records:
        if r["type"] == 10:
            for key in ("connection1", "connection2"):
                target = r[key]
                if target != -1 and by_id.get(target, {}).get("type") != 13:
                    raise Fault("line %d: %s %d is no connection point"
                                % (r["id"], key, target))
            points = len(r.get("points", []))
            for key in ("arrowAtStartPointNo", "arrowAtEndPointNo", "descriptionPointNo"):
                if points and not 0 <= r[key] < points:
                    raise Fault("line %d: %s %d outside its %d points"
                                % (r["id"], key, r[key], points))
        if r["type"] == 13:
            target = r["connLine"]
            if target != -1 and by_id.get(target, {}).get("type") != 10:
                raise Fault("connection %d: connLine %d is no line" % (r["id"], target))


def check_symbol_line(line):
    words = line.split(" ")
    try:
        kind = int(words[0])
    except ValueError:
        raise Fault("symbol line %r" % line[:60])
    if kind not in SYMBOL_FIELDS:
        raise Fault("symbol line of kind %d" % kind)
    need = SYMBOL_FIELDS[kind]
    if len(words) < need + 1:
        raise Fault("symbol line %r: %d numbers, not %d" % (line[:60], len(words) - 1, need))
    for word in words[1:need + 1]:
        try:
            int(word)
        except ValueError:
            raise Fault("symbol line %r: %r is no integer" % (line[:60], word))
    if kind == 7 and len(" ".join(words[need + 1:])) == 0:
        raise Fault("a text line without its text")
    if kind != 7 and len(words) != need + 1:
        raise Fault("symbol line %r: more than %d numbers" % (line[:60], need))


def check_editor_lines(lines):
    if not lines[0].startswith("Kestrane Schaltkreis2 "):
        raise Fault("line 1 is %r" % lines[0][:40])
    if lines[1] != "OBJ DXF" or not lines[2].startswith("DXF "):
        raise Fault("lines 2 and 3 are %r, %r" % (lines[1], lines[2][:40]))
    words = lines[2].split(" ")
    if len(words) != 9 or not all(w.lstrip("-").isdigit() for w in words[2:]):
        raise Fault("the DXF line %r" % lines[2])
    if int(words[2]) % 1024 or int(words[3]) % 1024:
        raise Fault("the DXF line's corner is no multiple of 1024")
    at = 5
    if lines[3:5] != [" S dxf_prim_list V 0", " S dsd_prim_list V 0"]:
        raise Fault("lines 4 and 5 are %r" % lines[3:5])
    if lines[5] == " S description_FEST B F":
        if lines[6:8] != [" S description S Funktionsdiagramm", " S enum_FEST B F"]:
            raise Fault("the description lines are %r" % lines[5:8])
        at = 8
    if lines[at:at + 4] != ["0 0 0 # 0 0 0 0 0 0", "ENDCT", "BEGINDSD", "DSD 0"]:
        raise Fault("the lines before the block are %r" % lines[at:at + 4])
    if lines[-1] != "ENDSYM":
        raise Fault("the file does not end with ENDSYM")
    end = lines.index("ENDDSD") if "ENDDSD" in lines else -1
    if end < 0 or lines[end + 1:end + 3] != ["BEGINSYM", "SYM 0"]:
        raise Fault("no ENDDSD, BEGINSYM, SYM 0 after the block")


def check_file(path, editor_file, blocks_only=False):
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if editor_file:
        check_editor_lines(lines)
    try:
        begin = lines.index("BEGINDSD")
    except ValueError:
        raise Fault("no BEGINDSD line")
    blocks, current, i = [], None, begin + 1
    while i < len(lines) and not lines[i].startswith(("ENDDSD", "BEGINSYM")):
        if lines[i].startswith("DSD "):
            current = []
            blocks.append(current)
        elif current is None:
            raise Fault("a line before the first DSD line")
        else:
            current.append(lines[i])
        i += 1
    if not blocks:
        raise Fault("no diagram block")
    counts = {}
    for block in blocks:
        for r in read_block(block):
            counts[r["type"]] = counts.get(r["type"], 0) + 1
    if blocks_only:
        return counts, 0
    try:
        symbols = lines.index("BEGINSYM", i)
    except ValueError:
        raise Fault("no BEGINSYM line after the blocks")
    drawn = 0
    for line in lines[symbols + 1:]:
        if line.startswith("SYM "):
            continue
        if line == "ENDSYM":
            break
        check_symbol_line(line)
        drawn += 1
    else:
        raise Fault("no ENDSYM line")
    if drawn == 0:
        raise Fault("the diagram draws nothing")
    return counts, drawn


def main(argv):
    editor_file = "--editor-file" in argv
    blocks_only = "--blocks-only" in argv
    paths = [a for a in argv if a not in ("--editor-file", "--blocks-only")]
    if not paths:
        sys.stderr.write(__doc__)
        return 2
    for path in paths:
        try:
            counts, drawn = check_file(path, editor_file, blocks_only)
        except (Fault, OSError) as fault:
            print("%s: %s" % (path, fault))
            return 1
        total = sum(counts.values())
        print("%s: %d objects, by type %s, %d symbol lines"
              % (path, total, dict(sorted(counts.items())), drawn))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
