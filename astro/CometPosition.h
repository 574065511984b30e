#pragma once
// Places of comets for one moment: orbit solved by the orbit solver library
// (orbsolve, bound by name), elements reduced to the equinox of the year of
// the date, orbit oriented with the J2000 obliquity, seen from the Earth of
// the planetary theory, magnitude from H and K, tail end and coma size.
//
// Frames: the heliocentric vectors are equatorial (J2000 obliquity applied to
// ecliptical elements of the year of the date); the Earth is equatorial of
// date; RA and Dec of BodyPosition are degrees of that frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "astro/OrbitElements.h"
#include "astro/SiteContext.h"

namespace astro {

// The moment of a local civil Julian day for a site, zone, place system and
// Delta T choice.
SmallBodyMoment MakeSmallBodyMoment(double jd_local, const SiteContext& site);

// Brings one kind's positions in the module state (the comets' or the
// asteroids' fields of SmallBodies()) to jd_local at `site`: cleared for no
// elements, and placed by place(moment, element, frame, position), each in a
// frame of its own, only when the moment (the site with it) or the elements
// differ from what they were last computed from, so a redraw at the same
// moment (a pan, a zoom, a switch) reuses them. The positions carry no
// names (a body's name is its element's). The moment is forgotten while
// computing: a computation that throws is done again.
template <typename Elements, typename Place>
void KeepSmallBodiesAt(double jd_local, const SiteContext& site, const std::vector<Elements>& elements,
                       std::vector<BodyPosition>& positions, std::optional<SmallBodyMoment>& computed_moment,
                       std::uint64_t& computed_from, Place&& place) {
    if (elements.empty()) {
        positions.clear();
        return;
    }
    const SmallBodyMoment moment = MakeSmallBodyMoment(jd_local, site);
    const std::uint64_t fingerprint = ElementsFingerprint(elements);
    const bool same_elements = computed_from == fingerprint && positions.size() == elements.size();
    if (same_elements && computed_moment == moment) return;
    computed_moment.reset();
    // Positions of other elements go with their names.
    if (!same_elements) positions.clear();
    PlaceEveryBody(elements.size(), positions, [&](std::size_t i, BodyPosition& position) {
        OrbitFrame frame;
        place(moment, elements[i], frame, position);
    });
    computed_moment = moment;
    computed_from = fingerprint;
}

// Brings one kind's bright bodies in the module state (SmallBodies().
// BrightComets or BrightAsteroids) to jd_local at `site` and the magnitude
// limit limit_mag: the bodies whose brightest magnitude
// (brightest(element)) is not above the limit, placed by
// place(moment, element, frame, position) only when the moment, the
// elements or the bodies chosen differ from the last time. The brightest
// magnitudes are computed once for a list of elements. At a moment with the
// Earth farther from the Sun than they allow every body is chosen.
template <typename Elements, typename Brightest, typename Place>
const BrightBodyPlaces& KeepBrightBodiesAt(double jd_local, const SiteContext& site, double limit_mag,
                                           const std::vector<Elements>& elements, BrightBodyPlaces& bright,
                                           Brightest&& brightest, Place&& place) {
    constexpr std::size_t kBlock = 16384;
    const std::uint64_t fingerprint = ElementsFingerprint(elements);
    if (bright.BrightestFrom != fingerprint || bright.BrightestMag.size() != elements.size()) {
        bright = BrightBodyPlaces{};
        bright.BrightestMag.resize(elements.size());
        ForEveryBlock(elements.size(), kBlock, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) bright.BrightestMag[i] = brightest(elements[i]);
        });
        bright.BrightestFrom = fingerprint;
    }
    const SmallBodyMoment moment = MakeSmallBodyMoment(jd_local, site);
    const bool every_body = !(moment.earth_sun_au <= kFarthestEarthSun_au);
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (every_body || !(bright.BrightestMag[i] > limit_mag)) chosen.push_back(i);
    const bool same_bodies = bright.ComputedFrom == fingerprint && chosen == bright.Index;
    if (same_bodies && bright.Moment == moment) return bright;
    bright.Moment.reset();
    if (!same_bodies) {
        bright.Index = std::move(chosen);
        bright.Positions.assign(bright.Index.size(), BodyPosition{});
        for (std::size_t k = 0; k < bright.Index.size(); ++k) bright.Positions[k].Name = elements[bright.Index[k]].Name;
        bright.Frames.clear();
    }
    bright.ComputedFrom = fingerprint;
    bright.Frames.resize(bright.Index.size());
    PlaceEveryBody(bright.Index.size(), bright.Positions, [&](std::size_t k, BodyPosition& position) {
        place(moment, elements[bright.Index[k]], bright.Frames[k], position);
    });
    bright.Moment = moment;
    return bright;
}

// Tail length in AU: 10^(18.5/(r + 4.1) - 0.85) * 5.5 * exp(-0.27 H) * 10000 km,
// at least 100000 km. r_au: distance from the Sun.
double CometTailLength(double H, double r_au);
// True diameter of the coma in km: 540000 exp(-0.11 H - 0.75 r), at least 1000 km.
double CometComaSize(double H, double r_au);

// The place of one comet. Throws platform::RunTimeError when the orbit solver
// library or its function is missing; any other failure gives an invalid
// position (Valid false, fields 0). Name is left to the caller.
void ComputeCometPosition(const SmallBodyMoment& moment, const CometElements& element, BodyPosition& position);
void ComputeCometPosition(double jd_local, const SiteContext& site, const CometElements& element,
                          BodyPosition& position);

// The brightest magnitude a comet can show (see BrightBodyPlaces): its
// magnitude H + 5 log10(delta) + K log10(r) is least at perihelion and with
// the Earth between the Sun and the comet. Minus infinity (every moment may
// be bright) where that bound does not hold: a perihelion within the
// Earth's farthest distance, K below -5, elements that are no numbers.
double BrightestCometMag(const CometElements& element);

// The comets the chart draws at jd_local and `site` with the magnitude limit
// limit_mag (SmallBodies().BrightComets, see KeepBrightBodiesAt). When the
// solver library is missing the error passes on and every position chosen is
// left invalid.
const BrightBodyPlaces& CometsBrighterThan(double jd_local, const SiteContext& site, double limit_mag);

// Places of every comet, without names, in `positions` (resized to match). When
// the solver library is missing the error passes on and every position is
// left invalid. An empty list computes nothing. `frames` keeps each orbit's
// reduced orientation for the next call (resized to match; any content).
void ComputeAllComets(const SmallBodyMoment& moment, const std::vector<CometElements>& elements,
                      std::vector<BodyPosition>& positions, std::vector<OrbitFrame>& frames);
// The same on the module state, SmallBodies().CometElementList into
// SmallBodies().CometPositions, at jd_local and `site`.
void ComputeAllComets(double jd_local, const SiteContext& site);

}  // namespace astro
