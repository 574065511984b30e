"""Writes astro/testdata/day_edge_events.csv: the days of 2026-2035 on which
a body of the planet table (the Sun, the Moon, Mercury to Neptune and Pluto)
rises, transits or sets within ten minutes of either end of the local civil
day, with that day's first rise, transit and set, at the program's first
site (고령, zone +9) and at Sydney in standard time (+10) and in summer time
(+11); and a sample of the days on which a body has no event of a kind.
From Debian's python3-ephem (PyEphem, the libastro of XEphem), pinned in
common.py: an ephemeris independent of the program's.

The conventions are the program's standard altitudes, each as the apparent
topocentric place of its own body with no refraction model of the ephemeris
(pressure 0), at sea level: a planet's centre at -0.5667 degrees, the Sun's
centre at -0.8333 (its upper limb at -0.5667), and the Moon's upper limb at
-0.5667 (the program's +0.125 for the geocentric centre stands for the
parallax and the semidiameter). The transit is the upper meridian passage.

Times are local civil time of the zone, to the second; "none": the body has
no such event that day.
Run: python3 tools/datagen/generate.py day_edge_events
"""
import csv
import io
import math
import sys

import common

SITE_NAME = "고령"
# Sydney Observatory, degrees (south and east positive here as north and east).
SYDNEY = ("Sydney", 151.2048, -33.8597)
SYDNEY_ZONES = (10.0, 11.0)
FIRST_YEAR, LAST_YEAR = 2026, 2035
EDGE_SECONDS = 600
# An event this close to midnight may fall on either day by the difference
# between two ephemerides: where that decides a day's first event of a kind
# (or whether it has one), the kind is written "either" and not checked. The
# program's Moon (a mean parallax in its standard altitude) comes up to some
# 40 s from PyEphem's, the other bodies within 5 s.
AMBIGUOUS_SECONDS = 15
MOON_AMBIGUOUS_SECONDS = 60
MOON = 8
# One in this many days without an event of a kind is kept.
NONE_SAMPLE_EVERY = 3
OUT = common.REPO / "astro" / "testdata" / "day_edge_events.csv"
DUBLIN_JD = 2415020.0  # Julian day of PyEphem's day 0
STAR_HORIZON = "-0.5667"
SUN_HORIZON = "-0.8333"
KINDS = ("rise", "transit", "set")


def ephem_module():
    root = common.debian_package("python3-ephem")
    sys.path.insert(0, str(root / "usr" / "lib" / "python3" / "dist-packages"))
    import ephem
    return ephem


def first_site():
    """Name, longitude east, latitude, zone of the first line of local.txt."""
    line = (common.DATA / "local.txt").read_bytes().decode("cp949").splitlines()[0]
    fields = [f.strip() for f in line.split(";")]
    if fields[0] != SITE_NAME:
        raise SystemExit(f"local.txt no longer starts with {SITE_NAME}")
    return fields[0], float(fields[1]), float(fields[2]), float(fields[3])


def bodies(ephem):
    """The planet table in the program's order: (index, body, horizon, centre)."""
    return [(0, ephem.Sun(), SUN_HORIZON, True), (1, ephem.Mercury(), STAR_HORIZON, True),
            (2, ephem.Venus(), STAR_HORIZON, True), (3, ephem.Mars(), STAR_HORIZON, True),
            (4, ephem.Jupiter(), STAR_HORIZON, True), (5, ephem.Saturn(), STAR_HORIZON, True),
            (6, ephem.Uranus(), STAR_HORIZON, True), (7, ephem.Neptune(), STAR_HORIZON, True),
            (8, ephem.Moon(), STAR_HORIZON, False), (9, ephem.Pluto(), STAR_HORIZON, True)]


def all_events(ephem, body, horizon, centre, lon, lat, start, end):
    """{kind: [Julian days of UT]} of every event from start to end (UT Julian days)."""
    obs = ephem.Observer()
    obs.lon, obs.lat = str(lon), str(lat)
    obs.elevation, obs.pressure, obs.horizon = 0, 0, horizon
    out = {}
    for kind in KINDS:
        times = []
        t = ephem.Date(start - DUBLIN_JD)
        while t < end - DUBLIN_JD:
            obs.date = t
            if kind == "rise":
                t = obs.next_rising(body, use_center=centre)
            elif kind == "set":
                t = obs.next_setting(body, use_center=centre)
            else:
                t = obs.next_transit(body)
            times.append(float(t) + DUBLIN_JD)
            t = ephem.Date(t + ephem.minute)
        out[kind] = times
    return out


def date_of(day_number):
    """The Gregorian date of a day number (the Julian day at that day's noon)."""
    year, month, day, _ = common.jd_to_date(day_number)
    return "%04d-%02d-%02d" % (year, month, day)


def clock(seconds):
    s = int(round(seconds))
    return "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)


def either(by_day, day, kind, near):
    """Whether an event within `near` seconds of midnight decides the day's
    first event of the kind, or whether it has one."""
    times = sorted(by_day.get(day, {}).get(kind, []))
    if any(t > 86400 - near for t in by_day.get(day - 1, {}).get(kind, [])):
        return True  # it may come in this day, first
    if not times:
        return any(t < near for t in by_day.get(day + 1, {}).get(kind, []))
    return times[0] < near or times[0] > 86400 - near


def site_rows(events_of_body, lon, lat, zone, first_day, last_day):
    """Rows of one site and zone: the edge days and the sampled days without
    an event; and how many events are "either"."""
    rows = []
    none_counts = {}
    eithers = 0
    for index, events in events_of_body:
        # Local day number (the Julian day number of its noon) -> kind -> seconds after midnight.
        by_day = {}
        for kind, times in events.items():
            for t in times:
                local = t + zone / 24
                day = math.floor(local + 0.5)
                seconds = (local + 0.5 - day) * 86400
                by_day.setdefault(day, {}).setdefault(kind, []).append(seconds)
        for day in range(first_day, last_day + 1):
            kinds = by_day.get(day, {})
            edge = any(s < EDGE_SECONDS or s > 86400 - EDGE_SECONDS for times in kinds.values() for s in times)
            missing = [k for k in KINDS if k not in kinds]
            keep = edge
            for kind in missing:
                key = (index, kind)
                none_counts[key] = none_counts.get(key, 0) + 1
                if none_counts[key] % NONE_SAMPLE_EVERY == 1:
                    keep = True
            if not keep:
                continue
            answers = {}
            for k in KINDS:
                if either(by_day, day, k, MOON_AMBIGUOUS_SECONDS if index == MOON else AMBIGUOUS_SECONDS):
                    answers[k] = "either"
                    eithers += 1
                else:
                    answers[k] = clock(min(kinds[k])) if k in kinds else "none"
            rows.append({"lat_deg": lat, "lon_deg": lon, "zone_h": "%g" % zone, "date": date_of(day),
                         "body": index, **answers})
    return rows, eithers


def main():
    ephem = ephem_module()
    name, lon, lat, zone = first_site()
    first_day = int(common.date_to_jd(FIRST_YEAR, 1, 1) + 0.5)
    last_day = int(common.date_to_jd(LAST_YEAR + 1, 1, 1) + 0.5) - 1
    start, end = first_day - 2.0, last_day + 2.0
    sites = [((name, lon, lat), (zone,)), (SYDNEY, SYDNEY_ZONES)]
    rows = []
    eithers = 0
    for (site_name, site_lon, site_lat), zones in sites:
        events_of_body = [(index, all_events(ephem, body, horizon, centre, site_lon, site_lat, start, end))
                          for index, body, horizon, centre in bodies(ephem)]
        for z in zones:
            zone_rows, zone_eithers = site_rows(events_of_body, site_lon, site_lat, z, first_day, last_day)
            rows += zone_rows
            eithers += zone_eithers
    text = io.StringIO()
    text.write(f"# The day's first rise, transit and set on the days of {FIRST_YEAR}-{LAST_YEAR} with an event "
               f"within {EDGE_SECONDS // 60} minutes of midnight, and one in {NONE_SAMPLE_EVERY} of the days without "
               f"an event of a kind, at {name} ({lon} E, {lat} N, zone {zone:g}) and Sydney ({SYDNEY[1]} E, "
               f"{SYDNEY[2]} N, zones 10 and 11), sea level, from Debian python3-ephem "
               f"{common.DEBIAN_VERSIONS['python3-ephem']}: the Sun's centre at {SUN_HORIZON} degrees, the Moon's "
               f"upper limb and the other bodies' centres at {STAR_HORIZON}, topocentric, no refraction; body: "
               f"index of the planet table (0 Sun .. 7 Neptune, 8 Moon, 9 Pluto); local civil time; none: no such "
               f"event that day; either: an event within {AMBIGUOUS_SECONDS} s of midnight ({MOON_AMBIGUOUS_SECONDS} s for the "
               f"Moon) decides the answer, which "
               f"either ephemeris may put on either day. Made by tools/datagen/gen_day_edge_events.py.\n")
    writer = csv.DictWriter(text, fieldnames=["lat_deg", "lon_deg", "zone_h", "date", "body", *KINDS],
                            lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text.getvalue())
    edges = sum(1 for r in rows if any(r[k] not in ("none", "either") and (r[k] < "00:10:00" or r[k] > "23:50:00")
                                       for k in KINDS))
    nones = sum(1 for r in rows for k in KINDS if r[k] == "none")
    print(f"wrote {OUT.relative_to(common.REPO)}: {len(rows)} rows, {edges} with a first event within "
          f"{EDGE_SECONDS // 60} minutes of midnight, {nones} events that are none; {eithers} events 'either' "
          f"(an event within {AMBIGUOUS_SECONDS} s, the Moon's "
          f"{MOON_AMBIGUOUS_SECONDS} s, of midnight decides them)")


if __name__ == "__main__":
    main()
