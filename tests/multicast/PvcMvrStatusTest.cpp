// The PVCs' MVR status: the rows the device answers, the switch by a click in the status column,
// and Apply row by row up to the first refusal.

#include <QTreeWidget>

#include "dialogs/multicast/PVCMVRStatusDlg.h"
#include "tests/ElementOf.h"
#include "tests/multicast/MvrTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

using Texts = std::vector<std::string>;

class PvcMvrStatusTest : public MvrTest {
protected:
    void SetUp() override
    {
        MvrTest::SetUp();
        Give({{1, 0, 33}, {1, 0, 34}, {2, 0, 35}});
        agent->Mib().Set(Status(2), snmp::AsnValue::MakeInteger(1));
    }
    static snmp::Oid Status(uint32_t bridgePort) { return Private(".8.2.1.7." + std::to_string(bridgePort)); }
    QStringList Rows() const { return ListRows(*dialog->MVRPVCStatusListView); }
    void ClickRow(int row, int x)
    {
        dialog->MVRPVCStatusListView->setCurrentItem(dialog->MVRPVCStatusListView->topLevelItem(row));
        dialog->MVRPVCStatusListViewMouseMove(x);
        dialog->MVRPVCStatusListViewClick();
    }

    GlobalDialog<TPVCMVRStatusDialog> dialog{PVCMVRStatusDialog};
};

TEST_F(PvcMvrStatusTest, ListsEachPvcWhoseStatusTheDeviceAnswers)
{
    for (int column : {2, 3, 6, 7})
        agent->Mib().Remove(Private(".8.2.1." + std::to_string(column) + ".3"));
    dialog->FormShow();
    EXPECT_EQ(Rows(), QStringList({"Port1(0/33) Disable", "Port1(0/34) Enable"}));
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

TEST_F(PvcMvrStatusTest, AClickInTheStatusColumnSwitchesTheRowAndApplyWritesEveryRow)
{
    dialog->FormShow();
    ClickRow(0, 100);
    EXPECT_EQ(FirstOf(Rows()), "Port1(0/33) Disable");
    ClickRow(0, 101);
    ClickRow(1, 150);
    EXPECT_EQ(Rows(), QStringList({"Port1(0/33) Enable", "Port1(0/34) Disable", "Port2(0/35) Disable"}));
    agent->ClearLog();
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.7.1=1", "P.8.2.1.7.2=2", "P.8.2.1.7.3=2"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Apply ok."}));
    EXPECT_EQ(Number(Status(1)), 1);
    EXPECT_EQ(Rows(), QStringList({"Port1(0/33) Enable", "Port1(0/34) Disable", "Port2(0/35) Disable"}));
}

TEST_F(PvcMvrStatusTest, TheFirstRefusalEndsApplyAndNamesItsPvc)
{
    RefuseSets(Status(2));
    dialog->FormShow();
    ClickRow(2, 150);
    agent->ClearLog();
    dialog->ApplyButtonClick();
    EXPECT_EQ(SetTexts(), Texts({"P.8.2.1.7.1=2", "P.8.2.1.7.2=1"}));
    EXPECT_EQ(user.MessageTexts(), QStringList({"Set Port1(0/34)'s MVR status failed!"}));
    EXPECT_EQ(ElementOf(Rows(), 2), "Port2(0/35) Enable");
}

}  // namespace
