/*
 * Reduces comet and asteroid element angles between equinoxes, turns them into orientation
 * coefficients and places a body as seen from the Earth. UpdateOrbitFrame caches one body's
 * ReduceOrbitAngles result and the OrientOrbit coefficients built from it. DirectionOnOrbit uses
 * that frame to give the heliocentric unit direction for a true anomaly. PlaceSeenFromEarth,
 * through SeeFromEarth, turns that direction into distances, places and elongation, and
 * HasFinitePlace checks the result. ElementsFingerprint digests whole element lists with a
 * multiply-and-fold mix.
 */
#include "astro/OrbitElements.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/Topocentric.h"

namespace astro {
namespace {

// The orbit orientation uses the obliquity of J2000 whatever the equinox of
// the elements, so that every comet and asteroid shares one fixed rotation.
constexpr double kSinObliquityJ2000 = 0.397777155914121;
constexpr double kCosObliquityJ2000 = 0.917482062076896;

}  // namespace

OrbitAnglesRad PrecessOrbitElements(double year0, double year1, double incl_deg, double peri_deg,
                                    double node_deg) {
    // T is the starting epoch in millennia from 1900, and t is the span to year1. Example: year0
    // 2000 and year1 2024 give T = 0.1 and t = 0.024.
    const double T = (year0 - 1900.0) / 1000.0;
    const double t = (year1 - 1900.0) / 1000.0 - T;

    // These are polynomials in T and t giving arcseconds, divided into degrees. Only pi_deg has a
    // constant term, so with t = 0 both eta and p are zero.
    const double eta_deg = (t * (471.07 - 6.75 * T + 0.57 * T * T) + t * t * (-3.37 + 0.57 * T) + 0.05 * t * t * t) / kArcsecPerDegree;
    const double pi_deg = 173.950833 + (32869.0 * T + 56.0 * T * T - (8694.0 + 55.0 * T) * t + 3.0 * t * t) / kArcsecPerDegree;
    const double p_deg = ((50256.41 + 222.29 * T + 0.26 * T * T) * t + (111.15 + 0.26 * T) * t * t + 0.1 * t * t * t) / kArcsecPerDegree;

    const double eta = eta_deg * kDegToRad;
    const double Pi = pi_deg * kDegToRad;
    const double p = p_deg * kDegToRad;
    const double i0 = incl_deg * kDegToRad;
    const double w0 = peri_deg * kDegToRad;
    const double node0 = node_deg * kDegToRad;

    // Equal years return the inputs only converted to radians, with no trigonometry and no
    // rounding drift.
    if (year0 == year1) return {i0, w0, node0};

    const double sin_i0 = std::sin(i0), cos_i0 = std::cos(i0);
    const double sin_eta = std::sin(eta), cos_eta = std::cos(eta);
    const double sin_d = std::sin(node0 - Pi), cos_d = std::cos(node0 - Pi);

    const double cos_i1 = cos_i0 * cos_eta + sin_i0 * sin_eta * cos_d;
    const double x = -sin_eta * cos_i0 + sin_i0 * cos_eta * cos_d;
    const double y = sin_i0 * sin_d;
    const double s = std::hypot(x, y);
    const double theta = radians::Atan2(y, x);

    double i1 = radians::ArcSin(s);
    // The arcsine alone gives 0..pi/2. A negative cos_i1 means a retrograde orbit, so the
    // inclination is mirrored to pi - i1 to cover 0..pi.
    if (cos_i1 < 0) i1 = kPi - i1;
    // The node is left unfolded, like the perihelion argument below.
    const double node1 = theta + Pi + p;

    const double dx = sin_i0 * cos_eta - cos_i0 * sin_eta * cos_d;
    const double dy = -sin_eta * sin_d;
    const double dw = radians::Atan2(dy, dx);
    return {i1, w0 + dw, node1};
}

OrbitAnglesForYear ReduceOrbitAngles(double equinox_year, double year, double incl_deg, double peri_deg,
                                     double node_deg) {
    // Exact equality returns the degree inputs as given, not folded into 0..360, unlike the
    // reduced branch.
    if (year == equinox_year) {
        return {{incl_deg * kDegToRad, peri_deg * kDegToRad, node_deg * kDegToRad}, peri_deg, node_deg, incl_deg};
    }
    const OrbitAnglesRad r = PrecessOrbitElements(equinox_year, year, incl_deg, peri_deg, node_deg);
    return {r, Norm360(r.Peri_rad * kRadToDeg), Norm360(r.Node_rad * kRadToDeg), r.Incl_rad * kRadToDeg};
}

OrbitOrientation OrientOrbit(double node_rad, double incl_rad) {
    const double sin_n = std::sin(node_rad), cos_n = std::cos(node_rad);
    const double sin_i = std::sin(incl_rad), cos_i = std::cos(incl_rad);
    OrbitOrientation o;
    // F is the ecliptic node direction rotated into equatorial axes by the J2000 obliquity. P is
    // the in-plane direction 90 degrees further along the orbit, tilted by the inclination before
    // the same rotation.
    o.Fx = cos_n;
    o.Fy = sin_n * kCosObliquityJ2000;
    o.Fz = sin_n * kSinObliquityJ2000;
    o.Px = -sin_n * cos_i;
    o.Py = cos_n * cos_i * kCosObliquityJ2000 - sin_i * kSinObliquityJ2000;
    o.Pz = cos_n * cos_i * kSinObliquityJ2000 + sin_i * kCosObliquityJ2000;
    return o;
}

const OrbitFrame& UpdateOrbitFrame(OrbitFrame& cache, double year, double equinox_year, double incl_deg,
                                   double peri_deg, double node_deg) {
    // Exact comparison of all five inputs. The default NaN year fails it, so a fresh cache is
    // always built on first use.
    if (cache.year == year && cache.equinox_year == equinox_year && cache.incl_deg == incl_deg &&
        cache.peri_deg == peri_deg && cache.node_deg == node_deg) {
        return cache;
    }
    cache.year = year;
    cache.equinox_year = equinox_year;
    cache.incl_deg = incl_deg;
    cache.peri_deg = peri_deg;
    cache.node_deg = node_deg;
    // The angles must be stored before orienting, since OrientOrbit reads the reduced node and
    // inclination from them.
    cache.angles = ReduceOrbitAngles(equinox_year, year, incl_deg, peri_deg, node_deg);
    cache.orientation = OrientOrbit(cache.angles.rad.Node_rad, cache.angles.rad.Incl_rad);
    return cache;
}

void InvalidateBodyPosition(BodyPosition& position) {
    // The name is moved out and back so the reset keeps it without a string copy.
    std::string name = std::move(position.Name);
    position = BodyPosition{};
    position.Name = std::move(name);
}

OrbitDirection DirectionOnOrbit(const OrbitFrame& frame, double v_rad) {
    const OrbitOrientation& o = frame.orientation;
    // u is the argument of latitude, which the F and P coefficients expect.
    const double u = frame.angles.rad.Peri_rad + v_rad;
    const double cos_u = std::cos(u), sin_u = std::sin(u);
    return {o.Fx * cos_u + o.Px * sin_u, o.Fy * cos_u + o.Py * sin_u, o.Fz * cos_u + o.Pz * sin_u};
}

SeenFromEarth SeeFromEarth(const SmallBodyMoment& m, double r_au, const OrbitDirection& toward) {
    // The geocentric vector is the body's heliocentric position minus the Earth's.
    const double dx = r_au * toward.x - m.earth_x_au;
    const double dy = r_au * toward.y - m.earth_y_au;
    const double dz = r_au * toward.z - m.earth_z_au;
    SeenFromEarth s;
    s.dist_au = std::sqrt(dx * dx + dy * dy + dz * dz);
    s.ra_deg = Norm360(Atan2D(dy, dx));
    // A zero distance makes this quotient non-finite; HasFinitePlace then rejects the place.
    s.dec_deg = ArcSinD(dz / s.dist_au);
    s.topo_ra_deg = s.ra_deg;
    s.topo_dec_deg = s.dec_deg;
    // The topocentric shift is applied only when psystem is false; otherwise the shown place
    // equals the geocentric one.
    if (!m.psystem) TopocentricCorrectAt(m.lat_deg, m.lst_h, s.topo_ra_deg, s.topo_dec_deg, s.dist_au);
    return s;
}

void PlaceSeenFromEarth(const SmallBodyMoment& m, double r_au, const OrbitDirection& toward, BodyPosition& q) {
    const SeenFromEarth s = SeeFromEarth(m, r_au, toward);
    const double R0 = m.earth_sun_au;
    q.R = r_au;
    q.Delta = s.dist_au;
    q.RA = s.ra_deg;
    q.Dec = s.dec_deg;
    // Law of cosines in the Sun–Earth–body triangle, solved for the angle at the Earth. Example:
    // R0 = r = Delta = 1 gives (1 - 1 + 1) / 2 = 0.5, so 60 degrees.
    q.Elongation = ArcCosD((R0 * R0 - r_au * r_au + q.Delta * q.Delta) / (2.0 * q.Delta * R0));
    q.TopoRA = s.topo_ra_deg;
    q.TopoDec = s.topo_dec_deg;
}

bool HasFinitePlace(const BodyPosition& q) {
    // NaN fails the > 0 tests as well as the isfinite tests, so a NaN distance is caught by
    // either.
    return q.R > 0 && q.Delta > 0 && std::isfinite(q.R) && std::isfinite(q.Delta) && std::isfinite(q.RA) &&
           std::isfinite(q.Dec) && std::isfinite(q.Elongation) && std::isfinite(q.Mag) &&
           std::isfinite(q.TopoRA) && std::isfinite(q.TopoDec);
}

namespace {

// One multiply a 64-bit word, the high bits folded back; each element is
// digested on its own (so elements overlap in the processor) and then chained.
constexpr std::uint64_t kMixFactor = 0x9E3779B97F4A7C15ull;

inline std::uint64_t Mix(std::uint64_t digest, std::uint64_t word) {
    // Xor the word in, multiply, then fold the high bits down by a 29-bit shift.
    digest = (digest ^ word) * kMixFactor;
    return digest ^ (digest >> 29);
}

// The fields of one element, each a multiply without the fold: every step
// is one-to-one in the running value, so a change of one field still changes
// the element's digest, and the fold follows once per element.
inline std::uint64_t Step(std::uint64_t digest, double value) {
    // bit_cast hashes the exact bits, so -0.0 and 0.0 differ, as do NaNs with different payloads.
    return (digest ^ std::bit_cast<std::uint64_t>(value)) * kMixFactor;
}

template <typename... Fields>
std::uint64_t MixFields(std::uint64_t digest, Fields... fields) {
    ((digest = Step(digest, fields)), ...);
    return digest ^ (digest >> 29);
}

std::uint64_t Mix(std::uint64_t digest, const std::string& text) {
    // The length goes in first because the last word is zero-padded. Example: "a" and "a\0" pad to
    // the same word but differ in size.
    digest = Mix(digest, static_cast<std::uint64_t>(text.size()));
    for (std::size_t at = 0; at < text.size(); at += 8) {
        std::uint64_t word = 0;
        // Copies at most 8 bytes; the tail is padded with zeros, and the word takes the host byte
        // order.
        std::memcpy(&word, text.data() + at, std::min<std::size_t>(8, text.size() - at));
        digest = Mix(digest, word);
    }
    return digest;
}

constexpr std::uint64_t kFirstDigest = 0x243F6A8885A308D3ull;

}  // namespace

std::uint64_t ElementsFingerprint(const std::vector<CometElements>& elements) {
    // Mixing the count first separates lists that would otherwise chain to the same value.
    std::uint64_t digest = Mix(kFirstDigest, static_cast<std::uint64_t>(elements.size()));
    for (const CometElements& c : elements) {
        const std::uint64_t one =
            MixFields(kFirstDigest, c.T_jd, c.q_au, c.e, c.Peri_deg, c.Node_deg, c.Incl_deg, c.H, c.K, c.EquinoxYear);
        // The name is mixed into the element's own digest before that digest joins the chain.
        digest = Mix(digest, Mix(one, c.Name));
    }
    return digest;
}

std::uint64_t ElementsFingerprint(const std::vector<AsteroidElements>& elements) {
    std::uint64_t digest = Mix(kFirstDigest, static_cast<std::uint64_t>(elements.size()));
    for (const AsteroidElements& a : elements) {
        // The same scheme as for comets, over the asteroid fields in this order.
        const std::uint64_t one = MixFields(kFirstDigest, a.M0_deg, a.Peri_deg, a.Node_deg, a.Incl_deg, a.e, a.a_au,
                                            a.Epoch_jd, a.H, a.G, a.EquinoxYear);
        digest = Mix(digest, Mix(one, a.Name));
    }
    return digest;
}

}  // namespace astro
