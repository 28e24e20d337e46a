/*
 * Builds the form named GlobalFunctionDialog and forwards each of its PVC label and multicast
 * address methods to the free function of the same name, so callers with or without the form get
 * the same result.
 */
#include "snmp/ui/GlobalFunctionDlg.h"

#include "snmp/PvcLabel.h"
#include "platform/ui/WindowPlacement.h"

TGlobalFunctionDialog* GlobalFunctionDialog = nullptr;

TGlobalFunctionDialog::TGlobalFunctionDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("GlobalFunctionDialog");
    platform::ui::CentreWhenShown(*this);
    setWindowTitle("Global Function Dialog");
}

std::string TGlobalFunctionDialog::MakePvcLabel(const std::string& port, const std::string& vpi,
                                                const std::string& vci) const
{
    // The leading :: picks the free function, because inside a member the unqualified name would
    // find this member and recurse.
    return ::MakePvcLabel(port, vpi, vci);
}

std::string TGlobalFunctionDialog::PvcLabelPort(const std::string& label) const { return ::PvcLabelPort(label); }

std::string TGlobalFunctionDialog::PvcLabelVpi(const std::string& label) const { return ::PvcLabelVpi(label); }

std::string TGlobalFunctionDialog::PvcLabelVci(const std::string& label) const { return ::PvcLabelVci(label); }

bool TGlobalFunctionDialog::IsMulticastAddress(const std::string& text) const { return ::IsMulticastAddress(text); }
