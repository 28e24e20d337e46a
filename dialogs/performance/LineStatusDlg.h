#pragma once
// The state of one DSL port's line at a glance: the current transmit rates of both ends, the
// standard in operation, the line interface's states, coding, type, action, BERT errors and the
// actual transmission mode. Reads only.

#include <string>

#include <QString>

#include "dialogs/common/DeviceDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

inline constexpr const char* LineStatusReadFailed = "Get Line Status failed";
inline constexpr const char* CurrentRateReadFailed = "Get current rate failed";

// The names of the set bits of an 8-octet transmission mode mask, each followed by " ,\n", less
// the last two characters; octets the value does not have count as clear.
std::string TransmissionModeText(const std::string* raw);
// The standard in operation by its code ("not defined" for any other).
QString DslStandardCodeText(const std::string& valueText);

class TLineStatusDialog : public TDeviceDialog {
    Q_OBJECT

public:
    explicit TLineStatusDialog(QWidget* parent = nullptr);

    QComboBox* LineStatusComboBox;
    QTableWidget* LineStatusStringGrid;
    QGroupBox* GroupBox1;
    QLabel* Label2;
    QLineEdit* LineStatusEdit1;
    QLabel* Label3;
    QLineEdit* LineStatusEdit2;
    QLabel* Label4;
    QLineEdit* LineStatusEdit3;
    QLabel* Label8;
    QLineEdit* LineStatusEdit7;
    QLabel* Label5;
    QPlainTextEdit* Memo1;
    QLineEdit* LineStatusEdit4;  // hidden
    QLineEdit* LineStatusEdit5;  // hidden, unused
    QLineEdit* LineStatusEdit6;  // hidden
    QLabel* Label6;              // hidden, unused
    QLabel* Label7;              // hidden, unused
    QPushButton* RefreshBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow() override;
    void RefreshBtnClick();
    void LineStatusComboBoxChange();

private:
    void ClearValues();

    int shownPort_ = -1;  // the port whose values the controls show
};

extern TLineStatusDialog* LineStatusDialog;
