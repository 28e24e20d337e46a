#pragma once
// The Add Agent dialog: an address, a description and the two communities of a new agent.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

class TAddAgentDlg final : public QDialog {
public:
    explicit TAddAgentDlg(QWidget* owner);

    QGroupBox* GroupBox1;
    QLineEdit* AgentIPAddress;
    QLineEdit* AgentIPAddressDescription;
    QGroupBox* GroupBox2;
    QLineEdit* ReadCommunity;
    QLineEdit* WriteCommunity;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Offers the default description and communities; the address stays as it was.
    void FormShow();
    // Checks the address and, when it passes, adds the agent to the main window.
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TAddAgentDlg* AddAgentDlg;
