#pragma once
// The sub-rules the device holds in its seven sub-rule tables, all kinds together or one kind
// at a time; deletes one and opens the seven add dialogs. The list is read once per showing,
// shortly after the dialog appears, and sorts itself by its own order (shorter text first).

#include <cstdint>
#include <string>

#include <QString>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/FilterTables.h"
#include "snmp/ui/TableScreen.h"

class QComboBox;
class TSubRuleAddDialog;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace platform::ui {
class ProgramTimer;
}
namespace screen {
class ListFill;
}

// The list's row order: the shorter text first, texts of one length case-insensitively; so
// numbers come by value (9 before 10) and words by length ("IP" before "TCP"). Negative, 0 or
// positive.
int CompareSubRuleTexts(const QString& a, const QString& b);

// The column the rows sort by; 0 (Rule ID) at start, kept from one showing to the next.
extern int32_t SubRuleSortColumn;

class TFilterSubRuleDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TFilterSubRuleDialog(QWidget* parent = nullptr);

    QTreeWidget* FilterSubRuleListView;
    QLabel* Label1;
    QComboBox* FilterSubRuleComboBox;
    QPushButton* AddEthernetSubRuleBtn;
    QPushButton* AddIPSubRuleBtn;
    QPushButton* AddICMPSubRuleBtn;
    QPushButton* AddIGMPSubRuleBtn;
    QPushButton* AddTcpSubRuleBtn;
    QPushButton* AddUdpSubRuleBtn;
    QPushButton* AddPppSubRuleBtn;
    QPushButton* DeleteSubRuleBtn;
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;
    QPushButton* ModifyEthernetSubRuleBtn;
    QPushButton* ModifyIPSubRuleBtn;
    QPushButton* ModifyHeaderBtn;
    QLabel* Label2;
    platform::ui::ProgramTimer* FilterSubRuleTimer;

    int32_t SelectedRuleId = 0;
    int32_t SelectedSubRuleId = 0;
    std::string SelectedSubRuleKind;

public slots:
    void FormShow() override;
    void FilterSubRuleTimerTimer();
    void RefreshBtnClick();
    void FilterSubRuleComboBoxChange();
    void FilterSubRuleListViewSelectItem(QTreeWidgetItem* item, bool selected);
    void FilterSubRuleListViewColumnClick(int column);
    void DeleteSubRuleBtnClick();
    void AddEthernetSubRuleBtnClick();
    void AddIPSubRuleBtnClick();
    void AddICMPSubRuleBtnClick();
    void AddIGMPSubRuleBtnClick();
    void AddTcpSubRuleBtnClick();
    void AddUdpSubRuleBtnClick();
    void AddPppSubRuleBtnClick();
    void ModifyEthernetSubRuleBtnClick();
    void ModifyIPSubRuleBtnClick();
    void ModifyHeaderBtnClick();

private:
    void MakeColumns();
    // How the walk of the kind's table ended; one that stopped inside the table ends the
    // refresh with the failure.
    screen::WalkResult WalkKind(filter::SubRuleKind kind, screen::ListFill& fill);
    // Shows `dialog` modally, its Add button on (`adding`) or off (the hidden modify buttons), and
    // rebuilds the view whatever was done there.
    void OpenAddDialog(TSubRuleAddDialog* dialog, bool adding);
    void SortRows();

    // The listed sub-rules' read of this showing: a Delete stands on it.
    screen::ListedRead subRulesRead_;
};

extern TFilterSubRuleDialog* FilterSubRuleDialog;
