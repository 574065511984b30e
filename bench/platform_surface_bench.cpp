// A full chart frame's worth of the screen surface's hottest calls on a
// 1920 x 1080 image: 100,000 small filled star discs, 10,000 labels, 20,000
// grid and figure lines (solid and dotted, copy and merge pen) and 200 band
// polygons filled as the ground is. The general-path variants show what the
// fast paths written straight into the image save.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageSurface.h"

namespace {

// Creates the application once, for the benchmarks that need fonts. The offscreen platform is
// chosen only when QT_QPA_PLATFORM is unset, and argc and argv are static because QApplication
// keeps referring to them for as long as it lives; the instance is never deleted.
void EnsureApp() {
    if (QApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform_surface_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Also reused as line ends and label places, where r goes unused.
struct Disc {
    int x, y, r;
    platform::Colour colour;
};

// A fixed scatter, the same on every run.
std::vector<Disc> Scatter(int count) {
    std::vector<Disc> discs;
    discs.reserve(static_cast<std::size_t>(count));
    // A 32-bit linear congruential generator with a fixed seed, wrapping modulo 2^32; the shift
    // drops the low 8 bits, which cycle with short periods in such generators.
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < count; ++i) {
        // The calls run in a fixed order per disc (x, y, radius 1 to 3, shade 128 to 255), so
        // reordering them changes the scatter.
        const int x = static_cast<int>(next() % 1920), y = static_cast<int>(next() % 1080);
        const int r = 1 + static_cast<int>(next() % 3);
        const int shade = 128 + static_cast<int>(next() % 128);
        discs.push_back({x, y, r, platform::Rgb(shade, shade, 255)});
    }
    return discs;
}

// Toggles only the surface's fast circle path; merge mode and solid fill are set once, and the
// fill colour is set per disc to match the outline.
void DrawDiscs(benchmark::State& state, bool fast) {
    const std::vector<Disc> discs = Scatter(100000);
    platform::ImageSurface surface(1920, 1080);
    surface.SetFastCircles(fast);
    surface.SetScaleMode(platform::Scale::Pixels);
    surface.SetBackColor(platform::kBlack);
    surface.SetFillStyle(platform::Fill::Solid);
    surface.SetDrawMode(platform::PenMode::Merge);
    for (auto _ : state) {
        for (const Disc& d : discs) {
            surface.SetFillColor(d.colour);
            surface.Circle(d.x, d.y, d.r, d.colour);
        }
        // The image is never cleared, so each round ORs onto the previous one.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(discs.size()));
}

void BM_SmallFilledCircles(benchmark::State& state) { DrawDiscs(state, true); }
void BM_SmallFilledCirclesGeneralPath(benchmark::State& state) { DrawDiscs(state, false); }

void BM_Labels(benchmark::State& state) {
    EnsureApp();
    const std::vector<std::string> names = {"Sirius", "시리우스", "Vega", "직녀성", "M31", "안드로메다 은하",
                                            "HD 12345", "α Cen"};
    platform::ImageSurface surface(1920, 1080);
    surface.SetScaleMode(platform::Scale::Pixels);
    surface.SetBackColor(platform::kBlack);
    surface.SetForeColor(platform::Rgb(200, 200, 120));
    surface.SetFont(platform::FontSpec{"굴림", 9});
    const std::vector<Disc> places = Scatter(10000);
    for (auto _ : state) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const std::string& name = names[i % names.size()];
            // The width is measured for every label inside the timed loop, so text measuring is
            // part of the cost.
            surface.SetCurrentX(places[i].x - surface.TextWidth(name) / 2);
            surface.SetCurrentY(places[i].y);
            surface.Print(name);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()));
}

// Lines of 10 to 400 pixels in every direction, a quarter dotted and half
// in the merge pen, as grids, boundaries and figures draw them.
void DrawLines(benchmark::State& state, bool fast) {
    // 40,000 points make 20,000 lines, taken in consecutive pairs.
    std::vector<Disc> ends = Scatter(40000);
    platform::ImageSurface surface(1920, 1080);
    surface.SetFastLines(fast);
    surface.SetScaleMode(platform::Scale::Pixels);
    surface.SetBackColor(platform::kBlack);
    for (auto _ : state) {
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
            const Disc& a = ends[i];
            const Disc& b = ends[i + 1];
            const int length = 10 + static_cast<int>(i % 391);
            // i advances by 2 and i % 391 runs 0 to 390, so lengths run 10 to 400; C++ % keeps the
            // dividend's sign, so negative differences give negative offsets. For i = 0 the length
            // is 10, and a difference of 537 gives dx 7.
            const int dx = (b.x - a.x) % length, dy = (b.y - a.y) % length;
            // With i always even, i % 8 == 0 picks every fourth line to be dotted, and i % 4 being
            // 0 or 2 makes every other line merge.
            surface.SetDrawStyle(i % 8 == 0 ? platform::LineStyle::Dot : platform::LineStyle::Solid);
            surface.SetDrawMode(i % 4 < 2 ? platform::PenMode::Merge : platform::PenMode::Copy);
            surface.Line(a.x, a.y, a.x + dx, a.y + dy, a.colour);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ends.size() / 2));
}

void BM_Lines(benchmark::State& state) { DrawLines(state, true); }
void BM_LinesGeneralPath(benchmark::State& state) { DrawLines(state, false); }

// Bands of quadrilaterals along wavy rows, each band one polygon of up to 24
// corners in one colour, outline and interior alike, as the ground and the
// horizon glow are filled.
void DrawBands(benchmark::State& state, bool fast) {
    EnsureApp();
    platform::ImageSurface surface(1920, 1080);
    surface.SetFastLines(fast);
    surface.SetScaleMode(platform::Scale::Pixels);
    surface.SetBackColor(platform::kBlack);
    std::vector<std::vector<platform::PointF>> bands;
    for (int row = 0; row < 200; ++row) {
        // Tops run from 40 to 1035 in steps of 5, so each 6-pixel band overlaps the next by one
        // row before the ±30 wave.
        const double top = 540 + 5 * row - 500, height = 6;
        std::vector<platform::PointF> lower, upper;
        // 13 points per edge with x from -100 to 2060, so every band runs past both sides of the
        // 1920-pixel image.
        for (int k = 0; k <= 12; ++k) {
            const double x = -100 + k * 180.0, wave = 30 * std::sin(k * 0.7 + row * 0.05);
            upper.push_back({x, top + wave});
            lower.push_back({x, top + wave + height});
        }
        std::vector<platform::PointF> band(lower.begin(), lower.end());
        // The lower edge left to right, then the upper edge reversed, makes one outline of 26
        // corners that does not cross itself.
        band.insert(band.end(), upper.rbegin(), upper.rend());
        bands.push_back(band);
    }
    surface.SetFillStyle(platform::Fill::Solid);
    for (auto _ : state) {
        for (std::size_t i = 0; i < bands.size(); ++i) {
            // With at most 200 bands, green runs from 40 to 239 and differs for each band.
            const platform::Colour colour = platform::Rgb(20, 40 + static_cast<int>(i % 200), 20);
            surface.SetForeColor(colour);
            surface.SetFillColor(colour);
            surface.Polygon(bands[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bands.size()));
}

void BM_Bands(benchmark::State& state) { DrawBands(state, true); }
void BM_BandsGeneralPath(benchmark::State& state) { DrawBands(state, false); }

}  // namespace

BENCHMARK(BM_SmallFilledCircles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFilledCirclesGeneralPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesGeneralPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandsGeneralPath)->Unit(benchmark::kMillisecond);
