// The settings window: loading with the shortest number texts, the silent
// clamps of apply, the apply order and cancelling.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

#include "chart/ChartState.h"
#include "chart/StyleIndices.h"
#include "platform/QtFakes.h"
#include "platform/TextFile.h"
#include "skydata/Settings.h"
#include "ui/ClickLabel.h"
#include "ui/KeyTestSupport.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"
#include "zu/dialogs/SettingsWindow.h"

namespace zu {
namespace {

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { owner = std::make_unique<QWidget>(); }
    void TearDown() override {
        ResetToolWindows();
        owner.reset();
    }
    FrmSet& Open() { return static_cast<FrmSet&>(ShowToolWindow(ToolWindowId::FrmSet, owner.get())); }
    static std::string Text(const QLineEdit* box) { return box->text().toUtf8().toStdString(); }
    skydata::SettingsSnapshot& s() { return skydata::CurrentSettings(); }

    test::ProgramEnv p;
    RecordingChartHost host;
    std::unique_ptr<QWidget> owner;
};

TEST_F(SettingsWindowTest, LoadsShortestTextsAndTheNearestStarSize) {
    s().vmnonstellar = 8.1f;
    s().MapRefreshRate = 0;
    s().fcircle01 = "F:파인더";
    s().rotateang = 7.5;
    FrmSet& w = Open();
    EXPECT_EQ(w.windowTitle().toStdString(), "설정");
    EXPECT_EQ(Text(w.TxtKi), "8.1");
    EXPECT_EQ(Text(w.TxtLimit), "5.5");
    EXPECT_EQ(Text(w.txtAirEx), "0.28");
    EXPECT_EQ(Text(w.txtRefreshRate), "10");
    EXPECT_EQ(Text(w.TxtfName[0]), "파인더");
    EXPECT_FALSE(w.ChkLabel[0]->isChecked());
    EXPECT_TRUE(w.ChkLabel[1]->isChecked());
    EXPECT_EQ(Text(w.TxtRotate), "7.5");
    EXPECT_TRUE(w.Opt360[1]->isChecked());
    EXPECT_EQ(w.Combo1->currentText().toStdString(), "1.0");
    w.close();
    for (auto [sf, item] : {std::pair{0.25f, "0.2"}, std::pair{3.0f, "1.2"}, std::pair{0.0f, "0.2"}}) {
        s().sf = sf;
        FrmSet& again = Open();
        EXPECT_EQ(again.Combo1->currentText().toStdString(), item) << sf;
        again.close();
    }
}

TEST_F(SettingsWindowTest, TabsShowOneFrameInOnePlace) {
    FrmSet& w = Open();
    EXPECT_TRUE(w.Frame1[0]->isVisible());
    EXPECT_FALSE(w.Frame1[3]->isVisible());
    w.TabStrip1->setCurrentIndex(1);
    EXPECT_TRUE(w.Frame1[3]->isVisible());
    EXPECT_FALSE(w.Frame1[0]->isVisible());
    EXPECT_EQ(w.Frame1[3]->pos(), w.Frame1[0]->pos());
}

TEST_F(SettingsWindowTest, ApplyClampsSilently) {
    struct Row {
        const char* air;
        float air_kept;
        const char* limit;
        double limit_kept;
        const char* refresh;
        int refresh_kept;
        const char* finder;
        const char* finder_kept;
    };
    const Row rows[] = {{"-0.5", 0.28f, "12.5", 11, "0", 10, "0", "0.1"},
                        {"0", 0, "-1", -1, "61", 10, "75", "50"},
                        {"0.35", 0.35f, "11", 11, "", 10, "0.05", "0.05"},
                        {"0.28", 0.28f, "6", 6, "60", 60, "5.0", "5"}};
    for (const Row& row : rows) {
        FrmSet& w = Open();
        w.txtAirEx->setText(row.air);
        w.TxtLimit->setText(row.limit);
        w.txtRefreshRate->setText(row.refresh);
        w.TxtFSize[1]->setText(row.finder);
        w.ChkLabel[0]->setChecked(false);
        w.Opt360[0]->setChecked(true);
        w.CmdOK->click();
        EXPECT_EQ(s().AirExCoff, row.air_kept) << row.air;
        EXPECT_EQ(s().vmlimit, row.limit_kept) << row.limit;
        EXPECT_EQ(s().MapRefreshRate, row.refresh_kept) << row.refresh;
        EXPECT_EQ(s().fcircle10, row.finder_kept) << row.finder;
        EXPECT_EQ(s().fcircle01, "F:시야: 5.0도");
        EXPECT_FALSE(s().juchon);
        EXPECT_EQ(FindToolWindow(ToolWindowId::FrmSet), nullptr);
        EXPECT_TRUE(p.env.messages.shown.empty());
    }
}

TEST_F(SettingsWindowTest, UnchangedApplyStillRecomputesAndCancelDoesNothing) {
    FrmSet& w = Open();
    w.CmdOK->click();
    const std::vector<std::string> expected = {"BuildExtinctionTable", "PrecessMansionStars", "ComputeBscVectors(true)",
                                               "ComputeS2kVectors(true)", "CheckUserCatalogs", "SaveDefaultSettings",
                                               "ComputePaths", "ProjectPaths", "FormSet", "SetMapBox"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(std::filesystem::exists(p.user.path() / "Default.cfg"));

    host.calls.clear();
    const skydata::SettingsSnapshot before = s();
    FrmSet& cancelled = Open();
    cancelled.TxtLimit->setText("3");
    cancelled.CmdCancel->click();
    FrmSet& closed = Open();
    closed.TxtLimit->setText("3");
    closed.close();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(s().vmlimit, before.vmlimit);
    EXPECT_EQ(FindToolWindow(ToolWindowId::FrmSet), nullptr);
}

TEST_F(SettingsWindowTest, UserListsAreChosenOpenedAndEmptiedInTheDialogOnly) {
    const std::filesystem::path list = p.user.path() / "stars.UC";
    ASSERT_TRUE(platform::WriteTextFile(
        list, "<Header>\r\nCatalog Name=내 별들\r\nComments=설명\r\n</Header>\r\n<ObjectList>\r\n</ObjectList>\r\n"));
    FrmSet& w = Open();
    ASSERT_EQ(w.ListCat->count(), 2);
    EXPECT_EQ(w.ListCat->item(0)->text().toStdString(), "사용자 정의 목록: 내용 없음");
    EXPECT_EQ(w.ListCat->item(1)->text().toStdString(), "사용자 정의 목록: 내용 없음");
    EXPECT_FALSE(w.CmdSetPath->isEnabled());
    EXPECT_FALSE(w.CmdCAT[0]->isEnabled());

    w.TabStrip1->setCurrentIndex(3);
    EXPECT_EQ(w.ListCat->currentRow(), 0);
    EXPECT_EQ(w.LblCatName->text().toStdString(), "지정된 목록이 없음");
    EXPECT_TRUE(w.CmdSetPath->isEnabled());
    EXPECT_FALSE(w.CmdCAT[1]->isEnabled());
    w.CmdCAT[0]->click();
    EXPECT_TRUE(p.env.shell.opened.empty());

    p.env.files.answers.push_back(platform::FileChoice{list, 1});
    w.CmdSetPath->click();
    ASSERT_EQ(p.env.files.requests.size(), 1u);
    EXPECT_EQ(p.env.files.requests[0].title, "사용자 정의 목록 불러오기");
    EXPECT_EQ(p.env.files.requests[0].filter,
              "사용자 정의 목록 파일(*.UC)|*.UC|텍스트 문서(*.TXT)|*.TXT|모든 파일(*.*)|*.*");
    EXPECT_EQ(p.env.files.requests[0].name, "") << "an open dialog starts without a name";
    EXPECT_EQ(p.env.files.requests[0].folder, p.documents.path());
    EXPECT_EQ(w.ListCat->item(0)->text().toStdString(), "사용자 정의 목록: 내 별들");
    EXPECT_EQ(w.LblCatName->text().toStdString(), "내 별들");
    w.CmdCAT[0]->click();
    EXPECT_EQ(p.env.shell.opened, std::vector<std::string>{list.string()});
    EXPECT_EQ(w.ListCat->currentRow(), -1);
    EXPECT_FALSE(w.CmdSetPath->isEnabled());
    w.CmdOK->click();
    EXPECT_TRUE(s().usercatfile0is);
    EXPECT_EQ(s().usercatfile0, list.string());
    EXPECT_EQ(skydata::UserCatalogModule().Catalogs[0].Name, "내 별들");

    // Emptying slot 1 and cancelling keeps it; applying stores it empty.
    FrmSet& again = Open();
    EXPECT_EQ(again.ListCat->item(0)->text().toStdString(), "사용자 정의 목록: 내 별들");
    again.ListCat->setCurrentRow(0);
    again.CmdCAT[1]->click();
    EXPECT_EQ(again.ListCat->item(0)->text().toStdString(), "사용자 정의 목록: 내용 없음");
    again.CmdCancel->click();
    EXPECT_TRUE(s().usercatfile0is);
    FrmSet& third = Open();
    third.ListCat->setCurrentRow(0);
    third.CmdCAT[1]->click();
    third.CmdOK->click();
    EXPECT_FALSE(s().usercatfile0is);
    EXPECT_TRUE(std::filesystem::exists(list));
}

// The list's description is shown only: reached by Tab through the window's
// own focus chain, it takes no typing, and Tab goes on out of it.
TEST_F(SettingsWindowTest, UserListDescriptionIsReadOnlyAndTabLeavesIt) {
    FrmSet& w = Open();
    w.TabStrip1->setCurrentIndex(3);
    ui::test::ShowActive(w);
    const QString shown = w.TxtComment->toPlainText();
    ASSERT_TRUE(ui::test::TabTo(*w.ListCat, *w.TxtComment));
    platform::PressWindowKey(w, Qt::Key_X, QStringLiteral("x"));
    platform::PressWindowKey(w, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(w.TxtComment->toPlainText(), shown);
    QWidget* after = QApplication::focusWidget();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, w.TxtComment) << "Tab stayed in the description";
    EXPECT_EQ(after->window(), &w);
    // Shift+Tab comes back to it: it stays a stop of the chain.
    platform::PressWindowKey(w, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.TxtComment);
    w.CmdCancel->click();
}

// A file chosen as a user list that is mostly no text (here UTF-16) is said
// at once and not taken: the slot stays as it was.
TEST_F(SettingsWindowTest, AFileOfNoTextIsNotTakenAsAUserList) {
    const std::filesystem::path wide = p.user.path() / "wide.UC";
    std::string bytes;
    for (const char c : std::string("<Header>\r\nCatalog Name=x\r\n</Header>\r\n")) bytes += std::string{c, '\0'};
    ASSERT_TRUE(platform::WriteFileBytesAtomic(wide, bytes));
    FrmSet& w = Open();
    w.TabStrip1->setCurrentIndex(3);
    ASSERT_EQ(w.ListCat->currentRow(), 0);
    p.env.files.answers.push_back(platform::FileChoice{wide, 1});
    w.CmdSetPath->click();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].title, "사용자 정의 목록 불러오기");
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(p.env.messages.shown[0].text,
              platform::FullName(wide) + " 파일은 대부분 읽을 수 없어 사용자 정의 목록으로 읽지 않았습니다:\r\n" +
                  wide.string() + " 1행 읽을 수 없는 글자\r\n" + wide.string() + " 2행 읽을 수 없는 글자\r\n" +
                  wide.string() + " 3행 읽을 수 없는 글자\r\n" + wide.string() + " 4행 읽을 수 없는 글자");
    EXPECT_EQ(w.ListCat->item(0)->text().toStdString(), "사용자 정의 목록: 내용 없음");
    EXPECT_EQ(w.LblCatName->text().toStdString(), "지정된 목록이 없음");
    w.CmdOK->click();
    EXPECT_FALSE(s().usercatfile0is);
}

TEST_F(SettingsWindowTest, ColoursAndFontsAreEditedInTheTabAndAppliedTogether) {
    skydata::StyleTables& styles = skydata::StartupTables().Styles;
    const skydata::FontStyle grid0 = styles.GridFontTable[0];
    FrmSet& w = Open();

    // Right button on the horizon label: colour of the label and its line.
    p.env.colours.answers.push_back(platform::kRed);
    w.LblLine_MouseUp(0, 2);
    ASSERT_EQ(p.env.colours.requests.size(), 1u);
    EXPECT_EQ(p.env.colours.requests[0].initial, static_cast<platform::Colour>(styles.LineColorTable[0]));
    EXPECT_EQ(w.LineColours[0], static_cast<std::int32_t>(platform::kRed));
    EXPECT_EQ(w.LblLine[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Left button: the font dialog, preset with the label's font.
    p.env.fonts.answers.push_back(std::nullopt);
    w.LblLine_MouseUp(0, 1);
    ASSERT_EQ(p.env.fonts.requests.size(), 1u);
    EXPECT_EQ(p.env.fonts.requests[0].initial.name, grid0.FontName);
    // The ecliptic: its click opens the colour dialog, its mouse-up nothing.
    w.LblLine_Click(3);
    w.LblLine_MouseUp(3, 1);
    w.LblLine_MouseUp(3, 2);
    EXPECT_EQ(p.env.colours.requests.size(), 2u);
    EXPECT_EQ(p.env.fonts.requests.size(), 1u);
    // Headings open nothing.
    w.LblLine_Click(11);
    w.LblLine_Click(12);
    w.LblLine_MouseUp(11, 1);
    EXPECT_EQ(p.env.colours.requests.size(), 2u);
    EXPECT_EQ(p.env.fonts.requests.size(), 1u);
    // The boundary line's colour: the printed page draws the boundaries in
    // it, straight from the style table.
    const std::int32_t milky_way = styles.LineColorTable[chart::kMilkyWayColour];
    const std::int32_t boundary = styles.LineColorTable[chart::kBoundaryColour];
    ASSERT_NE(boundary, static_cast<std::int32_t>(platform::kBlue));
    p.env.colours.answers.push_back(platform::kBlue);
    w.LblLine_Click(chart::kBoundaryColour);
    EXPECT_EQ(styles.LineColorTable[chart::kBoundaryColour], boundary) << "nothing before the apply";
    // A layer font of 10.5 points is stored as 10.
    platform::FontSpec font;
    font.name = "DejaVu Sans";
    font.size_pt = 10.5;
    font.bold = true;
    p.env.fonts.answers.push_back(font);
    w.LblName_MouseUp(7, 1);
    // The background box changes nothing of the settings.
    w.Check1->setChecked(true);
    EXPECT_EQ(styles.LineColorTable[0], skydata::DefaultStyleTables().LineColorTable[0]);

    w.CmdOK->click();
    EXPECT_EQ(styles.LineColorTable[0], static_cast<std::int32_t>(platform::kRed));
    EXPECT_EQ(styles.GridFontTable[0].FontName, grid0.FontName);
    EXPECT_EQ(styles.GridFontTable[0].FontSize_pt, grid0.FontSize_pt);
    EXPECT_EQ(styles.LayerStyle[7].FontName, "DejaVu Sans");
    EXPECT_EQ(styles.LayerStyle[7].FontSize_pt, 10);
    EXPECT_TRUE(styles.LayerStyle[7].Bold);
    EXPECT_EQ(styles.LineColorTable[chart::kBoundaryColour], static_cast<std::int32_t>(platform::kBlue));
    EXPECT_EQ(styles.LineColorTable[chart::kMilkyWayColour], milky_way);
    EXPECT_EQ(styles.SpectralColors, skydata::DefaultStyleTables().SpectralColors);
}

// The colour tab shown and active, as a keyboard user reaches it.
FrmSet& OpenColourTab(FrmSet& w) {
    w.TabStrip1->setCurrentIndex(2);
    ui::test::ShowActive(w);
    return w;
}

// What the font and colour dialogs were opened with, in order.
std::vector<std::string> DialogsOpened(const platform::FakeFontDialog& fonts, const platform::FakeColourDialog& colours) {
    std::vector<std::string> opened;
    for (const auto& r : fonts.requests)
        opened.push_back("font " + r.initial.name + " " + std::to_string(r.initial.size_pt));
    for (const auto& r : colours.requests) opened.push_back("colour " + std::to_string(static_cast<long>(r.initial)));
    return opened;
}

// On every caption of the colour tab that edits something, the keys do what
// the mouse buttons do: Return, Enter and Space what the left button does
// (the font of a font row, the colour of the others), the context-menu key
// and Shift+F10 what the right button does (the colour of a font row,
// nothing elsewhere). Neither key closes the window through its default
// button.
TEST_F(SettingsWindowTest, ColourTabCaptionsAnswerTheKeysAsTheMouse) {
    struct Case {
        const char* control;
        int key;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButton button;  // that the key stands for
        const char* opens;       // "font", "colour" or ""
    } cases[] = {
        {"LblLine_0", Qt::Key_Return, Qt::NoModifier, Qt::LeftButton, "font"},
        {"LblLine_0", Qt::Key_Menu, Qt::NoModifier, Qt::RightButton, "colour"},
        {"LblLine_2", Qt::Key_F10, Qt::ShiftModifier, Qt::RightButton, "colour"},
        {"LblLine_5", Qt::Key_Space, Qt::NoModifier, Qt::LeftButton, "colour"},
        {"LblLine_5", Qt::Key_Menu, Qt::NoModifier, Qt::RightButton, ""},
        {"LblName_7", Qt::Key_Enter, Qt::KeypadModifier, Qt::LeftButton, "font"},
        {"LblName_7", Qt::Key_Menu, Qt::NoModifier, Qt::RightButton, "colour"},
        {"LblSky_0", Qt::Key_Return, Qt::NoModifier, Qt::LeftButton, "colour"},
        {"LblSky_0", Qt::Key_F10, Qt::ShiftModifier, Qt::RightButton, ""},
        {"LGROUND", Qt::Key_Return, Qt::NoModifier, Qt::LeftButton, "colour"},
        {"LblFind", Qt::Key_Space, Qt::NoModifier, Qt::LeftButton, "colour"},
        {"LblStar_6", Qt::Key_Return, Qt::NoModifier, Qt::LeftButton, "colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " key " + std::to_string(c.key));
        std::vector<std::string> opened[2];
        for (const bool by_key : {false, true}) {
            p.env.fonts.requests.clear();
            p.env.colours.requests.clear();
            FrmSet& w = OpenColourTab(Open());
            auto* label = w.findChild<ui::ClickLabel*>(c.control);
            ASSERT_NE(label, nullptr);
            if (by_key) {
                // Reached through the window's own focus chain.
                ASSERT_TRUE(ui::test::TabTo(*w.Check1, *label));
                platform::PressWindowKey(w, c.key, c.key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                                         c.modifiers);
            } else {
                const QPointF at = QRectF(label->rect()).center();
                QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), c.button, c.button,
                                  Qt::NoModifier);
                QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), c.button, Qt::NoButton,
                                    Qt::NoModifier);
                QApplication::sendEvent(label, &press);
                QApplication::sendEvent(label, &release);
            }
            opened[by_key] = DialogsOpened(p.env.fonts, p.env.colours);
            EXPECT_TRUE(w.isVisible()) << (by_key ? "the key" : "the mouse") << " closed the window";
            w.CmdCancel->click();
            QApplication::processEvents();
        }
        EXPECT_EQ(opened[1], opened[0]);
        ASSERT_EQ(opened[1].size(), *c.opens ? 1u : 0u);
        if (*c.opens) {
            EXPECT_TRUE(opened[1][0].starts_with(c.opens)) << opened[1][0];
        }
    }
}

// Each caption that edits something shows the focus when it has it, on the
// black background of the tab and on a dark night sky behind it, and
// nothing else of the tab is a stop of Tab but the background box.
TEST_F(SettingsWindowTest, ColourTabCaptionsShowTheFocus) {
    FrmSet& w = OpenColourTab(Open());
    for (const bool sky : {false, true}) {
        SCOPED_TRACE(sky ? "on a dark sky" : "on black");
        chart::Chart().SkyBackColor = platform::Rgb(10, 20, 60);
        w.Check1->setChecked(sky);
        QApplication::processEvents();
        int captions = 0;
        for (QWidget* control : w.Frame1[1]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!(control->focusPolicy() & Qt::TabFocus)) continue;
            if (control == w.Check1) continue;
            ++captions;
            ASSERT_NE(dynamic_cast<ui::ClickLabel*>(control), nullptr) << control->objectName().toStdString();
            const platform::FocusShown shown = platform::FocusMarkOf(*control);
            EXPECT_GE(shown.changed, shown.needed) << control->objectName().toStdString();
        }
        EXPECT_EQ(captions, 11 + 11 + 6 + 2 + 7) << "the line, layer, sky, ground, finder and star captions";
    }
    w.CmdCancel->click();
}

// Every font row of the tab, opened in the font seam's own dialog and closed
// with 확인 untouched, leaves its font as it was, for each family of the table
// in each style: the settings file saved after the window's 확인 is byte for
// byte the one saved when no row was opened.
TEST_F(SettingsWindowTest, FontRowsClosedUntouchedLeaveTheFontsAndTheFile) {
    platform::UntouchedQtFontDialog untouched;
    platform::Env().fonts = &untouched;
    skydata::StyleTables& styles = skydata::StartupTables().Styles;
    const std::filesystem::path file = p.user.path() / skydata::kDefaultSettingsFileName;
    const auto saved = [&] {
        EXPECT_TRUE(skydata::SaveDefaultSettings(p.user.path()));
        return test::ReadBytes(file);
    };
    for (const char* family : platform::kFontTestFamilies) {
        for (const platform::FontTestStyle& kind : platform::kFontTestStyles) {
            SCOPED_TRACE(std::string(family) + ", " + kind.name);
            std::int32_t size = 8;
            for (skydata::FontStyle& font : styles.GridFontTable)
                font = skydata::FontStyle{family, size++, font.Color, kind.bold, kind.italic};
            for (skydata::FontStyle& font : styles.LayerStyle)
                font = skydata::FontStyle{family, size++, font.Color, kind.bold, kind.italic};
            const skydata::StyleTables before = styles;
            Open().CmdOK->click();
            const std::string control = saved();

            FrmSet& w = Open();
            untouched.opened.clear();
            for (int row = 0; row < skydata::kGridFontCount; ++row) w.LblLine_MouseUp(row, 1);
            for (int row = 0; row < skydata::kLayerStyleCount; ++row) w.LblName_MouseUp(row, 1);
            ASSERT_EQ(untouched.opened.size(),
                      static_cast<std::size_t>(skydata::kGridFontCount + skydata::kLayerStyleCount));
            for (const platform::UntouchedQtFontDialog::Opened& shown : untouched.opened) {
                EXPECT_EQ(shown.bold, kind.bold) << shown.style;
                EXPECT_EQ(shown.size_pt, shown.initial.size_pt) << shown.style;
            }
            w.CmdOK->click();
            for (int i = 0; i < skydata::kGridFontCount; ++i) {
                const skydata::FontStyle &a = styles.GridFontTable[i], &b = before.GridFontTable[i];
                EXPECT_TRUE(a.FontName == b.FontName && a.FontSize_pt == b.FontSize_pt && a.Bold == b.Bold &&
                            a.Italic == b.Italic)
                    << "grid font " << i << ": " << a.FontName << " " << a.FontSize_pt << (a.Bold ? " bold" : "")
                    << (a.Italic ? " italic" : "");
            }
            for (int i = 0; i < skydata::kLayerStyleCount; ++i) {
                const skydata::FontStyle &a = styles.LayerStyle[i], &b = before.LayerStyle[i];
                EXPECT_TRUE(a.FontName == b.FontName && a.FontSize_pt == b.FontSize_pt && a.Bold == b.Bold &&
                            a.Italic == b.Italic)
                    << "layer font " << i << ": " << a.FontName << " " << a.FontSize_pt << (a.Bold ? " bold" : "")
                    << (a.Italic ? " italic" : "");
            }
            EXPECT_EQ(saved(), control);
        }
    }
}

// Contrast ratio of two colours by WCAG 2 (relative luminance of the
// linearised sRGB channels): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every caption of the colour tab can be read (WCAG AA, contrast 4.5): one
// whose colour is too dark or too light for the tab's background stands on a
// backing of its own, and keeps its colour as the value it shows.
TEST_F(SettingsWindowTest, EveryCaptionOfTheColourTabCanBeRead) {
    FrmSet& w = Open();
    QGroupBox* tab = w.Frame1[1];
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QColor background = tab->palette().color(QPalette::Window);
        int captions = 0;
        for (QWidget* caption : tab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QLabel*>(caption) && !qobject_cast<QCheckBox*>(caption)) continue;
            ++captions;
            const QColor text = caption->palette().color(QPalette::WindowText);
            const QColor behind = caption->autoFillBackground() ? caption->palette().color(QPalette::Window) : background;
            EXPECT_GE(ContrastRatio(text, behind), 4.5)
                << caption->objectName().toStdString() << " " << text.name().toStdString() << " on "
                << behind.name().toStdString();
        }
        EXPECT_EQ(captions, 41) << "every label and the box of the tab";
    };
    check("the default colours on black");
    // The night sky is black: its caption keeps black text on a backing.
    EXPECT_EQ(w.LblSky[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(w.LblSky[0]->autoFillBackground());
    EXPECT_FALSE(w.LblStar[2]->autoFillBackground()) << "white on black needs no backing";

    p.env.colours.answers.push_back(platform::Rgb(0, 0, 40));
    w.LblName_MouseUp(7, 2);
    EXPECT_EQ(w.LblName[7]->palette().color(QPalette::WindowText), QColor(0, 0, 40));
    check("a dark colour picked");

    chart::Chart().SkyBackColor = platform::Rgb(63, 187, 239);
    w.Check1->setChecked(true);
    check("the daytime sky behind");
    w.Check1->setChecked(false);
    check("black again");
}

}  // namespace
}  // namespace zu
