// The picked-object list of the main window and the object pop-up menu built
// from it; the sky position of a pressed point as an end of a user line.
#include <QAction>
#include <QString>

#include "astro/AstroConstants.h"
#include "astro/Coordinates.h"
#include "astro/JulianDay.h"
#include "astro/Planets.h"
#include "astro/RiseSet.h"
#include "skydata/Catalogs.h"
#include "skydata/Settings.h"
#include "skydata/UserCatalogs.h"
#include "zu/main/Form1.h"
#include "zu/main/MouseReadout.h"
#include "zu/main/ObjectEvents.h"
#include "zu/main/ObjectPosition.h"
#include "zu/main/Pick.h"

namespace zu {
namespace {

// ObjMenuSet reads this many slots of PickList, so the list must hold at least five.
constexpr int kObjectItems = 5;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The pop-up caption of a used slot.
std::string ItemCaption(const chart::ObjectKey& key, const std::string& name) {
    const skydata::CatalogState& catalogs = skydata::Catalogs();
    // A key whose group or index lies outside the loaded star tables yields no magnitude, and the
    // caption falls back to the bare name.
    const auto star_magnitude = [&](const auto& zones) -> std::optional<double> {
        if (key.group >= zones.size()) return std::nullopt;
        const auto& list = zones[key.group];
        if (key.index < 0 || static_cast<std::size_t>(key.index) >= list.size()) return std::nullopt;
        return list[static_cast<std::size_t>(key.index)].Mag;
    };
    switch (key.kind) {
        case chart::ObjectKind::BrightStar:
            if (const auto mag = star_magnitude(catalogs.BscStar)) return StarItemCaption(name, *mag, true);
            return name;
        case chart::ObjectKind::ExtraStar:
            if (const auto mag = star_magnitude(catalogs.S2kStar)) return StarItemCaption(name, *mag, false);
            return name;
        case chart::ObjectKind::UserShape:
        case chart::ObjectKind::UserStar:
        case chart::ObjectKind::UserNebula:
        case chart::ObjectKind::UserText:
            // User-catalogue keys count their catalogue from 1 in key.group, so group 1 reads
            // Catalogs[0].
            return skydata::UserCatalogModule().Catalogs[key.group - 1u].Name + " - " + name;
        default:
            return name;
    }
}

// Only these kinds get the trail-add item in the pop-up.
bool MovesAcrossTheSky(const chart::ObjectKey& key) {
    return key.kind == chart::ObjectKind::Planet || key.kind == chart::ObjectKind::Comet ||
           key.kind == chart::ObjectKind::Asteroid;
}

}  // namespace

// "Null" marks a free slot; AddObjList and ObjMenuSet both rely on that exact text.
void Form1::ClearObjList() { PickList.fill("Null"); }

// The key takes the first free slot; with every slot used it is dropped, and a repeated key is not
// checked for.
void Form1::AddObjList(const std::string& key) {
    for (std::string& slot : PickList) {
        if (slot == "Null") {
            slot = key;
            return;
        }
    }
}

void Form1::ObjMenuSet() {
    // What the pop-up and the windows it opens read of the planet table is
    // the chart moment's, whatever another window computed meanwhile; the
    // places below are computed without touching it.
    astro::CalcPlanets(skydata::CurrentSettings().CurrentJD);
    const MainMenus& m = *Menus;
    QAction* track = m.Action("mnuTrack");
    QAction* objTime = m.Action("mnuObjTime");
    QAction* trailAdd = m.Action("mnuTrailadd");

    // Each opening resets the shared items: tracking and time adjustment enabled, trail-add hidden
    // until a moving object is found below.
    track->setEnabled(true);
    track->setVisible(true);
    objTime->setVisible(true);
    objTime->setEnabled(true);
    trailAdd->setVisible(false);
    bool nothing = true;
    int selected = 0;
    std::optional<ObjectPlace> selected_place;

    // Every used slot rewrites the tracking and time captions, so they end up naming the last used
    // slot, which is also what `selected` is left at.
    for (int i = 0; i < kObjectItems; ++i) {
        const std::string& key = PickList[static_cast<std::size_t>(i)];
        const auto parsed = chart::ParseObjectKey(key);
        QAction* item = m.Action("mnuObjList", i);
        item->setVisible(true);
        // A key that does not parse, is empty or is of kind Null hides its item.
        if (!parsed || parsed->IsEmpty() || parsed->kind == chart::ObjectKind::Null) {
            item->setVisible(false);
            continue;
        }
        selected = i;
        nothing = false;
        const auto place = GetObjectPosition(key);
        selected_place = place;
        // A key of the last drawing always names a loaded object; the key
        // itself stands in should a table have changed since.
        const std::string name = place ? place->Name : key;
        track->setText(Q("좌표 고정: " + name));
        objTime->setText(Q("시각 조절: " + name));
        item->setText(Q(ItemCaption(*parsed, name)));
        if (MovesAcrossTheSky(*parsed)) {
            trailAdd->setText(Q("궤적 추가: " + name));
            trailAdd->setVisible(true);
            // With several moving objects listed, the last one is the one the trail-add item acts
            // on.
            TrailAddKey = parsed->Text();
        }
    }

    // With no used slot `selected` is still 0, so slot 0 is read here and then replaced by "Null"
    // just below.
    MenuObjKey = PickList[static_cast<std::size_t>(selected)];
    if (nothing) {
        track->setEnabled(false);
        objTime->setEnabled(false);
        // Not the object of an earlier menu: none is picked here.
        objTime->setText(QString::fromUtf8(kObjectTimeMenuCaption));
        MenuObjKey = "Null";
    }

    if (MenuObjKey != "Null") {
        // For a place of this coordinate kind the time item is disabled, and its caption says the
        // object uses horizontal coordinates.
        if (selected_place && selected_place->CoordKind == "a") {
            objTime->setEnabled(false);
            objTime->setText(Q("시각 조절: " + selected_place->Name + "는(은) 지평좌표를 쓰고 있습니다."));
        }
        std::optional<astro::EquatorialPlace> place;
        // The found place is passed along to ObjectEvents; when no position was found,
        // ObjectEvents gets no place at all.
        if (selected_place) place = astro::EquatorialPlace{selected_place->RA_deg, selected_place->Dec_deg};
        const astro::RiseTransitSetHours events =
            ObjectEvents(MenuObjKey, skydata::CurrentSettings().CurrentJD, place).value_or(astro::RiseTransitSetHours{});
        const RiseTransitSetItems items = MakeRiseTransitSetItems(events);
        QAction* riseItem = m.Action("mnuObjRTS", 0);
        QAction* transitItem = m.Action("mnuObjRTS", 1);
        QAction* setItem = m.Action("mnuObjRTS", 2);
        // Rise and set are hidden when absent, but transit is only disabled, so the item stays
        // visible showing "--".
        riseItem->setVisible(items.rise_visible);
        transitItem->setEnabled(items.transit_enabled);
        setItem->setVisible(items.set_visible);
        riseItem->setText(Q(items.rise_caption));
        transitItem->setText(Q(items.transit_caption));
        setItem->setText(Q(items.set_caption));
    }

    // The separator appears only when at least one object item is shown.
    m.Action("mnusperate")->setVisible(!nothing);
}

// Argument 1 sets the line's start; any other value sets its end. Both take the sky place under
// the last press point.
void Form1::SetLinePoint(int which) {
    std::array<double, 2>& end = which == 1 ? LineStart : LineEnd;
    CatalogPlaceUnderPixel(PressX, PressY, end[0], end[1]);
}

}  // namespace zu
