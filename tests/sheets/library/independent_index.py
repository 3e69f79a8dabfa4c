#!/usr/bin/env python3
"""Reads the index files the program writes for a scratch library, and for a copy of the library
the start folder ships, and checks them from the description alone: the header's counts and
stamp recomputed with os.stat, one row per symbol file, menu ids and parents, and a second build
that reuses the files.
With --after-drag REPORT BEFORE AFTER it checks a folder's pos.txt after a user dragged one
entry to a free cell of its window instead: BEFORE and AFTER are the file's texts, REPORT what
the program's test hook saw (the cells shown before the drag, the entry, its old and new cell)."""
import os
import shutil
import subprocess
import sys
import tempfile


def name_hash(name):
    data = os.fsencode(name)
    h = 0
    for i in range(0, len(data), 4):
        c0 = data[i]
        c1 = data[i + 1] if i + 1 < len(data) else 0
        sx0 = c0 | 0xFF00 if c0 >= 128 else c0
        h ^= (sx0 | c1 << 8) & 0xFFFF
        if i + 2 < len(data):
            c2 = data[i + 2]
            c3 = data[i + 3] if i + 3 < len(data) else 0
            sx2 = c2 | 0xFF00 if c2 >= 128 else c2
            h ^= ((sx2 | c3 << 8) & 0xFFFF) << 16
    return h % 64000


def count_walk_inner(folder, files, walked, stamp):
    """The count walk: sub-folders first as met, every other entry counted, files stamped."""
    newest = 0
    for name in sorted(os.listdir(folder) + [".", ".."], key=os.fsencode):
        path = os.path.join(folder, name)
        if name not in (".", "..") and os.path.isdir(path):
            files, walked, stamp, n = count_walk_inner(path, files, walked, stamp)
            newest = max(newest, n)
            continue
        walked += 1
        if name in (".", "..") or name.lower() == "pos.txt":
            continue
        files += 1
        info = os.stat(path)
        t, s = int(info.st_mtime), info.st_size
        newest = max(newest, t)
        stamp = (name_hash(name) + stamp + ((t & 0xFFFFFFFF) ^ ((files * s) & 0xFFFFFFFF)) + 2) \
            & 0xFFFFFFFF
    return files, walked, stamp, newest


def check_index(driver, base, symbols):
    """Builds the index of `base` (sym, misc, bin) twice: the first writes both files, which must
    hold what the description says; the second reuses them."""
    sym = os.path.join(base, "sym")
    out = subprocess.run([driver, base, "1"], check=True, stdout=subprocess.PIPE).stdout
    assert out.strip() == b"rebuilt", out
    # Paths are the file system's bytes; titles come from the symbol files, which keep the
    # program's Windows code page.
    with open(os.path.join(base, "misc", "file001.ind"), "rb") as f:
        raw = f.read().split(b"\n")
    index = [os.fsdecode(line) if i % 3 == 1 else line.decode("cp1252") for i, line in enumerate(raw)]
    with open(os.path.join(base, "misc", "menu001.ind"), "rb") as f:
        menu = f.read().decode("cp1252").split("\n")
    header = index[0].split(" ", 5)
    files_counted, walked, stamp, newest = count_walk_inner(sym, 0, 0, 77)
    expected = [1, files_counted, walked, stamp, newest]
    assert [int(x) for x in header[:5]] == expected, (header, expected)
    assert header[5] == '"%s"' % base, header[5]
    rows = [index[i:i + 3] for i in range(1, len(index) - 1, 3)]
    assert sorted(r[0] for r in rows) == sorted(symbols), rows
    parents = {5000}
    items = []
    for i in range(0, len(menu) - 1, 2):
        parent, node, kind = (int(x) for x in menu[i].split())
        assert parent in parents, menu[i]
        if kind == 1:
            assert 8000 <= node <= 8599
            parents.add(node)
        else:
            assert kind == 0 and 5001 <= node < 5001 + len(rows), menu[i]
            items.append(node - 5001)
            assert menu[i + 1] == rows[node - 5001][2]
    assert sorted(items) == list(range(len(rows))), items
    out = subprocess.run([driver, base, "1"], check=True, stdout=subprocess.PIPE).stdout
    assert out.strip() == b"reused", out
    return rows, menu


def shipped_base(start, base):
    """A base holding a copy of the start folder's sym/, as start-up copies it; its symbol files."""
    shutil.copytree(os.path.join(start, "sym"), os.path.join(base, "sym"), symlinks=False)
    for folder in ("misc", "bin"):
        os.makedirs(os.path.join(base, folder))
    os.utime(os.path.join(base, "bin"), (77, 77))
    symbols = []
    for folder, _, names in os.walk(os.path.join(base, "sym")):
        symbols += [os.path.join(folder, n) for n in names
                    if n.lower().endswith(".ct") and n.lower() != "dirinfo.ct"]
    return symbols


TITLE_KEYWORD = "TITLE="


def read_positions(path):
    """pos.txt as the description gives it: the title line (keyword and separator in the first
    six characters), the window line (four integers and a zoom), one line per entry (column, row,
    the file name after the second blank); lines of no such form are skipped."""
    title, window, cells = None, None, {}
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    for line in lines:
        line = line.rstrip("\r")
        if line[:6] == TITLE_KEYWORD and title is None:
            title = line[6:]
            continue
        fields = line.split(" ")
        if len(fields) == 5 and window is None:
            try:
                window = [int(x) for x in fields[:4]] + [float(fields[4])]
                continue
            except ValueError:
                pass
        head = line.split(" ", 2)
        if len(head) == 3 and all(x.lstrip("-").isdigit() for x in head[:2]):
            column, row = int(head[0]), int(head[1])
            if column >= 1 and row >= 1:
                cells[head[2]] = (column, row)
    return title, window, cells


def check_after_drag(report_path, before_path, after_path):
    """The dragged entry stored in its new cell, every other entry in the cell it had, the title
    as it was; the window showed the stored cells before the drag."""
    report = {}
    shown = {}
    with open(report_path, "rb") as f:
        for line in f.read().decode("utf-8").splitlines():
            key, _, value = line.partition("=")
            if key == "cell":
                column, row, name = value.split(" ", 2)
                shown[name] = (int(column), int(row))
            else:
                report[key] = value
    assert report.get("stored") == "1", report
    entry = report["entry"]
    moved_from = tuple(int(x) for x in report["from"].split())
    moved_to = tuple(int(x) for x in report["to"].split())
    title, _, before = read_positions(before_path)
    title_after, window_after, after = read_positions(after_path)
    assert window_after is not None, "no window line after the drag"
    assert title_after == title, (title, title_after)
    # The window showed what the file stored, and the entry went to a cell none held.
    for name, cell in before.items():
        assert shown.get(name) == cell, (name, cell, shown.get(name))
    assert shown[entry] == moved_from, (entry, shown[entry], moved_from)
    assert moved_to != moved_from and moved_to not in shown.values(), (moved_to, shown)
    assert set(after) == set(shown), (sorted(after), sorted(shown))
    assert after[entry] == moved_to, (entry, after[entry], moved_to)
    for name, cell in shown.items():
        if name != entry:
            assert after[name] == cell, (name, cell, after[name])
    print("pos.txt after the drag agrees")
    return 0


def main():
    if sys.argv[1] == "--after-drag":
        return check_after_drag(*sys.argv[2:5])
    driver = sys.argv[1]
    with tempfile.TemporaryDirectory() as base:
        sym = os.path.join(base, "sym")
        for folder in ("pneu/valves", "pneu/cyl", "elec", "misc_files"):
            os.makedirs(os.path.join(sym, folder))
        os.makedirs(os.path.join(base, "misc"))
        os.makedirs(os.path.join(base, "bin"))
        files = ["pneu/valves/v32.ct", "pneu/valves/V52.CT", "pneu/cyl/c1.ct", "elec/relay.ct",
                 "top.ct", "readme.txt", "pneu/pos.txt", "elec/dirinfo.ct", "\u00e4.ct"]
        for i, name in enumerate(files):
            with open(os.path.join(sym, name), "wb") as f:
                f.write(b"x" * (10 + 7 * i))
            os.utime(os.path.join(sym, name), (1000000000 + i * 1000, 1000000000 + i * 1000))
        os.utime(os.path.join(base, "bin"), (77, 77))
        symbols = [os.path.join(sym, n) for n in files
                   if n.lower().endswith(".ct") and not n.endswith("dirinfo.ct")]
        check_index(driver, base, symbols)
    if len(sys.argv) > 2:
        with tempfile.TemporaryDirectory() as base:
            rows, menu = check_index(driver, base, shipped_base(sys.argv[2], base))
            # Every shipped symbol is listed by its title, each folder by its own.
            assert all(not r[2].endswith(".ct") for r in rows), [r for r in rows if r[2].endswith(".ct")]
            assert "Wegeventile" in menu and "Pneumatik" in menu, menu
    print("index files agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
