#!/usr/bin/env python3
"""The approximate name search written again from its description, run against the program's
search on the same rows: hits, scores and order must agree for misspelt queries at thresholds
0 to 201, on a small index, on one of 10,000 rows and on the index of the library the start
folder ships."""
import functools
import os
import random
import shutil
import subprocess
import sys
import tempfile


def noise_table():
    state, table = 13, [0] * 256
    for i in range(255):
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        table[i] = (state >> 16) & 0x7FFF
    return table


NOISE = noise_table()


def window(threshold):
    if threshold <= 90:
        return 4, 2
    if threshold <= 95:
        return 2, 1
    return 1, 0


def cdiv(a, b):
    """C's integer division, towards zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def match_words(a, b, threshold):
    if not a or not b:
        return 100
    s, t = (a, b) if len(b) >= len(a) else (b, a)
    n, m = len(s), len(t)
    ahead, behind = window(threshold)
    total_sum = total = carry = 0
    for i in range(n):
        best = None
        for j in range(max(i - behind, 0), min(i + ahead + carry, m)):
            d = i - j
            factor = 100 if s[i] == t[j] else 10
            weight = (6 - abs(d)) * factor
            if best is None or weight > best[0]:
                best = (weight, d, factor)
            if weight == 600:
                break
        if best is None:
            continue
        weight, d, factor = best
        g = cdiv(d * factor, 100)
        if g:
            total_sum += cdiv(6, g)
        total += weight // 100
        carry = 1 if d < 0 else 0
    divisor = max(n, min(m, 2))
    return ((abs(total_sum) + total) * 100 // 6) // divisor


def entry_words(text):
    text = text[:999]
    words, i, delimiters = [], 0, b":"
    while True:
        while i < len(text) and text[i] in delimiters:
            i += 1
        if i >= len(text):
            return words
        j = i
        while j < len(text) and text[j] not in delimiters:
            j += 1
        words.append(text[i:j])
        i = j + 1
        delimiters = b","


def fold(text):
    return bytes(c - 32 if 97 <= c <= 122 else c for c in text)


class Search:
    def __init__(self, threshold):
        self.threshold = threshold
        self.memo = {}

    def word_against(self, w, e):
        key = (w, e)
        if key not in self.memo:
            score, length = 0, len(e)
            for j in range(length):
                current = length - j
                score = max(score, match_words(w, e[j:j + current], self.threshold))
                if current < len(w):
                    break
            self.memo[key] = score
        return self.memo[key]

    def score_word(self, w, entry):
        return max([self.word_against(w, e) for e in entry_words(entry)] or [0])

    def find(self, query, rows):
        words = [x for x in fold(query).replace(b",", b" ").split(b" ") if x]
        hits = []
        for menu, path in rows:
            text = fold(menu)
            if not words:
                score = 100
            else:
                total, rejected = 0, False
                for w in words:
                    if w in text:
                        s = 200
                    elif self.threshold >= 100 or self.threshold <= 0:
                        s = 0
                    else:
                        s = self.score_word(w, text)
                    if self.threshold > 0 and s < self.threshold:
                        rejected = True
                        break
                    total += s
                if rejected:
                    continue
                score = total // len(words)
            if score >= self.threshold:
                hits.append((menu, path, score))
                if len(hits) >= 1990:
                    break

        def order(a, b):
            if a[2] != b[2]:
                return b[2] - a[2]
            x, y = a[0].lower(), b[0].lower()
            return (x > y) - (x < y)

        return sorted(hits, key=functools.cmp_to_key(order))


NAMES = [b"valve", b"cylinder", b"relay", b"switch", b"pressure", b"gauge", b"motor", b"pump",
         b"throttle", b"check", b"counter", b"lamp", b"timer", b"sensor", b"filter", b"accumulator"]
FOLDERS = [b"Pneumatics", b"Valves", b"Electrics", b"Hydraulics", b"Sensors", b"Drives"]


def make_rows(count, rng):
    rows = []
    for i in range(count):
        name = b" ".join(rng.choice(NAMES) for _ in range(rng.randint(1, 3)))
        name = (b"%d/%d-way " % (rng.randint(2, 5), rng.randint(2, 3)) + name
                if rng.random() < 0.3 else name)
        folders = b", ".join(rng.choice(FOLDERS) for _ in range(rng.randint(0, 2)))
        menu = name + b": " + folders if folders else name
        rows.append((menu, b"/lib/%05d.ct" % i))
    return rows


def misspell(word, rng):
    w = bytearray(word)
    kind = rng.randint(0, 4)
    if kind == 0 and len(w) > 1:
        i = rng.randrange(len(w) - 1)
        w[i], w[i + 1] = w[i + 1], w[i]
    elif kind == 1:
        w[rng.randrange(len(w))] = rng.choice(b"abcdefghijklmnopqrstuvwxyz")
    elif kind == 2 and len(w) > 2:
        del w[rng.randrange(len(w))]
    elif kind == 3:
        w.insert(rng.randrange(len(w) + 1), rng.choice(b"aeiou"))
    return bytes(w)


def make_queries(count, rng):
    queries = []
    for i in range(count):
        words = [misspell(rng.choice(NAMES + FOLDERS)[: rng.randint(2, 10)], rng)
                 for _ in range(rng.randint(1, 2))]
        separator = rng.choice([b" ", b",", b" , "])
        queries.append((i % 202, separator.join(words)))
    return queries


def run(driver, rows, queries, folder):
    rows_path = os.path.join(folder, "rows.txt")
    queries_path = os.path.join(folder, "queries.txt")
    with open(rows_path, "wb") as f:
        f.write(b"".join(menu + b"\t" + path + b"\n" for menu, path in rows))
    with open(queries_path, "wb") as f:
        f.write(b"".join(b"%d\t" % t + q + b"\n" for t, q in queries))
    out = subprocess.run([driver, rows_path, queries_path], check=True,
                         stdout=subprocess.PIPE).stdout
    results, current = [], None
    for line in out.split(b"\n"):
        if line == b"#":
            current = []
            results.append(current)
        elif line:
            score, path = line.split(b"\t")
            current.append((int(score), path))
    return results


def shipped_rows(index_driver, start, folder):
    """The rows (menu text, path) of the shipped library's index, built in a copy of it."""
    base = os.path.join(folder, "shipped")
    shutil.copytree(os.path.join(start, "sym"), os.path.join(base, "sym"), symlinks=False)
    for sub in ("misc", "bin"):
        os.makedirs(os.path.join(base, sub))
    subprocess.run([index_driver, base, "1"], check=True, stdout=subprocess.PIPE)
    with open(os.path.join(base, "misc", "file001.ind"), "rb") as f:
        lines = f.read().split(b"\n")
    return [(lines[i + 1], lines[i]) for i in range(1, len(lines) - 2, 3) if lines[i]]


def title_queries(rows, count, rng):
    """Misspelt words of the rows' own titles and folders."""
    words = sorted({w for menu, _ in rows for w in menu.replace(b":", b" ").replace(b",", b" ").split()
                    if len(w) > 2})
    queries = []
    for i in range(count):
        query = b" ".join(misspell(rng.choice(words), rng) for _ in range(rng.randint(1, 2)))
        queries.append((i % 202, query))
    return queries


def main():
    driver = sys.argv[1]
    rng = random.Random(37)
    cases = [(make_rows(60, rng), make_queries(2000, rng)),
             (make_rows(10000, rng), make_queries(40, rng))]
    if len(sys.argv) > 3:
        with tempfile.TemporaryDirectory() as folder:
            rows = shipped_rows(sys.argv[2], sys.argv[3], folder)
        assert len(rows) > 100, len(rows)
        cases.append((rows, title_queries(rows, 500, rng)))
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for rows, queries in cases:
            ours = run(driver, rows, queries, folder)
            assert len(ours) == len(queries), "driver answered %d of %d" % (len(ours), len(queries))
            # Most misspelt words still find something: the comparison is not of empty lists.
            found = sum(1 for hits in ours if hits)
            assert found * 2 > len(queries), "%d of %d queries found anything" % (found, len(queries))
            for (threshold, query), got in zip(queries, ours):
                expected = [(s, p) for _, p, s in Search(threshold).find(query, rows)]
                if got != expected:
                    failures += 1
                    if failures <= 5:
                        print("differs: %r at %d: ours %r, expected %r"
                              % (query, threshold, got[:5], expected[:5]))
    print("%d queries differ" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
