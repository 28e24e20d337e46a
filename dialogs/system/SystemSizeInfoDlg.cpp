/*
 * Shows the device's size limits in a three-column grid, one private object per row. SizeFields
 * turns the Rows table into field-screen lines once, at static start, and the dialog hands them to
 * a FieldScreen that Refresh runs through RefreshScreen. Selecting a row puts its description in
 * the dialog's hint.
 */
#include "dialogs/system/SystemSizeInfoDlg.h"

#include <array>

#include <QPushButton>

#include "dialogs/common/ButtonRowLayout.h"
#include "dialogs/system/SystemInfoGrid.h"
#include "snmp/ui/ScalarScreen.h"

TSystemSizeInfoDialog* SystemSizeInfoDialog = nullptr;

namespace system_size_info {

constexpr int SizeRows = 19;
// Index into Rows of the Device capabilities entry (n 14), whose value shows as captions of set
// bits rather than raw text. It must move with that entry if Rows changes.
constexpr size_t DeviceCapabilitiesRow = 12;
constexpr const char* Grid = "SystemSizeInfoStringGrid";

struct SizeRow {
    int n;  // the object ".6.2.n.0"
    const char* caption;
    const char* description;
};

// Grid row i shows Rows[i]. The object numbers skip 10 and 15 to 19, so the row number in column 0
// is not n.
constexpr std::array<SizeRow, SizeRows> Rows = {{
    {1, "Max ATM ports", "Maximum number of ATM ports that can be configured"},
    {2, "Max VC per port", "Maximum number of VCs possible per ATM port"},
    {3, "Max VCs", "Maximum number of VCs possible in the system"},
    {4, "Max OAM activities", "Maximum number of OAM activities that can be active at a time"},
    {5, "Max RMON probes", "Maximum number of RMON probes that can be applied simultaneously in the system"},
    {6, "Max ethernet priority queues", "Maximum number of priority queues supported per physical Ethernet port"},
    {7, "Max EOA priority queues",
     "Maximum number of priority queues supported on a bridge port created on EOA interface"},
    {8, "Max multicast groups", "Maximum number of multicast groups that can be configured in the system"},
    {9, "Max MAC addresses",
     "Maximum number of MAC addresses that can be learned by the system (It's should be a multiple of 32)"},
    {11, "Max VLANs",
     "Maximum number of VLANs that can be configured on the Bridge either statically or dynamically"},
    {12, "Max VLAN ID value", "Maximum value of VLAN ID that this Bridge can support"},
    {13, "Max static MAC entries", "Maximum number of Static UCast Entries that can be configured on the Bridge"},
    {14, "Device capabilities", "This Object specifies the Device Capabilities"},
    {20, "Max filter ingress rules", "Maximum number of generic filter ingress rules that can be created"},
    {21, "Max filter egress rules", "Maximum number of generic filter egress rules that can be created"},
    {22, "Max filter ingress subrules of high access priority",
     "Maximum number of generic filter ingress subrules of high access priority that can be created"},
    {23, "Max filter ingress subrules of low access priority",
     "Maximum number of generic filter ingress subrules of low access priority that can be created"},
    {24, "Max filter egress subrules of high access priority",
     "Maximum number of generic filter egress subrules of high access priority that can be created"},
    {25, "Max filter egress subrules of low access priority",
     "Maximum number of generic filter egress subrules of low access priority that can be created"},
}};

// From the first octet only, when there is one.
constexpr screen::BitCaption DeviceCapabilityBits[] = {
    {0, 0x10, "IVL , "},
    {0, 0x08, "svl , "},
    {0, 0x02, "pvid tagging , "},
};

// Names the set bits of the raw value through BitCaptions. A list longer than three characters
// loses its last two, which with these captions is the comma and space closing the final one. An
// empty result stays empty.
std::string DeviceCapabilityList(const std::string* raw)
{
    std::string list = screen::BitCaptions(raw, DeviceCapabilityBits);
    if (list.size() > 3)
        list.resize(list.size() - 2);
    return list;
}

// One line per grid row, in row order; a successful read writes the row's caption beside its value.
std::vector<screen::Field> SizeFields()
{
    std::vector<screen::Field> fields;
    for (size_t row = 0; row < Rows.size(); ++row) {
        // Only the capabilities row gets a text function. Every other row passes an empty
        // CellValue, so ValueCell shows the value's own text.
        const CellValue text = row == DeviceCapabilitiesRow
                                   ? CellValue([](const screen::FieldValue& value) { return DeviceCapabilityList(value.raw); })
                                   : CellValue();
        // Each row reads a private object numbered from Rows[row].n; row 9, for example, reads
        // ".6.2.11.0". The show function captures the row index and the ValueCell built for it.
        fields.push_back({.control = Grid,
                          .oid = screen::PrivateOid(".6.2." + std::to_string(Rows[row].n) + ".0"),
                          .codec = screen::Codec::Custom,
                          .show = [row, value = ValueCell(static_cast<int>(row), text)](QWidget& grid,
                                                                                        const screen::FieldValue& read) {
                              // Captions are written here rather than at construction, so before
                              // the first successful read the rows show only their numbers.
                              SetCellText(static_cast<QTableWidget&>(grid), static_cast<int>(row), 1,
                                          QString::fromLatin1(Rows[row].caption));
                              value(grid, read);
                          }});
    }
    return fields;
}

const std::vector<screen::Field> Fields = SizeFields();

}  // namespace system_size_info

TSystemSizeInfoDialog::TSystemSizeInfoDialog(QWidget* parent)
    : TDeviceDialog(parent, "SystemSizeInfoDialog", "System Size Information Dialog")
{
    using namespace system_size_info;
    // Three columns of 30, 287 and 148 pixels; the grid's height shows ten of the 19 rows.
    SystemSizeInfoStringGrid = NewInfoGrid(this, Grid, SizeRows, {30, 287, 148});
    SystemSizeInfoStringGrid->setRowHeight(16, 21);
    // The scroll bar stays on because the 19 rows exceed the ten the grid's height shows.
    SystemSizeInfoStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int row = 0; row < SizeRows; ++row)
        SetCellText(*SystemSizeInfoStringGrid, row, 0, QString::number(row + 1));
    OnInfoGridSelect(*SystemSizeInfoStringGrid, [this](int column, int row, bool& canSelect) {
        SystemSizeInfoStringGridSelectCell(column, row, canSelect);
    });

    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();
    ::LayOutAboveButtons(*this, SystemSizeInfoStringGrid, {RefreshBtn}, CancelBtn);

    // The screen is made last. Screen() and RefreshBtnClick need it, so neither may run before the
    // constructor ends.
    screen_ = std::make_unique<screen::FieldScreen>(*this, Fields);
}

TSystemSizeInfoDialog::~TSystemSizeInfoDialog() = default;

void TSystemSizeInfoDialog::RefreshBtnClick() { screen::RefreshScreen(*screen_, SystemSizeReadFailed); }

void TSystemSizeInfoDialog::SystemSizeInfoStringGridSelectCell(int column, int row, bool& canSelect)
{
    // The grid has no hint of its own, so it shows the dialog's.
    if (column == 2 && row >= 0 && row < system_size_info::SizeRows)
        setToolTip(QString::fromLatin1(system_size_info::Rows[static_cast<size_t>(row)].description));
    // Selection is never refused; a row out of range only leaves the hint as it was.
    canSelect = true;
}
