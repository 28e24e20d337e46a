/*
 * Defines the multicast profile table's column OIDs, walks that table into one ProfileRow per
 * named profile, and builds the block of four start/end address field pairs that shows, checks and
 * writes those addresses. The walk reads columns 2 to 9, so a row's addresses alternate start and
 * end per group; ShowAddresses, StartOid and EndOid all use that same pairing. A write takes the
 * operator's fields through CheckGroups, then GroupItems appends the profile's name index to each
 * checked group's two column OIDs to make the SET items.
 */
#include "dialogs/multicast/MulticastProfileValues.h"

#include <optional>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/common/DeviceDialog.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/OidIndex.h"
#include "snmp/PvcLabel.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

namespace mcprofile {

// Each column OID ends in a dot so the row index can be appended directly; for example, group 3's
// start is the entry OID, then "6.", then the name index.
const std::string MulticastProfileEntryOid = screen::PrivateOid2(".12.1.1.");
const std::string MulticastProfileStart1Oid = MulticastProfileEntryOid + "2.";
const std::string MulticastProfileEnd1Oid = MulticastProfileEntryOid + "3.";
const std::string MulticastProfileStart2Oid = MulticastProfileEntryOid + "4.";
const std::string MulticastProfileEnd2Oid = MulticastProfileEntryOid + "5.";
const std::string MulticastProfileStart3Oid = MulticastProfileEntryOid + "6.";
const std::string MulticastProfileEnd3Oid = MulticastProfileEntryOid + "7.";
const std::string MulticastProfileStart4Oid = MulticastProfileEntryOid + "8.";
const std::string MulticastProfileEnd4Oid = MulticastProfileEntryOid + "9.";
const std::string MulticastProfileRowStatusOid = MulticastProfileEntryOid + "10.";

namespace multicast_profile_values {

constexpr int AddressLength = 15;
constexpr const char* AddressHint = "range is 224~239.X.X.X";
// The address that marks a group as unused; it is accepted even though it is not a multicast
// address.
constexpr const char* UnusedAddress = "0.0.0.0";

// The group must be 1 to GroupCount; group 1 maps to column 2 and group 4 to column 8.
const std::string& StartOid(int group)
{
    static const std::string* const oids[] = {&MulticastProfileStart1Oid, &MulticastProfileStart2Oid,
                                              &MulticastProfileStart3Oid, &MulticastProfileStart4Oid};
    return *oids[group - 1];
}

// End columns follow their starts: group 1 maps to column 3 and group 2 to column 5.
const std::string& EndOid(int group)
{
    static const std::string* const oids[] = {&MulticastProfileEnd1Oid, &MulticastProfileEnd2Oid,
                                              &MulticastProfileEnd3Oid, &MulticastProfileEnd4Oid};
    return *oids[group - 1];
}

// The field is a child of `form` under `name`; it is limited to one dotted address, sized to that
// width, and carries the range hint as its tooltip.
QLineEdit* NewAddressEdit(QWidget& form, const QString& name)
{
    QLineEdit* edit = screen::NewEdit(&form, name.toLatin1().constData(), false);
    edit->setMaxLength(AddressLength);
    edit->setToolTip(QString::fromLatin1(AddressHint));
    FitWidth(*edit, AddressLength);
    return edit;
}

std::string Text(const QLineEdit& edit) { return screen::FieldBytes(edit); }

// The address as checked: 0.0.0.0 (a group not used) or a multicast address.
std::optional<platform::net::Ipv4Address> AcceptedAddress(const std::string& address)
{
    if (address == UnusedAddress)
        return platform::net::Ipv4Address::FromDotted(address);
    return MulticastAddress(address);
}

}  // namespace multicast_profile_values

const std::vector<int32_t>& ProfileColumns()
{
    // Walk position p reads column p + 2, so position 0 is group 1's start and position 7 is group
    // 4's end.
    static const std::vector<int32_t> columns{2, 3, 4, 5, 6, 7, 8, 9};
    return columns;
}

std::optional<std::vector<ProfileRow>> ListMulticastProfiles()
{
    std::vector<ProfileRow> rows;
    // The walk stops at tablemax::Profiles rows, and each row's index is turned back into the
    // profile name it encodes.
    const screen::WalkResult walk = screen::WalkTable(MulticastProfileEntryOid, ProfileColumns(), tablemax::Profiles, [&rows](const screen::TableRow& read) {
        auto name = NameOfOidIndex(read.index);
        if (!name)
            return;
        ProfileRow row{*name, {}};
        // The copy keeps the walk's column order, so addresses[2 * (g - 1)] is group g's start.
        for (size_t position = 0; position < row.addresses.size(); ++position)
            row.addresses[position] = read.Value(static_cast<int>(position));
        rows.push_back(std::move(row));
    });
    // A partial list is dropped rather than returned.
    if (screen::StoppedInsideTable(walk))
        return std::nullopt;
    return rows;
}

// The layout is a grid with one line per group: start label, start field, end label, end field.
// The grid has no parent, so the caller must put Layout() into the form's own layout.
GroupAddressControls::GroupAddressControls(QWidget& form)
{
    auto* grid = new QGridLayout;
    for (int group = 1; group <= GroupCount; ++group) {
        QLineEdit* start = multicast_profile_values::NewAddressEdit(form, QString("StartIPEdit%1").arg(group));
        QLineEdit* end = multicast_profile_values::NewAddressEdit(form, QString("EndIPEdit%1").arg(group));
        starts_[static_cast<size_t>(group - 1)] = start;
        ends_[static_cast<size_t>(group - 1)] = end;
        const int line = group - 1;
        grid->addWidget(screen::BuddyLabel(&form, QString("Start IP group %1: ").arg(group), start), line, 0);
        grid->addWidget(start, line, 1);
        grid->addWidget(screen::BuddyLabel(&form, QString("End IP group %1: ").arg(group), end), line, 2);
        grid->addWidget(end, line, 3);
    }
    // The named public pointers refer to the same edits as the arrays, so either can be used.
    StartIPEdit1 = starts_[0];
    StartIPEdit2 = starts_[1];
    StartIPEdit3 = starts_[2];
    StartIPEdit4 = starts_[3];
    EndIPEdit1 = ends_[0];
    EndIPEdit2 = ends_[1];
    EndIPEdit3 = ends_[2];
    EndIPEdit4 = ends_[3];
    layout_ = grid;
}

void GroupAddressControls::ShowAddresses(const ProfileRow& row)
{
    for (int group = 1; group <= GroupCount; ++group) {
        // For group 3, addresses 4 and 5 are shown; these came from columns 6 and 7.
        screen::ShowValue(*StartEdit(group), row.addresses[static_cast<size_t>(2 * (group - 1))]);
        screen::ShowValue(*EndEdit(group), row.addresses[static_cast<size_t>(2 * (group - 1) + 1)]);
    }
}

void GroupAddressControls::ClearAddresses()
{
    for (int group = 1; group <= GroupCount; ++group) {
        StartEdit(group)->clear();
        EndEdit(group)->clear();
    }
}

// The tab chain runs first, start 1, end 1, start 2, and so on through end 4.
void GroupAddressControls::FollowInTabOrder(QWidget* first)
{
    QWidget* previous = first;
    for (int group = 1; group <= GroupCount; ++group)
        for (QWidget* next : {static_cast<QWidget*>(StartEdit(group)), static_cast<QWidget*>(EndEdit(group))}) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    first->setFocus();
}

std::optional<CheckedGroups> CheckGroups(const GroupAddressControls& controls)
{
    CheckedGroups checked;
    for (int group = 1; group <= GroupCount; ++group) {
        const std::string start = multicast_profile_values::Text(*controls.StartEdit(group));
        const std::string end = multicast_profile_values::Text(*controls.EndEdit(group));
        // A group beyond the first with a field left empty is not written, so not checked.
        if (group > 1 && (start.empty() || end.empty()))
            continue;
        // An empty text also reaches AcceptedAddress; only the non-empty test below turns a
        // rejected address into a failure.
        const auto startAddress = multicast_profile_values::AcceptedAddress(start);
        if (!start.empty() && !startAddress) {
            platform::ui::ShowMessage(QString("Failed! Start IP group %1 is wrong.").arg(group));
            return std::nullopt;
        }
        const auto endAddress = multicast_profile_values::AcceptedAddress(end);
        if (!end.empty() && !endAddress) {
            platform::ui::ShowMessage(QString("Failed! End IP group %1 is wrong.").arg(group));
            return std::nullopt;
        }
        if (startAddress && endAddress && *startAddress > *endAddress) {
            platform::ui::ShowMessage(
                QString("Failed. Group%1 Start IP Address should be smaller than End IP Address").arg(group));
            return std::nullopt;
        }
        // Only a group with both fields filled and accepted is written.
        if (startAddress && endAddress)
            checked.push_back({group, *startAddress, *endAddress});
    }
    return checked;
}

std::vector<SSnmpOidTypeValue> GroupItems(const CheckedGroups& groups, const std::string& index)
{
    std::vector<SSnmpOidTypeValue> items;
    for (const CheckedGroup& group : groups) {
        items.push_back(screen::IpAddressItem(multicast_profile_values::StartOid(group.group) + index, group.start));
        items.push_back(screen::IpAddressItem(multicast_profile_values::EndOid(group.group) + index, group.end));
    }
    return items;
}

}  // namespace mcprofile
