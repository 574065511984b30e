// The free-text search and the star-number lookups on small tables: the
// catalogue order and tags, the case rules, the HR rule and the rules of the
// extended-catalogue fields.
#include <gtest/gtest.h>

#include "zu/search/ObjectSearch.h"

namespace zu {

// What a line names, as a failed check shows it.
void PrintTo(const FoundKey& key, std::ostream* out) {
    // Kinds other than ChartObject print as the enum's number with their row or catalogue number,
    // so a failed check on an HD star shows "kind 6 number 172167".
    if (key.kind == FoundKind::ChartObject) {
        *out << "chart key \"" << key.object.Text() << '"';
    } else {
        *out << "kind " << static_cast<int>(key.kind) << " number " << key.number;
    }
}

namespace {

using K = FoundKind;

// Builds one row of a ConstData table: the code, then the two names a constellation line lists
// after its tag, as in "[신법별자리]북극 北極".
skydata::ConstDataRecord Row(const char* code, const char* name1, const char* name2) {
    skydata::ConstDataRecord row;
    row.Code = code;
    row.Name1 = name1;
    row.Name2 = name2;
    return row;
}

// One small instance of each table SearchSources points at. Sources() hands out pointers to these
// members, so a Tables must outlive every search made from it, and a NameSearch made over it sees
// any later change to its members.
struct Tables {
    skydata::ConstellationState constellations;
    astro::PlanetTableT planets{};
    std::vector<astro::CometElements> comet_elements;
    std::vector<astro::BodyPosition> comets;
    std::vector<astro::AsteroidElements> asteroid_elements;
    std::vector<astro::BodyPosition> asteroids;
    skydata::CatalogState catalogs;

    // The comets and asteroids so named, each with a place.
    void SetBodies(const std::vector<std::string>& comet_names, const std::vector<std::string>& asteroid_names) {
        // assign resets and resizes every list, so a list replaced by one of another length holds
        // only the new names. The place lists are kept as long as the element lists, each place
        // valid.
        comet_elements.assign(comet_names.size(), {});
        asteroid_elements.assign(asteroid_names.size(), {});
        for (std::size_t i = 0; i < comet_names.size(); ++i) comet_elements[i].Name = comet_names[i];
        for (std::size_t i = 0; i < asteroid_names.size(); ++i) asteroid_elements[i].Name = asteroid_names[i];
        astro::BodyPosition placed;
        placed.Valid = true;
        comets.assign(comet_names.size(), placed);
        asteroids.assign(asteroid_names.size(), placed);
    }

    // Each row is there to hit one rule. "Ori자리" and the Eastern star's "Ori" carry lower-case
    // letters in tables compared as stored. The old constellation's "ORI", the Western "Orion",
    // the asteroid "Orius" and the Western star's "ori" match once upper-cased.
    Tables() {
        constellations.E.Data = {Row("P101", "북극", "北極"), Row("E100", "Ori자리", "x")};
        constellations.O.Data = {Row("P101", "북극", "ORI")};
        constellations.W.Data = {Row("AAnd", "안드로메다자리", "Andromeda"), Row("AOri", "오리온자리", "Orion")};
        planets[3].Name = "화성";
        planets[9].Name = "명왕성";
        SetBodies({"C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3 (Tsuchinshan-ATLAS)"}, {"Orius"});
        // The second comet has the first one's name but no place, so "atlas" lists only row 0.
        comets[1].Valid = false;
        skydata::StarNameEntry east;
        east.Name = "직녀";
        east.Name2 = "Ori";
        skydata::StarNameEntry west;
        west.Name = "Rigel";
        west.Name2 = "리겔, ori";
        catalogs.EastStarNames = {east};
        catalogs.WestStarNames = {west};
        // `star` is copied into each zone, so zone 5 holds HR 7001 at indexes 0 and 1 and HR 10 at
        // index 2.
        skydata::BscStarRecord star;
        star.HR = 1;
        catalogs.BscStar[0] = {star};
        star.HR = 7001;
        catalogs.BscStar[5] = {star, star};
        star.HR = 10;
        catalogs.BscStar[5].push_back(star);
        catalogs.BscZoneLastIndex[0] = 0;
        catalogs.BscZoneLastIndex[5] = 2;
        skydata::DeepSkyObjectRecord m42;
        // Stray blanks on every field of the deep-sky record; the expected "[DSO]" line shows how
        // the search lays them out.
        m42.ID1 = "M42 ";
        m42.ID2 = " NGC1976";
        m42.Name1 = " 오리온 대성운";
        m42.Name2 = "Orion Nebula ";
        catalogs.DeepSkyObject = {m42};
    }
    // Aggregate order follows SearchSources' fields: constellations, planets, comet elements and
    // places, asteroid elements and places, catalogues.
    SearchSources Sources() const {
        return {&constellations, &planets, &comet_elements, &comets, &asteroid_elements, &asteroids, &catalogs};
    }
};

// The lines found, each with what it names.
using Listed = std::vector<std::pair<std::string, FoundKey>>;
// Drops `named`, so these checks compare only each line's text and key.
Listed Lines(const std::vector<NameMatch>& matches) {
    Listed lines;
    for (const NameMatch& m : matches) lines.emplace_back(m.line, m.key);
    return lines;
}

// "  ori " becomes "ORI". The Eastern "Ori자리" is compared as stored and fails, while the old
// "ORI", Western "ORION", asteroid "ORIUS", "RIGEL 리겔, ORI" and "ORION NEBULA" match. They are
// listed in catalogue order.
TEST(ObjectSearch, CataloguesInOrderWithTheirCaseRules) {
    const Tables t;
    EXPECT_EQ(Lines(FindNameMatches("  ori ", t.Sources())),
              (Listed{{"[구법별자리]북극 ORI", FoundKey(K::OldConstellation, 0)},
                      {"[서양별자리]오리온자리 Orion Ori", FoundKey(K::WesternConstellation, 1)},
                      {"[소행성]Orius", chart::AsteroidKey(0)},
                      {"[별이름]Rigel 리겔, ori", FoundKey(K::WesternStarName, 0)},
                      {"[DSO]M42   NGC1976 오리온 대성운  Orion Nebula", chart::DeepSkyKey(0)}}));
    // Lower-case letters stored in the Korean tables never match.
    EXPECT_EQ(Lines(FindNameMatches("ORI자리", t.Sources())), Listed{});
    // "성" has no ASCII letter, so case plays no part. 화성, 명왕성 and 대성운 hold it, listed planets
    // before deep-sky objects.
    EXPECT_EQ(Lines(FindNameMatches("성", t.Sources())),
              (Listed{{"[행성]화성", chart::PlanetKey(3)},
                      {"[행성]명왕성", chart::PlanetKey(9)},
                      {"[DSO]M42   NGC1976 오리온 대성운  Orion Nebula", chart::DeepSkyKey(0)}}));
    EXPECT_EQ(Lines(FindNameMatches("직녀", t.Sources())), (Listed{{"[별이름]직녀 Ori", FoundKey(K::EasternStarName, 0)}}));
    // 북극 stands in both Korean constellation tables, and the 신법 table is listed first.
    EXPECT_EQ(Lines(FindNameMatches("북극", t.Sources())),
              (Listed{{"[신법별자리]북극 北極", FoundKey(K::EasternConstellation, 0)},
                      {"[구법별자리]북극 ORI", FoundKey(K::OldConstellation, 0)}}));
    // A comet without a place is left out.
    EXPECT_EQ(Lines(FindNameMatches("atlas", t.Sources())),
              (Listed{{"[혜성]C/2023 A3 (Tsuchinshan-ATLAS)", chart::CometKey(0)}}));
}

TEST(ObjectSearch, BrightStarsByTheQuerysNumber) {
    const Tables t;
    // Each line names its own star, also where two carry one number.
    EXPECT_EQ(Lines(FindNameMatches("7001", t.Sources())),
              (Listed{{"[별]HR 7001", chart::BrightStarKey(5, 0)}, {"[별]HR 7001", chart::BrightStarKey(5, 1)}}));
    // HR is looked up by the query's number, not its text, so "1" finds HR 1 and neither HR 10 nor
    // HR 7001. The deep-sky line is listed because "NGC1976" holds "1".
    EXPECT_EQ(Lines(FindNameMatches("1", t.Sources())),
              (Listed{{"[별]HR 1", chart::BrightStarKey(0, 0)},
                      {"[DSO]M42   NGC1976 오리온 대성운  Orion Nebula", chart::DeepSkyKey(0)}}));
    // The leading number 9.6 rounds to 10, which gives zone 5, index 2.
    EXPECT_EQ(Lines(FindNameMatches("9.6", t.Sources())), (Listed{{"[별]HR 10", chart::BrightStarKey(5, 2)}}));
    // "x1" has no leading number, so no HR line, and no name text holds "X1".
    EXPECT_TRUE(FindNameMatches("x1", t.Sources()).empty());
    const auto hit = LocateHRStar(t.catalogs, 7001);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->zone, 5);
    EXPECT_EQ(hit->index, 0);
    EXPECT_FALSE(LocateHRStar(t.catalogs, 0));
}

TEST(ObjectSearch, DesignationsTypedWithoutTheBlankOrInAnyCase) {
    Tables t;
    const auto dso = [](const char* id1, const char* id2, const char* name) {
        skydata::DeepSkyObjectRecord d;
        d.ID1 = id1;
        d.ID2 = id2;
        d.Name2 = name;
        return d;
    };
    t.catalogs.DeepSkyObject = {dso("M 31", "NGC 224", "Andromeda Galaxy"), dso("NGC 2240", "", ""),
                                dso("IC 434", "Ced 55n", "Horsehead Nebula")};
    // The asteroid's designation "2004 QM31" holds "M31" as typed but not "M 31", so only a query
    // without the blank lists it.
    t.asteroid_elements[0].Name = "(99999) 2004 QM31";
    skydata::S2kStarRecord vega;
    vega.Id = "H91262";
    vega.HD = "172167";
    vega.SAO = "67174";
    t.catalogs.S2kStar[4] = {vega};
    t.catalogs.S2kZoneLastIndex[4] = 0;
    const Listed::value_type andromeda = {"[DSO]M 31   NGC 224   Andromeda Galaxy", chart::DeepSkyKey(0)};
    // NGC 2240 has neither a second designation nor a name, so its line ends in six blanks.
    const Listed::value_type ngc2240 = {"[DSO]NGC 2240" + std::string(6, ' '), chart::DeepSkyKey(1)};
    const Listed::value_type asteroid = {"[소행성](99999) 2004 QM31", chart::AsteroidKey(0)};
    const Listed hr7001 = {{"[별]HR 7001", chart::BrightStarKey(5, 0)}, {"[별]HR 7001", chart::BrightStarKey(5, 1)}};
    struct Case {
        const char* typed;
        Listed lines;
    };
    const Case cases[] = {
        // The asteroid the letters and digits name stays listed.
        {"M31", {asteroid, andromeda}},
        {"m31", {asteroid, andromeda}},
        {"M 31", {andromeda}},
        {" m  31 ", {andromeda}},
        // As with the blank typed, the longer numbers that begin alike follow.
        {"NGC224", {andromeda, ngc2240}},
        {"ngc 224", {andromeda, ngc2240}},
        {"IC434", {{"[DSO]IC 434   Ced 55n   Horsehead Nebula", chart::DeepSkyKey(2)}}},
        {"HR7001", hr7001},
        {"hr 7001", hr7001},
        {"HD172167", {{"[별]HD 172167", FoundKey(K::HDStar, 172167)}}},
        {"sao67174", {{"[별]SAO 67174", FoundKey(K::SAOStar, 67174)}}},
        // A number no record carries lists nothing.
        {"HD172168", {}},
        {"HR9999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(FindNameMatches(c.typed, t.Sources())), c.lines) << c.typed;
}

// The line named by the text typed is the one of which it is a whole name,
// case and blanks aside, whatever its place in the list; a part of a name
// names nothing.
TEST(ObjectSearch, TheLineNamedIsTheOneOfWhichTheTextIsAWholeName) {
    Tables t;
    t.constellations.E.Data = {Row("E501", "해중", "奚仲"), Row("E502", "천강", "天江")};
    // Emptying the old constellations and Eastern star names keeps "해" down to two lines: the
    // constellation 해중 and the planet.
    t.constellations.O.Data = {};
    t.constellations.W.Data = {Row("AOri", "오리온자리", "Orion")};
    t.catalogs.EastStarNames = {};
    t.planets[0].Name = "해";
    t.planets[8].Name = "달";
    t.SetBodies({"1P/Halley", "C/1995 O1 (Hale-Bopp)", "107P/Wilson-Harrington"},
                {"597614 (2007 RM314)", "4 Vesta", "(99999) 2004 QM31"});
    const auto dso = [](const char* id1, const char* id2, const char* name1, const char* name2) {
        skydata::DeepSkyObjectRecord d;
        d.ID1 = id1;
        d.ID2 = id2;
        d.Name1 = name1;
        d.Name2 = name2;
        return d;
    };
    t.catalogs.DeepSkyObject = {dso("M 31", "NGC 224", "안드로메다 은하", "Andromeda Galaxy"),
                                dso("M 42", "NGC 1976", "오리온 대성운;오리온 성운", "Great Orion Nebula;Orion Nebula"),
                                dso("NGC 7000", "C 20", "북아메리카 성운", "North America Nebula")};
    skydata::StarNameEntry sirius;
    sirius.Name = "시리우스";
    sirius.Name2 = "Sirius";
    t.catalogs.WestStarNames = {sirius};
    struct Case {
        const char* typed;
        const char* named;  // the line named; "" for none
    };
    const Case cases[] = {
        {"M31", "[DSO]M 31   NGC 224 안드로메다 은하  Andromeda Galaxy"},
        {"  m 31 ", "[DSO]M 31   NGC 224 안드로메다 은하  Andromeda Galaxy"},
        {"ngc224", "[DSO]M 31   NGC 224 안드로메다 은하  Andromeda Galaxy"},
        {"안드로메다 은하", "[DSO]M 31   NGC 224 안드로메다 은하  Andromeda Galaxy"},
        {"orion nebula", "[DSO]M 42   NGC 1976 오리온 대성운;오리온 성운  Great Orion Nebula;Orion Nebula"},
        {"오리온 성운", "[DSO]M 42   NGC 1976 오리온 대성운;오리온 성운  Great Orion Nebula;Orion Nebula"},
        {"c20", "[DSO]NGC 7000   C 20 북아메리카 성운  North America Nebula"},
        {"해", "[행성]해"},
        {"달", "[행성]달"},
        {"해중", "[신법별자리]해중 奚仲"},
        {"orion", "[서양별자리]오리온자리 Orion Ori"},
        {"ORI", "[서양별자리]오리온자리 Orion Ori"},
        {"halley", "[혜성]1P/Halley"},
        {"1P", "[혜성]1P/Halley"},
        {"hale-bopp", "[혜성]C/1995 O1 (Hale-Bopp)"},
        {"c/1995 o1", "[혜성]C/1995 O1 (Hale-Bopp)"},
        {"wilson-harrington", "[혜성]107P/Wilson-Harrington"},
        {"2007 RM314", "[소행성]597614 (2007 RM314)"},
        {"597614", "[소행성]597614 (2007 RM314)"},
        {"vesta", "[소행성]4 Vesta"},
        {"99999", "[소행성](99999) 2004 QM31"},
        {"시리우스", "[별이름]시리우스 Sirius"},
        {"sirius", "[별이름]시리우스 Sirius"},
        {"HR 7001", "[별]HR 7001"},
        {"hr7001", "[별]HR 7001"},
        // Parts of names.
        {"M3", ""},
        {"안드로메다", ""},
        {"오리온", ""},
        {"2007", ""},
        {"RM314", ""},
        {"wilson", ""},
        {"7001", ""},
    };
    // Only the first named line is checked, so a part of a name must leave every line unnamed.
    // "7001" lists both HR 7001 lines, but only "HR 7001" whole names them.
    for (const Case& c : cases) {
        const std::vector<NameMatch> matches = FindNameMatches(c.typed, t.Sources());
        const int line = FirstNamedLine(matches);
        EXPECT_EQ(line < 0 ? "" : matches[static_cast<std::size_t>(line)].line, c.named) << c.typed;
    }
    // The list keeps its order: 해중 stays above the Sun, the asteroid whose
    // designation holds the letters above the galaxy.
    const std::vector<NameMatch> sun = FindNameMatches("해", t.Sources());
    ASSERT_EQ(sun.size(), 2u);
    EXPECT_EQ(sun[0].line, "[신법별자리]해중 奚仲");
    EXPECT_EQ(FirstNamedLine(sun), 1);
    // "M31" lists both asteroids ("RM314" and "QM31" hold it) above M 31. The named line is
    // therefore at index 2, not 0.
    const std::vector<NameMatch> m31 = FindNameMatches("M31", t.Sources());
    ASSERT_EQ(m31.size(), 3u);
    EXPECT_EQ(m31[0].line, "[소행성]597614 (2007 RM314)");
    EXPECT_EQ(m31[1].line, "[소행성](99999) 2004 QM31");
    EXPECT_EQ(FirstNamedLine(m31), 2);
    EXPECT_EQ(FirstNamedLine({}), -1);
}

// Reads a FoundNames line by line through Line and Key, so it compares directly with the list
// FindNameMatches gives.
Listed Lines(const FoundNames& found) {
    Listed lines;
    for (std::size_t i = 0; i < found.size(); ++i) lines.emplace_back(found.Line(i), found.Key(i));
    return lines;
}

// One window's search typed on key by key, back, and anew lists for each
// text what a search of that text alone lists, in its order, with the same
// named line: also when bodies gain or lose their place between two keys
// and when a list is replaced by one of another length.
TEST(ObjectSearch, ASearchTypedKeyByKeyListsWhatTheTextAloneLists) {
    Tables t;
    std::vector<std::string> comets, asteroids;
    // Every third comet is "<n>P/Lemmon", the others "C/2019 M<i> (ATLAS)". Even asteroids are
    // "<n> (2019 AB<i>)", odd ones "(2020 M<i>)", so "1", "2019" and "ab" hit many rows of both
    // kinds.
    for (int i = 0; i < 300; ++i) {
        comets.push_back(i % 3 == 0 ? std::to_string(i + 1) + "P/Lemmon" : "C/2019 M" + std::to_string(i) + " (ATLAS)");
        asteroids.push_back(i % 2 == 0 ? std::to_string(i + 1) + " (2019 AB" + std::to_string(i) + ")"
                                       : "(2020 M" + std::to_string(i) + ")");
    }
    t.SetBodies(comets, asteroids);
    NameSearch search(t.Sources());
    const auto type = [&](const std::vector<const char*>& texts) {
        for (const char* text : texts) {
            SCOPED_TRACE(text);
            const FoundNames found = search.Find(text);
            const std::vector<NameMatch> alone = FindNameMatches(text, t.Sources());
            ASSERT_EQ(Lines(found), Lines(alone));
            EXPECT_EQ(found.FirstNamedLine(), FirstNamedLine(alone));
        }
    };
    // Texts lengthen, then shorten and empty. "12" after "121" does not hold the previous text, so
    // the search must widen back over the whole list rather than narrow.
    type({"1", "12", "121", "12", "1", "", "2", "20", "201", "2019", "2019 ", "2019 a", "2019 ab", "2019 ab1"});
    type({"m", "m3", "m31", "m 31", "m  31", "m 3", "M3", "c", "c/", "C/2019", "c/2019 m1", "lemmon", "1p/lemmon"});
    // Bodies placed and unplaced between two keys.
    for (std::size_t i = 0; i < t.asteroids.size(); i += 3) t.asteroids[i].Valid = false;
    t.comets[0].Valid = false;
    type({"1p", "1p/"});
    for (std::size_t i = 0; i < t.asteroids.size(); i += 3) t.asteroids[i].Valid = true;
    t.comets[0].Valid = true;
    type({"1p/l", "2019 ab2", "2019 ab21"});
    // A list replaced by a longer one.
    asteroids.push_back("99999 (2019 AB21x)");
    // The asteroid list grows to 301 names, so the names are upper-cased again; "2019 ab21x" and
    // "99999" find only the new row 300.
    t.SetBodies(comets, asteroids);
    type({"2019 ab21", "2019 ab21x", "99999"});
}

TEST(ObjectSearch, ExtendedCatalogueFields) {
    skydata::CatalogState catalogs;
    const auto record = [](const char* id, const char* hd, const char* sao) {
        skydata::S2kStarRecord r;
        r.Id = id;
        r.HD = hd;
        r.SAO = sao;
        return r;
    };
    // Zone 2 holds an empty HD field and "T7" with HD 192907. Zone 9 holds the same HD and the SAO
    // field "12x".
    catalogs.S2kStar[2] = {record("H100", "", "500"), record("T7", "192907", "")};
    catalogs.S2kStar[9] = {record("H99255B", "192907", "12x")};
    catalogs.S2kZoneLastIndex[2] = 1;
    catalogs.S2kZoneLastIndex[9] = 0;
    struct Case {
        const char* text;
        S2kField field;
        int zone, index;  // zone -1: not found
    };
    const Case cases[] = {
        {"192907", S2kField::HD, 9, 0},    // the last match wins
        {"192906.6", S2kField::HD, 9, 0},  // rounded
        {"0", S2kField::HD, -1, 0},        // empty fields are no match for 0
        {"", S2kField::HD, -1, 0},
        {"-500", S2kField::SAO, -1, 0},
        {"500", S2kField::SAO, 2, 0},
        {"12", S2kField::SAO, 9, 0},  // a field's leading number
        {" h99255b ", S2kField::Catalogue, 9, 0},
        {"t7", S2kField::Catalogue, 2, 1},
        {"99255", S2kField::Catalogue, -1, 0},
        {"", S2kField::Catalogue, -1, 0},
    };
    for (const Case& c : cases) {
        const auto hit = FindSky2000Star(catalogs, c.text, c.field);
        // A zone of -1 marks a case that must find no record.
        if (c.zone < 0) {
            EXPECT_FALSE(hit) << c.text;
            continue;
        }
        ASSERT_TRUE(hit) << c.text;
        EXPECT_EQ(hit->zone, c.zone) << c.text;
        EXPECT_EQ(hit->index, c.index) << c.text;
    }
}

}  // namespace
}  // namespace zu
