// Applying the constellation filter inside the main window: the tables, one
// redraw, and the settings the exit writes.
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

#include "astro/TextFormat.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/MainState.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/Form1.h"
#include "zu/search/ConstFilterTestSupport.h"
#include "zu/search/ConstFilterWindow.h"
#include "zu/search/ObjectSearch.h"

namespace zu {
namespace {

using test::ConstFilterTest;

// Opens the filter, makes choices in three systems (western with boundaries, old map, and the E1
// group), applies with Command1, then checks the tables, the one chart call, the closed window and
// the saved settings.
TEST_F(ConstFilterTest, ApplyUpdatesTheTablesRedrawsOnceAndTheSettingsCarryTheFlags) {
    Form1 form;
    form.resize(600, 450);
    RecordingChartHost host;
    FrmCFilter& w = Open();
    w.CmdMain_Click();  // Western figures: the zodiac only
    Click(w, "Bound");
    w.CmdANot_Click();
    w.List1->item(0)->setCheckState(Qt::Checked);  // the list's own tick, stored by the apply
    Click(w, "OConst");
    w.CmdMain_Click();
    Click(w, "EE1");
    w.CmdANot_Click();
    // The draw count is taken just before the apply so the check below counts exactly the one
    // redraw it causes.
    const std::int64_t draws = AppState().DrawCount;
    w.Command1->click();
    EXPECT_EQ(host.calls, std::vector<std::string>{"SetMapBox"});
    EXPECT_EQ(AppState().DrawCount, draws + 1);
    // Applying also closes the filter window.
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmCFilter), nullptr);

    const skydata::ConstellationState& c = skydata::Constellations();
    // The western filter is a plain run of twelve four-character codes, 48 characters in all.
    EXPECT_EQ(skydata::GetConstFilter(c.W.Data, false), "AAqrAAriACncACapAGemALeoALibAPscASgrAScoATauAVir");
    // With true, the boundary filter keeps only the first western code's four characters, matching
    // the single boundary choice made above.
    EXPECT_EQ(skydata::GetConstFilter(c.W.Data, true), c.W.Data[0].Code.substr(0, 4));
    for (const auto& line : c.W.Lines) {
        // A line counts as chosen when its code starts a four-character slot of the filter; an
        // absent code gives npos, whose remainder by 4 is 3, so it is hidden.
        EXPECT_EQ(line.Visible, skydata::GetConstFilter(c.W.Data, false).find(line.Code.substr(0, 4)) % 4 == 0 ? 1 : 0);
    }
    // An old-map label is visible only when characters 2 and 3 of its code are "00".
    for (const auto& label : c.O.Labels) EXPECT_EQ(label.Visible, label.Code.substr(2, 2) == "00" ? 1 : 0) << label.Code;
    for (const auto& row : c.E.Data) {
        // rfind with position 0 is a prefix test: only codes that begin with E1.
        if (row.Code.rfind("E1", 0) == 0) {
            EXPECT_EQ(row.ShowFigure, 0) << row.Code;
        }
    }
    // Boundary points are matched without regard to case, on characters 1 to 3 of the first
    // western code.
    const std::string bound = astro::UpperAscii(c.W.Data[0].Code.substr(1, 3));
    for (const auto& point : c.BoundaryPoint) EXPECT_EQ(point.Visible, astro::UpperAscii(point.Code) == bound ? 1 : 0);

    // What the exit writes carries the new flags.
    form.Form_Unload();
    const std::string saved = test::ReadBytes(p.user.path() / "Default.cfg");
    EXPECT_NE(saved.find("[fsetstr1]AAqrAAriACncACapAGemALeoALibAPscASgrAScoATauAVir[/fsetstr1]"), std::string::npos);
    // append(str, 0, 4) takes the first four characters of the code, the same part the boundary
    // filter stores.
    const std::string boundary_entry = std::string("[fsetstr3]").append(c.W.Data[0].Code, 0, 4).append("[/fsetstr3]");
    const std::string old_map_entry =
        std::string("[fsetstr2]").append(skydata::GetConstFilter(c.O.Data, false)).append("[/fsetstr2]");
    EXPECT_NE(saved.find(boundary_entry), std::string::npos);
    EXPECT_NE(saved.find(old_map_entry), std::string::npos);
    // The old-map filter holds 28 codes of four characters, 112 characters.
    EXPECT_EQ(skydata::GetConstFilter(c.O.Data, false).size(), 28u * 4);
}

}  // namespace
}  // namespace zu
