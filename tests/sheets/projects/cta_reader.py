#!/usr/bin/env python3
"""An independent reader and writer of project archives (".cta"), from the format alone:
members one after the other, each a 255-byte header '"<stored name>" <size> <time> "<name>"'
padded with NUL bytes, then <size> bytes of the file.

  cta_reader.py list ARCHIVE          one line per member: stored name, size, time, sha256
  cta_reader.py make ARCHIVE SPEC...  writes an archive; SPEC is STORED=SOURCE_FILE=TIME
"""
import hashlib
import re
import sys

HEADER = 255


def read_members(path):
    with open(path, "rb") as f:
        data = f.read()
    at = 0
    while at < len(data):
        header = data[at:at + HEADER]
        if len(header) < HEADER:
            raise ValueError("cut header at %d" % at)
        text = header.split(b"\0", 1)[0].decode("latin-1")
        m = re.fullmatch(r'"([^"]*)" (-?\d+) (-?\d+) "([^"]*)"', text)
        if not m:
            raise ValueError("bad header %r" % text)
        size = int(m.group(2))
        body = data[at + HEADER:at + HEADER + size]
        if len(body) != size:
            raise ValueError("cut member %s" % m.group(1))
        yield m.group(1), size, int(m.group(3)), m.group(4), body
        at += HEADER + size


def main(argv):
    if len(argv) >= 2 and argv[0] == "list":
        for stored, size, time, _name, body in read_members(argv[1]):
            print("%s\t%d\t%d\t%s" % (stored, size, time, hashlib.sha256(body).hexdigest()))
        return 0
    if len(argv) >= 2 and argv[0] == "make":
        with open(argv[1], "wb") as out:
            for spec in argv[2:]:
                stored, source, time = spec.split("=")
                with open(source, "rb") as f:
                    body = f.read()
                name = re.split(r"[\\/]", stored)[-1]
                header = ('"%s" %d %s "%s"' % (stored, len(body), time, name)).encode("latin-1")
                assert len(header) < HEADER
                out.write(header.ljust(HEADER, b"\0"))
                out.write(body)
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
