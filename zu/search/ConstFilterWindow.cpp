/*
 * A Qt window that chooses which constellation figures, and which western boundaries, the chart
 * shows across three constellation systems. Form_Load copies each record's show flags and code
 * from skydata::Constellations() into vectors in this window. Each tree node carries a key in
 * Qt::UserRole that picks a system and, under the two eastern systems, a district prefix. Reaching
 * a node first stores the list's checks into the flags of the old key, then rebuilds the list for
 * the new key. Only Command1_Click writes the flags back into the records, reapplies the filters
 * and calls Host().SetMapBox().
 */
#include "zu/search/ConstFilterWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include "astro/TextFormat.h"
#include "platform/Guard.h"
#include "skydata/Constellations.h"
#include "ui/KeyboardNavigation.h"
#include "ui/ToolControls.h"
#include "zu/core/ChartHost.h"
#include "zu/search/ObjectSearch.h"

namespace zu {
namespace {

// Codes are packed in blocks of kCodeLength characters with no separator, and IsZodiac walks them
// in steps of that length.
constexpr std::string_view kZodiac = "AAqrAAriACncACapAGemALeoALibAPscASgrAScoATauAVir";
constexpr std::size_t kCodeLength = 4;
constexpr const char* kZodiacCaption = "황도12궁만 고르기";
constexpr const char* kDeterminativeCaption = "수거성좌만 고르기";
// Holds one letter per district group, in tree order. The first group has 3 numbered districts and
// each of the others has 7.
constexpr const char* kDistrictLetters = "PENWS";


// The node pictures: a filled disc in the colour of each system, an outline
// for the nodes under them.
QIcon NodeIcon(const QColor& colour, bool filled) {
    // The pixmap starts transparent so only the circle shows. The filled flag picks a solid disc
    // or an outline.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(picture);
}

// Whether the constellation is one of the 12 of the zodiac, whatever the
// order of the table.
bool IsZodiac(const std::string& code) {
    // Both sides are upper-cased, so case is ignored. Only the first four characters of the code
    // count, and a shorter code can never equal a full block.
    const std::string key = astro::UpperAscii(std::string_view(code).substr(0, kCodeLength));
    for (std::size_t i = 0; i + kCodeLength <= kZodiac.size(); i += kCodeLength) {
        if (astro::UpperAscii(kZodiac.substr(i, kCodeLength)) == key) return true;
    }
    return false;
}

// The determinative constellation of a district: "00" as third and fourth
// characters of its code.
bool IsDeterminative(const std::string& code) { return code.size() >= 4 && code.compare(2, 2, "00") == 0; }

// An empty prefix matches every code, which is how western keys and "EConst" or "OConst" list
// every record.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Copies flags and codes in record order, so index i always refers to data[i]. ShowFilterGroup,
// StoreFilterChecks and Command1_Click all rely on this. Only the western system passes bound.
void FillCopies(const std::vector<skydata::ConstDataRecord>& data, std::vector<bool>& figure, std::vector<bool>* bound,
                std::vector<std::string>& codes) {
    figure.clear();
    codes.clear();
    if (bound) bound->clear();
    for (const skydata::ConstDataRecord& c : data) {
        figure.push_back(c.ShowFigure != 0);
        if (bound) bound->push_back(c.ShowBoundary != 0);
        codes.push_back(c.Code);
    }
}

}  // namespace

// BuildControls must run first because Form_Load fills TreeView1 and sets ChkCloseWin.
FrmCFilter::FrmCFilter(QWidget* owner) : QWidget(owner, Qt::Window) {
    BuildControls();
    Form_Load();
}

void FrmCFilter::BuildControls() {
    setFixedSize(520, 420);
    TreeView1 = ui::Named(new QTreeWidget(this), "TreeView1");
    TreeView1->setGeometry(8, 8, 220, 364);
    TreeView1->setHeaderHidden(true);
    Label1 = ui::Named(new QLabel(QString::fromUtf8("화면에 표시할 별자리에 체크 표시를 해주세요."), this), "Label1");
    Label1->setGeometry(236, 8, 276, 20);
    List1 = ui::Named(new QListWidget(this), "List1");
    List1->setGeometry(236, 30, 276, 278);
    CmdAll = ui::Named(new QPushButton(QString::fromUtf8("모두 선택"), this), "CmdAll");
    CmdAll->setGeometry(236, 314, 88, 26);
    CmdANot = ui::Named(new QPushButton(QString::fromUtf8("모두 해제"), this), "CmdANot");
    CmdANot->setGeometry(330, 314, 88, 26);
    CmdInv = ui::Named(new QPushButton(QString::fromUtf8("반대로"), this), "CmdInv");
    CmdInv->setGeometry(424, 314, 88, 26);
    CmdMain = ui::Named(new QPushButton(QString::fromUtf8(kZodiacCaption), this), "CmdMain");
    CmdMain->setGeometry(236, 346, 276, 26);
    ChkCloseWin = ui::Named(new QCheckBox(QString::fromUtf8("작업 후에 창 닫기"), this), "ChkCloseWin");
    ChkCloseWin->setGeometry(8, 384, 200, 24);
    Command1 = ui::Named(new QPushButton(QString::fromUtf8("적용"), this), "Command1");
    Command1->setGeometry(330, 382, 88, 28);
    Command1->setDefault(true);
    Command2 = ui::Named(new QPushButton(QString::fromUtf8("닫기"), this), "Command2");
    Command2->setGeometry(424, 382, 88, 28);

    // Wraps a member handler so that each click runs inside platform::Guard.
    const auto guarded = [this](void (FrmCFilter::*handler)()) {
        return [this, handler] { platform::Guard([this, handler] { (this->*handler)(); }); };
    };
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { platform::Guard([this, node] { TreeView1_NodeClick(node); }); });
    // The keys that move through the tree show the node they reach, without
    // opening it, so Down goes on from node to node.
    ui::ClickOnKeys(*TreeView1, [this] {
        QTreeWidgetItem* node = TreeView1->currentItem();
        // A key press that lands on the node already shown does nothing, so its checks are not
        // stored and rebuilt again.
        if (node && ui::StdText(node->data(0, Qt::UserRole).toString()) != CurrentKey) ShowNode(node);
    });
    ui::ChooseRowOnTab(*List1);
    connect(CmdAll, &QPushButton::clicked, this, guarded(&FrmCFilter::CmdAll_Click));
    connect(CmdANot, &QPushButton::clicked, this, guarded(&FrmCFilter::CmdANot_Click));
    connect(CmdInv, &QPushButton::clicked, this, guarded(&FrmCFilter::CmdInv_Click));
    connect(CmdMain, &QPushButton::clicked, this, guarded(&FrmCFilter::CmdMain_Click));
    connect(Command1, &QPushButton::clicked, this, guarded(&FrmCFilter::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, guarded(&FrmCFilter::Command2_Click));
    ui::BindEnterAndEscape(*this, Command1, Command2);
}

void FrmCFilter::Form_Load() {
    const skydata::ConstellationState& c = skydata::Constellations();
    // Only western records get boundary flags, so the eastern systems pass nullptr.
    FillCopies(c.W.Data, WFigure, &WBound, WCode);
    FillCopies(c.E.Data, EFigure, nullptr, ECode);
    FillCopies(c.O.Data, OFigure, nullptr, OCode);
    // By default the window closes after Apply, unless this box is cleared.
    ChkCloseWin->setChecked(true);

    TreeView1->clear();
    const QIcon other = NodeIcon(QColor(96, 96, 96), false);
    const auto add = [this](QTreeWidgetItem* parent, const std::string& key, const std::string& text,
                            const QIcon& icon) {
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
        node->setText(0, ui::QText(text));
        node->setData(0, Qt::UserRole, ui::QText(key));
        node->setIcon(0, icon);
        return node;
    };
    QTreeWidgetItem* west = add(nullptr, "WConst", "서양 별자리", NodeIcon(QColor(0, 96, 192), true));
    QTreeWidgetItem* east = add(nullptr, "EConst", "신법 별자리(星鏡)", NodeIcon(QColor(192, 64, 0), true));
    QTreeWidgetItem* old = add(nullptr, "OConst", "천상열차분야지도", NodeIcon(QColor(0, 128, 64), true));
    add(west, "All", "모든 별자리", other);
    add(west, "Bound", "별자리 경계선", other);
    int row = 0;
    // The two loops cover 3 + 4 × 7 = 31 districts. The row counter indexes SkyDistricts, whose
    // entries at offset kSkyDistrictCount give the bracketed second name.
    for (int letter = 0; letter < 5; ++letter) {
        const int digits = letter == 0 ? 3 : 7;
        for (int digit = 1; digit <= digits; ++digit, ++row) {
            const std::string district = std::string(1, kDistrictLetters[letter]) + std::to_string(digit);
            const std::string text =
                std::string(skydata::SkyDistricts[static_cast<std::size_t>(row)]) + "(" +
                std::string(skydata::SkyDistricts[static_cast<std::size_t>(row + skydata::kSkyDistrictCount)]) + ")";
            // The same district appears under both eastern systems, keyed by the system letter,
            // the district letter and the digit, for example "EP1" and "OP1".
            add(east, "E" + district, text, other);
            add(old, "O" + district, text, other);
        }
    }
    // The window opens on the western node with every western constellation listed.
    CurrentKey = "WConst";
    TreeView1->setCurrentItem(west);
    ShowFilterGroup(CurrentKey);
}

// Walks all tree items in order and returns nullptr when no node has the key.
QTreeWidgetItem* FrmCFilter::Node(const std::string& key) const {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == ui::QText(key)) return *it;
    }
    return nullptr;
}

std::string FrmCFilter::DistrictOf(const std::string& key) {
    // The system nodes select the whole system through an empty prefix, while a key such as "EP1"
    // gives "P1".
    if (key == "EConst" || key == "OConst" || key.size() < 2) return "";
    return key.substr(1);
}

std::vector<bool>& FrmCFilter::FlagsOf(const std::string& key) {
    // A key starting with 'B' ("Bound") edits the boundary flags. Keys starting with 'W' or 'A',
    // and an empty key, fall through to the western figure flags.
    switch (key.empty() ? 'W' : key[0]) {
        case 'B': return WBound;
        case 'E': return EFigure;
        case 'O': return OFigure;
        default: return WFigure;
    }
}

const std::vector<std::string>& FrmCFilter::CodesOf(const std::string& key) const {
    const char first = key.empty() ? 'W' : key[0];
    // "Bound" also maps to WCode, because boundary and figure flags belong to the same western
    // records.
    return first == 'E' ? ECode : first == 'O' ? OCode : WCode;
}

void FrmCFilter::ShowFilterGroup(const std::string& key) {
    List1->hide();
    List1->clear();
    const char first = key.empty() ? 'W' : key[0];
    const bool western = first == 'A' || first == 'W' || first == 'B';
    CmdMain->setText(QString::fromUtf8(western ? kZodiacCaption : kDeterminativeCaption));
    const skydata::ConstellationState& c = skydata::Constellations();
    const std::vector<skydata::ConstDataRecord>& data = western ? c.W.Data : first == 'E' ? c.E.Data : c.O.Data;
    const std::vector<bool>& flags = FlagsOf(key);
    const std::string district = western ? "" : DistrictOf(key);
    // Only records whose code starts with the district prefix are listed, in record order, so list
    // row k is the k-th matching record. StoreFilterChecks repeats this same walk.
    for (std::size_t i = 0; i < data.size() && i < flags.size(); ++i) {
        if (!StartsWith(data[i].Code, district)) continue;
        std::string text = data[i].Name1 + "(" + data[i].Name2 + ")";
        // Eastern rows add the record number after the two names.
        if (!western) {
            text += ' ';
            text += std::to_string(data[i].Number);
        }
        auto* item = new QListWidgetItem(ui::QText(text), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(flags[i] ? Qt::Checked : Qt::Unchecked);
    }
    List1->show();
}

void FrmCFilter::StoreFilterChecks() {
    // Must run while CurrentKey and the list still belong to the same node. It maps each list row
    // back to the record it came from: for example, in district "P1", list row 2 goes to the third
    // record whose code starts with "P1".
    std::vector<bool>& flags = FlagsOf(CurrentKey);
    const std::vector<std::string>& codes = CodesOf(CurrentKey);
    const char first = CurrentKey.empty() ? 'W' : CurrentKey[0];
    const bool western = first == 'A' || first == 'W' || first == 'B';
    const std::string district = western ? "" : DistrictOf(CurrentKey);
    int item = 0;
    for (std::size_t i = 0; i < flags.size() && i < codes.size(); ++i) {
        if (!StartsWith(codes[i], district)) continue;
        // Stops early if the list holds fewer rows than there are matching records.
        if (item >= List1->count()) break;
        flags[i] = List1->item(item++)->checkState() == Qt::Checked;
    }
}

void FrmCFilter::TreeView1_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    // Clicking opens the node, whereas the keyboard moves only show it.
    node->setExpanded(true);
    ShowNode(node);
}

void FrmCFilter::ShowNode(QTreeWidgetItem* node) {
    // Checks are saved under the old key before CurrentKey changes. Done in the other order, they
    // would land in the new node's flags.
    StoreFilterChecks();
    CurrentKey = ui::StdText(node->data(0, Qt::UserRole).toString());
    ShowFilterGroup(CurrentKey);
}

void FrmCFilter::CmdAll_Click() {
    List1->hide();
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(Qt::Checked);
    List1->show();
    // The new checks are stored at once, so they survive a switch to another node even without
    // Apply.
    StoreFilterChecks();
}

void FrmCFilter::CmdANot_Click() {
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(Qt::Unchecked);
    StoreFilterChecks();
}

void FrmCFilter::CmdInv_Click() {
    List1->hide();
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* item = List1->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    List1->show();
    StoreFilterChecks();
}

void FrmCFilter::CmdMain_Click() {
    const char first = CurrentKey.empty() ? 'W' : CurrentKey[0];
    std::vector<bool>& flags = FlagsOf(CurrentKey);
    const std::vector<std::string>& codes = CodesOf(CurrentKey);
    const bool western = first == 'A' || first == 'W' || first == 'B';
    for (std::size_t i = 0; i < flags.size() && i < codes.size(); ++i) {
        // Resets every flag of the current system, not only the listed district. Western flags are
        // set to the zodiac codes and eastern ones to each district's determinative. Under the
        // "Bound" node this sets the boundary flags.
        flags[i] = western ? IsZodiac(codes[i]) : IsDeterminative(codes[i]);
    }
    // The list is rebuilt from the new flags without storing first, since storing would overwrite
    // them with the old checks.
    ShowFilterGroup(CurrentKey);
}

void FrmCFilter::Command1_Click() {
    // Takes in checks made in the current list that have not been stored yet.
    StoreFilterChecks();
    skydata::ConstellationState& c = skydata::Constellations();
    const auto copy = [](const std::vector<bool>& flags, std::vector<skydata::ConstDataRecord>& data, bool boundary) {
        for (std::size_t i = 0; i < data.size() && i < flags.size(); ++i) {
            (boundary ? data[i].ShowBoundary : data[i].ShowFigure) = flags[i] ? 1 : 0;
        }
    };
    // Each copy writes 1 or 0 into ShowFigure or ShowBoundary, stopping at the shorter of the
    // flags and the records.
    copy(WFigure, c.W.Data, false);
    copy(WBound, c.W.Data, true);
    copy(EFigure, c.E.Data, false);
    copy(OFigure, c.O.Data, false);
    // Each system's Labels and Lines are filtered again from its records. Only the western system
    // has boundaries.
    for (skydata::ConstellationSystem* system : {&c.W, &c.E, &c.O}) {
        skydata::ApplyConstFilter(system->Data, system->Labels, system->Lines);
    }
    skydata::ApplyBoundFilter(c.W.Data, c.BoundaryPoint);
    Host().SetMapBox();
    if (ChkCloseWin->isChecked()) close();
}

// Closes without writing anything back, so unapplied checks never reach the constellation data.
void FrmCFilter::Command2_Click() { close(); }

}  // namespace zu
