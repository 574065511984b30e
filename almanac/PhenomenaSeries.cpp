/*
 * Computes instants of planetary conjunctions and oppositions, stations and greatest elongations
 * as a mean instant plus a sum of periodic terms. The caller's date converter turns the guess into
 * a near-decimal year, which picks the cycle number k; the elements table then gives that cycle's
 * mean instant jde0 and mean anomaly M. The term table, looked up by series, planet and kind,
 * supplies corrections whose coefficients are quadratic in T and whose angles are multiples of M
 * or the outer arguments a to g. Conjunctions take the mean instant of their own kind; elongations
 * and stations always take kind 0's and differ only in their term set; an invalid planet or kind
 * returns 0.0.
 */
#include "almanac/PhenomenaSeries.h"

#include <algorithm>
#include <cmath>

#include "almanac/PhenomenonTerms.h"
#include "astro/AngleMath.h"
#include "astro/AstroConstants.h"

namespace almanac {

namespace {

struct OuterArguments {
    // Angles in degrees; elongations leave all seven at zero and stations leave e, f and g at
    // zero.
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
};

// The outer-planet arguments of Meeus ch. 36, degrees, T centuries from J2000.
OuterArguments OuterArgumentsAt(double T) {
    // Each argument is linear in T and not reduced to 0–360°; at T = 0, a is 82.74°.
    return {82.74 + 40.76 * T,  29.86 + 1181.36 * T, 14.13 + 590.68 * T, 220.02 + 1262.87 * T,
            207.83 + 8.51 * T,  108.84 + 419.96 * T, 276.74 + 209.98 * T};
}

bool ValidKind(int kind) { return kind == 0 || kind == 1; }

// Selects a term's angle: a multiple of M from 1 to 5, one outer argument, or 0 for None, where
// Cos then yields the bare coefficient.
double ArgumentDeg(TermArgument argument, double M, const OuterArguments& x) {
    switch (argument) {
        case TermArgument::None: return 0.0;
        case TermArgument::M1: return M;
        case TermArgument::M2: return 2.0 * M;
        case TermArgument::M3: return 3.0 * M;
        case TermArgument::M4: return 4.0 * M;
        case TermArgument::M5: return 5.0 * M;
        case TermArgument::A: return x.a;
        case TermArgument::B: return x.b;
        case TermArgument::C: return x.c;
        case TermArgument::D: return x.d;
        case TermArgument::E: return x.e;
        case TermArgument::F: return x.f;
        case TermArgument::G: return x.g;
    }
    return 0.0;
}

double SumTerms(PhenomenonSeries series, int planet, int kind, double T, double M, const OuterArguments& x) {
    double sum = 0.0;
    for (const PhenomenonTerm& term : PhenomenonTermsOf(series, planet, kind)) {
        // Coefficient c0 + c1·T + c2·T² in Horner form; Constant terms ignore the angle.
        const double coefficient = term.c0 + T * (term.c1 + T * term.c2);
        const double angle = ArgumentDeg(term.argument, M, x);
        switch (term.function) {
            case TermFunction::Constant: sum += coefficient; break;
            case TermFunction::Sin: sum += coefficient * astro::SinD(angle); break;
            case TermFunction::Cos: sum += coefficient * astro::CosD(angle); break;
        }
    }
    return sum;
}

// The mean instant of the cycle chosen by the calendar date of jd, with its
// mean anomaly and time argument, from the elements of (planet, row_kind).
struct MeanInstant {
    double jde0 = 0, M = 0, T = 0;
};

// The elements come from row_kind's table row; callers check the planet range first, because an
// unmatched planet leaves B at 0.
MeanInstant MeanInstantOf(double jd, int planet, int row_kind, const JDToDateFn& jd_to_date) {
    const astro::CalendarDate date = jd_to_date(jd);
    // Month and day counted from 1 put Y about a month ahead of the decimal year.
    const double Y = date.year + date.month / 12.0 + date.day / 365.0;
    double A = 0, B = 0, M0 = 0, M1 = 0;
    PhenomenonConstants(planet, row_kind, A, B, M0, M1);
    // k is the last cycle whose mean instant is at or before the year value; for 2008-01-01, Y ≈
    // 2008.0861 and 365.2425·Y + 1721060 ≈ 2454498.4, about the JD of 2008 February 1.
    const double k = std::floor((365.2425 * Y + 1721060.0 - A) / B);
    MeanInstant mean;
    mean.jde0 = A + k * B;
    mean.M = M0 + k * M1;
    mean.T = (mean.jde0 - astro::kJ2000) / astro::kDaysPerJulianCentury;
    return mean;
}

}  // namespace

// Linear search returning the first matching set; with no match the span is empty and the term sum
// is 0.
std::span<const PhenomenonTerm> PhenomenonTermsOf(PhenomenonSeries series, int planet, int kind) {
    for (int i = 0; i < kPhenomenonTermSetCount; ++i) {
        const PhenomenonTermSet& set = kPhenomenonTermSets[i];
        if (set.series == series && set.planet == planet && set.kind == kind)
            return {kPhenomenonTerms + set.first, static_cast<std::size_t>(set.count)};
    }
    return {};
}

// An out-of-range planet leaves all four outputs untouched; an invalid kind reads row 0's B and M1
// but leaves A and M0 as they were.
void PhenomenonConstants(int planet, int kind, double& A, double& B, double& M0, double& M1) {
    if (planet < 1 || planet > kPhenomenonPlanetCount) return;
    const PhenomenonElements& row = kPhenomenonElements[planet - 1][ValidKind(kind) ? kind : 0];
    B = row.B;
    M1 = row.M1;
    if (!ValidKind(kind)) return;
    A = row.A;
    M0 = row.M0;
}

double ConjunctionTerms(int planet, int kind, double T, double M, double a, double b, double c, double d, double e,
                        double f, double g) {
    return SumTerms(PhenomenonSeries::Conjunction, planet, kind, T, M, {a, b, c, d, e, f, g});
}

// All outer arguments are zero, so any term on them would use an angle of 0.
double ElongationTerms(int planet, int kind, double T, double M) {
    return SumTerms(PhenomenonSeries::Elongation, planet, kind, T, M, {});
}

double StationTerms(int planet, int kind, double T, double M, double a, double b, double c, double d) {
    return SumTerms(PhenomenonSeries::Station, planet, kind, T, M, {a, b, c, d, 0, 0, 0});
}

double ConjunctionTime(double jd, int planet, int kind, const JDToDateFn& jd_to_date) {
    if (planet < 1 || planet > kPhenomenonPlanetCount || !ValidKind(kind)) return 0.0;
    const MeanInstant mean = MeanInstantOf(jd, planet, kind, jd_to_date);
    const OuterArguments x = OuterArgumentsAt(mean.T);
    return mean.jde0 + ConjunctionTerms(planet, kind, mean.T, mean.M, x.a, x.b, x.c, x.d, x.e, x.f, x.g);
}

double GreatestElongationTime(double jd, int planet, int kind, const JDToDateFn& jd_to_date) {
    if (planet < 1 || planet > 2 || !ValidKind(kind)) return 0.0;
    // The mean instant always comes from kind 0's elements; kind only selects the east or west
    // term set.
    const MeanInstant mean = MeanInstantOf(jd, planet, 0, jd_to_date);
    return mean.jde0 + ElongationTerms(planet, kind, mean.T, mean.M);
}

double StationTime(double jd, int planet, int kind, const JDToDateFn& jd_to_date) {
    if (planet < 1 || planet > 5 || !ValidKind(kind)) return 0.0;
    // As with elongations, kind 0's elements give the mean instant for both stations, and kind
    // picks the term set.
    const MeanInstant mean = MeanInstantOf(jd, planet, 0, jd_to_date);
    const OuterArguments x = OuterArgumentsAt(mean.T);
    return mean.jde0 + StationTerms(planet, kind, mean.T, mean.M, x.a, x.b, x.c, x.d);
}

}  // namespace almanac
