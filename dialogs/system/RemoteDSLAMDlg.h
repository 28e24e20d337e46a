#pragma once
// The remote DSLAM function: its on/off status and the read-only list of remote DSLAMs
// (three-uplink models). Read each time the dialog is shown.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TRemoteDSLAMDialog : public QDialog {
    Q_OBJECT

public:
    explicit TRemoteDSLAMDialog(QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton* rbEnable;
    QRadioButton* rbDisable;
    QPushButton* btnApply;
    QTreeWidget* DSLAMListView;
    QPushButton* RefreshButton;
    QPushButton* AddBtn;     // disabled, no action
    QPushButton* DeleteBtn;  // disabled, no action
    QPushButton* CancelBtn;

public slots:
    void RefreshButtonClick();
    void btnApplyClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ClearStatusButtons();
};

extern TRemoteDSLAMDialog* RemoteDSLAMDialog;
