#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/PageWheel.h"
#include "platform/QtTestApp.h"
#include "platform/WindowPlacement.h"

namespace platform {
namespace {

// One notch of the wheel turned towards the user, over the middle of `at`.
void WheelDown(QWidget& at) {
    const QPointF local = QRectF(at.rect()).center();
    QWheelEvent wheel(local, at.mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&at, &wheel);
}

// A value a control shows, as a number to compare.
using Reading = std::function<int()>;

struct Control {
    const char* name;
    QWidget* widget;
    Reading value;
};

QComboBox* Combo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->addItems({"하나", "둘", "셋", "넷"});
    return combo;
}

// A page taller than its window: a combo box, a number box and a slider on
// it, and a combo box put there after the wheel was set up.
class PageWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureQtApp();
        window_ = std::make_unique<QWidget>();
        window_->resize(300, 200);
        auto* fill = new QVBoxLayout(window_.get());
        area_ = new QScrollArea(window_.get());
        fill->addWidget(area_);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        combo_ = Combo(page);
        spin_ = new QSpinBox(page);
        spin_->setValue(50);
        slider_ = new QSlider(Qt::Horizontal, page);
        slider_->setRange(0, 100);
        slider_->setValue(50);
        for (QWidget* w : {static_cast<QWidget*>(combo_), static_cast<QWidget*>(spin_), static_cast<QWidget*>(slider_)}) {
            column->addWidget(w);
            column->addSpacing(300);
        }
        area_->setWidgetResizable(true);
        area_->setWidget(page);
        WheelScrollsPage(*area_);
        late_ = Combo(page);
        column->addWidget(late_);
        ShowActive(*window_);
    }

    std::vector<Control> Controls() const {
        return {
            {"combo box", combo_, [this] { return combo_->currentIndex(); }},
            {"number box", spin_, [this] { return spin_->value(); }},
            {"slider", slider_, [this] { return slider_->value(); }},
            {"combo box added later", late_, [this] { return late_->currentIndex(); }},
        };
    }

    std::unique_ptr<QWidget> window_;
    QScrollArea* area_ = nullptr;
    QComboBox* combo_ = nullptr;
    QSpinBox* spin_ = nullptr;
    QSlider* slider_ = nullptr;
    QComboBox* late_ = nullptr;
};

TEST_F(PageWheelTest, WheelScrollsThePageUntilTheControlHasTheFocus) {
    QScrollBar* bar = area_->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (const Control& c : Controls()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->focusPolicy(), Qt::StrongFocus) << "hovering with the wheel gives no focus";
        window_->setFocus();
        bar->setValue(bar->maximum() / 2);
        const int before = c.value();
        WheelDown(*c.widget);
        EXPECT_EQ(c.value(), before);
        EXPECT_GT(bar->value(), bar->maximum() / 2);

        c.widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(c.widget->hasFocus());
        const int scrolled = bar->value();
        WheelDown(*c.widget);
        EXPECT_NE(c.value(), before);
        EXPECT_EQ(bar->value(), scrolled);
    }
    // The page's own scroll bar still takes the wheel, and set up twice
    // the page scrolls a notch at a time as before.
    window_->setFocus();
    bar->setValue(0);
    WheelDown(*bar);
    const int one_notch = bar->value();
    EXPECT_GT(one_notch, 0);
    WheelScrollsPage(*area_);
    bar->setValue(0);
    WheelDown(*combo_);
    EXPECT_EQ(bar->value(), one_notch);
}

// A window larger than the screen scrolls its controls: the wheel over a
// combo box there scrolls too, and the area is no stop of Tab.
TEST(PageWheel, WindowThatScrollsOnASmallScreen) {
    EnsureQtApp();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    QComboBox* combo = Combo(nullptr);
    column->addWidget(combo);
    auto* tall = new QLabel("아래");
    tall->setMinimumHeight(600);
    column->addWidget(tall);
    ASSERT_TRUE(ScrollWhenLarger(window, QSize(300, 200)));
    window.show();
    QApplication::processEvents();
    auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    // Shown, the window gave the combo box the focus.
    combo->clearFocus();
    WheelDown(*combo);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace platform
