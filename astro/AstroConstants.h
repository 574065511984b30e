#pragma once
// The constants of the core, each named here and nowhere else: the factors
// between units, the core's own pi and ln 10, the physical constants, the
// values that more than one module takes, and, beside one quantity's figure,
// each other figure of it some module computes with (the sidereal rates, the
// Sun's mean motion), so that the figures of one quantity are seen together.
// A value of one module's own method stands in that module's header (the
// standard altitudes in RiseSet.h, the shadow cones in EclipseGeometry.h,
// the reach of the diurnal parallax in Topocentric.h, the far point in
// Projection.h). The factors between units are named here too, and every
// conversion takes them: a series in arcseconds divides by kArcsecPerDegree,
// the seconds of an hour by kSecondsPerHour.
//
// Frames of direction vectors (length kVectorLength):
//   equatorial (of J2000 or of date): x to RA 0 on the equator, y to RA 90, z to the north pole;
//   ecliptic (of J2000 or of date):   x to longitude 0, y to longitude 90, z to the ecliptic pole;
//   galactic:                         x to l = 0, y to l = 90, z to the galactic pole;
//   horizon:                          x to the north point, y to the east point, z to the zenith
//                                     (azimuth counts from north through east);
//   view:                             x to the chart centre, y and z across it.

namespace astro {

// The core's own pi and the factors derived from it. The truncated value is
// deliberate: every angle conversion of the chart uses these factors, so
// published example values of this system come out the same.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.5707963267949;
inline constexpr double kDegToRad = 0.017453292519943278;
inline constexpr double kRadToDeg = 57.29577951308238;
inline constexpr double kLn10 = 2.30258509299405;

// Length of every direction vector.
inline constexpr double kVectorLength = 1000.0;

// Epoch J2000.0 as a Julian day (TT for positions, UT for sidereal time).
inline constexpr double kJ2000 = 2451545.0;
// The Julian year and the spans built on it, days; hours, minutes and
// seconds of a day.
inline constexpr double kDaysPerJulianYear = 365.25;
inline constexpr double kDaysPerJulianCentury = 100 * kDaysPerJulianYear;
inline constexpr double kDaysPerJulianMillennium = 10 * kDaysPerJulianCentury;
inline constexpr double kHoursPerDay = 24.0;
inline constexpr double kMinutesPerHour = 60.0;
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kMinutesPerDay = kMinutesPerHour * kHoursPerDay;
inline constexpr double kSecondsPerHour = kSecondsPerMinute * kMinutesPerHour;
inline constexpr double kSecondsPerDay = kSecondsPerMinute * kMinutesPerDay;

// Angles: the turn and the hour of right ascension (of the Earth's turn) in
// degrees; the degree's sixtieths.
inline constexpr double kDegreesPerTurn = 360.0;
inline constexpr double kDegreesPerHour = kDegreesPerTurn / kHoursPerDay;
inline constexpr double kArcminPerDegree = 60.0;
inline constexpr double kArcsecPerArcmin = 60.0;
inline constexpr double kArcsecPerDegree = kArcsecPerArcmin * kArcminPerDegree;

// The first Gregorian day, 1582 October 15, as the Julian day of its noon
// (its day number): the days before it are counted in the Julian calendar.
inline constexpr double kGregorianStartJD = 2299161.0;

// The Earth's turn in sidereal degrees per day (Meeus, ch. 12): the rise and
// set solver's and the mean sidereal angle's of any instant.
inline constexpr double kSiderealRateDegPerDay = 360.98564736629;
// The same per hour as the local sidereal time counts from 0 h UT: a figure
// of its own, not kSiderealRateDegPerDay / 24 (they part in the eleventh
// decimal).
inline constexpr double kSiderealRateDegPerHour = 15.04106864025;
// The calendar's shorter figure, the daily rate cut to nine decimals: its
// rise and set scan steps by this.
inline constexpr double kCalendarSiderealRateDegPerDay = 360.985647366;

// Exactly this angle or time in degrees means "no value"; formatters print "--".
inline constexpr double kNoValue = 375.0;

// Rise, transit and set: no event for this day, as the solver's day fraction
// and as the hours of local time every caller of the solver receives.
inline constexpr double kNoEventDay = -1.0;
inline constexpr double kNoEvent_h = -24.0;

// Physical constants of the positional computations.
inline constexpr double kSpeedOfLightAuPerDay = 173.144632684657;
inline constexpr double kAuKm = 149597870.691;
inline constexpr double kEarthEquatorialRadiusKm = 6378.137;
inline constexpr double kEarthEquatorialRadiusM = 6378137.0;
inline constexpr double kEarthPolarRadiusM = 6335439.327069441;  // as used for the site's geocentric place
inline constexpr double kEarthFlatteningSquareFactor = 0.993305619974836;  // (1 - f)^2
inline constexpr double kEarthMoonMassRatio = 82.300585;  // Earth mass / Moon mass, for the barycentre
inline constexpr double kEarthRadiiPerAu = 23454.780029;
inline constexpr double kMoonRadiusKm = 1738.0;
inline constexpr double kMoonMeanDistanceKm = 384400.0;
inline constexpr double kMoonSemiDiameterAtMeanDistanceDeg = 0.2602361;

// Solar aberration: 0.0056916111 / R degrees, R the Sun's distance in AU.
inline constexpr double kSolarAberrationDegAu = 0.0056916111;
// Mean solar aberration used with the mean longitude.
inline constexpr double kMeanSolarAberrationDeg = 0.0057183;
// Mean motions, degrees per day.
inline constexpr double kSunMeanMotionDegPerDay = 0.9856473590852142;
// The same cut to 15 significant digits: the mean-longitude solvers step by it.
inline constexpr double kSunMeanMotion15DigitsDegPerDay = 0.985647359085214;
inline constexpr double kMoonSynodicMotionDegPerDay = 12.190749387105;
// The mean synodic month, days: the Moon-phase windows step by it.
inline constexpr double kSynodicMonthDays = 29.5305882;

// Iterative solvers stop after this many steps and keep their last value.
inline constexpr int kMaxIterations = 101;

}  // namespace astro
