// The sub-rule list and the filter wizard's pages held to the screen contract: each view of the
// list walks its tables' columns in order, one table after the other, and every label that
// names a field of these screens is that field's buddy.

#include <functional>
#include <memory>

#include <QComboBox>
#include <QLabel>

#include "dialogs/filter/AddMappingTableDlg.h"
#include "dialogs/filter/FilterSubRuleDlg.h"
#include "dialogs/filter/FilterWizardDlg.h"
#include "dialogs/filter/FilterWizardDlg10.h"
#include "dialogs/filter/FilterWizardDlg2.h"
#include "dialogs/filter/FilterWizardDlg3.h"
#include "dialogs/filter/FilterWizardSelectSubRuleDlg.h"
#include "snmp/ui/FilterTables.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

using filter::SubRuleKind;

// A combo-box index of the sub-rule list and the tables that view must walk, in that order.
struct ViewCase {
    const char* name;
    int view;
    std::vector<SubRuleKind> tables;
};

// Lets gtest print a case by its name alone.
void PrintTo(const ViewCase& view, std::ostream* out) { *out << view.name; }

// Index 0 walks all seven kinds, Ethernet through PPP; every other index walks exactly one.
const ViewCase Views[] = {
    {"All", 0,
     {SubRuleKind::Ethernet, SubRuleKind::Ip, SubRuleKind::Icmp, SubRuleKind::Igmp, SubRuleKind::Tcp, SubRuleKind::Udp,
      SubRuleKind::Ppp}},
    {"Ethernet", 1, {SubRuleKind::Ethernet}},
    {"Ip", 2, {SubRuleKind::Ip}},
    {"Icmp", 3, {SubRuleKind::Icmp}},
    {"Igmp", 4, {SubRuleKind::Igmp}},
    {"Tcp", 5, {SubRuleKind::Tcp}},
    {"Udp", 6, {SubRuleKind::Udp}},
    {"Ppp", 7, {SubRuleKind::Ppp}},
};

class SubRuleViewContract : public DeviceDialogTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    GlobalDialog<TFilterSubRuleDialog> dialog{FilterSubRuleDialog};
};

TEST_P(SubRuleViewContract, EachTableIsWalkedOverItsColumnsInOrder)
{
    dialog->FilterSubRuleComboBox->setCurrentIndex(GetParam().view);
    // The log is cleared between choosing the index and running the change handler, so only the
    // handler's requests are compared.
    agent->ClearLog();
    dialog->FilterSubRuleComboBoxChange();

    std::vector<std::vector<std::string>> expected;
    for (SubRuleKind kind : GetParam().tables) {
        std::vector<std::string> names;
        // Each column number is appended to the entry OID, parsed and printed back through
        // OidToText, so the text takes the same form as the names in the log.
        for (int32_t column : filter::SubRuleTableOf(kind).columns)
            names.push_back(OidToText(devicesim::ParseOid(filter::SubRuleEntryOid(kind) + std::to_string(column))));
        expected.push_back(names);
    }
    // The first request of each walk: the entry's columns, as the walk asks for them.
    std::vector<std::vector<std::string>> walks;
    // Every GETNEXT is collected, not only the first of each walk, so the equality also requires
    // exactly one GETNEXT per table, in the view's order.
    for (const auto& request : agent->Log()) {
        if (request.pduType == snmp::pdu::GetNextRequest)
            walks.push_back(Names(request));
    }
    EXPECT_EQ(walks, expected);
}

INSTANTIATE_TEST_SUITE_P(Views, SubRuleViewContract, ::testing::ValuesIn(Views),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormCase {
    const char* name;
    std::function<std::shared_ptr<QWidget>()> open;
};

void PrintTo(const FormCase& form, std::ostream* out) { *out << form.name; }

// Each entry opens a fresh dialog through OpenTable; the caller holds it through the shared_ptr.
const FormCase Forms[] = {
    {"SubRuleList", [] { return OpenTable(FilterSubRuleDialog); }},
    {"WizardRule", [] { return OpenTable(FilterWizardDialog1); }},
    {"WizardEthernet", [] { return OpenTable(FilterWizardDialog2); }},
    {"WizardChoice", [] { return OpenTable(FilterWizardSelectSubRuleDialog); }},
    {"WizardIp", [] { return OpenTable(FilterWizardDialog3); }},
    {"WizardMapping", [] { return OpenTable(FilterWizardAddMappingDialog); }},
    {"AddMappingTable", [] { return OpenTable(AddMappingTableDialog); }},
};

class WizardFormContract : public DeviceDialogTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(WizardFormContract, EveryLabelNamesItsField)
{
    const auto form = GetParam().open();
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        // The step map is a picture; the sub-rule list's note names no field.
        if (label->objectName() == "Image1" || (GetParam().name == std::string("SubRuleList") && label->objectName() == "Label2"))
            continue;
        // The failure message names the label and its text, so the label missing a buddy can be
        // found.
        EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
    }
}

TEST_P(WizardFormContract, EachButtonReachesTheHandlerOfItsName)
{
    std::shared_ptr<QWidget> form;
    // ButtonProbe calls this once per dialog it needs; the previous form is released first, and
    // the device is chosen again before the next dialog is opened.
    ButtonProbe(agent, user).EachButtonReachesTheHandlerOfItsName([&]() -> QWidget& {
        form.reset();
        UseDevice("KWO_L_DC");
        form = GetParam().open();
        return *form;
    });
}

INSTANTIATE_TEST_SUITE_P(Forms, WizardFormContract, ::testing::ValuesIn(Forms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
