// The main window on a screen of two device pixels per pixel: this test
// program's Qt scales by 2 (QT_SCALE_FACTOR), as a HiDPI screen does. The
// chart is drawn at the screen's resolution and shown without scaling; its
// places, the pick, the mouse and the rubber band stay in pixels; a saved
// picture and the clipboard keep the chart's size in pixels.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/ChartState.h"
#include "chart/screen/DrawMap.h"
#include "platform/ImageSurface.h"
#include "platform/QtTestApp.h"
#include "skydata/Settings.h"
#include "zu/core/MainState.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/main/ChartWidget.h"
#include "zu/main/Form1.h"
#include "zu/main/Startup.h"

namespace zu {
namespace {

namespace fs = std::filesystem;

// Set before the application object is made (gtest's main runs after the
// program's static objects): every window is on a screen of ratio 2.
const bool kScreenOfRatio2 = qputenv("QT_SCALE_FACTOR", "2");

class HiDpiChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kScreenOfRatio2);
        form.reset(InitProgram(nullptr));
        ASSERT_NE(form, nullptr);
        const QSize size = Size();
        form->resize(size);
        platform::RunEventsUntil([&] { return form->isVisible() && form->size() == size; });
        ASSERT_EQ(form->devicePixelRatioF(), 2);
    }
    void TearDown() override {
        form.reset();
        ResetToolWindows();
    }
    // The window's size: on a desktop, whose window manager keeps a window
    // inside the screen, no more than the screen (of half its pixels across
    // at this ratio) holds with a frame round it.
    static QSize Size() {
        const QSize size(700, 500);
        if (platform::OnOffscreenPlatform()) return size;
        constexpr int kFrameRoom = 64;
        return size.boundedTo(QGuiApplication::primaryScreen()->availableSize() - QSize(kFrameRoom, kFrameRoom));
    }
    ChartWidget& Picture() { return *form->Picture1; }
    // The mouse as the window system reports it, at `at` in the chart's
    // pixels (halves are device pixels).
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at) {
        QWidget* window = form.get();
        const QPointF local = Picture().mapTo(window, at);
        qt_handleMouseEvent(window->windowHandle(), local, window->mapToGlobal(local), held, button, type,
                            Qt::NoModifier, 0);
        QCoreApplication::processEvents();
    }
    static QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

    test::ProgramEnv p;
    test::TempFolder files;
    std::unique_ptr<Form1> form;
};

TEST_F(HiDpiChartTest, TheChartIsDrawnAndShownAtTheScreensResolution) {
    form->SetMapBox();
    platform::ImageSurface& surface = Picture().Surface();
    EXPECT_EQ(surface.PixelRatio(), 2);
    EXPECT_EQ(surface.PixelWidth(), Picture().width());
    EXPECT_EQ(surface.PixelHeight(), Picture().height());
    EXPECT_EQ(surface.Image().size(), 2 * Picture().size());
    ASSERT_GT(chart::ScreenObjectCount(), 100u);
    for (const chart::ScreenObject& o : chart::Chart().ScreenObjects) {
        ASSERT_GE(o.X, 0) << o.KeyText();
        ASSERT_LE(o.X, Picture().width()) << o.KeyText();
        ASSERT_GE(o.Y, 0) << o.KeyText();
        ASSERT_LE(o.Y, Picture().height()) << o.KeyText();
    }
    // What the widget shows is the surface's image, device pixel for device
    // pixel.
    const QImage shown = Picture().grab().toImage();
    EXPECT_EQ(shown.size(), 2 * Picture().size());
    EXPECT_EQ(Rgb32(shown), Rgb32(surface.Image()));
}

// The window put on a screen of another device pixel ratio (here: a chart
// last drawn for a ratio of 1 when the screen of ratio 2 is announced): the
// surface takes the screen's ratio and the chart is drawn anew.
TEST_F(HiDpiChartTest, AScreenOfAnotherRatioRedrawsTheChartAtIt) {
    platform::ImageSurface& surface = Picture().Surface();
    surface.Resize(Picture().width(), Picture().height(), 1);
    const std::int64_t draws = AppState().DrawCount;
    QEvent change(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(&Picture(), &change);
    EXPECT_EQ(surface.PixelRatio(), 2);
    EXPECT_EQ(surface.Image().size(), 2 * Picture().size());
    EXPECT_EQ(AppState().DrawCount, draws + 1);
    // The same screen announced again draws nothing more.
    QCoreApplication::sendEvent(&Picture(), &change);
    EXPECT_EQ(AppState().DrawCount, draws + 1);
}

// A pointer on the second device pixel of a chart pixel is on that pixel:
// the band starts and ends on the pixels under the pointer and covers their
// device pixels, as a line of the chart would.
TEST_F(HiDpiChartTest, TheRubberBandLiesOnThePixelsUnderThePointer) {
    form->SetMapBox();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {101.5, 81.5});
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {160.5, 81.5});
    ASSERT_TRUE(Picture().RubberBandVisible());
    EXPECT_EQ(Picture().RubberBand(), QLine(101, 81, 160, 81));

    const QImage shown = Rgb32(Picture().grab().toImage());
    const QImage chart = Rgb32(Picture().Surface().Image());
    int rows_with_band[2] = {0, 0};
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == chart.pixel(x, y)) continue;
            ASSERT_TRUE(y == 162 || y == 163) << "band at device pixel " << x << "," << y;
            ASSERT_GE(x, 202) << "band at device pixel " << x << "," << y;
            ASSERT_LE(x, 321) << "band at device pixel " << x << "," << y;
            ++rows_with_band[y - 162];
        }
    }
    EXPECT_GT(rows_with_band[0], 20);
    EXPECT_EQ(rows_with_band[0], rows_with_band[1]) << "both device rows of the chart's row";
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {160.5, 81.5});
    EXPECT_FALSE(Picture().RubberBandVisible());
}

TEST_F(HiDpiChartTest, ARightClickPicksTheStarUnderThePointer) {
    form->SetMapBox();
    const chart::ScreenObject* star = nullptr;
    for (const chart::ScreenObject& o : chart::Chart().ScreenObjects)
        if (o.Key.kind == chart::ObjectKind::BrightStar && o.X > 20 && o.Y > 20 && o.X < Picture().width() - 20 &&
            o.Y < Picture().height() - 20)
            star = &o;
    ASSERT_NE(star, nullptr);
    const std::string key = star->KeyText();
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {star->X + 0.5, star->Y + 0.5});
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {star->X + 0.5, star->Y + 0.5});
    EXPECT_EQ(form->PressX, star->X);
    EXPECT_EQ(form->PressY, star->Y);
    EXPECT_NE(std::find(form->PickList.begin(), form->PickList.end(), key), form->PickList.end()) << key;
}

// The picture saved and the one copied are the chart in its size in pixels,
// as drawn on a screen of one device pixel per pixel; saving leaves the
// drawn objects of the screen's chart for the pick.
TEST_F(HiDpiChartTest, PicturesAndTheClipboardKeepTheChartsSizeInPixels) {
    form->SetMapBox();
    const std::vector<chart::ScreenObject> objects = chart::Chart().ScreenObjects;
    p.env.files.answers.push_back(platform::FileChoice{files.path() / "chart.PNG", 1});
    form->Dispatch("mnuPSave");
    form->Dispatch("mnuClip");
    ASSERT_TRUE(p.env.messages.shown.empty()) << p.env.messages.shown[0].text;
    const QImage saved(QString::fromStdString((files.path() / "chart.PNG").string()));
    ASSERT_EQ(saved.size(), Picture().size());
    ASSERT_EQ(p.env.clipboard.image.size(), Picture().size());
    EXPECT_EQ(Rgb32(saved), Rgb32(p.env.clipboard.image));

    ASSERT_EQ(chart::Chart().ScreenObjects.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(chart::Chart().ScreenObjects[i].KeyText(), objects[i].KeyText()) << i;
        EXPECT_EQ(chart::Chart().ScreenObjects[i].X, objects[i].X) << i;
        EXPECT_EQ(chart::Chart().ScreenObjects[i].Y, objects[i].Y) << i;
    }
    // The chart of the screen drawn on a surface of one device pixel per
    // pixel.
    const skydata::SettingsSnapshot& settings = skydata::CurrentSettings();
    chart::ChartView view;
    chart::SetChartView(view, settings, AppState().LocalSiderealTime, settings.ViewCenterX,
                        settings.ViewCenterY, settings.ViewFOV);
    platform::ImageSurface one(Picture().width(), Picture().height());
    chart::DrawMap(one, view, chart::ModuleSources());
    EXPECT_EQ(Rgb32(saved), Rgb32(one.Image()));
}

}  // namespace
}  // namespace zu
