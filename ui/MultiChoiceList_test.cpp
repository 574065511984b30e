// A list of several choices: typed letters and the arrows move the current
// item only; Space chooses it or clears it; a click does the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStringListModel>

#include <memory>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"
#include "ui/MultiChoiceList.h"

namespace ui {
namespace {

// Yields the row's display text as UTF-8; for an invalid index, such as no current item, the
// QVariant is empty and so is the text.
std::string Text(const QModelIndex& index) { return index.data().toString().toStdString(); }

// Walks every row of column 0 in model order, so the expected lists name the chosen items top to
// bottom, whatever order they were chosen in.
std::vector<std::string> Chosen(const QListView& list) {
    std::vector<std::string> chosen;
    for (int i = 0; i < list.model()->rowCount(); ++i) {
        const QModelIndex row = list.model()->index(i, 0);
        if (list.selectionModel()->isSelected(row)) chosen.push_back(Text(row));
    }
    return chosen;
}

std::string Current(const QListView& list) { return Text(list.currentIndex()); }

class MultiChoiceListTest : public ::testing::Test {
protected:
    // The keyboard interval is application-wide, so it is saved here and restored in TearDown for
    // the tests that run after.
    void SetUp() override {
        platform::EnsureQtApp();
        // The letters of one word come within the interval whatever the
        // machine's speed; a new word starts a new search.
        interval_ = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(kOneWord_ms);
        list_ = std::make_unique<MultiChoiceList>();
        // The model is parented to the list and is destroyed with it.
        list_->setModel(new QStringListModel(
            {"1P/Halley", "2P/Encke", "10P/Tempel", "16P/Brooks", "161P/Hartley-IRAS", "C/2020 F3"}, list_.get()));
        // Shown, active and focused, so that the key presses the helpers send reach the list.
        platform::ShowActive(*list_);
        list_->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The list goes first, then the interval is restored.
        list_.reset();
        QApplication::setKeyboardInputInterval(interval_);
    }
    void Type(const char* word) {
        // An empty search replaces the letters typed so far, so each word starts a search of its
        // own instead of extending the last one within the long interval.
        list_->keyboardSearch(QString());
        platform::TypeWindowText(*list_, QString::fromUtf8(word));
    }
    // Space carries its text " ", as a real press of that key does; the arrows carry none.
    void Press(int key) { platform::PressWindowKey(*list_, key, key == Qt::Key_Space ? " " : ""); }

    static constexpr int kOneWord_ms = 60000;
    int interval_ = 0;
    std::unique_ptr<MultiChoiceList> list_;
};

// The rows run in sequence, each search starting from the item the last one left current. On its
// way to "161P", the prefix "16" matches 16P/Brooks first.
TEST_F(MultiChoiceListTest, TypingMovesTheCurrentItemOnly) {
    struct Row {
        const char* typed;
        const char* current;
    };
    for (const Row& row : {Row{"161P", "161P/Hartley-IRAS"}, Row{"16P", "16P/Brooks"}, Row{"10", "10P/Tempel"},
                           Row{"C/", "C/2020 F3"}, Row{"2", "2P/Encke"}}) {
        Type(row.typed);
        EXPECT_EQ(Current(*list_), row.current) << row.typed;
        EXPECT_TRUE(Chosen(*list_).empty()) << row.typed;
    }
}

// Row 0 is chosen by the program first, so Space must add to an existing choice, not replace it.
TEST_F(MultiChoiceListTest, SpaceChoosesAndClearsTheCurrentItem) {
    list_->selectionModel()->select(list_->model()->index(0, 0), QItemSelectionModel::Select);
    Type("16P");
    Press(Qt::Key_Space);
    EXPECT_EQ(Chosen(*list_), (std::vector<std::string>{"1P/Halley", "16P/Brooks"}));
    // Down moves the current item only; the Space that follows chooses 161P/Hartley-IRAS, and
    // "16P" then Space clears 16P/Brooks.
    Press(Qt::Key_Down);
    EXPECT_EQ(Current(*list_), "161P/Hartley-IRAS");
    Press(Qt::Key_Space);
    Type("16P");
    Press(Qt::Key_Space);
    EXPECT_EQ(Chosen(*list_), (std::vector<std::string>{"1P/Halley", "161P/Hartley-IRAS"}));
    // Typing past chosen and unchosen items changes none of them.
    Type("161P");
    Type("1P");
    Type("C/");
    EXPECT_EQ(Chosen(*list_), (std::vector<std::string>{"1P/Halley", "161P/Hartley-IRAS"}));
}

TEST_F(MultiChoiceListTest, AClickChoosesAndClears) {
    // Row 2 is 10P/Tempel; the first click chooses it and the second clears it.
    const QRect row = list_->visualRect(list_->model()->index(2, 0));
    for (int n = 0; n < 2; ++n) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press reports the left button as held and the release reports none; both are
            // sent to the viewport, which handles the list's mouse input.
            QMouseEvent click(type, row.center(), list_->viewport()->mapToGlobal(row.center()), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list_->viewport(), &click);
        }
        EXPECT_EQ(Chosen(*list_), n == 0 ? std::vector<std::string>{"10P/Tempel"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace ui
