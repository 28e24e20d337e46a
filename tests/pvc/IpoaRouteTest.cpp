// The IPoA route list.

#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/pvc/IPoARouteDlg.h"
#include "tests/pvc/PvcDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

namespace {

class IpoaRouteTest : public PvcDialogTest {
protected:
    // Each row becomes "column0|column1" so that the whole list compares as one vector.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog->RouteListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog->RouteListView->topLevelItem(i);
            rows.push_back((item->text(0) + "|" + item->text(1)).toStdString());
        }
        return rows;
    }

    GlobalDialog<TIPoARouteDialog> dialog{IPoARouteDialog};
};

TEST_F(IpoaRouteTest, ListsEveryRouteButThoseOfVlan0)
{
    // Add and Delete stay disabled after the showing.
    dialog->FormShow();

    EXPECT_EQ(Rows(), (std::vector<std::string>{"10|192.168.1.254", "20|10.1.0.1", "20|10.2.0.1"}));
    EXPECT_FALSE(dialog->AddBtn->isEnabled());
    EXPECT_FALSE(dialog->DeleteBtn->isEnabled());
}

TEST_F(IpoaRouteTest, RefreshReplacesTheWholeList)
{
    dialog->FormShow();
    // The address is four raw octets with an explicit length, shown in the list in dotted form as
    // 1.2.3.4.
    devicesim::SetRoutes(agent->Mib(), {{{30, 1, 2, 3, 4}, std::string("\x01\x02\x03\x04", 4)}});

    // The three rows of the first showing are dropped, not kept beside the new one.
    dialog->RefreshButtonClick();

    EXPECT_EQ(Rows(), std::vector<std::string>{"30|1.2.3.4"});
}

}  // namespace
