// The profile editor and the management dialog's buttons: the checks in their order, the rate
// rounding, name order, duplicates, deletion, and the file after each change.

#include <functional>
#include <ostream>

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/UpDown.h"
#include "tests/ElementOf.h"
#include "tests/line/DynamicProfileTest.h"

namespace {

using EditorTest = DynamicProfileTest;

// Tests the dynamic profile editor and the management dialog's Add, Modify, View and Delete
// buttons against the profile list, the grid and the profile file. The editor opens as a modal
// dialog, so each test first scripts it: a callback fills numbered fields, presses the action
// button, and returns the editor's result as the modal result. Only after that script is in place
// is the manager's button called. Each test then compares the user messages, the grid and list
// names, the cells, and the file bytes.
void SetField(TAddProfileDialog& editor, int k, const QString& text)
{
    QWidget* control = editor.FieldControl(k);
    // A text that is not in the combo gives index -1, which clears the selection.
    if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(list->findText(text));
    else
        qobject_cast<QLineEdit*>(control)->setText(text);
}

// Opens the editor from Add, lets `fill` change its fields, presses its action button and
// closes it as the operator would after a refusal.
void AddThrough(platform::ui::UserDialogRecorder& user, TLCTDynamicProfileManagementDialog& manager,
                std::function<void(TAddProfileDialog&)> fill)
{
    // The script is registered before AddBtnClick, the call that opens the editor.
    user.ScriptModal([fill](QDialog& dialog) {
        auto& editor = static_cast<TAddProfileDialog&>(dialog);
        fill(editor);
        // The action button is pressed through RunHandler, and only then is the editor's result
        // handed back.
        platform::ui::RunHandler([&editor] { editor.ButtonClick(); });
        return editor.result();
    });
    manager.AddBtnClick();
}

std::function<void(TAddProfileDialog&)> Named(const QString& name, std::function<void(TAddProfileDialog&)> more = {})
{
    // The name and description are set first, so the empty-field checks pass; then `more` changes
    // any further fields.
    return [name, more](TAddProfileDialog& editor) {
        SetField(editor, 1, name);
        SetField(editor, 2, "description");
        if (more)
            more(editor);
    };
}

struct CheckCase {
    const char* what;
    // Field numbers are one-based, as SetField takes them.
    std::vector<std::pair<int, const char*>> fields;  // field number, text
    const char* message;
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

class EditorCheckTest : public DynamicProfileTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(EditorCheckTest, RefusesWithItsMessageAndStoresNothing)
{
    manager->FormShow();
    // The name and description are filled so that each case fails only on the check it names; the
    // case's own fields may override them.
    AddThrough(user, *manager, [](TAddProfileDialog& editor) {
        SetField(editor, 1, "p");
        SetField(editor, 2, "d");
        for (const auto& [k, text] : GetParam().fields)
            SetField(editor, k, QString::fromUtf8(text));
    });
    // Exactly one message is shown: the first check that fails.
    EXPECT_EQ(user.MessageTexts(), QStringList{QString::fromLatin1(GetParam().message)});
    EXPECT_TRUE(DynamicProfileList().empty());
    EXPECT_EQ(manager->CountProfileRows(), 0);
    // A refused add leaves the file empty.
    EXPECT_EQ(FileBytes(), "");
}

// Order matters in the first two cases: a "default" name is refused before the empty description
// is noticed, and an empty name is refused before an empty description. Field 14 has two limits:
// 901 gives the 0~900 message, while 16384 and -1 give the 0~16383 one.
INSTANTIATE_TEST_SUITE_P(
    Checks, EditorCheckTest,
    testing::Values(
        CheckCase{"default", {{1, "default"}, {2, ""}}, "The line profile's name can't be named \"default\"."},
        CheckCase{"name before description", {{1, ""}, {2, ""}}, "Profile name can't be empty."},
        CheckCase{"description", {{2, ""}}, "Profile description can't be empty."},
        CheckCase{"tab in the name", {{1, "a\tb"}}, "Profile name and description can't hold a tab, a line end or a character beyond one byte."},
        CheckCase{"adaptive minimum above maximum", {{16, "2000"}, {17, "1000"}}, "ATUC Minimum Rate is bigger than Maximum Rate."},
        CheckCase{"upshift time 901", {{14, "901"}}, "ATUC Minimum UpShift Time's value should be between 0~900."},
        CheckCase{"upshift time 16384", {{14, "16384"}}, "ATUC UpShift Time's value should be between 0~16383."},
        CheckCase{"upshift time -1", {{14, "-1"}}, "ATUC UpShift Time's value should be between 0~16383."},
        CheckCase{"ATU-R maximum 2785", {{27, "2785"}}, "ATUR Maximum TX Rate's value should be between 32~2800."},
        CheckCase{"entry above exit", {{35, "513"}}, "Entry Threshold Rate should be smaller than Exit Threshold Rate."},
        CheckCase{"hidden L2 ATPR", {{32, "311"}}, "Power Management Mode L2 ATPR's value is wrong."},
        CheckCase{"entry rate minimum time 899", {{36, "899"}}, "Power Management Mode L2 Entry Rate Minimum Time's value is wrong."},
        CheckCase{"not a number", {{9, "6x"}}, "'6x' is not a valid integer value"}));

TEST_F(EditorTest, AddsInNameOrderWithRatesRoundedUpAndSaves)
{
    Load({NewProfileTexts("a"), NewProfileTexts("c", "other")});
    // Settings that differ from both, so that the content test passes.
    AddThrough(user, *manager, Named("b", [](TAddProfileDialog& editor) {
                   // Rates are rounded up to a multiple of 32: 33 becomes 64, while 2784 is 87
                   // times 32 and stays.
                   SetField(editor, 16, "33");
                   SetField(editor, 27, "2784");
                   SetField(editor, 36, "65535");
               }));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Add success"});
    EXPECT_EQ(GridNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ListNames(), GridNames());
    // Grid rows count from 1: row 2 holds b with its rounded rate in column 16, and row 3 holds c,
    // numbered 3 in column 0.
    EXPECT_EQ(manager->Cell(3, 0), "3");
    EXPECT_EQ(manager->Cell(2, 16), "64");
    EXPECT_EQ(ElementOf(DynamicProfileList(), 1).AtucMinTxRate(), 64);
    EXPECT_EQ(ElementOf(DynamicProfileList(), 1).AturMaxTxRate(), 2784);
    // The texts vector is zero-based while field numbers start at 1, so fields 16, 27 and 36 sit
    // at indices 15, 26 and 35.
    auto b = NewProfileTexts("b", "description");
    b[15] = "64";
    b[26] = "2784";
    b[35] = "65535";
    EXPECT_EQ(FileBytes(), ProfileFileLine(NewProfileTexts("a")) + ProfileFileLine(b) +
                               ProfileFileLine(NewProfileTexts("c", "other")));

    // Upper-case letters sort before lower-case ones.
    AddThrough(user, *manager, Named("Z", [](TAddProfileDialog& editor) { SetField(editor, 9, "61"); }));
    EXPECT_EQ(GridNames(), (std::vector<std::string>{"Z", "a", "b", "c"}));
    EXPECT_EQ(ListNames(), GridNames());
}

TEST_F(EditorTest, TheRateUpDownsStepBy32AndWrapAtTheirLimits)
{
    struct Case {
        TUpDown* upDown;
        int field;
        const char* from;
        int direction;
        const char* shown;
    };
    // Each case steps one field from a set value. An up step at the top (28000 or 2784) shows 32,
    // and a down step from 32 in field 16 shows 28000.
    const Case cases[] = {
        {editor->UpDown1, 16, "32", +1, "64"},     {editor->UpDown1, 16, "28000", +1, "32"},
        {editor->UpDown1, 16, "32", -1, "28000"},  {editor->UpDown2, 17, "64", -1, "28000"},
        {editor->UpDown2, 17, "27968", +1, "28000"}, {editor->UpDown3, 26, "2784", +1, "32"},
        {editor->UpDown4, 27, "2752", +1, "2784"}, {editor->UpDown4, 27, "32", -1, "2784"},
    };
    for (const Case& c : cases) {
        SetField(*editor, c.field, c.from);
        c.upDown->Click(c.direction);
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor->FieldControl(c.field))->text(), c.shown)
            << c.field << " from " << c.from << " by " << c.direction;
    }
}

TEST_F(EditorTest, WithAFixedRateTheMinimumRatesTakeNoPartInTheSameSettings)
{
    // With a fixed rate the minimum rates take no part.
    Load({[] {
        // Index 5 is field 6, set to a fixed rate.
        auto texts = NewProfileTexts("f");
        texts[5] = "fixed";
        return texts;
    }()});
    // g differs from f only in its description and in a minimum rate that takes no part under a
    // fixed rate, so it is refused as the same.
    AddThrough(user, *manager, Named("g", [](TAddProfileDialog& editor) {
                   SetField(editor, 6, "fixed");
                   SetField(editor, 16, "64");
               }));
    EXPECT_EQ(user.MessageTexts(), QStringList{"The profile g is same with profile f. You can't add it."});
    EXPECT_EQ(ListNames(), std::vector<std::string>{"f"});
}

TEST_F(EditorTest, ADuplicateNameIsReportedBeforeTheSameContent)
{
    Load({NewProfileTexts("a")});
    // The first add is refused for its name, and the second for having the same settings as a
    // under a new name.
    AddThrough(user, *manager, Named("a"));
    AddThrough(user, *manager, Named("b"));
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Profile name is existed.Please rename it.",
                                                "The profile b is same with profile a. You can't add it."}));
    EXPECT_EQ(ListNames(), std::vector<std::string>{"a"});
}

TEST_F(EditorTest, ModifyRewritesTheSelectedRowAndKeepsTheOrder)
{
    Load({NewProfileTexts("a"), NewProfileTexts("b", "x"), NewProfileTexts("c", "y")});
    // Only a description that differs still counts as the same settings as another profile,
    // so the modification changes a setting as well.
    manager->StringGrid1SelectCell(1);
    // Row 1, profile a, is renamed to d and field 9 is set to 70, so that it differs from b and c.
    user.ScriptModal([](QDialog& dialog) {
        auto& editor = static_cast<TAddProfileDialog&>(dialog);
        SetField(editor, 1, "d");
        SetField(editor, 9, "70");
        editor.ButtonClick();
        return editor.result();
    });
    manager->ModifyBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Modify success"});
    // The renamed row is sorted again: d moves to the end, and the list follows the grid.
    EXPECT_EQ(GridNames(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(ListNames(), GridNames());
    // List index 2 and grid row 3 both hold d.
    EXPECT_EQ(ElementOf(DynamicProfileList(), 2).Field(9), 70);
    EXPECT_EQ(manager->Cell(3, 9), "70");
}

TEST_F(EditorTest, DeletingTheMiddleProfileMovesTheLastUp)
{
    Load({NewProfileTexts("a"), NewProfileTexts("b", "x"), NewProfileTexts("c", "y")});
    // Row 2 is b; the Yes answer is scripted before Delete asks for confirmation.
    manager->StringGrid1SelectCell(2);
    user.ScriptAnswer(platform::ui::Answer::Yes);
    manager->DeleteBtnClick();
    EXPECT_EQ(GridNames(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ListNames(), GridNames());
    // Row 3 is emptied rather than removed, since c moved up into row 2.
    EXPECT_EQ(manager->Cell(3, 0), "");
    EXPECT_EQ(manager->Cell(3, 1), "");
    EXPECT_EQ(FileBytes(), ProfileFileLine(NewProfileTexts("a")) + ProfileFileLine(NewProfileTexts("c", "y")));
}

TEST_F(EditorTest, ButtonsRefuseInTheirOrder)
{
    manager->FormShow();
    // With no profile loaded, Modify, View and Delete each refuse with the same message.
    manager->ModifyBtnClick();
    manager->ViewBtnClick();
    manager->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), (QStringList{"No data in database.", "No data in database.", "No data in database."}));

    Load({NewProfileTexts("default"), NewProfileTexts("Default", "x")});
    user.Clear();
    // Row 0 names no profile, and Delete and View refuse it with different messages.
    manager->StringGrid1SelectCell(0);
    manager->DeleteBtnClick();
    manager->ViewBtnClick();
    // Row 1 is "default", which Modify and Delete refuse; only the exact lower-case name is
    // protected, as row 2's "Default" is deleted below.
    manager->StringGrid1SelectCell(1);
    manager->ModifyBtnClick();
    manager->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), (QStringList{"Please select one data except default profile.",
                                                "Please click one data by mouse.", "Default profile can't be modify!",
                                                "Default profile can't be delete!"}));
    // The last profile deleted: the selection names an empty row.
    manager->StringGrid1SelectCell(2);
    user.ScriptAnswer(platform::ui::Answer::Yes);
    manager->DeleteBtnClick();
    user.Clear();
    // A second Delete on the now empty row 2 gets the same refusal as row 0.
    manager->DeleteBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Please select one data except default profile."});
    EXPECT_EQ(ListNames(), std::vector<std::string>{"default"});
}

// The editor opened while no management dialog lives: each of its handlers runs and ends
// without a profile to show or to store.
using EditorAloneTest = DeviceDialogTest;

TEST_F(EditorAloneTest, WithoutTheManagementDialogNoHandlerFails)
{
    DynamicProfileList().clear();
    // The editor is built on its own with the profile list cleared.
    GlobalDialog<TAddProfileDialog> alone{AddProfileDialog};
    const struct {
        const char* step;
        std::function<void(TAddProfileDialog&)> run;
    } steps[] = {
        {"show", [](TAddProfileDialog& e) { e.FormShow(); }},
        {"modify", [](TAddProfileDialog& e) { e.OpenModify(1); }},
        {"profile chosen", [](TAddProfileDialog& e) { e.AddProfileComboBoxChange(); }},
        {"modify pressed", [](TAddProfileDialog& e) { e.ButtonClick(); }},
        {"view", [](TAddProfileDialog& e) { e.OpenView(1); }},
        {"sort", [](TAddProfileDialog& e) { e.Button1Click(); }},
        {"add pressed", [](TAddProfileDialog& e) {
             e.CloseView();
             e.OpenAdd();
             SetField(e, 1, "new");
             SetField(e, 2, "description");
             e.ButtonClick();
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // RunHandler must report that each step ended without failing.
        EXPECT_TRUE(platform::ui::RunHandler([&] { step.run(*alone); }));
    }
    // Nothing reached the editor's profile combo, the list or the user.
    EXPECT_EQ(alone->AddProfileComboBox->count(), 0);
    EXPECT_TRUE(DynamicProfileList().empty());
    EXPECT_TRUE(user.MessageTexts().isEmpty());
}

}  // namespace
