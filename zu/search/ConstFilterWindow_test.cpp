// The constellation display filter with the real constellation tables:
// the tree, the working copies, the list buttons, the zodiac and
// determinative selections and closing (applying inside the main window:
// zu/main/ConstFilterApply_test.cpp).
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <random>

#include "ui/KeyTestSupport.h"
#include "zu/core/ChartHost.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/search/ConstFilterTestSupport.h"
#include "zu/search/ConstFilterWindow.h"
#include "zu/search/ObjectSearch.h"

namespace zu {
namespace {

using test::ConstFilterTest;

// Opening shows the Western node, and the working flags are sized from the three tables. District
// nodes are found by key: "ES7" and "OP1" are a system letter followed by a district code.
TEST_F(ConstFilterTest, OpensOnTheWesternListWithTheTreeOfSystemsAndDistricts) {
    FrmCFilter& w = Open();
    const skydata::ConstellationState& c = skydata::Constellations();
    EXPECT_EQ(w.windowTitle().toStdString(), "별자리 표시 설정");
    EXPECT_EQ(w.CurrentKey, "WConst");
    EXPECT_EQ(w.CmdMain->text().toStdString(), "황도12궁만 고르기");
    EXPECT_EQ(w.List1->count(), static_cast<int>(c.W.Data.size()));
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), c.W.Data[0].Name1 + "(" + c.W.Data[0].Name2 + ")");
    EXPECT_EQ(w.WFigure.size(), 88u);
    EXPECT_EQ(w.EFigure.size(), c.E.Data.size());
    EXPECT_EQ(w.OFigure.size(), c.O.Data.size());
    EXPECT_EQ(w.TreeView1->topLevelItemCount(), 3);
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(w.TreeView1->topLevelItem(1)->childCount(), 31);
    EXPECT_EQ(w.TreeView1->topLevelItem(2)->childCount(), 31);
    EXPECT_EQ(w.TreeView1->topLevelItem(1)->text(0).toStdString(), "신법 별자리(星鏡)");
    EXPECT_EQ(w.Node("ES7")->text(0).toStdString(), "진(軫)");
    EXPECT_EQ(w.Node("OP1")->text(0).toStdString(), "자미원(紫微垣)");
    EXPECT_TRUE(w.ChkCloseWin->isChecked());

    // A district node lists only the rows whose code begins with its district code, so "EE1"
    // counts the codes starting with "E1". The main button switches to the determinative choice.
    Click(w, "EE1");
    EXPECT_EQ(w.CmdMain->text().toStdString(), "수거성좌만 고르기");
    int in_district = 0;
    for (const auto& row : c.E.Data) in_district += row.Code.rfind("E1", 0) == 0 ? 1 : 0;
    EXPECT_EQ(w.List1->count(), in_district);
    EXPECT_EQ(w.List1->item(0)->text().toStdString(), "각(角) 0");
}

// Runs first on the table as loaded, then on a copy shuffled with a fixed seed, so the twelve must
// be found by their codes rather than by their row positions.
TEST_F(ConstFilterTest, ZodiacOnTheBoundaryNodeSetsExactlyTheTwelveBoundaries) {
    // Also when the table holds the zodiac in another order.
    for (bool shuffled : {false, true}) {
        skydata::ConstellationState& c = skydata::Constellations();
        if (shuffled) std::shuffle(c.W.Data.begin(), c.W.Data.end(), std::mt19937(7));
        FrmCFilter& w = Open();
        // Kept to show that the boundary choice leaves the figure flags alone.
        const std::vector<bool> figures = w.WFigure;
        Click(w, "Bound");
        w.CmdMain_Click();
        EXPECT_EQ(Count(w.WBound), 12) << shuffled;
        for (std::size_t i = 0; i < w.WCode.size(); ++i) {
            const std::string code = w.WCode[i].substr(0, 4);
            // A hit at a position divisible by 4 means the code is one of the joined
            // four-character entries. A miss returns npos, all bits set, whose remainder by 4 is
            // 3, so it counts as not zodiac.
            const bool zodiac = std::string("AAqrAAriACncACapAGemALeoALibAPscASgrAScoATauAVir").find(code) % 4 == 0;
            EXPECT_EQ(w.WBound[i], zodiac) << code;
        }
        EXPECT_EQ(w.WFigure, figures);
        EXPECT_EQ(Count(Ticks(w)), 12);
        // Closing lets the next pass open a fresh window on the shuffled table.
        w.Command2_Click();
    }
}

// The determinative choice sets the flags of the whole system, whatever district is shown: exactly
// the rows whose code has "00" at positions 2 and 3.
TEST_F(ConstFilterTest, DeterminativesKeepTwentyEightConstellationsPerSystem) {
    FrmCFilter& w = Open();
    Click(w, "EN3");
    w.CmdMain_Click();
    EXPECT_EQ(Count(w.EFigure), 28);
    for (std::size_t i = 0; i < w.ECode.size(); ++i) EXPECT_EQ(w.EFigure[i], w.ECode[i].substr(2, 2) == "00");
    // On the old system's node the same choice sets that system's 28, and the list shows them
    // ticked.
    Click(w, "OConst");
    w.CmdMain_Click();
    EXPECT_EQ(Count(w.OFigure), 28);
    EXPECT_EQ(Count(Ticks(w)), 28);
}

TEST_F(ConstFilterTest, TicksSurviveNodeSwitchesAndClosingChangesNothing) {
    const auto before = skydata::Constellations().E.Data;
    FrmCFilter& w = Open();
    Click(w, "EE2");
    const int items = w.List1->count();
    ASSERT_GT(items, 1);
    w.CmdANot_Click();
    w.List1->item(1)->setCheckState(Qt::Checked);
    Click(w, "ES7");
    w.CmdInv_Click();
    Click(w, "EConst");
    Click(w, "EE2");
    std::vector<bool> expected(static_cast<std::size_t>(items), false);
    expected[1] = true;
    EXPECT_EQ(Ticks(w), expected);
    // The whole-system node shows the same flags.
    Click(w, "EConst");
    // The EConst list is in table order, so its tick i is the flag of ECode[i].
    for (std::size_t i = 0; i < w.ECode.size(); ++i) {
        if (w.ECode[i].rfind("E2", 0) == 0) {
            EXPECT_EQ(Ticks(w)[i], w.EFigure[i]);
        }
    }
    // 닫기 destroys the window without copying anything, so every ShowFigure stays as it was.
    w.Command2->click();
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmCFilter), nullptr);
    const auto& after = skydata::Constellations().E.Data;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].ShowFigure, before[i].ShowFigure);
}

// The keys that move through the tree show the node they reach, as a click
// does, without opening it, so Down goes on from system to system; the
// ticks of the node left behind are kept.
TEST_F(ConstFilterTest, TheTreeShowsTheNodeTheKeysReach) {
    // Down from WConst goes to the next system, not into WConst's children, because the nodes are
    // not opened.
    FrmCFilter& w = Open();
    ui::test::ShowActive(w);
    w.TreeView1->setFocus(Qt::TabFocusReason);
    // The Western ticks are cleared here and must still be clear when Home brings that node back.
    w.CmdANot_Click();
    platform::PressWindowKey(w, Qt::Key_Down);
    EXPECT_EQ(w.CurrentKey, "EConst");
    EXPECT_FALSE(w.Node("EConst")->isExpanded());
    EXPECT_EQ(w.List1->count(), static_cast<int>(w.ECode.size()));
    EXPECT_EQ(w.CmdMain->text().toStdString(), "수거성좌만 고르기");

    platform::PressWindowKey(w, Qt::Key_Down);
    EXPECT_EQ(w.CurrentKey, "OConst");
    platform::PressWindowKey(w, Qt::Key_Home);
    EXPECT_EQ(w.CurrentKey, "WConst");
    EXPECT_EQ(Count(Ticks(w)), 0);
}

}  // namespace
}  // namespace zu
