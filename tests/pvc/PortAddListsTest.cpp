// The port lists of the PVC add dialog: "Port-1" to "Port-48" when it is made, then on each
// showing exactly the model's ports, first port chosen, the end port following the start port.

#include <ostream>

#include <QComboBox>

#include "dialogs/pvc/PortAddDlg.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

struct ModelCase {
    const char* model;
    int ports;
};
void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.model; }

QStringList PortItems(int count)
{
    QStringList items;
    for (int port = 1; port <= count; ++port)
        items << "Port-" + QString::number(port);
    return items;
}

QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

class PortAddListsTest : public DeviceDialogTest, public testing::WithParamInterface<ModelCase> {};

TEST_P(PortAddListsTest, EachShowingListsTheModelsPortsFromTheFirst)
{
    GlobalDialog<TAddPortDialog> dialog{AddPortDialog};
    EXPECT_EQ(Items(*dialog->AddPortComboBox1), PortItems(48));
    EXPECT_EQ(Items(*dialog->AddPortComboBox2), PortItems(48));

    // Shown for a 48-port device first, then for the case's: no port of the earlier one stays.
    dialog->AddPortComboBox1->setCurrentIndex(47);
    dialog->FormShow();
    UseDevice(GetParam().model);
    dialog->FormShow();
    for (QComboBox* list : {dialog->AddPortComboBox1, dialog->AddPortComboBox2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(Items(*list), PortItems(GetParam().ports));
        EXPECT_EQ(list->currentText(), "Port-1");
    }

    // The last port chosen as the start is the end port as well.
    dialog->AddPortComboBox1->setCurrentIndex(GetParam().ports - 1);
    dialog->AddPortComboBox1Change();
    EXPECT_EQ(dialog->AddPortComboBox2->currentText(), "Port-" + QString::number(GetParam().ports));
}

INSTANTIATE_TEST_SUITE_P(Models, PortAddListsTest,
                         testing::Values(ModelCase{"KWO_S_DC", 16}, ModelCase{"KWO_M_AC", 24},
                                         ModelCase{"KWO_VOVE_L_DC", 48}),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
