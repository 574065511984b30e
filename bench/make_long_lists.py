#!/usr/bin/env python3
"""Writes a long Comet.txt and Asteroid.txt in the shipped format into a
program folder, for trying zu's lists by hand and timing them.

    cp -rL build/bin /tmp/longbin
    python3 bench/make_long_lists.py /tmp/longbin --comets 700000 --asteroids 1400000

The rows are the shipped ones of data/ taken in turn, each name told apart
by its number, so every body has real elements. The output depends only on
the shipped files and the counts.
"""
import argparse
import pathlib

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"


def long_list(source, count):
    text = source.read_bytes()
    newline = b"\r\n" if b"\r\n" in text else b"\n"
    rows = [r for r in text.split(newline) if r.strip()]
    out = bytearray()
    for i in range(count):
        name, rest = rows[i % len(rows)].split(b"|", 1)
        out += name + b" #" + str(i + 1).encode() + b"|" + rest + newline
    return bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path, help="the program folder written into (a copy, never build/bin)")
    parser.add_argument("--comets", type=int, default=700000)
    parser.add_argument("--asteroids", type=int, default=0, help="0 keeps the folder's Asteroid.txt")
    args = parser.parse_args()
    for name, count in (("Comet.txt", args.comets), ("Asteroid.txt", args.asteroids)):
        if count <= 0:
            continue
        target = args.folder / name
        if target.is_symlink():
            target.unlink()  # a link into data/ is replaced, never written through
        target.write_bytes(long_list(DATA / name, count))
        print(f"{target}: {count} rows")


if __name__ == "__main__":
    main()
