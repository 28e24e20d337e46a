#include "dialogs/acl_qos/ScheduleProfileDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/acl_qos/AddScheduleProfileDlg.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

using namespace schedule;

TScheduleProfileDialog* ScheduleProfileDialog = nullptr;

namespace schedule_profile {

// The bytes of a walked value: the raw value with its length when there is one.
std::string ValueBytes(const screen::TableRow& row, int position)
{
    const std::string* raw = row.Raw(position);
    return raw != nullptr ? *raw : row.Value(position);
}

void SetGrey(QLineEdit& edit, bool grey)
{
    edit.setReadOnly(grey);
    // Read-only fields are grey, editable ones have the window colour.
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, QPalette().color(grey ? QPalette::Button : QPalette::Base));
    edit.setPalette(palette);
}

SnmpResult SetOne(const SSnmpOidTypeValue& item) { return screen::SetTo({}, {&item, 1}); }

const char* const InformationReadFailed = "Get Schedule Profile information failed.";
const char* const ClassReadFailed = "Get Schedule Profile Class information failed.";

// The names come from the profile walk; the class parameters from the chosen profile's load,
// which reads its codes, its ports' bindings and then its eight classes.
const screen::FilledBy Reads[] = {
    {.read = "names", .controls = {"ProfileNameComboBox"}, .failure = InformationReadFailed},
    {.read = "profile",
     .controls = {"C1P1", "C1P2", "C1P3", "C2P1", "C2P2", "C2P3", "C3P1", "C3P2", "C3P3", "C4P1", "C4P2", "C4P3",
                  "C5P1", "C5P2", "C5P3", "C6P1", "C6P2", "C6P3", "C7P1", "C7P2", "C7P3", "C8P1", "C8P2", "C8P3"},
     .failure = ClassReadFailed},
};
const screen::FilledBy& ProfileRead = Reads[1];

}  // namespace schedule_profile

TScheduleProfileDialog::TScheduleProfileDialog(QWidget* parent)
    : TProfileListDialog(parent, "ScheduleProfileDialog", "Schedule Profile")
{
    MakeProfileNameCombo(MaxProfileNameLength / 2);
    Algo_Iftype = screen::NewEdit(this, "Algo_Iftype", true);
    FitWidth(*Algo_Iftype, 36);
    schedule_profile::SetGrey(*Algo_Iftype, true);
    QGridLayout* params = NewParamGrid(*this, Params);
    ATMMap = NewPortPanel(*this, AtmPortCheckBoxes);
    MakeProfileButtons(ButtonOrder::AddDeleteApplyRefresh);

    LayOutProfileDialog(LayOutProfileScreen(*this, ProfileNameComboBox, Algo_Iftype, params, ATMMap));
    ClearScreen();
    fills_ = std::make_unique<screen::ReadFills>(*this, schedule_profile::Reads);
}

TScheduleProfileDialog::~TScheduleProfileDialog() = default;

void TScheduleProfileDialog::ClearScreen()
{
    Algo_Iftype->clear();
    for (const auto& row : Params)
        for (QLineEdit* edit : row)
            edit->setText("0");
    ShowPortBoxes(AtmPortCheckBoxes, DevicePortBoxes());
    for (QCheckBox* box : AtmPortCheckBoxes)
        box->setEnabled(false);
    shownTicks_.assign(AtmPortCheckBoxes.size(), false);
}

void TScheduleProfileDialog::SetParamsEditable(bool secondAndThird)
{
    for (const auto& row : Params) {
        schedule_profile::SetGrey(*row[0], false);
        for (int j = 1; j < ParamCount; ++j)
            schedule_profile::SetGrey(*row[j], !secondAndThird);
    }
}

void TScheduleProfileDialog::RefreshButtonClick()
{
    using namespace schedule_profile;
    ClearScreen();
    // Every showing and every refresh reads the names and the shown profile afresh.
    fills_->Showing();
    screen::BeginDeviceHandler();
    const std::string shown = ShownProfile();
    std::vector<std::string> names;
    // The names it offers: a walk without an answer after "Connection lost!" is no empty table.
    if (screen::StoppedInsideTable(screen::WalkTable(ProfileEntryOid, {2, 3}, tablemax::Profiles, [&](const screen::TableRow& row) {
        // An index that is more than its name would address another row.
        if (auto name = NameOfOidIndex(row.index))
            names.push_back(*name);
    }), InformationReadFailed)) {
        // A read that failed offers no name of an earlier one to write to or delete.
        RefillProfileNames({}, std::string(), WhenGone::ShowNone);
        fills_->Failed("names");
        return;
    }
    RefillProfileNames(names, shown, WhenGone::ShowFirst);
    fills_->Filled("names");
    ProfileNameComboBoxChange();
}

void TScheduleProfileDialog::ProfileNameComboBoxChange()
{
    using namespace schedule_profile;
    const std::string name = ShownProfile();
    if (ProfileNameComboBox->currentIndex() < 0)
        return;
    screen::BeginDeviceHandler();
    ClearScreen();
    const std::string index = ProfileIndex(name);
    screen::ScreenRead codes({ProfileEntryOid + "2." + index, ProfileEntryOid + "3." + index});
    if (!codes.Run()) {
        platform::ui::ShowMessage(InformationReadFailed);
        fills_->Failed("profile", InformationReadFailed);
        return;
    }
    if (codes.Value(0) == std::to_string(ProbabilisticEthernet)) {
        Algo_Iftype->setText(ProbabilisticEthernetText);
    } else {
        Algo_Iftype->setText(CustomAtmText);
        const int ports = DevicePortBoxes();
        for (int p = 0; p < ports; ++p)
            AtmPortCheckBoxes[p]->setEnabled(true);
        // Each port's box by its ATM interface index, whatever order the rows come in.
        const screen::WalkResult bindings = screen::WalkTable(AtmLayerEntryOid, {7}, tablemax::Ports, [&](const screen::TableRow& row) {
            const int port = PortOfAtmIfIndex(row.index);
            if (port >= 0 && port < ports && schedule_profile::ValueBytes(row, 0) == name) {
                AtmPortCheckBoxes[port]->setChecked(true);
                shownTicks_[port] = true;
            }
        });
        // Ticks of a walk that got no answer after "Connection lost!" are no ground for Apply either.
        if (screen::StoppedInsideTable(bindings)) {
            fills_->Failed("profile");
            return;
        }
    }
    std::array<std::array<std::string, ParamCount>, ClassCount> values;
    for (int k = 1; k <= ClassCount; ++k) {
        std::vector<std::string> oids;
        for (int j = 0; j < ParamCount; ++j)
            oids.push_back(ClassParamOid(index, k, j));
        screen::ScreenRead read(oids);
        if (!read.Run()) {
            platform::ui::ShowMessage(ClassReadFailed);
            fills_->Failed("profile");
            return;
        }
        for (int j = 0; j < ParamCount; ++j)
            values[k - 1][j] = read.Value(j);
    }
    SetParamsEditable(codes.Value(1) != std::to_string(ProbabilisticEthernet));
    for (int k = 0; k < ClassCount; ++k)
        for (int j = 0; j < ParamCount; ++j)
            screen::ShowValue(*Params[k][j], values[k][j]);
    fills_->Filled("profile");
}

void TScheduleProfileDialog::ApplyButtonClick()
{
    fills_->StandOn({"ProfileNameComboBox"});
    // No profile chosen: nothing to write, and no index to write it under.
    if (ProfileNameComboBox->currentIndex() < 0)
        return;
    screen::BeginDeviceHandler();
    // Every class parameter goes: each shows the profile's value or the operator's.
    for (const char* edit : schedule_profile::ProfileRead.controls)
        fills_->StandOn({edit});
    CheckParams(Params);
    const std::string name = ShownProfile();
    const std::string index = ProfileIndex(name);
    // Only the ports whose box the operator changed: a port bound to another profile and left
    // alone keeps its profile.
    for (int p = 0; p < DevicePortBoxes(); ++p) {
        const bool ticked = AtmPortCheckBoxes[p]->isChecked();
        if (ticked == shownTicks_[p])
            continue;
        const auto item = screen::OctetStringItem(PortProfileOid(p), ticked ? name : DefaultScheduleProfile);
        if (schedule_profile::SetOne(item) != SnmpResultOk) {
            platform::ui::ShowMessage("Set failed!");
            RefreshButtonClick();
            return;
        }
    }
    for (int k = 1; k <= ClassCount; ++k) {
        const auto items = ClassItems(index, k, Params);
        if (screen::SetTo({}, items) != SnmpResultOk) {
            platform::ui::ShowMessage("Set failed!");
            RefreshButtonClick();
            return;
        }
    }
    platform::ui::ShowMessage("Set success.");
    RefreshButtonClick();
}

void TScheduleProfileDialog::DeleteButtonClick()
{
    fills_->StandOn({"ProfileNameComboBox"});
    if (ProfileNameComboBox->currentIndex() < 0)
        return;
    screen::BeginDeviceHandler();
    const std::string name = ShownProfile();
    std::vector<std::string> bound;
    if (screen::EndedPastBound(screen::WalkTable(AtmLayerEntryOid, {7}, tablemax::Ports, [&](const screen::TableRow& row) {
        if (schedule_profile::ValueBytes(row, 0) == name)
            bound.push_back(AtmLayerEntryOid + "7." + row.index);
    })))
        return;
    for (const std::string& oid : bound) {
        if (schedule_profile::SetOne(screen::OctetStringItem(oid, DefaultScheduleProfile)) != SnmpResultOk) {
            platform::ui::ShowMessage("Set failed!");
            RefreshButtonClick();
            return;
        }
    }
    const SnmpResult destroyed = screen::Destroy(ProfileEntryOid + "4." + ProfileIndex(name));
    platform::ui::ShowMessage(destroyed == SnmpResultOk ? "Set success." : "Set failed!");
    RefreshButtonClick();
}

void TScheduleProfileDialog::AddButtonClick()
{
    ShowAddDialogThenRefresh(AddScheduleProfileDialog);
}
