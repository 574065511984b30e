"""Writes astro/testdata/day_edge_events.csv: the days of 2026-2035 on which
a body of the planet table (the Sun, the Moon, Mercury to Neptune and Pluto)
rises, transits or sets within ten minutes of either end of the local civil
day, with that day's last rise, transit and set (the one both programs show
where a kind comes twice in a day), at the program's first site (고령, zone
+9) and at Sydney in standard time (+10) and in summer time (+11), and the
same for the Sun and the Moon, the calendar program's bodies, at 서울
(+9), Singapore (+8), New York (-5 and, summer time, -4) and Tromsø (+1);
and a sample of the days on which a body has no event of a kind.

And astro/testdata/midnight_events.csv: at the same sites, every event that
comes within seconds of a local midnight (a minute for the Moon), with its
instant: an ephemeris a few seconds off may put it on either day, and both
programs must put it on one, the same.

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
# The calendar's sites: the Sun and the Moon. 서울 at 126°58'48" E,
# 37°34'12" N; New York City Hall; Tromsø, where the Moon can rise twice in a
# day and the Sun sets near midnight before the midnight sun.
CALENDAR_SITES = (("서울", 126.98, 37.57, (9.0,)), ("Singapore", 103.82, 1.35, (8.0,)),
                  ("New York", -74.006, 40.7128, (-5.0, -4.0)), ("Tromsø", 18.96, 69.65, (1.0,)))
CALENDAR_BODIES = (0, 8)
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
# One in this many days without an event of a kind is kept, at the program's
# sites; at the calendar's, where the far north has weeks of them, one in
# CALENDAR_NONE_SAMPLE_EVERY.
NONE_SAMPLE_EVERY = 3
CALENDAR_NONE_SAMPLE_EVERY = 9
OUT = common.REPO / "astro" / "testdata" / "day_edge_events.csv"
MIDNIGHT_OUT = common.REPO / "astro" / "testdata" / "midnight_events.csv"
DUBLIN_JD = 2415020.0  # Julian day of PyEphem's day 0
STAR_HORIZON = "-0.5667"
SUN_HORIZON = "-0.8333"
KINDS = ("rise", "transit", "set")
# How far the programs' altitude of a body may lie from PyEphem's (degrees):
# for the Moon the hundredths of a degree by which their mean parallax misses
# the day's own, for the others the seconds of arc of the geocentric place,
# the aberration and the ephemeris. A rise or set moves by this over the
# body's rate of climb there: the seconds that make it "either" near a
# midnight (at least the fixed seconds above), minutes where the body crosses
# the horizon at a slant far north. Where the altitude turns within this of
# the horizon, a rise and a set there may be or not: days with such a turn
# within GRAZE_REACH_DAYS of them are "either" for rise and set, and the
# events near one are left out of the midnight list.
HAIR_DEG = {MOON: 0.1}
OTHER_HAIR_DEG = 0.02
GRAZE_REACH_DAYS = 1 / 24
# The sampling of the altitude and the hour angle (days): no body rises and
# sets, or passes the meridian twice, within it but one grazing the horizon.
SCAN_DAYS = 5 / 1440
ROOT_DAYS = 1e-4 / 86400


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


def all_events(ephem, body, horizon, centre, lon, lat, start, end, hair_rad):
    """{kind: [(Julian day of UT, seconds)]} of every event from start to end
    (UT Julian days), the seconds those by which an altitude hair_rad off
    moves it (0 for a transit); and under "graze" the moments where the
    body's altitude turns within hair_rad of the horizon.

    The body's altitude over the horizon (its upper limb's unless centre) and
    its hour angle are sampled every SCAN_DAYS and each change of side found
    by false position. PyEphem's own next_rising searches the hour angle of
    the event and, for the Moon far north when it barely rises (Tromsø,
    September 2026), swings without end."""
    obs = ephem.Observer()
    obs.lon, obs.lat = str(lon), str(lat)
    obs.elevation, obs.pressure = 0, 0
    h0 = float(ephem.degrees(horizon))

    def at(t):
        """Radians over the horizon, and the sine and cosine of the hour angle."""
        obs.date = t - DUBLIN_JD
        body.compute(obs)
        return (body.alt + (0 if centre else body.radius) - h0, math.sin(body.ha), math.cos(body.ha))

    def crossing(a, b, fa, fb, f):
        """Where f changes sign between a (value fa) and b (fb): false position
        (the Illinois variant) to a tenth of a millisecond."""
        side = 0
        for _ in range(100):
            if b - a <= ROOT_DAYS:
                break
            c = b - fb * (b - a) / (fb - fa)
            fc = f(c)
            if (fc > 0) == (fb > 0):
                b, fb = c, fc
                if side == -1:
                    fa /= 2
                side = -1
            else:
                a, fa = c, fc
                if side == 1:
                    fb /= 2
                side = 1
            if fc == 0:
                return c
        return (a + b) / 2

    def hair_seconds(t):
        """Seconds by which an altitude hair_rad off moves a crossing at t."""
        step = 10 / 86400
        rate = abs(at(t + step)[0] - at(t - step)[0]) / (2 * step * 86400)  # radians a second
        return min(hair_rad / rate, 86400.0) if rate > 0 else 86400.0

    out = {kind: [] for kind in (*KINDS, "graze")}
    t, here = start, at(start)
    last = None
    while t < end:
        u = t + SCAN_DAYS
        there = at(u)
        if last is not None and (here[0] - last[0]) * (there[0] - here[0]) <= 0 and abs(here[0]) < hair_rad:
            out["graze"].append(t)
        if (here[0] > 0) != (there[0] > 0):
            kind = "rise" if there[0] > 0 else "set"
            c = crossing(t, u, here[0], there[0], lambda x: at(x)[0])
            out[kind].append((c, hair_seconds(c)))
        # The upper passage: the hour angle from east to west of the meridian.
        if here[1] < 0 <= there[1] and there[2] > 0:
            out["transit"].append((crossing(t, u, here[1], there[1], lambda x: at(x)[1]), 0.0))
        t, last, here = u, here, there
    return out


def date_of(day_number):
    """The Gregorian date of a day number (the Julian day at that day's noon)."""
    year, month, day, _ = common.jd_to_date(day_number)
    return "%04d-%02d-%02d" % (year, month, day)


def clock(seconds):
    s = int(round(seconds))
    return "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)


def either(by_day, day, kind, floor_s):
    """Whether an event near enough a midnight to lie on either day by a
    hair's difference (its own seconds, at least floor_s) decides the day's
    last event of the kind, or whether it has one."""
    events = sorted(by_day.get(day, {}).get(kind, []))
    near = lambda e: max(floor_s, e[1])
    if any(e[0] < near(e) for e in by_day.get(day + 1, {}).get(kind, [])):
        return True  # it may come in this day, last
    if not events:
        return any(e[0] > 86400 - near(e) for e in by_day.get(day - 1, {}).get(kind, []))
    return events[-1][0] < near(events[-1]) or events[-1][0] > 86400 - near(events[-1])


def near_seconds(index):
    return MOON_AMBIGUOUS_SECONDS if index == MOON else AMBIGUOUS_SECONDS


def local_days(events, zone):
    """{local day number (the Julian day number of its noon): {kind: [(seconds
    after midnight, seconds of a hair)]}} of a body's events."""
    by_day = {}
    for kind in KINDS:
        for t, hair_s in events[kind]:
            local = t + zone / 24
            day = math.floor(local + 0.5)
            seconds = (local + 0.5 - day) * 86400
            by_day.setdefault(day, {}).setdefault(kind, []).append((seconds, hair_s))
    return by_day


def site_rows(events_of_body, lon, lat, zone, first_day, last_day, none_every):
    """Rows of one site and zone: the edge days and the sampled days without
    an event; and how many events are "either"."""
    rows = []
    none_counts = {}
    eithers = 0
    for index, events in events_of_body:
        by_day = local_days(events, zone)
        # Local day numbers with a graze within reach of them.
        grazed = set()
        for t in events["graze"]:
            for edge in (-GRAZE_REACH_DAYS, GRAZE_REACH_DAYS):
                grazed.add(math.floor(t + zone / 24 + edge + 0.5))
        for day in range(first_day, last_day + 1):
            kinds = by_day.get(day, {})
            edge = any(e[0] < EDGE_SECONDS or e[0] > 86400 - EDGE_SECONDS for times in kinds.values() for e in times)
            missing = [k for k in KINDS if k not in kinds]
            keep = edge
            for kind in missing:
                key = (index, kind)
                none_counts[key] = none_counts.get(key, 0) + 1
                if none_counts[key] % none_every == 1:
                    keep = True
            if not keep:
                continue
            answers = {}
            for k in KINDS:
                if either(by_day, day, k, near_seconds(index)) or (k != "transit" and day in grazed):
                    answers[k] = "either"
                    eithers += 1
                else:
                    answers[k] = clock(max(kinds[k])[0]) if k in kinds else "none"
            rows.append({"lat_deg": lat, "lon_deg": lon, "zone_h": "%g" % zone, "date": date_of(day),
                         "body": index, **answers})
    return rows, eithers


def midnight_rows(events_of_body, lon, lat, zone, first_day, last_day):
    """Every event of one site and zone near enough a local midnight to lie on
    either day by a hair's difference (near_seconds at least), from the first
    day's to the last's, with its local date and time to the tenth of a
    second and those seconds."""
    rows = []
    for index, events in events_of_body:
        for kind in KINDS:
            for t, hair_s in events[kind]:
                near = max(near_seconds(index), hair_s)
                if hair_s > EDGE_SECONDS or (
                        kind != "transit" and any(abs(t - g) < GRAZE_REACH_DAYS for g in events["graze"])):
                    continue  # too near a turn at the horizon to say which day
                local = t + zone / 24
                midnight = math.floor(local + 0.5) - 0.5  # the local midnight before
                if local - midnight > 0.5:
                    midnight += 1  # nearer the next one
                if abs(local - midnight) * 86400 >= near or not first_day - 0.5 <= midnight <= last_day + 0.5:
                    continue
                year, month, day, fraction = common.jd_to_date(local)
                tenths = int(round(fraction * 864000))
                if tenths == 864000:
                    year, month, day, _ = common.jd_to_date(local + 0.5)
                    tenths = 0
                rows.append({"lat_deg": lat, "lon_deg": lon, "zone_h": "%g" % zone, "body": index, "kind": kind,
                             "date": "%04d-%02d-%02d" % (year, month, day),
                             "time": "%02d:%02d:%04.1f" % (tenths // 36000, tenths // 600 % 60, tenths % 600 / 10),
                             "hair_s": "%.0f" % near})
    return rows


def main():
    ephem = ephem_module()
    name, lon, lat, zone = first_site()
    first_day = int(common.date_to_jd(FIRST_YEAR, 1, 1) + 0.5)
    last_day = int(common.date_to_jd(LAST_YEAR + 1, 1, 1) + 0.5) - 1
    start, end = first_day - 2.0, last_day + 2.0
    every_body = [b[0] for b in bodies(ephem)]
    sites = [((name, lon, lat), (zone,), every_body, NONE_SAMPLE_EVERY),
             (SYDNEY, SYDNEY_ZONES, every_body, NONE_SAMPLE_EVERY)]
    sites += [((n, site_lon, site_lat), zones, CALENDAR_BODIES, CALENDAR_NONE_SAMPLE_EVERY)
              for n, site_lon, site_lat, zones in CALENDAR_SITES]
    rows = []
    midnights = []
    eithers = 0
    for (site_name, site_lon, site_lat), zones, indexes, none_every in sites:
        events_of_body = [(index, all_events(ephem, body, horizon, centre, site_lon, site_lat, start, end,
                                             math.radians(HAIR_DEG.get(index, OTHER_HAIR_DEG))))
                          for index, body, horizon, centre in bodies(ephem) if index in indexes]
        for z in zones:
            zone_rows, zone_eithers = site_rows(events_of_body, site_lon, site_lat, z, first_day, last_day,
                                                none_every)
            rows += zone_rows
            eithers += zone_eithers
            midnights += midnight_rows(events_of_body, site_lon, site_lat, z, first_day, last_day)
    text = io.StringIO()
    text.write(f"# The day's last rise, transit and set on the days of {FIRST_YEAR}-{LAST_YEAR} with an event "
               f"within {EDGE_SECONDS // 60} minutes of midnight, and one in {NONE_SAMPLE_EVERY} of the days without "
               f"an event of a kind ({CALENDAR_NONE_SAMPLE_EVERY} for the Sun and the Moon alone), at {name} ({lon} E, {lat} N, zone {zone:g}) and Sydney ({SYDNEY[1]} E, "
               f"{SYDNEY[2]} N, zones 10 and 11), and for the Sun and the Moon at {calendar_sites()}, sea level, "
               f"from Debian python3-ephem "
               f"{common.DEBIAN_VERSIONS['python3-ephem']}: the Sun's centre at {SUN_HORIZON} degrees, the Moon's "
               f"upper limb and the other bodies' centres at {STAR_HORIZON}, topocentric, no refraction; body: "
               f"index of the planet table (0 Sun .. 7 Neptune, 8 Moon, 9 Pluto); local civil time; none: no such "
               f"event that day; either: an event within {AMBIGUOUS_SECONDS} s of midnight ({MOON_AMBIGUOUS_SECONDS} s for the "
               f"Moon) decides the answer, which "
               f"either ephemeris may put on either day, or one within the seconds by which an altitude "
               f"{HAIR_DEG[MOON]} degrees off ({OTHER_HAIR_DEG} for the others) moves it, or (rise and set) the "
               f"body's altitude turns within that of its horizon within {round(GRAZE_REACH_DAYS * 24)} hour of "
               f"the day, where a rise and a set hang on a hair. "
               f"Made by tools/datagen/gen_day_edge_events.py.\n")
    writer = csv.DictWriter(text, fieldnames=["lat_deg", "lon_deg", "zone_h", "date", "body", *KINDS],
                            lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text.getvalue())
    text = io.StringIO()
    text.write(f"# Every rise, transit and set of {FIRST_YEAR}-{LAST_YEAR} near enough a local midnight to lie on "
               f"either day by a hair's difference, at the sites and with the conventions of day_edge_events.csv, "
               f"but rises and sets near a turn of the altitude at the horizon, from Debian "
               f"python3-ephem {common.DEBIAN_VERSIONS['python3-ephem']}; date and "
               f"time: its local instant, to the tenth of a second; hair_s: the seconds by which an altitude "
               f"{HAIR_DEG[MOON]} degrees off ({OTHER_HAIR_DEG} for the others) moves it, at least "
               f"{AMBIGUOUS_SECONDS} s ({MOON_AMBIGUOUS_SECONDS} s for the Moon), within which of midnight it "
               f"lies. Made by tools/datagen/gen_day_edge_events.py.\n")
    writer = csv.DictWriter(text, fieldnames=["lat_deg", "lon_deg", "zone_h", "body", "kind", "date", "time", "hair_s"],
                            lineterminator="\n")
    writer.writeheader()
    writer.writerows(midnights)
    MIDNIGHT_OUT.write_text(text.getvalue())
    edges = sum(1 for r in rows if any(r[k] not in ("none", "either") and (r[k] < "00:10:00" or r[k] > "23:50:00")
                                       for k in KINDS))
    nones = sum(1 for r in rows for k in KINDS if r[k] == "none")
    print(f"wrote {OUT.relative_to(common.REPO)}: {len(rows)} rows, {edges} with a last event within "
          f"{EDGE_SECONDS // 60} minutes of midnight, {nones} events that are none; {eithers} events 'either' "
          f"(an event within {AMBIGUOUS_SECONDS} s, the Moon's "
          f"{MOON_AMBIGUOUS_SECONDS} s, of midnight decides them); wrote {MIDNIGHT_OUT.relative_to(common.REPO)}: "
          f"{len(midnights)} events at a midnight")


def calendar_sites():
    return ", ".join(f"{n} ({lon} E, {lat} N, zone{'s' if len(z) > 1 else ''} {' and '.join('%g' % x for x in z)})"
                     for n, lon, lat, z in CALENDAR_SITES)


if __name__ == "__main__":
    main()
