// Which model a sysObjectID.0 value names.

#include <gtest/gtest.h>

#include "mainwindow/ModelDetection.h"
#include "platform/snmp/Enterprise.h"

namespace {

// Builds the full dotted sysObjectID by joining the enterprises prefix, the enterprise number from
// platform/snmp/Enterprise.h and `tail`, so each case below spells out only the part under the
// enterprise.
std::string ObjectId(const std::string& tail)
{
    return std::string(".iso.org.dod.internet.private.enterprises.") + snmp::EnterpriseNumber + tail;
}

TEST(ModelDetection, EveryRowAndOthers)
{
    // Each listed id maps to a model and its port count. The cases that must fall to UNKNOWN with
    // 0 ports are an unlisted id (.17), a longer number that shares a listed prefix (.2020), a
    // listed id with an extra arc (.11.0), the same tail under another enterprise, and the empty
    // string.
    const struct {
        std::string value;
        const char* model;
        int32_t ports;
    } cases[] = {
        {ObjectId(".1300.11"), "KWO_L_DC", 48},       {ObjectId(".1300.12"), "KWO_L_AC", 48},
        {ObjectId(".1300.13"), "KWO_M_DC", 24},       {ObjectId(".1300.14"), "KWO_M_AC", 24},
        {ObjectId(".1300.15"), "KWO_S_DC", 16},       {ObjectId(".1300.16"), "KWO_S_AC", 16},
        {ObjectId(".1300.19"), "KWO_VOVE_L_AC", 48},  {ObjectId(".1300.200"), "KWO_VOVE_L_AC", 48},
        {ObjectId(".1300.201"), "KWO_VOVE_L_DC", 48}, {ObjectId(".1300.202"), "KWO_VOVE_M_AC", 24},
        {ObjectId(".1300.203"), "KWO_VOVE_M_DC", 24}, {ObjectId(".1300.17"), "UNKNOWN", 0},
        {ObjectId(".1300.2020"), "UNKNOWN", 0},       {ObjectId(".1300.11.0"), "UNKNOWN", 0},
        {".iso.org.dod.internet.private.enterprises.9.1300.11", "UNKNOWN", 0},
        {"", "UNKNOWN", 0},
    };
    for (const auto& c : cases) {
        const DetectedModel detected = ModelOfObjectId(c.value);
        // Streaming the value names the failing case, since all cases run in one test.
        EXPECT_EQ(detected.model, c.model) << c.value;
        EXPECT_EQ(detected.portCount, c.ports) << c.value;
    }
}

}  // namespace
