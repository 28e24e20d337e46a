/*
 * Describes the device's DSL profile table and port-to-profile map for the dialogs that edit them.
 * It holds the column OIDs, the controls for a profile's values, and the field and check tables.
 * Those tables tie each control, by object name, to its column, its codec and its allowed range.
 * ProfileValueControls creates the controls under the names the tables use, and ProfileRowItems
 * turns a filled screen into one set list that writes every column of a named row and then its row
 * status. ListProfiles, ReadPortMapping, MapPort and DestroyProfile read and change the table and
 * the map. Profile rows are indexed by their name through NameToOidIndex, map rows by port number.
 */
#include "dialogs/line/DslProfileValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ClassLibrary.h"
#include "platform/snmp/Asn.h"
#include "snmp/AgentState.h"
#include "snmp/OidIndex.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"
#include "snmp/ui/TableScreen.h"
#include "snmp/TableBounds.h"

namespace dslprofile {

// Each column OID ends in '.', so a row index is appended directly to form the instance, as
// DestroyProfile does with the row status column and a name index.
const std::string DslProfileEntryOid = screen::PrivateOid2(".7.1.1.");
const std::string DslProfileStandardTypeOid = DslProfileEntryOid + "2.";
const std::string DslProfileAnnexMOid = DslProfileEntryOid + "3.";
const std::string DslProfileRateModeOid = DslProfileEntryOid + "4.";
const std::string DslProfileLineTypeOid = DslProfileEntryOid + "5.";
const std::string DslProfileAturTargetSnrMarginOid = DslProfileEntryOid + "6.";
const std::string DslProfileAturMinSnrMarginOid = DslProfileEntryOid + "7.";
const std::string DslProfileAturMaxSnrMarginOid = DslProfileEntryOid + "8.";
const std::string DslProfileAtucMinTxRateOid = DslProfileEntryOid + "9.";
const std::string DslProfileAtucMaxTxRateOid = DslProfileEntryOid + "10.";
const std::string DslProfileAtucMaxInterleaveDelayOid = DslProfileEntryOid + "11.";
const std::string DslProfileAtucTargetSnrMarginOid = DslProfileEntryOid + "12.";
const std::string DslProfileAtucMinSnrMarginOid = DslProfileEntryOid + "13.";
const std::string DslProfileAtucMaxSnrMarginOid = DslProfileEntryOid + "14.";
const std::string DslProfileAturMinTxRateOid = DslProfileEntryOid + "15.";
const std::string DslProfileAturMaxTxRateOid = DslProfileEntryOid + "16.";
const std::string DslProfileAturMaxInterleaveDelayOid = DslProfileEntryOid + "17.";
const std::string DslProfilePmModeOid = DslProfileEntryOid + "18.";
const std::string DslProfileL2EntryRateOid = DslProfileEntryOid + "19.";
const std::string DslProfileL2EntryTimeOid = DslProfileEntryOid + "20.";
const std::string DslProfileL2ExitRateOid = DslProfileEntryOid + "21.";
const std::string DslProfileL2MinRateOid = DslProfileEntryOid + "22.";
const std::string DslProfileRowStatusOid = DslProfileEntryOid + "23.";
// The map table's rows are indexed by port number; column 2 holds the profile name.
const std::string DslProfileMapEntryOid = screen::PrivateOid2(".7.2.1.");
const std::string DslProfileMapNameOid = DslProfileMapEntryOid + "2.";

namespace dsl_profile_values {

// A sub-identifier as the port number it stands for; none for anything else.
std::optional<int32_t> PortOfIndex(const std::string& index)
{
    // Accepts one or two decimal digits only. "7" and "07" give 7, while "", "123", "1.2" and "-1"
    // give none. "0" passes here and is dropped by ReadPortMapping's range check.
    if (index.empty() || index.size() > 2 || index.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(index);
}

// ---- Controls -----------------------------------------------------------------------------------

QCheckBox* NewBox(QWidget& form, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), &form);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Not editable and starts on its first item, so a new list shows its table's first caption, for
// example "on" for AnnexM.
QComboBox* NewList(QWidget& form, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(&form);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    return combo;
}

QLineEdit* NewValueEdit(QWidget& form, const char* name, const char* hint)
{
    QLineEdit* edit = screen::NewEdit(&form, name, false);
    edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

void AddRow(QFormLayout& rows, QWidget& form, const char* caption, QWidget* field)
{
    rows.addRow(screen::BuddyLabel(&form, QString::fromLatin1(caption), field), field);
}

// ---- Codecs -------------------------------------------------------------------------------------

QCheckBox* Box(const QWidget& control, const char* name)
{
    // Looks the box up by object name in the control's top-level window, so the six boxes must sit
    // in the same window under the names in StandardBoxes. Returns null when no such box exists.
    return control.window()->findChild<QCheckBox*>(QString::fromLatin1(name));
}

struct StandardBox {
    const char* name;
    uint8_t bit;
};
// Pairs each standard's check box name with its bit in the standard type octet.
constexpr StandardBox StandardBoxes[] = {
    {"GdmtStandTypeCheckBox", GdmtBit},   {"GliteStandTypeCheckBox", GliteBit},
    {"T1413StandTypeCheckBox", T1413Bit}, {"Adsl2StandTypeCheckBox", Adsl2Bit},
    {"Adsl2PlusStandTypeCheckBox", Adsl2PlusBit}, {"Readsl2StandTypeCheckBox", Readsl2Bit},
};

uint8_t BoxesOctet(const QWidget& anyBox)
{
    // ORs the bits of checked boxes: g.dmt and adsl2 checked give GdmtBit | Adsl2Bit. Unchecked or
    // absent boxes add nothing, so no box checked gives 0.
    uint8_t octet = 0;
    for (const StandardBox& standard : StandardBoxes)
        if (QCheckBox* box = Box(anyBox, standard.name); box != nullptr && box->isChecked())
            octet |= standard.bit;
    return octet;
}

void ShowBoxes(const QWidget& anyBox, uint8_t octet)
{
    // Each box found is checked exactly when its bit is set, so an octet of 0 unchecks all six;
    // boxes not found are skipped.
    for (const StandardBox& standard : StandardBoxes)
        if (QCheckBox* box = Box(anyBox, standard.name))
            box->setChecked((octet & standard.bit) != 0);
}

// Table order is list order. AnnexM lists "on" (1) first and LineType lists "fast" (1) first, so
// their list positions differ from their numbers; RateMode's positions equal its numbers.
constexpr screen::NumberCaption AnnexMValues[] = {{1, "on"}, {0, "off"}};
constexpr screen::NumberCaption RateModeValues[] = {{0, "fixed"}, {1, "adaptAtStartup"}, {2, "adaptAtRuntime"}};
constexpr screen::NumberCaption LineTypeValues[] = {{1, "fast"}, {0, "interleave"}};
// The value is the list position; the device also knows 2 and 3, which the list has no entry for.
constexpr screen::NumberCaption PmModeValues[] = {{0, "Disable"}, {1, "L2 enable"}};
// The largest mode the PM mode field takes from the device.
constexpr int32_t HighestPmMode = 3;

// Captions in table order. NewList adds them as its items, so list position k shows
// values[k].caption.
QStringList Captions(std::span<const screen::NumberCaption> values)
{
    QStringList captions;
    for (const auto& value : values)
        captions << QString::fromLatin1(value.caption);
    return captions;
}

// An integer column of the profile row, indexed by the row, with write set.
screen::Field Edit(const char* control, const std::string& oid)
{
    return {.control = control, .oid = oid, .index = screen::IndexKind::Row, .codec = screen::Codec::Integer,
            .write = true};
}

// Like Edit, but with the ItemIndex codec and the table of numbers and captions attached.
screen::Field List(const char* control, const std::string& oid, std::span<const screen::NumberCaption> values)
{
    return {.control = control, .oid = oid, .index = screen::IndexKind::Row, .codec = screen::Codec::ItemIndex,
            .write = true, .values = values};
}

const std::vector<screen::Field>& FieldTable()
{
    // Built once, on first call, and kept for the program's life, so the span ProfileFields
    // returns stays valid.
    static const std::vector<screen::Field> fields{
        {.control = "GdmtStandTypeCheckBox", .oid = DslProfileStandardTypeOid, .index = screen::IndexKind::Row,
         .codec = screen::Codec::Custom, .write = true,
         // The first octet ticks the six boxes; a value without one ticks none.
         .show = [](QWidget& box, const screen::FieldValue& value) {
             ShowBoxes(box, value.raw != nullptr && !value.raw->empty() ? static_cast<uint8_t>((*value.raw)[0]) : 0);
         },
         .item = [](const std::string& oid, const QWidget& box) {
             // The value written is StandardTypeLength bytes, all zero but the first, which
             // carries the checked boxes' bits. This one field, keyed on the g.dmt box, stands for
             // all six boxes, which are found through the box's window.
             std::string octets(StandardTypeLength, '\0');
             octets[0] = static_cast<char>(BoxesOctet(box));
             SSnmpOidTypeValue item;
             item.AsnType = snmp::asn::OctetString;
             item.OidText = oid;
             item.RawBytes = octets;
             item.RawLength = static_cast<int32_t>(octets.size());
             return item;
         }},
        List("AnnexMComboBox", DslProfileAnnexMOid, AnnexMValues),
        List("RateModeComboBox", DslProfileRateModeOid, RateModeValues),
        List("LineTypeComboBox", DslProfileLineTypeOid, LineTypeValues),
        Edit("ATURTargetSNREdit", DslProfileAturTargetSnrMarginOid),
        Edit("ATURMinSNREdit", DslProfileAturMinSnrMarginOid),
        Edit("ATURMaxSNREdit", DslProfileAturMaxSnrMarginOid),
        Edit("ATUCMinRateEdit", DslProfileAtucMinTxRateOid),
        Edit("ATUCMaxRateEdit", DslProfileAtucMaxTxRateOid),
        Edit("ATUCMaxInterleaveDelayEdit", DslProfileAtucMaxInterleaveDelayOid),
        Edit("ATUCTargetSNREdit", DslProfileAtucTargetSnrMarginOid),
        Edit("ATUCMinSNREdit", DslProfileAtucMinSnrMarginOid),
        Edit("ATUCMaxSNREdit", DslProfileAtucMaxSnrMarginOid),
        Edit("ATURMinRateEdit", DslProfileAturMinTxRateOid),
        Edit("ATURMaxRateEdit", DslProfileAturMaxTxRateOid),
        Edit("ATURMaxInterleaveDelayEdit", DslProfileAturMaxInterleaveDelayOid),
        {.control = "PMModeComboBox", .oid = DslProfilePmModeOid, .index = screen::IndexKind::Row,
         .codec = screen::Codec::Custom, .write = true,
         // 2 and 3 leave no entry selected, so that no mode the device did not give is written back.
         .show = [](QWidget& control, const screen::FieldValue& value) {
             // A text that is not a number gives -1. It and anything outside 0..3 return without
             // touching the list, which keeps its earlier selection.
             const int32_t mode = platform::StrToIntDef(value.text, -1);
             if (mode < 0 || mode > HighestPmMode)
                 return;
             // 0 and 1 select that position; 2 and 3 give index -1, no selection.
             static_cast<QComboBox&>(control).setCurrentIndex(mode < static_cast<int32_t>(std::size(PmModeValues)) ? mode : -1);
         },
         .item = [](const std::string& oid, const QWidget& control) {
             // -1 means no entry is selected; CheckTable's rule asks the operator for one, and
             // here it throws rather than write a mode.
             const int item = static_cast<const QComboBox&>(control).currentIndex();
             if (item < 0)
                 throw std::logic_error("no power management mode selected");
             // The position is turned back into its number: position 1 writes 1.
             return screen::IntegerItem(oid, std::to_string(PmModeValues[item].number));
         }},
        Edit("L2EntryRateEdit", DslProfileL2EntryRateOid),
        Edit("L2EntryTimeEdit", DslProfileL2EntryTimeOid),
        Edit("L2ExitRateEdit", DslProfileL2ExitRateOid),
        Edit("L2MinRateEdit", DslProfileL2MinRateOid),
    };
    return fields;
}

// A check that one control's value lies between low and high, with the message shown when it does
// not.
screen::Check InRange(const char* control, int64_t low, int64_t high, const char* message)
{
    return {.kind = screen::CheckKind::Range, .control = control, .low = low, .high = high,
            .message = QString::fromLatin1(message)};
}

// A check that compares one control with another by kind; the range and rule fields keep their
// defaults.
screen::Check Against(screen::CheckKind kind, const char* control, const char* other, const char* message)
{
    return {.kind = kind, .control = control, .other = other, .message = QString::fromLatin1(message)};
}

const std::vector<screen::Check>& CheckTable()
{
    using screen::CheckKind;
    // Built once and kept for the program's life. Each minimum-against-maximum pair uses NotAbove.
    // The three L2 rates use Below in a chain whose messages ask for the entry rate below the exit
    // rate and the exit rate below the minimum rate.
    static const std::vector<screen::Check> checks{
        InRange("ATUCTargetSNREdit", 0, 310, "ATUC target SNR margin's value isn't between the range : 0~310."),
        InRange("ATUCMinSNREdit", 0, 310, "ATUC minimum SNR margin's value isn't between the range : 0~310."),
        InRange("ATUCMaxSNREdit", 0, 310, "ATUC maximum SNR margin's value isn't between the range : 0~310."),
        Against(CheckKind::NotAbove, "ATUCMinSNREdit", "ATUCMaxSNREdit",
                "ATUC minimum SNR margin's value is bigger than maximum SNR margin."),
        InRange("ATUCMinRateEdit", 64, 28000, "ATUC minimum TX rate's value isn't between the range : 64~28000."),
        InRange("ATUCMaxRateEdit", 64, 28000, "ATUC maximum TX rate's value isn't between the range : 64~28000."),
        Against(CheckKind::NotAbove, "ATUCMinRateEdit", "ATUCMaxRateEdit",
                "ATUC minimum TX rate's value is bigger than maximum TX rate."),
        InRange("ATURTargetSNREdit", 0, 310, "ATUR target SNR margin's value isn't between the range : 0~310."),
        InRange("ATURMinSNREdit", 0, 310, "ATUR minimum SNR margin's value isn't between the range : 0~310."),
        InRange("ATURMaxSNREdit", 0, 310, "ATUR maximum SNR margin's value isn't between the range : 0~310."),
        Against(CheckKind::NotAbove, "ATURMinSNREdit", "ATURMaxSNREdit",
                "ATUR minimum SNR margin's value is bigger than maximum SNR margin."),
        InRange("ATURMinRateEdit", 64, 28000, "ATUR minimum TX rate's value isn't between the range : 64~28000."),
        InRange("ATURMaxRateEdit", 64, 28000, "ATUR maximum TX rate's value isn't between the range : 64~28000."),
        Against(CheckKind::NotAbove, "ATURMinRateEdit", "ATURMaxRateEdit",
                "ATUR minimum TX rate's value is bigger than maximum TX rate."),
        InRange("ATURMaxInterleaveDelayEdit", 1, 16, "ATUR interleave delay's value isn't between the range : 1~16."),
        InRange("L2EntryRateEdit", 0, 1024, "L2 entry rate's value isn't between the range : 0~1024."),
        InRange("L2MinRateEdit", 32, 1024, "L2 minimum rate's value isn't between the range : 32~1024."),
        InRange("L2EntryTimeEdit", 900, 65535, "L2 entry time's value isn't between the range : 900~65535."),
        InRange("L2ExitRateEdit", 32, 1024, "L2 exit rate's value isn't between the range : 32~1024."),
        Against(CheckKind::Below, "L2EntryRateEdit", "L2ExitRateEdit",
                "L2 entry rate's value should be smaller than L2 exit rate."),
        Against(CheckKind::Below, "L2ExitRateEdit", "L2MinRateEdit",
                "L2 exit rate's value should be smaller than L2 minimum rate."),
        // A profile read with a mode the list has no entry for leaves it empty: choose one.
        {.kind = CheckKind::Rule, .control = "PMModeComboBox", .message = "Please select a PM mode.",
         .rule = [](const QString& mode) { return !mode.isEmpty(); }},
    };
    return checks;
}

}  // namespace dsl_profile_values

// Name bytes to a row index; ProfileNameOf below goes back, giving none for an index that does not
// decode.
std::string ProfileNameIndex(const std::string& nameBytes) { return NameToOidIndex(nameBytes); }

std::optional<std::string> ProfileNameOf(const std::string& index) { return NameOfOidIndex(index); }

std::optional<std::vector<std::string>> ListProfiles(const std::vector<int32_t>& columns, const QString& failure,
                                                     screen::ListedRead* read)
{
    std::vector<std::string> names;
    // Walks the given columns of the profile table, at most tablemax::Profiles rows; a row whose
    // index does not decode to a name adds nothing.
    const screen::WalkResult walk = screen::WalkTable(DslProfileEntryOid, columns, tablemax::Profiles, [&names](const screen::TableRow& row) {
        if (auto name = ProfileNameOf(row.index))
            names.push_back(*name);
    });
    // When read is given, it records how the walk ended before the result is decided, so the
    // caller can inspect it even when nullopt comes back.
    if (read != nullptr)
        read->Ended(walk, failure);
    // When EndedPastBound is true the names gathered so far are dropped and nullopt is returned.
    if (screen::EndedPastBound(walk, failure))
        return std::nullopt;
    return names;
}

std::map<int32_t, std::string> ReadPortMapping(const QString& failure, bool* stoppedShort)
{
    std::map<int32_t, std::string> mapping;
    const int32_t portCount = PortCount();
    // With no ports the result is an empty map with no walk, and stoppedShort is left as the
    // caller set it.
    if (portCount <= 0)
        return mapping;
    // Rows come in port order, so PortCount rows reach every port the list shows.
    const screen::WalkResult walk = screen::WalkTable(
        DslProfileMapEntryOid, {2}, tablemax::Ports,
        [&mapping, portCount](const screen::TableRow& row) {
            // Only indexes that decode to a port in 1..portCount are kept: with 24 ports, an index
            // "25" is skipped. A repeated port keeps the later row's name.
            const auto port = dsl_profile_values::PortOfIndex(row.index);
            if (port && *port >= 1 && *port <= portCount)
                mapping[*port] = row.Value(0);
        },
        {}, screen::FirstRows(portCount));
    // stoppedShort receives EndedPastBound's result, and the mapping gathered so far is returned
    // either way.
    const bool inside = screen::EndedPastBound(walk, failure);
    if (stoppedShort != nullptr)
        *stoppedShort = inside;
    return mapping;
}

SnmpResult DestroyProfile(const std::string& nameBytes)
{
    // The row status instance of the profile named by nameBytes, handed to screen::Destroy.
    return screen::Destroy(DslProfileRowStatusOid + ProfileNameIndex(nameBytes));
}

SnmpResult MapPort(int32_t port, const std::string& nameBytes)
{
    // One octet-string set of the name's bytes at the name column for this port: port 5 writes
    // DslProfileMapNameOid + "5". The result is that of the single-item SnmpSetList.
    const SSnmpOidTypeValue item = screen::OctetStringItem(DslProfileMapNameOid + std::to_string(port), nameBytes);
    return SnmpSetList({&item, 1});
}

// Each control's object name equals a control string in FieldTable or CheckTable, which refer to
// the control by that name; renaming one here loses that tie.
ProfileValueControls::ProfileValueControls(QWidget& form)
{
    GdmtStandTypeCheckBox = dsl_profile_values::NewBox(form, "GdmtStandTypeCheckBox", "g.dmt");
    GliteStandTypeCheckBox = dsl_profile_values::NewBox(form, "GliteStandTypeCheckBox", "g.lite");
    T1413StandTypeCheckBox = dsl_profile_values::NewBox(form, "T1413StandTypeCheckBox", "t1413");
    Adsl2StandTypeCheckBox = dsl_profile_values::NewBox(form, "Adsl2StandTypeCheckBox", "adsl2");
    Adsl2PlusStandTypeCheckBox = dsl_profile_values::NewBox(form, "Adsl2PlusStandTypeCheckBox", "adsl2+");
    Readsl2StandTypeCheckBox = dsl_profile_values::NewBox(form, "Readsl2StandTypeCheckBox", "readsl2");
    AnnexMComboBox = dsl_profile_values::NewList(form, "AnnexMComboBox", dsl_profile_values::Captions(dsl_profile_values::AnnexMValues));
    RateModeComboBox = dsl_profile_values::NewList(form, "RateModeComboBox", dsl_profile_values::Captions(dsl_profile_values::RateModeValues));
    LineTypeComboBox = dsl_profile_values::NewList(form, "LineTypeComboBox", dsl_profile_values::Captions(dsl_profile_values::LineTypeValues));
    PMModeComboBox = dsl_profile_values::NewList(form, "PMModeComboBox", dsl_profile_values::Captions(dsl_profile_values::PmModeValues));

    ATUCTargetSNREdit = dsl_profile_values::NewValueEdit(form, "ATUCTargetSNREdit", "0~310");
    ATUCMinSNREdit = dsl_profile_values::NewValueEdit(form, "ATUCMinSNREdit", "0~310");
    ATUCMaxSNREdit = dsl_profile_values::NewValueEdit(form, "ATUCMaxSNREdit", "0~310");
    ATUCMinRateEdit = dsl_profile_values::NewValueEdit(form, "ATUCMinRateEdit", "64~28000");
    ATUCMaxRateEdit = dsl_profile_values::NewValueEdit(form, "ATUCMaxRateEdit", "64~28000");
    ATUCMaxInterleaveDelayEdit = dsl_profile_values::NewValueEdit(
        form, "ATUCMaxInterleaveDelayEdit",
        "1~64. For adsl, it should be in 1, 2, 4, 8, 16, 32, 64. For adsl2/2+, range: 1~63, suggest that set it to 63.");
    ATURTargetSNREdit = dsl_profile_values::NewValueEdit(form, "ATURTargetSNREdit", "0~310");
    ATURMinSNREdit = dsl_profile_values::NewValueEdit(form, "ATURMinSNREdit", "0~310");
    ATURMaxSNREdit = dsl_profile_values::NewValueEdit(form, "ATURMaxSNREdit", "0~310");
    ATURMinRateEdit = dsl_profile_values::NewValueEdit(form, "ATURMinRateEdit", "64~28000");
    ATURMaxRateEdit = dsl_profile_values::NewValueEdit(form, "ATURMaxRateEdit", "64~28000");
    ATURMaxInterleaveDelayEdit = dsl_profile_values::NewValueEdit(form, "ATURMaxInterleaveDelayEdit", "1~16");
    L2EntryRateEdit = dsl_profile_values::NewValueEdit(form, "L2EntryRateEdit", "0~1024");
    L2MinRateEdit = dsl_profile_values::NewValueEdit(form, "L2MinRateEdit", "32~1024");
    L2EntryTimeEdit = dsl_profile_values::NewValueEdit(form, "L2EntryTimeEdit", "900~65535");
    L2ExitRateEdit = dsl_profile_values::NewValueEdit(form, "L2ExitRateEdit", "32~1024");

    auto* standards = new QVBoxLayout;
    for (QCheckBox* box : {GdmtStandTypeCheckBox, GliteStandTypeCheckBox, T1413StandTypeCheckBox,
                           Adsl2StandTypeCheckBox, Adsl2PlusStandTypeCheckBox, Readsl2StandTypeCheckBox})
        standards->addWidget(box);
    auto* general = new QFormLayout;
    // The standard type label is the buddy of the first box only, with all six boxes stacked
    // beside it.
    general->addRow(screen::BuddyLabel(&form, "Standard Type: ", GdmtStandTypeCheckBox), standards);
    dsl_profile_values::AddRow(*general, form, "AnnexM", AnnexMComboBox);
    dsl_profile_values::AddRow(*general, form, "Rate Mode: ", RateModeComboBox);
    dsl_profile_values::AddRow(*general, form, "Line Type: ", LineTypeComboBox);
    dsl_profile_values::AddRow(*general, form, "PM mode: ", PMModeComboBox);
    dsl_profile_values::AddRow(*general, form, "L2 entry rate(Kbps): ", L2EntryRateEdit);
    dsl_profile_values::AddRow(*general, form, "L2 minimum rate(Kbps): ", L2MinRateEdit);
    dsl_profile_values::AddRow(*general, form, "L2 entry time(sec): ", L2EntryTimeEdit);
    dsl_profile_values::AddRow(*general, form, "L2 exit rate(Kbps): ", L2ExitRateEdit);

    // Builds one titled group of six labelled rows; it is called once for ATUC and once for ATUR
    // with their own edits.
    auto group = [&form](const char* title, QLineEdit* target, QLineEdit* minSnr, QLineEdit* maxSnr, QLineEdit* minRate,
                         QLineEdit* maxRate, QLineEdit* delay) {
        auto* box = new QGroupBox(QString::fromLatin1(title), &form);
        auto* rows = new QFormLayout(box);
        dsl_profile_values::AddRow(*rows, form, "Target SNR margin(db/10): ", target);
        dsl_profile_values::AddRow(*rows, form, "Minimum SNR margin(db/10): ", minSnr);
        dsl_profile_values::AddRow(*rows, form, "Maximum SNR margin(db/10): ", maxSnr);
        dsl_profile_values::AddRow(*rows, form, "Minimum TX rate(Kbps): ", minRate);
        dsl_profile_values::AddRow(*rows, form, " Maximum TX rate(Kbps): ", maxRate);
        dsl_profile_values::AddRow(*rows, form, "Maximum interleave delay(ms): ", delay);
        return box;
    };
    auto* groups = new QVBoxLayout;
    groups->addWidget(group("ATUC", ATUCTargetSNREdit, ATUCMinSNREdit, ATUCMaxSNREdit, ATUCMinRateEdit,
                            ATUCMaxRateEdit, ATUCMaxInterleaveDelayEdit));
    groups->addWidget(group("ATUR", ATURTargetSNREdit, ATURMinSNREdit, ATURMaxSNREdit, ATURMinRateEdit,
                            ATURMaxRateEdit, ATURMaxInterleaveDelayEdit));
    auto* block = new QHBoxLayout;
    block->addLayout(general);
    block->addLayout(groups);
    // The assembled layout is kept in layout_ and is not set on form here.
    layout_ = block;
}

// Spans over the static tables, valid for the program's life.
std::span<const screen::Field> ProfileFields() { return dsl_profile_values::FieldTable(); }

std::span<const screen::Check> ProfileChecks() { return dsl_profile_values::CheckTable(); }

std::vector<SSnmpOidTypeValue> ProfileRowItems(const screen::FieldScreen& screen, const std::string& nameBytes)
{
    // One row index from the name bytes, shared by every column item and by the row status.
    const std::string index = ProfileNameIndex(nameBytes);
    std::vector<SSnmpOidTypeValue> items = screen.RowItems(index);
    // Every number as plain decimal, converted now: a text that does not convert ends the
    // handler here, before any request.
    for (SSnmpOidTypeValue& item : items)
        if (item.AsnType == snmp::asn::Integer)
            item.ValueText = std::to_string(platform::StrToInt(item.ValueText));
    // The row status, set to create-and-go, comes last, after every column value, in the same set
    // list.
    items.push_back(screen::IntegerItem(DslProfileRowStatusOid + index, std::to_string(RowStatusCreateAndGo)));
    return items;
}

SnmpResult CreateProfile(const screen::FieldScreen& screen, const std::string& nameBytes)
{
    // The whole row goes in one SnmpSetList; a conversion that fails in ProfileRowItems ends
    // before it is sent.
    return SnmpSetList(ProfileRowItems(screen, nameBytes));
}

}  // namespace dslprofile
