#pragma once
// What the diagnostics dialogs share: the points of an octet-per-bin value, read only as far as
// the device's value goes, and the agent a running test belongs to.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/common/Chart.h"

class QTabWidget;
class QWidget;

namespace diagnostics {

// One point per octet of `raw`, at most `count`, labelled with its position; a missing value
// gives none.
std::vector<chart::Point> OctetPoints(const std::string* raw, size_t count, const std::function<double(uint8_t)>& value);
// One point per big-endian 16-bit number of `raw`, at most `count`.
std::vector<chart::Point> WordPoints(const std::string* raw, size_t count, const std::function<double(uint16_t)>& value);

// The agent a test was started on; its later requests go there, whatever is current then.
struct TestAgent {
    std::string address;
    std::string readCommunity;
    std::string writeCommunity;
};
TestAgent DefaultTestAgent();

// One INTEGER SET of `value` to `oid` on `agent`; true when the agent accepted it.
bool SetInteger(const TestAgent& agent, const std::string& oid, int32_t value);

// A tab page holding `chart` under `caption`.
void AddChartPage(QTabWidget& tabs, const char* caption, chart::TChart* chart);

}  // namespace diagnostics
