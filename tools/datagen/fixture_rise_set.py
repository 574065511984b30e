"""Writes calendar/testdata/rise_set_2024.txt: rise, set and twilight times of
the Sun and the Moon for sample days of 2024 at 128 E, 37.5 N (zone +9, sea
level) and a few days at 80 N, from npm astronomy-engine (MIT), pinned in common.py,
an ephemeris independent of the calendar program's series. The calendar's
tests compare against it with no network.

Rise and set are astronomy-engine's (upper limb, standard refraction, the
Moon topocentric); twilight is the Sun's centre at -6, -12 and -18 degrees.
Times are local Julian days of the zone; azimuths in degrees from north.
Each search covers the local civil day only: "none" when it has no crossing.
Run: python3 tools/datagen/fixture_rise_set.py (needs npm and node).
"""
from common import NPM_VERSIONS, REPO, npm_package, write_node_fixture

PACKAGE = "astronomy-engine"
VERSION = NPM_VERSIONS[PACKAGE]
OUT = REPO / "calendar" / "testdata" / "rise_set_2024.txt"

SCRIPT = r"""
const A = require(process.argv[1]);
const J2000 = 2451545.0;
const ZONE = 9;
const out = [];
function localJD(t) { return t.ut + J2000 + ZONE / 24; }
function dayStart(y, m, d) { return A.MakeTime(new Date(Date.UTC(y, m - 1, d) - ZONE * 3600000)); }
function azimuth(body, t, obs) {
  const eq = A.Equator(body, t, obs, true, true);
  return A.Horizon(t, obs, eq.ra, eq.dec).azimuth;
}
function event(kind, body, obs, y, m, d, dir, alt) {
  const start = dayStart(y, m, d);
  let t = alt === undefined ? A.SearchRiseSet(body, obs, dir, start, 1) : A.SearchAltitude(body, obs, dir, start, 1, alt);
  const tag = `${kind} ${body} ${obs.latitude} ${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
  if (t === null || t.ut >= start.ut + 1) { out.push(`${tag} none`); return; }
  out.push(`${tag} ${localJD(t).toFixed(6)} ${azimuth(body, t, obs).toFixed(2)}`);
}
const seoul = new A.Observer(37.5, 128, 0);
const days = [];
for (let d = 1; d <= 31; d++) days.push([2024, 1, d]);
for (const [m, d] of [[3, 20], [6, 21], [9, 22], [12, 21], [4, 15], [8, 10], [10, 30]]) days.push([2024, m, d]);
for (const [y, m, d] of days) {
  for (const body of ['Sun', 'Moon']) {
    event('rise', body, seoul, y, m, d, +1);
    event('set', body, seoul, y, m, d, -1);
  }
}
for (const alt of [-6, -12, -18]) {
  event(`dawn${-alt}`, 'Sun', seoul, 2024, 1, 1, +1, alt);
  event(`dusk${-alt}`, 'Sun', seoul, 2024, 1, 1, -1, alt);
}
const north = new A.Observer(80, 128, 0);
for (const [m, d] of [[6, 21], [12, 21]]) {
  event('rise', 'Sun', north, 2024, m, d, +1);
  event('set', 'Sun', north, 2024, m, d, -1);
}
console.log(out.join("\n"));
"""


def main():
    root = npm_package(PACKAGE)
    header = (f"# Rise, set and twilight from npm {PACKAGE} {VERSION}; 128 E, zone +9, sea level.\n"
              "# <event> <body> <latitude> <local date> <local jd> <azimuth deg> | none\n"
              "# Made by tools/datagen/fixture_rise_set.py.\n")
    write_node_fixture(OUT, header, SCRIPT, [str(root / "astronomy.js")], "lines")


if __name__ == "__main__":
    main()
