#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <functional>
#include <vector>

#include "platform/Guard.h"
#include "platform/ImageSurface.h"
#include "platform/QtFakes.h"
#include "platform/QtServices.h"
#include "platform/QtTestApp.h"
#include "platform/RunTimeError.h"
#include "platform/SaveName.h"
#include "platform/WindowPlacement.h"
#include "platform/Surface.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

class QtServicesTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApp(); }
};

// Runs `act` on the dialog once it is the active modal window.
void WhenModal(std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(*w);
        }
    });
    timer->start();
}

TEST_F(QtServicesTest, FilterPairsBecomeQtNameFiltersOfBothCases) {
    EXPECT_EQ(QtNameFilters("zu 파일(*.SKY)|*.SKY"), QStringList{"zu 파일(*.SKY) (*.SKY *.sky)"});
    const QStringList pictures = QtNameFilters(
        "윈도우즈 그림 파일(*.BMP)|*.BMP|JPEG 파일(*.JPG)|*.JPG|GIF 파일(*.GIF)|*.GIF|PNG 파일(*.PNG)|*.PNG");
    ASSERT_EQ(pictures.size(), 4);
    EXPECT_EQ(pictures[3], "PNG 파일(*.PNG) (*.PNG *.png)");
    EXPECT_EQ(QtNameFilters("사용자 정의 목록 파일(*.UC)|*.uc")[0], "사용자 정의 목록 파일(*.UC) (*.uc *.UC)");
    // "All files" is Qt's "*": it has no extension a save dialog could put
    // into the name.
    EXPECT_EQ(QtNameFilters("vu 설정 문서(*.cal)|*.cal|모든 형식(*.*)|*.*"),
              (QStringList{"vu 설정 문서(*.cal) (*.cal *.CAL)", "모든 형식(*.*) (*)"}));
}

TEST_F(QtServicesTest, ProgramFolderIsTheInstalledDataFolderOrTheExecutables) {
    const fs::path root = fs::temp_directory_path() / ("zu_progdir_" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
    EXPECT_EQ(ProgramFolderFor(root / "bin"), root / "bin") << "build tree: data linked next to the executable";
    fs::create_directories(root / "share" / "zu");
    EXPECT_EQ(ProgramFolderFor(root / "bin"), root / "share" / "zu") << "installed";
    EXPECT_EQ(DocumentationFolderFor(root / "bin"), root / "bin") << "build tree: README.html rendered beside";
    fs::create_directories(root / "share" / "doc" / "zu");
    EXPECT_EQ(DocumentationFolderFor(root / "bin"), root / "share" / "doc" / "zu") << "installed";
    fs::remove_all(root);
}

TEST_F(QtServicesTest, FakePopupMenuRecordsItemsAndTriggersTheChoice) {
    FakeQtEnv env;
    QMenu menu;
    QAction* center = menu.addAction("가운데로(&C)");
    menu.addSeparator();
    QAction* hidden = menu.addAction("ObjMenu 5");
    hidden->setVisible(false);
    QMenu* events = menu.addMenu("천체의 사건");
    QAction* rise = events->addAction("뜨는 시각: 6시 12분");
    QAction* disabled = menu.addAction("좌표 고정");
    disabled->setEnabled(false);
    int rises = 0;
    QObject::connect(rise, &QAction::triggered, [&] { ++rises; });

    env.popups.choices = {"뜨는 시각: 6시 12분", "좌표 고정", ""};
    EXPECT_EQ(Env().popups->Popup(menu, 120, 80, center), rise);
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(menu.defaultAction(), center);
    EXPECT_EQ(Env().popups->Popup(menu, 0, 0), nullptr) << "a disabled item cannot be chosen";
    EXPECT_EQ(Env().popups->Popup(menu, 0, 0), nullptr) << "dismissed";
    EXPECT_EQ(Env().popups->Popup(menu, 0, 0), nullptr) << "nothing scripted";

    ASSERT_EQ(env.popups.shown.size(), 4u);
    const std::vector<std::string> items = {"가운데로(C)", "-", "천체의 사건", "좌표 고정"};
    EXPECT_EQ(env.popups.shown[0].items, items);
    EXPECT_EQ(env.popups.shown[0].x, 120);
    EXPECT_EQ(env.popups.shown[0].default_item, "가운데로(C)");
}

TEST_F(QtServicesTest, FakeWindowShowLeavesBothKindsOpenForTheTest) {
    FakeQtEnv env;
    QWidget owner;
    QDialog settings;
    settings.setWindowTitle("설정");
    Env().windows->OpenModal(settings, &owner);
    // The call returned with the dialog still open: the test drives it.
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.windowModality(), Qt::WindowModal);
    settings.accept();
    EXPECT_FALSE(settings.isVisible());

    QWidget* info = new QWidget;
    info->setWindowTitle("zu 정보");
    Env().windows->ShowOwned(*info, &owner);
    EXPECT_EQ(info->parentWidget(), &owner);
    EXPECT_TRUE(info->isWindow());
    EXPECT_TRUE(info->isVisible());

    ASSERT_EQ(env.windows.shown.size(), 2u);
    EXPECT_TRUE(env.windows.shown[0].modal);
    EXPECT_EQ(env.windows.shown[0].title, "설정");
    EXPECT_EQ(env.windows.shown[0].owner, &owner);
    EXPECT_FALSE(env.windows.shown[1].modal);
    EXPECT_EQ(env.windows.shown[1].owner, &owner);
}

TEST_F(QtServicesTest, ChartPictureGoesToTheClipboard) {
    FakeQtEnv env;
    ImageSurface chart(30, 20);
    chart.SetBackColor(Rgb(0, 0, 64));
    Env().clipboard->Clear();
    Env().clipboard->SetImage(chart.Image());
    EXPECT_EQ(env.clipboard.clears, 1);
    EXPECT_EQ(env.clipboard.image.size(), QSize(30, 20));
    EXPECT_EQ(env.clipboard.image.pixel(3, 3), qRgb(0, 0, 64));
}

TEST_F(QtServicesTest, EscapingRunTimeErrorIsShownByTheApplication) {
    FakeQtEnv env;
    class Throwing : public QObject {
    public:
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw RunTimeError("자료 파일이 손상되었습니다.");
            return QObject::event(e);
        }
    } target;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    ASSERT_EQ(env.messages.shown.size(), 1u);
    EXPECT_EQ(env.messages.shown[0].text, "자료 파일이 손상되었습니다.");
}

// The real Qt implementations, driven by a timer in place of the user.
class QtImplementationsTest : public QtServicesTest {
protected:
    void SetUp() override {
        QtServicesTest::SetUp();
        saved_ = Env();
        InstallQtServices("zu");
    }
    void TearDown() override { Env() = saved_; }
    Services saved_;
};

// A window shown owned comes in front and takes the keys, unless it is shown
// while the keys move through a list of another window: they stay there.
TEST_F(QtImplementationsTest, AWindowShownOwnedTakesTheKeysUnlessTheyStay) {
    for (const bool keys_stay : {false, true}) {
        SCOPED_TRACE(keys_stay ? "keys stay" : "keys follow");
        QWidget owner;
        auto* box = new QLineEdit(&owner);
        ShowActive(owner);
        box->setFocus();
        QWidget* info = new QWidget;
        info->setWindowTitle("정보");
        {
            std::optional<KeysStayWhereTheyAre> scope;
            if (keys_stay) scope.emplace();
            Env().windows->ShowOwned(*info, &owner);
        }
        EXPECT_TRUE(info->isVisible());
        if (keys_stay) {
            RunEventsFor(50);
            EXPECT_EQ(QApplication::activeWindow(), &owner);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_FALSE(info->testAttribute(Qt::WA_ShowWithoutActivating)) << "the window's own setting came back";
        } else {
            RunEventsUntil([&] { return QApplication::activeWindow() == info; });
        }
    }
}

TEST_F(QtImplementationsTest, MessageBoxShowsKoreanButtonsAndReturnsTheAnswer) {
    QString title, text, yes_caption;
    WhenModal([&](QWidget& w) {
        auto& box = static_cast<QMessageBox&>(w);
        title = box.windowTitle();
        text = box.text();
        yes_caption = box.button(QMessageBox::Yes)->text();
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MsgBox("첫 줄\r\n둘째 줄", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
    EXPECT_EQ(title, "zu");
    EXPECT_EQ(text, "첫 줄\n둘째 줄");
    EXPECT_EQ(yes_caption, "예(&Y)");
}

// A question whose "예" destroys something names "아니요" its default: Enter
// keeps the file.
TEST_F(QtImplementationsTest, EnterGivesTheDefaultAnswer) {
    bool no_is_default = false;
    WhenModal([&](QWidget& w) {
        auto& box = static_cast<QMessageBox&>(w);
        no_is_default = box.defaultButton() == box.button(QMessageBox::No);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
    });
    Message question;
    question.text = "/tmp/a.cal 파일이 이미 있습니다. 바꾸시겠습니까?";
    question.buttons = MsgButtons::YesNo;
    question.default_answer = MsgAnswer::No;
    EXPECT_EQ(ShowMessage(question), MsgAnswer::No);
    EXPECT_TRUE(no_is_default);
}

// Escape gives, in every set of buttons, the box's escape button: the
// cautious answer (취소, else 아니요, else 중단; 확인 where it stands alone),
// whichever button Enter presses.
TEST_F(QtImplementationsTest, EscapeGivesTheCautiousAnswer) {
    const struct {
        MsgButtons buttons;
        MsgAnswer answer;
        QMessageBox::StandardButton button;
    } cases[] = {
        {MsgButtons::Ok, MsgAnswer::Ok, QMessageBox::Ok},
        {MsgButtons::OkCancel, MsgAnswer::Cancel, QMessageBox::Cancel},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort, QMessageBox::Abort},
        {MsgButtons::YesNoCancel, MsgAnswer::Cancel, QMessageBox::Cancel},
        {MsgButtons::YesNo, MsgAnswer::No, QMessageBox::No},
        {MsgButtons::RetryCancel, MsgAnswer::Cancel, QMessageBox::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        EXPECT_EQ(EscapeAnswerOf(c.buttons), c.answer);
        bool escape_button = false;
        WhenModal([&](QWidget& w) {
            auto& box = static_cast<QMessageBox&>(w);
            escape_button = box.escapeButton() == box.button(c.button);
            PressWindowKey(box, Qt::Key_Escape);
        });
        Message question;
        question.text = "계속 하시겠습니까?";
        question.buttons = c.buttons;
        question.default_answer = FirstButtonOf(c.buttons);
        EXPECT_EQ(ShowMessage(question), c.answer);
        EXPECT_TRUE(escape_button);
    }
}

// The save dialog gives back the name in its name box and the filter in
// force. The user's part is played in the name box itself, as typing does:
// QFileDialog::selectFile leaves a name box that has the focus alone (so it
// never overwrites what is being typed), and whether the dialog's window is
// active yet when the test acts depends on the machine.
TEST_F(QtImplementationsTest, FileDialogReturnsTheNameAndTheFilterInForce) {
    const fs::path folder = fs::temp_directory_path() / ("zu_filedlg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    FileRequest request;
    request.kind = FileDialogKind::Save;
    request.title = "그림으로 저장";
    request.filter = "윈도우즈 그림 파일(*.BMP)|*.BMP|JPEG 파일(*.JPG)|*.JPG|GIF 파일(*.GIF)|*.GIF|PNG 파일(*.PNG)|*.PNG";
    request.folder = folder;
    request.name = "chart";
    request.filter_index = 2;
    struct Case {
        const char* name;
        int filter;          // 1-based; 0 leaves the one in force
        std::string typed;   // empty: the name box as it opened
        const char* file;    // what comes back
        int filter_index;
    } cases[] = {
        {"untouched", 0, "", "chart", 2},
        {"another filter, the name kept", 3, "", "chart", 3},
        {"another filter and a name typed", 3, "chart.GIF", "chart.GIF", 3},
        {"a name typed with its folder", 4, (folder / "sky.PNG").string(), "sky.PNG", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList filters;
        QString shown_name;
        bool asks_itself = true;
        WhenModal([&](QWidget& w) {
            auto& dialog = static_cast<QFileDialog&>(w);
            // The programs ask about the completed name, through the message seam.
            asks_itself = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            filters = dialog.nameFilters();
            auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name_box) shown_name = name_box->text();
            if (c.filter > 0) dialog.selectNameFilter(filters[c.filter - 1]);
            if (!c.typed.empty() && name_box) name_box->setText(QString::fromStdString(c.typed));
            static_cast<QDialog&>(dialog).accept();
        });
        const auto choice = Env().files->Show(request);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->path, folder / c.file);
        EXPECT_EQ(choice->filter_index, c.filter_index);
        EXPECT_EQ(shown_name, "chart") << "the name box opens with the name given";
        EXPECT_EQ(filters.size(), 4);
        EXPECT_FALSE(asks_itself);
    }

    WhenModal([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    EXPECT_FALSE(Env().files->Show(request).has_value());
    fs::remove_all(folder);
}

// Gives the focus to `control` of the active dialog by a click, as a person
// does: on an empty part of a list (below its last row), in the middle of
// any other control.
void ClickForFocus(QWidget& control) {
    QWidget* target = &control;
    QPoint at = control.rect().center();
    if (auto* list = qobject_cast<QAbstractItemView*>(&control)) {
        target = list->viewport();
        at = QPoint(target->width() / 2, target->height() - 4);
    }
    ClickWindowAt(*target, at);
}

// "All files" never puts its pattern into a name. In Qt's save dialog, as
// the programs' save dialogs open it (the calendar's settings and the
// filled template), the filter box takes the keys and End moves it to
// "all files", the side panel and the file list are clicked on the way, and
// the name is typed in the name box: under "all files" the name stays as it
// was or as typed, and the save adds the kind's extension to a name without
// one. Escape still closes the dialog.
TEST_F(QtImplementationsTest, AllFilesKeepsTheNameAsTyped) {
    const fs::path folder = fs::temp_directory_path() / ("zu_allfiles_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "old.txt") << "old";
    struct Dialog {
        const char* filter;
        const char* name;
        const char* extension;
    } dialogs[] = {
        {"vu 설정 문서(*.cal)|*.cal|모든 형식(*.*)|*.*", "vu설정.cal", ".cal"},
        {"HTML 문서(*.htm)|*.htm|XML 문서(*.xml)|*.xml|모든 파일(*.*)|*.*", "Result_vuAD2026년12월.htm", ".htm"},
    };
    struct Case {
        const char* what;
        const char* typed;     // nullptr: the name as the dialog opened
        bool back_to_first;    // the first filter chosen again afterwards
        const char* saved;     // nullptr: the dialog's name; "+": the typed name and the extension
    } cases[] = {
        {"the name as it opened", nullptr, false, nullptr},
        {"a name without an extension", "memo", false, "+"},
        {"a name with another extension", "memo.txt", false, "memo.txt"},
        {"all files, then the first filter again", nullptr, true, nullptr},
    };
    for (const Dialog& d : dialogs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.what);
            FileRequest request;
            request.kind = FileDialogKind::Save;
            request.title = "저장하기";
            request.filter = d.filter;
            request.folder = folder;
            request.name = d.name;
            request.extension = d.extension;
            std::string native;
            QString after_all_files, after_first;
            int filters = 0;
            WhenModal([&](QWidget& dialog) {
                ShowActive(dialog);
                auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* side = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
                QAbstractItemView* list = nullptr;
                for (const char* view : {"treeView", "listView"}) {
                    auto* v = dialog.findChild<QAbstractItemView*>(QLatin1String(view));
                    if (v && v->isVisible()) list = v;
                }
                if (!combo || !name_box || !side || !list) {
                    native = "the platform's own file dialog";
                    PressWindowKey(dialog, Qt::Key_Escape);
                    return;
                }
                filters = combo->count();
                ClickForFocus(*side);
                ClickForFocus(*list);
                TakeKeys(*combo);
                // Straight to the last filter, all files: on the way another
                // kind's filter would give the name that kind's extension.
                PressWindowKey(dialog, Qt::Key_End);
                after_all_files = name_box->text();
                if (c.back_to_first) {
                    PressWindowKey(dialog, Qt::Key_Home);
                    after_first = name_box->text();
                }
                TakeKeys(*name_box);
                if (c.typed) {
                    PressWindowKey(dialog, Qt::Key_A, {}, Qt::ControlModifier);
                    TypeWindowText(dialog, QString::fromUtf8(c.typed));
                }
                PressWindowKey(dialog, Qt::Key_Return);
            });
            const std::optional<FileChoice> choice = ChooseSaveFile(request);
            if (!native.empty()) {
                std::cout << "not tried: " << native << " has no filter box of Qt's\n";
                fs::remove_all(folder);
                return;
            }
            EXPECT_EQ(after_all_files.toStdString(), d.name) << "the name box under all files";
            if (c.back_to_first) {
                EXPECT_EQ(after_first.toStdString(), d.name);
            }
            ASSERT_TRUE(choice.has_value());
            const std::string saved = !c.saved ? d.name : std::string(c.saved) == "+" ? std::string(c.typed) + d.extension
                                                                                       : c.saved;
            EXPECT_EQ(choice->path, folder / saved);
            EXPECT_EQ(choice->filter_index, c.back_to_first ? 1 : filters);
        }
    }
    // Escape from the filter box under all files: nothing is chosen.
    WhenModal([&](QWidget& dialog) {
        ShowActive(dialog);
        if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            TakeKeys(*combo);
            PressWindowKey(dialog, Qt::Key_End);
        }
        PressWindowKey(dialog, Qt::Key_Escape);
    });
    FileRequest request;
    request.kind = FileDialogKind::Save;
    request.filter = dialogs[0].filter;
    request.folder = folder;
    request.name = dialogs[0].name;
    EXPECT_FALSE(ChooseSaveFile(request).has_value());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "nothing written";
    fs::remove_all(folder);
}

// Every dialog of Qt's the seams open keeps its containers as they were
// whichever control has the focus: Qt's file dialog lays its side panel
// and its file list in a splitter, which takes every new child of its own
// as a pane, so the focus mark drawn around the panel must not become one
// (it did: a grey box right of the list, then a crash once the dialog was
// destroyed, which the sanitizer build sees as a use after free). In the
// file dialog the side panel, the file list and the name box are clicked in
// turn; then Tab goes once round each dialog; Escape closes it.
TEST_F(QtImplementationsTest, SeamDialogsKeepTheirContainersWhateverHasTheFocus) {
    const fs::path folder = fs::temp_directory_path() / ("zu_focusdlg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "chart.SKY") << "zu";
    FileRequest request;
    request.title = "불러오기";
    request.filter = "zu 파일(*.SKY)|*.SKY";
    request.folder = folder;
    struct Case {
        const char* name;
        std::function<void()> open;
        bool file_dialog;
    };
    const std::vector<Case> cases = {
        {"file dialog to open", [&] { request.kind = FileDialogKind::Open; Env().files->Show(request); }, true},
        {"file dialog to save",
         [&] {
             request.kind = FileDialogKind::Save;
             request.name = "sky";
             Env().files->Show(request);
         },
         true},
        {"colour dialog", [] { Env().colours->Show(Rgb(0, 0, 64), "색 선택"); }, false},
        {"font dialog", [] { Env().fonts->Show(FontSpec{}, "글꼴"); }, false},
        {"message box", [] { MsgBox("바꾸시겠습니까?", MsgButtons::YesNoCancel, MsgIcon::Question); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool acted = false;
        std::string native;
        std::vector<std::string> focused, grown;
        int panes_before = 0;
        std::vector<int> panes;
        WhenModal([&](QWidget& dialog) {
            acted = true;
            ShowActive(dialog);
            const std::vector<ContainerHolding> before = ContainersOf(dialog);
            const auto look = [&](const std::string& step) {
                QWidget* focus = QApplication::focusWidget();
                focused.push_back(step + ": " + (focus ? focus->metaObject()->className() : "nothing"));
                for (const std::string& g : ContainersGrown(before, dialog)) grown.push_back(step + ": " + g);
            };
            if (c.file_dialog) {
                auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
                auto* side = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
                auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QAbstractItemView* files = nullptr;
                for (const char* view : {"treeView", "listView"}) {
                    auto* v = dialog.findChild<QAbstractItemView*>(QLatin1String(view));
                    if (v && v->isVisible()) files = v;
                }
                if (!splitter || !side || !name_box || !files) {
                    native = "the platform's own file dialog";
                } else {
                    panes_before = splitter->count();
                    for (QWidget* control : {static_cast<QWidget*>(side), static_cast<QWidget*>(files),
                                             static_cast<QWidget*>(name_box), static_cast<QWidget*>(side)}) {
                        ClickForFocus(*control);
                        EXPECT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
                        panes.push_back(splitter->count());
                        look(std::string("click on ") + control->objectName().toStdString());
                    }
                }
            }
            for (QWidget* stop : TabRound(dialog)) look(std::string("Tab to ") + stop->metaObject()->className());
            PressWindowKey(dialog, Qt::Key_Escape);
        });
        c.open();
        ASSERT_TRUE(acted);
        if (!native.empty()) {
            std::cout << c.name << " not tried: " << native << " has no side panel of Qt's\n";
            continue;
        }
        EXPECT_GT(focused.size(), 2u);
        EXPECT_TRUE(grown.empty()) << ::testing::PrintToString(grown);
        for (const int count : panes) EXPECT_EQ(count, panes_before);
        // Whatever the dialog left behind goes now: the panes it destroyed
        // are not destroyed again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    fs::remove_all(folder);
}

// True when some push button of the dialog has a Hangul syllable in its text.
bool HasKoreanButton(const QWidget& dialog) {
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        for (const QChar c : button->text())
            if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3) return true;
    }
    return false;
}

// Qt's own dialogs, as the seams open them, in Korean once Qt's catalogue is
// loaded; without the catalogue they fall back to English and nothing else
// changes.
TEST_F(QtImplementationsTest, QtDialogsSpeakKoreanWithTheCatalogueAndEnglishWithout) {
    struct Case {
        const char* name;
        bool installed;
    };
    const fs::path missing = fs::temp_directory_path() / ("zu_no_translations_" + std::to_string(::getpid()));
    for (const Case& c : {Case{"installed catalogue", true}, Case{"missing folder", false}}) {
        SCOPED_TRACE(c.name);
        if (c.installed) {
            ASSERT_TRUE(InstallQtKorean()) << "qt6-translations-l10n (tools/setup.sh) is not installed";
        } else {
            EXPECT_FALSE(InstallQtKorean(QString::fromStdString(missing.string())));
        }
        bool file_korean = !c.installed, colour_korean = !c.installed;
        WhenModal([&](QWidget& w) {
            file_korean = HasKoreanButton(w);
            static_cast<QDialog&>(w).reject();
        });
        FileRequest request;
        request.kind = FileDialogKind::Save;
        request.title = "zu 저장하기";
        request.filter = "zu 파일(*.SKY)|*.SKY";
        request.folder = fs::temp_directory_path();
        EXPECT_FALSE(Env().files->Show(request).has_value());
        WhenModal([&](QWidget& w) {
            colour_korean = HasKoreanButton(w);
            static_cast<QDialog&>(w).reject();
        });
        EXPECT_FALSE(Env().colours->Show(Rgb(255, 0, 0), "색 선택").has_value());
        EXPECT_EQ(file_korean, c.installed) << "file dialog";
        EXPECT_EQ(colour_korean, c.installed) << "colour dialog";
    }
}

// The font dialog offers what the styles keep (family, size, bold, italic):
// no effects check box is shown, the title is the caller's, and underline and
// strikethrough come back as they went in, whether "확인" or "취소" closes it.
TEST_F(QtImplementationsTest, FontDialogOffersNoEffectsAndKeepsTheFlags) {
    struct Case {
        const char* name;
        FontSpec initial;
        const char* title;
        bool accept;
    } cases[] = {
        {"underlined and struck, titled", FontSpec{"DejaVu Sans", 12, true, false, true, true}, "글꼴 설정", true},
        {"plain, untitled", FontSpec{"DejaVu Sans", 9, false, true, false, false}, "", true},
        {"cancelled", FontSpec{"DejaVu Sans", 10, false, false, true, false}, "글꼴 설정", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString title;
        int shown_check_boxes = -1;
        bool underline_shown = false;
        WhenModal([&](QWidget& w) {
            auto& dialog = static_cast<QFontDialog&>(w);
            title = dialog.windowTitle();
            shown_check_boxes = 0;
            for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
                if (box->isVisibleTo(&dialog)) ++shown_check_boxes;
            underline_shown = dialog.currentFont().underline();
            if (c.accept) {
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
        const std::optional<FontSpec> chosen = Env().fonts->Show(c.initial, c.title);
        EXPECT_EQ(shown_check_boxes, 0);
        if (*c.title) {
            EXPECT_EQ(title.toStdString(), c.title);
        } else {
            EXPECT_FALSE(title.isEmpty());  // Qt's own
        }
        // The sample shows the font as it will be drawn.
        EXPECT_EQ(underline_shown, c.initial.underline);
        ASSERT_EQ(chosen.has_value(), c.accept);
        if (!chosen) continue;
        EXPECT_EQ(chosen->name, "DejaVu Sans");
        EXPECT_EQ(chosen->size_pt, c.initial.size_pt);
        EXPECT_EQ(chosen->bold, c.initial.bold);
        EXPECT_EQ(chosen->italic, c.initial.italic);
        EXPECT_EQ(chosen->underline, c.initial.underline);
        EXPECT_EQ(chosen->strikethru, c.initial.strikethru);
    }
}

// A stored name that is drawn in another family opens the dialog on that
// family; 확인 without another choice keeps the stored name, another family
// is taken.
TEST_F(QtImplementationsTest, FontDialogKeepsASubstitutedNameUnlessAnotherFamilyIsChosen) {
    struct Case {
        const char* stored;
        const char* pick;  // nullptr: 확인 as the dialog opened
        const char* expected;
    } cases[] = {
        {"돋움", nullptr, "돋움"},
        {"굴림", nullptr, "굴림"},
        {"Tahoma", nullptr, "Tahoma"},
        {"굴림", "DejaVu Sans", "DejaVu Sans"},
        {"DejaVu Sans", nullptr, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.expected);
        QString opened_on;
        WhenModal([&](QWidget& w) {
            auto& dialog = static_cast<QFontDialog&>(w);
            opened_on = dialog.currentFont().family();
            if (c.pick) dialog.setCurrentFont(QFont(QString::fromUtf8(c.pick), 10));
            dialog.accept();
        });
        const std::optional<FontSpec> chosen = Env().fonts->Show(FontSpec{c.stored, 10, false, false, false, false}, "");
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->name, c.expected);
        // The dialog opens on a family it lists, the one that draws the name.
        EXPECT_EQ(opened_on, QFontInfo(QFontOf(FontSpec{c.stored, 10, false, false, false, false})).family());
    }
}

// The families of the font tables, as stored, with the style the dialog
// opens on for regular, bold, italic and bold italic, in the family's own
// names. The substituted names open on the family that draws them; a family
// without a slanted style opens upright and the flag stays the stored one.
struct FontFamilyRow {
    const char* stored;
    std::array<const char*, 4> styles;
};
constexpr std::array<const char*, 4> kNanumStyles = {"Regular", "Bold", "Regular", "Bold"};
constexpr std::array<const char*, 4> kDejaVuSansStyles = {"Book", "Bold", "Oblique", "Bold Oblique"};
const FontFamilyRow kFontFamilyRows[] = {
    {"NanumGothic", kNanumStyles},
    {"NanumMyeongjo", kNanumStyles},
    {"DejaVu Sans", kDejaVuSansStyles},
    {"DejaVu Serif", {"Book", "Bold", "Italic", "Bold Italic"}},
    {"굴림", kNanumStyles},
    {"굴림체", kNanumStyles},
    {"돋움", kNanumStyles},
    {"Tahoma", kDejaVuSansStyles},
};

// The seam's dialog opens on the stored family (or the one that draws a
// substituted name), size and style, and 확인 without a touch gives back the
// font it was given, to the last flag: whatever the family calls its styles,
// whether it has a slanted one, whatever the size.
TEST_F(QtImplementationsTest, FontDialogAcceptedUntouchedGivesBackTheFontItWasGiven) {
    struct Flags {
        const char* name;
        bool bold, italic;
        double size_pt;
        bool effects;  // underline and strikethrough
    } flags[] = {
        {"regular", false, false, 9, false},
        {"bold", true, false, 14, true},
        {"italic", false, true, 10.5, false},
        {"bold italic", true, true, 12, true},
    };
    UntouchedQtFontDialog untouched;
    Env().fonts = &untouched;
    for (const FontFamilyRow& row : kFontFamilyRows) {
        for (std::size_t k = 0; k < std::size(flags); ++k) {
            const Flags& f = flags[k];
            SCOPED_TRACE(std::string(row.stored) + ", " + f.name);
            const FontSpec given{row.stored, f.size_pt, f.bold, f.italic, f.effects, f.effects};
            const std::optional<FontSpec> answer = Env().fonts->Show(given, "글꼴 설정");
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(*answer, given);
            const UntouchedQtFontDialog::Opened& shown = untouched.opened.back();
            EXPECT_EQ(shown.family, QFontInfo(QFontOf(given)).family().toStdString());
            EXPECT_EQ(shown.style, row.styles[k]);
            EXPECT_EQ(shown.bold, f.bold);
            EXPECT_EQ(shown.size_pt, static_cast<int>(std::lround(f.size_pt)));
        }
    }
}

// A change made in the dialog comes back as chosen, and only that change: a
// style its bold and italic, a size its size, a family the name; what was not
// touched stays as given (a substituted name, a slant the family cannot show,
// the effects the dialog does not offer).
TEST_F(QtImplementationsTest, FontDialogGivesBackWhatWasChanged) {
    struct Case {
        const char* name;
        FontSpec given;
        const char* family;  // nullptr: the one it opened on
        const char* style;   // nullptr: the one it opened on
        int size_pt;         // 0: the one it opened on
        FontSpec expected;
    } cases[] = {
        {"style of a substituted name", {"돋움", 10, false, false, true, false}, nullptr, "Bold", 0,
         {"돋움", 10, true, false, true, false}},
        {"size of a substituted name", {"돋움", 10.5, true, true, false, true}, nullptr, nullptr, 14,
         {"돋움", 14, true, true, false, true}},
        {"upright again", {"DejaVu Sans", 9, false, true, true, true}, nullptr, "Book", 0,
         {"DejaVu Sans", 9, false, false, true, true}},
        {"slanted", {"Tahoma", 9, true, false, false, false}, nullptr, "Bold Oblique", 0,
         {"Tahoma", 9, true, true, false, false}},
        {"another family, style and size", {"굴림", 10, false, false, false, false}, "DejaVu Serif", "Bold", 14,
         {"DejaVu Serif", 14, true, false, false, false}},
        {"another family of the same style", {"DejaVu Sans", 9, false, false, false, false}, "DejaVu Serif",
         "Book", 0, {"DejaVu Serif", 9, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontDialogSession session(c.given, "", nullptr);
        const QFont& opened = session.Opened();
        const QString family = c.family ? QString::fromUtf8(c.family) : opened.family();
        const QString style = c.style ? QString::fromUtf8(c.style) : opened.styleName();
        const int size = c.size_pt ? c.size_pt : opened.pointSize();
        session.Dialog().setCurrentFont(QFontDatabase::font(family, style, size));
        ASSERT_EQ(session.Dialog().currentFont().styleName(), style) << "the style is not in the dialog";
        session.Dialog().accept();
        EXPECT_EQ(session.Answer(), c.expected);
    }
}

// Pressing "Print" in Qt's print dialog would open the name of "Print to
// File (PDF)" for appending, following a link there. The name is checked by
// the rule of every save first: what no save replaces (a pipe, a folder, a
// chain of links ending at a pipe) is refused with its reason; a file, a
// link to one or a dangling link (for what it is) is asked about through
// the message seam, "아니요" keeping the dialog open and "예" taking the name
// (the PDF then replaces the link itself). Nothing is opened or followed meanwhile; a new
// name is left to Qt's own checks and taken.
TEST_F(QtImplementationsTest, PrintToFileChecksTheNameAsEverySaveDoes) {
    FakeMessageBox messages;
    Env().messages = &messages;
    const fs::path folder = fs::temp_directory_path() / ("zu_printdlg_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "folder.pdf");
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "precious";
    std::ofstream(folder / "old.pdf") << "old";
    fs::create_symlink(folder / "created.pdf", folder / "dangling.pdf");
    fs::create_symlink(victim, folder / "planted.pdf");
    ASSERT_EQ(::mkfifo((folder / "pipe.pdf").c_str(), 0600), 0);
    fs::create_symlink("pipe.pdf", folder / "to-pipe.pdf");
    fs::create_symlink("to-pipe.pdf", folder / "to-to-pipe.pdf");
    // Qt asks in a box of its own, which no case should bring up.
    bool qt_asked = false;
    QTimer nested;
    QObject::connect(&nested, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            qt_asked = true;
            box->reject();
        }
    });
    nested.start(10);

    enum class Outcome { Refused, AskedKept, AskedTaken, Taken };
    struct Case {
        const char* name;
        Outcome outcome;
    } cases[] = {{"pipe.pdf", Outcome::Refused},       {"to-to-pipe.pdf", Outcome::Refused},
                 {"folder.pdf", Outcome::Refused},     {"dangling.pdf", Outcome::AskedKept},
                 {"planted.pdf", Outcome::AskedKept},  {"old.pdf", Outcome::AskedKept},
                 {"planted.pdf", Outcome::AskedTaken}, {"month.pdf", Outcome::Taken}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.answers = {c.outcome == Outcome::AskedTaken ? MsgAnswer::Yes : MsgAnswer::No};
        qt_asked = false;
        bool field_found = false, stayed_open = false;
        WhenModal([&](QWidget& w) {
            auto* printers = w.findChild<QComboBox*>(QStringLiteral("printers"));
            if (printers) printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
            auto* name = w.findChild<QLineEdit*>(QStringLiteral("filename"));
            field_found = name && name->isEnabled();
            if (field_found) name->setText(QString::fromStdString((folder / c.name).string()));
            for (QDialogButtonBox* buttons : w.findChildren<QDialogButtonBox*>())
                if (buttons->window() == &w && field_found) buttons->button(QDialogButtonBox::Ok)->click();
            stayed_open = w.isVisible();
            if (stayed_open) static_cast<QDialog&>(w).reject();
        });
        const std::optional<PrintChoice> choice = Env().printing->ShowSuggesting("인쇄", folder / "vu.pdf");
        ASSERT_TRUE(field_found) << "the print dialog's file field";
        const bool taken = c.outcome == Outcome::AskedTaken || c.outcome == Outcome::Taken;
        EXPECT_EQ(stayed_open, !taken);
        EXPECT_FALSE(qt_asked);
        EXPECT_EQ(choice.has_value(), taken);
        if (c.outcome == Outcome::Refused) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, SaveRefusal(folder / c.name));
            EXPECT_NE(messages.shown[0].text.find(c.name == std::string("folder.pdf") ? "폴더여서" : "파이프(FIFO)여서"),
                      std::string::npos);
        } else if (c.outcome == Outcome::Taken) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            // A link with no file at its end is asked about for what it is.
            EXPECT_EQ(messages.shown[0].text,
                      c.name == std::string("dangling.pdf")
                          ? FullName(folder / c.name) + "이(가) 가리키는 " + FullName(folder / "created.pdf") +
                                "은(는) 없습니다. 링크를 저장할 파일로 바꾸시겠습니까?"
                          : FullName(folder / c.name) + " 파일이 이미 있습니다. 바꾸시겠습니까?");
        }
        if (choice) {
            EXPECT_EQ(choice->pdf, folder / c.name);
        }
    }
    EXPECT_FALSE(fs::exists(folder / "created.pdf"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.pdf"));
    EXPECT_TRUE(fs::is_symlink(folder / "planted.pdf"));
    EXPECT_TRUE(fs::is_symlink(folder / "to-to-pipe.pdf"));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_FALSE(fs::exists(folder / "month.pdf")) << "nothing printed yet";
    fs::remove_all(folder);
}

TEST_F(QtImplementationsTest, ModalWindowOpensWithoutBlocking) {
    QWidget owner;
    owner.show();
    QDialog* window = new QDialog;
    Env().windows->OpenModal(*window, &owner);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &owner);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    window->reject();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(QtImplementationsTest, ClipboardFoldersAndClock) {
    Env().clipboard->SetText("고령 35.7");
    EXPECT_EQ(Env().clipboard->Text(), "고령 35.7");
    EXPECT_EQ(Env().folders->UserFolder().filename(), "zu");
    EXPECT_EQ(Env().folders->ProgramFolder(),
              fs::path(QCoreApplication::applicationDirPath().toStdString()));
    const LocalTime now = Now();
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

TEST_F(QtImplementationsTest, PrintingStartsPdfDocumentsAndFailsOnUnknownPrinters) {
    const fs::path folder = fs::temp_directory_path() / ("zu_qt_printing_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto document = Env().printing->StartDocument(PrintTarget{"", folder / "page.pdf"});
    ASSERT_NE(document, nullptr);
    document->Page().Print("zu");
    EXPECT_TRUE(document->End());
    EXPECT_TRUE(fs::exists(folder / "page.pdf"));
    EXPECT_EQ(Env().printing->StartDocument(PrintTarget{"zu test printer that is not installed", {}}), nullptr);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
