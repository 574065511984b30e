// The print dialog and its jobs through the platform seams: documents are
// recorded on recording pages, messages and the file dialog are scripted.
#include "zu/print/FrmPrint.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/paper/PrintLayers.h"
#include "platform/RecordingSurface.h"
#include "skydata/Settings.h"
#include "zu/core/ChartHost.h"
#include "zu/core/RecordingChartHost.h"
#include "zu/core/MainState.h"
#include "zu/core/TestSupport.h"
#include "zu/core/ToolWindows.h"

namespace zu {
namespace {

std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// Each test starts with an equatorial screen chart, two scripted printers, and a shown dialog
// built with no owner.
class FrmPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        skydata::SettingsSnapshot& s = skydata::CurrentSettings();
        s.ViewCoordSys = std::string(1, 'e');
        s.ViewCenterX = 83.6;
        s.ViewCenterY = -5;
        s.ViewFOV = 60;
        s.CurrentJD = 2451545.0;
        // The printer list becomes "Laser", "Inkjet", then the PDF entry at index 2.
        p.env.printing.printers = {"Laser", "Inkjet"};
        dialog = std::make_unique<FrmPrint>(nullptr);
        dialog->show();
    }
    void TearDown() override { dialog.reset(); }

    std::size_t Documents() const { return p.env.printing.documents.size(); }
    const platform::RecordingSurface& Page(std::size_t i) const {
        // The scripted printing service records each started document with its page. This cast
        // holds only while new_page makes recording pages.
        return static_cast<const platform::RecordingSurface&>(*p.env.printing.documents.at(i)->page);
    }
    bool PagePrinted(std::size_t i, const std::string& text) const {
        // A recording page notes text as Print "text", so a title shows as one such call.
        const std::string call = std::string("Print \"").append(text).append("\"");
        for (const std::string& c : Page(i).Calls())
            if (c == call) return true;
        return false;
    }
    void Click(const char* copies) {
        // Sets the copy count and presses the print button directly, without a real click.
        dialog->TxtPNum->setText(QString::fromUtf8(copies));
        dialog->CmdPrint_Click(0);
    }

    // Panel 4 of the status bar as the job wrote it, in order.
    std::vector<std::string> Panel4() const {
        std::vector<std::string> texts;
        for (const std::string& call : host.calls)
            if (call.rfind("SetStatusText(", 0) == 0) texts.push_back(call.substr(14, call.size() - 15));
        return texts;
    }

    test::ProgramEnv p;
    RecordingChartHost host;
    std::unique_ptr<FrmPrint> dialog;
};

TEST_F(FrmPrintTest, ControlsAsDesigned) {
    EXPECT_EQ(S(dialog->windowTitle()), "인쇄");
    // 4500 twips at 15 twips a pixel.
    EXPECT_EQ(dialog->width(), 300);
    EXPECT_EQ(S(dialog->Label1[5]->text()), "프린터: ");
    EXPECT_EQ(S(dialog->Label1[3]->text()), "인쇄 방법: ");
    EXPECT_EQ(S(dialog->Label1[0]->text()), "zu 이름: ");
    EXPECT_EQ(S(dialog->Label1[1]->text()), "인쇄 매수: ");
    EXPECT_EQ(S(dialog->Label1[2]->text()), " 매");
    EXPECT_EQ(S(dialog->Option1[0]->text()), "온하늘 zu 전용");
    EXPECT_EQ(S(dialog->Option1[0]->toolTip()), "지평좌표를 기준으로 온하늘 zu를 인쇄합니다.");
    EXPECT_EQ(S(dialog->Option1[1]->text()), "범용 인쇄 환경");
    EXPECT_EQ(S(dialog->Option1[1]->toolTip()), "화면에 그려진 것을 그대로 인쇄합니다.");
    EXPECT_TRUE(dialog->Option1[1]->isChecked());
    EXPECT_EQ(S(dialog->TxtPName->text()), "zu");
    EXPECT_EQ(dialog->TxtPName->maxLength(), 25);
    EXPECT_EQ(S(dialog->TxtPNum->text()), "1");
    EXPECT_EQ(dialog->TxtPNum->maxLength(), 2);
    EXPECT_EQ(S(dialog->CmdPrint[0]->text()), "인쇄");
    EXPECT_TRUE(dialog->CmdPrint[0]->isDefault());
    EXPECT_EQ(S(dialog->CmdPrint[1]->text()), "취소");
    // Twips(1080, 120, 3255, 300) divided by 15.
    EXPECT_EQ(dialog->Combo2->geometry(), QRect(72, 8, 217, 20));
    EXPECT_EQ(dialog->CmdPrint[1]->geometry(), QRect(208, 128, 73, 25));
    // Tab order.
    const QWidget* order[] = {dialog->Combo2, dialog->Option1[0], dialog->Option1[1], dialog->TxtPName,
                              dialog->TxtPNum, dialog->CmdPrint[0], dialog->CmdPrint[1]};
    // Steps along the focus chain past widgets that take no Tab focus, such as the labels, to the
    // next Tab stop.
    const auto nextTabStop = [](const QWidget* w) {
        QWidget* next = w->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        return next;
    };
    // Each control must be followed by the next one in the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << i;
    // For a person to look at.
    dialog->grab().save("frmprint.png");
}

TEST_F(FrmPrintTest, PrinterListEndsWithThePdfFile) {
    // Two printers and the PDF entry.
    ASSERT_EQ(dialog->Combo2->count(), 3);
    EXPECT_EQ(S(dialog->Combo2->itemText(0)), "Laser");
    EXPECT_EQ(S(dialog->Combo2->itemText(2)), "PDF 파일로 저장");
    // With no printers, the refreshed list holds only the PDF entry, and no message is shown.
    p.env.printing.printers.clear();
    dialog->Form_Load();
    ASSERT_EQ(dialog->Combo2->count(), 1);
    EXPECT_EQ(S(dialog->Combo2->itemText(0)), "PDF 파일로 저장");
    EXPECT_TRUE(p.env.messages.shown.empty());
}

TEST_F(FrmPrintTest, DefaultsPrintOneCopyOfTheScreenChartTitledZu) {
    // Picks the second printer; all other fields stay as Form_Load set them.
    dialog->Combo2->setCurrentIndex(1);
    dialog->CmdPrint_Click(0);
    ASSERT_EQ(Documents(), 1u);
    const auto& document = *p.env.printing.documents[0];
    EXPECT_EQ(document.target.printer, "Inkjet");
    EXPECT_TRUE(document.target.pdf.empty());
    EXPECT_TRUE(document.sent);
    EXPECT_TRUE(PagePrinted(0, "zu"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The job writes its progress text first, then its done text.
    EXPECT_EQ(Panel4(), (std::vector<std::string>{"zu 인쇄하는 중...", "완료"}));
    EXPECT_EQ(S(dialog->windowTitle()), "인쇄");
    EXPECT_TRUE(p.env.messages.shown.empty());
}

TEST_F(FrmPrintTest, CopiesTextGivesTheNumberOfDocuments) {
    struct Case {
        const char* text;
        std::size_t documents;
    };
    // Fractions are floored, and text with no positive leading number prints nothing. Every case
    // closes the dialog.
    for (const Case& c : {Case{"2", 2}, Case{"0", 0}, Case{"", 0}, Case{"-1", 0}, Case{"1.5", 1}, Case{"x", 0},
                          Case{"99", 99}}) {
        p.env.printing.documents.clear();
        // Each click accepts and hides the dialog, so it is shown again for every case.
        dialog->show();
        Click(c.text);
        EXPECT_EQ(Documents(), c.documents) << c.text;
        EXPECT_FALSE(dialog->isVisible()) << c.text;
    }
}

TEST_F(FrmPrintTest, StatusAndCaptionWhileAPageIsDrawn) {
    std::string captionDuring, panelDuring;
    auto recording = p.env.printing.new_page;
    // Wraps the page factory so the caption and panel 4 are read while the job is running.
    p.env.printing.new_page = [&] {
        captionDuring = S(dialog->windowTitle());
        panelDuring = Panel4().empty() ? "" : Panel4().back();
        return recording();
    };
    dialog->CmdPrint_Click(0);
    EXPECT_EQ(captionDuring, "인쇄 - zu 인쇄하는 중...");
    EXPECT_EQ(panelDuring, "zu 인쇄하는 중...");
    ASSERT_FALSE(Panel4().empty());
    EXPECT_EQ(Panel4().back(), "완료");
    EXPECT_EQ(S(dialog->windowTitle()), "인쇄");
}

TEST_F(FrmPrintTest, AFailedJobIsReportedAndStopsTheCopies) {
    // Starting a document fails, so no page is made.
    p.env.printing.fail_start = true;
    Click("3");
    // Three copies were asked for, but the loop stops at the first failure, so only one message
    // appears.
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].title, "인쇄 오류");
    EXPECT_EQ(p.env.messages.shown[0].text, "프린터가 설치되어 있지 않거나, 설치된 프린터에 문제가 있습니다.");
    ASSERT_FALSE(Panel4().empty());
    EXPECT_EQ(Panel4().back(), "인쇄 오류");
    EXPECT_EQ(S(dialog->windowTitle()), "인쇄");

    // A document the printer cannot finish.
    p.env.printing.fail_start = false;
    p.env.printing.fail_end = true;
    p.env.messages.shown.clear();
    dialog->show();
    Click("2");
    // The first copy's document was started; failing to end it stops the second copy.
    EXPECT_EQ(Documents(), 1u);
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, "프린터가 설치되어 있지 않거나, 설치된 프린터에 문제가 있습니다.");
    ASSERT_FALSE(Panel4().empty());
    EXPECT_EQ(Panel4().back(), "인쇄 오류");
}

// A page that fails whenever it draws a circle.
class FailingPage final : public platform::Surface {
protected:
    double Width() const override { return 211; }
    double Height() const override { return 297; }
    void PaintAll(platform::Colour) override {}
    void DrawLine(double, double, double, double, platform::Colour) override {}
    void DrawBox(double, double, double, double, platform::Colour, bool) override {}
    void DrawEllipse(double, double, double, double, platform::Colour) override {
        throw std::runtime_error("circle");
    }
    void DrawPoint(double, double, platform::Colour) override {}
    void DrawPolygon(const std::vector<platform::PointF>&) override {}
    void DrawText(double, double, const std::string&) override {}
    void DrawPicture(const QImage&, double, double) override {}
    // Two units a character, so text measurement still works on this page.
    double LineWidth(const std::string& line) const override { return 2.0 * static_cast<double>(line.size()); }
    double LineHeight() const override { return 4; }
};

TEST_F(FrmPrintTest, APageThatFailsWhileDrawnIsNotSent) {
    // The page throws when the chart draws a circle.
    p.env.printing.new_page = [] { return std::make_unique<FailingPage>(); };
    Click("2");
    ASSERT_EQ(Documents(), 1u);
    // The exception leaves the job before End, so the document is never ended.
    EXPECT_FALSE(p.env.printing.documents[0]->ended);
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].title, "인쇄 오류");
    // The caught exception's text follows the drawing error text on a second line.
    EXPECT_EQ(p.env.messages.shown[0].text, "인쇄하는 중에 오류가 생겼습니다.\ncircle");
    EXPECT_EQ(Panel4(), (std::vector<std::string>{"zu 인쇄하는 중...", "인쇄 오류"}));
}

TEST_F(FrmPrintTest, AllSkyPrintLeavesTheScreenChartEquatorial) {
    dialog->Option1[0]->setChecked(true);
    dialog->CmdPrint_Click(0);
    ASSERT_EQ(Documents(), 1u);
    EXPECT_TRUE(PagePrinted(0, "온하늘 zu-zu"));
    // The all-sky page is drawn from its own view; the screen chart's frame setting stays
    // equatorial.
    EXPECT_EQ(skydata::CurrentSettings().ViewCoordSys, "e");

    // Also when the job throws.
    p.env.printing.new_page = []() -> std::unique_ptr<platform::Surface> { throw std::runtime_error("no page"); };
    dialog->show();
    dialog->Option1[0]->setChecked(true);
    dialog->CmdPrint_Click(0);
    EXPECT_EQ(skydata::CurrentSettings().ViewCoordSys, "e");
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, "인쇄하는 중에 오류가 생겼습니다.\nno page");
}

// A page that notes the chart frame setting whenever it draws.
class FrameWatchingPage final : public platform::Surface {
public:
    // The vector is held by reference and must outlive the page.
    explicit FrameWatchingPage(std::vector<std::string>& seen) : seen_(seen) {}

protected:
    double Width() const override { return 211; }
    double Height() const override { return 297; }
    void PaintAll(platform::Colour) override { Note(); }
    void DrawLine(double, double, double, double, platform::Colour) override { Note(); }
    void DrawBox(double, double, double, double, platform::Colour, bool) override { Note(); }
    void DrawEllipse(double, double, double, double, platform::Colour) override { Note(); }
    void DrawPoint(double, double, platform::Colour) override { Note(); }
    void DrawPolygon(const std::vector<platform::PointF>&) override { Note(); }
    void DrawText(double, double, const std::string&) override { Note(); }
    void DrawPicture(const QImage&, double, double) override { Note(); }
    double LineWidth(const std::string& line) const override { return 2.0 * static_cast<double>(line.size()); }
    double LineHeight() const override { return 4; }

private:
    // Records the frame setting at the moment of each drawing call.
    void Note() { seen_.push_back(skydata::CurrentSettings().ViewCoordSys); }
    std::vector<std::string>& seen_;
};

// The dialog prints the pages the printed-chart tests check, those of
// chart::ScreenPrintView and chart::AllSkyPrintView for the chart on the
// screen, the all-sky one through its job PrintAllSkyChart; and no setting
// changes while a page is drawn: every drawing call of the all-sky page of
// an equatorial screen chart sees the equatorial frame setting.
TEST_F(FrmPrintTest, PagesAreThoseOfThePrintViews) {
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const auto recording = p.env.printing.new_page;
    // Draws the expected page straight from the print view on a fresh recording page, for
    // comparison with the dialog's page.
    const auto expected = [&](bool allSky) {
        const double lst_h = AppState().LocalSiderealTime;
        const chart::PrintView view =
            allSky ? chart::AllSkyPrintView(s, lst_h, "zu") : chart::ScreenPrintView(s, lst_h, "zu");
        const std::unique_ptr<platform::Surface> page = recording();
        // An empty optional means the page was drawn without error.
        EXPECT_FALSE(chart::PrintChartPage(*page, view, chart::ModuleSources()));
        return static_cast<const platform::RecordingSurface&>(*page).Calls();
    };
    for (const bool allSky : {false, true}) {
        p.env.printing.documents.clear();
        dialog->show();
        dialog->Option1[allSky ? 0 : 1]->setChecked(true);
        dialog->CmdPrint_Click(0);
        ASSERT_EQ(Documents(), 1u) << allSky;
        EXPECT_EQ(Page(0).Calls(), expected(allSky)) << allSky;

        std::vector<std::string> frames;
        // Reprints the same mode on a watching page to see the settings during drawing.
        p.env.printing.new_page = [&] { return std::make_unique<FrameWatchingPage>(frames); };
        dialog->show();
        dialog->Option1[allSky ? 0 : 1]->setChecked(true);
        dialog->CmdPrint_Click(0);
        // Restores the recording factory so expected() and later prints record again.
        p.env.printing.new_page = recording;
        // More than ten calls prove the page was really drawn. All of them equal to "e" means no
        // setting changed mid-page.
        EXPECT_GT(frames.size(), 10u) << allSky;
        EXPECT_EQ(std::count(frames.begin(), frames.end(), "e"), static_cast<long>(frames.size())) << allSky;
    }

    p.env.printing.documents.clear();
    // A direct call with printer index 0 prints to "Laser".
    ASSERT_TRUE(dialog->PrintAllSkyChart("zu", s.starnamelang, 0));
    ASSERT_EQ(Documents(), 1u);
    EXPECT_EQ(p.env.printing.documents[0]->target.printer, "Laser");
    EXPECT_EQ(Page(0).Calls(), expected(true));
}

TEST_F(FrmPrintTest, PdfFilesAreChosenOnceAndNumberedByCopy) {
    dialog->Combo2->setCurrentIndex(2);
    dialog->TxtPName->setText(QString::fromUtf8("오리온"));
    // No answer is scripted, so the file dialog is cancelled: no document is made and the dialog
    // stays open.
    Click("1");
    // Cancelled: nothing printed, the dialog stays open.
    ASSERT_EQ(p.env.files.requests.size(), 1u);
    const platform::FileRequest& request = p.env.files.requests[0];
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.title, "PDF 파일로 인쇄");
    EXPECT_EQ(request.filter, "PDF 문서(*.pdf)|*.pdf");
    EXPECT_EQ(request.name, "오리온.pdf");
    // The first request opens in the documents folder.
    EXPECT_EQ(request.folder, p.documents.path()) << "never the program folder";
    EXPECT_EQ(Documents(), 0u);
    EXPECT_TRUE(dialog->isVisible());

    // One chosen file for three copies: copies 2 and 3 get "-2" and "-3" names.
    p.env.files.answers.push_back(platform::FileChoice{p.user.path() / "orion.pdf", 1});
    Click("3");
    ASSERT_EQ(Documents(), 3u);
    EXPECT_EQ(p.env.printing.documents[0]->target.pdf, p.user.path() / "orion.pdf");
    EXPECT_EQ(p.env.printing.documents[1]->target.pdf, p.user.path() / "orion-2.pdf");
    EXPECT_EQ(p.env.printing.documents[2]->target.pdf, p.user.path() / "orion-3.pdf");
    EXPECT_TRUE(p.env.printing.documents[2]->target.printer.empty());

    // A file that cannot be written.
    p.env.printing.documents.clear();
    p.env.printing.fail_end = true;
    p.env.files.answers.push_back(platform::FileChoice{p.user.path() / "bad.pdf", 1});
    dialog->show();
    dialog->Combo2->setCurrentIndex(2);
    Click("2");
    // The previous choice made the user folder the folder of the next request.
    EXPECT_EQ(p.env.files.requests.back().folder, p.user.path()) << "the folder of the last PDF";
    EXPECT_EQ(Documents(), 1u);
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, "PDF 파일을 만들 수 없습니다.\n" + (p.user.path() / "bad.pdf").string());
}

// The file dialog asks about the chosen name only; files already at the
// names of the further copies are replaced only when the user says so.
TEST_F(FrmPrintTest, ExistingFilesOfFurtherCopiesAreReplacedOnlyWhenTheUserSaysSo) {
    const std::filesystem::path folder = p.user.path();
    // report-3.pdf exists as a file. report-2.pdf does not, so it is left out of the question.
    std::ofstream(folder / "report-3.pdf") << "kept";
    // A link to a missing file still counts as taken and is named with the link sentence.
    std::filesystem::create_symlink(folder / "nowhere", folder / "report-4.pdf");
    // A link with no file at its end is said for what it is.
    const std::string question = "다음 파일이 이미 있습니다. 새로 인쇄한 파일로 바꾸시겠습니까?\nreport-3.pdf\nreport-4.pdf (" +
                                 (folder / "report-4.pdf").string() + "이(가) 가리키는 " + (folder / "nowhere").string() +
                                 "은(는) 없습니다.)";
    p.env.files.answers.push_back(platform::FileChoice{folder / "report.pdf", 1});
    // No keeps the files: no document is made and the dialog stays open.
    p.env.messages.answers.push_back(platform::MsgAnswer::No);
    dialog->Combo2->setCurrentIndex(2);
    Click("4");
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, question);
    EXPECT_EQ(p.env.messages.shown[0].title, "PDF 파일로 인쇄");
    EXPECT_EQ(p.env.messages.shown[0].buttons, platform::MsgButtons::YesNo);
    // A No default means Enter keeps the files.
    EXPECT_EQ(p.env.messages.shown[0].default_answer, platform::MsgAnswer::No) << "Enter keeps the files";
    EXPECT_EQ(Documents(), 0u);
    EXPECT_TRUE(dialog->isVisible());

    // Enter on the question: the default answer keeps them too.
    p.env.files.answers.push_back(platform::FileChoice{folder / "report.pdf", 1});
    // No answer is scripted this time, so the question returns its default, and again nothing is
    // printed.
    Click("4");
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(Documents(), 0u);
    // Drops the first message so the next question is at index 1.
    p.env.messages.shown.erase(p.env.messages.shown.begin());

    p.env.files.answers.push_back(platform::FileChoice{folder / "report.pdf", 1});
    // Yes replaces the files, and all four copies print, the last to report-4.pdf.
    p.env.messages.answers.push_back(platform::MsgAnswer::Yes);
    Click("4");
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text, question);
    ASSERT_EQ(Documents(), 4u);
    EXPECT_EQ(p.env.printing.documents[3]->target.pdf, folder / "report-4.pdf");

    // Copies whose names are free: no question.
    p.env.printing.documents.clear();
    p.env.files.answers.push_back(platform::FileChoice{folder / "report.pdf", 1});
    dialog->show();
    Click("2");
    // report-2.pdf is free, so no new question is added.
    EXPECT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(Documents(), 2u);
}

TEST_F(FrmPrintTest, TheMainWindowOpensThePrintDialog) {
    // The tool window cache is emptied before and after, so this test makes its own dialog and
    // leaves none behind.
    ResetToolWindows();
    QWidget owner;
    QWidget& window = ToolWindow(ToolWindowId::FrmPrint, &owner);
    EXPECT_NE(dynamic_cast<FrmPrint*>(&window), nullptr);
    ResetToolWindows();
}

TEST(PdfCopyPath, CopiesAfterTheFirstAreNumbered) {
    // Copy 1 keeps the chosen name; later copies put the number before the extension, in the same
    // folder.
    EXPECT_EQ(PdfCopyPath("/a/b/chart.pdf", 1), std::filesystem::path("/a/b/chart.pdf"));
    EXPECT_EQ(PdfCopyPath("/a/b/chart.pdf", 2), std::filesystem::path("/a/b/chart-2.pdf"));
    EXPECT_EQ(PdfCopyPath("chart.pdf", 12), std::filesystem::path("chart-12.pdf"));
}

}  // namespace
}  // namespace zu
