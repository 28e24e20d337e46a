#include "dialogs/line/ProfileScanReport.h"

namespace {

ProfileScanReport* Report = nullptr;

}  // namespace

ProfileScanReport* TheProfileScanReport() { return Report; }

void SetProfileScanReport(ProfileScanReport* report) { Report = report; }
