#pragma once
// The ADSL alarm thresholds of one DSL port: per 15-minute and 1-day interval, for the near
// end (ATU-C) and the far end (ATU-R), the counts of seconds at which the device raises its
// threshold alarms. They lie in three tables under the port's own alarm profile (the standard
// one, its extension and the private one). A tab writes its changed fields with the port held
// down for the write, and brings the port back up when it was up.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ReadFills.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

extern const std::string AdslAlarmConfProfileOid;
extern const std::string AdslAlarmConfProfileExtOid;
extern const std::string PrivateAlarmThresholdOid;

// One threshold object and the field that shows it.
struct ThresholdField {
    int tab;                 // 1 to 4
    const char* label;
    const char* edit;
    const std::string* prefix;
    int column;
    bool hidden;             // read and kept, never shown, checked or written
    const char* measure;     // what the hint names
};

// The 31 thresholds in read order: the four tabs in turn, each tab's hidden FECS last.
const std::vector<ThresholdField>& ThresholdFields();

class TAlarmProfileDialog : public TDeviceDialog {
    Q_OBJECT

public:
    static constexpr int FieldCount = 31;

    explicit TAlarmProfileDialog(QWidget* parent = nullptr);
    ~TAlarmProfileDialog() override;

    QComboBox* AlarmProfileComboBox;
    QTabWidget* PageControl1;
    std::array<QLineEdit*, FieldCount> Edits{};  // Edit1 to Edit31
    std::array<QPushButton*, 4> RefreshBtns{};   // RefreshBtn1 to RefreshBtn4
    std::array<QPushButton*, 4> ApplyBtns{};     // ApplyBtn1 to ApplyBtn4
    QPushButton* CancelBtn;

    // The value texts of the last successful read of each position.
    std::array<std::string, FieldCount> LastReadValues;

    // The object of `position` for the port counted from 1, as a read (closing dot) or a SET
    // names it.
    static std::string ReadOid(int position, int port);
    static std::string SetOid(int position, int port);

public slots:
    void FormShow() override;
    void AlarmProfileComboBoxChange();
    void RefreshBtn1Click() { RefreshTab(1); }
    void RefreshBtn2Click() { RefreshTab(2); }
    void RefreshBtn3Click() { RefreshTab(3); }
    void RefreshBtn4Click() { RefreshTab(4); }
    void ApplyBtn1Click() { ApplyTab(1); }
    void ApplyBtn2Click() { ApplyTab(2); }
    void ApplyBtn3Click() { ApplyTab(3); }
    void ApplyBtn4Click() { ApplyTab(4); }
    // Whether the visible fields of `tab` hold thresholds in range; shows the range message.
    bool CheckThresholdRanges(int tab);

private:
    // The chosen port counted from 1, or 0 when the list is empty.
    int Port() const;
    // One GET of `positions`; on success the visible fields and LastReadValues take the values.
    bool Read(const std::vector<int>& positions);
    void RefreshTab(int tab);
    void ApplyTab(int tab);

    // Which fields show the chosen port's thresholds: a field that a failed read left (another
    // port's, or typed before that read) is sent by no Apply unless the operator set it since.
    std::unique_ptr<screen::ReadFills> fills_;
};

extern TAlarmProfileDialog* AlarmProfileDialog;
