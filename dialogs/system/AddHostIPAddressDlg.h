#pragma once
// Adds one manager host: an address and one of the device's communities, created in one SET.

#include <QDialog>

#include "dialogs/system/CommunityChoice.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

class TAddHostIPAddressDialog : public QDialog {
    Q_OBJECT

public:
    explicit TAddHostIPAddressDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* AddHostIPAddressEdit;
    QLabel* Label2;
    QComboBox* AddHostIPAddressComboBox;
    QLabel* Label3;
    QLineEdit* AddHostIPAddressEdit2;  // access of the chosen community
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    CommunityAccessCodes CommunityAccess{};

public slots:
    void FormShow();
    void AddHostIPAddressComboBoxChange();
    void AddBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAddHostIPAddressDialog* AddHostIPAddressDialog;
