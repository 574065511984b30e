/*
 * Places comets at one moment. MakeSmallBodyMoment computes, once per moment, the ephemeris day,
 * the year, the Earth's equatorial heliocentric vector, the local sidereal time and the site.
 * PlaceComet solves each orbit in the orbit solver library using angles reduced to that year, then
 * derives the place seen from the Earth, the tail end, the coma diameter and the magnitude. The
 * whole-list and bright-list entry points hand PlaceCometInFrame to the KeepSmallBodiesAt and
 * KeepBrightBodiesAt templates.
 */
#include "astro/CometPosition.h"

#include <cmath>
#include <limits>

#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"
#include "astro/DeltaT.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "orbsolve/OrbsolveLoader.h"

namespace astro {
namespace {

// Floors for the tail and the coma, so faint or distant comets still get a drawable size.
constexpr double kMinTailLengthKm = 100000.0;
constexpr double kMinComaDiameterKm = 1000.0;

// Apparent diameter in arcseconds of a length seen across a distance: twice
// the angle of half the length, AtnD(L / (2 * distance)) * 2 in degrees.
constexpr double kTwoAuKm = 2.0 * kAuKm;
// Doubling the half angle and converting degrees to arcseconds: a half angle of 0.01 degree gives
// 72 arcseconds.
constexpr double kArcsecPerHalfAngleDeg = 2.0 * kArcsecPerDegree;

}  // namespace

SmallBodyMoment MakeSmallBodyMoment(double jd_local, const SiteContext& site) {
    SmallBodyMoment m;
    m.jd_local = jd_local;
    // Local time goes to UT through the zone, then to TT through the site's Delta T choice.
    m.jde = JDToJDE(UtFromLocal(jd_local, site.zone_h), site.delta_t);
    m.year = JDToYear(m.jde);
    const Vec3Au earth = EarthHeliocentric(m.jde);
    // Rotates the ecliptical Earth vector about x by the mean obliquity of date into the
    // equatorial frame; the rotation keeps its length.
    const double eps = MeanObliquity(m.jde) * kDegToRad;
    const double cos_e = std::cos(eps), sin_e = std::sin(eps);
    m.earth_x_au = earth.x;
    m.earth_y_au = cos_e * earth.y - sin_e * earth.z;
    m.earth_z_au = sin_e * earth.y + cos_e * earth.z;
    m.earth_sun_au = std::sqrt(earth.x * earth.x + earth.y * earth.y + earth.z * earth.z);
    m.lst_h = CalcLST(jd_local, site.lon_deg, site.zone_h);
    m.psystem = site.geocentric;
    m.lat_deg = site.lat_deg;
    return m;
}

double CometTailLength(double H, double r_au) {
    double length_km = std::pow(10.0, 18.5 / (r_au + 4.1) - 0.85) * 5.5 * std::exp(-0.27 * H) * 10000.0;
    // Written as a negated comparison so that a NaN length also falls to the floor. At H 5 and r 1
    // the length is about 8.53e6 km, or 0.0571 AU.
    if (!(length_km > kMinTailLengthKm)) length_km = kMinTailLengthKm;
    return length_km / kAuKm;
}

double CometComaSize(double H, double r_au) {
    const double diameter_km = 540000.0 * std::exp(-0.11 * H - 0.75 * r_au);
    return diameter_km < kMinComaDiameterKm ? kMinComaDiameterKm : diameter_km;
}

namespace {

void PlaceComet(const SmallBodyMoment& m, const CometElements& c, const OrbitFrame& frame, BodyPosition& p) {
    const OrbitAnglesForYear& angles = frame.angles;
    KeplerCometBlock block{};
    // Perihelion time, q and e come from the elements as they stand; the angles come from the
    // frame reduced to the year.
    block.T_jd = c.T_jd;
    block.q_au = c.q_au;
    block.e = c.e;
    block.omega_deg = angles.Peri_deg;
    block.node_deg = angles.Node_deg;
    block.incl_deg = angles.Incl_deg;
    block.t_jd = m.jde;
    orbsolve::CallKeplerComet(block);
    const double r = block.r_au;

    const OrbitDirection u = DirectionOnOrbit(frame, block.v_rad);

    BodyPosition q;
    // Only the name carries over from p; every other field is fresh, so no earlier place survives.
    q.Name = std::move(p.Name);
    PlaceSeenFromEarth(m, r, u, q);

    // The tail's end, straight away from the Sun.
    const SeenFromEarth tail = SeeFromEarth(m, r + CometTailLength(c.H, r), u);
    q.TailRA = tail.topo_ra_deg;
    q.TailDec = tail.topo_dec_deg;
    // A 147167 km coma at Delta 1 gives a half angle of about 0.0282 degree, or about 203
    // arcseconds.
    q.ComaSize = AtnD(CometComaSize(c.H, r) / (q.Delta * kTwoAuKm)) * kArcsecPerHalfAngleDeg;
    q.Mag = MagnitudeField(c.H + 5.0 * Log10(q.Delta) + c.K * Log10(r));

    // A non-finite head, tail or coma, or a non-positive tail distance, invalidates the whole
    // place.
    q.Valid = HasFinitePlace(q) && tail.dist_au > 0 && std::isfinite(q.TailRA) && std::isfinite(q.TailDec) &&
              std::isfinite(q.ComaSize);
    if (!q.Valid) InvalidateBodyPosition(q);
    p = std::move(q);
}

// The place of one comet in the frame kept for it (remade when stale).
void PlaceCometInFrame(const SmallBodyMoment& m, const CometElements& c, OrbitFrame& frame, BodyPosition& p) {
    PlaceComet(m, c, UpdateOrbitFrame(frame, m.year, c), p);
}

}  // namespace

void ComputeCometPosition(const SmallBodyMoment& m, const CometElements& c, BodyPosition& p) {
    OrbitFrame frame;
    PlaceCometInFrame(m, c, frame, p);
}

void ComputeCometPosition(double jd_local, const SiteContext& site, const CometElements& element,
                          BodyPosition& position) {
    ComputeCometPosition(MakeSmallBodyMoment(jd_local, site), element, position);
}

void ComputeAllComets(const SmallBodyMoment& moment, const std::vector<CometElements>& elements,
                      std::vector<BodyPosition>& positions, std::vector<OrbitFrame>& frames) {
    positions.clear();  // no name or place of other elements stays
    // Existing frames are kept for reuse; UpdateOrbitFrame remakes any that are stale.
    frames.resize(elements.size());
    PlaceEveryBody(elements.size(), positions,
                   [&](std::size_t i, BodyPosition& p) { PlaceCometInFrame(moment, elements[i], frames[i], p); });
}

void ComputeAllComets(double jd_local, const SiteContext& site) {
    SmallBodyState& s = SmallBodies();
    KeepSmallBodiesAt(jd_local, site, s.CometElementList, s.CometPositions, s.CometMoment, s.CometsComputedFrom,
                      PlaceCometInFrame);
}

double BrightestCometMag(const CometElements& c) {
    constexpr double kLeastK = -5;
    // The negated tests also reject NaN values of q and K.
    if (!(c.q_au > kFarthestEarthSun_au) || !(c.K >= kLeastK)) return -std::numeric_limits<double>::infinity();
    // With K >= -5, 5 log10(r - R) + K log10(r) grows with r beyond R.
    const double mag = c.H + 5.0 * std::log10(c.q_au - kFarthestEarthSun_au) + c.K * std::log10(c.q_au);
    // A NaN bound counts as minus infinity, so the comet is always chosen.
    return std::isnan(mag) ? -std::numeric_limits<double>::infinity() : mag - kBrightestMagMargin;
}

const BrightBodyPlaces& CometsBrighterThan(double jd_local, const SiteContext& site, double limit_mag) {
    SmallBodyState& s = SmallBodies();
    return KeepBrightBodiesAt(jd_local, site, limit_mag, s.CometElementList, s.BrightComets, BrightestCometMag,
                              PlaceCometInFrame);
}

}  // namespace astro
