#pragma once
// For tests: what a chart drawing relies on in the places of the bodies that
// can be bright enough (BrightBodyPlaces), checked against the places of the
// whole list for one kind of bodies.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "astro/OrbitElements.h"
#include "astro/SiteContext.h"
#include "astro/SkySettings.h"

namespace astro::test {

// Whether two places are the same, field by field (the whole lists' places
// carry no names).
inline void ExpectSamePlace(const BodyPosition& a, const BodyPosition& b) {
    EXPECT_EQ(a.Valid, b.Valid) << a.Name;
    for (const auto field : {&BodyPosition::RA, &BodyPosition::Dec, &BodyPosition::TopoRA, &BodyPosition::TopoDec,
                             &BodyPosition::Elongation, &BodyPosition::Delta, &BodyPosition::R, &BodyPosition::TailRA,
                             &BodyPosition::TailDec, &BodyPosition::ComaSize})
        EXPECT_EQ(a.*field, b.*field) << a.Name;
    EXPECT_EQ(a.Mag, b.Mag) << a.Name;
}

// For the module state's list `list` of one kind, at a geocentric and a
// topocentric site, at each moment of `jds`: no valid place of the whole list
// (compute_all(jd, site) fills `whole`) is brighter than brightest(element);
// and at each limit of `limits` the bright places (brighter_than(jd, site,
// limit))
// hold every body the chart draws (valid, magnitude at or below the limit),
// placed as the whole list places it, and at a limit of 8.5 or less fewer
// than `most_at_8_5` bodies.
template <typename Elements, typename ComputeAll, typename BrighterThan, typename Brightest>
void ExpectBrightPlacesHoldWhatTheChartDraws(const std::vector<Elements>& list, const std::vector<BodyPosition>& whole,
                                             ComputeAll compute_all, BrighterThan brighter_than, Brightest brightest,
                                             std::initializer_list<double> jds, std::initializer_list<float> limits,
                                             std::size_t most_at_8_5) {
    for (const bool psystem : {true, false}) {
        SiteContext site = CurrentSite();
        site.geocentric = psystem;
        for (const double jd : jds) {
            compute_all(jd, site);
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (whole[i].Valid) {
                    EXPECT_GE(static_cast<double>(whole[i].Mag), brightest(list[i])) << i;
                }
            }
            for (const float limit : limits) {
                SCOPED_TRACE(::testing::Message() << "psystem " << psystem << " jd " << jd << " limit " << limit);
                const BrightBodyPlaces& bright = brighter_than(jd, site, limit);
                ASSERT_EQ(bright.Index.size(), bright.Positions.size());
                std::vector<std::size_t> drawn_whole, drawn_bright;
                for (std::size_t i = 0; i < whole.size(); ++i)
                    if (whole[i].Valid && whole[i].Mag <= limit) drawn_whole.push_back(i);
                for (std::size_t k = 0; k < bright.Index.size(); ++k) {
                    ExpectSamePlace(bright.Positions[k], whole[bright.Index[k]]);
                    EXPECT_EQ(bright.Positions[k].Name, list[bright.Index[k]].Name);
                    if (bright.Positions[k].Valid && bright.Positions[k].Mag <= limit)
                        drawn_bright.push_back(bright.Index[k]);
                }
                EXPECT_EQ(drawn_bright, drawn_whole);
                if (limit <= 8.5f) {
                    EXPECT_LT(bright.Index.size(), most_at_8_5);
                }
            }
        }
    }
}

}  // namespace astro::test
