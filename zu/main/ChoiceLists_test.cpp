// In every list of zu where several items can be chosen (marked or checked),
// typed letters move the current item only; Space chooses or clears it.
#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "astro/OrbitElements.h"
#include "platform/QtTestApp.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/ProgramLoad.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/core/Tracks.h"
#include "zu/tracks/TrackWindow.h"

namespace zu {
namespace {

// What is chosen in the list: the marked rows, or the checked ones where the
// rows carry check boxes.
// The lists are views over models (a QListWidget's among them).
int Count(const QListView& list) { return list.model()->rowCount(); }
QModelIndex Row(const QListView& list, int row) { return list.model()->index(row, 0); }
int CurrentRow(const QListView& list) { return list.currentIndex().row(); }

std::vector<bool> Choice(const QListView& list) {
    std::vector<bool> chosen;
    for (int i = 0; i < Count(list); ++i) {
        const QVariant check = Row(list, i).data(Qt::CheckStateRole);
        chosen.push_back(check.isValid() ? check.value<Qt::CheckState>() == Qt::Checked
                                         : list.selectionModel()->isSelected(Row(list, i)));
    }
    return chosen;
}

bool SeveralChoices(const QListView& list) {
    if (list.selectionMode() == QAbstractItemView::MultiSelection ||
        list.selectionMode() == QAbstractItemView::ExtendedSelection)
        return true;
    for (int i = 0; i < Count(list); ++i)
        if (Row(list, i).data(Qt::CheckStateRole).isValid()) return true;
    return false;
}

// What a user types to reach a row: its text up to the first blank (a
// blank is Space, which chooses).
QString Word(const QListView& list, int row) { return Row(list, row).data().toString().section(' ', 0, 0); }

class ChoiceListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = std::make_unique<QWidget>();
        owner->show();
        InstallPathHooks();
        std::vector<astro::CometElements>& comets = astro::SmallBodies().CometElementList;
        comets.resize(4);
        const char* names[4] = {"1P/Halley", "10P/Tempel", "16P/Brooks", "161P/Hartley-IRAS"};
        for (std::size_t i = 0; i < comets.size(); ++i) comets[i].Name = names[i];
        // The letters of one word come within the interval whatever the
        // machine's speed; a new word starts a new search.
        interval_ = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(kOneWord_ms);
    }
    void TearDown() override {
        ResetToolWindows();
        owner.reset();
        QApplication::setKeyboardInputInterval(interval_);
    }
    static void Type(QListView& list, const QString& word) {
        list.keyboardSearch(QString());
        platform::TypeWindowText(list, word);
    }
    static void Space(QListView& list) { platform::PressWindowKey(list, Qt::Key_Space, " "); }

    static constexpr int kOneWord_ms = 60000;
    int interval_ = 0;
    test::ProgramEnv p;
    RecordingChartHost host;
    std::unique_ptr<QWidget> owner;
};

// The round of the report: all cleared, into the comet list, "161P" typed,
// then "16P": nothing chosen, the cursor on the comet typed; Space chooses
// it alone.
TEST_F(ChoiceListsTest, TypedCometNamesChooseNothing) {
    auto& w = static_cast<FrmPath&>(ShowToolWindow(ToolWindowId::FrmPath, owner.get()));
    platform::ShowActive(w);
    w.optkind[1]->click();
    w.Command2->click();
    w.List1->setFocus();
    QApplication::processEvents();
    const std::vector<bool> none(4, false);
    Type(*w.List1, "161P");
    EXPECT_EQ(CurrentRow(*w.List1), 3);
    EXPECT_EQ(Choice(*w.List1), none);
    Type(*w.List1, "16P");
    EXPECT_EQ(CurrentRow(*w.List1), 2);
    EXPECT_EQ(Choice(*w.List1), none);
    Space(*w.List1);
    EXPECT_EQ(Choice(*w.List1), (std::vector<bool>{false, false, true, false}));
    Type(*w.List1, "10P");
    Type(*w.List1, "1P");
    EXPECT_EQ(CurrentRow(*w.List1), 0);
    EXPECT_EQ(Choice(*w.List1), (std::vector<bool>{false, false, true, false}));
    Space(*w.List1);
    Type(*w.List1, "16P");
    Space(*w.List1);
    EXPECT_EQ(Choice(*w.List1), (std::vector<bool>{true, false, false, false}));
}

// Every such list of every tool window, as it opens on the program's data:
// a row typed is the current one and the choice stays; Space turns that
// row's choice over and no other.
TEST_F(ChoiceListsTest, EveryListOfSeveralChoices) {
    test::WriteSettingsFile(p.user.path() / "Default.cfg", {{"synctime", "false"}, {"jd", " 2460390.375"}});
    LoadProgramState(p.env.folders.program);
    std::set<std::string> checked;
    for (int n = 0; n < kToolWindowCount; ++n) {
        const auto id = static_cast<ToolWindowId>(n);
        ResetToolWindows();
        QWidget& window = ShowToolWindow(id, owner.get());
        platform::ShowActive(window);
        for (QListView* list : window.findChildren<QListView*>()) {
            if (!list->isVisible() || !list->isEnabled() || Count(*list) < 2 || !SeveralChoices(*list)) continue;
            const std::string where = std::string(SpecOf(id).name) + " " + list->objectName().toStdString();
            // The last row whose word leads to it alone.
            int target = -1;
            for (int row = Count(*list) - 1; row > 0 && target < 0; --row) {
                int starting = 0;
                for (int i = 0; i < Count(*list); ++i)
                    starting += Row(*list, i).data().toString().startsWith(Word(*list, row)) ? 1 : 0;
                if (starting == 1) target = row;
            }
            ASSERT_GE(target, 0) << where;
            list->setFocus();
            list->selectionModel()->setCurrentIndex(Row(*list, 0), QItemSelectionModel::NoUpdate);
            QApplication::processEvents();
            std::vector<bool> choice = Choice(*list);
            Type(*list, Word(*list, target));
            EXPECT_EQ(CurrentRow(*list), target) << where;
            EXPECT_EQ(Choice(*list), choice) << where;
            Space(*list);
            choice[static_cast<std::size_t>(target)] = !choice[static_cast<std::size_t>(target)];
            EXPECT_EQ(Choice(*list), choice) << where;
            checked.insert(where);
        }
    }
    for (const char* list : {"FrmPath List1", "FrmCFilter List1"}) EXPECT_TRUE(checked.count(list)) << list;
}

}  // namespace
}  // namespace zu
