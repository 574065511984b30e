// Escape closes a tool window that is not a dialog as it rejects a dialog:
// through the window's own close, which may ask first; an open drop-down and
// a bound cancel button keep the key for themselves.
#include "ui/ToolControls.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "platform/Fakes.h"
#include "platform/QtTestApp.h"
#include "ui/KeyTestSupport.h"

namespace ui {
namespace {

using platform::MsgAnswer;

// A window with a box and a drop-down that, when `asks`, asks before it
// closes and stays open on No.
class AskingWindow final : public QWidget {
public:
    explicit AskingWindow(bool asks) : QWidget(nullptr, Qt::Window), asks_(asks) {
        auto* column = new QVBoxLayout(this);
        box = new QLineEdit(this);
        combo = new QComboBox(this);
        combo->addItems({"기원후", "기원전"});
        column->addWidget(box);
        column->addWidget(combo);
    }

    QLineEdit* box = nullptr;
    QComboBox* combo = nullptr;
    int close_requests = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++close_requests;
        if (asks_ && platform::MsgBox("고친 것을 버리고 닫을까요?", platform::MsgButtons::YesNo) != MsgAnswer::Yes)
            event->ignore();
    }

private:
    bool asks_;
};

struct Shown {
    explicit Shown(bool asks) {
        platform::EnsureQtApp();
        window = std::make_unique<AskingWindow>(asks);
        CloseOnEscape(*window);
        test::ShowActive(*window);
        window->box->setFocus();
        QApplication::processEvents();
    }
    std::unique_ptr<AskingWindow> window;
};

std::vector<std::string> Questions(const platform::FakeMessageBox& messages) {
    std::vector<std::string> texts;
    for (const auto& shown : messages.shown) texts.push_back(shown.text);
    return texts;
}

TEST(CloseOnEscape, ClosesThroughTheWindowsOwnCloseWhichMayAsk) {
    const std::vector<std::string> question = {"고친 것을 버리고 닫을까요?"};
    struct Case {
        const char* name;
        bool asks;
        std::vector<MsgAnswer> answers;
        bool closed;
    } cases[] = {
        {"a window that does not ask", false, {}, true},
        {"asked, the user keeps it", true, {MsgAnswer::No}, false},
        {"asked, the user lets it go", true, {MsgAnswer::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakeEnv env;
        env.messages.answers.assign(c.answers.begin(), c.answers.end());
        Shown w(c.asks);
        platform::PressWindowKey(*w.window->box, Qt::Key_Escape);
        EXPECT_EQ(w.window->close_requests, 1);
        EXPECT_EQ(Questions(env.messages), c.asks ? question : std::vector<std::string>{});
        EXPECT_EQ(w.window->isVisible(), !c.closed);
    }
}

TEST(CloseOnEscape, AnOpenDropDownKeepsItsEscape) {
    Shown w(false);
    w.window->combo->setFocus();
    w.window->combo->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(w.window->combo->view()->isVisible());
    platform::PressWindowKey(*w.window, Qt::Key_Escape);
    EXPECT_FALSE(w.window->combo->view()->isVisible());
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_EQ(w.window->close_requests, 0);
    // The next Escape is the window's.
    platform::PressWindowKey(*w.window, Qt::Key_Escape);
    EXPECT_FALSE(w.window->isVisible());
}

// A cancel button bound to Escape takes it; the window is not closed a
// second time behind it.
TEST(CloseOnEscape, ABoundCancelButtonTakesEscapeAlone) {
    Shown w(false);
    auto* cancel = new QPushButton(QStringLiteral("닫기"), w.window.get());
    w.window->layout()->addWidget(cancel);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] {
        ++cancels;
        w.window->close();
    });
    BindEnterAndEscape(*w.window, nullptr, cancel);
    platform::PressWindowKey(*w.window->box, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(w.window->close_requests, 1);
    EXPECT_FALSE(w.window->isVisible());
}

}  // namespace
}  // namespace ui
