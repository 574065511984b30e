// The long list's view beside a QListView of uniform item sizes over the
// same rows, in the same place and size: the keys, clicks, wheel and
// scrolling choose the same rows and scroll the same way, and the two look
// the same to the pixel, for lists shorter and longer than the view, rows
// wider than it, and a view lower than a row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/QtTestApp.h"
#include "zu/core/BodyNames.h"
#include "zu/core/LongListView.h"

namespace zu {
namespace {

// What the screen shows inside a view's viewport, its edges aside (where
// the focus frame is drawn).
QImage OnScreen(const QAbstractItemView& view) {
    QWidget* window = view.window();
    constexpr int kEdge = 2;
    const QPoint at = view.viewport()->mapTo(window, QPoint(kEdge, kEdge));
    const QSize size = view.viewport()->size() - QSize(2 * kEdge, 2 * kEdge);
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The two views side by side in one window, each with its own copy of the
// rows, and a box that takes the keys while they are compared.
struct Pair {
    QWidget window;
    QStringListModel long_rows, list_rows;
    QLineEdit* box = new QLineEdit(&window);
    LongListView* long_view = new LongListView(&window);
    QListView* list_view = new QListView(&window);

    Pair(const QStringList& rows, QSize size, int widest_px) : long_rows(rows), list_rows(rows) {
        for (QListView* view : {static_cast<QListView*>(long_view), list_view}) {
            view->setUniformItemSizes(true);
            if (widest_px > 0) {
                auto* widest = new WidestRows(view);
                widest->SetWidest(widest_px);
                view->setItemDelegate(widest);
            }
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        long_view->setModel(&long_rows);
        list_view->setModel(&list_rows);
        long_view->setGeometry(QRect(QPoint(0, 0), size));
        list_view->setGeometry(QRect(QPoint(size.width() + 10, 0), size));
        box->setGeometry(0, size.height() + 10, 100, 20);
        window.resize(2 * size.width() + 20, size.height() + 40);
        platform::ShowActive(window);
        box->setFocus();
    }

    // Runs `act` on each view in turn, the view having the keys, and keeps
    // what the screen then shows of it.
    void Both(const std::function<void(QListView&)>& act) {
        for (QListView* view : {static_cast<QListView*>(long_view), list_view}) {
            view->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            act(*view);
            QApplication::processEvents();
            (view == long_view ? long_seen : list_seen) = OnScreen(*view);
        }
        box->setFocus();
        QApplication::processEvents();
    }
    QImage long_seen, list_seen;

    // What differs between the two, "" for nothing.
    std::string Differences() const {
        std::string out;
        const auto differ = [&out](const char* what, auto a, auto b) {
            if (a != b) out += std::string(what) + " " + std::to_string(a) + " != " + std::to_string(b) + "; ";
        };
        differ("current", long_view->currentIndex().row(), list_view->currentIndex().row());
        const QModelIndexList chosen_long = long_view->selectionModel()->selectedIndexes();
        const QModelIndexList chosen_list = list_view->selectionModel()->selectedIndexes();
        differ("selected", chosen_long.value(0).row(), chosen_list.value(0).row());
        for (const auto& [bar_long, bar_list] :
             {std::pair{long_view->verticalScrollBar(), list_view->verticalScrollBar()},
              std::pair{long_view->horizontalScrollBar(), list_view->horizontalScrollBar()}}) {
            differ("value", bar_long->value(), bar_list->value());
            differ("maximum", bar_long->maximum(), bar_list->maximum());
            differ("page", bar_long->pageStep(), bar_list->pageStep());
            differ("step", bar_long->singleStep(), bar_list->singleStep());
        }
        for (int row = 0; row < long_rows.rowCount(); row += std::max(1, long_rows.rowCount() / 7)) {
            const QRect a = long_view->visualRect(long_rows.index(row)), b = list_view->visualRect(list_rows.index(row));
            if (a != b) out += "rect of row " + std::to_string(row) + "; ";
        }
        for (const QPoint at : {QPoint(3, 3), QPoint(40, 30), QPoint(5, long_view->viewport()->height() - 2),
                                QPoint(long_view->viewport()->width() - 2, 50)}) {
            differ("row at", long_view->indexAt(at).row(), list_view->indexAt(at).row());
        }
        // The rows as the screen showed them with the keys in the view (the
        // pixels scrolled kept, the rows uncovered drawn), and each view as
        // drawn whole.
        if (long_seen != list_seen) out += "rows on the screen; ";
        if (long_view->grab().toImage() != list_view->grab().toImage()) out += "picture; ";
        return out;
    }
};

QStringList Rows(int count) {
    QStringList rows;
    for (int i = 0; i < count; ++i) rows << QString("%1 (2019 AB%2) 소행성").arg(i + 1).arg(i * 7);
    return rows;
}

void Press(QListView& view, int key) { platform::PressWindowKey(view, key); }

constexpr int kShortDoubleClickMs = 50;
// The double click's time made short while it stands, and put back after.
struct ShortDoubleClick {
    ShortDoubleClick() { QApplication::setDoubleClickInterval(kShortDoubleClickMs); }
    ~ShortDoubleClick() { QApplication::setDoubleClickInterval(kept_ms); }
    ShortDoubleClick(const ShortDoubleClick&) = delete;
    ShortDoubleClick& operator=(const ShortDoubleClick&) = delete;
    const int kept_ms = QApplication::doubleClickInterval();
};
// A view's scroll to the row clicked runs this long after the double click's
// time (Qt waits 100 ms more).
constexpr int kAfterTheScrollTimerMs = 150;

TEST(LongListView, ChoosesScrollsAndLooksAsAListOfRowsOfOneSize) {
    platform::EnsureQtApp();
    // A short double click keeps the waits after the clicks short.
    const ShortDoubleClick short_double_click;
    struct Case {
        const char* name;
        int rows;
        QSize size;
        int widest_px;  // 0: no wider rows
    };
    const Case cases[] = {
        {"no rows", 0, {272, 224}, 0},         {"one row", 1, {272, 224}, 0},
        {"fewer than fit", 5, {272, 224}, 0},  {"a hundred", 100, {272, 224}, 0},
        {"another height", 100, {272, 230}, 0}, {"a low view", 100, {272, 98}, 0},
        {"rows wider than the view", 300, {200, 150}, 420}, {"lower than a row", 40, {200, 12}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair(Rows(c.rows), c.size, c.widest_px);
        ASSERT_EQ(pair.Differences(), "") << "as shown";
        const std::vector<std::pair<const char*, int>> keys = {
            {"Down", Qt::Key_Down},       {"Down", Qt::Key_Down},         {"PageDown", Qt::Key_PageDown},
            {"PageDown", Qt::Key_PageDown}, {"End", Qt::Key_End},         {"PageUp", Qt::Key_PageUp},
            {"Up", Qt::Key_Up},           {"PageUp", Qt::Key_PageUp},     {"Right", Qt::Key_Right},
            {"PageUp", Qt::Key_PageUp},   {"PageUp", Qt::Key_PageUp},     {"Home", Qt::Key_Home},
            {"PageDown", Qt::Key_PageDown}, {"Left", Qt::Key_Left},       {"Up", Qt::Key_Up},
        };
        for (const auto& [name, pressed] : keys) {
            const int key = pressed;  // a lambda takes no structured binding in C++20
            pair.Both([key](QListView& v) { Press(v, key); });
            EXPECT_EQ(pair.Differences(), "") << "after " << name;
        }
        // Clicks on the first rows and the last one seen. A view scrolls to
        // the row clicked once the time of a double click is past: that is
        // waited for in the click's own step, so it never falls into a later
        // step of one view and not of the other on a slow build.
        for (const QPoint at : {QPoint(20, 20), QPoint(100, 5), QPoint(30, -3)}) {
            pair.Both([at](QListView& v) {
                platform::ClickWindowAt(*v.viewport(), {at.x(), at.y() < 0 ? v.viewport()->height() + at.y() : at.y()});
                platform::RunEventsFor(QApplication::doubleClickInterval() + kAfterTheScrollTimerMs);
            });
            EXPECT_EQ(pair.Differences(), "") << "after a click at " << at.x() << "," << at.y();
        }
        for (const int delta : {-120, -360, 240}) {
            pair.Both([delta](QListView& v) {
                const QPointF at(10, 10);
                QWheelEvent wheel(at, v.viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(v.viewport(), &wheel);
            });
            EXPECT_EQ(pair.Differences(), "") << "after the wheel turned " << delta;
        }
        for (const int row : {c.rows / 2, c.rows - 1, 2}) {
            for (const auto hint : {QAbstractItemView::PositionAtBottom, QAbstractItemView::PositionAtCenter,
                                    QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop}) {
                pair.Both([row, hint](QListView& v) { v.scrollTo(v.model()->index(row, 0), hint); });
                EXPECT_EQ(pair.Differences(), "") << "after row " << row << " was scrolled to by " << hint;
            }
        }
        pair.Both([](QListView& v) { v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->maximum()); });
        EXPECT_EQ(pair.Differences(), "") << "scrolled across";
        // The rows replaced by more.
        pair.Both([&c](QListView& v) { static_cast<QStringListModel*>(v.model())->setStringList(Rows(c.rows + 50)); });
        EXPECT_EQ(pair.Differences(), "") << "with the rows replaced";
    }
}

// A view of two million rows is ready at once, moves to its last row with
// End, shows it, and a click chooses the row clicked.
TEST(LongListView, TwoMillionRows) {
    platform::EnsureQtApp();
    class Numbers final : public LongListRows {
    public:
        int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2'100'000; }
        QVariant data(const QModelIndex& index, int role) const override {
            return role == Qt::DisplayRole ? QVariant(QString::number(index.row())) : QVariant();
        }
    } rows;
    QWidget window;
    auto* view = new LongListView(&window);
    view->setModel(&rows);
    view->setGeometry(0, 0, 272, 224);
    platform::ShowActive(window);
    view->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(view->currentIndex().row(), 0) << "a list given the keys starts from its first row";
    Press(*view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    Press(*view, Qt::Key_End);
    EXPECT_EQ(view->currentIndex().row(), 2'099'999);
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    const QModelIndex above = view->model()->index(2'099'995, 0);
    platform::ClickWindowAt(*view->viewport(), view->visualRect(above).center());
    EXPECT_EQ(view->currentIndex(), above);
    EXPECT_TRUE(view->selectionModel()->isSelected(above));
}

}  // namespace
}  // namespace zu
