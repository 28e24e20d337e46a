// A rate column on the field table's road: read from the device in kbit/s, written back as
// Gauge32 bit/s, only when changed.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "dialogs/line/LineConfigObjects.h"
#include "platform/ClassLibrary.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tools/devicesim/LineModule.h"

namespace {

// Each test gets a fresh form holding one line edit named "RateEdit", the name the field entry
// below uses to find its control.
class RateFieldTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
        edit = new QLineEdit(&form);
        edit->setObjectName("RateEdit");
    }

    QWidget form;
    QLineEdit* edit = nullptr;
    // A one-entry field table: the control name must match the object name given to the edit in
    // SetUp.
    const screen::Field fields[1] = {line::RateField("RateEdit", AtucFastMaxTxRateOid)};
};

TEST_F(RateFieldTest, ShownInKbitWrittenAsGauge32Bits)
{
    screen::FieldScreen screen(form, fields);
    const std::string index = line::LineConfigIndex(1);
    ASSERT_TRUE(screen.Read(index));
    // The device holds bit/s, so the edit shows that value divided by 1000, as kbit/s.
    EXPECT_EQ(edit->text().toStdString(), std::to_string(devicesim::FactoryLineValues(2).atucMaxRate / 1000));
    // Text left as read counts as unchanged and yields no write.
    EXPECT_TRUE(screen.ChangedItems(index).empty());

    edit->setText("4000");
    const auto items = screen.ChangedItems(index);
    ASSERT_EQ(items.size(), 1u);
    // 0x42 is the SNMP tag for Gauge32.
    EXPECT_EQ(items[0].AsnType, 0x42);
    EXPECT_EQ(items[0].OidText, AtucFastMaxTxRateOid + index);
    // 4000 kbit/s times 1000 gives 4000000 bit/s.
    EXPECT_EQ(items[0].ValueText, "4000000");

    // 4294968 times 1000 is 4294968000, above the Gauge32 maximum of 4294967295.
    edit->setText("4294968");  // its bit/s leave the Gauge32
    EXPECT_THROW(screen.ChangedItems(index), std::out_of_range);
    edit->setText("fast");
    EXPECT_THROW(screen.ChangedItems(index), platform::EConvertError);
}

}  // namespace
