/*
 * Shows one DSL port's line profile and power management settings, read from the device and
 * displayed only, since every value control is disabled. A table pairs each control name with a
 * row-indexed OID and a codec, and a FieldScreen built over that table serves each refresh.
 * Picking a port, showing the form or pressing Refresh turns the selected port into a row index
 * and refreshes the whole screen for it. The layout puts the line settings, the ATUC and ATUR
 * directions and power management on separate tabs, with the port selector above them.
 */
#include "dialogs/line/PortProfileDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/line/LineConfigObjects.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/AgentState.h"
#include "snmp/SharedOids.h"
#include "snmp/ui/ScalarScreen.h"
#include "snmp/ui/ScreenWidgets.h"

// Starts null.
TPortPorfileDialog* PortPorfileDialog = nullptr;

namespace port_profile {

// Visible rows in the port list before it scrolls.
constexpr int PortListLines = 18;
constexpr int PsdListLines = 12;
// Ports listed before the first FormShow, which replaces the list with the device's own count.
constexpr int HighestPort = 48;

using line::RateModes;
// The list's order is not the codes' order.
using line::PowerStates;
const QStringList PowerStateItems{"Disable", "L2 Enable", "L3 Enable", "L2 & L3 Enable"};
// Fixed texts for the standard list, while its field decodes values through line::ShownStandards.
const QStringList StandardItems{"adsl", "adsl2", "adsl2Plus", "adsl2Auto", "adsl2PlusAuto"};

// Each field's OID takes the selected port's row index, which is why every control follows the
// port selector.
screen::Field Shown(const char* control, const std::string& oid, screen::Codec codec,
                    std::span<const screen::NumberCaption> values = {})
{
    return {.control = control, .oid = oid, .index = screen::IndexKind::Row, .codec = codec, .values = values};
}

// Column 11, for example, gives the ADSL line profile entry OID followed by "11.".
screen::Field Column(const char* control, int column, screen::Codec codec = screen::Codec::Integer)
{
    return Shown(control, AdslLineConfProfileEntryOid + std::to_string(column) + ".", codec);
}

// Same as Column, but for columns of the DSL line config entry, which holds the power settings.
screen::Field Power(const char* control, int column, screen::Codec codec = screen::Codec::Integer,
                    std::span<const screen::NumberCaption> values = {})
{
    return Shown(control, DslLineConfigEntryOid + std::to_string(column) + ".", codec, values);
}

// Edits 1 to 10 are the ATUC columns 4 to 15 and edits 11 to 20 the ATUR columns 18 to 29; the two
// TX rates of each direction (columns 11, 13, 25 and 27) and three power rates use Scaled1000. The
// control strings must match the object names the constructor gives its widgets.
const std::vector<screen::Field>& FieldTable()
{
    using screen::Codec;
    // Built once, on the first call, and then shared by every caller.
    static const std::vector<screen::Field> fields{
        Shown("ComboBox1", DslLineStandardOid, Codec::Captions, line::ShownStandards),
        Shown("ComboBox2", DslLineTypeOid, Codec::Captions, line::LineTypes),
        Shown("ComboBox3", DslLinePsdMaskOid, Codec::Captions, line::PsdMasks),
        Shown("ComboBox4", AtucConfRateModeOid, Codec::Captions, RateModes),
        Shown("ComboBox5", DslLineDmtModeOid, Codec::Captions, line::DmtModes),
        Shown("ComboBox6", DslLineTrellisOid, Codec::Captions, line::TrellisModes),
        Column("LineProfileEdit1", 4),
        Column("LineProfileEdit2", 5),
        Column("LineProfileEdit3", 6),
        Column("LineProfileEdit4", 7),
        Column("LineProfileEdit5", 8),
        Column("LineProfileEdit6", 9),
        Column("LineProfileEdit7", 10),
        Column("LineProfileEdit8", 11, Codec::Scaled1000),
        Column("LineProfileEdit9", 13, Codec::Scaled1000),
        Column("LineProfileEdit10", 15),
        Column("LineProfileEdit11", 18),
        Column("LineProfileEdit12", 19),
        Column("LineProfileEdit13", 20),
        Column("LineProfileEdit14", 21),
        Column("LineProfileEdit15", 22),
        Column("LineProfileEdit16", 23),
        Column("LineProfileEdit17", 24),
        Column("LineProfileEdit18", 25, Codec::Scaled1000),
        Column("LineProfileEdit19", 27, Codec::Scaled1000),
        Column("LineProfileEdit20", 29),
        Power("PowerComboBox", 41, Codec::Captions, PowerStates),
        Power("PowerManagementEdit1", 42),
        Power("PowerManagementEdit2", 43),
        Power("PowerManagementEdit3", 44),
        Power("PowerManagementEdit4", 45, Codec::Scaled1000),
        Power("PowerManagementEdit5", 52, Codec::Scaled1000),
        Power("PowerManagementEdit6", 53, Codec::Scaled1000),
        Power("PowerManagementEdit7", 54),
    };
    return fields;
}

// Keeps the table's order, so a list's item index matches the code's position in the table.
QStringList Captions(std::span<const screen::NumberCaption> codes)
{
    QStringList captions;
    for (const auto& code : codes)
        captions << QString::fromLatin1(code.caption);
    return captions;
}

}  // namespace port_profile

// Gives out the single static table as a read-only span.
std::span<const screen::Field> PortProfileFields() { return port_profile::FieldTable(); }

TPortPorfileDialog::TPortPorfileDialog(QWidget* parent) : TDeviceDialog(parent, "PortPorfileDialog", "Port Profile Dialog")
{
    using namespace port_profile;
    // The only control that stays enabled; a change of port triggers a refresh.
    ComboBox7 = AddCombo("ComboBox7", {}, [this] { ComboBox7Change(); });
    ComboBox7->setMaxVisibleItems(PortListLines);
    for (int port = 1; port <= HighestPort; ++port)
        ComboBox7->addItem(QString("port-%1").arg(port));
    ComboBox7->setCurrentIndex(0);

    // Value lists are disabled, so the dialog shows settings but takes no input through them.
    const auto list = [this](const char* name, const QStringList& items) {
        QComboBox* combo = AddCombo(name, items);
        combo->setEnabled(false);
        return combo;
    };
    ComboBox1 = list("ComboBox1", StandardItems);
    ComboBox2 = list("ComboBox2", Captions(line::LineTypes));
    ComboBox3 = list("ComboBox3", Captions(line::PsdMasks));
    ComboBox3->setMaxVisibleItems(PsdListLines);
    ComboBox4 = list("ComboBox4", Captions(RateModes));
    ComboBox5 = list("ComboBox5", Captions(line::DmtModes));
    ComboBox6 = list("ComboBox6", Captions(line::TrellisModes));
    PowerComboBox = list("PowerComboBox", PowerStateItems);
    for (int i = 0; i < 20; ++i) {
        // Index i becomes the name LineProfileEdit(i+1), for example index 7 becomes
        // "LineProfileEdit8", which matches the field table.
        LineProfileEdit[i] = screen::NewEdit(this, QString("LineProfileEdit%1").arg(i + 1).toLatin1().constData(), true);
        LineProfileEdit[i]->setEnabled(false);
        FitWidth(*LineProfileEdit[i], 8);
    }
    for (int i = 0; i < 7; ++i) {
        PowerManagementEdit[i] =
            screen::NewEdit(this, QString("PowerManagementEdit%1").arg(i + 1).toLatin1().constData(), true);
        PowerManagementEdit[i]->setEnabled(false);
        FitWidth(*PowerManagementEdit[i], 8);
    }
    RefreshBtn = AddButton("RefreshBtn", "&Refresh", [this] { RefreshBtnClick(); });
    CancelBtn = AddExitButton();

    const auto page = [this](const char* name) {
        auto* widget = new QWidget(this);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    // Returns the label so a caller can hide it with its field; a null hint leaves the field
    // without a tooltip.
    const auto row = [this](QFormLayout& rows, const char* caption, QWidget* field, const char* hint = nullptr) {
        QLabel* label = screen::BuddyLabel(this, QString::fromLatin1(caption), field);
        if (hint != nullptr)
            field->setToolTip(QString::fromLatin1(hint));
        rows.addRow(label, field);
        return label;
    };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    QWidget* linePage = page("TabSheet1");
    auto* lineRows = new QFormLayout(linePage);
    row(*lineRows, "Standard : ", ComboBox1);
    row(*lineRows, "Line Type : ", ComboBox2);
    row(*lineRows, "Psd Mask Type : ", ComboBox3);
    row(*lineRows, "Rate Mode : ", ComboBox4);
    row(*lineRows, "Dmt Configure Mode : ", ComboBox5);
    row(*lineRows, "Dmt Trellis Operation : ", ComboBox6);
    PageControl1->addTab(linePage, "Line Interface");

    // first is the offset into LineProfileEdit, 0 for ATUC and 10 for ATUR. For ATUR, the Maximum
    // TX Rate is LineProfileEdit[18], named "LineProfileEdit19", which is column 27.
    const auto directionPage = [&](const char* name, int first, const char* rateHint) {
        QWidget* widget = page(name);
        auto* layout = new QHBoxLayout(widget);
        const auto group = [&](const char* title) {
            auto* box = new QGroupBox(QString::fromLatin1(title), widget);
            layout->addWidget(box);
            return new QFormLayout(box);
        };
        QFormLayout* snr = group("SNR Margin(dB/10)");
        const char* snrCaptions[] = {"Target     SNR Margin :", "Maximum SNR Margin :", "Minimum  SNR Margin :",
                                     "DnShift    SNR Margin :", "UpShift    SNR Margin :"};
        for (int i = 0; i < 5; ++i)
            row(*snr, snrCaptions[i], LineProfileEdit[first + i], "0~310");
        QFormLayout* time = group("Minimum Time(sec)");
        row(*time, "Minimum Upshift Time :", LineProfileEdit[first + 5]);
        row(*time, "Minimum Dnshift Time :", LineProfileEdit[first + 6]);
        QFormLayout* rates = group("TX Rate(Kbps) and Delay(ms)");
        row(*rates, "Minimum  TX Rate : ", LineProfileEdit[first + 7], rateHint);
        row(*rates, "Maximum TX Rate :", LineProfileEdit[first + 8], rateHint);
        row(*rates, "Max Interleave Delay :", LineProfileEdit[first + 9], "0~255");
        return widget;
    };
    PageControl1->addTab(directionPage("TabSheet2", 0, "64~28000"), "ATUC");
    PageControl1->addTab(directionPage("TabSheet3", 10, "32~2800"), "ATUR");

    QWidget* powerPage = page("TabSheet4");
    auto* powerRows = new QFormLayout(powerPage);
    row(*powerRows, "Configure Power Management State : ", PowerComboBox);
    const char* powerCaptions[] = {"Power Management Mode L0 Time(sec) : ",
                                   "Power Management Mode L2 Time(sec) : ",
                                   "Power Management Mode L2 ATPR(db/10) : ",
                                   "Power Management Mode L2 Minimum Rate(Kbit/s) : ",
                                   "Power Management Mode L2 Exit Threshold Rate(Kbit/s) : ",
                                   "Power Management Mode L2 Entry Threshold Rate(Kbit/s) : ",
                                   "Power Management Mode L2 Entry Rate Minimum Time(sec) : "};
    // Holds one hint per caption; the null entries are for the three hidden rows.
    const char* powerHints[] = {nullptr, nullptr, nullptr, "8~1024", "0~30000", "0~30000", "900~65535"};
    for (int i = 0; i < 7; ++i) {
        QLabel* label = row(*powerRows, powerCaptions[i], PowerManagementEdit[i], powerHints[i]);
        if (i < 3) {
            // Read with the others, never shown.
            label->setVisible(false);
            PowerManagementEdit[i]->setVisible(false);
        }
    }
    PageControl1->addTab(powerPage, "Power Management Mode");

    auto* top = new QHBoxLayout;
    top->addWidget(screen::BuddyLabel(this, "Select a port  : ", ComboBox7));
    top->addWidget(ComboBox7);
    top->addStretch();
    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addWidget(PageControl1);
    // A fixed size constraint keeps the dialog at the size its layout needs.
    LayOutAboveButtons(content, {RefreshBtn}, CancelBtn)->setSizeConstraint(QLayout::SetFixedSize);

    // Created last, once every control the table names already exists under its name.
    screen_ = std::make_unique<screen::FieldScreen>(*this, PortProfileFields());
}

TPortPorfileDialog::~TPortPorfileDialog() = default;

void TPortPorfileDialog::FormShow()
{
    // The device's port count decides the list; a count of zero or less leaves it empty.
    const int32_t ports = PortCount();
    ComboBox7->clear();
    for (int32_t port = 1; port <= ports; ++port)
        ComboBox7->addItem(QString("port-%1").arg(port));
    // Keeps the last shown port when it still exists, and otherwise falls back to the first. With
    // 24 ports and ShownPortNumber 30 this picks index 0, and with ShownPortNumber 5 it picks
    // index 4.
    ComboBox7->setCurrentIndex(ports <= 0 ? -1 : (ShownPortNumber >= 1 && ShownPortNumber <= ports ? ShownPortNumber - 1 : 0));
    RefreshBtnClick();
}

void TPortPorfileDialog::ComboBox7Change() { RefreshBtnClick(); }

void TPortPorfileDialog::RefreshBtnClick()
{
    const int port = ComboBox7->currentIndex();
    // With no port selected (index -1), only screen::BeginDeviceHandler runs and nothing is read.
    if (port < 0) {
        screen::BeginDeviceHandler();
        return;
    }
    // ShownPortNumber counts from 1, while the row index passed below uses the 0-based list
    // position.
    ShownPortNumber = port + 1;
    screen::RefreshScreen(*screen_, PortProfileReadFailed, line::LineConfigIndex(port));
}
