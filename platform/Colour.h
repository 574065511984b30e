#pragma once
// Colours as the chart code stores them: 32-bit RGB with red in the low byte,
// red + 256 * green + 65536 * blue, as the settings files hold them.
#include <cstdint>

namespace platform {

using Colour = std::uint32_t;

// Components are taken modulo 256, as the settings files never hold more.
constexpr Colour Rgb(int red, int green, int blue) {
    return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
           (static_cast<Colour>(blue & 0xFF) << 16);
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// The plain colours the chart and the calendar draw with.
inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Colour kRed = Rgb(255, 0, 0);
inline constexpr Colour kGreen = Rgb(0, 255, 0);
inline constexpr Colour kBlue = Rgb(0, 0, 255);
inline constexpr Colour kCyan = Rgb(0, 255, 255);
inline constexpr Colour kYellow = Rgb(255, 255, 0);

}  // namespace platform
