#pragma once
// Small helpers shared by the layer drawers of LineAndObjectLayers.h.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "astro/TextFormat.h"
#include "platform/Surface.h"

namespace chart::detail {

// Nearest whole number, halves to even.
inline double RoundEven(double v) { return std::nearbyint(v); }

// Text with its top-left corner at (x, y), in the fore colour.
inline void PrintAt(platform::Surface& surface, double x, double y, const std::string& text) {
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.Print(text);
}

using astro::TrimBlanks;

// How the symbols of a user catalogue's nonstellar objects differ between
// the screen and the paper.
struct UserNebulaSymbols {
    platform::Colour open_cluster;  // the dotted ring of type 3
    bool planetary_rings;           // type 5 as a double ring; else as any other type
    double other_arm;               // the half arm of the cross of any other type
};
// The symbol of a user-catalogue nonstellar object of `type` (1 nebula, 2
// globular cluster, 3 open cluster, 4 galaxy, 5 planetary nebula, 0 other)
// centred at (x, y), radius r.
void DrawUserNebulaSymbol(platform::Surface& surface, double x, double y, double r, int type,
                          const UserNebulaSymbols& look);

}  // namespace chart::detail
