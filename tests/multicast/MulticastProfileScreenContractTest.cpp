// What the multicast profile screens promise as every screen does, though neither is a
// field-table screen nor walks into a list view: every field named by a buddy label, the
// profile walk asking its eight columns in order, and a silent device costing no message but
// the connection check's.

#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "dialogs/multicast/AddMulticastProfileDlg.h"
#include "dialogs/multicast/MulticastProfileConfigurationDlg.h"
#include "dialogs/multicast/MulticastProfileMappingDlg.h"
#include "dialogs/multicast/MulticastProfileValues.h"
#include "tests/snmp_ui/GlobalDialog.h"
#include "tests/snmp_ui/PvcCacheDialogTest.h"

namespace {

// Inherits from PvcCacheDialogTest, which supplies the agent log, the user messages and
// SilenceDevice that the tests below use.
class MulticastProfileScreenContract : public PvcCacheDialogTest {
protected:
    std::vector<std::string> FirstWalkStep()
    {
        // Finds the first GET-NEXT whose first binding's OID text starts with the text of profile
        // column 2, which is the first step of the profile walk. It returns every name that
        // request asks for. With no such request it returns an empty list, which then fails the
        // comparison with ProfileColumns.
        for (const auto& request : agent->Log())
            if (request.pduType == snmp::pdu::GetNextRequest &&
                OidToText(request.bindings.at(0).name).rfind(
                    OidToText(devicesim::ParseOid(mcprofile::MulticastProfileEntryOid + "2")), 0) == 0) {
                std::vector<std::string> names;
                for (const auto& binding : request.bindings)
                    names.push_back(OidToText(binding.name));
                return names;
            }
        return {};
    }
    static std::vector<std::string> ProfileColumns()
    {
        std::vector<std::string> names;
        // Columns 2 to 9 give the eight names. They are built through ParseOid and OidToText like
        // the logged ones, so the texts compare equal.
        for (int column = 2; column <= 9; ++column)
            names.push_back(OidToText(devicesim::ParseOid(mcprofile::MulticastProfileEntryOid + std::to_string(column))));
        return names;
    }
    static void ExpectBuddies(const QWidget& form)
    {
        // findChildren searches recursively, so labels and fields nested inside group boxes count
        // too.
        const QList<QLabel*> labels = form.findChildren<QLabel*>();
        QList<QWidget*> fields;
        for (QLineEdit* edit : form.findChildren<QLineEdit*>())
            fields << edit;
        for (QComboBox* combo : form.findChildren<QComboBox*>())
            fields << combo;
        // Without this check, a form with no line edits or combo boxes would pass vacuously. In a
        // void helper a failed ASSERT returns from the helper.
        ASSERT_FALSE(fields.isEmpty());
        for (QWidget* field : fields) {
            // A field counts as named when some label's buddy points at it. A label has one buddy,
            // so each field needs a label of its own.
            const bool named = std::any_of(labels.begin(), labels.end(),
                                           [field](const QLabel* label) { return label->buddy() == field; });
            EXPECT_TRUE(named) << form.objectName().toStdString() << ": " << field->objectName().toStdString()
                               << " has no buddy label";
        }
    }
};

TEST_F(MulticastProfileScreenContract, EveryFieldHasABuddyLabel)
{
    GlobalDialog<TMulticastProfileConfigurationDialog> profiles{MulticastProfileConfigurationDialog};
    GlobalDialog<TAddMulticastProfileDialog> add{AddMulticastProfileDialog};
    GlobalDialog<TMulticastProfileMappingDialog> mapping{MulticastProfileMappingDialog};
    ExpectBuddies(*profiles);
    ExpectBuddies(*add);
    ExpectBuddies(*mapping);
}

TEST_F(MulticastProfileScreenContract, ShowingWalksTheProfileColumnsInOrder)
{
    GlobalDialog<TMulticastProfileConfigurationDialog> profiles{MulticastProfileConfigurationDialog};
    profiles->FormShow();
    EXPECT_EQ(FirstWalkStep(), ProfileColumns());
    // The simulated device holds three profiles, so the walk fills the combo with three names.
    EXPECT_EQ(profiles->ProfileNameComboBox->count(), 3);

    // Clearing the log makes FirstWalkStep find the mapping dialog's walk rather than the one the
    // profile dialog already made.
    agent->ClearLog();
    GlobalDialog<TMulticastProfileMappingDialog> mapping{MulticastProfileMappingDialog};
    mapping->FormShow();
    EXPECT_EQ(FirstWalkStep(), ProfileColumns());
    EXPECT_EQ(mapping->MappingProfileComboBox->count(), 3);
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(MulticastProfileScreenContract, ASilentDeviceEmptiesTheProfileScreenWithNoMessageOfItsOwn)
{
    GlobalDialog<TMulticastProfileConfigurationDialog> profiles{MulticastProfileConfigurationDialog};
    profiles->FormShow();
    // The first show fills the combo and the edits, so that the emptying after the device goes
    // silent can be seen; Clear drops that show's messages.
    user.Clear();
    SilenceDevice();
    profiles->FormShow();
    // The single message is the connection check's; the failed read adds none of its own.
    EXPECT_EQ(user.MessageTexts(), QStringList({"Connection lost!"}));
    EXPECT_EQ(profiles->ProfileNameComboBox->count(), 0);
    // Groups run from 1 to GroupCount inclusive, each with a start edit and an end edit.
    for (int group = 1; group <= mcprofile::GroupCount; ++group) {
        EXPECT_TRUE(profiles->StartEdit(group)->text().isEmpty()) << group;
        EXPECT_TRUE(profiles->EndEdit(group)->text().isEmpty()) << group;
    }
}

}  // namespace
