// The profile file: read whole into the grid and the list, written from the grid, and refused
// whole when it is not a file this program writes.

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>

#include <QFileInfo>

#include "tests/line/DynamicProfileTest.h"

namespace {

using FileTest = DynamicProfileTest;

// Tests the profile file that the management dialog reads on FormShow and writes on Save. The
// bytes of a loaded file must come back unchanged, lines ending in LF alone load like CRLF, and a
// missing file counts as an empty store. A path that is no regular file, or a file with any
// malformed line, is refused whole: the store is left empty and the file untouched. A save that
// cannot be written reports its reason and creates nothing elsewhere. Lines builds count lines
// named p100, p101 and so on, leaving every other field at the default texts.
std::string Lines(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += ProfileFileLine(NewProfileTexts("p" + std::to_string(100 + i)));
    return bytes;
}

TEST_F(FileTest, SavedRightAfterALoadTheFileKeepsItsBytes)
{
    // A 30-character name and a 100-character description with bytes above 0x7F, a "default"
    // profile, and lines out of name order.
    const std::string name30 = "N" + std::string(28, 'x') + "\xE9";
    const std::string description100 = std::string(99, 'd') + "\xFF";
    auto coded = NewProfileTexts("default", "plain adsl");
    coded[2] = "adsl";
    coded[4] = "adsl";
    coded[28] = "L3 Enable";
    const std::string bytes = ProfileFileLine(NewProfileTexts("zeta")) + ProfileFileLine(NewProfileTexts(name30, description100)) +
                              ProfileFileLine(coded);
    WriteFile(bytes);

    manager->FormShow();
    EXPECT_EQ(manager->CountProfileRows(), 3);
    // The lines keep file order in the grid and the list, not name order.
    EXPECT_EQ(GridNames(), (std::vector<std::string>{"zeta", name30, "default"}));
    ASSERT_EQ(ListNames(), GridNames());
    EXPECT_EQ(DynamicProfileList()[1].ProfileDescription, description100);
    EXPECT_EQ(manager->Cell(2, 2), description100);
    // The coded texts load as numbers: "adsl" in field 3 gives standard 4, and "L3 Enable" gives
    // power management state 1, against 3 for the default texts.
    EXPECT_EQ(DynamicProfileList()[2].Standard(), 4);
    EXPECT_EQ(DynamicProfileList()[2].Field(PsdMaskTypeField), 0);
    EXPECT_EQ(DynamicProfileList()[2].PowerManagementState(), 1);
    EXPECT_EQ(DynamicProfileList()[0].PowerManagementState(), 3);
    EXPECT_EQ(DynamicProfileList()[0].AtucMaxTxRate(), 28000);

    manager->SaveBtnClick();
    // Saving right after the load writes the same bytes, and no message is shown.
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_TRUE(user.MessageTexts().isEmpty()) << user.MessageTexts().join("|").toStdString();
}

TEST_F(FileTest, LinesEndingInLfAloneLoadLikeCrLf)
{
    std::string bytes = Lines(2);
    std::string lfOnly;
    // Every CR is dropped, so each line ends in LF alone; the save writes CRLF again.
    for (const char c : bytes)
        if (c != '\r')
            lfOnly += c;
    WriteFile(lfOnly);
    manager->FormShow();
    EXPECT_EQ(GridNames(), (std::vector<std::string>{"p100", "p101"}));
    EXPECT_EQ(ListNames(), GridNames());
    manager->SaveBtnClick();
    EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(FileTest, FortyEightLinesLoadAndAddIsRefused)
{
    WriteFile(Lines(48));
    manager->FormShow();
    EXPECT_EQ(manager->CountProfileRows(), 48);
    EXPECT_EQ(DynamicProfileList().size(), 48u);
    // At 48 profiles, Add is refused with the count in its message.
    manager->AddBtnClick();
    EXPECT_EQ(user.MessageTexts(), QStringList{"Amount of profile is 48. Please delete one before add one."});
}

TEST_F(FileTest, AMissingFileIsAnEmptyStoreAndSavesAsAnEmptyFile)
{
    Load({NewProfileTexts("a")});
    // The file is removed after Load wrote it, so FormShow finds nothing and drops the earlier
    // profile.
    ASSERT_TRUE(QFile::remove(folder.filePath("VER1.00_LineProfile.txt")));
    manager->FormShow();
    EXPECT_EQ(manager->CountProfileRows(), 0);
    EXPECT_TRUE(DynamicProfileList().empty());
    EXPECT_EQ(manager->Cell(1, 1), "");
    manager->SaveBtnClick();
    // Saving an empty store writes an empty file.
    EXPECT_EQ(FileBytes(), "");
}

TEST_F(FileTest, APathThatIsNoRegularFileIsRefusedAtOnce)
{
    const std::string path = QFile::encodeName(folder.filePath(ProfileFileName)).toStdString();
    // Reading through a link to /dev/zero would never end, and opening a FIFO that has no writer
    // blocks, so both must be refused before any read.
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"a link to an endless device", [&] { return symlink("/dev/zero", path.c_str()) == 0; }},
        {"a pipe no one writes", [&] { return mkfifo(path.c_str(), 0600) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.Clear();
        // Each pass loads an earlier profile first, so the refusal is seen to empty the store.
        Load({NewProfileTexts("earlier")});
        ::unlink(path.c_str());
        ASSERT_TRUE(c.make());
        manager->FormShow();
        EXPECT_EQ(user.MessageTexts(),
                  QStringList{"\"VER1.00_LineProfile.txt\" is not loaded: it is not a regular file."});
        EXPECT_EQ(manager->CountProfileRows(), 0);
        EXPECT_TRUE(DynamicProfileList().empty());
        ::unlink(path.c_str());
    }
}

// A save that cannot be written says so with its reason, and writes nothing anywhere else: a
// folder in the file's place, or the working directory removed under the program (not "/").
TEST_F(FileTest, ASaveThatCannotBeWrittenSaysWhyAndWritesNothingElsewhere)
{
    // No such file exists at the root beforehand, so finding one afterwards would mean a save
    // landed there.
    ASSERT_FALSE(QFileInfo::exists("/VER1.00_LineProfile.txt"));
    const QString gone = folder.filePath("gone");
    // In the first case the working directory is created, entered and removed, so a relative path
    // names no directory. In the second, the profile file is replaced by a folder of the same
    // name.
    const struct {
        const char* what;
        std::function<bool()> make;
        QString said;
    } cases[] = {
        {"the working directory removed",
         [&] { return QDir(folder.path()).mkdir("gone") && QDir::setCurrent(gone) && QDir(folder.path()).rmdir("gone"); },
         "Saved \"VER1.00_LineProfile.txt\" failed. No such file or directory."},
        {"a folder in its place",
         [&] { return QFile::remove(folder.filePath(ProfileFileName)) && QDir(folder.path()).mkdir(ProfileFileName); },
         "Saved \"VER1.00_LineProfile.txt\" failed. It is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load({NewProfileTexts("earlier")});
        user.Clear();
        ASSERT_TRUE(c.make());
        manager->SaveBtnClick();
        EXPECT_EQ(user.MessageTexts(), QStringList{c.said});
        // Each pass returns to the test folder, which the first case left.
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }
    // The folder that stood in the file's place is still a folder, and the removed directory was
    // not created again.
    EXPECT_TRUE(QFileInfo(folder.filePath(ProfileFileName)).isDir());
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_FALSE(QFileInfo::exists("/VER1.00_LineProfile.txt"));
}

struct BrokenFile {
    const char* what;
    std::string bytes;
};
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.what; }

class RefusedFileTest : public DynamicProfileTest, public testing::WithParamInterface<BrokenFile> {};

// A refused file leaves no profile in the store, says why, and is never written over: neither
// by a save nor by the save that follows an add.
TEST_P(RefusedFileTest, IsNotLoadedAndNotOverwritten)
{
    Load({NewProfileTexts("earlier")});
    ASSERT_EQ(DynamicProfileList().size(), 1u);
    WriteFile(GetParam().bytes);

    manager->FormShow();
    ASSERT_EQ(user.MessageTexts().size(), 1);
    EXPECT_TRUE(user.MessageTexts()[0].startsWith("\"VER1.00_LineProfile.txt\" is not loaded: "))
        << user.MessageTexts()[0].toStdString();
    EXPECT_EQ(manager->CountProfileRows(), 0);
    EXPECT_TRUE(DynamicProfileList().empty());
    EXPECT_EQ(manager->Cell(1, 1), "");

    // Add's editor, if it opens, is rejected; Save then runs, and the refused file's bytes must
    // still be there.
    user.ScriptModal([](QDialog&) { return int(QDialog::Rejected); });
    manager->AddBtnClick();
    manager->SaveBtnClick();
    EXPECT_EQ(FileBytes(), GetParam().bytes);
}

std::string WithField(int field, const std::string& text)
{
    auto texts = NewProfileTexts("x");
    // Field numbers are one-based and the texts zero-based: WithField(3, ...) replaces index 2.
    texts[static_cast<size_t>(field - 1)] = text;
    return ProfileFileLine(texts);
}

// The cases are: 49 lines, one over the 48-profile limit; 37 and 35 fields, one more and one fewer
// than the 36 the texts hold; text inserted before the final CRLF; a trailing empty line; a last
// line without its line end; an unknown standard; a number with a suffix; and an empty number.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    testing::Values(BrokenFile{"49 lines", Lines(49)},
                    BrokenFile{"37 fields", [] {
                                   auto texts = NewProfileTexts("x");
                                   texts.push_back("extra");
                                   return ProfileFileLine(texts);
                               }()},
                    BrokenFile{"35 fields", [] {
                                   auto texts = NewProfileTexts("x");
                                   texts.pop_back();
                                   return ProfileFileLine(texts);
                               }()},
                    BrokenFile{"text after the last tab", Lines(1).insert(Lines(1).size() - 2, "tail")},
                    BrokenFile{"empty line", Lines(1) + "\r\n"},
                    BrokenFile{"last line without line end", Lines(1) + "p2\tx\t"},
                    BrokenFile{"unknown standard", WithField(3, "ADSL")},
                    BrokenFile{"number that does not convert", WithField(17, "28k")},
                    BrokenFile{"empty number", WithField(9, "")}));

}  // namespace
