#pragma once
// The local and remote temperature thresholds with the current temperatures (three-uplink
// models). Read each time the dialog is shown.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

class TTempThresholdDialog : public QDialog {
    Q_OBJECT

public:
    explicit TTempThresholdDialog(QWidget* parent = nullptr);

    QLabel* Label3;
    QLineEdit* LocalTempCurr;
    QLabel* Label4;
    QLineEdit* RemoteTempCurr;
    QLabel* Label1;
    QLineEdit* LocalTempThreshold;
    TUpDown* UpDown1;
    QLabel* Label2;
    QLineEdit* RemoteTempThreshold;
    TUpDown* UpDown2;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* RefreshBtn;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;

public slots:
    void RefreshBtnClick();
    void ApplyBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TTempThresholdDialog* TempThresholdDialog;
