/*
 * Places asteroids for a moment. The elements go to the orbit solver library through a block whose
 * angles come from an orbit frame kept per body; the solver's radius and true anomaly then feed
 * the Earth-seen placement and the H, G magnitude. The single, list and bright-subset entry points
 * all go through PlaceAsteroidInFrame. The list forms keep one frame per element across calls, so
 * the reduction of the angles can be reused.
 */
#include "astro/AsteroidPosition.h"

#include <cmath>
#include <limits>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "orbsolve/OrbsolveLoader.h"

namespace astro {

double AsteroidMagnitude(double H, double G, double r_au, double delta_au, double earth_sun_au) {
    // beta is the phase angle, from the law of cosines on the Sun–body–Earth triangle; for r = 2,
    // delta = 1 and R = 1 the argument is (1 + 4 − 1) / 4 = 1, so beta is 0.
    const double beta = radians::ArcCos((delta_au * delta_au + r_au * r_au - earth_sun_au * earth_sun_au) /
                                        (2.0 * r_au * delta_au));
    // t^k as exp(k ln t): at t = 0 the logarithm is -infinity and phi is 1.
    const double ln_t = std::log(std::tan(beta / 2.0));
    const double phi1 = std::exp(-3.33 * std::exp(0.63 * ln_t));
    const double phi2 = std::exp(-1.87 * std::exp(1.22 * ln_t));
    // With both phase functions at 1, the last term is −2.5 log10(1) = 0, leaving H + 5 log10(r
    // delta).
    return H + 5.0 * Log10(r_au * delta_au) - 2.5 * Log10((1.0 - G) * phi1 + G * phi2);
}

namespace {

// The solver has no branch for open orbits, and a = 0 has no mean motion.
bool IsUsableOrbit(const AsteroidElements& a) { return a.e < 1.0 && a.a_au > 0.0; }

void PlaceAsteroid(const SmallBodyMoment& m, const AsteroidElements& a, const OrbitFrame& frame, BodyPosition& p) {
    const OrbitAnglesForYear& angles = frame.angles;
    // Peri, Node and Incl come from the frame, reduced to the moment's year, not from the raw
    // elements; M0, e, a and the epoch come from the elements.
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

    BodyPosition q;
    // Only the name is carried into the fresh q, so it survives the final move while every other
    // field is rebuilt.
    q.Name = std::move(p.Name);
    PlaceSeenFromEarth(m, r, DirectionOnOrbit(frame, block.v_rad), q);
    q.Mag = MagnitudeField(AsteroidMagnitude(a.H, a.G, r, q.Delta, m.earth_sun_au));
    // A nonzero solver status or a non-finite place makes the whole position invalid.
    q.Valid = status == 0 && HasFinitePlace(q);
    if (!q.Valid) InvalidateBodyPosition(q);
    p = std::move(q);
}

// The place of one asteroid in the frame kept for it (remade when stale).
void PlaceAsteroidInFrame(const SmallBodyMoment& m, const AsteroidElements& a, OrbitFrame& frame, BodyPosition& p) {
    // An unusable orbit neither calls the solver nor touches the frame.
    if (!IsUsableOrbit(a)) return InvalidateBodyPosition(p);
    PlaceAsteroid(m, a, UpdateOrbitFrame(frame, m.year, a), p);
}

}  // namespace

void ComputeAsteroidPosition(const SmallBodyMoment& m, const AsteroidElements& a, BodyPosition& p) {
    // A new frame on each call, so nothing of an earlier reduction is reused here.
    OrbitFrame frame;
    PlaceAsteroidInFrame(m, a, frame, p);
}

void ComputeAsteroidPosition(double jd_local, const SiteContext& site, const AsteroidElements& element,
                             BodyPosition& position) {
    ComputeAsteroidPosition(MakeSmallBodyMoment(jd_local, site), element, position);
}

void ComputeAllAsteroids(const SmallBodyMoment& moment, const std::vector<AsteroidElements>& elements,
                         std::vector<BodyPosition>& positions, std::vector<OrbitFrame>& frames) {
    positions.clear();  // no name or place of other elements stays
    // frames[i] belongs to elements[i]; what entries already hold is kept for UpdateOrbitFrame to
    // reuse or remake.
    frames.resize(elements.size());
    PlaceEveryBody(elements.size(), positions,
                   [&](std::size_t i, BodyPosition& p) { PlaceAsteroidInFrame(moment, elements[i], frames[i], p); });
}

void ComputeAllAsteroids(double jd_local, const SiteContext& site) {
    SmallBodyState& s = SmallBodies();
    KeepSmallBodiesAt(jd_local, site, s.AsteroidElementList, s.AsteroidPositions, s.AsteroidMoment,
                      s.AsteroidsComputedFrom, PlaceAsteroidInFrame);
}

double BrightestAsteroidMag(const AsteroidElements& a) {
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    if (!IsUsableOrbit(a)) return std::numeric_limits<double>::infinity();
    // Perihelion distance; for a = 2.77 and e = 0.08, q = 2.5484 AU.
    const double q_au = a.a_au * (1.0 - a.e);
    // The negated test also catches a NaN e. q must exceed the Earth's farthest distance from the
    // Sun, so that q minus it is a positive least Earth distance.
    if (!(a.e >= 0) || !(q_au > kFarthestEarthSun_au)) return kNone;
    // (1 - G) phi1 + G phi2 with both phi in 0..1 is at most |1 - G| + |G|.
    const double phase_most = std::fabs(1.0 - a.G) + std::fabs(a.G);
    const double mag =
        a.H + 5.0 * std::log10(q_au * (q_au - kFarthestEarthSun_au)) - 2.5 * std::log10(phase_most);
    // A NaN H or G makes mag NaN, which is reported as minus infinity. The margin moves the bound
    // further to the bright side.
    return std::isnan(mag) ? kNone : mag - kBrightestMagMargin;
}

const BrightBodyPlaces& AsteroidsBrighterThan(double jd_local, const SiteContext& site, double limit_mag) {
    SmallBodyState& s = SmallBodies();
    return KeepBrightBodiesAt(jd_local, site, limit_mag, s.AsteroidElementList, s.BrightAsteroids,
                              BrightestAsteroidMag, PlaceAsteroidInFrame);
}

}  // namespace astro
