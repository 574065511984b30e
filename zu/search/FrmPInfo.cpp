// The solar-system body window.
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "astro/AsteroidPosition.h"
#include "astro/BodyEvents.h"
#include "astro/CometPosition.h"
#include "astro/DateText.h"
#include "astro/JulianDay.h"
#include "astro/RiseSet.h"
#include "platform/Guard.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "skydata/Settings.h"
#include "ui/KeyboardNavigation.h"
#include "zu/core/BodyNames.h"
#include "zu/core/LongListView.h"
#include "zu/core/MainState.h"
#include "zu/search/BodyInfoText.h"
#include "zu/search/InfoWindows.h"

namespace zu {
namespace {

// The indices of the three entries the constructor adds to Combo1, in the order they are added;
// Combo1_Click and ListPl_Click compare the current index with these.
constexpr int kKindPlanets = 0;
constexpr int kKindComets = 1;
constexpr int kKindAsteroids = 2;

// Passes the byte count explicitly, so the whole std::string is converted, not just the bytes up
// to a first zero byte.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Reads `rgb` with red in the low byte, green in the next and blue in the third, and ignores the
// fourth byte. For example, 0x0000FF gives rgb(255, 0, 0) and 0xFF0000 gives rgb(0, 0, 255).
QString ColourStyle(std::int32_t rgb) {
    return QString("color: rgb(%1, %2, %3);").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
}

// The farthest any body of the three lists is from the Earth or the Sun at
// the chart time (AU).
double FarthestDistance_au() {
    // Starts at zero, so with no rows at all the result is 0. Each planet row offers both its
    // Earth distance Delta and its Sun distance R.
    double far_au = 0;
    for (const astro::PlanetRecord& row : astro::Planets().PlanetTable) far_au = std::max({far_au, row.Delta, row.R});
    const astro::SmallBodyState& bodies = astro::SmallBodies();
    // Comets and asteroids are walked the same way. A body whose Valid flag is off has no usable
    // place and adds nothing.
    for (const auto* positions : {&bodies.CometPositions, &bodies.AsteroidPositions}) {
        for (const astro::BodyPosition& body : *positions)
            if (body.Valid) far_au = std::max({far_au, body.Delta, body.R});
    }
    return far_au;
}

// The widest text each value label takes for a body of the lists: every
// number with as many digits and signs as it can have, the distances of
// the farthest body.
int WidestValueWidth(const QFontMetrics& metrics) {
    // A made-up body whose every value gives the longest text its field can take: a minus sign
    // wherever one can appear and the most digits before the point, such as 358.88 for angles
    // below 360 and -88.88 for latitudes. Only the distances come from the data, because they have
    // no fixed bound.
    BodyValues v;
    v.Mag = -26.99;
    v.Phase = 1;
    v.Elongation = 179.99;
    v.Diameter = 8888.88;
    v.Delta = v.R = FarthestDistance_au();
    v.TopoRA = v.RA = 358.88;
    v.TopoDec = v.Dec = v.EclLat = -88.88;
    v.EclLon = v.Az = 358.88;
    v.Alt = -88.88;
    v.HelioLon = 358.88;
    v.HelioLat = -88.88;
    // 23.88 keeps two digits of hours for each of the three event times.
    v.Events = {23.88, 23.88, 23.88};
    // Uses the same formatting as ListPl_Click, so the measured strings match what the labels will
    // show.
    const BodyLabels l = FormatBodyLabels(v);
    int widest = 0;
    // Every value label of the grid is measured. LPName is sized separately by WidestNameWidth,
    // and Laddinfo is left out.
    for (const std::string* text : {&l.LMag, &l.LPhas, &l.Lelong, &l.LDia, &l.LDistEP, &l.LDistSP, &l.RAtopo,
                                    &l.DEtopo, &l.RAgeo, &l.DEgeo, &l.Longeo, &l.latgeo, &l.lonhel, &l.lathel, &l.Laz,
                                    &l.Lalt, &l.RSTime[0], &l.RSTime[1], &l.RSTime[2]})
        widest = std::max(widest, metrics.horizontalAdvance(Utf8(*text)));
    return widest;
}

// The widest name of a body of the lists in `font`, taken from the lists
// where they stand: the planets, then the comets and the asteroids placed
// (with their elements' names).
int WidestNameWidth(const QFont& font) {
    const auto& planets = astro::Planets().PlanetTable;
    const astro::SmallBodyState& bodies = astro::SmallBodies();
    const std::vector<astro::BodyPosition>& comets = bodies.CometPositions;
    const std::vector<astro::BodyPosition>& asteroids = bodies.AsteroidPositions;
    // The name of the i-th body of the three lists; nullptr for a comet or
    // an asteroid left out of its list.
    const auto name_of = [&](std::size_t i) -> const std::string* {
        // Indices run through the planets, then the comets, then the asteroids; each step
        // subtracts the earlier list's size. For example, with 10 planets and 5 comets, i = 12 is
        // comet 2 and i = 16 is asteroid 1.
        if (i < planets.size()) return &planets[i].Name;
        i -= planets.size();
        // Names come from the element lists, which run parallel to the position lists by index.
        // The Valid flag is read from the position.
        if (i < comets.size()) return comets[i].Valid ? &bodies.CometElementList[i].Name : nullptr;
        i -= comets.size();
        return asteroids[i].Valid ? &bodies.AsteroidElementList[i].Name : nullptr;
    };
    // One advance table for the font, reused for every name's width.
    CharacterAdvances advances(font);
    // A body left out gets the width -1. The last function dereferences name_of(i), so it needs an
    // index whose width was not -1.
    return WidestTextWidth(
        font, planets.size() + comets.size() + asteroids.size(),
        [&](std::size_t i) {
            const std::string* name = name_of(i);
            return name ? advances.Of(*name) : -1.0;
        },
        [&](std::size_t i) { return *name_of(i); });
}

}  // namespace

FrmPInfo::FrmPInfo(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmPInfo");
    setWindowTitle(QString::fromUtf8("태양계 천체의 정보"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QString::fromUtf8("종류: "), this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    for (const char* item : {"행성", "혜성", "소행성"}) Combo1->addItem(QString::fromUtf8(item));
    kind->addWidget(Combo1, 1);
    left->addLayout(kind);
    ListPl = new LongListView(this);
    ListPl->setObjectName("ListPl");
    // names_ maps list rows to body indices through Body. Combo1_Click refills it whenever the
    // kind changes.
    names_ = new BodyNames(ListPl);
    ListPl->setModel(names_);
    // The list keeps its width, so the panel beside it keeps its place.
    ListPl->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    left->addWidget(ListPl, 1);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    LPName = new QLabel(this);
    LPName->setObjectName("LPName");
    // This bold copy of the label font is also the one WidestNameWidth measures at the end of the
    // constructor.
    QFont bold = LPName->font();
    bold.setBold(true);
    LPName->setFont(bold);
    right->addWidget(LPName);
    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one caption and value row to the grid. Captions keep a fixed width in column 0, and the
    // new value label is stored through the reference into its member and placed in column 1.
    const auto add = [&](QLabel*& value, const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        grid->addWidget(label, row, 0);
        value = new QLabel(this);
        value->setObjectName(name);
        grid->addWidget(value, row, 1);
        ++row;
    };
    add(LMag, "LMag", "밝기: ");
    add(LPhas, "LPhas", "위상: ");
    add(Lelong, "Lelong", "이각: ");
    add(LDia, "LDia", "시지름: ");
    add(LDistEP, "LDistEP", "지구-천체 거리: ");
    add(LDistSP, "LDistSP", "태양-천체 거리: ");
    add(RAtopo, "RAtopo", "관측자중심적경: ");
    add(DEtopo, "DEtopo", "관측자중심적위: ");
    add(RAgeo, "RAgeo", "지구중심적경: ");
    add(DEgeo, "DEgeo", "지구중심적위: ");
    add(Longeo, "Longeo", "지구중심황경: ");
    add(latgeo, "latgeo", "지구중심황위: ");
    add(lonhel, "lonhel", "태양중심황경: ");
    add(lathel, "lathel", "태양중심황위: ");
    add(Laz, "Laz", "방위각:");
    add(Lalt, "Lalt", "고도:");
    // The three event labels form an array, so ListPl_Click fills them in one loop in RSTime's
    // order.
    add(LblRSTime[0], "LblRSTime_0", "뜸: ");
    add(LblRSTime[1], "LblRSTime_1", "남중: ");
    add(LblRSTime[2], "LblRSTime_2", "짐: ");
    right->addLayout(grid);
    Laddinfo = new QLabel(this);
    Laddinfo->setObjectName("Laddinfo");
    right->addWidget(Laddinfo);
    auto* buttons = new QHBoxLayout;
    CmdObs = new QPushButton(QString::fromUtf8("관측 정보"), this);
    CmdObs->setObjectName("CmdObs");
    Command1 = new QPushButton(QString::fromUtf8("확인"), this);
    Command1->setObjectName("Command1");
    // Enter presses 확인, which closes the window.
    Command1->setDefault(true);
    buttons->addWidget(CmdObs);
    buttons->addStretch();
    buttons->addWidget(Command1);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex.
    QObject::connect(Combo1, &QComboBox::activated, this, [this](int) { platform::Guard([this] { Combo1_Click(); }); });
    QObject::connect(ListPl, &QListView::clicked, this,
                     [this](const QModelIndex&) { platform::Guard([this] { ListPl_Click(); }); });
    ui::ClickOnKeys(*ListPl, [this] { ListPl_Click(); });
    QObject::connect(CmdObs, &QPushButton::clicked, this, [this] { platform::Guard([this] { CmdObs_Click(); }); });
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { close(); });
    // Form_Load must run before the widths below are measured. It places the comets and asteroids
    // whose distances and Valid flags those measurements read.
    Form_Load();
    // Room from the start for the longest value and name of any body listed,
    // so that choosing a far comet or Pluto moves and cuts nothing.
    grid->setColumnMinimumWidth(1, WidestValueWidth(LMag->fontMetrics()));
    LPName->setMinimumWidth(WidestNameWidth(LPName->font()));
}

void FrmPInfo::Form_Load() {
    const double jd = skydata::CurrentSettings().CurrentJD;
    const astro::SiteContext site = astro::CurrentSite();
    // Every comet and asteroid is placed at the chart's JD and site when the window opens. The
    // kind lists and the width measurements read these results.
    astro::ComputeAllAsteroids(jd, site);
    astro::ComputeAllComets(jd, site);
    Combo1->setCurrentIndex(kKindPlanets);
    // setCurrentIndex raises no activated signal, so the list is filled by calling the handler
    // directly.
    Combo1_Click();
    // Selects row 0, the first planet, and shows its values.
    ListPl->setCurrentIndex(names_->index(0));
    ListPl_Click();
}

void FrmPInfo::Combo1_Click() {
    const int kind = Combo1->currentIndex();
    // Any index other than comets or asteroids takes this branch, including -1 when nothing is
    // chosen. Only kKindPlanets adds rows, so -1 leaves the list empty.
    if (kind != kKindComets && kind != kKindAsteroids) {
        names_->Refill([kind](const auto& add) {
            if (kind != kKindPlanets) return;
            // Row n carries planet index n, the PlanetTable row that ListPl_Click reads back
            // through Body.
            for (std::size_t n = 0; n < static_cast<std::size_t>(astro::kPlanetCount); ++n)
                add(astro::Planets().PlanetTable[n].Name, n);
        });
        return;
    }
    // Bodies whose place cannot be computed are left out.
    names_->RefillUsableBodies(kind == kKindComets);
}

void FrmPInfo::ListPl_Click() {
    const QModelIndex row = ListPl->currentIndex();
    // With no current row, for example on an empty list, the labels keep what they showed.
    if (!row.isValid()) return;
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const double lst = AppState().LocalSiderealTime;
    // Any index other than planets or comets counts as asteroids.
    const astro::MovingBodyKind kind = Combo1->currentIndex() == kKindPlanets  ? astro::MovingBodyKind::Planet
                                       : Combo1->currentIndex() == kKindComets ? astro::MovingBodyKind::Comet
                                                                               : astro::MovingBodyKind::Asteroid;
    // Maps the visible row to its index in the full table. Comets and asteroids that are left out
    // make rows and indices differ.
    const std::size_t body = names_->Body(row.row());
    const astro::SiteContext site = astro::CurrentSite();
    const auto events = astro::BodyRiseTransitSet(kind, body, s.CurrentJD, site);
    // If the events, or below the place, cannot be computed, the method returns before any label
    // is set. The previous body's values then stay on screen.
    if (!events) return;
    BodyValues values;
    if (kind == astro::MovingBodyKind::Planet) {
        // Recomputes the table at the chart JD just before the row is read, so the values are
        // those of this moment.
        astro::CalcPlanets(s.CurrentJD);
        values = PlanetBodyValues(astro::Planets().PlanetTable[body], *events, lst, site.lat_deg);
    } else {
        const auto position = astro::SmallBodyPositionAt(kind, body, s.CurrentJD, site);
        if (!position) return;
        // The table is that of the chart moment: its obliquity and the
        // Earth-Sun distance of the Sun row.
        astro::CalcPlanets(s.CurrentJD);
        values = SmallBodyValues(*position, astro::Planets().Obliquity,
                                 astro::Planets().PlanetTable[astro::kPlanetSun].Delta, *events, lst, site.lat_deg);
    }
    // Every text, the name included, comes from one formatting pass, which also gives Laddinfo its
    // colour.
    const BodyLabels l = FormatBodyLabels(values);
    LPName->setText(Utf8(l.LPName));
    LMag->setText(Utf8(l.LMag));
    LPhas->setText(Utf8(l.LPhas));
    Lelong->setText(Utf8(l.Lelong));
    LDia->setText(Utf8(l.LDia));
    LDistEP->setText(Utf8(l.LDistEP));
    LDistSP->setText(Utf8(l.LDistSP));
    RAtopo->setText(Utf8(l.RAtopo));
    DEtopo->setText(Utf8(l.DEtopo));
    RAgeo->setText(Utf8(l.RAgeo));
    DEgeo->setText(Utf8(l.DEgeo));
    Longeo->setText(Utf8(l.Longeo));
    latgeo->setText(Utf8(l.latgeo));
    lonhel->setText(Utf8(l.lonhel));
    lathel->setText(Utf8(l.lathel));
    Laz->setText(Utf8(l.Laz));
    Lalt->setText(Utf8(l.Lalt));
    for (std::size_t i = 0; i < 3; ++i) LblRSTime[i]->setText(Utf8(l.RSTime[i]));
    Laddinfo->setText(Utf8(l.Laddinfo));
    Laddinfo->setStyleSheet(ColourStyle(l.LaddinfoColor));
}

void FrmPInfo::CmdObs_Click() {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    // Reads the planet table as last computed; CalcPlanets is not called here.
    const std::string text = ObservationSummary(astro::DateJDText(s.CurrentJD, s.CurrentJD, s.nobsname),
                                                astro::Planets().PlanetTable);
    platform::MsgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, "행성 관측 정보");
}

}  // namespace zu
