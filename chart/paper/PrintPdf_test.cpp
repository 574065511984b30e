// Real printed pages: A4 PDFs from the Qt printer backend, rasterised by
// pdftoppm at 300 dots per inch and measured in millimetres. The PNGs stay in
// print_pages/ of the working folder for a person to look at.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "astro/AngleMath.h"
#include "astro/JulianDay.h"
#include "astro/KeptSmallBodies.h"
#include "astro/OrbitElements.h"
#include "astro/Planets.h"
#include "astro/SkySettings.h"
#include "chart/ChartState.h"
#include "chart/ObjectKey.h"
#include "chart/PathLists.h"
#include "chart/paper/PrintTestSupport.h"
#include "platform/PdfToText.h"
#include "platform/PrinterSurface.h"
#include "platform/QtTestApp.h"
#include "platform/RecordingSurface.h"
#include "skydata/Constellations.h"
#include "skydata/DeepSky.h"
#include "skydata/Elements.h"
#include "skydata/MilkyWay.h"
#include "skydata/StarNames.h"
#include "skydata/Stars.h"

namespace chart {
namespace {

namespace fs = std::filesystem;
using platform::test::PdfText;

constexpr double kPxPerMm = 300 / 25.4;
const fs::path kData = fs::path(ZU_SOURCE_DIR) / "data";

bool HavePdfToPpm() { return std::system("pdftoppm -v > /dev/null 2>&1") == 0; }

fs::path ArtefactFolder() {
    const fs::path folder = fs::current_path() / "print_pages";
    fs::create_directories(folder);
    return folder;
}

// Prints the page of `sources` into `name`.pdf; empty when it could not be
// printed.
fs::path PrintToPdf(testing::PrintFixture& f, const ChartSources& sources, const std::string& name) {
    const fs::path pdf = ArtefactFolder() / (name + ".pdf");
    auto document = platform::StartPrinterDocument(platform::PrintTarget{"", pdf});
    EXPECT_NE(document, nullptr);
    if (!document) return {};
    EXPECT_FALSE(PrintChartPage(document->Page(), f.print, sources, &f.drawn));
    EXPECT_TRUE(document->End());
    return pdf;
}

// The 300 dpi raster of a printed page, in colour, kept beside it as
// `name`.png.
QImage Rasterise(const fs::path& pdf, const std::string& name) {
    if (pdf.empty()) return {};
    const fs::path prefix = ArtefactFolder() / name;
    // The PDF's media box is A4 rounded up to whole points (842 tall), so the
    // raster is cut to the 2480 x 3508 pixels of A4 itself.
    const std::string command =
        "pdftoppm -r 300 -png -singlefile -x 0 -y 0 -W 2480 -H 3508 '" + pdf.string() + "' '" + prefix.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return QImage(QString::fromStdString(prefix.string() + ".png")).convertToFormat(QImage::Format_RGB32);
}

// Prints the page into `name`.pdf and returns its 300 dpi raster, in colour.
QImage PrintAndRasteriseColour(testing::PrintFixture& f, const std::string& name) {
    return Rasterise(PrintToPdf(f, f.Sources(), name), name);
}

QImage PrintAndRasterise(testing::PrintFixture& f, const std::string& name) {
    return PrintAndRasteriseColour(f, name).convertToFormat(QImage::Format_Grayscale8);
}

bool Ink(const QImage& image, double x_mm, double y_mm) {
    const int x = static_cast<int>(std::lround(x_mm * kPxPerMm)), y = static_cast<int>(std::lround(y_mm * kPxPerMm));
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    return qGray(image.pixel(x, y)) < 160;
}

// Centre of the ink within `radius` mm of a point, in mm.
bool InkCentre(const QImage& image, double x_mm, double y_mm, double radius, double& cx, double& cy) {
    double sx = 0, sy = 0, n = 0;
    const int r = static_cast<int>(radius * kPxPerMm);
    const int x0 = static_cast<int>(x_mm * kPxPerMm), y0 = static_cast<int>(y_mm * kPxPerMm);
    for (int y = y0 - r; y <= y0 + r; ++y) {
        for (int x = x0 - r; x <= x0 + r; ++x) {
            if ((x - x0) * (x - x0) + (y - y0) * (y - y0) > r * r) continue;
            const double w = 255 - qGray(image.pixel(x, y));
            if (w < 96) continue;
            sx += w * (x + 0.5);
            sy += w * (y + 0.5);
            n += w;
        }
    }
    if (n == 0) return false;
    cx = sx / n / kPxPerMm;
    cy = sy / n / kPxPerMm;
    return true;
}

// The darkest pixel of a box of the page (mm), where a stroke's ink is
// whole, and its contrast with the white paper.
QRgb DarkestIn(const QImage& image, double x0_mm, double y0_mm, double x1_mm, double y1_mm) {
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = static_cast<int>(y0_mm * kPxPerMm); y <= static_cast<int>(y1_mm * kPxPerMm); ++y) {
        for (int x = static_cast<int>(x0_mm * kPxPerMm); x <= static_cast<int>(x1_mm * kPxPerMm); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGray(p) < qGray(darkest)) darkest = p;
        }
    }
    return darkest;
}
double ContrastWithPaper(QRgb p) { return ContrastWithWhite(platform::Rgb(qRed(p), qGreen(p), qBlue(p))); }

void LoadEverything(testing::PrintFixture& f) {
    skydata::LoadLog log;
    skydata::LoadBrightStars(f.catalogs, kData, f.print.jd_local, true, log);
    skydata::LoadStarNames(f.catalogs, kData, log);
    skydata::LinkStarNames(f.catalogs);
    f.constellations.MilkyWayPoint = skydata::LoadMilkyWay(kData, log);
    f.constellations.BoundaryPoint = skydata::LoadConstBounds(kData, log);
    f.constellations.W = skydata::LoadConstellationSystem(kData, 'W', log);
    f.constellations.E = skydata::LoadConstellationSystem(kData, 'E', log);
    f.constellations.O = skydata::LoadConstellationSystem(kData, 'O', log);
    for (auto* system : {&f.constellations.W, &f.constellations.E, &f.constellations.O})
        skydata::BuildConstLabels(system->Labels, system->Data, false);
}

void AllLayersOn(skydata::SettingsSnapshot& s) {
    s.viewequ = s.viewalt = s.cpolar = s.ipsoodo = s.viewconstname = s.viewconstnamee = s.viewoldmapname = true;
    s.viewecl = s.viewgalequ = s.milkyway = s.viewcboundary = s.viewconstline = s.viewconstlinee = true;
    s.viewoldmap = s.viewstarname1 = s.viewstarname2 = s.viewstar = s.drawhorizon = true;
    s.viewconstar = 1;
    s.underhorizon = 1;
    s.viewnamelimit = 6;
}

// Every layer of the page, the bodies, deep sky and user objects among them,
// with the planets of the page's moment and the data set's comets and
// asteroids; a user catalogue, map points, a user line and a track.
struct EverythingData {
    std::array<skydata::CustomCatalog, 2> catalogues;
    std::vector<skydata::MapPoint> points;
    std::vector<skydata::DrawnLine> lines;
    skydata::PathSettings paths;
};

ChartSources EveryLayerOn(testing::PrintFixture& f, EverythingData& d) {
    AllLayersOn(f.settings);
    f.settings.viewshadow = f.settings.viewplanet = f.settings.drawcomet = f.settings.drawasteroid = true;
    f.settings.drawnonstellar = f.settings.ViewPath = true;
    f.settings.drawcuscat0 = f.settings.usercatfile0is = true;
    f.settings.cometlimit = f.settings.asteroidlimit = 12;
    LoadEverything(f);
    skydata::LoadLog log;
    skydata::LoadDeepSky(f.catalogs, kData, log);
    skydata::ComputeDsoVectors(f.catalogs);
    skydata::LoadComets(kData, log);
    skydata::LoadAsteroids(kData, log);
    skydata::CustomCatalog& cat = d.catalogues[0];
    for (int i = 0; i < 36; ++i) {
        skydata::CustomCatShape shape;
        shape.RA = i * 10;
        shape.Dec = -40 + (i % 9) * 10;
        shape.Size = 60;
        shape.Shape = static_cast<std::uint8_t>(1 + i % 5);
        shape.Color = skydata::RgbColor(255, 0, 255);
        shape.Name = "U";
        cat.Shapes[i % 5].push_back(shape);
    }
    for (int k = 0; k < 5; ++k) cat.Count[k] = static_cast<std::int32_t>(cat.Shapes[k].size());
    cat.Texts = {skydata::CustomCatText{200, 20, "글\r\n글", skydata::RgbColor(0, 0, 255)}};
    cat.Count[skydata::kCatText] = 1;
    d.points.resize(1);
    skydata::AddMapPoint(d.points, 120, 10, 2, 90, "M", skydata::RgbColor(0, 128, 0));
    d.lines.resize(1);
    skydata::AddDrawnLine(d.lines, 100, 0, 140, 20, skydata::RgbColor(255, 128, 0), "");
    PathListState& tracks = f.tracks;
    for (int i = 0; i < 60; ++i) {
        PathVector v;
        astro::SphericalToCartesian(60 + i, 20 + 0.2 * i, v.x, v.y, v.z);
        v.Flag = i == 0;
        v.ColorIndex = 1;
        tracks.PathVectors.push_back(v);
        if (i % 10 == 0) tracks.PathMarks.push_back(PathMark{60.0 + i, 20 + 0.2 * i, "T", 0, 0, 0});
    }
    ChartSources sources = f.Sources();
    sources.calc_planets = [](double jd, const astro::SiteContext& site) { astro::CalcPlanets(jd, site); };
    sources.user_catalogs = &d.catalogues;
    sources.map_points = &d.points;
    sources.map_points_shown = true;
    sources.drawn_lines = &d.lines;
    sources.drawn_lines_shown = true;
    sources.path_settings = &d.paths;
    return sources;
}

QImage PrintSourcesAndRasterise(testing::PrintFixture& f, const ChartSources& sources, const std::string& name) {
    return Rasterise(PrintToPdf(f, sources, name), name);
}

// Pixels darker than the paper and outside the frame.
int InkOutsideTheFrame(const QImage& page) {
    const int left = static_cast<int>(14.5 * kPxPerMm), right = static_cast<int>(196.5 * kPxPerMm);
    const int top = static_cast<int>(14 * kPxPerMm), bottom = static_cast<int>(282.5 * kPxPerMm);
    int outside = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) >= 160) continue;
            if (x < left || x > right || y < top || y > bottom) ++outside;
        }
    }
    return outside;
}

class PrintPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HavePdfToPpm()) GTEST_SKIP() << "pdftoppm is not installed (tools/setup.sh installs poppler-utils)";
        if (!fs::exists(kData / "bsc" / "bsc00.dat")) GTEST_SKIP() << "no bright-star zone files";
        platform::EnsureQtApp();
    }
};

TEST_F(PrintPdfTest, AllSkyHorizonIsOneCircleOfTheRightRadius) {
    testing::PrintFixture f;
    f.AllSky();
    f.settings.drawhorizon = true;
    const QImage page = PrintAndRasterise(f, "allsky_horizon");
    ASSERT_EQ(page.width(), 2480);
    ASSERT_EQ(page.height(), 3508);
    for (int k = 0; k < 8; ++k) {
        const double a = (22.5 + 45 * k) * astro::kPi / 180;
        std::vector<double> runs;
        bool inside = false;
        double start = 0;
        for (double r = 40; r <= 95; r += 0.02) {
            const bool ink = Ink(page, 105.5 + r * std::cos(a), 148.5 + r * std::sin(a));
            if (ink && !inside) start = r;
            if (!ink && inside) runs.push_back((start + r) / 2);
            inside = ink;
        }
        ASSERT_EQ(runs.size(), 1u) << k;
        EXPECT_NEAR(runs[0], 82.93, 0.3) << k;
    }
}

TEST_F(PrintPdfTest, OrionsBeltWhereTheStereographicFormulaPutsIt) {
    testing::PrintFixture f;
    f.print.center_lon_deg = 84.0534;
    f.print.center_lat_deg = -1.2019;
    f.print.fov_deg = 60;
    f.print.jd_local = 2451545.0;
    f.settings.viewstar = true;
    f.settings.viewbayer = f.settings.viewsn = f.settings.viewflam = false;
    f.settings.calcprecession = false;
    skydata::LoadLog log;
    skydata::LoadBrightStars(f.catalogs, kData, f.print.jd_local, true, log);
    const QImage page = PrintAndRasterise(f, "orion_belt");
    struct Star {
        const char* name;
        double x, y;
    };
    for (const Star& s : {Star{"Alnitak", 102.15, 150.68}, Star{"Alnilam", 105.50, 148.50},
                          Star{"Mintaka", 108.60, 145.84}}) {
        double cx, cy;
        ASSERT_TRUE(InkCentre(page, s.x, s.y, 1.5, cx, cy)) << s.name;
        EXPECT_NEAR(cx, s.x, 0.3) << s.name;
        EXPECT_NEAR(cy, s.y, 0.3) << s.name;
    }
}

TEST_F(PrintPdfTest, EveryLayerStaysInsideTheFrame) {
    for (bool allSky : {true, false}) {
        const astro::test::KeptSmallBodies kept;
        testing::PrintFixture f;
        if (allSky) {
            f.AllSky();
        } else {
            f.print.center_lon_deg = 84.0534;
            f.print.center_lat_deg = -1.2019;
        }
        f.print.jd_local = 2460390.5 + 21.0 / 24;
        f.print.lst_h = 8.5;
        f.print.lat_deg = 35.82;
        EverythingData data;
        const ChartSources sources = EveryLayerOn(f, data);
        const QImage page =
            PrintSourcesAndRasterise(f, sources, allSky ? "allsky_every_layer" : "equatorial_every_layer");
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(InkOutsideTheFrame(page), 0) << allSky;
    }
}

TEST_F(PrintPdfTest, StarNamesAndTheEclipticSampleAreLegibleOnWhite) {
    testing::PrintFixture f;
    // Sirius in the middle of the page; its names in the styles' light grey.
    f.print.center_lon_deg = 101.2872;
    f.print.center_lat_deg = -16.7161;
    f.print.fov_deg = 40;
    f.settings.calcprecession = false;
    f.settings.viewstarname2 = true;
    f.settings.viewnamelimit = 2;
    ASSERT_EQ(f.styles.LayerStyle[3].Color, skydata::RgbColor(200, 200, 200));
    f.styles.LineColorTable[3] = skydata::RgbColor(255, 255, 0);
    skydata::LoadLog log;
    skydata::LoadBrightStars(f.catalogs, kData, f.print.jd_local, true, log);
    skydata::LoadStarNames(f.catalogs, kData, log);
    skydata::LinkStarNames(f.catalogs);
    const QImage page = PrintAndRasteriseColour(f, "sirius_name_and_legend");
    ASSERT_FALSE(page.isNull());

    // "Sirius" ends 2 mm left of the star, on its height.
    const QRgb name = DarkestIn(page, 85, 145.5, 103.6, 150);
    EXPECT_LT(qGray(name), 200) << "no name printed";
    EXPECT_GE(ContrastWithPaper(name), 3.0) << qRed(name) << "," << qGreen(name) << "," << qBlue(name);

    // The ecliptic's sample: red as the dotted line, not the yellow of its
    // line colour.
    const QRgb sample = DarkestIn(page, 25, 274.5, 41, 275.5);
    EXPECT_GE(ContrastWithPaper(sample), 3.0) << qRed(sample) << "," << qGreen(sample) << "," << qBlue(sample);
    EXPECT_GT(qRed(sample), 200);
    EXPECT_LT(qGreen(sample), 60);
    EXPECT_LT(qBlue(sample), 60);
}

// A reader takes the legend's words out of the PDF as printed, blanks and
// all (the fonts draw the blank with the glyph of control characters).
TEST_F(PrintPdfTest, LegendTextReadsAsPrinted) {
    testing::PrintFixture f;
    f.print.title = "겨울 하늘 zu";
    f.settings.nobsname = "서울 관측소";
    const fs::path pdf = PrintToPdf(f, f.Sources(), "legend_text");
    ASSERT_FALSE(pdf.empty());
    const std::string text = PdfText(pdf);
    for (const char* words : {"겨울 하늘 zu", "범례", "등급", "관측지 위도: 37.5도", "관측 시각: 2000년 1월 1일",
                              "시야:", "60.0도 x 81.9도", "황도", "은하 적도", "서울 관측소"})
        EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    for (const unsigned char c : text) EXPECT_TRUE(c >= 0x20 || c == '\n' || c == '\f') << int(c);
}

TEST_F(PrintPdfTest, EarthShadowIsHatchedNotSolid) {
    testing::PrintFixture f;
    f.print.jd_local = astro::DateToJD(2024, 3, 20, 21, 0, 0);
    f.print.fov_deg = 20;
    f.settings.viewshadow = true;
    f.settings.psystem = true;
    f.settings.calcprecession = true;
    astro::CalcPlanets(f.print.jd_local);
    const astro::PlanetRecord& sun = astro::Planets().PlanetTable[astro::kPlanetSun];
    f.print.center_lon_deg = astro::Norm360(sun.RA + 180);
    f.print.center_lat_deg = -sun.Dec;
    ChartSources sources = f.Sources();
    sources.calc_planets = [](double jd, const astro::SiteContext& site) { astro::CalcPlanets(jd, site); };
    const QImage page = PrintSourcesAndRasterise(f, sources, "earth_shadow");
    ASSERT_FALSE(page.isNull());
    // Along rows through the umbra (about 6 mm in radius, cross-hatched by
    // both hatches), left of the label: ink alternates with white, with
    // white runs of 0.3 mm and more between hatch lines and more paper than
    // ink (a solid fill, or a hatch too fine to see, would leave none). Where
    // a line of each hatch nearly meet on a row, the run between them is
    // short, so the longest run of each row is what is measured.
    for (const double dy : {-3.0, -1.0, 0.0, 2.5}) {
        std::vector<double> whiteRuns;
        int inkRuns = 0;
        bool ink = false;
        double start = 0;
        int white = 0, samples = 0;
        for (double x = 105.5 - 4.5; x <= 107.4; x += 0.02) {
            const int px = static_cast<int>(x * kPxPerMm), py = static_cast<int>((148.5 + dy) * kPxPerMm);
            const bool now = qGray(page.pixel(px, py)) < 200;
            ++samples;
            if (!now) ++white;
            if (now && !ink) {
                ++inkRuns;
                if (start > 0) whiteRuns.push_back(x - start);
            }
            if (!now && ink) start = x;
            ink = now;
        }
        EXPECT_GE(inkRuns, 4) << dy;
        ASSERT_GE(whiteRuns.size(), 3u) << dy;
        EXPECT_GE(*std::max_element(whiteRuns.begin(), whiteRuns.end()), 0.3) << dy;
        EXPECT_GT(white, samples / 2) << dy;
    }
}

TEST_F(PrintPdfTest, AllSkyWithEveryLayerMoonInPlaceAndNothingOutsideTheFrame) {
    const astro::test::KeptSmallBodies kept;
    testing::PrintFixture f;
    f.AllSky();
    f.print.lat_deg = 35.82;
    f.print.jd_local = astro::DateToJD(2024, 1, 26, 0, 0, 0);
    f.settings.lon = 127.0;
    f.print.lon_deg = f.settings.lon;
    f.settings.timezone = 9;
    f.print.lst_h = astro::CalcLST(f.print.jd_local, f.settings.lon, f.settings.timezone);
    EverythingData data;
    const ChartSources sources = EveryLayerOn(f, data);
    const QImage page = PrintSourcesAndRasterise(f, sources, "allsky_every_body");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(InkOutsideTheFrame(page), 0);

    // The Moon's page position from the page state of the print.
    const astro::PlanetRecord& moon = astro::Planets().PlanetTable[astro::kPlanetMoon];
    const FrameMatrices frames =
        MakeFrameMatrices(f.print.coord_sys, f.print.lat_deg, f.print.lst_h * 15, f.print.jd_local,
                          f.settings.calcprecession);
    PrintContext c{sources, f.settings, f.styles, f.print, f.drawn, frames, true};
    double x, y, z;
    astro::SphericalToCartesian(moon.TopoRA, moon.TopoDec, x, y, z);
    ToPrintChart(c, x, y, z, frames.DateToChart);
    ASSERT_GT(z, 500);  // high in the sky
    const PagePoint expected = ToPage(f.drawn, x, y, z);
    // Centre of the grey fill of the disc.
    double sx = 0, sy = 0, n = 0;
    const int r = static_cast<int>(3 * kPxPerMm);
    const int x0 = static_cast<int>(expected.X * kPxPerMm), y0 = static_cast<int>(expected.Y * kPxPerMm);
    for (int py = y0 - r; py <= y0 + r; ++py) {
        for (int px = x0 - r; px <= x0 + r; ++px) {
            const QRgb p = page.pixel(px, py);
            const auto grey = [](int v) { return v >= 118 && v <= 138; };
            if (!grey(qRed(p)) || !grey(qGreen(p)) || !grey(qBlue(p))) continue;
            sx += px + 0.5;
            sy += py + 0.5;
            ++n;
        }
    }
    ASSERT_GT(n, 100);
    EXPECT_NEAR(sx / n / kPxPerMm, expected.X, 0.3);
    EXPECT_NEAR(sy / n / kPxPerMm, expected.Y, 0.3);
}

// The site of the running program, where the comets are placed from, set
// for one test and put back after it.
struct ProgramSite {
    ProgramSite(double lon_deg, double lat_deg, double zone_h) {
        astro::SkySettings& s = astro::Settings();
        s.lon = lon_deg;
        s.lat = lat_deg;
        s.timezone = zone_h;
    }
    ~ProgramSite() {
        astro::SkySettings& s = astro::Settings();
        s.lon = lon_deg;
        s.lat = lat_deg;
        s.timezone = zone_h;
    }
    ProgramSite(const ProgramSite&) = delete;
    ProgramSite& operator=(const ProgramSite&) = delete;
    const double lon_deg = astro::Settings().lon, lat_deg = astro::Settings().lat, zone_h = astro::Settings().timezone;
};

// The names of the comet list that a text holds whole.
std::set<std::string> CometNamesIn(const std::string& text) {
    std::set<std::string> names;
    for (const astro::CometElements& comet : astro::SmallBodies().CometElementList)
        if (text.find(comet.Name) != std::string::npos) names.insert(comet.Name);
    return names;
}

// The names of the comets the page prints, as its printers write them (on
// the paper a name that runs past the frame is cut there).
std::set<std::string> PageComets(testing::PrintFixture& f) {
    EXPECT_FALSE(f.Print());
    std::set<std::string> comets;
    for (const astro::CometElements& comet : astro::SmallBodies().CometElementList) comets.insert(comet.Name);
    std::set<std::string> names;
    const std::string print = "Print \"";
    for (const std::string& call : f.page.Calls()) {
        if (call.rfind(print, 0) != 0 || call.size() <= print.size()) continue;
        const std::string text = call.substr(print.size(), call.size() - print.size() - 1);
        if (comets.count(text)) names.insert(text);
    }
    return names;
}

// The names of the comets the screen shows of the page's view, on a square
// screen covering `side_mm` of the page about its centre.
std::set<std::string> ScreenComets(testing::PrintFixture& f, double side_mm) {
    ChartView view = f.print;
    view.fov_deg = 4 * astro::AtnD(astro::TanD(f.print.fov_deg / 4) * side_mm / kPrintFieldUnits);
    constexpr int kSide = 800;
    platform::RecordingSurface screen(kSide, kSide);
    DrawMap(screen, view, f.Sources());
    std::set<std::string> names;
    for (const ScreenObject& o : Chart().ScreenObjects)
        if (o.Key.kind == ObjectKind::Comet)
            names.insert(astro::SmallBodies().CometElementList[static_cast<std::size_t>(o.Key.index)].Name);
    return names;
}

bool Includes(const std::set<std::string>& all, const std::set<std::string>& part) {
    return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

// With 근일점 부근의 혜성만 표시 on (the default), the all-sky page and the
// chart page print the comets the screen shows of their view and no others:
// a comet whose perihelion lies decades from the chart's time, placed from
// its old elements, is left out on paper as on the screen (P/Perrine-Mrkos
// of 1955 at 고령 at the start of 2026-12-14; P/Wild 4 and
// P/Schwassmann-Wachmann 2 at 서울 on 2027-03-10 at 21 h, comets shown to
// magnitude 14), and the PDF's words name no other; with it off, the pages
// print them. Shown to magnitude 20, comets near perihelion are printed too.
// The all-sky screen shows the whole sky above the horizon, as the page
// does; the chart page prints what a screen within its frame shows and at
// most what one around the whole paper shows.
TEST_F(PrintPdfTest, PagesPrintTheCometsTheScreenShows) {
    const astro::test::KeptSmallBodies kept;
    skydata::LoadLog log;
    skydata::LoadComets(kData, log);
    ASSERT_GT(astro::SmallBodies().CometElementList.size(), 1000u);
    const struct {
        const char* name;
        double lon_deg, lat_deg;
        double jd_local;
        bool all_sky;
        double centre_ra_deg, centre_dec_deg;
        std::vector<std::string> far;
    } cases[] = {
        {"allsky_comets_goryeong", 128.46, 35.82, astro::DateToJD(2026, 12, 14, 0, 0, 0), true, 0, 0,
         {"P/Perrine-Mrkos (1955i=1955VII)"}},
        {"chart_comets_seoul", 127, 37.58, astro::DateToJD(2027, 3, 10, 21, 0, 0), false, 150, 17,
         {"P/Wild 4 (1990a=1990X)", "P/Wild 4 (1996)", "P/Schwassmann-Wachmann 2 (1941f=1942I)",
          "P/Schwassmann-Wachmann 2 (1967i=1968II)"}},
    };
    // Magnitude 20 crowds the names over each other, so that the PDF's words
    // are read for the far comets at 14 only.
    const struct {
        bool limited;
        float limit;
        const char* suffix;
    } runs[] = {{true, 14, ""}, {false, 14, "_all"}, {true, 20, "_faint"}};
    constexpr double kZone = 9;
    for (const auto& c : cases) {
        const ProgramSite site(c.lon_deg, c.lat_deg, kZone);
        testing::PrintFixture f;
        f.print.jd_local = c.jd_local;
        f.print.lat_deg = c.lat_deg;
        f.print.lst_h = astro::CalcLST(c.jd_local, c.lon_deg, kZone);
        f.print.lon_deg = f.settings.lon = c.lon_deg;
        f.settings.timezone = kZone;
        f.settings.drawcomet = true;
        f.settings.underhorizon = 0;
        if (c.all_sky) {
            f.AllSky();
        } else {
            f.print.center_lon_deg = c.centre_ra_deg;
            f.print.center_lat_deg = c.centre_dec_deg;
        }
        for (const auto& run : runs) {
            const std::string name = c.name + std::string(run.suffix);
            SCOPED_TRACE(name);
            f.settings.LimitCometDisp = run.limited;
            f.settings.cometlimit = run.limit;
            const fs::path pdf = PrintToPdf(f, f.Sources(), name);
            ASSERT_FALSE(pdf.empty());
            Rasterise(pdf, name);  // for a person to look at
            const std::set<std::string> inPdf = CometNamesIn(PdfText(pdf));
            for (const std::string& far : c.far) EXPECT_EQ(inPdf.count(far), run.limited ? 0u : 1u) << far;
            const std::set<std::string> printed = PageComets(f);
            EXPECT_TRUE(Includes(printed, inPdf));
            // Something to compare: the far comets, or the near ones to 20.
            EXPECT_GE(printed.size(), run.limited ? (run.limit > 14 ? 1u : 0u) : c.far.size());
            if (c.all_sky) {
                EXPECT_EQ(printed, ScreenComets(f, kPrintFieldUnits));
            } else {
                EXPECT_TRUE(Includes(printed, ScreenComets(f, 170)));
                // The page's printers reach past its frame, to the paper's
                // edges; so does this screen.
                EXPECT_TRUE(Includes(ScreenComets(f, 320), printed));
            }
            // Each comet printed has its perihelion within the range.
            const auto& list = astro::SmallBodies().CometElementList;
            for (const std::string& shown : printed) {
                EXPECT_TRUE(!run.limited || std::any_of(list.begin(), list.end(), [&](const astro::CometElements& e) {
                    return e.Name == shown && std::fabs(e.T_jd - c.jd_local) <= f.settings.LimitCometRange;
                })) << shown;
            }
        }
    }
}

}  // namespace
}  // namespace chart
