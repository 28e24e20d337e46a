// Typing a MAC address: the colons that come by themselves, the Backspace that takes a colon
// along, the text cut at 17 characters, the character test and the octets sent.

#include <QLineEdit>

#include "dialogs/common/MacTyping.h"
#include "dialogs/filter/MacFields.h"
#include "tests/platform_ui/DialogTestHarness.h"

namespace {

struct TypingCase {
    const char* name;
    std::vector<const char*> keys;  // text typed, or "\b" for one Backspace
    const char* shown;
};

const TypingCase TypingCases[] = {
    {"ColonAfterEachPair", {"001a2b0304ff"}, "00:1a:2b:03:04:ff"},
    {"BackspaceTakesTheColonAlong", {"abc", "\b"}, "ab"},
    {"BackspaceAfterAPairTakesOnlyItsColon", {"ab", "cd", "\b"}, "ab:cd"},
    {"TypingGoesOnAfterABackspace", {"abc", "\b", "9"}, "ab:9"},
    {"NoEighteenthCharacter", {"001a2b0304ff7"}, "00:1a:2b:03:04:ff"},
};

// A key as the edit's key-down handler sees it, then what the key does to the text. (Key events
// through Qt would make its primary keyboard, which outlives the test application at exit.)
void Backspace(MacTyping& typing, QLineEdit& edit)
{
    typing.KeyDown(Qt::Key_Backspace);
    edit.backspace();
}

void Type(MacTyping& typing, QLineEdit& edit, const std::string& keys)
{
    for (char c : keys) {
        typing.KeyDown(QChar(c).toUpper().unicode());
        edit.insert(QString(QChar(c)));
    }
}

class MacTypingTest : public DialogTest, public ::testing::WithParamInterface<TypingCase> {};
class MacText : public DialogTest {};

TEST_P(MacTypingTest, ShowsWhatWasTyped)
{
    QLineEdit edit;
    edit.setMaxLength(MacTextLength);
    MacTyping typing(edit);
    for (const char* keys : GetParam().keys) {
        if (std::string(keys) == "\b")
            Backspace(typing, edit);
        else
            Type(typing, edit, keys);
    }
    EXPECT_EQ(edit.text().toStdString(), GetParam().shown);
    EXPECT_FALSE(typing.BackspacePressed());
}

INSTANTIATE_TEST_SUITE_P(Keys, MacTypingTest, ::testing::ValuesIn(TypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MacText, APastedTextLongerThan17IsCut)
{
    QLineEdit edit;  // no length limit of its own
    MacTyping typing(edit);
    edit.setText("00:1a:2b:03:04:ff:77");
    EXPECT_EQ(edit.text().toStdString(), "00:1a:2b:03:04:ff");
}

TEST_F(MacText, CharacterTestAndOctets)
{
    using filter::MacTextCheck;
    EXPECT_EQ(filter::CheckMacText("00:1a:2B:03:04:ff"), MacTextCheck::Valid);
    // Twelve digits without colons end before position 17: a wrong character, not a length.
    EXPECT_EQ(filter::CheckMacText("001a2b0304ff"), MacTextCheck::WrongCharacter);
    EXPECT_EQ(filter::CheckMacText("00:1a:2b:03:04:fg"), MacTextCheck::WrongCharacter);
    EXPECT_EQ(filter::CheckMacText("00:1a:2b:03:04:ff0"), MacTextCheck::WrongLength);
    // Colons are not tested for their place; 17 digits give pairs at positions 1-2, 4-5, ...
    EXPECT_EQ(filter::CheckMacText("00::a:2b:03:04:ff"), MacTextCheck::Valid);

    EXPECT_EQ(filter::MacOctets("00:1a:2B:03:04:ff"), std::string("\x00\x1a\x2b\x03\x04\xff", 6));
    EXPECT_EQ(filter::MacOctets("00::a:2b:03:04:ff"), std::string("\x00\x00\x2b\x03\x04\xff", 6));
    EXPECT_EQ(filter::MacOctets("0a1b2c3d4e5f60718"), std::string("\x0a\xb2\x3d\xe5\x60\x18", 6));
}

TEST_F(MacText, TheFirstWrongOpenFieldIsReported)
{
    QWidget form;  // the edits are the form's, as in a dialog: not hidden by themselves
    QLineEdit start(&form), end(&form), closed(&form);
    closed.setReadOnly(true);
    closed.setText("junk");
    start.setText("00:1a:2b:03:04:ff");
    end.setText("00:1a:2b:03:04");
    const filter::MacField fields[] = {{&closed, "Source MAC Address Start"},
                                       {&start, "Source MAC Address End"},
                                       {&end, "Destination MAC Address Start"}};
    EXPECT_FALSE(filter::ValidateMacFields(fields));
    EXPECT_EQ(user.MessageTexts(), QStringList{"Destination MAC Address Start is wrong"});
    EXPECT_EQ(end.cursorPosition(), end.text().size());
}

}  // namespace
