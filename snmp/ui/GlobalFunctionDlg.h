#pragma once
// The never-shown form through which dialogs reach the shared PVC label and multicast address
// helpers. The helpers themselves are free functions (snmp/PvcLabel.h), so code without a
// form reaches them too.

#include <string>

#include <QDialog>

class TGlobalFunctionDialog : public QDialog {
    Q_OBJECT

public:
    explicit TGlobalFunctionDialog(QWidget* parent = nullptr);

    std::string MakePvcLabel(const std::string& port, const std::string& vpi, const std::string& vci) const;
    std::string PvcLabelPort(const std::string& label) const;
    std::string PvcLabelVpi(const std::string& label) const;
    std::string PvcLabelVci(const std::string& label) const;
    bool IsMulticastAddress(const std::string& text) const;
};

// Created at start-up with the other forms, kept until exit.
extern TGlobalFunctionDialog* GlobalFunctionDialog;
