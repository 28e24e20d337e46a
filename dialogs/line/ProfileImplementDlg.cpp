/*
 * Applies a stored dynamic line profile to a range of ports, or scans a range and reports which
 * stored profile each port's configuration matches. The text of Label1 picks the mode, and
 * ScanApplyBtnClick checks the range and then dispatches to ApplyProfile or ScanPorts. Applying
 * builds a port's full set list with ProfileSetItems, holds the line down, adjusts the ATU-C
 * maximum rate around the write, and stops at the first port that fails. Scanning reads the
 * objects of ScanReadList in one GET per port and compares them with each profile's field texts,
 * reporting each port to a live ProfileScanReport when there is one. The controller version
 * decides whether the power management state is sent or compared as an integer or as one octet.
 */
#include "dialogs/line/ProfileImplementDlg.h"

#include <cstdint>
#include <stdexcept>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/line/LineConfigObjects.h"
#include "dialogs/line/ProfileScanReport.h"
#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/PortIndex.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

TProfileImplementDialog* ProfileImplementDialog = nullptr;

namespace profile_implement {

// Port count of the From and To lists until FormShow refills them.
constexpr int GridPorts = 48;
const char* const OlderFirmwarePrefix = "R1.3";
// Positions of ScanReadList compared as rates and as the power state.
constexpr int RatePositions[] = {13, 14, 23, 24, 30, 31, 32};
// Position 26 is private column 41, the power management state.
constexpr int PowerStatePosition = 26;
// Six named objects, twenty standard columns and eight private columns give 34 read positions.
constexpr int ScanReadCount = 34;

std::string Private(int column, const std::string& index) { return DslLineConfigEntryOid + std::to_string(column) + "." + index; }

bool IsRatePosition(int position)
{
    for (const int rate : RatePositions)
        if (rate == position)
            return true;
    return false;
}

// A kbit/s figure of a profile as bit/s in an INTEGER; the run refuses a profile whose figure
// does not fit, before anything is sent.
std::string BitsInteger(int32_t kbit)
{
    // Widening to 64 bits before multiplying keeps the product from overflowing. For example,
    // 2147483 kbit/s gives 2147483000, which fits, while 2147484 gives 2147484000, which is over
    // INT32_MAX and throws.
    const int64_t bits = int64_t{kbit} * 1000;
    if (bits < INT32_MIN || bits > INT32_MAX)
        throw std::out_of_range("rate " + std::to_string(kbit) + " kbit/s does not fit the device's value");
    return std::to_string(bits);
}

std::string ComparedRate(const std::string& value, RateComparison rates)
{
    if (rates == RateComparison::Division)
        return line::RateShownText(value);
    // Outside Division mode, the last three digits are dropped: "512000" compares as "512" and "0"
    // stays "0". Any other text of three digits or fewer becomes empty.
    if (value == "0")
        return value;
    return value.size() > 3 ? value.substr(0, value.size() - 3) : std::string();
}

}  // namespace profile_implement

bool OlderFirmware(const std::string& version) { return version.starts_with(profile_implement::OlderFirmwarePrefix); }

std::vector<std::string> ScanReadList(int32_t port)
{
    // The order below fixes each read position. Positions 0-5 are the named objects.
    const std::string index = line::LineConfigIndex(port);
    std::vector<std::string> oids{DslLineStandardOid + index, DslLineTypeOid + index,   DslLinePsdMaskOid + index,
                                  AtucConfRateModeOid + index, DslLineDmtModeOid + index, DslLineTrellisOid + index};
    // Positions 6-25. For example, position 13 is column 11, and position 23 is column 25.
    for (const int column : {4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 18, 19, 20, 21, 22, 23, 24, 25, 27, 29})
        oids.push_back(line::AdslLineConfOid(column, index));
    // Positions 26-33. Columns 53 and 52 are read in that order, at positions 31 and 32.
    for (const int column : {41, 42, 43, 44, 45, 53, 52, 54})
        oids.push_back(profile_implement::Private(column, index));
    return oids;
}

// Returns the first profile whose texts match at every position. Profiles with the wrong number of
// texts are skipped, and an empty list gives no match.
std::optional<size_t> FindMatchingProfile(const SNMPGet& read, const std::vector<std::vector<std::string>>& profiles,
                                          bool olderFirmware, RateComparison rates)
{
    using namespace profile_implement;
    for (size_t r = 0; r < profiles.size(); ++r) {
        const std::vector<std::string>& texts = profiles[r];
        if (texts.size() != ProfileFieldCount)
            continue;
        bool same = true;
        for (int i = 0; i < ScanReadCount && same; ++i) {
            // Profile texts are offset by two from the read positions, so position 0 is compared
            // with texts[2].
            const std::string& field = texts[static_cast<size_t>(i + 2)];
            const std::string value = read.Value(i);
            // On newer firmware, the first raw octet is compared with PmStateOctet of the
            // profile's number, and a profile text that is not a number passes -1.
            if (i == PowerStatePosition && !olderFirmware) {
                const std::string* raw = read.RawValue(i);
                // A missing or empty raw value never matches.
                same = raw != nullptr && !raw->empty() &&
                       static_cast<uint8_t>(raw->front()) == PmStateOctet(platform::StrToIntDef(field, -1));
            } else if (IsRatePosition(i)) {
                same = ComparedRate(value, rates) == field;
            } else {
                same = value == field;
            }
        }
        if (same)
            return r;
    }
    return std::nullopt;
}

PortScan ScanPort(int32_t port, const std::vector<std::vector<std::string>>& profiles, bool olderFirmware,
                  RateComparison rates, QProgressBar& progress, int progressValue)
{
    SNMPGet read;
    for (const std::string& oid : ScanReadList(port))
        read.AddOid(oid);
    const SnmpResult result = read.Get();
    // The bar advances whether or not the read succeeded.
    progress.setValue(progressValue);
    if (result != SnmpResultOk) {
        // The message shows the port as one-based.
        platform::ui::ShowMessage(QString("Get port-%1 profile failed").arg(port + 1));
        return {};
    }
    // A read that worked but matched nothing gives a result that is read with no profile.
    return {true, FindMatchingProfile(read, profiles, olderFirmware, rates)};
}

std::vector<SSnmpOidTypeValue> ProfileSetItems(const DynamicLineProfile& profile, int32_t port, bool olderFirmware)
{
    using namespace profile_implement;
    const std::string index = line::LineConfigIndex(port);
    const auto integer = [](const std::string& oid, int64_t value) { return screen::IntegerItem(oid, std::to_string(value)); };
    const auto column = [&index](int c) { return line::AdslLineConfOid(c, index); };
    // In fixed rate mode, each minimum rate is sent as the matching maximum.
    const bool fixed = profile.RateMode() == line::RateModeFixed;
    const int32_t atucMin = fixed ? profile.AtucMaxTxRate() : profile.AtucMinTxRate();
    const int32_t aturMin = fixed ? profile.AturMaxTxRate() : profile.AturMinTxRate();

    std::vector<SSnmpOidTypeValue> items{
        integer(DslLineStandardOid + index, profile.Standard()),
        integer(DslLineAnnexTypeOid + index, profile.Standard() == line::StandardAdsl ? 0 : 5),
        integer(DslLineTypeOid + index, profile.LineType()),
        integer(DslLinePsdMaskOid + index, profile.Field(5)),
        integer(AtucConfRateModeOid + index, profile.RateMode()),
        integer(DslLineDmtModeOid + index, profile.Field(7)),
        integer(DslLineTrellisOid + index, profile.Field(8)),
    };
    // Columns 4-10 take profile fields 9-15.
    for (int c = 4; c <= 10; ++c)
        items.push_back(integer(column(c), profile.Field(c + 5)));
    // Columns 11 and 12 both take the ATU-C minimum rate.
    items.push_back(line::RateItem(column(11), atucMin));
    items.push_back(line::RateItem(column(12), atucMin));
    items.push_back(integer(column(15), profile.Field(18)));
    // Columns 18-24 take profile fields 19-25.
    for (int c = 18; c <= 24; ++c)
        items.push_back(integer(column(c), profile.Field(c + 1)));
    items.push_back(line::RateItem(column(25), aturMin));
    items.push_back(line::RateItem(column(26), aturMin));
    items.push_back(line::RateItem(column(27), profile.AturMaxTxRate()));
    items.push_back(line::RateItem(column(28), profile.AturMaxTxRate()));
    items.push_back(integer(column(29), profile.Field(28)));
    // Older firmware takes the state as an INTEGER. Newer firmware takes four octets: PmStateOctet
    // of the state followed by three zeros.
    if (olderFirmware) {
        items.push_back(integer(Private(41, index), profile.PowerManagementState()));
    } else {
        SSnmpOidTypeValue state;
        state.AsnType = snmp::asn::OctetString;
        state.OidText = Private(41, index);
        state.RawBytes = std::string{static_cast<char>(PmStateOctet(profile.PowerManagementState())), 0, 0, 0};
        state.RawLength = 4;
        items.push_back(state);
    }
    items.push_back(integer(Private(42, index), profile.Field(30)));
    items.push_back(integer(Private(43, index), profile.Field(31)));
    items.push_back(integer(Private(44, index), profile.Field(32)));
    // Fields 33-35 hold kbit/s and are sent as bit/s, so a figure that does not fit throws here.
    items.push_back(screen::IntegerItem(Private(45, index), BitsInteger(profile.Field(33))));
    items.push_back(screen::IntegerItem(Private(53, index), BitsInteger(profile.Field(34))));
    items.push_back(screen::IntegerItem(Private(52, index), BitsInteger(profile.Field(35))));
    items.push_back(integer(Private(54, index), profile.Field(36)));
    return items;
}

TProfileImplementDialog::TProfileImplementDialog(QWidget* parent)
    : TDeviceDialog(parent, "ProfileImplementDialog", "Profile Implement Dialog")
{
    QStringList ports;
    for (int n = 1; n <= profile_implement::GridPorts; ++n)
        ports << QString("port-%1").arg(n);
    // Empty until FormShow fills it with the stored profile names.
    ComboBox1 = AddCombo("ComboBox1", {});
    ComboBox1->setMaxVisibleItems(15);
    ComboBox2 = AddCombo("ComboBox2", ports, [this] { ComboBox2Change(); });
    ComboBox3 = AddCombo("ComboBox3", ports);
    for (QComboBox* list : {ComboBox2, ComboBox3}) {
        list->setMaxVisibleItems(18);
        list->setCurrentIndex(0);
    }
    // Starts in scan mode. ScanApplyBtnClick picks the mode from this text.
    Label1 = new QLabel(ScanModeText, this);
    Label1->setObjectName("Label1");
    Label1->setBuddy(ComboBox1);
    Label2 = screen::BuddyLabel(this, "From : ", ComboBox2, "Label2");
    Label3 = screen::BuddyLabel(this, "to : ", ComboBox3, "Label3");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ScanApplyBtn = AddButton("ScanApplyBtn", "Button", [this] { ScanApplyBtnClick(); });
    CancelBtn = AddExitButton();

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(Label3, 1, 2);
    grid->addWidget(ComboBox3, 1, 3);
    grid->addWidget(ProgressBar1, 2, 0, 1, 4);
    LayOutAboveButtons(grid, {ScanApplyBtn}, CancelBtn);
}

void TProfileImplementDialog::FormShow()
{
    // Both lists are rebuilt from the model's port count and reset to the first port.
    for (QComboBox* list : {ComboBox2, ComboBox3}) {
        list->clear();
        for (int n = 1; n <= PortCount(); ++n)
            list->addItem(QString("port-%1").arg(n));
        list->setCurrentIndex(0);
    }
    ProgressBar1->setValue(0);
    ComboBox1->clear();
    // The names are listed in DynamicProfileList order, so an item's position is its index in that
    // list.
    for (const DynamicLineProfile& profile : DynamicProfileList())
        ComboBox1->addItem(QString::fromLatin1(profile.ProfileName.data(), static_cast<qsizetype>(profile.ProfileName.size())));
    ComboBox1->setCurrentIndex(0);
}

// Moving From also moves To to the same port, so one port needs only one pick.
void TProfileImplementDialog::ComboBox2Change() { ComboBox3->setCurrentIndex(ComboBox2->currentIndex()); }

void TProfileImplementDialog::ScanApplyBtnClick()
{
    const int first = ComboBox2->currentIndex();
    const int last = ComboBox3->currentIndex();
    if (last < first) {
        platform::ui::ShowMessage("End port's value can't be smaller than Start port's value");
        return;
    }
    const QString mode = Label1->text();
    // A label text that names neither mode closes the dialog with reject.
    if (mode != ApplyModeText && mode != ScanModeText) {
        reject();
        return;
    }
    // An empty port list (no model known) or no profile to apply: nothing to do.
    if (first < 0)
        return;
    const auto& list = DynamicProfileList();
    const int chosen = ComboBox1->currentIndex();
    // Only apply needs a chosen profile in range; a scan works with any selection.
    if (mode == ApplyModeText && (chosen < 0 || chosen >= static_cast<int>(list.size())))
        return;
    screen::BeginDeviceHandler();
    if (mode == ApplyModeText)
        ApplyProfile(list[static_cast<size_t>(chosen)], first, last);
    else
        ScanPorts(first, last);
}

void TProfileImplementDialog::ApplyProfile(const DynamicLineProfile& profile, int first, int last)
{
    // A profile the device cannot take (a figure a Gauge32 or INTEGER does not hold) is
    // refused here, before any port goes down.
    (void)ProfileSetItems(profile, first, true);
    if (!line::RateBits(profile.AtucMaxTxRate()))
        throw std::out_of_range("ATU-C maximum rate " + std::to_string(profile.AtucMaxTxRate()) + " kbit/s is out of range");
    if (ProfileScanReport* report = platform::ui::LiveInstance<ProfileScanReport>::Get())
        report->PortRangeApplied(first, last);
    for (int p = first; p <= last; ++p)
        if (!ApplyToPort(profile, p))
            return;
    // Accepts only after every port in the range succeeded.
    accept();
}

namespace profile_implement {

// The port's current ATU-C maximum rate to the profile's, when the read gave a number.
void AdjustAtucMaxRate(int32_t port, const std::optional<std::string>& current, int32_t wanted)
{
    if (!current)
        return;
    int64_t bits = 0;
    try {
        // A value that is not a number leaves the rate unchanged.
        bits = platform::StrToInt64(*current);
    } catch (const platform::ClassLibraryError&) {
        return;
    }
    // The read value is in bit/s and is passed as kbit/s. For example, "8000000" passes 8000.
    if (!line::SendMaxRateChange(port, bits / 1000, wanted))
        platform::ui::ShowMessage(line::MaxRateFailedText);
}

std::optional<std::string> ReadOne(const std::string& oid)
{
    std::string value;
    // Any failed get gives no value.
    if (SnmpGetValue(oid, value) != SnmpResultOk)
        return std::nullopt;
    return value;
}

}  // namespace profile_implement

bool TProfileImplementDialog::ApplyToPort(const DynamicLineProfile& profile, int32_t port)
{
    using namespace profile_implement;
    const std::string index = line::LineConfigIndex(port);
    // Holds the line down until ApplyToPort returns, on every path.
    screen::PortDownScope down(screen::PortDownScope::Line, PortIfIndexText(port));
    // First adjustment, using the fast-path maximum rate read before the write.
    AdjustAtucMaxRate(port, ReadOne(AtucFastMaxTxRateOid + index), profile.AtucMaxTxRate());
    const bool older = OlderFirmware(ReadOne(ControlPlaneVersionOid).value_or(std::string()));
    const std::vector<SSnmpOidTypeValue> items = ProfileSetItems(profile, port, older);
    const std::string& rateOid =
        profile.LineType() == line::LineTypeFastOnly ? AtucFastMaxTxRateOid : AtucInterleaveMaxTxRateOid;
    const auto current = ReadOne(rateOid + index);
    // A failed read stops the port before anything is set.
    if (!current) {
        platform::ui::ShowMessage("Get maximum rate failed!");
        return false;
    }
    if (SnmpSetList(items) != SnmpResultOk) {
        platform::ui::ShowMessage("set line profile failed");
        return false;
    }
    // Second adjustment, against the value read before the set.
    AdjustAtucMaxRate(port, current, profile.AtucMaxTxRate());
    return true;
}

void TProfileImplementDialog::ScanPorts(int first, int last)
{
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // The version is read once for the whole range, and the profile texts are built once.
    const bool older = OlderFirmware(profile_implement::ReadOne(ControlPlaneVersionOid).value_or(std::string()));
    std::vector<std::vector<std::string>> profiles;
    for (const DynamicLineProfile& profile : DynamicProfileList())
        profiles.push_back(ProfileFieldTexts(profile));
    for (int p = first; p <= last; ++p) {
        const PortScan scan = ScanPort(p, profiles, older, RateComparison::Division, *ProgressBar1,
                                       100 / (last - first + 1) * (p - first + 1));
        // A failed read ends the scan without accept; ports already reported keep their results.
        if (!scan.read)
            return;
        if (ProfileScanReport* report = platform::ui::LiveInstance<ProfileScanReport>::Get())
            report->ShowPortResult(
                p, scan.profile ? DynamicProfileList()[*scan.profile].ProfileName : std::string(UndefinedProfileText));
    }
    accept();
}
