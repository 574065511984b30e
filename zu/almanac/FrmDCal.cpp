/*
 * Shows a one-day almanac for the chart date plus DayOffset. It covers calendar names and cycles,
 * Sun and Moon rise, transit and set, twilight times, Moon age and phase, the equation of time,
 * lunar and Islamic dates, and a diagram of Sun and Moon altitude across the day. ShowDayInfo
 * recomputes every label from the current settings and clears PicSun's surface. It then has
 * DrawSunMoonPaths paint twilight bands, a grid and paths into the surface, and asks for a
 * repaint, which PictureBox::paintEvent serves by copying the surface image. The previous and next
 * buttons only change DayOffset and call ShowDayInfo again.
 */
#include "zu/almanac/FrmDCal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "almanac/IslamicCalendar.h"
#include "almanac/LunarCalendar.h"
#include "almanac/SkyCalendarServices.h"
#include "astro/AngleMath.h"
#include "astro/ApparentSidereal.h"
#include "astro/AstroConstants.h"
#include "astro/BodyEvents.h"
#include "astro/Coordinates.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "astro/SunMoonEvents.h"
#include "astro/TextFormat.h"
#include "skydata/Constellations.h"
#include "skydata/Settings.h"
#include "skydata/StartupTables.h"
#include "ui/ToolControls.h"
#include "zu/almanac/WindowSupport.h"

namespace zu {
namespace {

// Indexed from 0 = Sunday, as the weekday sum in ShowDayInfo counts.
constexpr const char* kWeekdays[7] = {"일", "월", "화", "수", "목", "금", "토"};
// The diagram surface and widget share this pixel size.
constexpr int kPictureWidth_px = 432;
constexpr int kPictureHeight_px = 162;
// The altitude diagram counts the day in 4-minute units across its width.
constexpr double kDiagramUnitsPerDay = 360.0;
// 360 units over 24 hours gives 15 units per hour, which turns grid positions into hour labels.
constexpr double kDiagramUnitsPerHour = kDiagramUnitsPerDay / astro::kHoursPerDay;
// With a step of 5, a day gives 73 samples: h = 0, 5, ..., 360.
constexpr int kDiagramStep = 5;          // 20 minutes in 4-minute units
constexpr int kMoonAgeSearchLimit = 12;  // lunations tried before giving up
constexpr platform::Colour kSunPathColour = platform::kYellow;
constexpr platform::Colour kMoonPathColour = platform::Rgb(0, 192, 192);
constexpr platform::Colour kGridColour = platform::Rgb(128, 128, 128);

// Indices into the times and x arrays of DrawSunMoonPaths; ShowDayInfo fills times in this order.
enum Event { kAstroDawn, kNauticalDawn, kCivilDawn, kCivilDusk, kNauticalDusk, kAstroDusk, kSunrise, kSunset };

// "뜸: 07시 36분", or "뜸:  --" for an event that does not happen.
std::string EventText(const char* name, double hours) {
    // A negative hour is how the rise and set calls report a missing event.
    if (hours < 0) return std::string(name) + "  --";
    // Hours become degrees and are wrapped by Norm360 before FormatClockKorean formats them, so 24
    // h or more wraps back into the day.
    return std::string(name) + " " + astro::FormatClockKorean(astro::Norm360(hours * astro::kDegreesPerHour), 0);
}

// n % 10 picks the stem and n % 12 the branch, so n from 0 to 59 gives each of the sixty pairs
// once; for example n = 16 gives stem 6 and branch 4. Callers pass FloorMod results, which keep n
// from being negative.
std::string StemBranch(int n, bool hanja) {
    const std::size_t stem = static_cast<std::size_t>(n % 10), branch = static_cast<std::size_t>(n % 12);
    return hanja ? std::string(skydata::StemHanja[stem]) + std::string(skydata::BranchHanja[branch])
                 : std::string(skydata::StemNames[stem]) + std::string(skydata::BranchNames[branch]);
}

// Computes the topocentric Sun place at a local JD, then turns it into altitude using the local
// sidereal time for the site's longitude and zone.
double SunAltitude(double jd_local) {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    double ra = 0, dec = 0, az = 0, alt = 0;
    astro::SunTopocentricRaDec(jd_local, astro::CurrentSite(), ra, dec);
    astro::EquatorialToHorizontal(ra, dec, astro::CalcLST(jd_local, s.lon, s.timezone), s.lat, az, alt);
    return alt;
}

// Builds a Qt style sheet that colours a label from a platform colour's red, green and blue parts.
QString ColourStyle(std::int32_t colour) {
    const auto c = static_cast<platform::Colour>(colour);
    return QString("color: rgb(%1,%2,%3)").arg(platform::RedOf(c)).arg(platform::GreenOf(c)).arg(platform::BlueOf(c));
}

// Returns the startup twilight palette colour at index; the legend and the diagram bands use
// indices 0, 2, 3, 4 and 5.
platform::Colour Twilight(int index) {
    return static_cast<platform::Colour>(
        skydata::StartupTables().Styles.TwilightColors[static_cast<std::size_t>(index)]);
}

}  // namespace

// Gives the age in days at jd since the new moon (phase 0) at or before it; a new moon 3.2 days
// before jd gives 3.2. Each loop allows at most 12 tries. A failed phase search, or too many
// tries, gives nullopt.
std::optional<double> GetMoonAge(double jd, double zone_h) {
    double g = jd;
    std::optional<double> t;
    int tries = 0;
    // Steps the guess back 28 days at a time until the new moon found is no later than jd.
    do {
        t = astro::LunarPhaseTime(g, 0, zone_h);
        if (!t || ++tries > kMoonAgeSearchLimit) return std::nullopt;
        g -= 28;
    } while (*t > jd);
    tries = 0;
    // A new moon 30 or more days before jd is not the latest one, so the search moves forward
    // again.
    while (jd - *t >= 30) {
        t = astro::LunarPhaseTime(g, 0, zone_h);
        if (!t || ++tries > kMoonAgeSearchLimit) return std::nullopt;
        g += 28;
    }
    return jd - *t;
}

// Samples altitudes across the day from day0. The Sun and Moon places are computed only at day0,
// day0 + 0.5 and day0 + 1, and interpolated between them.
std::vector<DiagramSample> SunMoonAltitudes(double day0) {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const astro::SiteContext site = astro::CurrentSite();
    astro::PlanetPlace sun[3], moon[3];
    for (int k = 0; k < 3; ++k) {
        sun[k] = astro::ComputePlanetPlace(astro::kPlanetSun, day0 + 0.5 * k, site, true);
        moon[k] = astro::ComputePlanetPlace(astro::kPlanetMoon, day0 + 0.5 * k, site, true);
    }
    std::vector<DiagramSample> samples;
    // h runs from 0 to 360 inclusive, so both ends of the day are plotted.
    for (int h = 0; h <= kDiagramUnitsPerDay; h += kDiagramStep) {
        // Offset from noon in half-day spacings of the three places.
        const double n = (h - kDiagramUnitsPerDay / 2) / (kDiagramUnitsPerDay / 2);
        // Sidereal time is computed anew for each sample; only the body places are interpolated.
        const double lst = astro::CalcLST(day0 + h / kDiagramUnitsPerDay, s.lon, s.timezone);
        DiagramSample sample;
        sample.h = h;
        double ra = 0, dec = 0, az = 0;
        astro::InterpolateSpherical3(sun[0].ra_deg, sun[0].dec_deg, sun[1].ra_deg, sun[1].dec_deg, sun[2].ra_deg,
                                     sun[2].dec_deg, n, ra, dec);
        astro::EquatorialToHorizontal(ra, dec, lst, s.lat, az, sample.sun_alt_deg);
        astro::InterpolateSpherical3(moon[0].ra_deg, moon[0].dec_deg, moon[1].ra_deg, moon[1].dec_deg, moon[2].ra_deg,
                                     moon[2].dec_deg, n, ra, dec);
        astro::EquatorialToHorizontal(ra, dec, lst, s.lat, az, sample.moon_alt_deg);
        samples.push_back(sample);
    }
    return samples;
}

// The surface is the drawing target, and the widget is fixed to the same size, so the two match
// pixel for pixel.
PictureBox::PictureBox(int width, int height, QWidget* parent)
    : QWidget(parent), surface_(std::make_unique<platform::ImageSurface>(width, height)) {
    surface_->SetScaleMode(platform::Scale::Pixels);
    setFixedSize(width, height);
}

// Painting only copies the surface image, so anything drawn into the surface shows after update().
void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_->Image());
}

FrmDCal::FrmDCal(QWidget* owner) : QDialog(owner) {
    setWindowTitle(Q("일력"));
    // These are placeholder texts. ShowDayInfo replaces the labels it fills, while headings such
    // as 해, 달, 아침박명, 저녁박명 and the legend keep theirs.
    constexpr const char* kPlaceholders[31] = {"그레고리력",
                                               "단기/불기",
                                               "아침항해박명",
                                               "일진/28수",
                                               "일출",
                                               "일남중",
                                               "일몰",
                                               "월출",
                                               "월남중",
                                               "월몰",
                                               "월령",
                                               "시각(시)",
                                               "",
                                               "해와 달의 고도 및 박명 시각",
                                               "",
                                               "아침시민박명",
                                               "아침천문박명",
                                               "저녁시민박명",
                                               "저녁항해박명",
                                               "저녁천문박명",
                                               "아침박명",
                                               "저녁박명",
                                               "해",
                                               "달",
                                               "■ 밤",
                                               "■ 천문박명",
                                               "■ 항해박명",
                                               "■ 시민박명",
                                               "■ 낮",
                                               "균시차",
                                               "위상"};
    for (int i = 0; i < 31; ++i) LblDay[i] = ui::Named(new QLabel(Q(kPlaceholders[i]), this), "LblDay", i);
    // LblDay[12] is the altitude caption beside the picture; LblDay[11] is the hour caption below
    // it.
    LblDay[12]->setText(Q("고\n도\n(도)"));
    LblDay[14]->setText(
        Q("계산의 오차는 출몰 및 남중 시각은 통상 1분 미만입니다. 월령은 12시 기준으로 천문 "
          "역서의 값과 다소 차이가 있습니다."));
    LblDay[14]->setWordWrap(true);
    LblDay[12]->setAlignment(Qt::AlignCenter);
    LblDay[11]->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) LCal1[i] = ui::Named(new QLabel(this), "LCal1", i);
    PicSun = ui::Named(new PictureBox(kPictureWidth_px, kPictureHeight_px, this), "PicSun");
    PicSun->setToolTip(Q("태양(노란색)과 달(녹색)의 고도 및 박명 시각"));
    CmdnDay[0] = ui::Named(new QPushButton(Q("<전날"), this), "CmdnDay", 0);
    CmdnDay[1] = ui::Named(new QPushButton(Q("다음날>"), this), "CmdnDay", 1);
    CmdOK = ui::Named(new QPushButton(Q("닫기(&C)"), this), "CmdOK");
    CmdOK->setDefault(true);

    QFont bold = LblDay[0]->font();
    bold.setBold(true);
    LblDay[0]->setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblDay[0]);
    layout->addWidget(LblDay[1]);
    layout->addWidget(LblDay[3]);
    auto* events = new QGridLayout;
    // The rows are Sun (해, rise, transit, set), Moon (달, rise, transit, set), morning twilight
    // (astronomical, nautical, civil) and evening twilight (civil, nautical, astronomical).
    constexpr int kRows[4][4] = {{22, 4, 5, 6}, {23, 7, 8, 9}, {20, 16, 2, 15}, {21, 17, 18, 19}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) events->addWidget(LblDay[kRows[r][c]], r, c);
    // Moon age, phase and equation of time form a fifth row under the event columns.
    events->addWidget(LblDay[10], 4, 1);
    events->addWidget(LblDay[30], 4, 2);
    events->addWidget(LblDay[29], 4, 3);
    layout->addLayout(events);
    layout->addWidget(LCal1[0]);
    layout->addWidget(LCal1[1]);
    layout->addWidget(LblDay[13]);
    auto* diagram = new QGridLayout;
    diagram->addWidget(LblDay[12], 0, 0);
    diagram->addWidget(PicSun, 0, 1);
    diagram->addWidget(LblDay[11], 1, 1);
    layout->addLayout(diagram);
    auto* legend = new QHBoxLayout;
    // Legend labels 24 to 28 (night, astronomical, nautical, civil, day) take the palette indices
    // that the diagram bands use.
    constexpr int kLegendColour[5] = {0, 2, 3, 4, 5};
    for (int k = 0; k < 5; ++k) {
        LblDay[24 + k]->setStyleSheet(ColourStyle(static_cast<std::int32_t>(Twilight(kLegendColour[k]))));
        legend->addWidget(LblDay[24 + k]);
    }
    legend->addStretch();
    layout->addLayout(legend);
    layout->addWidget(LblDay[14]);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdnDay[0]);
    buttons->addWidget(CmdnDay[1]);
    buttons->addStretch();
    buttons->addWidget(CmdOK);
    layout->addLayout(buttons);

    for (int k = 0; k < 2; ++k) connect(CmdnDay[k], &QPushButton::clicked, this, [this, k] { CmdnDay_Click(k); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { close(); });

    // An offset of 0 shows the chart date itself.
    DayOffset = 0;
    ShowDayInfo();
}

void FrmDCal::CmdnDay_Click(int index) {
    // Button 0 steps back one day; button 1 steps forward one. The chart itself is not moved.
    DayOffset += index == 0 ? -1 : 1;
    ShowDayInfo();
}

void FrmDCal::ShowDayInfo() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const double t = s.CurrentJD + DayOffset;
    const astro::CalendarDate date = astro::JDToDate(t);
    const double y = date.year, m = date.month, d = date.day;
    // The day's start, from which event hours and diagram positions are counted.
    const double day0 = astro::RoundToHalf(t);

    // For example, a day start of 2451544.5 gives 2451546 mod 7 = 6, which is 토.
    const int weekday = FloorMod(day0 + 1.5, 7);
    // Years 0 and earlier are written as 전 followed by |y| + 1: y = 0 gives 전1년 and y = -1 gives
    // 전2년.
    LblDay[0]->setText(Q("서력 기원" +
                         (y >= 1 ? "후" + astro::NumberText(y) : "전" + astro::NumberText(std::fabs(y) + 1)) + "년" +
                         astro::NumberText(m) + "월" + astro::NumberText(d) + "일 " + kWeekdays[weekday] + "요일"));
    // The noon JD of the day is day0 + 0.5.
    LblDay[0]->setToolTip(Q("율리우스력/그레고리력, 정오 때의 JD: " + astro::PlainNumberText(day0 + 0.5)));

    // Index into the sixty-pair cycle for the year; for example y = 2000 gives 6736 mod 60 = 16.
    const int year_cycle = FloorMod(y + 4736, 60);
    LblDay[1]->setText(Q("단기 " + astro::NumberText(y + 2333) + "년  불기 " + astro::NumberText(y + 544) + "년  " +
                         StemBranch(year_cycle, false) + "(" + StemBranch(year_cycle, true) + ")년"));

    // Noon of the calendar date drives both day counts. A noon JD of 2451545 gives day_cycle =
    // 2451594 mod 60 = 54, and mansion = 2451556 mod 28 + 3 = 19.
    const double noon = astro::DateToJD(y, m, d, 12, 0, 0);
    const int day_cycle = FloorMod(noon + 49, 60);
    // FloorMod gives 0 to 27, so the index runs from 3 to 30; the same index plus
    // kSkyDistrictCount picks the second name.
    const std::size_t mansion = static_cast<std::size_t>(FloorMod(noon + 11, 28)) + 3;
    LblDay[3]->setText(Q("일진/28수: \n  " + StemBranch(day_cycle, false) + "(" + StemBranch(day_cycle, true) + ")/" +
                         std::string(skydata::SkyDistricts[mansion]) + "(" +
                         std::string(skydata::SkyDistricts[skydata::kSkyDistrictCount + mansion]) + ")"));

    const astro::SiteContext site = astro::CurrentSite();
    // Kind 1 gives rise and set; kinds 3, 4 and 5 below give civil, nautical and astronomical
    // twilight, as their labels name them.
    const astro::RiseTransitSetHours sun = astro::SunRiseSetEvents(day0, site, 1);
    LblDay[4]->setText(Q(EventText("뜸:", sun.rise_h)));
    LblDay[5]->setText(Q(EventText("남중:", sun.transit_h)));
    LblDay[6]->setText(Q(EventText("짐:", sun.set_h)));

    const astro::RiseTransitSetHours moon = astro::PlanetRiseSet(day0, site, astro::kPlanetMoon);
    LblDay[7]->setText(Q(EventText("뜸:", moon.rise_h)));
    LblDay[8]->setText(Q(EventText("남중:", moon.transit_h)));
    LblDay[9]->setText(Q(EventText("짐:", moon.set_h)));

    // The day counts as having daylight when the Sun rises or sets, or stands at or above the
    // horizon at local noon. A day of midnight sun, with neither rise nor set, therefore still
    // gets a day band.
    const bool daylight = sun.rise_h >= 0 || sun.set_h >= 0 || SunAltitude(day0 + 0.5) >= 0;

    const astro::RiseTransitSetHours civil = astro::SunRiseSetEvents(day0, site, 3);
    const astro::RiseTransitSetHours nautical = astro::SunRiseSetEvents(day0, site, 4);
    const astro::RiseTransitSetHours astronomical = astro::SunRiseSetEvents(day0, site, 5);
    LblDay[16]->setText(Q(EventText("천문:", astronomical.rise_h)));
    LblDay[2]->setText(Q(EventText("항해:", nautical.rise_h)));
    LblDay[15]->setText(Q(EventText("시민:", civil.rise_h)));
    LblDay[17]->setText(Q(EventText("시민:", civil.set_h)));
    LblDay[18]->setText(Q(EventText("항해:", nautical.set_h)));
    LblDay[19]->setText(Q(EventText("천문:", astronomical.set_h)));

    // In the order of Event.
    const double times[8] = {astronomical.rise_h, nautical.rise_h, civil.rise_h, civil.set_h,
                             nautical.set_h,      astronomical.set_h, sun.rise_h, sun.set_h};

    const astro::PlanetTableResult noon_table = astro::ComputePlanetTable(day0 + 0.5, site);
    // The Moon's phase at local noon, shown as a percentage with one decimal.
    LblDay[30]->setText(Q(
        "위상(12시): " + astro::FormatDigitPattern(noon_table.table[astro::kPlanetMoon].Phase * 100, "##0.0") + " %"));

    // The Moon's age is taken at local noon; an age that cannot be found shows "--".
    const std::optional<double> age = GetMoonAge(day0 + 0.5, s.timezone);
    LblDay[10]->setText(Q("월령(12시): " + (age ? astro::FormatDigitPattern(*age, "#0.0") + "일" : std::string("--"))));

    // The equation of time at local midnight comes in degrees. Multiplying by 4 turns it into
    // minutes, since one degree of turn takes four minutes.
    const double equation_deg = astro::EquationOfTime(astro::UtFromLocal(day0, s.timezone));
    LblDay[29]->setText(Q("균시차(0시): " + astro::FormatDigitPattern(equation_deg * 4, "0.0") + "분"));

    // The surface is cleared and repainted, then update() schedules paintEvent to show it.
    PicSun->Surface().Cls();
    DrawSunMoonPaths(day0, times, daylight);
    PicSun->update();
    ShowLunarIslamicDate(t);
}

void FrmDCal::ShowLunarIslamicDate(double t) {
    // The noon JD of the day, used for both calendars.
    const double day = astro::RoundToHalf(t) + 0.5;
    const std::optional<almanac::LunarDate> lunar =
        almanac::SolarToLunar(day, almanac::ZoneRule(skydata::CurrentSettings().timezone), almanac::LunisolarRules{}, almanac::SkyCalendarServices());
    // A day with no lunar date shows a notice instead.
    if (!lunar) {
        LCal1[0]->setText(Q("음력: 계산할 수 없음"));
    } else {
        // Lunar years below 1 are shown as BC with |year| + 1, so year 0 gives 기원전 1.
        const std::string era = lunar->year < 1 ? "음력: 기원전" : "음력: 기원후";
        const int year = lunar->year < 1 ? std::abs(lunar->year) + 1 : lunar->year;
        std::string month_name = almanac::GetWolgeon(lunar->year, lunar->month, lunar->leap);
        // An empty month name, as a leap month gives, is replaced by a sentence saying it has
        // none.
        if (month_name.empty()) month_name = "윤달에는 월건이 없습니다.";
        LCal1[0]->setText(Q(era + std::to_string(year) + "년 (" + (lunar->leap ? "윤) " : "평) ") +
                            std::to_string(lunar->month) + "월 " + std::to_string(lunar->day) +
                            "일 / 월건: " + month_name));
    }
    // Days before kIslamicEpochDay get a sentence instead of a date.
    LCal1[1]->setText(Q(day >= almanac::kIslamicEpochDay ? "이슬람력: " + almanac::FormatIslamicDate(day, 1)
                                                : std::string("이슬람력: 이슬람력이 시행되기 이전입니다.")));
}

void FrmDCal::DrawSunMoonPaths(double day0, const double (&times)[8], bool daylight) {
    platform::ImageSurface& pic = PicSun->Surface();
    // The surface size in whole pixels.
    const double w = std::floor(pic.ScaleWidth()), h = std::floor(pic.ScaleHeight());

    bool present[8];
    double x[8];
    // An event counts as present when its hour is not negative.
    for (int i = 0; i < 8; ++i) present[i] = times[i] >= 0;
    // The civil band needs only one of its two ends; a missing end is drawn at the picture edge.
    present[kCivilDawn] = present[kCivilDawn] || present[kCivilDusk];
    // The day band is drawn on any day with a sunrise, a sunset or daylight at noon.
    present[kSunrise] = present[kSunrise] || present[kSunset] || daylight;
    for (int i = 0; i < 8; ++i) {
        const bool morning = i == kAstroDawn || i == kNauticalDawn || i == kCivilDawn || i == kSunrise;
        // Hours become pixels: 6 h with w = 432 gives 108. A missing morning event sits at 0 and a
        // missing evening event at w.
        x[i] = times[i] >= 0 ? std::round(times[i] / astro::kHoursPerDay * w) : (morning ? 0 : w);
    }

    // The whole picture first takes the night colour; each brighter band is then drawn over the
    // last, and narrower.
    pic.Line(0, 0, w, h, Twilight(0), platform::Box::BF);
    // A band is drawn when its own morning event or any brighter one is present.
    if (present[kAstroDawn] || present[kNauticalDawn] || present[kCivilDawn] || present[kSunrise])
        pic.Line(x[kAstroDawn], 0, x[kAstroDusk], h, Twilight(2), platform::Box::BF);
    // For example, with civil twilight but no nautical dawn or dusk, x[kNauticalDawn] is 0 and
    // x[kNauticalDusk] is w, so the nautical band fills the whole width.
    if (present[kNauticalDawn] || present[kCivilDawn] || present[kSunrise])
        pic.Line(x[kNauticalDawn], 0, x[kNauticalDusk], h, Twilight(3), platform::Box::BF);
    if (present[kCivilDawn] || present[kSunrise])
        pic.Line(x[kCivilDawn], 0, x[kCivilDusk], h, Twilight(4), platform::Box::BF);
    if (present[kSunrise]) pic.Line(x[kSunrise], 0, x[kSunset], h, Twilight(5), platform::Box::BF);

    pic.SetForeColor(kGridColour);
    pic.SetFontSize(7);
    // Altitude lines every 15 degrees at y = a * h / 90, labelled 90 - a. With h = 162, a = 15
    // gives y = 27 labelled 75, and altitude 0 is the bottom edge.
    for (int a = 15; a <= 75; a += 15) {
        const double y = a * h / 90;
        pic.Line(pic.TextWidth("00"), y, w, y);
        pic.SetCurrentX(0);
        pic.SetCurrentY(y - pic.TextHeight("0") / 2);
        pic.Print(std::to_string(90 - a));
    }
    // Eleven hour lines, one every 30 units (two hours). With w = 432, a = 90 gives x = 108,
    // labelled 90 / 15 = 6.
    for (int a = 30; a <= 330; a += 30) {
        const double gx = a * w / kDiagramUnitsPerDay;
        pic.Line(gx, 0, gx, h - pic.TextHeight("0"));
        const std::string label = std::to_string(static_cast<int>(a / kDiagramUnitsPerHour));
        pic.SetCurrentX(gx - pic.TextWidth(label) / 2);
        pic.SetCurrentY(h - pic.TextHeight(label));
        pic.Print(label);
    }

    const std::vector<DiagramSample> samples = SunMoonAltitudes(day0);
    double sun_prev[2] = {0, 0}, moon_prev[2] = {0, 0};
    for (std::size_t k = 0; k < samples.size(); ++k) {
        // The unit count gives x, and altitude gives y with 90 degrees at the top and 0 at the
        // bottom; negative altitudes land below h.
        const double px = samples[k].h * w / kDiagramUnitsPerDay;
        const double sy = h - h * samples[k].sun_alt_deg / 90;
        const double my = h - h * samples[k].moon_alt_deg / 90;
        // The first sample only sets the starting point of both paths.
        if (k > 0) {
            pic.Line(sun_prev[0], sun_prev[1], px, sy, kSunPathColour);
            pic.Line(moon_prev[0], moon_prev[1], px, my, kMoonPathColour);
        }
        // Starting points are truncated to whole pixels before the next segment is drawn.
        sun_prev[0] = std::trunc(px);
        sun_prev[1] = std::trunc(sy);
        moon_prev[0] = std::trunc(px);
        moon_prev[1] = std::trunc(my);
    }
    // The frame is drawn last so that the bands and paths do not cover it.
    pic.Line(0, 0, w - 1, h - 1, platform::kBlack, platform::Box::B);
}

}  // namespace zu
