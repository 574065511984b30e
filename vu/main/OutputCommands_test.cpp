// The window's output commands offscreen through the seams: the HTML page
// and the BMP picture saved through the file dialog, the month printed to a
// fake printer and into a real PDF (checked with poppler's tools; the page's
// raster stays in print_pages/ of the working folder), and the template
// command from the open dialog to the saved result.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <utility>

#include "calendar/CalendarSettings.h"
#include "calendar/CalendarState.h"
#include "platform/FolderSnapshot.h"
#include "platform/ImageSurface.h"
#include "platform/NowhereLinks.h"
#include "platform/PrinterSurface.h"
#include "platform/SaveName.h"
#include "platform/TextFile.h"
#include "vu/grid/FitText.h"
#include "vu/grid/MonthPage.h"
#include "vu/grid/Templet.h"
#include "vu/main/Form1.h"
#include "vu/main/OutputCommands.h"
#include "vu/grid/VuTestSupport.h"
#include "vu/grid/MonthGrid.h"
#include "vu/main/VuWidgets.h"

namespace vu {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSavedPrefix = "vu를 ";
constexpr const char* kNotSavedSuffix = " 파일을 저장하지 못했습니다. 폴더가 있는지, 쓸 수 있는지 확인해 주세요.";
constexpr const char* kSavedSuffix = " 파일로 저장했습니다.";

std::string Bytes(const fs::path& path) { return platform::ReadFileBytes(path).value_or(""); }

// The standard output of a shell command.
std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
        pclose(pipe);
    }
    return out;
}

// The text of a PDF page as a reader takes it out.
std::string PdfText(const std::filesystem::path& pdf, int page) {
    return Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf.string() +
                 "' -");
}

// The lines of a text, without their line ends.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

bool HavePoppler() { return std::system("pdfinfo -v > /dev/null 2>&1") == 0; }

// The command of a browser on this machine that prints a page headless, or
// empty.
std::string Browser() {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
        if (std::system(("command -v " + std::string(name) + " > /dev/null 2>&1").c_str()) == 0) return name;
    return {};
}

class OutputCommands : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<Form1>();
        ConnectOutputs(*form);
        form->resize(900, 700);
        form->show();
        Show(2024, 3);
    }
    void TearDown() override { form.reset(); }

    void Show(int year, int month) {
        form->txtYR->setText(QString::fromStdString(YearFieldText(year)));
        form->txtMN->setText(QString::number(month));
        form->ApplySetting();
    }
    // The window started anew with the shipped settings file, so that the
    // shipped special days are in the month.
    void StartWithTheShippedSettings() {
        form.reset();
        fs::copy_file(fs::path(ZU_SOURCE_DIR) / "data" / "CalConfig.cfg", p.env.folders.program / "CalConfig.cfg");
        form = std::make_unique<Form1>();
        ConnectOutputs(*form);
        form->show();
    }
    void Answer(const fs::path& path) { p.env.files.answers.push_back(platform::FileChoice{path, 1}); }
    void Cancel() { p.env.files.answers.push_back(std::nullopt); }

    test::VuEnv p;
    std::unique_ptr<Form1> form;
};

// ---- HTML and BMP -------------------------------------------------------------

TEST_F(OutputCommands, HtmlSavedInCodePage949) {
    const fs::path target = p.folder / "user" / "page.htm";
    Answer(target);
    form->CmdHTML->click();
    ASSERT_EQ(p.env.files.requests.size(), 1u);
    const platform::FileRequest& request = p.env.files.requests[0];
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.title, "vu 저장하기");
    EXPECT_EQ(request.filter, "HTML 문서(*.htm)|*.htm");
    EXPECT_EQ(request.name, "vuAD2024년3월.htm");
    EXPECT_EQ(request.folder, p.env.folders.documents);
    const std::string bytes = Bytes(target);
    const std::string page = platform::Cp949ToUtf8(bytes);
    EXPECT_EQ(page.rfind("<html><head><meta charset=\"euc-kr\"><title>vu</title>", 0), 0u);
    EXPECT_NE(page.find("\r\n2024년 3월</font>"), std::string::npos);
    EXPECT_NE(bytes.find(platform::Utf8ToCp949("*이 문서는 vu 0.1 프로그램으로")), std::string::npos);
    EXPECT_EQ(p.Messages(), std::vector<std::string>{kSavedPrefix + target.string() + kSavedSuffix});
    ASSERT_FALSE(p.env.messages.shown.empty());
    EXPECT_EQ(p.env.messages.shown[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(p.env.messages.shown[0].title, "vu");

    // Ctrl+H does the same, starting where the last page went; the year 0
    // names BC0001.
    Show(0, 3);
    Cancel();
    form->mnuSaveHTML->trigger();
    EXPECT_EQ(p.env.files.requests.back().name, "vuBC0001년3월.htm");
    EXPECT_EQ(p.env.files.requests.back().folder, p.folder / "user");
    EXPECT_EQ(p.env.messages.shown.size(), 1u);
    // A file that cannot be written: no file, and a message says so.
    Answer(p.folder / "missing" / "page.htm");
    form->CmdHTML->click();
    EXPECT_FALSE(fs::exists(p.folder / "missing"));
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text, (p.folder / "missing" / "page.htm").string() + kNotSavedSuffix);
    EXPECT_EQ(p.env.messages.shown[1].icon, platform::MsgIcon::Critical);
}

// A special day named with a character code page 949 cannot hold keeps it in
// the page, as a numeric character reference, beside what it can hold.
TEST_F(OutputCommands, HtmlKeepsCharactersCodePage949CannotHold) {
    calendar::Calendar().SDays[0][0].month = 3;
    calendar::Calendar().SDays[0][0].day = 1;
    calendar::Calendar().SDays[0][0].name = "봄 \xF0\x9F\x8C\xB8 \xC3\xA9t\xC3\xA9";
    form->ApplySetting();
    const fs::path target = p.folder / "user" / "flower.htm";
    Answer(target);
    form->CmdHTML->click();
    const std::string bytes = Bytes(target);
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    EXPECT_NE(platform::Cp949ToUtf8(bytes).find(
                  "<span class=n>봄</span> <span class=n>&#127800;</span> <span class=n>&#233;t&#233;</span>"),
              std::string::npos);
    EXPECT_EQ(p.Messages(), std::vector<std::string>{kSavedPrefix + target.string() + kSavedSuffix});
}

TEST_F(OutputCommands, BmpHoldsTheGridsPixels) {
    const fs::path target = p.folder / "user" / "grid.bmp";
    Answer(target);
    form->Command3->click();
    ASSERT_EQ(p.env.files.requests.size(), 1u);
    EXPECT_EQ(p.env.files.requests[0].title, "그림으로 vu 저장하기");
    EXPECT_EQ(p.env.files.requests[0].filter, "BMP 그림 파일(*.bmp)|*.bmp");
    EXPECT_EQ(p.env.files.requests[0].name, "vuAD2024년3월.bmp");
    EXPECT_EQ(Bytes(target).substr(0, 2), "BM");
    // The month drawn afresh under its title: the grid as on the screen but
    // for today's highlight, the Saturday column's right border whole.
    const QImage saved = QImage(QString::fromStdString(target.string())).convertToFormat(QImage::Format_RGB32);
    const QImage grid = form->Grid->Surface().Image().convertToFormat(QImage::Format_RGB32);
    constexpr int kTitle = 40;
    ASSERT_EQ(saved.size(), QSize(grid.width(), grid.height() + kTitle));
    int title_ink = 0;
    for (int y = 0; y < kTitle; ++y)
        for (int x = 0; x < saved.width(); ++x) title_ink += qGray(saved.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(title_ink, 50);
    int differing = 0;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) differing += saved.pixel(x, y + kTitle) != grid.pixel(x, y) ? 1 : 0;
    EXPECT_GT(differing, 0);  // today (the clock's 15 March) is yellow on the screen only
    int yellow = 0;
    for (int y = kTitle; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x) yellow += saved.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
    int header_yellow = 0;  // the Sunday header is yellow too
    for (int y = 0; y < kHeaderPixels; ++y)
        for (int x = 0; x < grid.width(); ++x) header_yellow += grid.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
    EXPECT_EQ(yellow, header_yellow);
    int border = 0;
    for (int y = kTitle + kHeaderPixels; y < saved.height() - 2; ++y)
        border += saved.pixel(saved.width() - 1, y) == qRgb(70, 108, 34) ? 1 : 0;
    EXPECT_EQ(border, saved.height() - 2 - kTitle - kHeaderPixels);
    EXPECT_EQ(p.Messages(), std::vector<std::string>{kSavedPrefix + target.string() + kSavedSuffix});

    // The menu draws the month of the fields first; cancelled, it leaves no
    // file and no message.
    Show(0, 3);
    form->txtMN->setText("4");
    Cancel();
    form->mnuSaveBMP->trigger();
    EXPECT_EQ(form->ShownMonth(), 4);
    form->txtMN->setText("3");
    Cancel();
    form->Command3->click();
    EXPECT_EQ(p.env.files.requests.back().name, "vuBC0001년3월.bmp");
    EXPECT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(p.folder / "user"), fs::directory_iterator()), 1);
}

// A name typed without an extension is saved with its kind's, so the open
// dialog's filter lists it; a file already at the completed name is replaced
// only when the user says so ("아니요" is the default).
TEST_F(OutputCommands, NamesTypedWithoutAnExtensionGetTheirKinds) {
    const fs::path out = p.folder / "out";
    fs::create_directories(out);
    struct Case {
        const char* what;
        std::function<void()> command;
        const char* typed;
        const char* saved;
    } cases[] = {
        {"Ctrl+H", [&] { form->mnuSaveHTML->trigger(); }, "mymonth", "mymonth.htm"},
        {"Ctrl+B", [&] { form->mnuSaveBMP->trigger(); }, "mypicture", "mypicture.bmp"},
        {"Ctrl+H, trailing dot", [&] { form->CmdHTML->click(); }, "dotted.", "dotted.htm"},
        {"Ctrl+B, upper case", [&] { form->Command3->click(); }, "UPPER.BMP", "UPPER.BMP"},
    };
    for (const Case& c : cases) {
        p.env.messages.shown.clear();
        Answer(out / c.typed);
        c.command();
        EXPECT_TRUE(fs::is_regular_file(out / c.saved)) << c.what;
        EXPECT_EQ(p.Messages(), std::vector<std::string>{kSavedPrefix + (out / c.saved).string() + kSavedSuffix})
            << c.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 4);

    p.env.messages.shown.clear();
    ASSERT_TRUE(platform::WriteFileBytesAtomic(out / "mymonth.htm", "mine"));
    Answer(out / "mymonth");
    form->mnuSaveHTML->trigger();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].text, (out / "mymonth.htm").string() + " 파일이 이미 있습니다. 바꾸시겠습니까?");
    EXPECT_EQ(p.env.messages.shown[0].default_answer, platform::MsgAnswer::No);
    EXPECT_EQ(Bytes(out / "mymonth.htm"), "mine");
}

// ---- Printing -----------------------------------------------------------------

platform::PrintChoice Choice(int copies, bool landscape, const fs::path& pdf = {}) {
    platform::PrintChoice c;
    c.printer = pdf.empty() ? "Office" : "";
    c.copies = copies;
    c.landscape = landscape;
    c.pdf = pdf;
    return c;
}

TEST_F(OutputCommands, EachCopyIsADocumentOnAPrinter) {
    p.env.printing.answers.push_back(Choice(2, true));
    form->cmdPrint->click();
    ASSERT_EQ(p.env.printing.documents.size(), 2u);
    for (const auto& document : p.env.printing.documents) {
        EXPECT_EQ(document->target.printer, "Office");
        EXPECT_TRUE(document->target.landscape);
        EXPECT_TRUE(document->ended);
        EXPECT_EQ(document->pages, 1);
    }
    // Cancelled, or the printer fails to start: nothing more, no message.
    p.env.printing.answers.push_back(std::nullopt);
    form->mnuPrint->trigger();
    p.env.printing.answers.push_back(Choice(1, false));
    p.env.printing.fail_start = true;
    form->cmdPrint->click();
    EXPECT_EQ(p.env.printing.documents.size(), 2u);
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// The print dialog offers the PDF file in the documents folder first, then
// where the last PDF went.
TEST_F(OutputCommands, PdfOfferedWhereTheLastOneWent) {
    const fs::path pdfs = p.folder / "pdfs";
    fs::create_directories(pdfs);
    p.env.printing.answers.push_back(Choice(1, false, pdfs / "month.pdf"));
    form->cmdPrint->click();
    p.env.printing.answers.push_back(std::nullopt);
    form->cmdPrint->click();
    ASSERT_EQ(p.env.printing.suggested_pdf.size(), 2u);
    EXPECT_EQ(p.env.printing.suggested_pdf[0], p.env.folders.documents / "vuAD2024년3월.pdf");
    EXPECT_EQ(p.env.printing.suggested_pdf[1], pdfs / "vuAD2024년3월.pdf");
}

// While it lasts, the print dialog: the test's choice, printed by the Qt
// printer backend into PDF files in print_pages/ of the working folder (kept
// there to be looked at). The dialog in force before is put back on every way
// out of the test.
class PdfPrinting final : public platform::PrintDialog {
public:
    PdfPrinting() : previous_(std::exchange(platform::Env().printing, this)) { fs::create_directories(folder); }
    ~PdfPrinting() override { platform::Env().printing = previous_; }
    PdfPrinting(const PdfPrinting&) = delete;
    PdfPrinting& operator=(const PdfPrinting&) = delete;

    std::vector<std::string> PrinterNames() override { return {}; }
    std::optional<platform::PrintChoice> Show(const std::string&) override { return choice; }
    std::unique_ptr<platform::PrintDocument> StartDocument(const platform::PrintTarget& target) override {
        return platform::StartPrinterDocument(target, 300);
    }
    const fs::path folder = fs::current_path() / "print_pages";
    platform::PrintChoice choice;

private:
    platform::PrintDialog* previous_;
};

// A PDF name typed without ".pdf" gets it (and a file at the completed name
// is asked about); the name is then checked by the rule of every save: what
// no save replaces (a pipe, a chain of links ending at one, a folder) is
// refused with its reason before anything is printed, and a link, to a file
// or nowhere, is replaced itself when the user agrees, what it points at
// staying as it was.
TEST_F(OutputCommands, PdfNamesAreCompletedAndCheckedAsEverySave) {
    const fs::path pdfs = p.folder / "pdfs";
    fs::create_directories(pdfs);
    p.env.printing.answers.push_back(Choice(1, false, pdfs / "mymonth"));
    form->cmdPrint->click();
    ASSERT_EQ(p.env.printing.documents.size(), 1u);
    EXPECT_EQ(p.env.printing.documents[0]->target.pdf, pdfs / "mymonth.pdf");
    EXPECT_TRUE(p.env.messages.shown.empty());

    ASSERT_TRUE(platform::WriteFileBytesAtomic(pdfs / "mine.pdf", "mine"));
    p.env.printing.answers.push_back(Choice(1, false, pdfs / "mine"));
    form->cmdPrint->click();
    ASSERT_EQ(p.env.messages.shown.size(), 1u);
    EXPECT_EQ(p.env.messages.shown[0].default_answer, platform::MsgAnswer::No);
    EXPECT_EQ(p.env.printing.documents.size(), 1u);

    ASSERT_EQ(::mkfifo((pdfs / "pipe.pdf").c_str(), 0600), 0);
    fs::create_symlink("pipe.pdf", pdfs / "to-pipe.pdf");
    fs::create_symlink("to-pipe.pdf", pdfs / "to-to-pipe.pdf");
    fs::create_directories(pdfs / "folder.pdf");
    for (const char* name : {"pipe", "to-to-pipe.pdf", "folder"}) {
        SCOPED_TRACE(name);
        p.env.messages.shown.clear();
        p.env.messages.answers.assign(2, platform::MsgAnswer::Yes);
        p.env.printing.answers.push_back(Choice(1, false, pdfs / name));
        form->cmdPrint->click();
        const fs::path pdf = pdfs / (fs::path(name).extension().empty() ? std::string(name) + ".pdf" : name);
        ASSERT_EQ(p.env.messages.shown.size(), 1u) << "refused, never asked about";
        EXPECT_EQ(p.env.messages.shown[0].text, platform::SaveRefusal(pdf));
        EXPECT_NE(p.env.messages.shown[0].text.find(std::string(name) == "folder" ? "폴더여서" : "파이프(FIFO)여서"),
                  std::string::npos);
        EXPECT_EQ(p.env.printing.documents.size(), 1u);
    }
    EXPECT_TRUE(fs::is_symlink(pdfs / "to-to-pipe.pdf"));

    // Links are replaced themselves, printed for real.
    PdfPrinting pdf;
    const fs::path victim = p.folder / "victim.txt";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(victim, "precious"));
    fs::create_symlink(victim, pdfs / "planted.pdf");
    fs::create_symlink(p.folder / "created.pdf", pdfs / "dangling.pdf");
    struct Case {
        const char* typed;
        platform::MsgAnswer answer;  // to the question about the completed name
        bool printed;
    } cases[] = {
        {"planted.pdf", platform::MsgAnswer::Yes, true},  // asked in the dialog, not again
        {"dangling", platform::MsgAnswer::No, false},
        {"dangling", platform::MsgAnswer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const fs::path link = pdfs / (fs::path(c.typed).extension().empty() ? std::string(c.typed) + ".pdf" : c.typed);
        p.env.messages.shown.clear();
        p.env.messages.answers = {c.answer};
        pdf.choice = Choice(1, false, pdfs / c.typed);
        form->cmdPrint->click();
        const bool asked = fs::path(c.typed).extension().empty();
        ASSERT_EQ(p.env.messages.shown.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(p.env.messages.shown[0].text, platform::FullName(link) + "이(가) 가리키는 " +
                                                        (p.folder / "created.pdf").string() +
                                                        "은(는) 없습니다. 링크를 저장할 파일로 바꾸시겠습니까?");
        }
        EXPECT_EQ(fs::is_symlink(link), !c.printed);
        if (c.printed) {
            EXPECT_EQ(Bytes(link).substr(0, 5), "%PDF-");
        }
    }
    EXPECT_EQ(Bytes(victim), "precious");
    EXPECT_FALSE(fs::exists(p.folder / "created.pdf"));
}

// Every save of a document, pressed by its key (Ctrl+S the settings, Ctrl+H
// the page, Ctrl+B the picture, Ctrl+T a template's result, Ctrl+P into a PDF
// file named without ".pdf"), at a name that is a link with no file at its
// end (a link to itself, one into a folder that is not there) asks about the
// link for what it is, not about a file: "아니요" keeps the link and writes
// nothing, "예" puts the saved file in the link's place and makes nothing
// where it led.
TEST_F(OutputCommands, EverySaveAsksAboutALinkWithNoFileForWhatItIs) {
    platform::ShowActive(*form);
    const fs::path out = p.folder / "out";
    fs::create_directories(out);
    const fs::path templet = p.folder / "program" / "t.htm";
    ASSERT_TRUE(platform::WriteTextFile(templet, "<p>#YEAR0#</p>"));
    PdfPrinting pdf;
    using platform::MsgAnswer;
    struct Save {
        const char* what;
        int key;
        const char* typed;  // the name given; the link stands at it with the kind's extension
        const char* link;
        bool templet;       // the template is asked for first, with a word before each dialog
    } saves[] = {
        {"Ctrl+S", Qt::Key_S, "settings.cal", "settings.cal", false},
        {"Ctrl+H", Qt::Key_H, "page.htm", "page.htm", false},
        {"Ctrl+B", Qt::Key_B, "picture.bmp", "picture.bmp", false},
        {"Ctrl+T", Qt::Key_T, "result.htm", "result.htm", true},
        {"Ctrl+P", Qt::Key_P, "month", "month.pdf", false},
    };
    for (const Save& save : saves) {
        const fs::path link = out / save.link;
        for (const auto& [kind, target, question] : platform::test::NowhereLinks(link, p.folder / "missing")) {
            for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
                SCOPED_TRACE(std::string(save.what) + ", a link " + kind + (answer == MsgAnswer::Yes ? ", 예" : ", 아니요"));
                fs::remove(link);
                fs::create_symlink(target, link);
                p.env.messages.shown.clear();
                p.env.messages.answers.clear();
                if (save.templet) {
                    p.env.messages.answers = {MsgAnswer::Ok, MsgAnswer::Ok};
                    Answer(templet);
                }
                p.env.messages.answers.push_back(answer);
                Answer(out / save.typed);
                pdf.choice = Choice(1, false, out / save.typed);
                platform::PressWindowKey(*form, save.key, {}, Qt::ControlModifier);
                const std::size_t asked = save.templet ? 2 : 0;
                ASSERT_GT(p.env.messages.shown.size(), asked);
                EXPECT_EQ(p.env.messages.shown[asked].text, question);
                EXPECT_EQ(p.env.messages.shown[asked].default_answer, MsgAnswer::No);
                if (answer == MsgAnswer::No) {
                    EXPECT_TRUE(fs::is_symlink(link));
                } else {
                    EXPECT_EQ(fs::symlink_status(link).type(), fs::file_type::regular);
                    EXPECT_GT(fs::file_size(link), 0u);
                }
                EXPECT_FALSE(fs::exists(p.folder / "missing"));
                p.env.files.answers.clear();
            }
        }
    }
}

TEST_F(OutputCommands, TwoCopiesIntoOnePdf) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    PdfPrinting pdf;
    const fs::path& folder = pdf.folder;
    const fs::path file = folder / "vu_month.pdf";
    pdf.choice = Choice(2, false, file);
    form->cmdPrint->click();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(std::regex_search(Shell("pdfinfo '" + file.string() + "'"), std::regex(R"(Pages:\s+2\n)")));
    const std::string text = PdfText(file, 1);
    for (const char* word : {"2024년 3월\n", "일", "월", "화", "수", "목", "금", "토", "날짜", "31"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // The second copy is the same page: the scale survives the new page.
    for (const char* n : {"1", "2"}) {
        const std::string command = std::string("pdftoppm -gray -r 30 -singlefile -f ") + n + " -l " + n + " '" +
                                    file.string() + "' '" + (folder / "vu_copy").string() + n + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    EXPECT_EQ(Bytes(folder / "vu_copy1.pgm"), Bytes(folder / "vu_copy2.pgm"));
    const std::string prefix = (folder / "vu_month").string();
    ASSERT_EQ(std::system(("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + file.string() + "' '" + prefix + "'").c_str()),
              0);
    const QImage page(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(page.width(), page.height());
    // The frame's bottom line runs across at 95 % of the height.
    int dark = 0;
    const int y = static_cast<int>(0.95 * page.height());
    for (int x = 0; x < page.width(); ++x)
        for (int dy = -2; dy <= 2; ++dy) dark += qGray(page.pixel(x, y + dy)) < 128 ? 1 : 0;
    EXPECT_GT(dark, page.width() / 2);

    // Landscape, year 0.
    Show(0, 3);
    const fs::path turned = folder / "vu_month_bc.pdf";
    pdf.choice = Choice(1, true, turned);
    form->mnuPrint->trigger();
    EXPECT_NE(Shell("pdfinfo '" + turned.string() + "'").find("842 x 595 pts"), std::string::npos);
    EXPECT_NE(PdfText(turned, 1).find("기원전1년 3월\n"), std::string::npos);
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// A reader takes out of the PDF the texts of the page: the title with its
// blank, the weekday names, the days' stem-branch names in Hanja (unified
// ideographs, which the fonts draw with the glyphs of the Kangxi radicals),
// the legend; no control character anywhere.
TEST_F(OutputCommands, PdfTextIsThePagesText) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    PdfPrinting pdf;
    const fs::path& folder = pdf.folder;
    const fs::path file = folder / "vu_month_text.pdf";
    pdf.choice = Choice(1, false, file);
    Show(2026, 12);
    form->cmdPrint->click();
    const std::string text = PdfText(file, 1);
    const std::vector<std::string> lines = LinesOf(text);
    const auto has_line = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_EQ(lines.front(), "2026년 12월") << text;
    for (const char* weekday : {"일", "월", "화", "수", "목", "금", "토"}) EXPECT_TRUE(has_line(weekday)) << weekday;
    // 1 December 2026 is a 己酉 day, 31 December a 己卯 day (counted on from
    // 7 January 2000, a 甲子 day): lunar 10. 23 and 11. 23.
    for (const char* lunar : {"10. 23/己酉", "11. 23/己卯"}) EXPECT_TRUE(has_line(lunar)) << lunar << "\n" << text;
    EXPECT_TRUE(has_line("날짜")) << text;
    for (const unsigned char c : text) EXPECT_TRUE(c >= 0x20 || c == '\n' || c == '\f') << int(c);
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// Every special-day text of a month stands whole in the printed PDF's text
// (one line, or two broken between words), fitted in the printer's own
// metrics: shrunk, split and shrunk on down to 6 points before anything is
// cut. The shipped special days, a portrait and a landscape A4 page.
TEST_F(OutputCommands, PrintedSpecialDayTextsAreWhole) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    StartWithTheShippedSettings();
    PdfPrinting pdf;
    const fs::path& folder = pdf.folder;
    struct Case {
        int year, month;
        bool landscape, islamic_and_counts;
    } cases[] = {{2027, 9, false, false}, {2027, 9, true, false}, {2008, 1, false, false},
                 {2008, 2, true, true},   {2008, 2, false, true}, {2026, 12, true, true}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.year) + "-" + std::to_string(c.month) +
                                 (c.landscape ? " landscape" : " portrait");
        form->Check1[1]->setChecked(c.islamic_and_counts);
        form->Check1[12]->setChecked(c.islamic_and_counts);
        Show(c.year, c.month);
        const fs::path file = folder / ("vu_whole_" + std::to_string(c.year) + "_" + std::to_string(c.month) +
                                        (c.landscape ? "_l" : "_p") + ".pdf");
        pdf.choice = Choice(1, c.landscape, file);
        form->cmdPrint->click();
        const std::string text = PdfText(file, 1);
        const std::vector<std::string> lines = LinesOf(text);
        EXPECT_EQ(text.find(kEllipsis), std::string::npos) << what << "\n" << text;
        const std::vector<std::string> specials = test::SpecialDayTexts(c.year, c.month);
        for (const std::string& special : specials) {
            bool whole = false;
            for (std::size_t i = 0; i < lines.size() && !whole; ++i)
                whole = lines[i] == special || (i + 1 < lines.size() && test::AreTwoLinesOf(lines[i], lines[i + 1], special));
            EXPECT_TRUE(whole) << special << " " << what << "\n" << text;
        }
        EXPECT_GT(specials.size(), 5u) << what;
    }
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// On paper too a special-day text takes the larger of the sizes at which it
// fits its band on one line and on two, in the printer's own metrics: long
// texts stand on two lines where one would shrink them further, a short one
// on one.
TEST_F(OutputCommands, PrintedCellTextsTakeTheLargerOfOneLineAndTwo) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    StartWithTheShippedSettings();
    PdfPrinting pdf;
    const fs::path& folder = pdf.folder;
    const struct {
        int year, month;
        bool landscape;
        const char* text;
        int lines;
    } cases[] = {
        {2027, 9, false, "수성 동방최대이각(07시)", 2},
        {2027, 9, true, "수성 동방최대이각(07시)", 1},
        {2027, 5, false, "수성 동방최대이각(19시), 하현(23시)", 2},
        {2027, 5, true, "수성 동방최대이각(19시), 하현(23시)", 2},
        {2027, 5, false, "어린이날", 1},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.text) + (c.landscape ? " landscape" : " portrait");
        Show(c.year, c.month);
        const fs::path file = folder / ("vu_lines_" + std::to_string(c.month) + (c.landscape ? "_l" : "_p") + ".pdf");
        pdf.choice = Choice(1, c.landscape, file);
        form->cmdPrint->click();
        const std::string text = PdfText(file, 1);
        const std::vector<std::string> lines = LinesOf(text);
        // The reader may join a line to the text beside it in the next cell.
        const auto has = [&lines](const std::string& part) {
            return std::any_of(lines.begin(), lines.end(),
                               [&part](const std::string& line) { return line.find(part) != std::string::npos; });
        };
        const auto breaks = test::TwoLineBreaks(c.text);
        const bool two = std::any_of(breaks.begin(), breaks.end(),
                                     [&has](const auto& lines2) { return has(lines2.first) && has(lines2.second); });
        EXPECT_EQ(has(c.text) ? 1 : two ? 2 : 0, c.lines) << what << "\n" << text;
    }
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// Every text keeps a margin inside its cell on paper, about half a
// millimetre from the lines on either side (0.4 mm of the raster's clear
// paper at least, 300 dots per inch), and so does the saved picture and
// the screen's grid, two pixels: the months whose texts ran to the lines
// (June 2028 on portrait paper, February 2027's "라마단 시작, 설날", the
// greatest elongation of 25 September 2027), the shipped special days,
// with and without the rise and set lines.
TEST_F(OutputCommands, TextsKeepAMarginInsideTheirCells) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    StartWithTheShippedSettings();
    const fs::path folder = fs::current_path() / "print_pages";
    fs::create_directories(folder);
    PdfPrinting pdf;
    platform::Env().printing = &pdf;
    constexpr int kDpi = 300;
    constexpr double kLeastMillimetres = 0.4;
    const int least_dots = static_cast<int>(std::ceil(kLeastMillimetres / 25.4 * kDpi));
    const auto paper_line = [](QRgb p) { return qGray(p) < 128; };
    const auto paper_back = [](QRgb p) { return qGray(p) > 250; };
    const auto screen_line = [](QRgb p) { return p == qRgb(70, 108, 34); };
    const auto screen_back = [](QRgb p) {
        static const QRgb kBacks[] = {qRgb(255, 255, 255), qRgb(255, 255, 0),   qRgb(0, 255, 255),   qRgb(153, 204, 0),
                                      qRgb(255, 153, 204), qRgb(255, 204, 0),   qRgb(0, 204, 255),   qRgb(204, 255, 204),
                                      qRgb(204, 153, 255), qRgb(255, 255, 153)};
        return std::find(std::begin(kBacks), std::end(kBacks), p) != std::end(kBacks);
    };
    const struct {
        int year, month;
        bool landscape, rise_set;
    } cases[] = {{2028, 6, false, false}, {2027, 2, false, false}, {2027, 2, true, false},
                 {2027, 9, false, true},  {2027, 9, false, false}, {2028, 6, true, true}};
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.year) + "-" + std::to_string(c.month) +
                                 (c.landscape ? " landscape" : " portrait") + (c.rise_set ? " rise and set" : "");
        SCOPED_TRACE(what);
        form->Check1[3]->setChecked(c.rise_set);
        Show(c.year, c.month);
        const std::string name = "vu_margin_" + std::to_string(c.year) + "_" + std::to_string(c.month) +
                                 (c.landscape ? "_l" : "_p") + (c.rise_set ? "_r" : "");
        const fs::path file = folder / (name + ".pdf");
        pdf.choice = Choice(1, c.landscape, file);
        form->cmdPrint->click();
        ASSERT_TRUE(fs::exists(file));
        const std::string raster = (folder / name).string();
        ASSERT_EQ(std::system(("pdftoppm -gray -r " + std::to_string(kDpi) + " -singlefile '" + file.string() + "' '" +
                               raster + "'").c_str()),
                  0);
        const QImage page(QString::fromStdString(raster + ".pgm"));
        ASSERT_FALSE(page.isNull());
        const test::InkGap on_paper = test::InkGapToLines(page, paper_line, paper_back);
        EXPECT_GE(on_paper.across, least_dots) << on_paper.where;
        EXPECT_GE(on_paper.down, least_dots) << on_paper.where_down;
        EXPECT_LT(on_paper.across, page.width() / 7);  // ink was found
        const test::InkGap on_screen = test::InkGapToLines(form->Grid->Surface().Image(), screen_line, screen_back);
        EXPECT_GE(on_screen.across, 2) << on_screen.where;
        EXPECT_GE(on_screen.down, 1) << on_screen.where_down;
        if (c.year != 2027 || c.month != 9) continue;
        const fs::path bmp = p.folder / "user" / (name + ".bmp");
        Answer(bmp);
        form->Command3->click();
        const test::InkGap saved = test::InkGapToLines(QImage(QString::fromStdString(bmp.string())), screen_line, screen_back);
        EXPECT_GE(saved.across, 2) << saved.where;
        EXPECT_GE(saved.down, 1) << saved.where_down;
        EXPECT_LT(saved.across, 100);
    }
    platform::Env().printing = &p.env.printing;
}

// With the rise and set times on, every Sun and Moon line of the printed
// month stands whole in the PDF's text ("07:30/19:32(2%)", never
// "07:30/1" over "9:32(2%)"): a line without a blank is set smaller on one
// line, never split. September 2027, portrait and landscape, from a small
// and a large window.
TEST_F(OutputCommands, PrintedTimeLinesAreWhole) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    PdfPrinting pdf;
    const fs::path& folder = pdf.folder;
    form->Check1[3]->setChecked(true);  // rise and set
    Show(2027, 9);
    const std::regex moon(R"((\d\d|--):(\d\d|--)/(\d\d|--):(\d\d|--)\(\d+%\))");
    for (const bool landscape : {false, true}) {
        for (const QSize window : {QSize(900, 700), QSize(1600, 1000)}) {
            const std::string what = std::string(landscape ? "landscape" : "portrait") + " from " +
                                     std::to_string(window.width()) + "x" + std::to_string(window.height());
            form->resize(window);
            QApplication::processEvents();
            const fs::path file = folder / ("vu_times_" + std::string(landscape ? "l" : "p") + "_" +
                                            std::to_string(window.width()) + ".pdf");
            pdf.choice = Choice(1, landscape, file);
            form->cmdPrint->click();
            const std::vector<std::string> lines = LinesOf(PdfText(file, 1));
            // The reader may join a line to the text beside it in the next cell.
            const auto has = [&lines](const std::string& part) {
                return std::any_of(lines.begin(), lines.end(),
                                   [&part](const std::string& line) { return line.find(part) != std::string::npos; });
            };
            const MonthFrame frame = MonthFrameOf(2027, 9);
            for (double jd = frame.first_jd; jd <= frame.last_jd; jd += 1) {
                const DayLines day = MonthDayLines(calendar::Calendar(), frame, jd);
                ASSERT_TRUE(std::regex_match(day.lines[4], moon)) << day.lines[4];
                EXPECT_TRUE(has(day.lines[3])) << day.lines[3] << " " << what;
                EXPECT_TRUE(has(day.lines[4])) << day.lines[4] << " " << what;
            }
        }
    }
    EXPECT_TRUE(p.env.messages.shown.empty());
}

// The user's special day of 9/8 named by 37 syllables without a blank, of
// every kind the editor gives (일반, 휴일, 강조, 휴일+강조), in September 2027
// whose 8th has 백로 and 상현: printed portrait and landscape, the PDF's
// text holds the solar term and the phase with its hour whole and the
// name's beginning with the ellipsis, never the whole name; the saved page
// lets every word of the name break inside its cell; a holiday's day is red
// on both.
TEST_F(OutputCommands, LongNameOfEveryKindGivesWayInEveryOutput) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils missing";
    PdfPrinting pdf;
    const std::string name = "대한민국천문학회창립기념일및전국천문인대회개최를기념하는우리모두의특별한날";
    for (const int kind : {0, 1, 2, 3}) {
        calendar::Calendar().SDays[0][14] =
            calendar::TextToSDay("-10000 :;  9 :;  8 :; F :; F :; " + name + " :;  " + std::to_string(kind));
        Show(2027, 9);
        for (const bool landscape : {false, true}) {
            const std::string what = "kind " + std::to_string(kind) + (landscape ? " landscape" : " portrait");
            SCOPED_TRACE(what);
            const fs::path file = pdf.folder / ("vu_long_name_" + std::to_string(kind) + (landscape ? "_l" : "_p") + ".pdf");
            pdf.choice = Choice(1, landscape, file);
            form->cmdPrint->click();
            const std::vector<std::string> lines = LinesOf(PdfText(file, 1));
            const auto line_of = [&lines](const std::string& part) {
                const auto at = std::find_if(lines.begin(), lines.end(),
                                             [&part](const std::string& l) { return l.find(part) != std::string::npos; });
                return at == lines.end() ? std::string() : *at;
            };
            EXPECT_EQ(line_of("백로"), "백로, 상현(04시)");
            // The name's beginning and the ellipsis, on its line.
            const std::string cut = line_of(name.substr(0, 12));
            const std::string ending = std::string(kEllipsis) + ",";
            ASSERT_GT(cut.size(), ending.size());
            EXPECT_EQ(name.rfind(cut.substr(0, cut.size() - ending.size()), 0), 0u) << cut;
            EXPECT_EQ(cut.substr(cut.size() - ending.size()), ending) << cut;
        }
        const fs::path page = p.folder / "user" / ("long_name_" + std::to_string(kind) + ".htm");
        Answer(page);
        form->mnuSaveHTML->trigger();
        const std::string html = platform::Cp949ToUtf8(Bytes(page));
        const std::string colour = (kind & calendar::kSDayHoliday) ? "#ff0000" : "#000000";
        EXPECT_NE(html.find("<font size=6 color=" + colour + "><span class=u>8</span><br></font><font color=" + colour +
                            " size=2><b><span class=n>" + name + ",</span> <span class=u>백로,</span> <span "
                            "class=u>상현(04시)</span></b>"),
                  std::string::npos)
            << html;
    }
    EXPECT_EQ(p.env.messages.shown.size(), 4u);  // the pages saved
}

// The saved page of a month with the rise and set times, printed by a
// browser on A4 and on Letter paper with the margins a print dialog offers:
// every weekday and every day's Moon line is on the pages, and no week's row
// is broken across two (each page holds as many lunar dates as Moon lines).
// The month has a holiday of the user's named by 49 syllables without a
// blank, which once widened its column to half the table, and names of
// several words on the other days, so the table runs over a page.
TEST_F(OutputCommands, SavedPagePrintsWholeWeeksOnEveryPage) {
    const std::string browser = Browser();
    if (browser.empty() || !HavePoppler()) GTEST_SKIP() << "no Chromium or poppler-utils to print the saved page with";
    form->Check1[3]->setChecked(true);  // rise and set
    const std::string long_name = "대한민국천문학회창립기념일및전국천문인대회개최를기념하는우리모두의특별한날을함께축하하는모임의큰날";
    ASSERT_EQ(platform::CharacterCount(long_name), 49u);
    calendar::Calendar().SDays[0][14] = calendar::TextToSDay("-10000 :;  9 :;  8 :; F :; F :; " + long_name + " :;  1");
    std::string several_words = "우리 가족 모두의 특별한 기념일";
    for (int i = 0; i < 4; ++i) several_words += " 잔치를 여는 날의 이름 " + std::to_string(i);
    for (int day = 1; day <= 30; ++day)
        calendar::Calendar().SDays[0][static_cast<std::size_t>(20 + day)] = calendar::TextToSDay(
            "-10000 :;  9 :;  " + std::to_string(day) + " :; F :; F :; " + several_words + " :;  0");
    Show(2027, 9);
    const fs::path folder = p.folder / "browser";
    fs::create_directories(folder);
    // The browser keeps a socket in its temporary folder, whose name must be
    // shorter than the test's own.
    struct ShortFolder {
        ShortFolder() {
            std::string name = "/tmp/vu-browser-XXXXXX";
            if (::mkdtemp(name.data())) path = name;
        }
        ~ShortFolder() {
            std::error_code ec;
            if (!path.empty()) fs::remove_all(path, ec);
        }
        ShortFolder(const ShortFolder&) = delete;
        ShortFolder& operator=(const ShortFolder&) = delete;
        fs::path path;
    } browser_temp;
    ASSERT_FALSE(browser_temp.path.empty());
    const fs::path saved = folder / "month.htm";
    Answer(saved);
    form->mnuSaveHTML->trigger();
    const std::string page = Bytes(saved);
    const std::string head = "<title>vu</title>";
    ASSERT_NE(page.find(head), std::string::npos);
    const std::regex lunar(R"(\d+\. \d+/)"), moon(R"(\(\d+%\))");
    const auto count = [](const std::string& text, const std::regex& what) {
        return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), what), std::sregex_iterator()));
    };
    for (const char* paper : {"A4", "letter"}) {
        for (const char* margins : {"", " margin: 5mm"}) {
            const std::string what = std::string(paper) + margins;
            SCOPED_TRACE(what);
            // The paper and margins chosen in the browser's print dialog.
            std::string printed = page;
            printed.insert(printed.find(head) + head.size(),
                           "<style>@page { size: " + std::string(paper) + ";" + margins + " }</style>");
            const fs::path htm = folder / "printed.htm", pdf = folder / "printed.pdf";
            ASSERT_TRUE(platform::WriteFileBytesAtomic(htm, printed));
            fs::remove(pdf);
            const int ran = std::system(("TMPDIR='" + browser_temp.path.string() + "' timeout 120 " + browser +
                                         " --headless --no-sandbox --disable-gpu --disable-background-networking "
                                         "--no-first-run --no-pdf-header-footer --user-data-dir='" +
                                         (folder / "profile").string() + "' --print-to-pdf='" + pdf.string() +
                                         "' 'file://" + htm.string() + "' > /dev/null 2>&1")
                                            .c_str());
            ASSERT_TRUE(fs::exists(pdf)) << browser << " ended with " << ran;
            const int pages = std::atoi(Shell("pdfinfo '" + pdf.string() + "' | sed -n 's/^Pages: *//p'").c_str());
            int moons = 0;
            for (int i = 1; i <= pages; ++i) {
                const std::string text = PdfText(pdf, i);
                EXPECT_EQ(count(text, lunar), count(text, moon)) << "page " << i;
                // The table runs over the first page.
                if (i == 2) {
                    EXPECT_GT(count(text, lunar), 0);
                }
                moons += count(text, moon);
                if (i > 1) continue;
                const std::vector<std::string> lines = LinesOf(text);
                for (const char* weekday : {"일", "월", "화", "수", "목", "금", "토"})
                    EXPECT_NE(std::find(lines.begin(), lines.end(), weekday), lines.end()) << weekday;
            }
            EXPECT_EQ(moons, 30);
        }
    }
}

// ---- Templates ----------------------------------------------------------------

TEST_F(OutputCommands, TemplateFilledAndSaved) {
    const fs::path templet = p.folder / "program" / "Templet";
    fs::create_directories(templet);
    ASSERT_TRUE(platform::WriteTextFile(templet / "t.htm", "<p>#YEAR0#-#MONTH# #b06d1# #M15WK# #Z12AB#</p>"));
    const fs::path result = p.folder / "user" / "out.htm";
    Answer(templet / "t.htm");
    Answer(result);
    form->mnuTemplet->trigger();
    ASSERT_EQ(p.env.files.requests.size(), 2u);
    const platform::FileRequest& open = p.env.files.requests[0];
    EXPECT_EQ(open.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(open.title, "vu 형식 문서 파일 찾기");
    EXPECT_EQ(open.filter, "HTML 문서(*.htm)|*.htm|XML 문서(*.xml)|*.xml|모든 파일(*.*)|*.*");
    EXPECT_EQ(open.folder, templet);
    EXPECT_EQ(open.name, "");
    const platform::FileRequest& save = p.env.files.requests[1];
    EXPECT_EQ(save.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(save.title, "vu 문서 파일 저장");
    EXPECT_EQ(save.name, "Result_vuAD2024년3월.htm");
    EXPECT_EQ(save.filter_index, 1);
    EXPECT_EQ(save.folder, p.env.folders.documents);
    EXPECT_EQ(platform::ReadTextFile(result).value_or(""), "<p>2024-3 1 금 #Z12AB#</p>");
    EXPECT_EQ(p.Messages(), (std::vector<std::string>{"파일 열기 창이 열리면 형식 파일을 지정해주세요.",
                                                      "파일 저장 창이 열리면 저장할 vu 파일의 이름을 지정해주세요.",
                                                      kSavedPrefix + result.string() + kSavedSuffix}));

    // A Templet folder of the user comes first.
    fs::create_directories(p.folder / "user" / "Templet");
    EXPECT_EQ(TempletFolder(), p.folder / "user" / "Templet");
}

TEST_F(OutputCommands, TemplateMissingOrCancelled) {
    Answer(p.folder / "program" / "none.htm");
    form->mnuTemplet->trigger();
    ASSERT_EQ(p.env.messages.shown.size(), 2u);
    EXPECT_EQ(p.env.messages.shown[1].text, "파일이 없습니다. 형식 파일을 정확히 지정해주시기 바랍니다.");
    EXPECT_EQ(p.env.messages.shown[1].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(p.env.messages.shown[1].title, "vu");
    EXPECT_EQ(p.env.files.requests.size(), 1u);

    // Cancelling the save dialog leaves no file and says nothing more.
    ASSERT_TRUE(platform::WriteTextFile(p.folder / "program" / "t.xml", "#M01D1#"));
    Answer(p.folder / "program" / "t.xml");
    Cancel();
    form->mnuTemplet->trigger();
    EXPECT_EQ(p.env.messages.shown.size(), 4u);
    EXPECT_EQ(p.env.files.requests.size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(p.folder / "user"), fs::directory_iterator()), 0);
}

TEST_F(OutputCommands, TemplateResultTakesTheTemplatesKind) {
    const fs::path program = p.folder / "program";
    ASSERT_TRUE(platform::WriteTextFile(program / "t.htm", "<p>#M01SD#</p>"));
    ASSERT_TRUE(platform::WriteTextFile(program / "t.xml", "<d>#M01SD#</d>"));
    ASSERT_TRUE(platform::WriteTextFile(program / "t.txt", "[#M01SD#]"));
    calendar::Calendar().SDays[0][0].month = 3;
    calendar::Calendar().SDays[0][0].day = 1;
    calendar::Calendar().SDays[0][0].name = "A&B <행사>";
    form->ApplySetting();  // the set resolved for the year
    const fs::path out = p.folder / "out";
    fs::create_directories(out);
    // The typed name without an extension gets the template's; the values
    // of an HTML or XML template are written as text.
    struct Case {
        const char* templet;
        const char* typed;
        int filter_index;
        const char* saved;
        const char* text;
    } cases[] = {
        {"t.htm", "a", 1, "a.htm", "<p>A&amp;B &lt;행사&gt;</p>"},
        {"t.xml", "b", 2, "b.xml", "<d>A&amp;B &lt;행사&gt;</d>"},
        {"t.txt", "c", 3, "c.txt", "[A&B <행사>]"},
        {"t.htm", "d.html", 1, "d.html", "<p>A&amp;B &lt;행사&gt;</p>"},
    };
    for (const Case& c : cases) {
        Answer(program / c.templet);
        Answer(out / c.typed);
        form->mnuTemplet->trigger();
        ASSERT_FALSE(p.env.files.requests.empty()) << c.templet;
        EXPECT_EQ(p.env.files.requests.back().filter_index, c.filter_index) << c.templet;
        EXPECT_EQ(p.env.files.requests.back().name, std::string("Result_vuAD2024년3월") + fs::path(c.templet).extension().string());
        EXPECT_EQ(platform::ReadTextFile(out / c.saved).value_or("-"), c.text) << c.saved;
        ASSERT_FALSE(p.Messages().empty()) << c.templet;
        EXPECT_EQ(p.Messages().back(), kSavedPrefix + (out / c.saved).string() + kSavedSuffix);
    }
    EXPECT_FALSE(fs::exists(out / "a"));
    // The second result's dialog started where the first went.
    ASSERT_GE(p.env.files.requests.size(), 4u);
    EXPECT_EQ(p.env.files.requests[3].folder, out);

    // A name whose extended form exists is replaced only when the user says so.
    ASSERT_TRUE(platform::WriteTextFile(out / "a.htm", "mine"));
    for (const platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        p.env.messages.shown.clear();
        p.env.messages.answers = {platform::MsgAnswer::Ok, platform::MsgAnswer::Ok, answer};
        Answer(program / "t.htm");
        Answer(out / "a");
        form->mnuTemplet->trigger();
        ASSERT_GE(p.env.messages.shown.size(), 3u);
        EXPECT_EQ(p.env.messages.shown[2].text, (out / "a.htm").string() + " 파일이 이미 있습니다. 바꾸시겠습니까?");
        EXPECT_EQ(platform::ReadTextFile(out / "a.htm").value_or("-"),
                  answer == platform::MsgAnswer::No ? "mine" : "<p>A&amp;B &lt;행사&gt;</p>");
    }

    // A result that cannot be written says so and leaves no file.
    p.env.messages.shown.clear();
    Answer(program / "t.txt");
    Answer(p.folder / "missing" / "r.txt");
    form->mnuTemplet->trigger();
    ASSERT_FALSE(p.Messages().empty());
    EXPECT_EQ(p.Messages().back(), (p.folder / "missing" / "r.txt").string() + kNotSavedSuffix);
    EXPECT_EQ(p.env.messages.shown.back().icon, platform::MsgIcon::Critical);
    EXPECT_FALSE(fs::exists(p.folder / "missing"));
}

// A template comes back in the encoding it was written in: one saved as
// UTF-8 (as editors save today) and one in code page 949, with the same
// Korean text around the same tags, give the same text, each in its own
// bytes, the values put in among them. A character code page 949 cannot
// hold is written there as a character reference in HTML, and refused with
// a message, nothing saved, in a plain text result.
TEST_F(OutputCommands, TemplateResultKeepsTheTemplatesEncoding) {
    const fs::path program = p.folder / "program";
    const fs::path out = p.folder / "out";
    fs::create_directories(out);
    const std::string page = "<html><head><meta charset=\"utf-8\"><title>내 달력</title></head>\n"
                             "<body><h1>#YEAR0#년 #MONTH#월</h1><p>1일 #M01WK#요일 #M01LD# (#M01SD#)</p></body></html>\n";
    const std::string expected = "<html><head><meta charset=\"utf-8\"><title>내 달력</title></head>\n"
                                 "<body><h1>2024년 3월</h1><p>1일 금요일 1. 21 (삼일절 &amp; 행사)</p></body></html>\n";
    calendar::Calendar().SDays[0][0].month = 3;
    calendar::Calendar().SDays[0][0].day = 1;
    calendar::Calendar().SDays[0][0].name = "삼일절 & 행사";
    form->ApplySetting();
    ASSERT_TRUE(platform::WriteFileBytesAtomic(program / "utf8.htm", page));
    ASSERT_TRUE(platform::WriteFileBytesAtomic(program / "mark.htm", "\xEF\xBB\xBF" + page));
    ASSERT_TRUE(platform::WriteTextFile(program / "cp949.htm", page));
    const struct {
        const char* templet;
        std::string bytes;  // of the result
    } cases[] = {
        {"utf8.htm", expected},
        {"mark.htm", "\xEF\xBB\xBF" + expected},
        {"cp949.htm", platform::Utf8ToCp949(expected)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templet);
        p.env.messages.shown.clear();
        Answer(program / c.templet);
        Answer(out / c.templet);
        form->mnuTemplet->trigger();
        EXPECT_EQ(platform::ReadFileBytes(out / c.templet).value_or("-"), c.bytes);
        ASSERT_FALSE(p.Messages().empty());
        EXPECT_EQ(p.Messages().back(), kSavedPrefix + (out / c.templet).string() + kSavedSuffix);
    }

    // A name code page 949 cannot hold.
    calendar::Calendar().SDays[0][0].name = "삼일절 😀";
    form->ApplySetting();
    const std::string line = "1일 #M01SD#\n";
    ASSERT_TRUE(platform::WriteTextFile(program / "cp949.txt", line));
    ASSERT_TRUE(platform::WriteFileBytesAtomic(program / "utf8.txt", line + "내 달력\n"));
    const struct {
        const char* templet;
        std::optional<std::string> bytes;  // nullopt: refused
    } unwritable[] = {
        {"cp949.htm", platform::Utf8ToCp949("<html><head><meta charset=\"utf-8\"><title>내 달력</title></head>\n"
                                            "<body><h1>2024년 3월</h1><p>1일 금요일 1. 21 (삼일절 &#128512;)</p></body></html>\n")},
        {"utf8.htm", "<html><head><meta charset=\"utf-8\"><title>내 달력</title></head>\n"
                     "<body><h1>2024년 3월</h1><p>1일 금요일 1. 21 (삼일절 😀)</p></body></html>\n"},
        {"utf8.txt", "1일 삼일절 😀\n내 달력\n"},
        {"cp949.txt", std::nullopt},
    };
    for (const auto& c : unwritable) {
        SCOPED_TRACE(std::string("unwritable, ") + c.templet);
        const fs::path result = out / (std::string("u_") + c.templet);
        p.env.messages.shown.clear();
        Answer(program / c.templet);
        if (c.bytes) Answer(result);
        const std::size_t asked = p.env.files.requests.size();
        form->mnuTemplet->trigger();
        if (c.bytes) {
            EXPECT_EQ(platform::ReadFileBytes(result).value_or("-"), *c.bytes);
            ASSERT_FALSE(p.Messages().empty());
            EXPECT_EQ(p.Messages().back(), kSavedPrefix + result.string() + kSavedSuffix);
            continue;
        }
        // Refused before the save dialog: no file, and the message says why.
        EXPECT_EQ(p.env.files.requests.size(), asked + 1);
        EXPECT_FALSE(fs::exists(result));
        ASSERT_FALSE(p.Messages().empty());
        EXPECT_EQ(p.Messages().back(), "형식 문서를 채운 결과에 코드 페이지 949(확장 완성형)로 쓸 수 없는 글자(😀)가 있어 "
                                       "저장하지 않습니다. 형식 파일을 UTF-8로 저장해 쓰면 이 글자도 쓸 수 있습니다.");
        EXPECT_EQ(p.env.messages.shown.back().icon, platform::MsgIcon::Critical);
    }
}

// A template that is there and is no ordinary file (a named pipe, which is
// never waited on, a folder, a link to a device) is said for what it is; one
// that is mostly no text (text in UTF-16, random bytes, a template padded
// with them) is refused before any filling, naming its unreadable lines, by
// the rule of every text file the programs read. A template with a stray
// control character on a line is still filled.
TEST_F(OutputCommands, TemplatesThatAreNoOrdinaryFileOrNoTextAreRefusedAndSaid) {
    const fs::path program = p.folder / "program";
    ASSERT_EQ(::mkfifo((program / "pipe.htm").c_str(), 0600), 0);
    fs::create_directories(program / "folder.htm");
    fs::create_symlink("/dev/null", program / "device.htm");
    for (const char* name : {"pipe.htm", "folder.htm", "device.htm"}) {
        SCOPED_TRACE(name);
        p.env.messages.shown.clear();
        Answer(program / name);
        const std::size_t asked = p.env.files.requests.size();
        form->mnuTemplet->trigger();
        EXPECT_EQ(p.env.files.requests.size(), asked + 1) << "no save dialog";
        ASSERT_FALSE(p.Messages().empty());
        const std::string why = platform::NotOrdinaryFileSentence(program / name, platform::FileUse::Read);
        EXPECT_NE(why.find("보통 파일이 아니라"), std::string::npos) << why;
        EXPECT_EQ(p.Messages().back(), why + " 형식 파일을 정확히 지정해주시기 바랍니다.");
        EXPECT_EQ(p.env.messages.shown.back().icon, platform::MsgIcon::Critical);
    }

    std::mt19937 gen(83);
    std::string random;
    for (int i = 0; i < 1024 * 1024; ++i) random += static_cast<char>(gen() & 0xFF);
    std::string wide = "\xFF\xFE";
    for (const char c : std::string("<html>\r\n<p>#M01D1#</p>\r\n</html>\r\n")) wide += std::string{c, '\0'};
    std::string padded;
    for (int line = 0; line < 200; ++line) padded += "<p>#M01D1#</p>\r\n";
    padded += random;
    struct Refused {
        const char* name;
        std::string bytes;
    } refused[] = {{"utf16.htm", wide}, {"random.htm", random}, {"padded.htm", padded}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        const fs::path file = program / r.name;
        ASSERT_TRUE(platform::WriteFileBytesAtomic(file, r.bytes));
        p.env.messages.shown.clear();
        Answer(file);
        Answer(p.folder / "user" / "result.htm");
        const std::size_t asked = p.env.files.requests.size();
        form->mnuTemplet->trigger();
        EXPECT_EQ(p.env.files.requests.size(), asked + 1) << "no save dialog";
        p.env.files.answers.clear();
        ASSERT_FALSE(p.Messages().empty());
        const std::string said = p.Messages().back();
        const platform::UnreadableLines unreadable = platform::FindUnreadableLines(r.bytes);
        ASSERT_TRUE(unreadable.Mostly());
        const std::string heading = platform::FullName(file) +
                                    " 파일은 대부분 읽을 수 없어 형식 파일로 쓰지 않았습니다:\r\n" + file.string() + " " +
                                    std::to_string(unreadable.numbers[0]) + "행 읽을 수 없는 글자";
        EXPECT_EQ(said.rfind(heading, 0), 0u) << said;
        if (unreadable.numbers.size() > 5) {
            const std::string more = "외 " + std::to_string(unreadable.numbers.size() - 5) + "건";
            EXPECT_EQ(said.substr(said.size() - std::min(said.size(), more.size())), more) << said;
        }
        EXPECT_FALSE(fs::exists(p.folder / "user" / "result.htm"));
    }

    const fs::path stray = program / "stray.htm";
    ASSERT_TRUE(platform::WriteFileBytesAtomic(stray, "<p>#M01D1#</p>\r\n<p>\x01</p>\r\n<p>end</p>\r\n"));
    p.env.messages.shown.clear();
    Answer(stray);
    Answer(p.folder / "user" / "stray-result.htm");
    form->mnuTemplet->trigger();
    EXPECT_TRUE(fs::exists(p.folder / "user" / "stray-result.htm"));
}

// The longest name a settings file keeps, in every tag of a 1 MB template:
// refused with a message before the save dialog, nothing written.
TEST_F(OutputCommands, TemplateResultBeyondTheLimitIsRefused) {
    const fs::path program = p.folder / "program";
    std::string name;
    for (std::size_t i = 0; i < calendar::kLongestSettingText; ++i) name += "가";
    calendar::Calendar().SDays[0][0].month = 3;
    calendar::Calendar().SDays[0][0].day = 15;
    calendar::Calendar().SDays[0][0].name = name;
    form->ApplySetting();
    std::string templet;
    while (templet.size() < 1024 * 1024) templet += "<td title='#M15SD#'>#M15D1#</td>\r\n";
    ASSERT_TRUE(platform::WriteTextFile(program / "big.htm", templet));
    Answer(program / "big.htm");
    form->mnuTemplet->trigger();
    EXPECT_EQ(p.Messages(), (std::vector<std::string>{"파일 열기 창이 열리면 형식 파일을 지정해주세요.",
                                                      "형식 문서를 채운 결과가 64MB를 넘어 저장하지 않습니다."}));
    ASSERT_FALSE(p.env.messages.shown.empty());
    EXPECT_EQ(p.env.messages.shown.back().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(p.env.files.requests.size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(p.folder / "user"), fs::directory_iterator()), 0);

    // A template larger than any result may be is not even read.
    const fs::path huge = program / "huge.htm";
    std::ofstream(huge).put('#');
    fs::resize_file(huge, kLargestTempletResult + 1);
    p.env.messages.shown.clear();
    Answer(huge);
    form->mnuTemplet->trigger();
    ASSERT_FALSE(p.Messages().empty());
    EXPECT_EQ(p.Messages().back(), huge.string() + " 파일은 64MB보다 커서 형식 파일로 쓸 수 없습니다.");
    EXPECT_EQ(p.env.files.requests.size(), 2u);
}

// Every save of the window (HTML, BMP, a filled template, the settings
// file) at a name that is, or links to, no ordinary file (a named pipe, a
// folder, a device stand-in made in the test's folder) is refused without
// the question before a file is replaced: the message says what stands
// there, right after the failure and with no general advice before it, and
// the name, its link and what it points at stay as they were.
TEST_F(OutputCommands, SavesRefuseWhatIsNotAnOrdinaryFileAndSayWhy) {
    const fs::path odd = p.folder / "odd";
    fs::create_directories(odd / "folder" / "inside");
    ASSERT_EQ(::mkfifo((odd / "pipe").c_str(), 0600), 0);
    const bool device = ::mknod((odd / "device").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    if (!device) std::printf("(no device stand-in: mknod needs the superuser)\n");
    ASSERT_TRUE(platform::WriteTextFile(p.folder / "program" / "t.htm", "<p>#M01D1#</p>"));
    struct Save {
        const char* what;
        const char* extension;
        std::function<void()> run;
    } saves[] = {
        {"HTML", ".htm", [&] { form->CmdHTML->click(); }},
        {"BMP", ".bmp", [&] { form->Command3->click(); }},
        {"template", ".htm",
         [&] {
             p.env.files.answers.push_front(platform::FileChoice{p.folder / "program" / "t.htm", 1});
             form->mnuTemplet->trigger();
         }},
        {"settings", ".cal", [&] { form->mnuSaveCFG->trigger(); }},
    };
    const auto snapshot = [&] { return platform::test::FolderSnapshot(odd); };
    for (const Save& save : saves) {
        std::vector<fs::path> names;
        for (const char* target : {"pipe", "folder", "device"}) {
            if (std::string(target) == "device" && !device) continue;
            names.push_back(odd / (std::string("to-") + target + save.extension));
            if (!fs::exists(fs::symlink_status(names.back()))) fs::create_symlink(odd / target, names.back());
        }
        names.push_back(odd / (std::string("pipe") + save.extension));
        if (!fs::exists(names.back())) {
            ASSERT_EQ(::mkfifo(names.back().c_str(), 0600), 0);
        }
        names.push_back(odd / (std::string("folder") + save.extension));
        fs::create_directories(names.back());
        const std::vector<std::string> before = snapshot();
        for (const fs::path& name : names) {
            SCOPED_TRACE(std::string(save.what) + " at " + name.string());
            p.env.messages.shown.clear();
            p.env.messages.answers.assign(4, platform::MsgAnswer::Yes);
            p.env.files.answers.clear();
            Answer(name);
            save.run();
            ASSERT_FALSE(p.Messages().empty());
            const std::string why = platform::NotOrdinaryFileSentence(name, platform::FileUse::Save);
            ASSERT_FALSE(why.empty());
            const std::string said = p.Messages().back();
            EXPECT_EQ(said.substr(said.size() - std::min(said.size(), why.size())), why);
            EXPECT_EQ(said.find("확인해 주세요"), std::string::npos) << said;
            if (std::string(save.what) != "settings") {
                EXPECT_EQ(said, platform::FullName(name) + " 파일을 저장하지 못했습니다.\r\n" + why);
            }
            for (const std::string& message : p.Messages())
                EXPECT_EQ(message.find("바꾸시겠습니까"), std::string::npos) << message;
            EXPECT_EQ(p.env.messages.shown.back().icon, platform::MsgIcon::Critical);
            EXPECT_EQ(snapshot(), before);
        }
    }
    p.env.messages.answers.clear();
}

TEST_F(OutputCommands, EachKindStartsInItsOwnFolder) {
    const fs::path pages = p.folder / "pages";
    const fs::path pictures = p.folder / "pictures";
    fs::create_directories(pages);
    fs::create_directories(pictures);
    Answer(pages / "m.htm");
    form->CmdHTML->click();
    Answer(pictures / "m.bmp");
    form->Command3->click();
    Cancel();
    form->CmdHTML->click();
    Cancel();
    form->Command3->click();
    ASSERT_EQ(p.env.files.requests.size(), 4u);
    EXPECT_EQ(p.env.files.requests[0].folder, p.env.folders.documents);
    EXPECT_EQ(p.env.files.requests[1].folder, p.env.folders.documents);
    EXPECT_EQ(p.env.files.requests[2].folder, pages);
    EXPECT_EQ(p.env.files.requests[3].folder, pictures);
    // Never the hidden settings folder: without a documents folder, home; a
    // remembered folder that is gone no longer counts.
    fs::remove_all(pages);
    fs::remove_all(p.env.folders.documents);
    Cancel();
    form->CmdHTML->click();
    EXPECT_EQ(p.env.files.requests.back().folder, p.env.folders.home);
    // A picture that cannot be written says so.
    p.env.messages.shown.clear();
    Answer(p.folder / "missing" / "m.bmp");
    form->Command3->click();
    EXPECT_EQ(p.Messages(), std::vector<std::string>{(p.folder / "missing" / "m.bmp").string() + kNotSavedSuffix});
}

TEST_F(OutputCommands, ShippedTemplateExpandsEveryTag) {
    const fs::path shipped = fs::path(ZU_SOURCE_DIR) / "data" / "Templet" / "Month.htm";
    const fs::path result = p.folder / "user" / "month.htm";
    Answer(shipped);
    Answer(result);
    form->mnuTemplet->trigger();
    const std::string text = platform::ReadTextFile(result).value_or("");
    EXPECT_NE(text.find("2024년 3월"), std::string::npos);
    EXPECT_EQ(text.find("#B"), std::string::npos);
    EXPECT_EQ(text.find("#M"), std::string::npos);
    EXPECT_NE(text.find(">31</font>"), std::string::npos);
}

}  // namespace
}  // namespace vu
