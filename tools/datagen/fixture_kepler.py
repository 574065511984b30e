"""Writes orbsolve/testdata/kepler_astronomia.txt: true anomalies and
distances from the Sun of ellipses, parabolas and hyperbolas at given times
from perihelion or epoch, from npm astronomia (MIT, a port of Meeus's
Astronomical Algorithms), pinned in common.py: an implementation of Kepler's
equation independent of the orbit solver's. The solver's tests compare
against it with no network.

Ellipses by Newton's method with Steele's limit (kepler2b, 15 places),
parabolas by Barker's equation (parabolic), hyperbolas by Landgraf's
near-parabolic method (nearparabolic, hence hyperbolas where it converges);
the Gaussian constant is astronomia's 0.01720209895. Anomalies of times
before perihelion may come as 2 pi less the anomaly.
Lines: `comet q_au e dt_day v_rad r_au` (time from perihelion) and
`asteroid M0_deg e a_au dt_day v_rad r_au` (time from the epoch).
Run: python3 tools/datagen/fixture_kepler.py (needs npm and node).
"""
from common import NPM_VERSIONS, REPO, npm_package, write_node_fixture

PACKAGE = "astronomia"
VERSION = NPM_VERSIONS[PACKAGE]
OUT = REPO / "orbsolve" / "testdata" / "kepler_astronomia.txt"

SCRIPT = r"""
const path = require('path');
const root = process.argv[1];
const base = require(path.join(root, 'lib/base.cjs')).default;
const kepler = require(path.join(root, 'lib/kepler.cjs'));
const parabolic = require(path.join(root, 'lib/parabolic.cjs'));
const nearparabolic = require(path.join(root, 'lib/nearparabolic.cjs'));
const out = [];
const f = (x) => x.toPrecision(17);
function ellipse(M, e, a) {
  const E = kepler.kepler2b(e, M, 15);
  return [kepler.trueAnomaly(E, e), kepler.radius(E, e, a)];
}
// Comets: q, e, days from perihelion.
const comets = [
  [0.5, 0.6, 40], [0.5, 0.6, -300], [2.0, 0.0, 2000], [1.2, 0.3, 5000],
  [0.3, 0.9, 1500], [0.3, 0.95, -90], [0.6, 0.97, 400], [0.1, 0.995, 12],
  [0.921326, 1.0, 138.4783], [0.5, 1.0, -30], [1.5, 1.0, 700],
  [0.25, 1.2, -20], [0.8, 1.3, 60], [1.1, 1.02, 250], [2.0, 1.1, 500], [0.3, 1.05, -150],
  [1.0, 1.001, 1000],
];
for (const [q, e, dt] of comets) {
  let v, r;
  if (e < 1) {
    const a = q / (1 - e);
    [v, r] = ellipse(base.K / (a * Math.sqrt(a)) * dt, e, a);
  } else {
    const res = e === 1 ? new parabolic.Elements(0, q).anomalyDistance(dt)
                        : new nearparabolic.Elements(0, q, e).anomalyDistance(dt);
    if (res.err) throw new Error(`no convergence for q ${q} e ${e} dt ${dt}`);
    v = res.ano; r = res.dist;
  }
  out.push(`comet ${q} ${e} ${dt} ${f(v)} ${f(r)}`);
}
// Asteroids: M0 in degrees, e, a, days from the epoch.
const asteroids = [
  [5, 0.1, 1, 0], [120, 0.15, 2.7, 365.25], [300, 0.25, 2.2, -1000], [10, 0.6, 3.1, 4000],
  [-25.0555, 0.99, 1, 0], [200, 0.08, 5.2, 10000],
];
for (const [M0, e, a, dt] of asteroids) {
  const [v, r] = ellipse(base.K / (a * Math.sqrt(a)) * dt + M0 * Math.PI / 180, e, a);
  out.push(`asteroid ${M0} ${e} ${a} ${dt} ${f(v)} ${f(r)}`);
}
console.log(out.join("\n"));
"""


def main():
    header = (f"# Kepler's equation solved by npm {PACKAGE} {VERSION} (MIT); written by\n"
              "# tools/datagen/fixture_kepler.py.\n"
              "# comet q_au e dt_day v_rad r_au | asteroid M0_deg e a_au dt_day v_rad r_au\n")
    write_node_fixture(OUT, header, SCRIPT, [str(npm_package(PACKAGE))], "orbits")


if __name__ == "__main__":
    main()
