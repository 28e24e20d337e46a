/*
 * Simulates the device proxying SNMP to a CPE behind each DSL port. A Proxy owns one CpeState per
 * port, built on first use by Fill: a small CPE MIB with a PVC table, committed and factory
 * snapshots of its PVC objects, and a boot time. On the device store, InstallProxyModule sets up
 * the proxy status, the community and host tables, and each port's management PVC handlers, then
 * registers Route as the community router. Route maps a community of prefix plus port number to
 * that port and returns the CPE's store only while every device-side condition holds and the CPE
 * is not restarting. A registry keyed by the device store lets ProxyModuleOf find the module, and
 * mutex_ guards settings_, cpes_ and the boot times.
 */
#include "tools/devicesim/ProxyModule.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "tools/devicesim/DeviceSim.h"
#include "tools/devicesim/Models.h"
#include "tools/devicesim/RowTable.h"

namespace devicesim {

namespace {

using namespace row_status;

using snmp::AsnValue;
using snmp::Oid;
using Clock = std::chrono::steady_clock;

constexpr int32_t Enabled = 1;
constexpr int32_t Disabled = 2;
constexpr int32_t Up = 1;
// The management PVC is VPI 0 / VCI 16 both in the device's VCL index and in the CPE's own PVC
// table.
constexpr uint32_t ManagementVpi = 0;
constexpr uint32_t ManagementVci = 16;
constexpr size_t MaxProxyHosts = 64;
constexpr size_t MaxCpePvcs = 8;

Oid CpeOid(const std::string& suffix) { return ParseOid(std::string(CpeMibRootText) + suffix); }

// Takes the column by value and appends every index sub-identifier to that copy.
Oid Cell(Oid column, std::initializer_list<uint32_t> index)
{
    column.insert(column.end(), index);
    return column;
}

const Oid ProxyStatus = PrivateOid(".7.7.1.0");
const Oid ProxyCommunityEntry = PrivateOid(".7.5.1");
const Oid ProxyHostEntry = PrivateOid(".7.6.1");
const Oid PvcVpi = PrivateOid(".1.5.1.2");
const Oid PvcVci = PrivateOid(".1.5.1.3");
const Oid AtmLayerLowerIfIndex = PrivateOid(".1.2.1.1");
const Oid PvcAal5IfIndex = PrivateOid(".1.4.1.12");
const Oid PvcMode = PrivateOid(".1.4.1.13");
const Oid AtmVclEntry = ParseOid(".1.3.6.1.2.1.37.1.7.1");
const Oid AtmVclRowStatus = ParseOid(".1.3.6.1.2.1.37.1.7.1.13");
const Oid AtmVccAal5EncapsType = ParseOid(".1.3.6.1.2.1.37.1.7.1.11");
const Oid IfAdminStatus = ParseOid(".1.3.6.1.2.1.2.2.1.7");

const Oid CpePvcBridging = CpeOid(".2.3.1.7");
const Oid CpeReboot = CpeOid(".2.1.1.0");
const Oid CpeCommit = CpeOid(".2.1.2.0");
const Oid CpeFactory = CpeOid(".2.1.3.0");

// A missing or non-Integer value yields the fallback, so in Route an absent proxy status counts as
// disabled and an absent admin status counts as up.
int32_t Number(const MibStore& mib, const Oid& name, int32_t fallback)
{
    auto value = mib.Get(name);
    return value && value->type == snmp::asn::Integer ? static_cast<int32_t>(value->number) : fallback;
}

// One CPE: its MIB and what a reboot or factory restore brings back.
struct CpeState {
    MibStore mib;
    // Restored by a reboot; factory is restored by a factory restore and also becomes the new
    // committed snapshot.
    std::vector<std::pair<Oid, AsnValue>> committed;
    std::vector<std::pair<Oid, AsnValue>> factory;
    // Route refuses the CPE while the current time is before bootTime, and sysUpTime counts from
    // it, never going below 0.
    Clock::time_point bootTime = platform::Now();
};

// The PVC objects of a CPE.
std::vector<std::pair<Oid, AsnValue>> PvcObjects(const MibStore& mib)
{
    std::vector<std::pair<Oid, AsnValue>> objects;
    for (const Oid& column : {AtmVccAal5EncapsType, AtmVclRowStatus, CpePvcBridging}) {
        for (const auto& object : mib.Subtree(column))
            if (object.name.size() > column.size())
                objects.emplace_back(object.name, object.value);
    }
    return objects;
}

void RestorePvcs(MibStore& mib, const std::vector<std::pair<Oid, AsnValue>>& objects)
{
    // Whole columns are cleared first, so PVCs created since the snapshot disappear and only the
    // snapshot's rows come back.
    for (const Oid& column : {AtmVccAal5EncapsType, AtmVclRowStatus, CpePvcBridging})
        mib.RemoveSubtree(column);
    for (const auto& [name, value] : objects)
        mib.Set(name, value);
}

class Proxy final : public ProxyModule {
public:
    Proxy(MibStore& device, const ModelInfo& model) : device_(device), model_(model) {}

    void SetSettings(const ProxySettings& settings) override
    {
        std::lock_guard lock(mutex_);
        settings_ = settings;
    }
    ProxySettings Settings() const override
    {
        std::lock_guard lock(mutex_);
        return settings_;
    }
    // Builds the CPE on first access; out-of-range ports give null.
    MibStore* Cpe(int port) override
    {
        CpeState* cpe = CpeOf(port);
        return cpe ? &cpe->mib : nullptr;
    }

    uint32_t Offset() const { return IsThreeUplink(model_) ? 1 : 0; }
    uint32_t LineIfIndex(int port) const { return 5 + Offset() + static_cast<uint32_t>(port - 1); }
    uint32_t AtmIfIndex(int port) const { return 149 + Offset() + static_cast<uint32_t>(port - 1); }
    uint32_t ManagementIfIndex(int port) const { return 533 + Offset() + static_cast<uint32_t>(port - 1); }
    int Ports() const { return model_.dslPorts; }

    std::string CommunityOf(int port) const { return Settings().communityPrefix + std::to_string(port); }

    // The port whose proxy community `community` is, or 0.
    int PortOf(const std::string& community) const
    {
        // Settings() takes the mutex, so it must not be called while mutex_ is held.
        const std::string prefix = Settings().communityPrefix;
        if (!community.starts_with(prefix))
            return 0;
        // Compares against exact strings, so with prefix P, "P3" is port 3 but "P03", "P0" and a
        // port above Ports() give 0.
        for (int port = 1; port <= Ports(); ++port)
            if (community == prefix + std::to_string(port))
                return port;
        return 0;
    }

    Oid ManagementRow(const Oid& column, int port) const
    {
        // The VCL row index is the port's ATM ifIndex, then VPI 0 and VCI 16.
        return Cell(column, {AtmIfIndex(port), ManagementVpi, ManagementVci});
    }

    // The store that answers `community`, while the proxy to that port's CPE holds.
    MibStore* Route(const std::string& community)
    {
        const int port = PortOf(community);
        if (port == 0 || Number(device_, ProxyStatus, Disabled) != Enabled)
            return nullptr;
        Oid communityRow = ProxyCommunityEntry;
        communityRow.push_back(4);
        communityRow = JoinOid(communityRow, StringIndex(community));
        // The community's row status (column 4) and the management PVC must both be active, and
        // the line and ATM interfaces must not be administratively down.
        if (Number(device_, communityRow, 0) != Active ||
            Number(device_, ManagementRow(AtmVclRowStatus, port), 0) != Active ||
            Number(device_, Cell(IfAdminStatus, {LineIfIndex(port)}), Up) != Up ||
            Number(device_, Cell(IfAdminStatus, {AtmIfIndex(port)}), Up) != Up)
            return nullptr;
        CpeState* cpe = CpeOf(port);
        // The lock is taken only after CpeOf returns, because CpeOf locks mutex_ itself and
        // std::mutex is not recursive.
        std::lock_guard lock(mutex_);
        // During the restart window the CPE gives no store, so requests to it go unanswered.
        return platform::Now() < cpe->bootTime ? nullptr : &cpe->mib;
    }

    void Restart(int port)
    {
        CpeState* cpe = CpeOf(port);
        std::lock_guard lock(mutex_);
        // Reads settings_ directly because the lock is already held.
        cpe->bootTime = platform::Now() + settings_.cpeRestartTime;
    }

    CpeState* CpeOf(int port)
    {
        if (port < 1 || port > Ports())
            return nullptr;
        std::lock_guard lock(mutex_);
        auto& cpe = cpes_[port];
        // Fill runs under mutex_, so two first requests for one port build only one CPE.
        if (!cpe) {
            cpe = std::make_unique<CpeState>();
            Fill(*cpe, port);
        }
        return cpe.get();
    }

    void Fill(CpeState& cpe, int port);

    MibStore& device_;
    ModelInfo model_;
    mutable std::mutex mutex_;
    ProxySettings settings_;
    // Each CPE is held through unique_ptr so its address stays fixed; Fill's handlers keep raw
    // pointers to it.
    std::map<int, std::unique_ptr<CpeState>> cpes_;
};

RowTableSpec CpePvcTable()
{
    RowTableSpec spec;
    spec.entry = AtmVclEntry;
    spec.rowStatusColumn = 13;
    spec.limit = MaxCpePvcs;
    spec.columns[11] = {AsnValue::MakeInteger(7), {}};
    spec.checkIndex = [](const Oid& index) {
        // The index must be the CPE's ATM ifIndex, a VPI of at most 255 and a VCI of at most
        // 65535.
        if (index.size() != 3 || index[0] != CpeAtmIfIndex || index[1] > 255 || index[2] > 65535)
            return snmp::error::BadValue;
        return snmp::error::NoError;
    };
    spec.checkDestroy = [](MibStore&, const Oid& index) {
        // The management PVC cannot be destroyed (genErr); any other PVC can.
        return index[1] == ManagementVpi && index[2] == ManagementVci ? snmp::error::GenErr : snmp::error::NoError;
    };
    // A PVC created through SNMP gets bridging 2, and destroying it removes that cell.
    spec.created = [](MibStore& mib, const Oid& index) {
        mib.Set(JoinOid(CpePvcBridging, index), AsnValue::MakeInteger(2));
    };
    spec.destroyed = [](MibStore& mib, const Oid& index) { mib.Remove(JoinOid(CpePvcBridging, index)); };
    return spec;
}

void Proxy::Fill(CpeState& cpe, int port)
{
    MibStore& mib = cpe.mib;
    mib.Set(ParseOid(".1.3.6.1.2.1.1.1.0"), AsnValue::MakeOctets("ADSL2+ bridge modem"), Access::ReadOnly);
    mib.Set(ParseOid(".1.3.6.1.2.1.1.5.0"), AsnValue::MakeOctets("cpe-port-" + std::to_string(port)));
    mib.LimitSize(ParseOid(".1.3.6.1.2.1.1.5.0"), 0, DisplayStringMaxSize);
    CpeState* self = &cpe;
    mib.SetLive(ParseOid(".1.3.6.1.2.1.1.3.0"), snmp::asn::TimeTicks, [self] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(platform::Now() - self->bootTime);
        return AsnValue::MakeUnsigned(snmp::asn::TimeTicks, static_cast<uint32_t>(std::max<int64_t>(0, elapsed.count() / 10)));
    });
    mib.Set(CpeOid(".1.3.0"), AsnValue::MakeOctets("ADSL2+ 2.4.1"), Access::ReadOnly);

    const RowTableSpec pvcs = CpePvcTable();
    // The CPE starts with two PVCs: management 0/16 with encapsulation 1 and bridging 2, and 8/35
    // with encapsulation 7 and bridging 1.
    AddRow(mib, pvcs, {CpeAtmIfIndex, ManagementVpi, ManagementVci}, {{11, AsnValue::MakeInteger(1)}});
    AddRow(mib, pvcs, {CpeAtmIfIndex, 8, 35}, {{11, AsnValue::MakeInteger(7)}});
    mib.Set(Cell(CpePvcBridging, {CpeAtmIfIndex, ManagementVpi, ManagementVci}), AsnValue::MakeInteger(2));
    mib.Set(Cell(CpePvcBridging, {CpeAtmIfIndex, 8, 35}), AsnValue::MakeInteger(1));
    InstallRowTable(mib, pvcs);
    mib.OnSet(CpePvcBridging, [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        // Bridging can only be changed on a PVC that already has the cell, and only to 1 or 2.
        if (!store.Get(name))
            return snmp::error::NoSuchName;
        if (value.number != 1 && value.number != 2)
            return snmp::error::BadValue;
        if (apply)
            store.Set(name, value);
        return snmp::error::NoError;
    });
    // Taken after the factory PVCs exist, so a factory restore returns exactly these two PVCs.
    cpe.factory = PvcObjects(mib);
    cpe.committed = cpe.factory;

    // The state lives as long as the device's proxy module, which outlives every request.
    auto action = [this, port, self](int32_t accepted, auto effect) {
        return [this, port, self, accepted, effect](MibStore&, const Oid&, const AsnValue& value, bool apply) {
            if (value.type != snmp::asn::Integer || value.number != accepted)
                return snmp::error::BadValue;
            if (apply)
                effect(*this, port, *self);
            return snmp::error::NoError;
        };
    };
    // The action objects read 0, and since the handlers do not store writes, they keep reading 0.
    for (const Oid& object : {CpeCommit, CpeReboot, CpeFactory})
        mib.Set(object, AsnValue::MakeInteger(0));
    // Commit snapshots the PVCs as they are now; the next reboot brings back this state.
    mib.OnSet(CpeCommit, action(1, [](Proxy&, int, CpeState& state) { state.committed = PvcObjects(state.mib); }));
    // Reboot drops uncommitted PVC changes and makes the CPE unreachable for cpeRestartTime.
    mib.OnSet(CpeReboot, action(1, [](Proxy& proxy, int port, CpeState& state) {
                  RestorePvcs(state.mib, state.committed);
                  proxy.Restart(port);
              }));
    // Factory restore takes 2, not 1, replaces the PVCs and the committed snapshot with the
    // factory state, and does not restart the CPE.
    mib.OnSet(CpeFactory, action(2, [](Proxy&, int, CpeState& state) {
                  RestorePvcs(state.mib, state.factory);
                  state.committed = state.factory;
              }));
}

// ---- The device's side -------------------------------------------------------------------------

RowTableSpec ProxyCommunityTable(std::shared_ptr<Proxy> proxy)
{
    RowTableSpec spec;
    spec.entry = ProxyCommunityEntry;
    spec.rowStatusColumn = 4;
    // At most one community row per DSL port.
    spec.limit = static_cast<size_t>(proxy->Ports());
    // Column 2 is an octet string of at most 20 octets; column 3 a Gauge32 starting at 0.
    spec.columns[2] = {AsnValue::MakeOctets(""), [](const AsnValue& v) { return v.bytes.size() <= 20; }};
    spec.columns[3] = {AsnValue::MakeUnsigned(snmp::asn::Gauge32, 0), {}};
    spec.checkIndex = [proxy](const Oid& index) {
        std::string community;
        size_t next = 0;
        // The index must be exactly one string index, with nothing after it, naming some port's
        // community.
        if (!ParseStringIndex(index, 0, community, next) || next != index.size() || proxy->PortOf(community) == 0)
            return snmp::error::BadValue;
        return snmp::error::NoError;
    };
    return spec;
}

RowTableSpec ProxyHostTable()
{
    RowTableSpec spec;
    spec.entry = ProxyHostEntry;
    spec.rowStatusColumn = 4;
    spec.limit = MaxProxyHosts;
    spec.checkIndex = [](const Oid& index) {
        std::string community;
        size_t next = 0;
        // The index is four sub-identifiers of at most 255 (an IPv4 address), then the community
        // as a string index that ends the index.
        if (index.size() < 5 || index[0] > 255 || index[1] > 255 || index[2] > 255 || index[3] > 255 ||
            !ParseStringIndex(index, 4, community, next) || next != index.size())
            return snmp::error::BadValue;
        return snmp::error::NoError;
    };
    // A host is kept for a proxy community the device has.
    spec.checkCreate = [](MibStore& mib, const Oid& index) {
        // The community part of the index must already have a row in the community table.
        const Oid community(index.begin() + 4, index.end());
        return RowExists(mib, ProxyCommunityEntry, 4, community) ? snmp::error::NoError : snmp::error::BadValue;
    };
    return spec;
}

// The management PVC of one port: its columns take any value of their type; its row status
// creates, activates and destroys it, and an active one gives its AAL5 interface VPI and VCI.
void InstallManagementPvc(MibStore& mib, std::shared_ptr<Proxy> proxy, int port)
{
    // The row exists when its row status cell exists; the three column cells and VPI/VCI hang off
    // it.
    const Oid rowStatus = proxy->ManagementRow(AtmVclRowStatus, port);
    const uint32_t aal5 = proxy->ManagementIfIndex(port);
    const std::vector<Oid> columns = {proxy->ManagementRow(PvcAal5IfIndex, port), proxy->ManagementRow(PvcMode, port),
                                      proxy->ManagementRow(AtmVccAal5EncapsType, port)};
    for (const Oid& column : columns)
        mib.OnSet(column, [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
            // These columns store any value on apply and check nothing.
            if (apply)
                store.Set(name, value);
            return snmp::error::NoError;
        });
    mib.OnSet(rowStatus, [columns, aal5](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        if (value.type != snmp::asn::Integer)
            return snmp::error::BadValue;
        const bool exists = store.Get(name).has_value();
        const Oid vpi = Cell(PvcVpi, {aal5, 0});
        const Oid vci = Cell(PvcVci, {aal5, 0});
        switch (value.number) {
        case CreateAndWait:
        case CreateAndGo:
            // createAndWait and createAndGo need a missing row; active, notInService and destroy
            // need an existing one. Any other value is badValue.
            if (exists)
                return snmp::error::BadValue;
            break;
        case Active:
        case NotInService:
        case Destroy:
            if (!exists)
                return snmp::error::NoSuchName;
            break;
        default:
            return snmp::error::BadValue;
        }
        if (!apply)
            return snmp::error::NoError;
        if (value.number == Destroy) {
            // Destroy removes the row status, the three columns and the AAL5 VPI/VCI cells.
            store.Remove(name);
            for (const Oid& column : columns)
                store.Remove(column);
            store.Remove(vpi);
            store.Remove(vci);
            return snmp::error::NoError;
        }
        // createAndGo and active store active and publish VPI 0 and VCI 16 read-only under the
        // AAL5 ifIndex.0; createAndWait and notInService store notInService.
        const bool active = value.number == Active || value.number == CreateAndGo;
        store.Set(name, AsnValue::MakeInteger(active ? Active : NotInService));
        if (active) {
            store.Set(vpi, AsnValue::MakeInteger(ManagementVpi), Access::ReadOnly);
            store.Set(vci, AsnValue::MakeInteger(ManagementVci), Access::ReadOnly);
        }
        return snmp::error::NoError;
    });

    // An ATM interface without its layer row may get one.
    const Oid lower = Cell(AtmLayerLowerIfIndex, {proxy->AtmIfIndex(port)});
    mib.OnSet(lower, [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        if (value.type != snmp::asn::Integer)
            return snmp::error::BadValue;
        if (apply)
            store.Set(name, value, Access::ReadOnly);
        return snmp::error::NoError;
    });

    // Admin status defaults to up only where no earlier value exists, so values set elsewhere are
    // kept.
    for (uint32_t ifIndex : {proxy->LineIfIndex(port), proxy->AtmIfIndex(port)})
        if (!mib.Get(Cell(IfAdminStatus, {ifIndex})))
            mib.Set(Cell(IfAdminStatus, {ifIndex}), AsnValue::MakeInteger(Up));
}

// Maps each device store to its module; the weak_ptr does not keep the module alive, since the
// community route holds the owning shared_ptr.
std::mutex registryMutex;
std::map<const MibStore*, std::weak_ptr<ProxyModule>>& Registry()
{
    static std::map<const MibStore*, std::weak_ptr<ProxyModule>> registry;
    return registry;
}

}  // namespace

void InstallProxyModule(MibStore& mib, const ModelInfo& model)
{
    auto proxy = std::make_shared<Proxy>(mib, model);

    mib.Set(ProxyStatus, AsnValue::MakeInteger(Disabled));
    mib.OnSet(ProxyStatus, [](MibStore& store, const Oid& name, const AsnValue& value, bool apply) {
        if (value.type != snmp::asn::Integer || (value.number != Enabled && value.number != Disabled))
            return snmp::error::BadValue;
        if (apply)
            store.Set(name, value);
        return snmp::error::NoError;
    });
    InstallRowTable(mib, ProxyCommunityTable(proxy));
    InstallRowTable(mib, ProxyHostTable());
    for (int port = 1; port <= model.dslPorts; ++port)
        InstallManagementPvc(mib, proxy, port);

    // The route keeps the module alive as long as the device's store.
    mib.RouteCommunity([proxy](const std::string& community) { return proxy->Route(community); });
    std::lock_guard lock(registryMutex);
    auto& registry = Registry();
    // Expired entries are pruned on every install, and a store at a reused address overwrites the
    // old entry.
    for (auto it = registry.begin(); it != registry.end();)
        it = it->second.expired() ? registry.erase(it) : std::next(it);
    registry[&mib] = proxy;
}

std::shared_ptr<ProxyModule> ProxyModuleOf(const MibStore& mib)
{
    std::lock_guard lock(registryMutex);
    auto it = Registry().find(&mib);
    // Gives null when the store has no module or its module is gone.
    return it == Registry().end() ? nullptr : it->second.lock();
}

}  // namespace devicesim
