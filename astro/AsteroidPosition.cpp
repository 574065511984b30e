#include "astro/AsteroidPosition.h"

#include <cmath>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "orbsolve/OrbsolveLoader.h"

namespace astro {

double AsteroidMagnitude(double H, double G, double r_au, double delta_au, double earth_sun_au) {
    const double beta = radians::ArcCos((delta_au * delta_au + r_au * r_au - earth_sun_au * earth_sun_au) /
                                        (2.0 * r_au * delta_au));
    // t^k as exp(k ln t): at t = 0 the logarithm is -infinity and phi is 1.
    const double ln_t = std::log(std::tan(beta / 2.0));
    const double phi1 = std::exp(-3.33 * std::exp(0.63 * ln_t));
    const double phi2 = std::exp(-1.87 * std::exp(1.22 * ln_t));
    return H + 5.0 * Log10(r_au * delta_au) - 2.5 * Log10((1.0 - G) * phi1 + G * phi2);
}

namespace {

// The solver has no branch for open orbits, and a = 0 has no mean motion.
bool IsUsableOrbit(const AsteroidElements& a) { return a.e < 1.0 && a.a_au > 0.0; }

void PlaceAsteroid(const SmallBodyMoment& m, const AsteroidElements& a, const OrbitFrame& frame, BodyPosition& p) {
    BodyPosition q;
    q.Name = std::move(p.Name);
    const OrbitAnglesForYear& angles = frame.angles;
    KeplerAsteroidBlock block{};
    block.M0_deg = a.M0_deg;
    block.omega_deg = angles.Peri_deg;
    block.node_deg = angles.Node_deg;
    block.incl_deg = angles.Incl_deg;
    block.e = a.e;
    block.a_au = a.a_au;
    block.epoch_jd = a.Epoch_jd;
    block.t_jd = m.jde;
    const int32_t status = orbsolve::CallKeplerAsteroid(block);
    const double r = block.r_au;

    PlaceSeenFromEarth(m, r, DirectionOnOrbit(frame, block.v_rad), q);
    q.Mag = MagnitudeField(AsteroidMagnitude(a.H, a.G, r, q.Delta, m.earth_sun_au));
    q.Valid = status == 0 && HasFinitePlace(q);
    if (!q.Valid) InvalidateBodyPosition(q);
    p = std::move(q);
}

}  // namespace

void ComputeAsteroidPosition(const SmallBodyMoment& m, const AsteroidElements& a, BodyPosition& p) {
    if (!IsUsableOrbit(a)) return InvalidateBodyPosition(p);
    OrbitFrame frame;
    PlaceAsteroid(m, a, UpdateOrbitFrame(frame, m.year, a), p);
}

void ComputeAsteroidPosition(double jd_local, const SiteContext& site, const AsteroidElements& element,
                             BodyPosition& position) {
    ComputeAsteroidPosition(MakeSmallBodyMoment(jd_local, site), element, position);
}

void ComputeAsteroidPosition(double jd_local, const AsteroidElements& element, BodyPosition& position) {
    ComputeAsteroidPosition(jd_local, CurrentSite(), element, position);
}

void ComputeAllAsteroids(const SmallBodyMoment& moment, const std::vector<AsteroidElements>& elements,
                         std::vector<BodyPosition>& positions, std::vector<OrbitFrame>& frames) {
    PlaceEveryBody(elements, positions, frames,
                   [&](const AsteroidElements& a, OrbitFrame& frame, BodyPosition& p) {
                       if (!IsUsableOrbit(a)) return InvalidateBodyPosition(p);
                       PlaceAsteroid(moment, a, UpdateOrbitFrame(frame, moment.year, a), p);
                   });
}

void ComputeAllAsteroids(double jd_local) {
    SmallBodyState& s = SmallBodies();
    KeepSmallBodiesAt(jd_local, s.AsteroidElementList, s.AsteroidPositions, s.AsteroidFrames, s.AsteroidMoment,
                      s.AsteroidsComputedFrom,
                      [](const SmallBodyMoment& moment, const std::vector<AsteroidElements>& elements,
                         std::vector<BodyPosition>& positions, std::vector<OrbitFrame>& frames) {
                          ComputeAllAsteroids(moment, elements, positions, frames);
                      });
}

}  // namespace astro
