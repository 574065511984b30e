#!/usr/bin/env python3
"""Writes a long Comet.txt and Asteroid.txt in the shipped format into a
program folder, for trying zu's lists by hand and timing them.

    cp -rL build/bin /tmp/longbin
    python3 bench/make_long_lists.py /tmp/longbin --comets 700000 --asteroids 1400000

The elements are the shipped rows of data/ taken in turn, so every body has
real elements; the names are those a catalogue of that size holds, each one
its own: the asteroids numbered first ("1 Ceres", "123456 (2001 AB12)"), then
by provisional designation only ("(2019 AB12)"); the comets numbered
periodic ("123P/West-Hartley"), long-period, periodic and asteroidal by
designation ("C/2019 Y4 (ATLAS)", "P/2010 A2 (LINEAR)", "A/2019 T1"). The
output depends only on the shipped files and the counts.
"""
import argparse
import math
import pathlib
import re

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"

# The share of a long asteroid list that is numbered, as in the catalogue of
# minor planets (about 740,000 of 1,400,000), and the numbered ones named.
NUMBERED_SHARE = 0.53
NAMED_NUMBERS = 25000

# A provisional designation: year, half-month letter, second letter and
# cycle count; every combination below is one number of DESIGNATIONS.
YEARS = range(1990, 2025)
HALF_MONTHS = "ABCDEFGHJKLMNOPQRSTUVWXY"
SECOND_LETTERS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"
CYCLES = 250
DESIGNATIONS = len(YEARS) * len(HALF_MONTHS) * len(SECOND_LETTERS) * CYCLES
# Steps through the designations in a scattered order, each met once.
STRIDE = 1000003
assert math.gcd(STRIDE, DESIGNATIONS) == 1


def designation(k, comet=False):
    """The k-th designation, a different one for every k below DESIGNATIONS:
    "2019 AB12" for an asteroid, "2019 A312" for a comet (no second letter,
    its count taking the second letter's place)."""
    n = (k * STRIDE) % DESIGNATIONS
    n, cycle = divmod(n, CYCLES)
    n, second = divmod(n, len(SECOND_LETTERS))
    year, half = divmod(n, len(HALF_MONTHS))
    if comet:
        return f"{YEARS[year]} {HALF_MONTHS[half]}{cycle * len(SECOND_LETTERS) + second + 1}"
    return f"{YEARS[year]} {HALF_MONTHS[half]}{SECOND_LETTERS[second]}{cycle or ''}"


def shipped_rows(source):
    text = source.read_bytes()
    newline = b"\r\n" if b"\r\n" in text else b"\n"
    rows = [r.split(b"|", 1) for r in text.split(newline) if r.strip()]
    return [(name.decode("utf-8"), rest) for name, rest in rows], newline


def asteroid_name(i, count, proper_names):
    numbered = int(count * NUMBERED_SHARE)
    if i < numbered:
        number = i + 1
        if number <= NAMED_NUMBERS:
            return f"{number} {proper_names[i % len(proper_names)]}"
        return f"{number} ({designation(i)})"
    return f"({designation(i)})"


def comet_name(i, discoverers):
    who = discoverers[i % len(discoverers)]
    kind = i % 10
    if kind == 0:
        return f"{i // 10 + 1}P/{who}"
    if kind == 9:
        return f"A/{designation(i, comet=True)}"
    prefix = "C" if kind <= 5 else "P"
    return f"{prefix}/{designation(i, comet=True)} ({who})"


def long_list(source, count, name_of):
    rows, newline = shipped_rows(source)
    out = bytearray()
    for i in range(count):
        out += name_of(i).encode("utf-8") + b"|" + rows[i % len(rows)][1] + newline
    return bytes(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path, help="the program folder written into (a copy, never build/bin)")
    parser.add_argument("--comets", type=int, default=700000)
    parser.add_argument("--asteroids", type=int, default=0, help="0 keeps the folder's Asteroid.txt")
    args = parser.parse_args()

    asteroids, _ = shipped_rows(DATA / "Asteroid.txt")
    # "1 Ceres" gives Ceres; "5480 (1989 YK8)" and "(2022 HK5)" give none.
    proper_names = [m.group(1) for name, _ in asteroids if (m := re.fullmatch(r"\d+ ([^(].*)", name))]
    comets, _ = shipped_rows(DATA / "Comet.txt")
    discoverers = sorted({m.group(1) for name, _ in comets if (m := re.search(r"\(([^()]+)\)$", name))})

    lists = (
        ("Comet.txt", args.comets, lambda i: comet_name(i, discoverers)),
        ("Asteroid.txt", args.asteroids, lambda i: asteroid_name(i, args.asteroids, proper_names)),
    )
    for name, count, name_of in lists:
        if count <= 0:
            continue
        if count > DESIGNATIONS:
            parser.error(f"at most {DESIGNATIONS} bodies of a kind")
        target = args.folder / name
        if target.is_symlink():
            target.unlink()  # a link into data/ is replaced, never written through
        target.write_bytes(long_list(DATA / name, count, name_of))
        print(f"{target}: {count} rows")


if __name__ == "__main__":
    main()
