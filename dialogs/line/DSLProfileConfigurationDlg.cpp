#include "dialogs/line/DSLProfileConfigurationDlg.h"

#include <optional>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/line/AddDSLProfileDlg.h"
#include "platform/snmp/Asn.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TDSLProfileConfigurationDialog* DSLProfileConfigurationDialog = nullptr;

namespace dsl_profile_configuration {

constexpr const char* ReadFailedText = "Get DSL profile information failed.";
constexpr const char* ApplyFailedText = "Apply a DSL profile failed!";
constexpr const char* PutBackText = "The DSL profile and its ports were put back as they were.";
constexpr const char* PutBackFailedText =
    "The DSL profile and its ports could not all be put back as they were: please check them.";

// The OIDs of the profile's columns 2 to 22, in column order.
std::vector<std::string> ProfileColumnOids(const std::string& nameBytes)
{
    std::vector<std::string> oids;
    const std::string index = dslprofile::ProfileNameIndex(nameBytes);
    for (const screen::Field& field : dslprofile::ProfileFields())
        oids.push_back(field.oid + index);
    return oids;
}

// The row that makes the profile again as the device holds it now: the standards' octets as
// they came, every other column's value text, then createAndGo. None when the read fails.
std::optional<std::vector<SSnmpOidTypeValue>> RowAsHeld(const std::string& nameBytes)
{
    const std::vector<std::string> oids = ProfileColumnOids(nameBytes);
    screen::ScreenRead read(oids);
    if (!read.Run())
        return std::nullopt;
    std::vector<SSnmpOidTypeValue> items;
    const std::string* standards = read.Raw(0);
    SSnmpOidTypeValue first;
    first.AsnType = snmp::asn::OctetString;
    first.OidText = oids[0];
    const std::string octets = standards != nullptr ? *standards : std::string(dslprofile::StandardTypeLength, '\0');
    first.RawBytes = octets;
    first.RawLength = static_cast<int32_t>(octets.size());
    items.push_back(first);
    for (size_t position = 1; position < oids.size(); ++position)
        items.push_back(screen::IntegerItem(oids[position], read.Value(static_cast<int>(position))));
    items.push_back(screen::IntegerItem(dslprofile::DslProfileRowStatusOid + dslprofile::ProfileNameIndex(nameBytes),
                                        std::to_string(RowStatusCreateAndGo)));
    return items;
}

// What an Apply has changed on the device so far, so that a failed step can undo it.
struct ApplyProgress {
    std::string profile;
    std::string holding;
    std::vector<int32_t> parked;  // ports moved to the holding profile, in port order
    bool temporaryCreated = false;
    bool destroyed = false;  // the profile is gone and not made again

    bool Changed() const { return temporaryCreated || destroyed || !parked.empty(); }
};

// Makes the profile again from `asHeld` when it is gone, moves the parked ports back to it and
// removes the temporary profile, then says how that went. Ports stay on the holding profile
// when the profile cannot be made again: there they keep a working line.
void PutBack(const ApplyProgress& progress, const std::vector<SSnmpOidTypeValue>& asHeld)
{
    if (!progress.Changed())
        return;
    bool whole = true;
    if (progress.destroyed)
        whole = SnmpSetList(asHeld) == SnmpResultOk;
    if (whole)
        for (const int32_t port : progress.parked)
            whole = dslprofile::MapPort(port, progress.profile) == SnmpResultOk && whole;
    if (whole && progress.temporaryCreated)
        whole = dslprofile::DestroyProfile(TemporaryDslProfileName) == SnmpResultOk;
    platform::ui::ShowMessage(whole ? PutBackText : PutBackFailedText);
}

}  // namespace dsl_profile_configuration

TDSLProfileConfigurationDialog::TDSLProfileConfigurationDialog(QWidget* parent)
    : TProfileListDialog(parent, "DSLProfileConfigurationDialog", "DSL Profile Configuration Dialog"),
      ProfileValueControls(static_cast<QWidget&>(*this)),
      profilesRead_(dsl_profile_configuration::ReadFailedText)
{
    MakeProfileNameCombo(24);
    MakeProfileButtons(ButtonOrder::RefreshApplyDeleteAdd);

    auto* name = new QFormLayout;
    name->addRow(screen::BuddyLabel(this, "DSL profile name: ", ProfileNameComboBox, "ProfileNameLabel"),
                 ProfileNameComboBox);
    auto* content = new QVBoxLayout;
    content->addLayout(name);
    content->addLayout(Layout());
    LayOutProfileDialog(content);

    screen_ = std::make_unique<screen::FieldScreen>(*this, dslprofile::ProfileFields(), dslprofile::ProfileChecks());
}

TDSLProfileConfigurationDialog::~TDSLProfileConfigurationDialog() = default;

void TDSLProfileConfigurationDialog::FormShow()
{
    // Until this showing reads it, the list is an earlier showing's: a showing that "Connection
    // lost!" stops before its reads leaves it, and Apply and Delete take nothing from it until a
    // refresh reads it. (The values the screen forgets itself when the form is hidden.)
    profilesRead_.Begin();
    TProfileListDialog::FormShow();
}

void TDSLProfileConfigurationDialog::RefreshButtonClick()
{
    screen::BeginDeviceHandler();
    // Without a whole list no profile's values are read (a first showing has none): Apply's
    // checks then say the list's failure, not a conversion error of the blank values.
    if (AgentReachable == 0) {
        if (!profilesRead_.Whole())
            screen_->NotRead(dsl_profile_configuration::ReadFailedText);
        return;
    }
    const std::string shown = ShownProfile();
    // A list read in part offers no profile of an earlier read to apply or delete, and Apply
    // takes no holding profile from it.
    profilesRead_.Begin();
    ProfileNameComboBox->clear();
    const auto names =
        dslprofile::ListProfiles({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
                                 dsl_profile_configuration::ReadFailedText, &profilesRead_);
    if (!names) {
        screen_->NotRead(dsl_profile_configuration::ReadFailedText);
        return;
    }
    RefillProfileNames(*names, shown, WhenGone::ShowFirst);
    ProfileNameComboBoxChange();
}

void TDSLProfileConfigurationDialog::ProfileNameComboBoxChange()
{
    // A profile that could not be read, or was not read, leaves the values of the one shown
    // before (or the form's): Apply makes no profile again from them.
    screen::BeginDeviceHandler();
    if (AgentReachable == 0) {
        screen_->NotRead(dsl_profile_configuration::ReadFailedText);
        return;
    }
    if (!screen_->Read(dslprofile::ProfileNameIndex(ShownProfile()), dsl_profile_configuration::ReadFailedText))
        platform::ui::ShowMessage(dsl_profile_configuration::ReadFailedText);
}

void TDSLProfileConfigurationDialog::ApplyButtonClick()
{
    using namespace dsl_profile_configuration;
    // Every value is checked and converted before the first request: a profile is destroyed
    // only with the row that makes it again in hand.
    if (!screen_->RunChecks())
        return;
    // Which profile holds the ports meanwhile, and whether one is made for them, comes from the
    // last profile list: when that read failed, nothing is sent.
    profilesRead_.StandOn();
    const int names = ProfileNameComboBox->count();
    if (names == 0) {
        platform::ui::ShowMessage("Wrong profile ammount");
        return;
    }
    ApplyProgress progress;
    progress.profile = ShownProfile();
    const std::vector<SSnmpOidTypeValue> newRow = dslprofile::ProfileRowItems(*screen_, progress.profile);
    std::vector<SSnmpOidTypeValue> temporaryRow;
    if (names == 1) {
        progress.holding = TemporaryDslProfileName;
        temporaryRow = dslprofile::ProfileRowItems(*screen_, progress.holding);
    } else {
        for (int item = names - 1; item >= 0 && progress.holding.empty(); --item) {
            const std::string other = ProfileNameComboBox->itemData(item).toByteArray().toStdString();
            if (other != progress.profile)
                progress.holding = other;
        }
    }

    // Every port on the profile is parked before it is destroyed: a map read only in part
    // changes nothing.
    std::vector<int32_t> flagged;
    bool stoppedShort = false;
    for (const auto& [port, profile] : dslprofile::ReadPortMapping(ReadFailedText, &stoppedShort))
        if (profile == progress.profile)
            flagged.push_back(port);
    if (stoppedShort)
        return;

    // The profile as the device holds it, to make it again should the new row be refused.
    const auto asHeld = RowAsHeld(progress.profile);
    if (!asHeld) {
        platform::ui::ShowMessage(ReadFailedText);
        return;
    }

    if (!temporaryRow.empty()) {
        if (SnmpSetList(temporaryRow) == SnmpResultOk)
            progress.temporaryCreated = true;
        else
            platform::ui::ShowMessage(ApplyFailedText);
    }
    for (const int32_t port : flagged) {
        if (dslprofile::MapPort(port, progress.holding) != SnmpResultOk) {
            platform::ui::ShowMessage(
                QString("Set DSL profile mapping to default profile failed in port-%1!").arg(port));
            PutBack(progress, *asHeld);
            return;
        }
        progress.parked.push_back(port);
    }
    if (dslprofile::DestroyProfile(progress.profile) != SnmpResultOk) {
        platform::ui::ShowMessage("Delete DSL profile failed!");
        PutBack(progress, *asHeld);
        return;
    }
    progress.destroyed = true;
    if (SnmpSetList(newRow) != SnmpResultOk) {
        platform::ui::ShowMessage(ApplyFailedText);
        PutBack(progress, *asHeld);
        return;
    }
    progress.destroyed = false;

    // The profile holds its new values; every port goes back to it, one refusal not keeping
    // the others on the holding profile.
    bool returned = true;
    for (const int32_t port : progress.parked) {
        if (dslprofile::MapPort(port, progress.profile) != SnmpResultOk) {
            platform::ui::ShowMessage(QString("Set DSL profile mapping to profile failed in port-%1!").arg(port));
            returned = false;
        }
    }
    if (!returned)
        return;
    if (progress.temporaryCreated)
        dslprofile::DestroyProfile(TemporaryDslProfileName);
    platform::ui::ShowMessage("Apply a DSL profile success!");
}

void TDSLProfileConfigurationDialog::DeleteButtonClick()
{
    // The profile is named by the list: one of an earlier showing, or the empty name of a list
    // that read nothing, names no profile to destroy.
    profilesRead_.StandOnListedRow();
    if (dslprofile::DestroyProfile(ShownProfile()) != SnmpResultOk) {
        platform::ui::ShowMessage("Delete a DSL profile failed!\n\n Maybe the profile is used!");
        return;
    }
    RefreshButtonClick();
}

void TDSLProfileConfigurationDialog::AddButtonClick()
{
    if (AddDSLProfileDialog == nullptr)
        return;
    AddDSLProfileDialog->ProfileAdded = [this] { RefreshButtonClick(); };
    platform::ui::ShowModal(*AddDSLProfileDialog);
}
