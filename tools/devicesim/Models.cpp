/*
 * Holds the fixed list of models, each with its name, last sysObjectID arc and DSL port count, and
 * the lookups over it: by name, to a model's sysObjectID, and the list of all names.
 */
#include "tools/devicesim/Models.h"

#include "platform/snmp/Enterprise.h"
#include "tools/devicesim/DeviceSim.h"

namespace devicesim {

const std::vector<ModelInfo>& Models()
{
    // Number 19 also stands for KWO_VOVE_L_AC on older units; the simulator uses 200.
    static const std::vector<ModelInfo> models = {
        {"KWO_L_DC", 11, 48},       {"KWO_L_AC", 12, 48},       {"KWO_M_DC", 13, 24},
        {"KWO_M_AC", 14, 24},       {"KWO_S_DC", 15, 16},       {"KWO_S_AC", 16, 16},
        {"KWO_VOVE_L_AC", 200, 48}, {"KWO_VOVE_L_DC", 201, 48}, {"KWO_VOVE_M_AC", 202, 24},
        {"KWO_VOVE_M_DC", 203, 24},
    };
    return models;
}

const ModelInfo* FindModel(const std::string& text)
{
    // This is an exact, case-sensitive match; the first equal name wins.
    for (const ModelInfo& model : Models())
        if (model.text == text)
            return &model;
    return nullptr;
}

snmp::Oid ModelObjectId(const ModelInfo& model)
{
    // For KWO_M_AC this gives the enterprise OID followed by .1300.14.
    snmp::Oid oid = ParseOid(snmp::EnterpriseOidText());
    oid.push_back(1300);
    oid.push_back(model.objectIdNumber);
    return oid;
}

std::vector<std::string> KnownModels()
{
    std::vector<std::string> texts;
    for (const ModelInfo& model : Models())
        texts.push_back(model.text);
    return texts;
}

}  // namespace devicesim
