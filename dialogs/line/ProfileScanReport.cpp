#include "dialogs/line/ProfileScanReport.h"

namespace profile_scan_report {

ProfileScanReport* Report = nullptr;

}  // namespace profile_scan_report

ProfileScanReport* TheProfileScanReport() { return profile_scan_report::Report; }

void SetProfileScanReport(ProfileScanReport* report) { profile_scan_report::Report = report; }
