#pragma once
// The active alarm profile: for every alarm of the DSL, DSL performance, GE and sensor sources,
// its severity, whether it is filtered, and which alarms of the same source are listed as
// suppressed for it. One tab per source; a tab reads its rows when it becomes the active tab
// and when the dialog first shows it, and again when the agent has changed since it read.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/alarm/AlarmObjects.h"
#include "dialogs/common/DeviceDialog.h"
#include "snmp/Snmpunit.h"
#include "snmp/ui/TableScreen.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

extern const std::string ActiveAlarmProfileEntryOid;
extern const std::string ActiveAlarmSeverityOid;
extern const std::string ActiveAlarmFilteredOid;
extern const std::string ActiveAlarmSuppressedOid;

// The last settings read for one alarm.
struct CachedAlarmSetting {
    int32_t Filtered = 0;
    int32_t Severity = 0;
    int32_t SuppressedBy = 0;
};

// One tab of the dialog: its source, its alarms in list order and its controls.
struct AlarmProfileTab {
    AlarmModule module{};
    std::span<const AlarmKind> alarms;
    bool continuationRows = false;  // long suppressed texts go on continuation rows
    QString failure;                // the Apply failure message

    QWidget* sheet = nullptr;
    QTreeWidget* list = nullptr;
    QComboBox* nameCombo = nullptr;
    QComboBox* filterCombo = nullptr;
    QComboBox* severityCombo = nullptr;
    std::vector<QCheckBox*> boxes;
    QPushButton* applyBtn = nullptr;
    QPushButton* refreshBtn = nullptr;

    std::vector<CachedAlarmSetting> cache;
    // The walk the settings and the controls came from: Apply writes the chosen alarm's whole
    // row from the controls, so only after a whole read.
    screen::ListedRead read;
    bool columnsAdded = false;
    // The agent of the last refresh; its settings belong to that device alone.
    std::optional<SnmpAgentTexts> readFrom;
};

// The suppressed-by text of a mask in the lines of one list cell each: the names of the set
// bits in list order, ",   " between them; with `continuationRows`, a line that already holds
// more than 80 characters ends (with ", ") before the next name starts a new one.
std::vector<std::string> SuppressedLines(std::span<const AlarmKind> alarms, uint32_t mask, bool continuationRows);

// A mask's value text (signed or unsigned decimal, as AlarmBits reads it) as its 32 bits; raises
// the conversion error for a text that is not a 32-bit number.
uint32_t MaskOfText(const std::string& text);

class TActiveAlarmProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    enum Tab { DslTab = 0, DslPmTab = 1, GeTab = 2, SensorTab = 3 };

    explicit TActiveAlarmProfileDialog(QWidget* parent = nullptr);

    QTabWidget* ActiveAlarmProfilePageControl;
    QWidget* TabSheetDSL;
    QWidget* TabSheetDSLPM;
    QWidget* TabSheetGE;
    QWidget* TabSheetSensor;
    QTreeWidget* ActiveAlarmProfileDSLListView;
    QTreeWidget* ActiveAlarmProfileDSLPMListView;
    QTreeWidget* ActiveAlarmProfileGEListView;
    QTreeWidget* ActiveAlarmProfileSensorListView;
    QComboBox* DSLAlarmNameComboBox;
    QComboBox* DSLPMAlarmNameComboBox;
    QComboBox* GEAlarmNameComboBox;
    QComboBox* SensorAlarmNameComboBox;
    QPushButton* CancelBtn;

    AlarmProfileTab& TabOf(Tab tab) { return tabs_[tab]; }
    const CachedAlarmSetting& Cached(Tab tab, int position) const { return tabs_[tab].cache.at(position); }

public slots:
    void FormShow() override;

    void TabSheetDSLShow() { Refresh(DslTab); }
    void TabSheetDSLPMShow() { Refresh(DslPmTab); }
    void TabSheetGEShow() { Refresh(GeTab); }
    void TabSheetSensorShow() { Refresh(SensorTab); }

    void DSLRefreshBtnClick() { Refresh(DslTab); }
    void DSLPMRefreshBtnClick() { Refresh(DslPmTab); }
    void GERefreshBtnClick() { Refresh(GeTab); }
    void SensorRefreshBtnClick() { Refresh(SensorTab); }

    void DSLApplyBtnClick() { Apply(DslTab); }
    void DSLPMApplyBtnClick() { Apply(DslPmTab); }
    void GEApplyBtnClick() { Apply(GeTab); }
    void SensorApplyBtnClick() { Apply(SensorTab); }

    void DSLAlarmNameComboBoxChange() { ShowChosen(DslTab); }
    void DSLPMAlarmNameComboBoxChange() { ShowChosen(DslPmTab); }
    void GEAlarmNameComboBoxChange() { ShowChosen(GeTab); }
    void SensorAlarmNameComboBoxChange() { ShowChosen(SensorTab); }

    void ActiveAlarmProfileDSLListViewSelectItem(QTreeWidgetItem* item, bool selected) { SelectRow(DslTab, item, selected); }
    void ActiveAlarmProfileDSLPMListViewSelectItem(QTreeWidgetItem* item, bool selected) { SelectRow(DslPmTab, item, selected); }
    void ActiveAlarmProfileGEListViewSelectItem(QTreeWidgetItem* item, bool selected) { SelectRow(GeTab, item, selected); }
    void ActiveAlarmProfileSensorListViewSelectItem(QTreeWidgetItem* item, bool selected) { SelectRow(SensorTab, item, selected); }

private:
    void SetSource(Tab tab, AlarmModule module, bool continuationRows, const QString& failure);
    void BuildTab(Tab tab, const char* sheetName, const QString& caption, const char* prefix, int firstBox, int boxesPerRow);
    void TabShown(int index);
    void Refresh(Tab tab);
    void Apply(Tab tab);
    void ShowChosen(Tab tab);
    void SelectRow(Tab tab, QTreeWidgetItem* item, bool selected);

    std::array<AlarmProfileTab, 4> tabs_;
    bool shownOnce_ = false;
};

extern TActiveAlarmProfileDialog* ActiveAlarmProfileDialog;
