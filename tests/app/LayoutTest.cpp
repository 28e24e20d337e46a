// Every form of the start-up list, opened against the simulated device, at the size it opens
// with and shrunk to its smallest: its controls lie whole inside it, do not overlap, show their
// captions, column titles and cells whole, need no sideways scroll, and a selected row reads.

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTreeWidget>

#include "LayoutCheck.h"
#include "ProgramFixture.h"
#include "app/FormList.h"
#include "mainwindow/VEQEMSUnit.h"
#include "snmp/ui/TableScreen.h"

namespace {

// Lets layouts and deferred paints settle after a show or a resize.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

std::string Describe(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

class LayoutTest : public ProgramTest {
protected:
    // The faults of `window` at the size it opens with and at its smallest size.
    std::string FaultsOf(QWidget& window)
    {
        Settle();
        std::string found = Describe(layoutcheck::Faults(window));
        const QSize opened = window.size();
        window.resize(window.minimumSize().expandedTo(QSize(1, 1)));
        Settle();
        const std::vector<std::string> shrunk = layoutcheck::Faults(window);
        if (!shrunk.empty())
            found += "\n shrunk to " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + ":" +
                     Describe(shrunk);
        window.resize(opened);
        return found;
    }
};

TEST_F(LayoutTest, EveryFormShowsItsControlsWhole)
{
    // A three-uplink model: every form has its device.
    StartProgram("KWO_VOVE_L_DC");
    SelectedPort = 3;
    const auto& forms = FormCreationOrder();
    EXPECT_EQ(FaultsOf(*form), "") << forms[0].className;
    for (size_t i = 1; i < forms.size(); ++i) {
        const QString name = QString::fromLatin1(forms[i].className + 1);
        QWidget* dialog = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(dialog, nullptr) << forms[i].className;
        dialog->show();
        EXPECT_EQ(FaultsOf(*dialog), "") << forms[i].className;
        dialog->hide();
    }
}

// The selection's colours hold in a list whatever its grid lines.
TEST(SelectedRowTest, ReadsInEveryListOfTheFactory)
{
    (void)TestApplication();
    QTreeWidget* list = screen::NewListView(nullptr, "PortPVCListView", {{" Port", 80}, {" VPI", 60}});
    list->resize(200, 120);
    screen::AddListItem(*list, "1", {"0/35"});
    list->show();
    Settle();
    EXPECT_GE(layoutcheck::SelectedRowContrast(*list), 3.0);
    delete list;
}

}  // namespace
