#pragma once
// The object search window `FrmFind` ("찾기"): a free-text search over every
// catalogue on its first tab, a search by category (districts and their
// Korean constellations, lists, HR and extended-catalogue numbers, user
// lists) on its second, a panel "고른 천체" that shows the chosen object with
// its place of date and whether it is up, and "찾기", which centres the chart
// on it through the host (zu/core/ChartHost.h).
#include <QFont>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/ObjectKey.h"
#include "zu/core/ToolWindows.h"
#include "zu/search/ObjectSearch.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace zu {

class BodyNames;
class FoundLineRows;
class FoundNames;
class NameSearch;
class WidestRows;

class FrmFind final : public QWidget, public OpensOnAPage {
public:
    // Loads: places of comets and asteroids for the chart time, the category
    // list, the first constellation of the first district prepared on the
    // category tab, the free-text tab in front with nothing chosen.
    explicit FrmFind(QWidget* owner);
    ~FrmFind() override;

    // ---- Public operations (also used by the free-text search).
    // Fills ListFind and the keys of its lines for the text; 찾기 is off
    // until one of them is chosen.
    void FindNameString(const std::string& text);
    // Shows what a line of a search or of a list names and stores
    // FoundVector; when it names nothing loaded (no such row), the panel is
    // left as it is and 찾기 disabled.
    void ShowFoundObject(const FoundKey& key);
    void FindHRStar(const std::string& text);
    // Field 0 catalogue number, 1 HD, 2 SAO.
    void FindSky2000Star(const std::string& text, int field);

    // Brings the free-text tab to the front (the name box the window opens
    // on), whichever tab was left in front; the panel shows what that tab has
    // chosen. Opening the window again goes through it.
    void ShowOpeningPage() override;

    // ---- Handlers.
    void TabStrip1_Click();
    void Combo6_Click();
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void ListFind_Click();
    void txtObjName_Change();
    void TxtHR_Change();
    void Text1_Change();
    void CmdFind_Click();
    void CmdCancel_Click();

    // ---- State.
    std::array<double, 3> FoundVector{};  // direction of date, length 1000
    // The object key of a found body that moves ("P8", "C3", "A0"), whose
    // transit 찾기 follows; "" for anything else.
    std::string FoundBody;
    int CategoryIndex = 0;
    std::string DistrictCode;
    // What a line of ListFind names (nothing past its end).
    FoundKey ResultKey(int line) const;
    // The line whose object the text typed names (Return and Tab choose it
    // before the first); -1 when none does.
    int NamedLine();

    // ---- Controls.
    QTabBar* TabStrip1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtObjName = nullptr;
    // The lines found for the typed name, over the rows of ListFindRows.
    QListView* ListFind = nullptr;
    FoundLineRows* ListFindRows = nullptr;
    WidestRows* ListFindWidth = nullptr;
    QComboBox* Combo6 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    // The list of the other categories, over the rows of List3Rows.
    QListView* List3 = nullptr;
    BodyNames* List3Rows = nullptr;
    QLabel* Label1_0 = nullptr;
    QLabel* Label1_1 = nullptr;
    QLineEdit* TxtHR = nullptr;
    QLabel* Label4_1 = nullptr;
    QWidget* picS2k = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    QGroupBox* FCom = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1_2 = nullptr;
    QLabel* Label1_3 = nullptr;
    QLabel* LCRA = nullptr;
    QLabel* LCDec = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* CmdFind = nullptr;
    QPushButton* CmdCancel = nullptr;
    QCheckBox* ChkCloseWin = nullptr;

private:
    void Form_Load();
    void BuildControls();
    void FillMansionList();
    void ListWesternConstellations();
    void ListSolarSystemBodies();
    void ListStarNames();
    void ListDeepSkyObjects();
    void FillUserCatalogList(int slot);
    // A user-catalogue entry; nothing changes when the key names none.
    void ShowUserListEntry(const chart::ObjectKey& key);
    // A bright star (zone, index in the zone): its HR number, magnitude and
    // place.
    void ShowBrightStar(int zone, int index);
    // What 찾기 centres on: a place of date (degrees) and the body key.
    void KeepFound(double ra_deg, double dec_deg, const std::string& body = {});
    // Shows the place of date (degrees) under `name` with its visibility.
    void ShowPosition(const std::string& name, double ra_deg, double dec_deg);
    void ShowVisibility(double altitude_deg);
    // Leaves the display as it is and disables 찾기.
    void NothingToShow();
    // Empties the panel "고른 천체" and disables 찾기: nothing is chosen.
    void ShowNothing();
    void ShowNotFound(const std::string& name, const std::string& message);
    // Return on a name that no catalogue holds: the panel says so.
    void ShowNameFoundNowhere();
    // The first label row of the system whose code begins with the first
    // four characters of `code`; -1 when none does.
    int LabelRowOf(char system, const std::string& code) const;
    // Makes the names of the comets and asteroids ready for the search and
    // the widest line found (below), in one pass over each list.
    void PrepareNames();
    // The width of the widest line found, in ListFind's font.
    int WidestLineWidth(const FoundNames& found);

    // The name search over the lists as this opening found them (again should
    // a list's length or the font change).
    std::unique_ptr<NameSearch> name_search_;
    // The advances of every comet's and asteroid's name in ListFind's font
    // (CharacterAdvances), taken once for the lists, so a line found is
    // bounded without going through its name again.
    QFont name_font_;
    std::vector<float> comet_name_px_, asteroid_name_px_;
    // NamedLine, once asked for the lines found.
    std::optional<int> named_line_;
    // The keys of List3's rows while it lists a user catalogue, at the rows'
    // places (its rows' texts begin with the key's text, for the eye only).
    std::vector<chart::ObjectKey> user_list_keys_;
};

// The place of a direction vector precessed from the equinox of jd_from to
// that of jd_to (the precession matrix between the two Julian days applied
// to the vector); right ascension 0..360.
void PrecessVector(double jd_from, double jd_to, double x, double y, double z, double& ra_deg, double& dec_deg);

}  // namespace zu
