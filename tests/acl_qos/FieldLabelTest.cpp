// The labels of the QoS dialogs' fields read as the dialogs name them, without a keyboard
// mnemonic of their own.

#include <gtest/gtest.h>

#include <QLabel>

#include "dialogs/acl_qos/AddIRLProfileDlg.h"
#include "dialogs/acl_qos/AddUpstreamDlg.h"
#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"
#include "dialogs/acl_qos/IRLProfileDlg.h"
#include "tests/acl_qos/QosTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

class QosFieldLabelTest : public QosTest {
protected:
    // Finds the label by object name among all of the form's descendants, since findChild searches
    // recursively by default. A name with no such label gives a marker such as "<no label
    // PortLabel>" instead of a null pointer, so a missing label fails its comparison and names
    // itself.
    static QString LabelText(const QWidget& form, const char* name)
    {
        const auto* label = form.findChild<QLabel*>(name);
        return label != nullptr ? label->text() : QString("<no label %1>").arg(name);
    }
};

TEST_F(QosFieldLabelTest, ReadAsTheDialogsNameThem)
{
    // The four dialogs stay open until the test ends, so every form reference in cases stays valid
    // through the loop.
    GlobalDialog<TIRLProfileDialog> irl{IRLProfileDialog};
    GlobalDialog<TAddIRLProfileDialog> addIrl{AddIRLProfileDialog};
    GlobalDialog<TAddUpstreamDialog> addUpstream{AddUpstreamDialog};
    GlobalDialog<TDownstream1pToTrafficClassDialog> downstream{Downstream1pToTrafficClassDialog};
    // Each case pairs one form, a label's object name and its exact expected text, trailing spaces
    // included: "IRL profile name: " ends in one.
    const struct {
        const QWidget& form;
        const char* label;
        const char* text;
    } cases[] = {
        {*irl, "ProfileNameComboBoxLabel", "IRL profile name: "},
        {*irl, "IRLTypeLabel", "IRL Type"},
        {*addIrl, "IRLProfileNameLabel", "IRL profile name: "},
        {*addIrl, "IRLTypeLabel", "IRL Type"},
        {*addUpstream, "DSCPNameLabel", "DSCP Value"},
        {*addUpstream, "PriorityLabel", "Default Priority"},
        {*addUpstream, "ProfileLabel", "IRL Profile"},
        {*downstream, "PortLabel", "Port:"},
    };
    // The label's name is streamed with a failure because two forms share "IRLTypeLabel".
    for (const auto& c : cases)
        EXPECT_EQ(LabelText(c.form, c.label), c.text) << c.label;
}

}  // namespace
