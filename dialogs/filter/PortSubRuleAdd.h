#pragma once
// The TCP and UDP sub-rule add dialogs are one design built twice: a source and a destination
// port, each one value, a range or "any", and the transport header. Their controls are named
// after the kind ("TCPSubRuleEdit1", "UDPSubRuleEdit1").

#include "dialogs/filter/SubRuleAdd.h"

class TPortSubRuleAddDialog : public TSubRuleAddDialog {
    Q_OBJECT

public:
    // The kind's controls, under the names the kind's dialog gives them.
    QLineEdit* RuleIdEdit() const { return ruleEdit_; }
    QComboBox* HeaderCombo() const { return header_; }

public slots:
    void AddBtnClick();

protected:
    // `kind` is Tcp or Udp; `word` "TCP" or "UDP".
    TPortSubRuleAddDialog(QWidget* parent, const char* objectName, filter::SubRuleKind kind, const char* word);

    filter::ValueRow source_;
    filter::ValueRow destination_;
    QComboBox* header_ = nullptr;
};
