#pragma once
// The About box: the program's version, release date and name.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TAboutBox final : public QDialog {
public:
    explicit TAboutBox(QWidget* owner);

    QFrame* Panel1;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* ReleaseDate;
    QPushButton* OKButton;
    // Test controls, hidden at all times.
    QPushButton* GetTest;
    QLineEdit* TEST_OID;
    QLineEdit* SetValue;
    QPushButton* SetTest;
    QPushButton* getCPEbBtn;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow();
    void GetTestClick();
    void SetTestClick();
    void getCPEbBtnClick();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAboutBox* AboutBox;
