#pragma once
// For tests: a published reduction of orbit angles from one equinox to
// another, to check the reduction and the places computed through it.

namespace astro::test {

// Inclination, argument of perihelion and node, ecliptical, degrees.
struct OrbitAnglesDeg {
    double incl = 0, peri = 0, node = 0;
};

// Meeus, Astronomical Algorithms (2nd ed.), example 24.a: periodic comet
// Encke, its angles for the equinox B1950.0 and the same reduced to J2000.0.
// The example's own method differs from the shorter rate formula of the
// reduction here by below an arcsecond over these fifty years.
inline constexpr OrbitAnglesDeg kEnckeB1950{11.93911, 186.24444, 334.04096};
inline constexpr OrbitAnglesDeg kEnckeJ2000{11.94524, 186.23352, 334.75006};

}  // namespace astro::test
