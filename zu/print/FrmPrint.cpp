/*
 * Runs the print dialog for the sky chart. Form_Load lists the installed printers with a PDF entry
 * last. The print button reads the copy count and title, asks once for a PDF file and whether to
 * replace the files of later copies, then prints one job per copy through PrintChart. PrintChart
 * sends one page to a printer, or to the file that CmdPrint_Click puts in pdf_ for each copy and
 * clears afterwards, and reports in the status bar, the caption and, on failure, a message box.
 * The first failed copy ends the loop, and the dialog is still accepted.
 */
#include "zu/print/FrmPrint.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <system_error>

#include "astro/TextFormat.h"
#include "chart/paper/PrintLayers.h"
#include "platform/Guard.h"
#include "platform/SaveName.h"
#include "platform/Services.h"
#include "platform/Surface.h"
#include "platform/TextFile.h"
#include "skydata/Settings.h"
#include "ui/ToolControls.h"
#include "zu/core/ChartHost.h"
#include "zu/core/DocumentFolders.h"
#include "zu/core/MainState.h"

namespace zu {

namespace {

constexpr int kClientWidth_twips = 4500;
constexpr int kClientHeight_twips = 2424;
// Twenty-five characters at most for the title typed into TxtPName.
constexpr int kTitleMaxLength = 25;
// Two digits at most in TxtPNum, so a typed count can never go past kMaxCopies.
constexpr int kCopiesMaxLength = 2;
// Counts outside 1 to 99 become zero copies.
constexpr int kMaxCopies = 99;

constexpr const char* kCaption = "인쇄";
constexpr const char* kPrintingCaption = "인쇄 - zu 인쇄하는 중...";
constexpr const char* kPrinting = "zu 인쇄하는 중...";
constexpr const char* kDone = "완료";
constexpr const char* kFailed = "인쇄 오류";
constexpr const char* kPdfEntry = "PDF 파일로 저장";
constexpr const char* kPrinterProblem = "프린터가 설치되어 있지 않거나, 설치된 프린터에 문제가 있습니다.";
constexpr const char* kPdfProblem = "PDF 파일을 만들 수 없습니다.";
constexpr const char* kPrintingProblem = "인쇄하는 중에 오류가 생겼습니다.";
constexpr const char* kPdfDialogTitle = "PDF 파일로 인쇄";
constexpr const char* kPdfFilter = "PDF 문서(*.pdf)|*.pdf";
constexpr const char* kReplaceCopies = "다음 파일이 이미 있습니다. 새로 인쇄한 파일로 바꾸시겠습니까?";

// Every caption here is UTF-8 text, converted at the Qt boundary in both directions by these three
// helpers.
QString U(const char* text) { return QString::fromUtf8(text); }
QString U(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The window design measures in twips; whole pixels here.
using platform::kTwipsPerPixel;

// Integer division truncates. With the 15 twips a pixel that the dialog's 300-pixel width implies,
// Twips(1080, 120, 3255, 300) gives QRect(72, 8, 217, 20).
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

// A critical message with one OK button, titled with the failure caption.
void Failure(const std::string& text) { platform::MsgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, kFailed); }

// The file dialog asked before the chosen file is replaced; the files of the
// further copies are asked about here, all in one question. False when the
// user keeps them.
bool MayReplaceCopies(const std::filesystem::path& chosen, int copies) {
    // Each existing file adds a line of its own, so the question lists one name per line after its
    // first sentence.
    std::string names;
    // Copy 1 is the chosen file, which the save dialog has already asked about, so the check
    // starts at copy 2.
    for (int copy = 2; copy <= copies; ++copy) {
        const std::filesystem::path path = PdfCopyPath(chosen, copy);
        // symlink_status makes a link pointing nowhere count as an existing file. The error code
        // keeps a failing status query from throwing, and such a path reads as absent.
        std::error_code ec;
        // A name the save will refuse is not asked about: the save says why.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && platform::SaveRefusal(path).empty()) {
            names += '\n';
            names += path.filename().string();
            // A link with no file at its end is said for what it is.
            if (const std::string link = platform::LinkToNoFileSentence(path); !link.empty())
                names += " (" + link + ")";
        }
    }
    // With no taken names there is no question, and printing goes on.
    if (names.empty()) return true;
    platform::Message question;
    question.text = kReplaceCopies + names;
    question.title = kPdfDialogTitle;
    question.buttons = platform::MsgButtons::YesNo;
    question.icon = platform::MsgIcon::Question;
    // No is the default, so Enter on the question keeps the files and nothing is printed.
    question.default_answer = platform::MsgAnswer::No;
    return platform::ShowMessage(question) == platform::MsgAnswer::Yes;
}

}  // namespace

std::filesystem::path PdfCopyPath(const std::filesystem::path& chosen, int copy) {
    // Copy 1, and any number below it, keeps the chosen path unchanged.
    if (copy <= 1) return chosen;
    std::filesystem::path path = chosen;
    // Stem and extension are rejoined around the copy number: "chart.pdf" with copy 12 becomes
    // "chart-12.pdf" in the same folder.
    std::string name = chosen.stem().string();
    name += '-';
    name += std::to_string(copy);
    name += chosen.extension().string();
    path.replace_filename(name);
    return path;
}

FrmPrint::FrmPrint(QWidget* owner) : QDialog(owner) {
    setObjectName("FrmPrint");
    setWindowTitle(U(kCaption));
    // The fixed client size is 4500 by 2424 twips, that is 300 by 161 pixels at 15 twips a pixel.
    setFixedSize(kClientWidth_twips / kTwipsPerPixel, kClientHeight_twips / kTwipsPerPixel);

    const auto label = [this](int index, const char* text, QRect where) {
        Label1[index] = new QLabel(U(text), this);
        Label1[index]->setObjectName(QString("Label1_%1").arg(index));
        Label1[index]->setGeometry(where);
    };
    label(5, "프린터: ", Twips(120, 120, 1095, 255));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");
    Combo2->setGeometry(Twips(1080, 120, 3255, 300));
    label(3, "인쇄 방법: ", Twips(120, 600, 1095, 255));
    Option1[0] = new QRadioButton(U("온하늘 zu 전용"), this);
    Option1[0]->setObjectName("Option1_0");
    Option1[0]->setToolTip(U("지평좌표를 기준으로 온하늘 zu를 인쇄합니다."));
    Option1[0]->setGeometry(Twips(1080, 600, 1695, 255));
    Option1[1] = new QRadioButton(U("범용 인쇄 환경"), this);
    Option1[1]->setObjectName("Option1_1");
    Option1[1]->setToolTip(U("화면에 그려진 것을 그대로 인쇄합니다."));
    Option1[1]->setGeometry(Twips(2880, 600, 1575, 255));
    label(0, "zu 이름: ", Twips(120, 1080, 1095, 255));
    TxtPName = new QLineEdit(this);
    TxtPName->setObjectName("TxtPName");
    TxtPName->setMaxLength(kTitleMaxLength);
    TxtPName->setGeometry(Twips(1080, 1065, 3255, 270));
    ui::SelectAllOnFocus(*TxtPName);
    label(1, "인쇄 매수: ", Twips(120, 1440, 1095, 255));
    TxtPNum = new QLineEdit(this);
    TxtPNum->setObjectName("TxtPNum");
    TxtPNum->setMaxLength(kCopiesMaxLength);
    TxtPNum->setGeometry(Twips(1080, 1440, 735, 270));
    ui::SelectAllOnFocus(*TxtPNum);
    label(2, " 매", Twips(1920, 1440, 375, 255));
    CmdPrint[0] = new QPushButton(U("인쇄"), this);
    CmdPrint[0]->setObjectName("CmdPrint_0");
    CmdPrint[0]->setGeometry(Twips(1920, 1920, 1095, 375));
    CmdPrint[0]->setDefault(true);
    CmdPrint[0]->setAutoDefault(true);
    CmdPrint[1] = new QPushButton(U("취소"), this);
    CmdPrint[1]->setObjectName("CmdPrint_1");
    CmdPrint[1]->setGeometry(Twips(3120, 1920, 1095, 375));
    CmdPrint[1]->setAutoDefault(false);

    setTabOrder(Combo2, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], TxtPName);
    setTabOrder(TxtPName, TxtPNum);
    setTabOrder(TxtPNum, CmdPrint[0]);
    setTabOrder(CmdPrint[0], CmdPrint[1]);

    // Connected before Form_Load. Form_Load blocks these signals while it refills the list and
    // then sets printer_ itself.
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Change(); });
    // Only the print button runs inside platform::Guard; the cancel button calls straight through.
    connect(CmdPrint[0], &QPushButton::clicked, this, [this] { platform::Guard([this] { CmdPrint_Click(0); }); });
    connect(CmdPrint[1], &QPushButton::clicked, this, [this] { CmdPrint_Click(1); });
    Form_Load();
}

void FrmPrint::Form_Load() {
    printers_ = platform::Env().printing->PrinterNames();
    // Clearing and refilling would otherwise fire Combo2_Change with passing indexes.
    Combo2->blockSignals(true);
    Combo2->clear();
    for (const std::string& name : printers_) Combo2->addItem(U(name));
    Combo2->addItem(U(kPdfEntry));
    Combo2->setCurrentIndex(0);
    Combo2->blockSignals(false);
    // The stored index matches the first entry, which is the first printer, or the PDF entry when
    // no printer is installed.
    printer_ = 0;
    Option1[1]->setChecked(true);
    TxtPName->setText(U("zu"));
    TxtPNum->setText(U("1"));
    setWindowTitle(U(kCaption));
}

// currentIndex is -1 when nothing is selected; it is clamped to the first entry.
void FrmPrint::Combo2_Change() { printer_ = std::max(0, Combo2->currentIndex()); }

// The PDF entry sits just after the printers: with two printers it is index 2, and with none it is
// index 0.
bool FrmPrint::IsPdfEntry(int index) const { return index >= static_cast<int>(printers_.size()); }

void FrmPrint::Status(const std::string& text) { Host().SetStatusText(text); }

void FrmPrint::CmdPrint_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    // The leading number is floored, so "1.5" gives 1 copy, while "", "x", "0" and "-1" all give
    // 0.
    const double number = std::floor(astro::ParseLeadingNumber(S(TxtPNum->text())));
    // With zero copies, no file is asked for, no job runs, and the dialog is still accepted and
    // closed.
    const int copies = number >= 1 && number <= kMaxCopies ? static_cast<int>(number) : 0;
    const std::string title = S(TxtPName->text());
    std::filesystem::path chosen;
    // The file is chosen once for all copies; later copies get numbered names from PdfCopyPath.
    if (copies > 0 && IsPdfEntry(printer_)) {
        platform::FileRequest request;
        request.kind = platform::FileDialogKind::Save;
        request.title = kPdfDialogTitle;
        request.filter = kPdfFilter;
        request.folder = DocumentFolderFor(DocumentKind::Pdf);
        request.name = title + ".pdf";
        const std::optional<platform::FileChoice> choice = platform::ChooseSaveFile(request);
        // Cancelled: nothing is printed and the dialog stays open.
        if (!choice) return;
        chosen = choice->path;
        // The next PDF request opens in the folder of this file.
        RememberDocumentFolder(DocumentKind::Pdf, chosen);
    }
    // Kept: nothing is printed and the dialog stays open.
    if (!chosen.empty() && !MayReplaceCopies(chosen, copies)) return;
    // One settings snapshot serves every copy; the screen view is rebuilt per copy from it and the
    // current sidereal time.
    const skydata::SettingsSnapshot& s = skydata::CurrentSettings();
    const bool allSky = Option1[0]->isChecked();
    for (int copy = 1; copy <= copies; ++copy) {
        // PrintChart reads the file of this copy from pdf_. For a printer job pdf_ stays empty.
        pdf_ = chosen.empty() ? std::filesystem::path() : PdfCopyPath(chosen, copy);
        const bool printed = allSky ? PrintAllSkyChart(title, s.starnamelang, printer_)
                                    : PrintChart(chart::ScreenPrintView(s, AppState().LocalSiderealTime, title),
                                                 printer_);
        // The first failure has already been reported, and the remaining copies are skipped.
        if (!printed) break;
    }
    // Cleared so a later direct PrintChart call never writes to this run's file.
    pdf_.clear();
    accept();
}

bool FrmPrint::PrintAllSkyChart(const std::string& title, int starNameLang, int printerIndex) {
    chart::PrintView view = chart::AllSkyPrintView(skydata::CurrentSettings(), AppState().LocalSiderealTime, title);
    // The star name language passed in replaces the one the view took from the settings.
    view.star_name_lang = starNameLang;
    return PrintChart(view, printerIndex);
}

bool FrmPrint::PrintChart(const chart::PrintView& view, int printerIndex) {
    platform::PrintTarget target;
    // A printer index past the installed printers means the PDF file in pdf_.
    const bool toPdf = IsPdfEntry(printerIndex);
    if (toPdf) {
        target.pdf = pdf_;
    } else {
        // Only reached for an index below printers_.size(); a negative index is clamped to the
        // first printer.
        target.printer = printers_[static_cast<std::size_t>(std::max(0, printerIndex))];
    }

    Status(kPrinting);
    setWindowTitle(U(kPrintingCaption));
    std::string problem;
    try {
        std::unique_ptr<platform::PrintDocument> document;
        // No document is started for an empty target, such as a PDF job with pdf_ empty, and that
        // case reports the problem below.
        if (!target.printer.empty() || !target.pdf.empty()) document = platform::Env().printing->StartDocument(target);
        if (!document) {
            // A PDF that cannot be started gets platform::SaveFailureMessage, built from the file
            // path; a printer gets the printer problem text.
            problem = toPdf ? platform::SaveFailureMessage(std::string(kPdfProblem) + "\n" + target.pdf.string(), target.pdf)
                            : kPrinterProblem;
        } else if (const std::optional<std::string> error =
                       chart::PrintChartPage(document->Page(), view, chart::ModuleSources())) {
            // A drawing error stops the job before End, so the document is never finished or sent.
            problem = std::string(kPrintingProblem) + "\n" + *error;
        } else if (!document->End()) {
            // The page was drawn, but the document could not be finished.
            problem = toPdf ? std::string(kPdfProblem) + "\n" + target.pdf.string() : kPrinterProblem;
        }
    } catch (const std::exception& e) {
        // An exception from starting, drawing or ending is reported like a drawing error, with its
        // own text on a second line.
        problem = std::string(kPrintingProblem) + "\n" + e.what();
    }
    // The caption is restored on every path, including an exception, before any message is shown.
    setWindowTitle(U(kCaption));
    if (!problem.empty()) {
        Status(kFailed);
        Failure(problem);
        return false;
    }
    Status(kDone);
    return true;
}

}  // namespace zu
