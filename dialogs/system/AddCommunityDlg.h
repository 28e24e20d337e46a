#pragma once
// Adds one community to the device: a name and its access, created in one SET.

#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

extern const std::string SnmpCommunityAccessOid;

class TAddCommunityDialog : public QDialog {
    Q_OBJECT

public:
    explicit TAddCommunityDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* AddCommunityEdit;
    QLabel* Label2;
    QRadioButton* RadioButton1;  // read only
    QRadioButton* RadioButton2;  // read and write
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

public slots:
    void FormShow();
    void AddBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAddCommunityDialog* AddCommunityDialog;
