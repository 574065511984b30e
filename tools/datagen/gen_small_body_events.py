"""Writes astro/testdata/small_body_events.csv: rise, transit and set of a
comet and an asteroid at the program's first site on one civil day, the
elements they were computed from, the days without an event that the
chart's windows must show as such, and the Moon's transits on days when it
comes in the day's last minutes, from Debian's python3-ephem (PyEphem, the
libastro of XEphem), pinned in common.py: an ephemeris independent of the
program's, which follows each body's orbit from the same elements to its
apparent topocentric place at every instant of its search.

The elements are those of the program folder: the lines of data/Comet.txt
and data/Asteroid.txt, read here with a parser of this script's own and
written out as named numbers, so the tests build the same bodies whatever
later happens to the data files.

Rise and set: the body's centre at -0.5667 degrees (the refraction at the
horizon, with no refraction model of its own: pressure 0), sea level. Times
are local civil time of the site's zone; an event the search finds outside
the local day, or not at all (a body that stays above or below the
horizon), is "none".
Run: python3 tools/datagen/generate.py small_body_events
"""
import csv
import io
import sys

import common

SITE_NAME = "고령"
DAY = (2026, 12, 13)
COMET = "107P/Wilson-Harrington"
ASTEROID = "4 Vesta"
# Comets that day far south and far north of the equator: one never rises
# at the site, the other never sets; both still cross the meridian.
NEVER_RISES = "C/1995 O1 (Hale-Bopp)"
NEVER_SETS = "P/2004 V3 (Siding Spring)"
# The Moon's day without a transit at the site: its transits of the day
# before and after fall just before and just after that day.
MOON_DAY = (2026, 12, 24)
# Days whose Moon transit comes in the last minutes of the day (the day
# before MOON_DAY, and another month's) or near the end of it: a search that
# swings between the day's two ends misses them.
MOON_LATE_TRANSIT_DAYS = ((2026, 12, 22), (2026, 12, 23), (2026, 3, 2))
# How late "late" is: each of those transits but the first falls after it.
MOON_LATE_HOUR = 23.9
HORIZON_DEG = -0.5667
OUT = common.REPO / "astro" / "testdata" / "small_body_events.csv"


def ephem_module():
    root = common.debian_package("python3-ephem")
    sys.path.insert(0, str(root / "usr" / "lib" / "python3" / "dist-packages"))
    import ephem
    return ephem


def data_lines(name):
    return (common.DATA / name).read_bytes().decode("cp949").splitlines()


def site():
    """Name, longitude east, latitude, zone of the first line of local.txt."""
    fields = [f.strip() for f in data_lines("local.txt")[0].split(";")]
    if fields[0] != SITE_NAME:
        raise SystemExit(f"local.txt no longer starts with {SITE_NAME}")
    return fields[0], float(fields[1]), float(fields[2]), float(fields[3])


def julian_day(y, m, d):
    """Gregorian calendar date (d may carry a fraction) as a Julian day."""
    if m <= 2:
        y, m = y - 1, m + 12
    a = y // 100
    return int(365.25 * (y + 4716)) + int(30.6001 * (m + 1)) + d + 2 - a + a // 4 - 1524.5


def comet_elements(name):
    # name|equinox|perihelion yyyymmdd.ddd|q|e|peri|node|incl|H|K
    for line in data_lines("Comet.txt"):
        f = line.split("|")
        if f[0] == name:
            date = float(f[2])
            y, m = int(date // 10000), int(date // 100) % 100
            return {"kind": "comet", "name": name, "equinox_year": float(f[1]),
                    "T_jd": round(julian_day(y, m, date - y * 10000 - m * 100), 6), "q_au": float(f[3]), "e": float(f[4]),
                    "peri_deg": float(f[5]), "node_deg": float(f[6]), "incl_deg": float(f[7]),
                    "H": float(f[8]), "K": float(f[9])}
    raise SystemExit(f"{name} is not in Comet.txt")


def asteroid_elements(name):
    # name|epoch y m d|e|a|incl|node|peri|equinox|M0|H|G
    for line in data_lines("Asteroid.txt"):
        f = line.split("|")
        if f[0] == name:
            y, m, d = (int(x) for x in f[1].split())
            return {"kind": "asteroid", "name": name, "epoch_jd": julian_day(y, m, d), "e": float(f[2]),
                    "a_au": float(f[3]), "incl_deg": float(f[4]), "node_deg": float(f[5]), "peri_deg": float(f[6]),
                    "equinox_year": float(f[7]), "M0_deg": float(f[8]), "H": float(f[9]), "G": float(f[10])}
    raise SystemExit(f"{name} is not in Asteroid.txt")


def body_of(ephem, el):
    """A PyEphem body of the elements; element dates are Julian days (TT)."""
    dublin = 2415020.0
    b = ephem.EllipticalBody()
    b._inc, b._Om, b._om, b._e = el["incl_deg"], el["node_deg"], el["peri_deg"], el["e"]
    if el["kind"] == "comet":
        b._a = el["q_au"] / (1 - el["e"])
        b._M = 0.0
        b._epoch_M = ephem.Date(el["T_jd"] - dublin)
    else:
        b._a = el["a_au"]
        b._M = el["M0_deg"]
        b._epoch_M = ephem.Date(el["epoch_jd"] - dublin)
    b._epoch = ephem.Date(julian_day(int(el["equinox_year"]), 1, 1.5) - dublin)
    b._H, b._G = 10.0, 0.15
    return b


def events(ephem, body, lon, lat, zone, day):
    """(event, local time text or "none") of the local civil day."""
    obs = ephem.Observer()
    obs.lon, obs.lat = str(lon), str(lat)
    obs.elevation, obs.pressure, obs.horizon = 0, 0, str(HORIZON_DEG)
    start = ephem.Date(f"{day[0]}/{day[1]}/{day[2]}") - zone * ephem.hour
    out = []
    for name, search in (("rise", obs.next_rising), ("transit", obs.next_transit), ("set", obs.next_setting)):
        obs.date = start
        try:
            t = search(body, start=start) if name == "transit" else search(body, start=start, use_center=True)
        except (ephem.NeverUpError, ephem.AlwaysUpError):
            t = None
        if t is None or t >= start + 1:
            out.append((name, "none"))
            continue
        local = ephem.Date(t + zone * ephem.hour).tuple()
        out.append((name, "%04d-%02d-%02d %02d:%02d:%06.3f" % local))
    return out


def day_text(day):
    return "%04d-%02d-%02d" % day


def main():
    ephem = ephem_module()
    name, lon, lat, zone = site()
    rows = []
    fields = ["kind", "name", "equinox_year", "T_jd", "q_au", "epoch_jd", "M0_deg", "a_au", "e", "peri_deg",
              "node_deg", "incl_deg", "H", "K", "G"]
    bodies = [comet_elements(COMET), asteroid_elements(ASTEROID), comet_elements(NEVER_RISES),
              comet_elements(NEVER_SETS)]
    for el in bodies:
        for event, time in events(ephem, body_of(ephem, el), lon, lat, zone, DAY):
            rows.append({**el, "date": day_text(DAY), "event": event, "local_time": time})
    for day in (MOON_DAY,) + MOON_LATE_TRANSIT_DAYS:
        for event, time in events(ephem, ephem.Moon(), lon, lat, zone, day):
            if event == "transit":
                rows.append({"kind": "moon", "name": "달", "date": day_text(day), "event": event, "local_time": time})
    text = io.StringIO()
    text.write(f"# Rise, transit and set at {name} ({lon} E, {lat} N, zone {zone:g}, sea level) from Debian "
               f"python3-ephem {common.DEBIAN_VERSIONS['python3-ephem']}; elements (angles of the equinox year) "
               f"from data/Comet.txt and data/Asteroid.txt, dates as Julian days (TT); rise and set of the centre "
               f"at {HORIZON_DEG} degrees without refraction; local civil time; none: no such event that day. "
               f"Made by tools/datagen/gen_small_body_events.py.\n")
    writer = csv.DictWriter(text, fieldnames=["date", "event", "local_time", "lat_deg", "lon_deg", "zone_h"] + fields,
                            lineterminator="\n", restval="")
    writer.writeheader()
    for row in rows:
        writer.writerow({**row, "lat_deg": lat, "lon_deg": lon, "zone_h": zone})
    for r in rows:
        no_event = r["local_time"] == "none"
        expected = r["name"] in (NEVER_RISES, NEVER_SETS) and r["event"] != "transit"
        if r["kind"] != "moon" and no_event != expected:
            raise SystemExit(f"{r['name']}: {r['event']} {r['local_time']} on {r['date']}; choose another body or day")
    moon = [r["local_time"] for r in rows if r["kind"] == "moon"]
    if moon[0] != "none":
        raise SystemExit(f"the Moon transits at {name} on {day_text(MOON_DAY)}; choose another day")
    late = [t for t in moon[2:] if t != "none" and int(t[11:13]) + int(t[14:16]) / 60 >= MOON_LATE_HOUR]
    if "none" in moon[1:] or len(late) != len(MOON_LATE_TRANSIT_DAYS) - 1:
        raise SystemExit(f"the Moon's transits {moon[1:]} are not all late in their days; choose other days")
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text.getvalue())
    print(f"wrote {OUT.relative_to(common.REPO)}: {len(rows)} rows")


if __name__ == "__main__":
    main()
