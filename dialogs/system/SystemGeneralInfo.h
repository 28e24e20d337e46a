#pragma once
// What the device says about itself, four fields of which the operator may change: contact,
// name, location and vendor information. The smallest complete scalar screen.

#include <array>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TSystemGeneralInfoDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSystemGeneralInfoDlg(QWidget* parent = nullptr);

    QLineEdit* SystemGeneralInfo1;   // description
    QLineEdit* SystemGeneralInfo2;   // up time
    QLineEdit* SystemGeneralInfo3;   // contact
    QLineEdit* SystemGeneralInfo4;   // name
    QLineEdit* SystemGeneralInfo5;   // location
    QLineEdit* SystemGeneralInfo7;   // vendor information
    QLineEdit* SystemGeneralInfo8;   // hardware version
    QLineEdit* SystemGeneralInfo9;   // control plane software version
    QLineEdit* SystemGeneralInfo13;  // DSP code version
    QLineEdit* SystemGeneralInfo6;   // hidden: services
    QLineEdit* SystemGeneralInfo10;  // hidden: bridge mode
    QLineEdit* SystemGeneralInfo11;  // hidden: DSL type
    QLineEdit* SystemGeneralInfo12;  // hidden: line coding type
    QPlainTextEdit* TransCapabilityMemo;  // hidden
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

    // Contact, name, location and vendor information as the last successful read gave them.
    std::array<std::string, 4> LastReadTexts;

public slots:
    void RefreshBtnClick();
    void ApplyBtnClick();
};

extern TSystemGeneralInfoDlg* SystemGeneralInfoDlg;
