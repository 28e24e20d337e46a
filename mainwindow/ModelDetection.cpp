/*
 * Finds the model by building, for each table row in order, the full symbolic OID and comparing it
 * whole with the value; the first matching row gives model and port count.
 */
#include "mainwindow/ModelDetection.h"

#include <array>

#include "platform/snmp/Enterprise.h"

namespace {

struct ModelRow {
    int number;  // N of ".1300.N"
    const char* model;
    int32_t portCount;
};

// In the order of comparison; 19 and 200 both name the same model.
constexpr std::array<ModelRow, 11> ModelDetectionTable{{
    {11, "KWO_L_DC", 48},
    {12, "KWO_L_AC", 48},
    {13, "KWO_M_DC", 24},
    {14, "KWO_M_AC", 24},
    {15, "KWO_S_DC", 16},
    {16, "KWO_S_AC", 16},
    {19, "KWO_VOVE_L_AC", 48},
    {200, "KWO_VOVE_L_AC", 48},
    {201, "KWO_VOVE_L_DC", 48},
    {202, "KWO_VOVE_M_AC", 24},
    {203, "KWO_VOVE_M_DC", 24},
}};

}  // namespace

DetectedModel ModelOfObjectId(const std::string& valueText)
{
    // Example: a value ending ".1300.13" matches row 13 and gives 24 ports; one ending ".1300.130"
    // matches no row and gives UNKNOWN with 0.
    const std::string prefix =
        std::string(".iso.org.dod.internet.private.enterprises.") + snmp::EnterpriseNumber + ".1300.";
    for (const ModelRow& row : ModelDetectionTable)
        if (valueText == prefix + std::to_string(row.number))
            return {row.model, row.portCount};
    return {UnknownModel, 0};
}
