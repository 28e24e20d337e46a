#pragma once
// The dynamic line profile dialogs made as the form list makes them, in a working directory of
// their own (where the profile file lives), against the simulated device.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "dialogs/line/AddProfileDlg.h"
#include "dialogs/line/DatabaseLineProfileImplementDlg.h"
#include "dialogs/line/DynamicLineProfile.h"
#include "dialogs/line/LCTDynamicLineProfileManagement.h"
#include "dialogs/line/ProfileImplementDlg.h"
#include "tests/snmp_ui/DeviceDialogTest.h"
#include "tests/snmp_ui/GlobalDialog.h"

// The texts of a new profile as the editor offers it, under `name`.
inline std::vector<std::string> NewProfileTexts(const std::string& name, const std::string& description = "test")
{
    return {name,   description, "adsl2PlusAuto", "interleaved Only", "adsl2NonovlpFlat", "adaptAtStartup",
            "fdmMode", "on",     "60",            "310",              "0",                "0",
            "120",  "0",         "0",             "32",               "28000",            "63",
            "60",   "310",       "310",           "30",               "90",               "30",
            "30",   "32",        "1088",          "16",               "L2 & L3 Enable",   "180",
            "60",   "30",        "1024",          "512",              "0",                "1800"};
}

class DynamicProfileTest : public DeviceDialogTest {
protected:
    void SetUp() override
    {
        DeviceDialogTest::SetUp();
        // A model of the older firmware, which takes the power state as an INTEGER.
        UseDevice("KWO_L_AC");
        // As the agent's selection leaves it: the scan sends to the SNMP layer's default agent.
        SetSnmpDefaultAgent({"127.0.0.1", "public", "private"});
        ASSERT_TRUE(folder.isValid());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        DynamicProfileList().clear();
    }
    void TearDown() override
    {
        DynamicProfileList().clear();
        QDir::setCurrent(previousFolder);
        DeviceDialogTest::TearDown();
    }

    std::string FileBytes() const
    {
        QFile file(folder.filePath("VER1.00_LineProfile.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return "<none>";
        return file.readAll().toStdString();
    }
    void WriteFile(const std::string& bytes) const
    {
        QFile file(folder.filePath("VER1.00_LineProfile.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // The profiles in the file, loaded as the management dialog's showing loads them.
    void Load(const std::vector<std::vector<std::string>>& profiles)
    {
        std::string bytes;
        for (const auto& texts : profiles)
            bytes += ProfileFileLine(texts);
        WriteFile(bytes);
        manager->FormShow();
    }
    std::vector<std::string> ListNames() const
    {
        std::vector<std::string> names;
        for (const DynamicLineProfile& profile : DynamicProfileList())
            names.push_back(profile.ProfileName);
        return names;
    }
    std::vector<std::string> GridNames()
    {
        std::vector<std::string> names;
        for (int r = 1; r <= manager->CountProfileRows(); ++r)
            names.push_back(manager->Cell(r, 1));
        return names;
    }

    QTemporaryDir folder;
    QString previousFolder;
    GlobalDialog<TLCTDynamicProfileManagementDialog> manager{LCTDynamicProfileManagementDialog};
    GlobalDialog<TAddProfileDialog> editor{AddProfileDialog};
    GlobalDialog<TProfileImplementDialog> implement{ProfileImplementDialog};
    GlobalDialog<TDatabaseLineProfileImplementDialog> scan{DatabaseLineProfileImplementDialog};
};
