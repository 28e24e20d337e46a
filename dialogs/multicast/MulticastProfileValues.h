#pragma once
// What the multicast profile dialogs share: the device's profile table (its OID texts, the
// walk that lists the profiles by the names their indexes stand for), and the block of eight
// group address fields with the checks every write of them runs first and the SET items it
// makes of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Ipv4Address.h"
#include "snmp/Snmpunit.h"

class QLayout;
class QLineEdit;
class QWidget;

namespace mcprofile {

// The profile table's entry (the walk base), its group address columns 2 to 9 and its row
// status 10; a column's text takes the name index.
extern const std::string MulticastProfileEntryOid;
extern const std::string MulticastProfileStart1Oid;
extern const std::string MulticastProfileEnd1Oid;
extern const std::string MulticastProfileStart2Oid;
extern const std::string MulticastProfileEnd2Oid;
extern const std::string MulticastProfileStart3Oid;
extern const std::string MulticastProfileEnd3Oid;
extern const std::string MulticastProfileStart4Oid;
extern const std::string MulticastProfileEnd4Oid;
extern const std::string MulticastProfileRowStatusOid;

inline constexpr int GroupCount = 4;
// The columns of one walk step: the eight group addresses in column order.
const std::vector<int32_t>& ProfileColumns();

// One profile as the walk read it: its name's bytes and its eight addresses (dotted, group 1
// start first).
struct ProfileRow {
    std::string name;
    std::array<std::string, 2 * GroupCount> addresses;
};

// The device's profiles in walk order. A row whose index is not one whole name is passed
// over: no name would address it. A walk that stopped inside the table (a failed step, past the
// most profiles the device holds) shows the failure and gives none, so that no handler takes
// part of the table, or none of it, for the device's profiles; after "Connection lost!" a walk
// without an answer gives none without a word.
std::optional<std::vector<ProfileRow>> ListMulticastProfiles();

// The eight address fields, made as children of `form` under their given names with their
// labels and hints.
struct GroupAddressControls {
    explicit GroupAddressControls(QWidget& form);

    QLayout* Layout() const { return layout_; }
    QLineEdit* StartEdit(int group) const { return starts_[static_cast<size_t>(group - 1)]; }
    QLineEdit* EndEdit(int group) const { return ends_[static_cast<size_t>(group - 1)]; }
    // Shows the row's eight addresses.
    void ShowAddresses(const ProfileRow& row);
    void ClearAddresses();
    // Puts `first` (the name field above the block) first in the tab order, the fields in
    // group order after it, and the focus there.
    void FollowInTabOrder(QWidget* first);

    QLineEdit* StartIPEdit1;
    QLineEdit* StartIPEdit2;
    QLineEdit* StartIPEdit3;
    QLineEdit* StartIPEdit4;
    QLineEdit* EndIPEdit1;
    QLineEdit* EndIPEdit2;
    QLineEdit* EndIPEdit3;
    QLineEdit* EndIPEdit4;

private:
    std::array<QLineEdit*, GroupCount> starts_;
    std::array<QLineEdit*, GroupCount> ends_;
    QLayout* layout_;
};

// A group to write, with its two addresses as checked.
struct CheckedGroup {
    int group;
    platform::net::Ipv4Address start;
    platform::net::Ipv4Address end;
};
using CheckedGroups = std::vector<CheckedGroup>;

// The checks of the groups in the order 1 to 4, within a group the start, the end, then their
// order; the first that fails shows its message and gives none. Group 1 is always checked,
// groups 2 to 4 only when both their fields are filled. An address other than 0.0.0.0 must be
// a multicast address; a start above its end fails. When all pass: the groups whose two fields
// are both filled, in group order, with the numbers the check read ("224.1.1.010" is
// 224.1.1.10).
std::optional<CheckedGroups> CheckGroups(const GroupAddressControls& controls);

// The SET items of the checked groups, in group order, start before end, as IpAddress; `index`
// is the profile's name index.
std::vector<SSnmpOidTypeValue> GroupItems(const CheckedGroups& groups, const std::string& index);

}  // namespace mcprofile
