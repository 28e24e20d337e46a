/*
 * Builds and runs the dialog that adds one schedule profile. The algorithm and interface type
 * combo decides whether the port boxes can be ticked. FormShow resets the name, the combo, the
 * boxes and every class's parameters. AddButtonClick writes the profile in separate SETs: first
 * its row, then one SET per ticked port, then one per class, stopping at the first refused SET.
 */
#include "dialogs/acl_qos/AddScheduleProfileDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/UserDialogs.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"

using namespace schedule;

TAddScheduleProfileDialog* AddScheduleProfileDialog = nullptr;

TAddScheduleProfileDialog::TAddScheduleProfileDialog(QWidget* parent)
    : TDeviceDialog(parent, "AddScheduleProfileDialog", "Add Schedule Profile")
{
    ProfileName = screen::NewEdit(this, "ProfileName", false);
    screen::LimitTyping(*ProfileName, MaxProfileNameLength);
    FitWidth(*ProfileName, MaxProfileNameLength);
    // Index 0 is the probabilistic Ethernet choice and index 1 the custom ATM one.
    Algo_Iftype = AddCombo("Algo_Iftype", {ProbabilisticEthernetText, CustomAtmText}, [this] { Algo_IftypeChange(); });
    Algo_Iftype->setMaxVisibleItems(10);
    QGridLayout* params = NewParamGrid(*this, Params);
    ATMMap = NewPortPanel(*this, AtmPortCheckBoxes);
    AddButton = TDeviceDialog::AddButton("AddButton", "&Add", [this] { AddButtonClick(); });
    CancelBtn = AddExitButton();

    LayOutAboveButtons(LayOutProfileScreen(*this, ProfileName, Algo_Iftype, params, ATMMap), {AddButton}, CancelBtn)
        ->setSizeConstraint(QLayout::SetFixedSize);
}

void TAddScheduleProfileDialog::FormShow()
{
    Algo_Iftype->setCurrentIndex(0);
    ShowPortBoxes(AtmPortCheckBoxes, DevicePortBoxes());
    for (QCheckBox* box : AtmPortCheckBoxes)
        box->setEnabled(false);
    ProfileName->clear();
    for (int k = 0; k < ClassCount; ++k) {
        // The first parameter defaults to ten times the class number (10 for the first class, 30
        // for the third); the other two start at 0.
        Params[k][0]->setText(QString::number(10 * (k + 1)));
        Params[k][1]->setText("0");
        Params[k][2]->setText("0");
    }
}

void TAddScheduleProfileDialog::Algo_IftypeChange()
{
    const bool atm = Algo_Iftype->currentIndex() == 1;
    for (QCheckBox* box : AtmPortCheckBoxes) {
        // Leaving the ATM choice also unticks every box, so AddButtonClick binds no port to a
        // profile of the other type.
        if (!atm)
            box->setChecked(false);
        box->setEnabled(atm);
    }
}

void TAddScheduleProfileDialog::AddButtonClick()
{
    const std::string name = screen::FieldBytes(*ProfileName);
    // An empty name ends the click with no message and leaves the dialog open.
    if (name.empty())
        return;
    screen::BeginDeviceHandler();
    // A parameter that is no number is refused before the profile is made.
    CheckParams(Params);
    const std::string index = ProfileIndex(name);
    // Columns 2 and 3 both get the combo index plus one: 1 for the first choice and 2 for the
    // second.
    const std::string code = std::to_string(Algo_Iftype->currentIndex() + 1);
    const std::vector<SSnmpOidTypeValue> create = {screen::IntegerItem(ProfileEntryOid + "4." + index, "4"),
                                                   screen::IntegerItem(ProfileEntryOid + "2." + index, code),
                                                   screen::IntegerItem(ProfileEntryOid + "3." + index, code)};
    auto fail = [this] {
        platform::ui::ShowMessage("Set failed!");
        accept();
    };
    // A refused SET shows "Set failed!" and closes the dialog, and no later step is sent.
    if (screen::SetTo({}, create) != SnmpResultOk)
        return fail();
    for (int p = 0; p < DevicePortBoxes(); ++p) {
        if (!AtmPortCheckBoxes[p]->isChecked())
            continue;
        const auto bind = screen::OctetStringItem(PortProfileOid(p), name);
        if (screen::SetTo({}, {&bind, 1}) != SnmpResultOk)
            return fail();
    }
    for (int k = 1; k <= ClassCount; ++k)
        if (screen::SetTo({}, ClassItems(index, k, Params)) != SnmpResultOk)
            return fail();
    platform::ui::ShowMessage("Set success.");
    accept();
}
