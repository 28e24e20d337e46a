/*
 * Builds and removes the device rows of a PVC with SNMP SETs, and reads and writes a bridge port's
 * priority. CreatePvc works bottom-up while the line is held down. For a port's first PVC it
 * writes the line settings and the ATM layer; then it makes the atmVclTable row, the EOA row and
 * the bridge port. It fills the cache entry as each layer exists and calls UndoPvcCreation when a
 * layer is refused. RemovePvc works top-down, and on a refusal RestorePvcLayer rebuilds the layers
 * already removed. UsedMacLimit sums MAC limits for the add dialog's budget check.
 */
#include "dialogs/pvc/PvcStack.h"

#include <initializer_list>
#include <vector>

#include <QString>

#include "platform/ClassLibrary.h"
#include "platform/ui/UserDialogs.h"
#include "snmp/PortIndex.h"
#include "snmp/PvcLabel.h"
#include "snmp/RowStatus.h"
#include "snmp/ui/RowRoad.h"
#include "snmp/ui/ScalarScreen.h"

namespace pvc {

const std::string EoaRowStatusOid = screen::PrivateOid(".4.1.1.8.");
const std::string PvcOamLoopbackLocationOid = screen::PrivateOid(".1.4.1.3.");
const std::string& BridgePortEnableOid = BridgePortAdminStatusOid;

namespace {

constexpr int OamLocationOctets = 16;
// Eight user priorities, written and read in two halves of four.
constexpr int32_t UserPriorities = 8;

std::string N(int64_t number) { return std::to_string(number); }

SSnmpOidTypeValue Int(const std::string& oid, int64_t value) { return screen::IntegerItem(oid, N(value)); }

SSnmpOidTypeValue Gauge(const std::string& oid, int64_t value)
{
    return screen::TypedItem(snmp::asn::Gauge32, oid, N(value));
}

// All items go in one SnmpSetList call; the result is true only on SnmpResultOk.
bool Set(std::initializer_list<SSnmpOidTypeValue> items)
{
    const std::vector<SSnmpOidTypeValue> list(items);
    return SnmpSetList(list) == SnmpResultOk;
}

// One SET; its failure is told with `failure`. True on success.
bool SetOrTell(std::initializer_list<SSnmpOidTypeValue> items, const char* failure)
{
    if (Set(items))
        return true;
    platform::ui::ShowMessage(failure);
    return false;
}

void Tell(const char* text) { platform::ui::ShowMessage(text); }

// A MAC limit's value text as a number; a Gauge32 above 2^31 comes as a negative text. What is
// no number counts 0.
int64_t MacLimitValue(const std::string& text)
{
    // Example: a limit of 3000000000 arrives as "-1294967296". StrToIntDef reads that as an int32,
    // and reinterpreting its bits as uint32 gives back 3000000000.
    const int32_t value = platform::StrToIntDef(text, 0);
    return static_cast<int64_t>(static_cast<uint32_t>(value));
}

int64_t ReadMacLimit(int32_t bridgePort)
{
    std::string value;
    // A failed GET counts as 0 rather than ending the sum.
    if (SnmpGetValue(BridgePortMacLimitOid + N(bridgePort), value) != SnmpResultOk)
        return 0;
    return MacLimitValue(value);
}

SSnmpOidTypeValue OamLocationItem(const std::string& vcl)
{
    SSnmpOidTypeValue item;
    item.AsnType = snmp::asn::OctetString;
    item.OidText = PvcOamLoopbackLocationOid + vcl;
    // All sixteen octets are set to 0xff.
    item.RawBytes = std::string(OamLocationOctets, '\xff');
    item.RawLength = OamLocationOctets;
    return item;
}

// The line settings of a port's first PVC.
void WriteFirstPvcLineSettings(int32_t port)
{
    const std::string index = LineConfigIndex(port);
    // The six settings go in one SET; a refusal is only reported, and the PVC's creation still
    // goes on.
    SetOrTell({Gauge(AtucFastMaxTxRateOid + index, 28000000), Gauge(AtucInterleaveMaxTxRateOid + index, 28000000),
               Int(AtucMaxInterleaveDelayOid + index, 63), Int(AturMaxInterleaveDelayOid + index, 16),
               Int(DslLinePsdMaskOid + index, 275), Int(AtucConfRateModeOid + index, 2)},
              "Set Tx Rate ,Interleave delay ,Psd mask type , rate mode and dmt mode failed");
}

// The rows of a PVC being made, and how far its creation came.
struct Made {
    std::string vcl;  // ATM ifIndex.VPI.VCI
    int32_t eoaIfIndex = 0;
    int32_t bridgePort = 0;
};

// The values are ordered because the undo compares with >=: a later level takes back every layer
// an earlier level does.
enum Level { VclMade = 2, EoaTried = 3, BridgeTried = 4 };

// Takes back a PVC whose creation was refused at `level`: the bridge port, the EOA row, the
// atmVclTable row, each attempted even when the one before failed; then the line as it was.
void UndoPvcCreation(screen::PortDownScope& line, const std::string& lineIfIndex, Level level, const Made& made,
                     PvcCacheEntry& entry)
{
    // The line's admin status is set down again before the destroys; this SET's result is not
    // checked.
    Set({Int(IfAdminStatusOid + lineIfIndex, AdminStatusDown)});
    // Only BridgeTried destroys a bridge port row. EoaTried and BridgeTried both destroy the EOA
    // row, and every level destroys the atmVclTable row.
    if (level == BridgeTried && !Set({Int(BridgePortRowStatusOid + N(made.bridgePort), RowStatusDestroy)}))
        Tell("Delete bridge layer failed");
    if (level >= EoaTried && !Set({Int(EoaRowStatusOid + N(made.eoaIfIndex), RowStatusDestroy)}))
        Tell("Delete EOA layer failed");
    // The cache entry is reset only when the atmVclTable row is gone; otherwise it keeps the VPI,
    // VCI and PVC ifIndex of the row still on the device.
    if (Set({Int(AtmVclRowStatusOid + made.vcl, RowStatusDestroy)}))
        InitPvcEntry(entry);
    else
        Tell("Delete AAL5 layer failed");
    if (!line.Restore())
        Tell("Enable port failed");
}

// The layers that a failed removal re-creates.
enum class Layer { Interfaces = 0, BridgePort = 1, Eoa = 2 };

// Puts back a layer of the PVC `entry` that its removal took away. A number the cache does not
// know (0) names no row, and nothing is sent for it.
void RestorePvcLayer(screen::PortDownScope& line, const std::string& atm, const std::string& vcl, Layer layer,
                     const PvcCacheEntry& entry)
{
    const std::string eoa = N(entry.EoaIfIndex);
    switch (layer) {
    case Layer::Eoa:
        // The EOA row is recreated in one SET: create-and-wait, its lower ifIndex set to the PVC's
        // AAL5 ifIndex, then create-and-go.
        if (entry.EoaIfIndex != 0)
            Set({Int(EoaRowStatusOid + eoa, RowStatusCreateAndWait), Gauge(EoaLowerIfIndexOid + eoa, entry.PvcIfIndex),
                 Int(EoaRowStatusOid + eoa, RowStatusCreateAndGo)});
        break;
    case Layer::BridgePort:
        // The bridge port's base ifIndex is the EOA ifIndex, so both numbers are needed.
        if (entry.BridgePort != 0 && entry.EoaIfIndex != 0) {
            const std::string bridge = N(entry.BridgePort);
            Set({Int(Dot1dBasePortIfIndexOid + bridge, entry.EoaIfIndex), Int(BridgePortEnableOid + bridge, 1),
                 Int(BridgePortRowStatusOid + bridge, RowStatusCreateAndGo)});
        }
        break;
    case Layer::Interfaces:
        // Brings the line back, sets the ATM and EOA interfaces up, then rewrites the OAM loopback
        // location; only the line and OAM results are reported.
        if (!line.Restore())
            Tell("enable DSL Interface failed");
        Set({Int(IfAdminStatusOid + atm, AdminStatusUp)});
        if (entry.EoaIfIndex != 0)
            Set({Int(IfAdminStatusOid + eoa, AdminStatusUp)});
        SetOrTell({OamLocationItem(vcl)}, "Initial OAM loop back location failed");
        break;
    }
}

}  // namespace

int64_t UsedMacLimit(TPortPvcCache& cache)
{
    int64_t total = 0;
    // Sends one GET per uplink, then one per occupied cache entry over the searched slots.
    // Example: two uplinks and 10 PVCs make 12 GETs, and if each reads 16 the total is 192.
    for (int32_t uplink : UplinkBridgePorts)
        total += ReadMacLimit(uplink);
    for (int i = 0; i < SearchedSlotCount(); ++i) {
        const PortPvcSlot& slot = *PortPvcSlotAt(cache, i);
        for (const PvcCacheEntry& entry : slot.Entries) {
            if (IsFreePvcEntry(entry))
                continue;
            // A PVC whose bridge port the cache does not know has no limit to read.
            const int32_t bridgePort = PvcBridgePort(slot, entry.Vpi, entry.Vci);
            if (bridgePort != 0)
                total += ReadMacLimit(bridgePort);
        }
    }
    return total;
}

Creation CreatePvc(TPortPvcCache& cache, int32_t port, const NewPvc& pvc)
{
    // Both dereferences rely on the caller: the slot exists and has a free entry, which the add
    // dialog checks as fewer than eight PVCs.
    PortPvcSlot& slot = *PortPvcSlotAt(cache, port);
    PvcCacheEntry& entry = *FindFreePvcEntry(slot);
    // Counted before the new entry is filled, so it is true only when the slot held no PVC.
    const bool first = CountSlotPvcs(slot) == 0;
    const std::string lineIfIndex = PortIfIndexText(port);
    const std::string atm = PortAtmIfIndexText(port);
    Made made;
    // Example: VPI 8 and VCI 35 on a port whose ATM ifIndex text is A give the index A.8.35, used
    // for every atmVclTable column.
    made.vcl = atm + "." + N(pvc.vpi) + "." + N(pvc.vci);

    // Down for the whole creation; back up (when it was up) however it ends.
    screen::PortDownScope line(screen::PortDownScope::Line, lineIfIndex);

    if (first) {
        WriteFirstPvcLineSettings(port);
        std::string status;
        // A failed GET of the ATM layer's row status is taken as no row. Only then is the row
        // created, with the line's ifIndex as its lower layer.
        if (SnmpGetValue(AtmLayerRowStatusOid + atm, status) != SnmpResultOk) {
            const SSnmpOidTypeValue lower[] = {Int(AtmLayerLowerIfIndexOid + atm, platform::StrToInt(lineIfIndex))};
            if (screen::CreateCombined(AtmLayerRowStatusOid + atm, lower) != SnmpResultOk) {
                if (!line.Restore())
                    Tell("Enable port failed");
                Tell("Create ATM layer failed");
                return Creation::RunEnds;
            }
        }
        // Recorded for a first PVC whether the ATM row was found or created; the slot's port
        // number is 1-based.
        SetSlotAtmIfIndex(slot, platform::StrToInt(atm));
        SetSlotPortNumber(slot, port + 1);
    }

    // The three numbers come from the cache. Each layer is written into the entry as soon as it
    // exists, so the next port of the same run is given different numbers.
    const int32_t pvcIfIndex = NextFreePvcIfIndex(cache);
    made.eoaIfIndex = NextFreeEoaIfIndex(cache);
    made.bridgePort = NextFreeBridgePort(cache);
    const std::string eoa = N(made.eoaIfIndex);
    const std::string bridge = N(made.bridgePort);

    // A refused row (this VPI/VCI or AAL5 interface already on the device) was not made here:
    // nothing may go on to activate, or later take back, a row that is not this creation's.
    if (!Set({Int(PvcAal5IfIndexOid + made.vcl, pvcIfIndex), Int(AtmVclRowStatusOid + made.vcl, RowStatusCreateAndWait)})) {
        if (!line.Restore())
            Tell("Enable port failed");
        Tell(first ? "Create PVC failed!" : "Create PVC failed");
        return Creation::RunEnds;
    }
    // The entry takes the PVC only once the device has accepted the row, so an undo at VclMade
    // finds the entry filled and can reset it.
    entry.Vpi = pvc.vpi;
    entry.Vci = pvc.vci;
    entry.PvcIfIndex = pvcIfIndex;

    // A refused encapsulation is reported and leaves the entry's type as it was; the creation
    // still goes on.
    if (SetOrTell({Int(AtmVccAal5EncapsTypeOid + made.vcl, pvc.encapsType)}, "Set Encap Type failed"))
        entry.EncapsType = pvc.encapsType;

    // An activation failure takes back only the atmVclTable row.
    if (!Set({Int(AtmVclRowStatusOid + made.vcl, RowStatusActive)})) {
        UndoPvcCreation(line, lineIfIndex, VclMade, made, entry);
        Tell("Active AAL5 layer failed");
        return Creation::RunEnds;
    }

    // A port's first PVC sends create-and-go with the lower ifIndex in one SET; later PVCs send
    // create-and-wait, the lower ifIndex, then create-and-go.
    const bool eoaMade =
        first ? Set({Int(EoaRowStatusOid + eoa, RowStatusCreateAndGo), Gauge(EoaLowerIfIndexOid + eoa, pvcIfIndex)})
              : Set({Int(EoaRowStatusOid + eoa, RowStatusCreateAndWait), Gauge(EoaLowerIfIndexOid + eoa, pvcIfIndex),
                     Int(EoaRowStatusOid + eoa, RowStatusCreateAndGo)});
    if (!eoaMade) {
        UndoPvcCreation(line, lineIfIndex, EoaTried, made, entry);
        Tell("Create EOA layer failed");
        return Creation::RunEnds;
    }
    entry.EoaIfIndex = made.eoaIfIndex;

    // The bridge port gets the EOA ifIndex as its base ifIndex and is enabled and created in one
    // SET.
    if (!Set({Int(Dot1dBasePortIfIndexOid + bridge, made.eoaIfIndex), Int(BridgePortEnableOid + bridge, 1),
              Int(BridgePortRowStatusOid + bridge, RowStatusCreateAndGo)})) {
        UndoPvcCreation(line, lineIfIndex, BridgeTried, made, entry);
        Tell(first ? "Create bridge failed" : "Create bridge layer failed");
        return Creation::RunEnds;
    }
    entry.BridgePort = made.bridgePort;

    // From here on every failure is only reported, and the result is Made.
    if (!line.Restore())
        Tell("Enable port failed");
    Set({Int(IfAdminStatusOid + atm, AdminStatusUp)});
    SetOrTell({Int(IfAdminStatusOid + eoa, AdminStatusUp)}, "Enable EOA layer failed");
    SetOrTell({OamLocationItem(made.vcl)}, "Initial OAM loop back location failed");
    // Writes the chosen priority and, with true, the traffic classes of all eight user priorities.
    WriteBridgePortPriority(made.bridgePort, pvc.priority, true);
    return Creation::Made;
}

Removal RemovePvc(TPortPvcCache& cache, int32_t port, int32_t vpi, int32_t vci)
{
    // Here port is 1-based; the text helpers below take port - 1.
    PvcCacheEntry* found = FindPvcEntry(cache, port, vpi, vci);
    if (found == nullptr) {
        platform::ui::ShowMessage(QString::fromStdString(MakePvcLabel(N(port), N(vpi), N(vci))) +
                                  " is no longer on the device.");
        return Removal::Gone;
    }
    // A copy: the restores below need the numbers whatever becomes of the cache entry.
    const PvcCacheEntry entry = *found;
    const std::string atm = PortAtmIfIndexText(port - 1);
    const std::string vcl = atm + "." + N(vpi) + "." + N(vci);

    screen::PortDownScope line(screen::PortDownScope::Line, PortIfIndexText(port - 1));
    // A layer whose number the cache does not know (0) is not addressed.
    if (entry.BridgePort != 0 && !Set({Int(BridgePortRowStatusOid + N(entry.BridgePort), RowStatusDestroy)})) {
        // Nothing was removed yet, so only the line is brought back; its result is not checked.
        line.Restore();
        Tell("Delete bridge layer failed!\n\nMaybe bridge interface in use by filter.");
        return Removal::Failed;
    }
    if (entry.EoaIfIndex != 0 && !Set({Int(EoaRowStatusOid + N(entry.EoaIfIndex), RowStatusDestroy)})) {
        // The bridge port removed above is put back, then the interfaces.
        RestorePvcLayer(line, atm, vcl, Layer::BridgePort, entry);
        RestorePvcLayer(line, atm, vcl, Layer::Interfaces, entry);
        Tell("Delete EOA layer failed!\n\nMaybe interface in use by filter.");
        return Removal::Failed;
    }
    if (!Set({Int(AtmVclRowStatusOid + vcl, RowStatusDestroy)})) {
        // Rebuilt in creation order: the EOA row, the bridge port on it, then the interfaces and
        // the OAM location.
        RestorePvcLayer(line, atm, vcl, Layer::Eoa, entry);
        RestorePvcLayer(line, atm, vcl, Layer::BridgePort, entry);
        RestorePvcLayer(line, atm, vcl, Layer::Interfaces, entry);
        Tell("Delete AAL5 layer failed");
        return Removal::Failed;
    }
    // The numbers are released using the copy, then the cached entry is freed.
    ReleasePvcNumbers(cache, entry);
    InitPvcEntry(*found);
    line.Restore();
    return Removal::Removed;
}

bool WriteBridgePortPriority(int32_t bridgePort, int32_t priority, bool trafficClasses)
{
    const std::string bridge = N(bridgePort);
    bool ok = true;
    // Disabled for the writes and enabled again at the end, whatever it was before: a PVC's
    // bridge port carries the PVC's traffic.
    screen::PortDownScope disabled(screen::PortDownScope::BridgePort, bridge, {},
                                   screen::PortDownScope::AlwaysBackUp);
    // A failed disable is reported, but the writes go on.
    if (!disabled.WentDown()) {
        Tell("Set bridge port disable failed");
        ok = false;
    }
    // SetOrTell is evaluated first, so it runs even when ok is already false.
    ok = SetOrTell({Int(Dot1dPortDefaultUserPriorityOid + bridge, priority)}, "Set port default user priority failed") && ok;
    if (trafficClasses) {
        // Example: priority 5 gives traffic class 2, written for user priorities 0 to 3 in one SET
        // and 4 to 7 in another; priority 7 gives class 3.
        const int32_t trafficClass = priority / 2;
        for (int32_t from : {0, UserPriorities / 2}) {
            std::vector<SSnmpOidTypeValue> items;
            for (int32_t user = from; user < from + UserPriorities / 2; ++user)
                items.push_back(Int(Dot1dTrafficClassOid + bridge + "." + N(user), trafficClass));
            if (SnmpSetList(items) != SnmpResultOk) {
                Tell("Set traffic class failed");
                ok = false;
            }
        }
    }
    // The port is enabled at the end even when it was disabled before; a failure here also makes
    // the result false.
    if (!disabled.Restore()) {
        Tell("Set bridge port enable failed");
        ok = false;
    }
    return ok;
}

std::optional<std::string> ReadBridgePortPriority(int32_t bridgePort)
{
    const std::string bridge = N(bridgePort);
    SNMPGet request;
    for (int32_t user = 0; user < UserPriorities / 2; ++user)
        request.AddOid(Dot1dTrafficClassOid + bridge + "." + N(user));
    // Only this GET's success is looked at; Clear drops its values before the second GET.
    if (request.Get() != SnmpResultOk)
        Tell("Get priority failed!");
    request.Clear();
    for (int32_t user = UserPriorities / 2; user < UserPriorities; ++user)
        request.AddOid(Dot1dTrafficClassOid + bridge + "." + N(user));
    request.AddOid(Dot1dPortDefaultUserPriorityOid + bridge);
    if (request.Get() != SnmpResultOk) {
        Tell("Get priority failed!");
        return std::nullopt;
    }
    // Values come in the order the OIDs were added: indexes 0 to 3 hold the traffic classes of
    // user priorities 4 to 7, and index 4 holds the default user priority.
    return request.Value(UserPriorities / 2);
}

}  // namespace pvc
