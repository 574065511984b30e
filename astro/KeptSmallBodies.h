#pragma once
// For tests that replace the program's comets or asteroids: the small-body
// state (SmallBodies(): the element lists, their positions and what these
// were computed from) kept when the guard is made and put back whole when
// it ends, however the test ends.
#include <type_traits>
#include <utility>
#include <vector>

#include "astro/OrbitElements.h"

namespace astro::test {

// Putting back is a move, which cannot throw: a test that fails half-way
// leaves none of its own bodies to the tests after it, and its end never
// stops the test program.
static_assert(std::is_nothrow_move_assignable_v<SmallBodyState>);

struct KeptSmallBodies {
    KeptSmallBodies() = default;
    ~KeptSmallBodies() { SmallBodies() = std::move(kept); }
    KeptSmallBodies(const KeptSmallBodies&) = delete;
    KeptSmallBodies& operator=(const KeptSmallBodies&) = delete;

    SmallBodyState kept = SmallBodies();
    // The element lists as they were kept.
    const std::vector<CometElements>& comets = kept.CometElementList;
    const std::vector<AsteroidElements>& asteroids = kept.AsteroidElementList;
};

}  // namespace astro::test
