/*
 * Maps model texts to their DSL port count and uplink count, and fills uplink combos with signals
 * blocked so no change handler runs.
 */
#include "dialogs/common/UplinkChoice.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "snmp/PortIndex.h"

int UplinkPortBase(const std::string& model)
{
    for (const char* text : {"VEQ410", "VEQ410_SD", "VEQ420_SD", "KWO_L_DC", "KWO_L_AC", "KWO_VOVE_L_DC", "KWO_VOVE_L_AC"})
        if (model == text)
            return 48;
    for (const char* text : {"KWO_M_DC", "KWO_M_AC", "KWO_VOVE_M_DC", "KWO_VOVE_M_AC"})
        if (model == text)
            return 24;
    for (const char* text : {"KWO_S_DC", "KWO_S_AC"})
        if (model == text)
            return 16;
    return -1;
}

int UplinkCount(const std::string& model) { return IsThreeUplinkModel(model) ? 3 : 2; }

void RefillUplinkList(QComboBox& combo, const std::string& model, int most)
{
    const QSignalBlocker quiet(combo);
    combo.clear();
    // Stops at the smaller of the model's uplinks and `most`: a three-uplink model with most 2
    // lists two items.
    for (int uplink = 1; uplink <= UplinkCount(model) && uplink <= most; ++uplink)
        combo.addItem(QString("Ethernet port-%1").arg(uplink));
    // Adding to an empty combo selects the first item, so the selection is cleared here.
    combo.setCurrentIndex(-1);
}

int RefillModelUplinks(QComboBox& combo, const std::string& model, int most)
{
    const int base = UplinkPortBase(model);
    if (base >= 0) {
        RefillUplinkList(combo, model, most);
    } else {
        const QSignalBlocker quiet(combo);
        combo.clear();
    }
    return base;
}

int PickedUplinkItem(int selectedPort, int base, int count)
{
    const int item = selectedPort - base;
    // Example: base 24 and count 2 give item 1 for port 25, and -1 for port 26 or port 5.
    return selectedPort >= base && item < count ? item : -1;
}

void SelectUplink(QComboBox& combo, int index)
{
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(index >= 0 && index < combo.count() ? index : -1);
}
