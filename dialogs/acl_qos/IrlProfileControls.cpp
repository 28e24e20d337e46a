/*
 * Builds the rate-limit profile controls on a form and the field table that moves their values to
 * and from the device. MakeIrlProfileControls creates the widgets. Each Fields entry names a
 * control by its object name and gives its column OID, so a reader can show the row's values in it
 * and a writer can build the SET item from it. The list entries use custom show and item functions
 * that translate between a device code and a combo position. ApplyIrlTypeRule is meant to run
 * whenever the type changes, to grey what the single-rate marker leaves unused.
 */
#include "dialogs/acl_qos/IrlProfileControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "dialogs/acl_qos/QosObjects.h"
#include "dialogs/common/DeviceDialog.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/UpDown.h"

namespace irl_profile_controls {

using screen::Codec;
using screen::IndexKind;

constexpr int DroppedDownRows = 10;
constexpr int NumberWidth = 8;
constexpr int32_t ColorGreen = 3;

// The column's OID; the profile's index (TextToImpliedIndex) follows it.
std::string Column(int column) { return IrlProfileEntryOid + std::to_string(column); }

// Null when the control is not a combo box, so the show functions then leave it untouched.
QComboBox* ComboOf(QWidget& control) { return qobject_cast<QComboBox*>(&control); }

// The type: "1" the single-rate marker, anything else the two-rate one.
void ShowType(QWidget& control, const screen::FieldValue& value)
{
    if (auto* combo = ComboOf(control))
        combo->setCurrentIndex(value.text == "1" ? 0 : 1);
}
// An exceed or violate action: "2" colour yellow, anything else drop.
void ShowAction(QWidget& control, const screen::FieldValue& value)
{
    if (auto* combo = ComboOf(control))
        combo->setCurrentIndex(value.text == "2" ? 1 : 0);
}
// Ignores the device's value: "Color Green" is the list's only item, so position 0 is the only one
// to show.
void ShowConform(QWidget& control, const screen::FieldValue&)
{
    if (auto* combo = ComboOf(control))
        combo->setCurrentIndex(0);
}
// A list's item index + 1.
SSnmpOidTypeValue ItemPlusOne(const std::string& oid, const QWidget& control)
{
    const auto* combo = qobject_cast<const QComboBox*>(&control);
    return screen::IntegerItem(oid, std::to_string((combo != nullptr ? combo->currentIndex() : 0) + 1));
}
// Sends 3 whatever the control shows, because the conform action has only the one choice.
SSnmpOidTypeValue ConformItem(const std::string& oid, const QWidget&)
{
    return screen::IntegerItem(oid, std::to_string(ColorGreen));
}

// Made on first use: the entry text is another unit's constant.
std::span<const screen::Field> Fields()
{
    // Entries are in the order they are requested and written, and all eight are written. The
    // exceed and violate actions share ShowAction and ItemPlusOne, so their lists must keep "Drop"
    // first and "Color Yellow" second.
    static const screen::Field fields[] = {
        {.control = "IRLType", .oid = Column(2), .index = IndexKind::Row, .codec = Codec::Custom, .write = true,
         .show = ShowType, .item = ItemPlusOne},
        {.control = "CIR", .oid = Column(3), .index = IndexKind::Row, .codec = Codec::Integer, .write = true},
        {.control = "CBS", .oid = Column(4), .index = IndexKind::Row, .codec = Codec::Integer, .write = true},
        {.control = "PIR", .oid = Column(5), .index = IndexKind::Row, .codec = Codec::Integer, .write = true},
        {.control = "PBS", .oid = Column(6), .index = IndexKind::Row, .codec = Codec::Integer, .write = true},
        {.control = "ConformAction", .oid = Column(7), .index = IndexKind::Row, .codec = Codec::Custom, .write = true,
         .show = ShowConform, .item = ConformItem},
        {.control = "ExceedAction", .oid = Column(8), .index = IndexKind::Row, .codec = Codec::Custom, .write = true,
         .show = ShowAction, .item = ItemPlusOne},
        {.control = "ViolateAction", .oid = Column(9), .index = IndexKind::Row, .codec = Codec::Custom, .write = true,
         .show = ShowAction, .item = ItemPlusOne},
    };
    return fields;
}


// The start text stays shown until a read fills the edit; the width is fitted to eight characters.
QLineEdit* NumberEdit(QWidget& form, const char* name, const char* start)
{
    QLineEdit* edit = screen::NewEdit(&form, name, false);
    edit->setText(start);
    FitWidth(*edit, NumberWidth);
    return edit;
}

// An edit with its up-down buttons beside it, added with its label.
TUpDown* AddNumberRow(QWidget& form, QFormLayout& layout, const QString& caption, QLineEdit* edit,
                      const char* upDownName, int minimum, int maximum)
{
    // The up-down is parented to the form, which owns it. Its limits bound the arrows only, not
    // typed text.
    auto* upDown = new TUpDown(*edit, minimum, maximum, &form);
    upDown->setObjectName(upDownName);
    layout.addRow(screen::BuddyLabel(&form, caption, edit), FieldWithUpDown(*edit, *upDown));
    return upDown;
}

}  // namespace irl_profile_controls

IrlProfileControls MakeIrlProfileControls(QWidget& form, QFormLayout& layout, const ComboMaker& combo)
{
    using namespace irl_profile_controls;
    IrlProfileControls c;
    c.IRLType = combo("IRLType", {"Single Rate Two Color Marker", "Two Rate Three Color Marker"});
    layout.addRow(screen::BuddyLabel(&form, "IRL Type", c.IRLType), c.IRLType);
    c.CIR = NumberEdit(form, "CIR", "0");
    // The rate edits start at "0" and the burst edits at "96", which is the minimum of their
    // up-downs.
    c.UpDownCIR = AddNumberRow(form, layout, "CIR ((Committed Information Rate)", c.CIR, "UpDownCIR", IrlRateMinimum,
                               IrlRateMaximum);
    c.CBS = NumberEdit(form, "CBS", "96");
    c.UpDownCBS = AddNumberRow(form, layout, "CBS (Committed Burst Size)", c.CBS, "UpDownCBS", IrlBurstMinimum,
                               IrlBurstMaximum);
    c.PIR = NumberEdit(form, "PIR", "0");
    c.UpDownPIR = AddNumberRow(form, layout, "PIR (Peak Information Rate)", c.PIR, "UpDownPIR", IrlRateMinimum,
                               IrlRateMaximum);
    c.PBS = NumberEdit(form, "PBS", "96");
    c.UpDownPBS =
        AddNumberRow(form, layout, "PBS (Peak Burst Size)", c.PBS, "UpDownPBS", IrlBurstMinimum, IrlBurstMaximum);
    c.ConformAction = combo("ConformAction", {"Color Green"});
    layout.addRow(screen::BuddyLabel(&form, "Conform Action", c.ConformAction), c.ConformAction);
    c.ExceedAction = combo("ExceedAction", {"Drop", "Color Yellow"});
    layout.addRow(screen::BuddyLabel(&form, "Exceed Action", c.ExceedAction), c.ExceedAction);
    c.ViolateAction = combo("ViolateAction", {"Drop", "Color Yellow"});
    layout.addRow(screen::BuddyLabel(&form, "Violate Action", c.ViolateAction), c.ViolateAction);
    // With no current item, no list shows a choice until a read or the operator sets one. The type
    // rule then sees position -1, not the single-rate marker.
    for (QComboBox* box : {c.IRLType, c.ConformAction, c.ExceedAction, c.ViolateAction}) {
        box->setMaxVisibleItems(DroppedDownRows);
        box->setCurrentIndex(-1);
    }
    return c;
}

std::span<const screen::Field> IrlProfileFields() { return irl_profile_controls::Fields(); }

void ShowGrey(QWidget& control, bool grey)
{
    // Only the Base colour changes, and it is taken from a default palette. Greying uses the
    // standard Window colour, and ungreying restores the standard Base rather than whatever the
    // control had before.
    QPalette palette = control.palette();
    const QPalette standard;
    palette.setColor(QPalette::Base, standard.color(grey ? QPalette::Window : QPalette::Base));
    control.setPalette(palette);
}

void ApplyIrlTypeRule(const IrlProfileControls& c)
{
    // Only position 0 counts as single rate. Position -1 (no type chosen) leaves everything
    // enabled, as for the two-rate marker.
    const bool single = c.IRLType->currentIndex() == 0;
    c.ExceedAction->setEnabled(!single);
    ShowGrey(*c.ExceedAction, single);
    // The arrows are disabled as well, so they cannot change a read-only PIR or PBS.
    c.UpDownPIR->setEnabled(!single);
    c.UpDownPBS->setEnabled(!single);
    for (QLineEdit* edit : {c.PIR, c.PBS}) {
        edit->setReadOnly(single);
        ShowGrey(*edit, single);
    }
}
