#pragma once
// A test of the computations that read the settings record and the planet
// module: both start at their defaults and are put back after the test.
#include <gtest/gtest.h>

#include "astro/Planets.h"
#include "astro/SkySettings.h"

namespace astro::testing {

class PlanetStateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

private:
    static void Reset() {
        Settings() = SkySettings{};
        ResetPlanetState();
    }
};

}  // namespace astro::testing
