/*
 * Builds the parts that the schedule profile dialog and its add dialog share: the class parameter
 * grid, the panel of port boxes and the screen layout, plus the conversions between profile names,
 * DSL ports and ATM interface indexes and the SET list of one class. NewParamGrid and NewPortPanel
 * fill arrays that the caller owns. ShowPortBoxes, CheckParams and ClassItems read those arrays
 * later, so the grid and the panel must be built before any of these is called.
 */
#include "dialogs/acl_qos/ScheduleProfileObjects.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ClassLibrary.h"
#include "snmp/AgentState.h"
#include "snmp/OidIndex.h"
#include "snmp/PortIndex.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

namespace schedule {

const std::string ProfileEntryOid = screen::PrivateOid(".17.1.1.");
const std::string ClassEntryOid = screen::PrivateOid(".17.2.1.");

namespace schedule_profile_objects {

constexpr int BoxesPerRow = 5;

}  // namespace schedule_profile_objects

std::string ProfileIndex(const std::string& name) { return NameToOidIndex(name); }

std::string PortProfileOid(int port) { return AtmLayerEntryOid + "7." + PortAtmIfIndexText(port); }

int PortOfAtmIfIndex(const std::string& ifIndex)
{
    // Rejects empty text, non-digit text and text over nine digits, so the conversion below cannot
    // overflow an int.
    if (ifIndex.empty() || ifIndex.size() > 9 || ifIndex.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    // The port is the index's distance from port 0's ATM interface index: when port 0's text is N,
    // the text N + 2 gives port 2. Anything below port 0 or past the last box gives -1.
    const int port = platform::StrToInt(ifIndex) - platform::StrToInt(PortAtmIfIndexText(0));
    return port >= 0 && port < MaxPortBoxes ? port : -1;
}

QGridLayout* NewParamGrid(QWidget& parent, ParamEdits& edits)
{
    auto* grid = new QGridLayout;
    for (int j = 0; j < ParamCount; ++j)
        grid->addWidget(new QLabel(QString("Param %1").arg(j + 1), &parent), 0, j + 1, Qt::AlignCenter);
    for (int k = 0; k < ClassCount; ++k) {
        for (int j = 0; j < ParamCount; ++j) {
            const std::string name = "C" + std::to_string(k + 1) + "P" + std::to_string(j + 1);
            // Each edit is stored at [k][j] before it is placed, so ClassItems can later read
            // class k + 1, parameter j + 1 from the same cell.
            edits[k][j] = screen::NewEdit(&parent, name.c_str(), false);
            edits[k][j]->setMaximumWidth(80);
            grid->addWidget(edits[k][j], k + 1, j + 1);
        }
        const std::string label = "L" + std::to_string(k + 1);
        // The "Class ID" label sits in column 0, which is why the parameter edits start at column
        // 1.
        grid->addWidget(screen::BuddyLabel(&parent, QString("Class ID %1:").arg(k + 1), edits[k][0], label.c_str()), k + 1,
                        0);
    }
    return grid;
}

QWidget* NewPortPanel(QWidget& parent, std::vector<QCheckBox*>& boxes)
{
    auto* panel = new QWidget(&parent);
    panel->setObjectName("ATMMap");
    auto* grid = new QGridLayout(panel);
    boxes.clear();
    for (int p = 0; p < MaxPortBoxes; ++p) {
        auto* box = new QCheckBox(QString("ATM%1").arg(p + 1), panel);
        box->setObjectName(QString("ATM%1").arg(p + 1));
        box->setEnabled(false);
        // Five boxes a row, so for example p = 12 (ATM13) lands on row 2, column 2.
        grid->addWidget(box, p / schedule_profile_objects::BoxesPerRow, p % schedule_profile_objects::BoxesPerRow);
        boxes.push_back(box);
    }
    return panel;
}

void ShowPortBoxes(std::vector<QCheckBox*>& boxes, int portCount)
{
    for (int p = 0; p < static_cast<int>(boxes.size()); ++p) {
        // Every box is cleared, hidden ones too, so a tick from an earlier profile or port count
        // cannot be sent later.
        boxes[p]->setChecked(false);
        boxes[p]->setVisible(p < portCount);
    }
}

void CheckParams(const ParamEdits& edits)
{
    for (const auto& row : edits)
        for (const QLineEdit* edit : row)
            platform::StrToInt(screen::FieldBytes(*edit));
}

std::string ClassParamOid(const std::string& index, int classId, int param)
{
    // Param 1 to 3 are columns 3 to 5. For the index "2.97.98", classId 4 and param 1, the result
    // is ClassEntryOid + "4.2.97.98.4".
    return ClassEntryOid + std::to_string(3 + param) + "." + index + "." + std::to_string(classId);
}

std::vector<SSnmpOidTypeValue> ClassItems(const std::string& index, int classId, const ParamEdits& edits)
{
    std::vector<SSnmpOidTypeValue> items;
    for (int j = 0; j < ParamCount; ++j)
        items.push_back(
            screen::IntegerItem(ClassParamOid(index, classId, j), screen::FieldBytes(*edits[classId - 1][j])));
    return items;
}

// A negative port count gives 0 boxes and a count above 48 gives 48.
int DevicePortBoxes() { return std::clamp(static_cast<int>(PortCount()), 0, MaxPortBoxes); }

QLayout* LayOutProfileScreen(QWidget& parent, QWidget* name, QWidget* algorithm, QGridLayout* params, QWidget* portPanel)
{
    auto* top = new QGridLayout;
    top->addWidget(screen::BuddyLabel(&parent, "Schedule profile name: ", name, "Label1"), 0, 0);
    top->addWidget(name, 0, 1);
    top->addWidget(screen::BuddyLabel(&parent, "Algorithm/Interface Type", algorithm, "Label2"), 1, 0);
    top->addWidget(algorithm, 1, 1);
    top->setColumnStretch(2, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(params);
    body->addWidget(portPanel, 0, Qt::AlignTop);
    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addLayout(body);
    return content;
}

}  // namespace schedule
