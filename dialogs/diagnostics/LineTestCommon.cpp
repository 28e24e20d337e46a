/*
 * Turns raw per-bin octets into chart points, snapshots the selected SNMP agent for a test, sends
 * single INTEGER SETs to that agent and wraps a chart in a tab page.
 */
#include "dialogs/diagnostics/LineTestCommon.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "snmp/Snmpunit.h"

namespace diagnostics {

std::vector<chart::Point> OctetPoints(const std::string* raw, size_t count, const std::function<double(uint8_t)>& value)
{
    std::vector<chart::Point> points;
    if (raw == nullptr)
        return points;
    const size_t n = std::min(count, raw->size());
    for (size_t i = 0; i < n; ++i)
        points.push_back({value(static_cast<uint8_t>((*raw)[i])), QString::number(i)});
    return points;
}

std::vector<chart::Point> WordPoints(const std::string* raw, size_t count, const std::function<double(uint16_t)>& value)
{
    std::vector<chart::Point> points;
    if (raw == nullptr)
        return points;
    // An odd trailing octet is dropped, so 5 octets give at most 2 words; octets 0x01, 0x2C give
    // 300.
    const size_t n = std::min(count, raw->size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const auto high = static_cast<uint8_t>((*raw)[2 * i]);
        const auto low = static_cast<uint8_t>((*raw)[2 * i + 1]);
        points.push_back({value(static_cast<uint16_t>(high << 8 | low)), QString::number(i)});
    }
    return points;
}

TestAgent DefaultTestAgent()
{
    const SnmpAgentTexts agent = SnmpDefaultAgent();
    // The texts are copied into the struct, so a later change of the default agent does not reach
    // a running test.
    return {agent.agentIP, agent.readCommunity, agent.writeCommunity};
}

bool SetInteger(const TestAgent& agent, const std::string& oid, int32_t value)
{
    SSnmpOidTypeValue item;
    item.AsnType = snmp::asn::Integer;
    item.OidText = oid;
    item.ValueText = std::to_string(value);
    // A one-item span, so this SET carries nothing else.
    return SnmpSetListFrom(std::span(&item, 1), agent.address, agent.writeCommunity) == SnmpResultOk;
}

void AddChartPage(QTabWidget& tabs, const char* caption, chart::TChart* chart)
{
    auto* page = new QWidget(&tabs);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chart);
    tabs.addTab(page, QString::fromLatin1(caption));
    // The tooltip is the hint from the chart's own spec.
    page->setToolTip(chart->Spec().hint);
}

}  // namespace diagnostics
