// The spanning tree and bridge information screens, held to the screen contract.

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/bridge/BridgeInformationDlg.h"
#include "dialogs/bridge/SpanningTreeProtocolDlg.h"
#include "tests/snmp_ui/ScreenContract.h"

namespace {

// A bridge timer or aging time one more: values the screens' checks pass from the device's.
void OneMore(QWidget& control, screen::Codec codec)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->setText(QString::number(edit->text().toInt() + 1));
    else
        ChangeAlone(control, codec);
}

// The bridge objects alone: with no uplink chosen, the refresh's one GET is the screen's.
struct BridgeStp : ScalarDialog<TSpanningTreeProtocolDialog> {
    BridgeStp()
        : ScalarDialog(SpanningTreeProtocolDialog, &TSpanningTreeProtocolDialog::RefreshBtnClick,
                       &TSpanningTreeProtocolDialog::ApplyBtnClick)
    {
        dialog->STPPortComboBox->setCurrentIndex(-1);
    }
};

const ScalarCase SpanningTreeScalarScreens[] = {
    {"SpanningTree", [] { return std::make_unique<BridgeStp>(); }, "Get STP Status Information failed", "", nullptr, {}, "Nothing changed.",
     OneMore},
    {"BridgeInformation",
     [] {
         return std::make_unique<ScalarDialog<TBridgeInformationDialog>>(
             BridgeInformationDialog, &TBridgeInformationDialog::RefreshBtnClick, &TBridgeInformationDialog::ApplyBtnClick);
     },
     "Get Bridge Information failed", "", nullptr, {}, "Nothing changed", OneMore},
};

INSTANTIATE_TEST_SUITE_P(SpanningTree, ScalarScreenContract, ::testing::ValuesIn(SpanningTreeScalarScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
