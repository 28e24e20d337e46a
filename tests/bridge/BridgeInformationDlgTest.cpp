// The bridge information dialog against the simulated device: the aging times by their
// objects, a changed setting sent alone, a list value no item shows written with the list's
// item, and the checks of the aging times in their order.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/bridge/BridgeInformationDlg.h"
#include "tests/bridge/SpanningTreeTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using devicesim::BridgeInfoScalar;

class BridgeInformationTest : public SpanningTreeTest {
protected:
    // Reads the device into the dialog, then clears the log and the messages. Later checks then
    // see only what Apply does.
    void Refresh()
    {
        dialog->RefreshBtnClick();
        agent->ClearLog();
        user.Clear();
    }

    GlobalDialog<TBridgeInformationDialog> dialog{BridgeInformationDialog};
};

TEST_F(BridgeInformationTest, AgingTimesReadIntoTheirFieldsAndAChangedOneGoesAlone)
{
    // 300, 600 and 900 are the simulated device's starting values for the three aging times.
    Refresh();
    EXPECT_EQ(dialog->BridgeInfoEdit1->text(), "300");
    EXPECT_EQ(dialog->BridgeInfoEdit2->text(), "600");
    EXPECT_EQ(dialog->BridgeInfoEdit3->text(), "900");
    // Edit 2 holds object 3, the uplink aging time. It is the only change, so the SET carries it
    // alone.
    dialog->BridgeInfoEdit2->setText("700");
    dialog->ApplyBtnClick();
    EXPECT_EQ(SentSets(), SetTexts{{T(BridgeInfoScalar(3)) + "=700"}});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success"});
    EXPECT_EQ(Number(BridgeInfoScalar(3)), 700);
}

TEST_F(BridgeInformationTest, ChangedSettingsGoInOneSetInTheirOrder)
{
    // Object 7 starts at 1, so moving list 4 to index 1 (written as 2) is a change.
    SetInteger(BridgeInfoScalar(7), 1);
    Refresh();
    dialog->BridgeInfoEdit1->setText("0300");  // looks different: sent as the number
    dialog->BridgeInfoEdit3->setText("1000000");
    dialog->BridgeInfoComboBox4->setCurrentIndex(1);
    dialog->BridgeInfoComboBox5->setCurrentIndex(1);
    dialog->ApplyBtnClick();
    // The SET goes in object order: edit 1 is object 1, edit 3 object 2, list 4 object 7 and list
    // 5 object 9. Each list index is written as index + 1.
    EXPECT_EQ(SentSets(), (SetTexts{{T(BridgeInfoScalar(1)) + "=300", T(BridgeInfoScalar(2)) + "=1000000",
                                     T(BridgeInfoScalar(7)) + "=2", T(BridgeInfoScalar(9)) + "=2"}}));
}

TEST_F(BridgeInformationTest, AnAgingTimeOutOfRangeNamesItsFieldAndSendsNothing)
{
    struct Case {
        int field;  // 1 DSL, 2 uplink, 3 downlink
        const char* text;
        QString message;
    };
    const Case cases[] = {
        {1, "9", "Aging Time's value is out of range"},
        {2, "1000001", "Uplink Aging Time's value is out of range"},
        {3, "9", "Dnlink Aging Time's value is out of range"},
        {2, "abc", "'abc' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Refresh();
        QLineEdit* field = c.field == 1   ? dialog->BridgeInfoEdit1
                           : c.field == 2 ? dialog->BridgeInfoEdit2
                                          : dialog->BridgeInfoEdit3;
        field->setText(c.text);
        dialog->ApplyBtn->click();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(field->text(), c.text);  // the operator's text stays
    }
    // After the failures, a valid value still goes through on its own.
    Refresh();
    dialog->BridgeInfoEdit1->setText("10");
    dialog->ApplyBtnClick();
    EXPECT_EQ(SentSets(), SetTexts{{T(BridgeInfoScalar(1)) + "=10"}});
}

TEST_F(BridgeInformationTest, ValuesWithoutACaptionShowAsTheyCame)
{
    // Edit 4 shows object 8's value 4 as the plain number, and edit 7 shows object 10's value 2 as
    // the text disable.
    SetInteger(BridgeInfoScalar(8), 4);
    SetInteger(BridgeInfoScalar(10), 2);
    Refresh();
    EXPECT_EQ(dialog->BridgeInfoEdit4->text(), "4");
    EXPECT_EQ(dialog->BridgeInfoEdit7->text(), "disable");
}

TEST_F(BridgeInformationTest, AListValueTheListCannotShowIsWrittenWithTheListsItem)
{
    struct Case {
        uint32_t object;
        QComboBox* list;
        int item;  // the item the list shows before the read
    };
    const Case cases[] = {{4, dialog->BridgeInfoComboBox1, 1},
                          {5, dialog->BridgeInfoComboBox2, 0},
                          {6, dialog->BridgeInfoComboBox3, 1},
                          {7, dialog->BridgeInfoComboBox4, 0},
                          {9, dialog->BridgeInfoComboBox5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        c.list->setCurrentIndex(c.item);
        // 3 is a value none of these lists can show. The read leaves each list on the item set
        // just before, and Apply writes that item: index 1 as 2, index 0 as 1.
        SetInteger(BridgeInfoScalar(c.object), 3);
        Refresh();
        EXPECT_EQ(c.list->currentIndex(), c.item);
        dialog->ApplyBtnClick();
        EXPECT_EQ(SentSets(), SetTexts{{T(BridgeInfoScalar(c.object)) + "=" + std::to_string(c.item + 1)}});
        EXPECT_EQ(user.MessageTexts(), QStringList{"Set success"});
        // The device now holds the written item, so the next case and the closing Refresh read
        // back a value the list can show.
        EXPECT_EQ(Number(BridgeInfoScalar(c.object)), c.item + 1);
    }
    // Read back as an item the list shows: nothing left to write.
    Refresh();
    dialog->ApplyBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Nothing changed"});
}

TEST_F(BridgeInformationTest, EveryAgingTimeIsTakenAsANumberBeforeAnyRangeIsTested)
{
    struct Case {
        const char* dsl;
        const char* uplink;
        const char* downlink;
        QString message;
    };
    // Every field is parsed as a number before any range is tried. So "12a" is reported ahead of
    // the out-of-range 9, and when all three are numeric the DSL field's range is reported first.
    const Case cases[] = {
        {"9", "12a", "900", "'12a' is not a valid integer value"},
        {"9", "1000001", "", "'' is not a valid integer value"},
        {"300", "1000001", "9z", "'9z' is not a valid integer value"},
        {"9", "1000001", "9", "Aging Time's value is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Refresh();
        dialog->BridgeInfoEdit1->setText(c.dsl);
        dialog->BridgeInfoEdit2->setText(c.uplink);
        dialog->BridgeInfoEdit3->setText(c.downlink);
        dialog->ApplyBtn->click();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.message});
        EXPECT_TRUE(Sets().empty());
    }
}

TEST_F(BridgeInformationTest, ARefusedSetSaysSoAndShowsWhatTheDeviceHolds)
{
    Refresh();
    RefuseSets(BridgeInfoScalar(5));
    dialog->BridgeInfoComboBox2->setCurrentIndex(1);
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set failed maybe because of you set a wrong value."});
    // The dialog reads again after the refusal, and list 2 returns to index 0, the value the
    // device holds.
    EXPECT_EQ(dialog->BridgeInfoComboBox2->currentIndex(), 0);
}

TEST_F(BridgeInformationTest, ApplyBeforeAnyReadReadsAndSendsNothing)
{
    dialog->BridgeInfoEdit1->setText("500");
    // With no read yet, Apply sends no SET. Edit 1 ends on 300, the device's value, so the dialog
    // read instead of writing.
    dialog->ApplyBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(dialog->BridgeInfoEdit1->text(), "300");
}

}  // namespace
