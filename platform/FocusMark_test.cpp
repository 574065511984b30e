// The focus mark shows on every kind of control that takes the focus, on
// every background the programs paint, whether the focus came by Tab, by a
// click or with the opening of the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/FocusMark.h"
#include "platform/QtTestApp.h"

namespace platform {
namespace {

// The mark's width just outside the control.
constexpr int kRing = 2;

struct Background {
    const char* name;
    QColor colour;  // invalid: the window's own
};

// The backgrounds the programs paint controls on: the window's own, a white
// and a black page, the dark blue of a night sky, a mid grey and the
// selection's own colour.
const std::vector<Background>& Backgrounds() {
    static const std::vector<Background> backgrounds = {
        {"window", QColor()},           {"white", QColor(Qt::white)},       {"black", QColor(Qt::black)},
        {"night sky", QColor(0, 0, 64)}, {"grey", QColor(128, 128, 128)}, {"highlight", QColor(48, 140, 198)},
    };
    return backgrounds;
}

class FocusMarkTest : public ::testing::TestWithParam<Background> {
protected:
    void SetUp() override {
        EnsureQtApp();
        window_ = std::make_unique<QWidget>();
        if (GetParam().colour.isValid()) {
            QPalette palette = window_->palette();
            palette.setColor(QPalette::Window, GetParam().colour);
            window_->setPalette(palette);
            window_->setAutoFillBackground(true);
        }
        auto* grid = new QGridLayout(window_.get());
        auto add = [&](const char* name, QWidget* control) {
            control->setObjectName(name);
            const int n = static_cast<int>(controls_.size());
            grid->addWidget(control, n / 3, n % 3);
            controls_.push_back(control);
        };
        add("button", new QPushButton("적용"));
        auto* tool = new QToolButton;
        tool->setText("내년>");
        tool->setFocusPolicy(Qt::StrongFocus);
        add("tool button", tool);
        add("check box", new QCheckBox("음력"));
        add("option", new QRadioButton("혜성"));
        add("field", new QLineEdit("2026"));
        auto* combo = new QComboBox;
        combo->addItems({"기원후", "기원전"});
        add("drop-down", combo);
        auto* list = new QListWidget;
        list->addItems({"1P/Halley", "2P/Encke", "16P/Brooks"});
        list->setFixedHeight(80);
        add("list without a current row", list);
        auto* chosen = new QListWidget;
        chosen->addItems({"1P/Halley", "2P/Encke", "16P/Brooks"});
        chosen->setCurrentRow(1);
        chosen->setFixedHeight(80);
        add("list with a chosen row", chosen);
        auto* tree = new QTreeWidget;
        tree->setHeaderHidden(true);
        new QTreeWidgetItem(tree, QStringList("동양 별자리"));
        tree->setFixedHeight(80);
        add("tree", tree);
        auto* text = new QPlainTextEdit("*vu는 공개 프로그램입니다.");
        text->setReadOnly(true);
        text->setFixedHeight(80);
        add("text", text);
        auto* tabs = new QTabBar;
        tabs->addTab("오늘의 천문 현상");
        tabs->addTab("별 보기 좋은 때");
        add("tab bar", tabs);
        away_ = new QPushButton("닫기");
        grid->addWidget(away_, 9, 0);
        ShowActive(*window_);
    }
    void TearDown() override { window_.reset(); }

    QImage Picture() {
        QApplication::processEvents();
        return window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<QWidget> window_;
    std::vector<QWidget*> controls_;
    QPushButton* away_ = nullptr;
};

// Given the focus by the program (as a window opening does) or by Tab, each
// control changes visibly all round: at least as many pixels as its width
// and height together, in its place and the ring around it.
TEST_P(FocusMarkTest, EveryControlShowsTheFocus) {
    for (const bool by_tab : {false, true}) {
        for (QWidget* control : controls_) {
            const std::string name = control->objectName().toStdString() + (by_tab ? " by Tab" : " given");
            away_->setFocus(Qt::OtherFocusReason);
            const QImage before = Picture();
            if (by_tab) {
                // Tab from the control before it in the window's chain.
                control->previousInFocusChain()->setFocus(Qt::OtherFocusReason);
                QWidget* from = QApplication::focusWidget();
                ASSERT_NE(from, nullptr) << name;
                for (int step = 0; step < 40 && QApplication::focusWidget() != control; ++step)
                    PressWindowKey(*window_, Qt::Key_Tab);
            } else {
                control->setFocus(Qt::OtherFocusReason);
            }
            ASSERT_TRUE(control->hasFocus()) << name;
            const QImage after = Picture();
            const QRect place = control->geometry();
            const QRect ring = place.adjusted(-kRing, -kRing, kRing, kRing).intersected(after.rect());
            EXPECT_GE(SeenChanges(before, after, ring), place.width() + place.height()) << name;
            // Kept for a person to look at: each kind on the window's own background.
            if (!by_tab && !GetParam().colour.isValid()) {
                std::string file = "focus-mark-" + control->objectName().toStdString();
                std::replace(file.begin(), file.end(), ' ', '-');
                EXPECT_TRUE(after.save(QString::fromStdString(file + ".png"))) << file;
            }
        }
    }
}

// A text filling its window is marked all round too: where the ring would
// fall outside the window it lies just inside the text. A drawing that is
// the window's content takes the focus unmarked.
TEST(FocusMark, AControlFillingItsWindowAndTheWindowsContent) {
    EnsureQtApp();
    for (const bool content : {false, true}) {
        QWidget window;
        window.resize(300, 200);
        auto* text = new QPlainTextEdit("*vu는 공개 프로그램입니다.", &window);
        text->setGeometry(0, 40, 300, 160);
        auto* copy = new QPushButton("복사", &window);
        copy->setGeometry(200, 5, 90, 30);
        if (content) LeaveFocusUnmarked(*text);
        ShowActive(window);
        copy->setFocus();
        QApplication::processEvents();
        const FocusShown shown = FocusMarkOf(*text);
        if (content) {
            EXPECT_LT(shown.changed, shown.needed);
        } else {
            EXPECT_GE(shown.changed, shown.needed);
            const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The left, right and bottom edges carry the mark inside the text.
            const QRgb highlight = text->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
            EXPECT_EQ(picture.pixel(0, 120) & 0xFFFFFF, highlight);
            EXPECT_EQ(picture.pixel(299, 120) & 0xFFFFFF, highlight);
            EXPECT_EQ(picture.pixel(150, 199) & 0xFFFFFF, highlight);
        }
    }
}

// The inner line stands out from what lies under it: black on light, white
// on dark.
TEST(FocusMark, InnerLineStandsOutFromTheBackground) {
    EnsureQtApp();
    struct Row {
        QColor background;
        QRgb inner;
    };
    for (const Row& row : {Row{Qt::white, qRgb(0, 0, 0)}, Row{QColor(240, 240, 0), qRgb(0, 0, 0)},
                           Row{Qt::black, qRgb(255, 255, 255)}, Row{QColor(0, 0, 64), qRgb(255, 255, 255)}}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(row.background);
        QPainter painter(&image);
        PaintFocusMark(painter, image.rect(), QColor(48, 140, 198), row.background);
        painter.end();
        EXPECT_EQ(image.pixel(0, 10), QColor(48, 140, 198).rgb()) << row.background.name().toStdString();
        EXPECT_EQ(image.pixel(1, 10), row.inner) << row.background.name().toStdString();
        EXPECT_EQ(image.pixel(10, 10), row.background.rgb()) << row.background.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, FocusMarkTest, ::testing::ValuesIn(Backgrounds()),
                         [](const ::testing::TestParamInfo<Background>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace platform
