// Kepler's equation for comets (ellipse, parabola, hyperbola) and asteroids
// (ellipse). Pure functions of the record passed in; nothing is kept between
// calls. Reference: Meeus, Astronomical Algorithms, ch. 30 (Sinnott's binary
// search), ch. 34 (Barker's equation) and ch. 35 (hyperbolic anomaly).
#include "orbsolve/KeplerBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orbsolve {

namespace {

constexpr double kGauss_rad_per_day = 0.01720209895;
constexpr double kBarker = 0.03649116245;  // 3k / sqrt(2)
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kTolerance = 1e-6;
constexpr int kIterationCap = 100;  // a solver stops after its 101st step
constexpr int kBisectSteps = 34;
constexpr double kBisectFromE = 0.9;

double SignOf(double x) { return x >= 0 ? 1.0 : -1.0; }

// Sine and cosine of one angle, taken together.
inline void SinCos(double x, double* sin_x, double* cos_x) { ::sincos(x, sin_x, cos_x); }

// A cube root for the start values of Barker's and the hyperbolic iteration,
// whose first Newton step corrects what is left: a first guess from a third
// of the bits (within a few per cent) and two of Halley's steps, each cubing
// the relative error, to about 1e-14. Zero, non-finite, subnormal and very
// large arguments go to the C library.
inline double StartCbrt(double x) {
    if (!(x >= 0x1p-1022 && x <= 0x1p1000)) return std::cbrt(x);
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = bits / 3 + 0x2A9F7893782DA1CEull;
    double y;
    std::memcpy(&y, &bits, sizeof y);
    for (int i = 0; i < 2; ++i) {
        const double y3 = y * y * y;
        y *= (y3 + 2 * x) / (2 * y3 + x);
    }
    return y;
}

// The binary search moves E by +-D with D halving each step, so sin E and
// cos E follow from the sines and cosines of the fixed steps by the addition
// theorem instead of a sine per step.
struct BisectSteps {
    double sin_d[kBisectSteps];
    double cos_d[kBisectSteps];
    BisectSteps() {
        double D = kQuarterPi;
        for (int i = 0; i < kBisectSteps; ++i, D /= 2) {
            sin_d[i] = std::sin(D);
            cos_d[i] = std::cos(D);
        }
    }
};
const BisectSteps kSteps;

// Sinnott's binary search for E - e sin E = M; returns E in -pi..pi, negative
// when the reduced mean anomaly lies beyond pi (before perihelion).
double KeplerBisect(double M_rad, double e) {
    double F = SignOf(M_rad);
    double m = F * (std::fabs(M_rad) / kTwoPi - std::trunc(std::fabs(M_rad) / kTwoPi)) * kTwoPi;
    if (m < 0) m += kTwoPi;
    if (m > kPi) {
        F = -1;
        m = kTwoPi - m;
    } else {
        F = 1;
    }
    double E = kHalfPi;
    double D = kQuarterPi;
    double sinE = 1, cosE = 0;
    for (int i = 0; i < kBisectSteps; ++i) {
        // Both candidates of sin E and cos E are formed before the sign is
        // known: s is +-1, so s * x * y is exactly +-(x * y).
        const double sc = sinE * kSteps.cos_d[i], cs = cosE * kSteps.sin_d[i];
        const double cc = cosE * kSteps.cos_d[i], ss = sinE * kSteps.sin_d[i];
        const double upSin = sc + cs, downSin = sc - cs, upCos = cc - ss, downCos = cc + ss;
        const bool up = SignOf(m - (E - e * sinE)) > 0;
        E = up ? E + D : E - D;
        D /= 2;
        sinE = up ? upSin : downSin;
        cosE = up ? upCos : downCos;
    }
    return F * E;
}

// Turns sin E and cos E to those of E + d, |d| <= kRotateStep, by the
// addition theorem with the Taylor series of sin d (to d^15) and cos d - 1 (to
// d^14); the terms left out are below 1e-19 of the result. No reduction and
// no quadrant: about half the time of a sine and cosine taken anew, at the
// cost of about an ulp per turn. d is the difference of two successive
// iterates, exact when the step is smaller than the angle.
constexpr double kRotateStep = 0.5, kShortSeriesStep = 0.0625;

constexpr double InverseFactorial(int n) { return n <= 1 ? 1.0 : InverseFactorial(n - 1) / n; }

inline void RotateBy(double d, double& sinE, double& cosE) {
    constexpr double s3 = -InverseFactorial(3), s5 = InverseFactorial(5), s7 = -InverseFactorial(7),
                     s9 = InverseFactorial(9), s11 = -InverseFactorial(11), s13 = InverseFactorial(13),
                     s15 = -InverseFactorial(15);
    constexpr double c2 = -InverseFactorial(2), c4 = InverseFactorial(4), c6 = -InverseFactorial(6),
                     c8 = InverseFactorial(8), c10 = -InverseFactorial(10), c12 = InverseFactorial(12),
                     c14 = -InverseFactorial(14);
    const double z = d * d, z2 = z * z, z4 = z2 * z2;
    // Estrin's scheme: the powers and the pairs are formed side by side. Up
    // to 1/16 the series end at d^9 and d^8 (the rest is below 1e-19).
    double sinTail = (s3 + z * s5) + z2 * (s7 + z * s9);
    double cosTail = (c2 + z * c4) + z2 * (c6 + z * c8);
    if (std::fabs(d) > kShortSeriesStep) {
        sinTail += z4 * ((s11 + z * s13) + z2 * s15);
        cosTail += z4 * ((c10 + z * c12) + z2 * c14);
    }
    const double sinD = d + d * z * sinTail;
    const double cosDm1 = z * cosTail;
    const double s = sinE, c = cosE;
    sinE = s + (s * cosDm1 + c * sinD);
    cosE = c + (c * cosDm1 - s * sinD);
}

// Newton's method on E - e sin E = M, M unreduced. Newton diverges for very
// eccentric orbits near M = 0; when it reaches its cap without meeting the
// tolerance the binary search, which always converges, takes over. Each step
// needs the sine and cosine of one angle, taken together; those of the
// returned E are left in sinE and cosE.
// With rotate, a step of at most kRotateStep turns sin E and cos E by the
// addition theorem instead of taking them anew (see RotateBy).
double KeplerNewton(double M_rad, double e, int stepLimit, bool rotate, double& sinE, double& cosE, bool& settled) {
    settled = true;
    double E = M_rad;
    SinCos(E, &sinE, &cosE);
    double f = E - e * sinE - M_rad;
    if (std::fabs(f) <= kTolerance) return E;
    for (int step = 0;; ++step) {
        const double before = E;
        E -= f / (1 - e * cosE);
        const double d = E - before;
        if (rotate && std::fabs(d) <= kRotateStep) {
            RotateBy(d, sinE, cosE);
        } else {
            SinCos(E, &sinE, &cosE);
        }
        f = E - e * sinE - M_rad;
        if (step == kIterationCap) break;
        if (!(std::fabs(f) > kTolerance)) return E;
        if (step == stepLimit) {
            settled = false;
            return E;
        }
    }
    if (std::fabs(f) <= kTolerance) return E;
    E = KeplerBisect(M_rad, e);
    SinCos(E, &sinE, &cosE);
    return E;
}

// Newton settles within a few steps on all but very eccentric orbits near
// M = 0. Where it wanders longer its path depends on the last bit of every
// sine, so such a solve starts over with a sine and cosine taken anew at each
// step and gives the same result as it always has.
constexpr int kFastNewtonSteps = 8;

// The turned sines carry an ulp or so per step of up to kFastNewtonSteps;
// below this eccentricity 1 - e cos E stays above 0.1, so E and the sine and
// cosine handed on move by some 1e-14 at most.
constexpr double kRotateBelowE = 0.9;

void KeplerNewton(double M_rad, double e, double& sinE, double& cosE) {
    bool settled;
    KeplerNewton(M_rad, e, kFastNewtonSteps, e < kRotateBelowE, sinE, cosE, settled);
    if (!settled) KeplerNewton(M_rad, e, kIterationCap + 1, false, sinE, cosE, settled);
}

// s^3 + 3s = W for s = tan(v/2). The iteration starts from the root of the
// cubic in closed form (Meeus 34.3), so it stops after its first step.
double SolveBarker(double W) {
    const double Y = StartCbrt(W / 2 + std::sqrt(W * W / 4 + 1));
    double s = Y - 1 / Y;
    for (int step = 0;; ++step) {
        const double next = (W + 2 * s * s * s) / (3 * (s * s + 1));
        const bool done = std::fabs(next - s) <= kTolerance || step == kIterationCap;
        s = next;
        if (done) return s;
    }
}

// e (g - 1/g) / 2 - ln g = M for g = exp(F), M >= 0, by Newton's method from
// the fixed start 0.5, whose logarithm is a constant (ln 1/2 rounded to
// nearest, as the C library gives it):
// g' = 2g (e - g (1 - M - ln g)) / (e (g^2 + 1) - 2g). Returns the last
// iterate; lastStep and prevStep are the last two steps (prevStep infinite
// after one step) and settled tells whether the tolerance was met before the
// cap. Regrouped (not exact), the step is g' = q (e - g (1 - M)) + q g ln g
// with q = 2g / (e (g^2 + 1) - 2g): the division and both products but one no
// longer wait for the logarithm, a fifth less time per step, for some ulps of
// the terms.
constexpr double kHyperbolicStart = 0.5, kLogHyperbolicStart = -0.69314718055994530942;

template <bool kRegrouped>
double HyperbolicNewton(double M, double e, double& lastStep, double& prevStep, double& lnG, bool& settled) {
    prevStep = HUGE_VAL;
    lastStep = HUGE_VAL;
    double g = kHyperbolicStart;
    for (int step = 0;; ++step) {
        lnG = step == 0 ? kLogHyperbolicStart : std::log(std::fabs(g));
        double next;
        if (kRegrouped) {
            const double q = 2 * g / (e * (g * g + 1) - 2 * g), base = e - g * (1 - M);
            next = q * base + q * g * lnG;
        } else {
            next = 2 * g * (e - g * (1 - M - lnG)) / (e * (g * g + 1) - 2 * g);
        }
        prevStep = lastStep;
        lastStep = std::fabs(next - g);
        settled = lastStep <= kTolerance;
        g = next;
        if (settled || step == kIterationCap) return g;
    }
}

// How far a hyperbolic solution found by another start or the regrouped step
// may lie from the one of the exact step started at 0.5 before the solve
// starts over that way: relative to max(|v|, 1) and max(r, 1 AU).
constexpr double kHyperbolicAgreement = 1e-10;

// The bound X g / D on the distance between g, a solution of the Newton
// iteration that ended with a step of lastStep, and another solution. Near
// the root Newton's error after a step d is about K d^2, K = f''/(2 f') =
// (g - e) / (g D) with D = e (g^2 + 1) - 2g = 2 g^2 f'; the rounding of
// either form of the step adds some ulps of its terms over D. For a solution
// from another start that ended within the tolerance too: X g = 1.5 |K| D g
// (d^2 + tol^2) + 8 ulps of the terms (1.5: two solutions, second-order
// terms). For the same path with the other form of the step (samePath) only
// the rounding remains.
double HyperbolicSpreadXg(double g, double M, double e, double lastStep, double lnG, bool samePath) {
    const double stepTerm = samePath ? 0.0 : 1.5 * std::fabs(g - e) * (kTolerance * kTolerance + lastStep * lastStep);
    return stepTerm + 2e-15 * g * g * (e + g * (1 + M + std::fabs(lnG)));
}

// Whether a spread of Xg / (g D) in g stays within kHyperbolicAgreement in v
// and in r. With h = e cosh F - 1 = D / (2g): dv/dg = sqrt(e^2 - 1) / (g h)
// and dr/dg = a e sinh F / g. Where K times the last step (or the tolerance)
// is not small the error estimate does not hold. Written without divisions;
// rootE2m1 is sqrt(e^2 - 1).
bool HyperbolicAgrees(double g, double e, double rootE2m1, double a, double Xg, double lastStep) {
    const double D = e * (g * g + 1) - 2 * g;
    if (!(std::fabs(g - e) * std::max(lastStep, kTolerance) <= 0.01 * g * D)) return false;
    const bool vAgrees = Xg * rootE2m1 <= kHyperbolicAgreement * g * D * D / 2;
    const bool rAgrees = Xg * a * e * (g * g - 1) <= kHyperbolicAgreement * g * g * D * std::max(a * D, 2 * g);
    return vAgrees && rAgrees;
}

// Newton from a start near the root with the regrouped step. An iterate is
// taken once its spread from the solution from 0.5 provably stays within
// kHyperbolicAgreement, which is often one step before the tolerance would
// stop the iteration (its error K d^2 is known from the step d). agrees is
// false when no iterate up to the tolerance qualifies.
constexpr double kFirstCheckedStep = 1e-4;

double HyperbolicFromStart(double M, double e, double rootE2m1, double a, double g, bool& agrees) {
    for (int step = 0; step <= kIterationCap; ++step) {
        const double q = 2 * g / (e * (g * g + 1) - 2 * g), base = e - g * (1 - M);
        const double lnG = std::log(std::fabs(g));
        const double next = q * base + q * g * lnG;
        const double d = std::fabs(next - g);
        g = next;
        if (d <= kFirstCheckedStep) {
            agrees = HyperbolicAgrees(g, e, rootE2m1, a, HyperbolicSpreadXg(g, M, e, d, lnG, false), d);
            if (agrees || d <= kTolerance) return g;
        }
    }
    agrees = false;
    return g;
}

// Nearly parabolic orbits (e - 1 below the first value) close to perihelion
// (M below the second) have an ill-conditioned root that a start other than
// 0.5 hardly ever solves within kHyperbolicAgreement of the one from 0.5.
constexpr double kNearParabolicE = 0.01, kNearPerihelionM = 1e-3;
// Below this e - 1 the start comes from the cubic of a nearly parabolic orbit.
constexpr double kCubicStartE = 0.05;

// The solution for M >= 0. Newton from the fixed start 0.5 needs 5 to 12 steps;
// started near the root it needs 2 to 4, and its result is taken where it
// provably agrees with the one from 0.5 (both end within the tolerance, so
// both lie within K d^2 of the root). Else the path from 0.5 is walked with
// the regrouped step, and taken where its rounding cannot matter: the spread
// agrees and no step lies so near the tolerance that the other form could
// have stopped one step earlier or later. Else the exact step from 0.5.
double SolveHyperbolicPositive(double M, double e, double rootE2m1, double a) {
    double lastStep, prevStep, lnG;
    bool settled;
    if (!(e - 1 < kNearParabolicE && M < kNearPerihelionM)) {
        double start;
        if (e - 1 < kCubicStartE) {
            // (e - 1) F + e F^3 / 6 = M, the equation to third order in F,
            // solved in closed form: F = Y - p / (3Y),
            // Y^3 = q/2 + sqrt(q^2/4 + p^3/27).
            const double p = 6 * (e - 1) / e, q = 6 * M / e;
            const double Y = StartCbrt(q / 2 + std::sqrt(q * q / 4 + p * p * p / 27));
            const double F = Y - p / (3 * Y);
            start = std::min(2 * M / e + 1.8, 1 + F * (1 + F * (0.5 + F / 6)));
        } else {
            start = 2 * M / e + 1.8;  // Danby's start, ln(2M/e + 1.8) for F
        }
        bool agrees;
        const double g = HyperbolicFromStart(M, e, rootE2m1, a, start, agrees);
        if (agrees) return g;
    }
    const double g = HyperbolicNewton<true>(M, e, lastStep, prevStep, lnG, settled);
    const double Xg = HyperbolicSpreadXg(g, M, e, lastStep, lnG, true);
    const double gD = g * (e * (g * g + 1) - 2 * g);
    const bool clearOfTolerance = std::fabs(lastStep - kTolerance) * gD > 4 * Xg &&
                                  std::fabs(prevStep - kTolerance) * gD > 4 * Xg;
    if (settled && clearOfTolerance && HyperbolicAgrees(g, e, rootE2m1, a, Xg, lastStep)) return g;
    return HyperbolicNewton<false>(M, e, lastStep, prevStep, lnG, settled);
}

// From the fixed start 0.5 Newton only finds the root g > 1 for M > 0
// reliably; for M < 0 it can settle on a wrong negative g. The equation is
// odd in F, so solve for |M| and invert.
double SolveHyperbolic(double M_rad, double e, double rootE2m1, double a) {
    const double g = SolveHyperbolicPositive(std::fabs(M_rad), e, rootE2m1, a);
    return M_rad < 0 ? 1 / g : g;
}

// The true anomaly and radius from sin E and cos E of the solution: the
// half-angle tangent tan(E/2) = sin E / (1 + cos E) = (1 - cos E) / sin E
// needs no tangent of its own (the form without cancellation on each side of
// the orbit), and v = 2 atan(sqrt((1+e)/(1-e)) tan(E/2)) lies in -pi..pi for
// any E, also for an E left unreduced by Newton.
void SolveEllipse(double M_rad, double e, double a_au, bool bisect, double& v_rad, double& r_au) {
    double sinE, cosE;
    if (bisect) {
        SinCos(KeplerBisect(M_rad, e), &sinE, &cosE);
    } else {
        KeplerNewton(M_rad, e, sinE, cosE);
    }
    const double tanHalfE = cosE >= 0 ? sinE / (1 + cosE) : (1 - cosE) / sinE;
    v_rad = 2 * std::atan(std::sqrt(1 + e) * tanHalfE / std::sqrt(1 - e));
    r_au = std::fabs(a_au * (1 - e * cosE));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t KeplerComet(KeplerCometBlock* b) {
    b->v_rad = 0;
    b->r_au = 0;
    const double e = b->e;
    const double q = b->q_au;
    const double dt_day = b->t_jd - b->T_jd;
    if (e < 1) {
        const double a = q / (1 - e);
        const double M = kGauss_rad_per_day / (a * std::sqrt(a)) * dt_day;
        SolveEllipse(M, e, a, e >= kBisectFromE, b->v_rad, b->r_au);
    } else if (e == 1) {
        const double s = SolveBarker(kBarker * dt_day / (q * std::sqrt(q)));
        b->v_rad = 2 * std::atan(s);
        b->r_au = q * (1 + s * s);
    } else if (e > 1) {
        const double a = q / std::fabs(1 - e);
        const double M = kGauss_rad_per_day / (a * std::sqrt(a)) * dt_day;
        const double rootE2m1 = std::sqrt(e * e - 1);
        const double g = SolveHyperbolic(M, e, rootE2m1, a);
        const double coshF = (g * g + 1) / (2 * g);
        const double sinhF = (g * g - 1) / (2 * g);
        b->v_rad = std::atan2(rootE2m1 * sinhF, e - coshF);
        b->r_au = std::fabs(a * (e * coshF - 1));
    }
    return 0;
}

extern "C" __attribute__((visibility("default"))) int32_t KeplerAsteroid(KeplerAsteroidBlock* b) {
    b->v_rad = 0;
    b->r_au = 0;
    const double e = b->e;
    if (!(e < 1)) return 1;
    const double a = b->a_au;
    const double M = kGauss_rad_per_day / (a * std::sqrt(a)) * (b->t_jd - b->epoch_jd) + b->M0_deg * kDegToRad;
    SolveEllipse(M, e, a, false, b->v_rad, b->r_au);
    return 0;
}

}  // namespace orbsolve
