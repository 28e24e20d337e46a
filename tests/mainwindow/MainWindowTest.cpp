// The main window end to end: start-up state, the agent commands, selection, the reachability
// poller and the model detector against simulated devices, and the way out.

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "mainwindow/ABOUTUnit.h"
#include "mainwindow/AgentFile.h"
#include "mainwindow/AgentListView.h"
#include "mainwindow/ExitDlg.h"
#include "mainwindow/LoginDlg.h"
#include "mainwindow/PollingDslamThreadUnit.h"
#include "mainwindow/PollingThreadUnit.h"
#include "mainwindow/TrapDecoder.h"
#include "platform/snmp/Enterprise.h"
#include "platform/ui/ProgramTimer.h"
#include "snmp/AgentState.h"
#include "snmp/PortPvcCache.h"
#include "snmp/Snmpunit.h"

namespace {

using platform::ui::Answer;
using platform::ui::UserDialogRecorder;

const QStringList DeviceMenuNames{"MainMenuSystem",  "MainMenuConfiguration",   "MainMenuPerformance",
                                  "MainMenuDSLline", "MainMenuFaultManagement", "MainMenuFilter"};

// True when every visible item of DeviceMenus() is enabled and all three agent-list pop-ups are
// set to open by themselves; one disabled visible item, or one pop-up that does not open by
// itself, makes it false.
bool DeviceMenusEnabled(const TVEQ410EMSForm& form)
{
    // Qt reports a hidden item (the DSL line sub-menu) as disabled whatever it was set to.
    for (QAction* item : form.DeviceMenus())
        if (item->isVisible() && !item->isEnabled())
            return false;
    return TVEQ410EMSForm::AutoPopup(form.NotPortPopupMenu) && TVEQ410EMSForm::AutoPopup(form.PortPopupMenu) &&
           TVEQ410EMSForm::AutoPopup(form.EthernetPopupMenu);
}

// Stricter than the opposite of DeviceMenusEnabled: every item, hidden or not, must be disabled
// and no pop-up may open by itself. A mix of enabled and disabled items makes both helpers answer
// false.
bool DeviceMenusDisabled(const TVEQ410EMSForm& form)
{
    for (QAction* item : form.DeviceMenus())
        if (item->isEnabled())
            return false;
    return !TVEQ410EMSForm::AutoPopup(form.NotPortPopupMenu) && !TVEQ410EMSForm::AutoPopup(form.PortPopupMenu) &&
           !TVEQ410EMSForm::AutoPopup(form.EthernetPopupMenu);
}

// ---- Start-up ----------------------------------------------------------------------------------

TEST_F(MainWindowTest, StartUpState)
{
    AddDevice("KWO_L_DC", "127.0.0.2");
    WriteFile(agentFile, AgentFileText({{"127.0.0.2", "rack 1"}, {"127.0.0.9", "gone"}}));
    OpenWindow();

    // Before the UI thread has run any step of the poller, every agent shows image 1.
    ASSERT_EQ(form->AgentList->count(), 2);
    // A row reads as the address followed by its description in parentheses.
    EXPECT_EQ(form->AgentList->item(0)->text(), "127.0.0.2(rack 1)");
    EXPECT_EQ(ImageOfRow(0), 1);
    EXPECT_EQ(ImageOfRow(1), 1);

    EXPECT_EQ(form->windowTitle(), "KWO");
    ASSERT_EQ(form->AlarmListView->topLevelItemCount(), 1);
    EXPECT_EQ(form->AlarmListView->topLevelItem(0)->text(0), "Alarm and Trap log ready");
    EXPECT_EQ(form->AlarmListView->headerItem()->text(0), "Alarm and Trap Information");
    // No agent has been selected yet, so no model is known and the port count is zero.
    EXPECT_EQ(CurrentDeviceModel(), "UNKNOWN");
    EXPECT_EQ(PortCount(), 0);
    EXPECT_EQ(PortPvcCache.Dirty, 1);

    // With no model known, every device menu item is off and none of the three pop-ups opens by
    // itself.
    EXPECT_TRUE(DeviceMenusDisabled(*form));
    // No row is selected, so the list offers the pop-up for the unselected case.
    EXPECT_EQ(form->AgentList->PopupMenu(), form->UnselectedAgentListPopupMenu);
    for (QAction* item : form->ThreeUplinkItems()) {
        // Each item must exist before isEnabled is called on it; a null entry stops this test
        // here.
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
    for (const char* name : {"MainMenuAgent", "MainMenuHelp"})
        EXPECT_TRUE(form->MenuItem(name)->isEnabled()) << name;
    // These items exist but stay hidden; MenuItem finds each by its object name.
    for (const char* name : {"MainMenuDatabaseManagament", "MainMenuRemoteCPEManagement", "N11", "N12",
                             "MainMenuVLANModeConfiguration", "MainMenuAbout", "MainMenuDSLline", "Performance1",
                             "MainMenuLineprofile", "PopupMenuGVRPPortsManagement", "MainMenuFilterWizard"})
        EXPECT_FALSE(form->MenuItem(name)->isVisible()) << name;
    EXPECT_EQ(form->MenuItem("MainMenuDatabaseLineProfileConfiguration")->text(), "&KWO line profile configuration");
    // In a Qt menu text "&&" shows one ampersand instead of marking a shortcut key.
    EXPECT_EQ(form->MenuItem("MainMenuFilter")->text(), "Filter && ACL");
    EXPECT_FALSE(form->MenuItem("MenuItem2")->isEnabled());

    // The six status panels in order; later tests show that panel 0 holds the address, 1 the
    // description and 2 the connection state.
    const QStringList panels{"IP address", "Description", "Connection", "Time", "Select an agent image to start",
                             "None of port selected"};
    for (int i = 0; i < panels.size(); ++i)
        EXPECT_EQ(form->PanelText(i), panels[i]);
}

TEST_F(MainWindowTest, LayoutKeepsAgentListWidthAndAlarmListHeight)
{
    OpenWindow();
    // One size near the design size, one larger and one smaller; the agent list keeps width 113
    // and the alarm list height 425 in each.
    for (const QSize size : {QSize(1036, 780), QSize(1400, 1000), QSize(900, 700)}) {
        form->resize(size);
        // Lets the layout act on the resize before the geometries are read.
        QCoreApplication::processEvents();
        const int w = form->ClientArea->width();
        const int h = form->ClientArea->height();
        EXPECT_EQ(form->AgentList->geometry(), QRect(0, 0, 113, h));
        // For example, a client area 1020 wide and 700 high puts the alarm list at QRect(113, 275,
        // 907, 425), and the monitor panel above it at QRect(113, 0, 907, 275).
        EXPECT_EQ(form->AlarmListView->geometry(), QRect(113, h - 425, w - 113, 425));
        EXPECT_EQ(form->StatusMonitorPanel->geometry(), QRect(113, 0, w - 113, h - 425));
    }
}

TEST_F(MainWindowTest, TheLastStatusPanelTakesTheRestOfTheBar)
{
    OpenWindow();
    // Index 5 is the sixth and last panel.
    QLabel* last = form->StatusPanels[5];
    // Starts at zero, so at the first size the panel only has to have some width.
    int previousWidth = 0;
    for (const int width : {1036, 1400}) {
        form->resize(width, 780);
        QCoreApplication::processEvents();
        // Its hover texts fit, and it grows with the window.
        EXPECT_GE(last->contentsRect().width(), last->fontMetrics().horizontalAdvance("Ethernet port-3 selected"));
        EXPECT_GT(last->width(), previousWidth);
        previousWidth = last->width();
        // The first five keep their design widths.
        const int design[] = {100, 160, 130, 100, 350};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(form->StatusPanels[i]->width(), design[i]) << i;
    }
}

// A plain test: ResourcePathFor needs no window, so no fixture is set up.
TEST(ResourcePath, FollowsTheWorkingDirectory)
{
    // A directory without the trunk/bin tail only gains a trailing slash.
    EXPECT_EQ(ResourcePathFor("/home/op/ems"), "/home/op/ems/");
    // A working directory ending in trunk/bin gets the resource subfolder appended.
    EXPECT_EQ(ResourcePathFor("/home/op/ems/trunk/bin"), "/home/op/ems/trunk/bin/Resource/Vantrel/");
    // The root stays "/" rather than becoming "//".
    EXPECT_EQ(ResourcePathFor("/"), "/");
}

// ---- Agents ------------------------------------------------------------------------------------

// Shows the Add Agent dialog as the operator would fill it in and press "Add".
void ScriptAddAgent(UserDialogRecorder& recorder, const QString& address, const QString& description = {})
{
    // The recorder runs this function on the next modal dialog in place of a user, and the int it
    // returns is recorded as that dialog's result.
    recorder.ScriptModal([address, description](QDialog& dialog) {
        // Assumes the next modal dialog to open is the Add Agent dialog; a script queued ahead of
        // any other dialog would be cast to the wrong type.
        auto& add = static_cast<TAddAgentDlg&>(dialog);
        // Fills the fields as showing the dialog would, so the defaults are in place before the
        // address is typed over them.
        add.FormShow();
        add.AgentIPAddress->setText(address);
        // An empty description keeps what FormShow put there; AddAgent shows it as "IP-DSLAM "
        // with its trailing blank.
        if (!description.isEmpty())
            add.AgentIPAddressDescription->setText(description);
        add.OKBtn->click();
        // The OK click has set the dialog's result, whether the address was accepted or refused.
        return add.result();
    });
}

TEST_F(MainWindowTest, AddAgentLabelsReadAsTheirCaptions)
{
    // Built without a parent and never shown; only its child labels are searched.
    TAddAgentDlg add(nullptr);
    const std::pair<QLineEdit*, QString> fields[] = {{add.AgentIPAddress, "IP Address : "},
                                                     {add.AgentIPAddressDescription, "Description :"},
                                                     {add.ReadCommunity, "Read Community : "},
                                                     {add.WriteCommunity, "Write Community : "}};
    for (const auto& [field, caption] : fields) {
        QString shown;
        // A label's buddy is the field it captions; if several labels point at one field the last
        // one found wins, and if none does the caption stays empty and the check fails.
        for (const QLabel* label : add.findChildren<QLabel*>())
            if (label->buddy() == field)
                shown = label->text();
        EXPECT_EQ(shown, caption);
    }
}

TEST_F(MainWindowTest, AddAgent)
{
    OpenWindow();
    // The same command is reached twice: once through the main menu item ...
    ScriptAddAgent(recorder, "10.1.1.1");
    form->MenuItem("MainMenuAddanAgent")->trigger();
    ScriptAddAgent(recorder, "10.1.1.1", "second");
    // ... and once through the first action of the pop-up the list offers when no row is selected.
    form->SubMenu("UnselectedAgentListPopupMenu")->actions().at(0)->trigger();

    // One record for each modal dialog shown; no message box was raised.
    ASSERT_EQ(recorder.Records().size(), 2u);
    EXPECT_EQ(recorder.Records()[0].dialogName, "AddAgentDlg");
    EXPECT_EQ(recorder.Records()[0].modalResult, QDialog::Accepted);
    EXPECT_TRUE(recorder.MessageTexts().isEmpty());
    // The same address twice is accepted; only the descriptions differ.
    ASSERT_EQ(AgentInfoList.Count(), 2);
    EXPECT_EQ(form->AgentList->item(0)->text(), "10.1.1.1(IP-DSLAM )");
    EXPECT_EQ(form->AgentList->item(1)->text(), "10.1.1.1(second)");
    EXPECT_EQ(ImageOfRow(1), 1);
    const AgentRecord first = AgentInfoList.At(0);
    // The communities FormShow offers, which neither script changed.
    EXPECT_EQ(first->ReadCommunity, "tundra");
    EXPECT_EQ(first->WriteCommunity, "tundra");
    // Adding also makes the new address the SNMP default agent.
    EXPECT_EQ(SnmpAgentIP(), "10.1.1.1");
    // After a successful add the dialog's address field is emptied; a refused add leaves it as
    // typed (see the next test).
    EXPECT_EQ(AddAgentDlg->AgentIPAddress->text(), "");
    // Adding neither selects nor saves.
    EXPECT_EQ(form->AgentList->SelectedRow(), -1);
    // The agent file was never written, so its absence shows that adding did not save.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(agentFile)));
}

TEST_F(MainWindowTest, AddAgentRefusesWrongAddresses)
{
    OpenWindow();
    // An empty address, one with three parts, and one whose last part is above 255; each gets its
    // own message, in this order.
    for (const char* address : {"", "10.1.1", "10.1.1.256"}) {
        ScriptAddAgent(recorder, address);
        form->MainMenuAddanAgentClick();
    }
    // An empty part between two dots.
    ScriptAddAgent(recorder, "10..1.1");
    form->MainMenuAddanAgentClick();

    // The texts differ in their punctuation ("!" or ".") according to the check that failed, so
    // they are compared exactly; the last comes from the empty part between the dots.
    EXPECT_EQ(recorder.MessageTexts(),
              (QStringList{"Failed! IP Address is empty", "Failed! IP Address is wrong", "Failed. IP Address is wrong",
                           "'' is not a valid integer value"}));
    EXPECT_EQ(AgentInfoList.Count(), 0);
    EXPECT_EQ(form->AgentList->count(), 0);
    // The rejected text stays for the next showing; the dialog closed every time.
    EXPECT_EQ(AddAgentDlg->AgentIPAddress->text(), "10..1.1");
    // Message boxes are recorded too and are skipped here; each modal record is Accepted because
    // the OK click closed the dialog even when the address was refused.
    for (const auto& record : recorder.Records()) {
        if (record.kind == UserDialogRecorder::Kind::Modal) {
            EXPECT_EQ(record.modalResult, QDialog::Accepted);
        }
    }
}

// The list keeps the numbers the check read, in normal form: a session could not reach
// "010.0.0.9" (and another tool would read it as 8.0.0.9).
TEST_F(MainWindowTest, AddAgentKeepsTheAddressInItsNormalForm)
{
    OpenWindow();
    // A case either has a kept form or a refusal message, never both.
    const struct {
        const char* typed;
        const char* kept;     // none when refused
        const char* refused;  // its message
    } cases[] = {
        {"10.2.2.010", "10.2.2.10", nullptr},
        {"010.0.0.9", "10.0.0.9", nullptr},
        {"1.2.3.04", "1.2.3.4", nullptr},
        {"08.1.1.1", "8.1.1.1", nullptr},
        {"256.1.1.1", nullptr, "Failed. IP Address is wrong"},
        {" 1.2.3.4", nullptr, "Failed! IP Address cannot begin or end with a blank or hold a line break or control character"},
        {"1.2.3", nullptr, "Failed! IP Address is wrong"},
    };
    // All cases share one window and one list, so the count is taken again before each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears earlier messages so that only this case's messages are compared.
        recorder.Clear();
        const int before = AgentInfoList.Count();
        ScriptAddAgent(recorder, c.typed, "rack");
        form->MainMenuAddanAgentClick();
        if (c.kept) {
            EXPECT_TRUE(recorder.MessageTexts().isEmpty());
            ASSERT_EQ(AgentInfoList.Count(), before + 1);
            EXPECT_EQ(AgentInfoList.At(before)->IPAddress, c.kept);
            EXPECT_EQ(form->AgentList->item(before)->text(), QString(c.kept) + "(rack)");
            // The SNMP default agent gets the normal form as well, not the typed text.
            EXPECT_EQ(SnmpAgentIP(), c.kept);
        } else {
            // A refusal raises exactly one message and adds nothing.
            EXPECT_EQ(recorder.MessageTexts(), QStringList{c.refused});
            EXPECT_EQ(AgentInfoList.Count(), before);
        }
    }
}

TEST_F(MainWindowTest, AddAgentRefusesTextsTheAgentFileCannotKeep)
{
    OpenWindow();
    // `which` indexes the four edits built inside the script.
    const struct {
        const char* field;
        int which;  // 0 address, 1 description, 2 read, 3 write community
        const char* text;
    } cases[] = {{"Read Community", 2, " public"},     {"Read Community", 2, "public "},
                 {"Write Community", 3, "pri\nvate"},  {"Write Community", 3, "pri\rvate"},
                 {"Read Community", 2, "\tpublic"},    {"Write Community", 3, " "},
                 {"Read Community", 2, "pub\x01lic"},  {"Write Community", 3, "private\x7f"},
                 {"IP Address", 0, " 10.0.0.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        recorder.Clear();
        // `c` is captured by reference; the script runs during the click below, while `c` is still
        // alive.
        recorder.ScriptModal([&c](QDialog& dialog) {
            auto& add = static_cast<TAddAgentDlg&>(dialog);
            add.FormShow();
            // A valid address, so only the field under test can cause the refusal.
            add.AgentIPAddress->setText("10.0.0.1");
            QLineEdit* edits[] = {add.AgentIPAddress, add.AgentIPAddressDescription, add.ReadCommunity,
                                  add.WriteCommunity};
            // fromLatin1 keeps the control bytes 0x01 and 0x7f as single characters.
            edits[c.which]->setText(QString::fromLatin1(c.text));
            add.OKBtn->click();
            return add.result();
        });
        form->MainMenuAddanAgentClick();
        // The message names the field that holds the bad text.
        EXPECT_EQ(recorder.MessageTexts(),
                  QStringList{QString("Failed! ") + c.field +
                              " cannot begin or end with a blank or hold a line break or control character"});
        // No case adds an agent.
        EXPECT_EQ(AgentInfoList.Count(), 0);
    }
    // A description may have blanks around it (the one offered ends with one), not a line break.
    for (const char* text : {"rack\n1", "rack\t1"}) {
        SCOPED_TRACE(text);
        recorder.Clear();
        ScriptAddAgent(recorder, "10.0.0.1", QString::fromLatin1(text));
        form->MainMenuAddanAgentClick();
        EXPECT_EQ(recorder.MessageTexts(),
                  QStringList{"Failed! Description cannot hold a line break or control character"});
    }
    EXPECT_EQ(form->AgentList->count(), 0);
}

TEST_F(MainWindowTest, AgentsWithAWrongAddressInTheFileAreLeftOutAndNamed)
{
    WriteFile(agentFile, AgentFileText({{"-V", "option"}, {"10.0.0.2", "good"}, {"", "empty"}, {"10..0.1", "odd"}}));
    OpenWindow();
    ASSERT_EQ(AgentInfoList.Count(), 1);
    EXPECT_EQ(AgentInfoList.At(0)->IPAddress, "10.0.0.2");
    ASSERT_EQ(form->AgentList->count(), 1);
    EXPECT_EQ(form->AgentList->item(0)->text(), "10.0.0.2(good)");
    // One message names the skipped entries by their keys, IPAddress1, IPAddress3 and IPAddress4,
    // which follow their places in the file, not their addresses.
    EXPECT_EQ(recorder.MessageTexts(),
              QStringList{"These agents of " + QString::fromStdString(agentFile) +
                          " have a wrong IP address and were left out: IPAddress1, IPAddress3, IPAddress4. Save Agent "
                          "Configuration keeps their entries in the file as they are, to be mended there."});
}

TEST_F(MainWindowTest, AnAgentFileThatIsNoRegularFileOfItsSizeIsNotLoadedAndNotReplacedUnlessTheOperatorSaysSo)
{
    // Filled by the `untouched` checks, which capture it by reference.
    struct stat info {};
    const struct {
        const char* name;
        // Answers false when the path could not be made, which stops the case.
        std::function<bool(const std::string& path)> make;
        const char* reason;
        std::function<bool()> untouched;  // the path is still what `make` made
        bool replaceable;                 // else never written: no question, the save refuses it
    } cases[] = {
        {"a link to an endless device", [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; },
         "it is not a regular file", [&] { return lstat(agentFile.c_str(), &info) == 0 && S_ISLNK(info.st_mode); }, false},
        {"a pipe no one writes", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
         "it is not a regular file", [&] { return lstat(agentFile.c_str(), &info) == 0 && S_ISFIFO(info.st_mode); }, false},
        {"a file far larger than any agent list",
         [](const std::string& path) { return truncate((WriteFile(path, "[AgentList]\n"), path.c_str()), 64 << 20) == 0; },
         "it is too large", [&] { return lstat(agentFile.c_str(), &info) == 0 && info.st_size == (64 << 20); }, true},
    };
    // Each case opens its own window and closes it at its end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Clear();
        ::unlink(agentFile.c_str());
        ASSERT_TRUE(c.make(agentFile));
        OpenWindow();
        EXPECT_EQ(AgentInfoList.Count(), 0);
        EXPECT_EQ(form->AgentList->count(), 0);
        // The load messages quote the file name.
        const QString file = "\"" + QString::fromStdString(agentFile) + "\"";
        // A link or pipe is never written: each save is refused without a question.
        if (!c.replaceable) {
            EXPECT_EQ(recorder.MessageTexts(), QStringList{file + " is not loaded: " + c.reason +
                                                           ". Save Agent Configuration does not write it."});
            // A second save is refused in the same way, so the first refusal changed nothing.
            for (int save = 0; save < 2; ++save) {
                recorder.Clear();
                recorder.ScriptAnswer(Answer::Yes);
                form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
                EXPECT_EQ(recorder.MessageTexts(),
                          QStringList{"Unable to write to " + QString::fromStdString(agentFile) + ": " + c.reason + "."});
                // The link or pipe itself is still at the path.
                EXPECT_TRUE(c.untouched());
            }
            // Closes this case's window before the next case makes its own.
            CloseWindow();
            continue;
        }
        EXPECT_EQ(recorder.MessageTexts(), QStringList{file + " is not loaded: " + c.reason +
                                                       ". Save Agent Configuration will ask before it replaces the file."});

        // The question each save asks while the file has not been replaced.
        const QString question =
            file + " was not loaded: " + c.reason + ". Saving replaces it, and what it holds is lost. Replace it?";
        recorder.Clear();
        // Answering No leaves the file as it was.
        recorder.ScriptAnswer(Answer::No);
        form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
        EXPECT_EQ(recorder.MessageTexts(), QStringList{question});
        // The file is still 64 << 20 bytes long.
        EXPECT_TRUE(c.untouched());

        recorder.Clear();
        recorder.ScriptAnswer(Answer::Yes);
        form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
        // Yes gives the question followed by the confirmation.
        EXPECT_EQ(recorder.MessageTexts(), (QStringList{question, "Agent information saved."}));
        ASSERT_EQ(lstat(agentFile.c_str(), &info), 0);
        // The large file has been replaced by a regular file the program wrote.
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // Nothing was loaded, so the replacement lists no agents.
        EXPECT_NE(ReadFile(agentFile).find("AgentCount=0"), std::string::npos);
        // Once replaced, the file is the program's own: the next save asks nothing.
        recorder.Clear();
        form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
        EXPECT_EQ(recorder.MessageTexts(), QStringList{"Agent information saved."});
        CloseWindow();
    }
    ::unlink(agentFile.c_str());
}

TEST_F(MainWindowTest, AgentsBeyondTheMostTheProgramKeepsAreCountedAndNotLostBySavingUnlessTheOperatorSaysSo)
{
    // All entries of the file use this one device's address.
    AddDevice("KWO_S_DC", "127.0.0.2");  // answers the reachability poller
    const struct {
        int beyond;
        const char* loaded;  // the end of the load's message
        const char* lost;    // the heart of the question
    } cases[] = {
        {5, "5 were not loaded", "lists 5 agents that were not loaded. Saving replaces the file, and they are lost."},
        {1, "1 was not loaded", "lists 1 agent that was not loaded. Saving replaces the file, and it is lost."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beyond);
        recorder.Clear();
        std::vector<std::pair<std::string, std::string>> agents;
        // 4096 + beyond entries, each described by its place in the file, from "rack 1" upward.
        for (int n = 1; n <= 4096 + c.beyond; ++n)
            agents.emplace_back("127.0.0.2", "rack " + std::to_string(n));
        // Kept to compare the file byte for byte after the refused save.
        const std::string text = AgentFileText(agents);
        WriteFile(agentFile, text);
        OpenWindow();
        // Only the first 4096 are loaded; row 4095, the last one kept, is the 4096th entry.
        ASSERT_EQ(AgentInfoList.Count(), 4096);
        EXPECT_EQ(form->AgentList->item(4095)->text(), "127.0.0.2(rack 4096)");
        const QString file = "\"" + QString::fromStdString(agentFile) + "\"";
        // The count sets the wording: 5 "were not loaded", 1 "was not loaded".
        EXPECT_EQ(recorder.MessageTexts(),
                  QStringList{file + " lists more agents than the program keeps (4096): " + c.loaded +
                              ". Save Agent Configuration will ask before it replaces the file."});

        const QString question = file + " " + c.lost + " Replace it?";
        recorder.Clear();
        recorder.ScriptAnswer(Answer::No);
        form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
        EXPECT_EQ(recorder.MessageTexts(), QStringList{question});
        // Answering No leaves the file byte for byte as written.
        EXPECT_EQ(ReadFile(agentFile), text);

        recorder.Clear();
        recorder.ScriptAnswer(Answer::Yes);
        form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
        EXPECT_EQ(recorder.MessageTexts(), (QStringList{question, "Agent information saved."}));
        // Saving writes only the 4096 agents that were kept.
        EXPECT_NE(ReadFile(agentFile).find("AgentCount=4096"), std::string::npos);
        CloseWindow();
    }
}

TEST_F(MainWindowTest, DeleteAgent)
{
    WriteFile(agentFile, AgentFileText({{"10.0.0.1", "a"}, {"10.0.0.2", "b"}, {"10.0.0.3", "c"}}));
    OpenWindow();

    // Without a selected row, Delete asks for one and removes nothing.
    form->MainMenuDeleteanAgentClick();
    EXPECT_EQ(recorder.MessageTexts(), QStringList{"Please select an agent to delete."});

    form->AgentList->SelectRow(1);
    recorder.Clear();
    // The confirmation is answered No, so all three agents stay.
    recorder.ScriptAnswer(Answer::No);
    form->MenuItem("PopupMenuDeleteanAgent")->trigger();
    EXPECT_EQ(recorder.MessageTexts(), QStringList{"Are you sure you want to delete this agent?"});
    EXPECT_EQ(AgentInfoList.Count(), 3);

    // The second agent is current; the status bar shows it.
    SetCurrentAgent({"10.0.0.2", "public", "private"});
    // The current agent and its panels are set directly here rather than by a click.
    form->SetPanelText(0, "10.0.0.2");
    form->SetPanelText(1, "b");
    form->SetPanelText(2, "Connected");
    recorder.ScriptAnswer(Answer::Yes);
    // Deletes through the main menu this time, removing selected row 1.
    form->MenuItem("MainMenuDeleteanAgent")->trigger();
    ASSERT_EQ(AgentInfoList.Count(), 2);
    EXPECT_EQ(AgentInfoList.At(1)->IPAddress, "10.0.0.3");
    EXPECT_EQ(form->AgentList->item(1)->text(), "10.0.0.3(c)");
    // No other agent becomes selected in its place; the current agent, the status bar and the
    // pop-up stay as they were.
    EXPECT_EQ(form->AgentList->SelectedRow(), -1);
    EXPECT_EQ(form->AgentList->PopupMenu(), form->UnselectedAgentListPopupMenu);
    EXPECT_EQ(CurrentAgentIP(), "10.0.0.2");
    EXPECT_EQ(form->PanelText(0), "10.0.0.2");
    EXPECT_EQ(form->PanelText(1), "b");
    EXPECT_EQ(form->PanelText(2), "Connected");
    // So a second Delete asks for a choice instead of taking the next agent.
    recorder.Clear();
    form->MainMenuDeleteanAgentClick();
    EXPECT_EQ(recorder.MessageTexts(), QStringList{"Please select an agent to delete."});
    ASSERT_EQ(AgentInfoList.Count(), 2);
    recorder.Clear();

    // Saved: count 2, the remaining agents in order, the old third key still there.
    form->MenuItem("PopupMenuUnselectedSaveAgentConfiguration")->trigger();
    EXPECT_EQ(recorder.MessageTexts(), QStringList{"Agent information saved."});
    // Reads the saved file back through the program's own reader.
    const auto saved = ReadAgentFile(agentFile);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1]->IPAddress, "10.0.0.3");
    EXPECT_NE(ReadFile(agentFile).find("IPAddress3=10.0.0.3"), std::string::npos);
}

TEST_F(MainWindowTest, SaveThatFailsSaysSo)
{
    // The folder "absent" is never made, so the save cannot create the file; this is set before
    // OpenWindow so that the window uses it.
    agentFile = folder.filePath("absent/kwo.INI").toStdString();
    OpenWindow();
    form->MenuItem("MainMenuSaveAgentConfiguration")->trigger();
    EXPECT_EQ(recorder.MessageTexts(),
              QStringList{QString::fromStdString("Unable to write to " + agentFile + ": No such file or directory.")});
}

// ---- Reachability ------------------------------------------------------------------------------

TEST_F(MainWindowTest, PollerMarksAnsweringAndSilentAgents)
{
    AddDevice("KWO_M_AC", "127.0.0.2");
    Silence(AddDevice("KWO_S_DC", "127.0.0.3"));
    WriteFile(agentFile, AgentFileText({{"127.0.0.3", "silent"}, {"127.0.0.2", "answers"}}));
    OpenWindow();
    ASSERT_TRUE(WaitForPollerPass());

    // Image 1 marks the agent that did not answer and image 0 the one that did, which matches the
    // image 1 every row shows before the first pass.
    EXPECT_EQ(ImageOfRow(0), 1);
    EXPECT_EQ(ImageOfRow(1), 0);
    EXPECT_EQ(AgentInfoList.At(0)->Online.load(), 0);
    EXPECT_EQ(AgentInfoList.At(1)->Online.load(), 1);

    // The probes named their agents and left the default agent alone.
    EXPECT_EQ(SnmpAgentIP(), "");
    const auto requests = devices[0]->Log();
    ASSERT_FALSE(requests.empty());
    // The probes use the read community the agent file lists.
    EXPECT_EQ(requests[0].community, "public");

    // The selected agent going silent: "Connection lost" and the device menus off at the next pass.
    form->AgentList->SelectRow(1);
    form->SetDeviceMenus(true);
    Silence(*devices[0]);
    // Calls the timer's slot directly instead of moving the clock on.
    form->PollingThreadTimerTimer();
    // The poller must be resumed before a finished pass can be waited for; otherwise the previous
    // pass would count.
    ASSERT_TRUE(WaitFor([this] { return !form->PollingThread()->Suspended(); }));
    ASSERT_TRUE(WaitForPollerPass());
    EXPECT_EQ(ImageOfRow(1), 1);
    EXPECT_EQ(form->PanelText(2), "Connection lost");
    EXPECT_TRUE(DeviceMenusDisabled(*form));
}

// Both pollers are resumed every 30 seconds of the program's clock; the reachability poller then
// probes its agents again.
TEST_F(MainWindowTest, ThePollersAreResumedEveryThirtySeconds)
{
    devicesim::Agent& device = AddDevice("KWO_M_AC", "127.0.0.2");
    WriteFile(agentFile, AgentFileText({{"127.0.0.2", "answers"}}));
    OpenWindow();
    ASSERT_TRUE(WaitForPollerPass());
    int reachabilityTicks = 0;
    int ledTicks = 0;
    // Counts each timer's firings through its timeout signal.
    QObject::connect(form->PollingThreadTimer, &platform::ui::ProgramTimer::timeout, [&] { ++reachabilityTicks; });
    QObject::connect(form->PollingLedThreadTimer, &platform::ui::ProgramTimer::timeout, [&] { ++ledTicks; });
    // Empties the log so that only requests from the coming pass are counted.
    device.ClearLog();

    // One millisecond short of 30 seconds: neither timer fires, and the poller stays suspended.
    clock->Advance(std::chrono::milliseconds(29999));
    QCoreApplication::processEvents();
    EXPECT_EQ(reachabilityTicks, 0);
    EXPECT_EQ(ledTicks, 0);
    EXPECT_TRUE(form->PollingThread()->Suspended());
    // The last millisecond makes each timer fire once.
    clock->Advance(std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(reachabilityTicks, 1);
    EXPECT_EQ(ledTicks, 1);
    ASSERT_TRUE(WaitForPollerPass());
    // This pass's probe: one GET of sysDescr.0 (no agent is selected, so the LED poller asks nothing).
    const auto requests = device.Log();
    ASSERT_EQ(requests.size(), 1u);
    // The single request is a GET.
    EXPECT_EQ(requests[0].pduType, snmp::pdu::GetRequest);
}

TEST_F(MainWindowTest, AgentDeletedDuringAPassKeepsOtherIconsRight)
{
    AddDevice("KWO_M_AC", "127.0.0.2");
    Silence(AddDevice("KWO_S_DC", "127.0.0.3"));
    WriteFile(agentFile, AgentFileText({{"127.0.0.3", "silent"}, {"127.0.0.2", "answers"}}));
    OpenWindow();
    // While the silent first agent is probed, delete it.
    form->AgentList->SelectRow(0);
    recorder.ScriptAnswer(Answer::Yes);
    form->MainMenuDeleteanAgentClick();
    ASSERT_TRUE(WaitForPollerPass());
    ASSERT_EQ(form->AgentList->count(), 1);
    // The remaining agent, now in row 0, shows image 0 although the rows moved during the pass.
    EXPECT_EQ(ImageOfRow(0), 0);
}

// ---- Selection and detection -------------------------------------------------------------------

TEST_F(MainWindowTest, LeftClickMakesTheAgentCurrentAndDetectsItsModel)
{
    AddDevice("KWO_M_AC", "127.0.0.2");
    AddDevice("KWO_VOVE_L_DC", "127.0.0.3");
    WriteFile(agentFile, AgentFileText({{"127.0.0.2", "m-ac"}, {"127.0.0.3", "vove"}}));
    OpenWindow();
    ASSERT_TRUE(WaitForPollerPass());

    // A left click on the second row, the 48-port model.
    ClickRow(1);
    // At once: panels, current agent, defaults, cache reload; the model follows from the detector.
    EXPECT_EQ(form->PanelText(0), "127.0.0.3");
    EXPECT_EQ(form->PanelText(1), "vove");
    EXPECT_EQ(form->PanelText(2), "Connected");
    EXPECT_EQ(CurrentAgentIP(), "127.0.0.3");
    EXPECT_EQ(SnmpAgentIP(), "127.0.0.3");
    EXPECT_EQ(SnmpReadCommunity(), "public");
    // The cache is marked for reload when a new agent becomes current.
    EXPECT_EQ(PortPvcCache.Dirty, 1);
    EXPECT_EQ(form->AgentList->PopupMenu(), form->SelectedAgentListPopupMenu);
    EXPECT_TRUE(DeviceMenusDisabled(*form));  // the model is not known yet

    // Detections() counts finished detections; this is the first.
    ASSERT_TRUE(WaitFor([this] { return form->DslamThread()->Detections() == 1; }));
    EXPECT_EQ(CurrentDeviceModel(), "KWO_VOVE_L_DC");
    EXPECT_EQ(PortCount(), 48);
    // The UI thread enables them once it has the model (the detection's step or the LED check).
    EXPECT_TRUE(WaitFor([this] { return DeviceMenusEnabled(*form); }));
    for (QAction* item : form->ThreeUplinkItems())
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();

    // A two-uplink model takes the fourteen items away again.
    ClickRow(0);
    ASSERT_TRUE(WaitFor([this] { return form->DslamThread()->Detections() == 2; }));
    EXPECT_EQ(CurrentDeviceModel(), "KWO_M_AC");
    EXPECT_EQ(PortCount(), 24);
    EXPECT_TRUE(WaitFor([this] { return DeviceMenusEnabled(*form); }));
    for (QAction* item : form->ThreeUplinkItems())
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();

    // A trap of the three-uplink device, no longer current, names its ports by its own model:
    // its first line (interface 6) is port-1, not the current model's port-2.
    const snmp::VarBind linkDown = {snmp::Oid{1, 3, 6, 1, 2, 1, 2, 2, 1, 8, 6}, snmp::AsnValue::MakeInteger(2)};
    // The first argument holds the sender's four address bytes, which the expected text prints; 2
    // is the generic link-down trap number of SNMPv1. The same interface is port-1 on the 48-port
    // model and port-2 on the 24-port model.
    EXPECT_EQ(TrapAlarmTexts(std::string("\x7f\x00\x00\x03", 4), 2, {linkDown}),
              std::vector<std::string>{"IP:127.0.0.3    port-1 Link Down"});
    EXPECT_EQ(TrapAlarmTexts(std::string("\x7f\x00\x00\x02", 4), 2, {linkDown}),
              std::vector<std::string>{"IP:127.0.0.2    port-2 Link Down"});
}

TEST_F(MainWindowTest, KeysAndRightClickOnlyMoveTheSelection)
{
    AddDevice("KWO_M_AC", "127.0.0.2");
    AddDevice("KWO_S_AC", "127.0.0.3");
    WriteFile(agentFile, AgentFileText({{"127.0.0.2", "first"}, {"127.0.0.3", "second"}, {"127.0.0.4", "third"}}));
    OpenWindow();
    // Makes the first agent current and waits for its detection, so that the count below starts
    // from 1.
    ClickRow(0);
    ASSERT_TRUE(WaitFor([this] { return form->DslamThread()->Detections() == 1; }));

    form->AgentList->setFocus();
    // The arrow key moves the selection to row 1 without making that agent current.
    QTest::keyClick(form->AgentList, Qt::Key_Right);
    EXPECT_EQ(form->AgentList->SelectedRow(), 1);
    EXPECT_EQ(form->PanelText(0), "127.0.0.2");  // the current agent's, not the highlighted one's
    EXPECT_EQ(CurrentAgentIP(), "127.0.0.2");

    // A right click also only selects.
    ClickRow(2, Qt::RightButton);
    EXPECT_EQ(form->AgentList->SelectedRow(), 2);
    EXPECT_EQ(CurrentAgentIP(), "127.0.0.2");
    EXPECT_EQ(SnmpAgentIP(), "127.0.0.2");
    // Gives any queued detection a chance to run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->DslamThread()->Detections(), 1);

    // A click on empty space deselects and changes nothing else.
    QTest::mouseClick(form->AgentList->viewport(), Qt::LeftButton, {},
                      QPoint(form->AgentList->viewport()->width() - 3, form->AgentList->viewport()->height() - 3));
    EXPECT_EQ(form->AgentList->SelectedRow(), -1);
    EXPECT_EQ(form->AgentList->PopupMenu(), form->UnselectedAgentListPopupMenu);
    EXPECT_EQ(CurrentAgentIP(), "127.0.0.2");
}

TEST_F(MainWindowTest, QuickClicksWhileDetectingCauseExactlyOneMoreDetection)
{
    AddDevice("KWO_L_DC", "127.0.0.2");
    AddDevice("KWO_M_DC", "127.0.0.3");
    AddDevice("KWO_S_DC", "127.0.0.4");
    WriteFile(agentFile, AgentFileText({{"127.0.0.2", "l"}, {"127.0.0.3", "m"}, {"127.0.0.4", "s"}}));
    OpenWindow();

    // Starts the first detection.
    ClickRow(0);
    // The detector has its answer and waits for the UI thread, which does not run meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (CurrentDeviceModel() != "KWO_L_DC" && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(CurrentDeviceModel(), "KWO_L_DC");

    // Three clicks arrive while the first result is still waiting; the last one, on row 1, decides
    // the model.
    ClickRow(1);
    ClickRow(2);
    ClickRow(1);
    // The three clicks together cause exactly one more detection, for two in all.
    ASSERT_TRUE(WaitFor([this] { return form->DslamThread()->Detections() == 2; }));
    // A 300 ms wait that must time out, which shows that no third detection starts.
    EXPECT_FALSE(WaitFor([this] { return form->DslamThread()->Detections() > 2; }, std::chrono::milliseconds(300)));
    EXPECT_EQ(CurrentDeviceModel(), "KWO_M_DC");
}

TEST_F(MainWindowTest, DetectionOfEveryModelRow)
{
    // One device whose object id is changed for each case.
    devicesim::Agent& device = AddDevice("KWO_L_DC", "127.0.0.2");
    OpenWindow();
    // Sets the default agent directly, with no click, so each detection is requested by hand.
    SetSnmpDefaultAgent({"127.0.0.2", "public", "private"});
    // The program's enterprise arc under the private enterprises branch 1.3.6.1.4.1.
    const std::string enterprise = std::string("1.3.6.1.4.1.") + snmp::EnterpriseNumber;
    const struct {
        std::string objectId;
        const char* model;
        int32_t ports;
    } cases[] = {
        {enterprise + ".1300.11", "KWO_L_DC", 48},       {enterprise + ".1300.12", "KWO_L_AC", 48},
        {enterprise + ".1300.13", "KWO_M_DC", 24},       {enterprise + ".1300.14", "KWO_M_AC", 24},
        {enterprise + ".1300.15", "KWO_S_DC", 16},       {enterprise + ".1300.16", "KWO_S_AC", 16},
        {enterprise + ".1300.19", "KWO_VOVE_L_AC", 48},  {enterprise + ".1300.200", "KWO_VOVE_L_AC", 48},
        {enterprise + ".1300.201", "KWO_VOVE_L_DC", 48}, {enterprise + ".1300.202", "KWO_VOVE_M_AC", 24},
        {enterprise + ".1300.203", "KWO_VOVE_M_DC", 24}, {enterprise + ".1300.17", "UNKNOWN", 0},
        {"1.3.6.1.4.1.9.1300.11", "UNKNOWN", 0},
    };
    int detections = 0;
    for (const auto& c : cases) {
        // Sets the standard sysObjectID.0, which the detector reads to choose the model.
        device.Mib().Set(devicesim::ParseOid("1.3.6.1.2.1.1.2.0"),
                         snmp::AsnValue::MakeOid(devicesim::ParseOid(c.objectId)));
        form->DslamThread()->RequestDetection();
        // The expected count moves in step with each request, so every wait wants exactly one more
        // detection.
        ++detections;
        ASSERT_TRUE(WaitFor([&] { return form->DslamThread()->Detections() == detections; }));
        EXPECT_EQ(CurrentDeviceModel(), c.model) << c.objectId;
        EXPECT_EQ(PortCount(), c.ports) << c.objectId;
    }

    // A known model is set first, so that the silent device's detection shows a reset to "UNKNOWN"
    // with 0 ports rather than a value left over.
    SetCurrentDevice("KWO_L_DC", 48);
    Silence(device);
    form->DslamThread()->RequestDetection();
    ASSERT_TRUE(WaitFor([&] { return form->DslamThread()->Detections() == detections + 1; }));
    EXPECT_EQ(CurrentDeviceModel(), "UNKNOWN");
    EXPECT_EQ(PortCount(), 0);
}

// ---- About and Exit ----------------------------------------------------------------------------

TEST_F(MainWindowTest, AboutBox)
{
    OpenWindow();
    // Fills the About box and accepts it without clicking any button.
    recorder.ScriptModal([](QDialog& dialog) {
        static_cast<TAboutBox&>(dialog).FormShow();
        return int(QDialog::Accepted);
    });
    // The Help menu item opens the About box, as the record's dialog name shows.
    form->MenuItem("MainMenuHelp")->trigger();
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_EQ(recorder.Records()[0].dialogName, "AboutBox");
    EXPECT_EQ(AboutBox->Version->text(), "Version          : 2.0.3");
    EXPECT_EQ(AboutBox->ReleaseDate->text(), "Release date : 2010/12/10");
    EXPECT_EQ(AboutBox->ProductName->text(), "LCT Name    : KWO");
    EXPECT_EQ(AboutBox->size(), QSize(286, 195));
    EXPECT_EQ(AboutBox->OKButton->text(), "&Exit");
    // Each of these widgets exists but stays hidden.
    for (QWidget* hidden : std::initializer_list<QWidget*>{AboutBox->GetTest, AboutBox->TEST_OID, AboutBox->SetValue,
                                                          AboutBox->SetTest, AboutBox->getCPEbBtn, AboutBox->Button1,
                                                          AboutBox->Button2})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
}

TEST_F(MainWindowTest, ClosingAsksFirst)
{
    OpenWindow();
    recorder.ScriptModal([](QDialog& dialog) {
        auto& exit = static_cast<TExitEMSDlg&>(dialog);
        exit.FormShow();
        EXPECT_EQ(exit.Tlabel1->text(), "Are you sure to exit KWO?");
        // Cancel leaves the exit dialog with a result that keeps the window open.
        exit.CancelBtn->click();
        return exit.result();
    });
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());

    // Closing the dialog by its close box returns Rejected without any button, and this too keeps
    // the window.
    recorder.ScriptModal([](QDialog&) { return int(QDialog::Rejected); });  // the close box
    EXPECT_FALSE(form->close());

    // Clears the selection, then adds an agent so that the list differs from the file.
    form->AgentList->SelectRow(-1);
    ScriptAddAgent(recorder, "10.1.1.1");
    form->MainMenuAddanAgentClick();
    recorder.ScriptModal([](QDialog& dialog) {
        // OK confirms the exit.
        static_cast<TExitEMSDlg&>(dialog).OKBtn->click();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(form->close());
    // The confirmation is recorded in ExitConfirmed.
    EXPECT_EQ(ExitConfirmed, 1);
    // Nothing is saved on the way out.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(agentFile)));
}

}  // namespace
