#pragma once
// The device's VLAN mode, single or double; a change takes effect after commit and reboot.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TVLANModeConfigurationDialog : public QDialog {
    Q_OBJECT

public:
    explicit TVLANModeConfigurationDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* VlanModeComboBox;
    QPushButton* ApplyButton;
    QPushButton* RefreshButton;
    QPushButton* CancelBtn;

public slots:
    void RefreshButtonClick();
    void ApplyButtonClick();
};

extern TVLANModeConfigurationDialog* VLANModeConfigurationDialog;
