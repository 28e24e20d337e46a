// The access control lists held to the screen contract.

#include "dialogs/acl_qos/GlobalACLConfigurationDlg.h"
#include "dialogs/acl_qos/PortACLConfigurationDlg.h"
#include "snmp/PortPvcCache.h"
#include "snmp/ui/PortPvcCacheRefresh.h"
#include "tests/snmp_ui/ScreenContract.h"
#include "tools/devicesim/AclModule.h"

namespace {

const TableCase TableScreens[] = {
    {"GlobalAcl", [] { return OpenTable(GlobalACLConfigurationDialog); }, GlobalAclTable,
     [](QWidget& form) { static_cast<TGlobalACLConfigurationDialog&>(form).FormShow(); }, nullptr,
     [](devicesim::MibStore& mib) { devicesim::FillGlobalAcl(mib, 3); }},
    {"PortAcl",
     [] {
         // The port/PVC cache read first, so that a showing walks only its table.
         PortPvcCache = TPortPvcCache{};
         screen::BeginDeviceHandler();
         PreparePortPvcCacheForReading(PortPvcCache);
         return OpenTable(PortACLConfigurationDialog);
     },
     PortAclTable, [](QWidget& form) { static_cast<TPortACLConfigurationDialog&>(form).FormShow(); }, nullptr,
     [](devicesim::MibStore& mib) {
         mib.Set(devicesim::ParseOid(PortAclRowStatusOid + "385.0.1.2.3.4.5"), snmp::AsnValue::MakeInteger(1));
     }},
};

// The access control screens are table screens; their scalars are read by handlers of their own.

INSTANTIATE_TEST_SUITE_P(AclScreens, TableScreenContract, ::testing::ValuesIn(TableScreens),
                         [](const auto& info) { return ContractCaseName(info); });

}  // namespace
