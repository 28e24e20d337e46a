// The bridge information dialog against the simulated device: the aging times by their
// objects, a changed setting sent alone, and the checks of the aging times.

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
    Refresh();
    EXPECT_EQ(dialog->BridgeInfoEdit1->text(), "300");
    EXPECT_EQ(dialog->BridgeInfoEdit2->text(), "600");
    EXPECT_EQ(dialog->BridgeInfoEdit3->text(), "900");
    dialog->BridgeInfoEdit2->setText("700");
    dialog->ApplyBtnClick();
    EXPECT_EQ(SentSets(), SetTexts{{T(BridgeInfoScalar(3)) + "=700"}});
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set success"});
    EXPECT_EQ(Number(BridgeInfoScalar(3)), 700);
}

TEST_F(BridgeInformationTest, ChangedSettingsGoInOneSetInTheirOrder)
{
    SetInteger(BridgeInfoScalar(7), 1);
    Refresh();
    dialog->BridgeInfoEdit1->setText("0300");  // looks different: sent as the number
    dialog->BridgeInfoEdit3->setText("1000000");
    dialog->BridgeInfoComboBox4->setCurrentIndex(1);
    dialog->BridgeInfoComboBox5->setCurrentIndex(1);
    dialog->ApplyBtnClick();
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
    Refresh();
    dialog->BridgeInfoEdit1->setText("10");
    dialog->ApplyBtnClick();
    EXPECT_EQ(SentSets(), SetTexts{{T(BridgeInfoScalar(1)) + "=10"}});
}

TEST_F(BridgeInformationTest, ValuesWithoutACaptionShowAsTheyCame)
{
    SetInteger(BridgeInfoScalar(8), 4);
    SetInteger(BridgeInfoScalar(10), 2);
    dialog->BridgeInfoComboBox1->setCurrentIndex(1);
    SetInteger(BridgeInfoScalar(4), 3);
    Refresh();
    EXPECT_EQ(dialog->BridgeInfoEdit4->text(), "4");
    EXPECT_EQ(dialog->BridgeInfoEdit7->text(), "disable");
    EXPECT_EQ(dialog->BridgeInfoComboBox1->currentIndex(), 1);
    // A list the device's value could not set is not written unless the operator picks an item.
    dialog->ApplyBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(user.MessageTexts(), QStringList{"Nothing changed"});
}

TEST_F(BridgeInformationTest, ARefusedSetSaysSoAndShowsWhatTheDeviceHolds)
{
    Refresh();
    RefuseSets(BridgeInfoScalar(5));
    dialog->BridgeInfoComboBox2->setCurrentIndex(1);
    dialog->ApplyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Set failed maybe because of you set a wrong value."});
    EXPECT_EQ(dialog->BridgeInfoComboBox2->currentIndex(), 0);
}

TEST_F(BridgeInformationTest, ApplyBeforeAnyReadReadsAndSendsNothing)
{
    dialog->BridgeInfoEdit1->setText("500");
    dialog->ApplyBtnClick();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(dialog->BridgeInfoEdit1->text(), "300");
}

}  // namespace
