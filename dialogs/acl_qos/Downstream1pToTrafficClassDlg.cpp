/*
 * Reads and writes, for one DSL port, the bridge traffic class that each of the eight 802.1p
 * priorities is queued in. The constructor builds a port combo and eight class combos named
 * "Priority0" to "Priority7", the names the "classes" read fills through a ReadFills. Showing the
 * dialog or changing the port clears the eight boxes, walks the port's traffic class column and
 * marks that read filled or failed. Apply calls StandOn for those boxes and needs a class in each.
 * It then takes the port down if it is up, sets priorities 0 to 3 and then 4 to 7, restores the
 * port and reads again.
 */
#include "dialogs/acl_qos/Downstream1pToTrafficClassDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ReadFills.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

TDownstream1pToTrafficClassDialog* Downstream1pToTrafficClassDialog = nullptr;

namespace downstream1p_to_traffic_class {

// The combo's index i names bridge port i + 1: index 0, "DSL port-1", is bridge port 1.
constexpr int PortItems = 48;
constexpr int TrafficClasses = 8;
constexpr int DroppedDownRows = 10;
// The eight classes go out in two SETs of four: SetGroup(..., 0) sends priorities 0 to 3 and
// SetGroup(..., 4) sends priorities 4 to 7.
constexpr size_t GroupSize = 4;

// The port's walk fills the eight classes.
const screen::FilledBy Reads[] = {
    {.read = "classes",
     .controls = {"Priority0", "Priority1", "Priority2", "Priority3", "Priority4", "Priority5", "Priority6", "Priority7"},
     .failure = screen::TableReadFailedText()},
};

// The SET of one group of four classes, priorities `first` to `first` + 3.
SnmpResult SetGroup(const std::string& bridgePort, const std::array<QComboBox*, 8>& boxes, size_t first)
{
    // Each OID is the column, the bridge port and the priority. Bridge port 3 with priority 5
    // gives Dot1dTrafficClassOid + "3.5". The value is the box's index, which is the class number
    // because item c reads "Traffic Class c".
    std::vector<SSnmpOidTypeValue> items;
    for (size_t q = first; q < first + GroupSize; ++q)
        items.push_back(screen::IntegerItem(Dot1dTrafficClassOid + bridgePort + "." + std::to_string(q),
                                            std::to_string(boxes[q]->currentIndex())));
    // The four values of one group go in a single SET request.
    return SnmpSetList(items);
}

}  // namespace downstream1p_to_traffic_class

TDownstream1pToTrafficClassDialog::TDownstream1pToTrafficClassDialog(QWidget* parent)
    : TDeviceDialog(parent, "Downstream1pToTrafficClassDialog", "Downstream 802.1p to Traffic Class")
{
    using namespace downstream1p_to_traffic_class;
    QStringList ports;
    for (int port = 1; port <= PortItems; ++port)
        ports << QString("DSL port-%1").arg(port);
    Port = AddCombo("Port", ports, [this] { PortChange(); });
    Port->setMaxVisibleItems(DroppedDownRows);
    Port->setCurrentIndex(0);

    QStringList classes;
    for (int c = 0; c < TrafficClasses; ++c)
        classes << QString("Traffic Class %1").arg(c);
    auto* fields = new QFormLayout;
    fields->addRow(screen::BuddyLabel(this, "Port:", Port), Port);
    for (int q = 0; q < TrafficClasses; ++q) {
        const QByteArray name = QString("Priority%1").arg(q).toLatin1();
        QComboBox* box = AddCombo(name.constData(), classes);
        // Index -1 shows no class until a read gives one, and Apply refuses while any box is still
        // at -1.
        box->setCurrentIndex(-1);
        // The box's object name "PriorityN" is the name under which Reads lists it.
        PriorityComboBoxes[static_cast<size_t>(q)] = box;
        fields->addRow(screen::BuddyLabel(this, QString("802.1p Priority %1 to").arg(q), box), box);
    }
    // The named members and the array point to the same boxes.
    Priority0 = PriorityComboBoxes[0];
    Priority1 = PriorityComboBoxes[1];
    Priority2 = PriorityComboBoxes[2];
    Priority3 = PriorityComboBoxes[3];
    Priority4 = PriorityComboBoxes[4];
    Priority5 = PriorityComboBoxes[5];
    Priority6 = PriorityComboBoxes[6];
    Priority7 = PriorityComboBoxes[7];

    RefreshButton = AddButton("RefreshButton", "&Refresh", [this] { RefreshButtonClick(); });
    ApplyButton = AddButton("ApplyButton", "A&pply", [this] { ApplyButtonClick(); });
    CancelBtn = AddExitButton();
    LayOutAboveButtons(fields, {RefreshButton, ApplyButton}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);
    // This is created after all eight boxes exist under the names that Reads lists.
    fills_ = std::make_unique<screen::ReadFills>(*this, Reads);
}

TDownstream1pToTrafficClassDialog::~TDownstream1pToTrafficClassDialog() = default;

void TDownstream1pToTrafficClassDialog::FormShow()
{
    // Marks a new showing before the refresh reads and reports the "classes" read.
    fills_->Showing();
    RefreshButtonClick();
}

void TDownstream1pToTrafficClassDialog::PortChange() { RefreshButtonClick(); }

void TDownstream1pToTrafficClassDialog::RefreshButtonClick()
{
    if (Port->currentIndex() < 0)
        return;
    // Clearing first means a priority that the walk leaves out keeps no class, and that blocks
    // Apply.
    for (QComboBox* box : PriorityComboBoxes)
        box->setCurrentIndex(-1);
    screen::BeginDeviceHandler();
    // q counts rows in walk order, so row k fills priority k. FirstRows(8) stops the walk after
    // eight rows, which keeps q within 0 to 7. A value outside 0 to 7, or a value that is not a
    // number (read as -1), leaves its box empty.
    size_t q = 0;
    // The bridge has eight priorities per port; rows beyond them fill no box.
    const screen::WalkResult walk = screen::WalkTable(
        Dot1dTrafficClassOid, {Port->currentIndex() + 1}, tablemax::TrafficClasses,
        [&](const screen::TableRow& row) {
            const int32_t value = platform::StrToIntDef(row.Value(0), -1);
            if (value >= 0 && value < downstream1p_to_traffic_class::TrafficClasses)
                PriorityComboBoxes[q]->setCurrentIndex(static_cast<int>(value));
            ++q;
        },
        {}, screen::FirstRows(downstream1p_to_traffic_class::TrafficClasses));
    // Classes of a walk that got no answer after "Connection lost!" are no ground for Apply either.
    if (screen::StoppedInsideTable(walk))
        fills_->Failed("classes");
    else
        fills_->Filled("classes");
}

void TDownstream1pToTrafficClassDialog::ApplyButtonClick()
{
    using namespace downstream1p_to_traffic_class;
    if (Port->currentIndex() < 0)
        return;
    fills_->StandOn({"Priority0", "Priority1", "Priority2", "Priority3", "Priority4", "Priority5", "Priority6", "Priority7"});
    // A box without a class is one the device did not give: nothing of it is sent.
    for (QComboBox* box : PriorityComboBoxes)
        if (box->currentIndex() < 0) {
            platform::ui::ShowMessage(TrafficClassUnread);
            return;
        }
    screen::BeginDeviceHandler();
    // Combo index 2 gives bridge port "3".
    const std::string bridgePort = std::to_string(Port->currentIndex() + 1);
    bool classesSet = false;
    {
        // Only a port that reads up is taken down, and only such a port is set up again.
        screen::PortDownScope down(screen::PortDownScope::BridgePort, bridgePort, {},
                                   screen::PortDownScope::OnlyWhenUp);
        // The admin status could not be read, so nothing is set and no refresh follows.
        if (!down.Held()) {
            platform::ui::ShowMessage(AdminStatusReadFailed);
            return;
        }
        // The port was up but would not go down, so no class is written.
        if (down.WasUp() && !down.WentDown()) {
            platform::ui::ShowMessage(PortDisableFailed);
            down.Leave();
            RefreshButtonClick();
            return;
        }
        // When the first group is refused, the second group is not sent.
        if (SetGroup(bridgePort, PriorityComboBoxes, 0) != SnmpResultOk) {
            // The write ends here, and a port taken down for it stays down.
            platform::ui::ShowMessage("Set failed!");
            down.Leave();
            RefreshButtonClick();
            return;
        }
        // The result of the second group is kept, and the port is restored even when this SET
        // fails.
        classesSet = SetGroup(bridgePort, PriorityComboBoxes, GroupSize) == SnmpResultOk;
        if (!classesSet)
            platform::ui::ShowMessage("Set failed!");
        // A failed restore returns before the success message, even if both groups were set.
        if (!down.Restore()) {
            platform::ui::ShowMessage(PortEnableFailed);
            RefreshButtonClick();
            return;
        }
    }
    // "Set success." needs both groups set and the port restored.
    if (classesSet)
        platform::ui::ShowMessage("Set success.");
    RefreshButtonClick();
}
