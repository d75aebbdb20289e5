// Saving a form to a file through the temporary and backup files, and reading one: the messages
// of every failure, and that the form already on disk is never lost.
#include "FormFileTesting.h"

#include "objects/ObjectRecordTesting.h"
#include "support/WithoutPermissionOverride.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace brimvale {
namespace {

using testing::FixturePath;
using Folder = testing::TempFolder;
using testing::ReadFileBytes;
using testing::WriteFileBytes;
using Strings = std::vector<std::string>;

// Each failed save below logs one line that starts with this prefix. What follows depends on the
// failure: a bare errno number, the strerror text, or a message naming the file, and the line then
// closes with ")".
constexpr const char* SaveErrorPrefix = "Brimvale: MessageBox(info): Fehler beim Speichern der Daten: (#";

// A text shorter than the prefix compares unequal and yields false instead of reading past its
// end.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

class FormFileSave : public testing::FormFileTest {
  protected:
    // The fixture's SaveToBytes output is kept in form: these are the exact bytes a successful
    // SaveToFile must leave in the target. Unchanged is then forced to false, so each test starts
    // dirty and can see whether the save sets it back.
    FormFileSave() {
        document.LoadFromFile(FixturePath("form-v11.zez"));
        form = Save();
        document.Unchanged = false;
    }

    // Saves and returns the log lines the save wrote.
    Strings SaveTo(const std::string& path, bool expectSuccess) {
        // The mark is taken before the save, so only this save's lines come back. EXPECT_EQ rather
        // than ASSERT lets the caller still check the log when the result is wrong.
        const size_t mark = Mark();
        EXPECT_EQ(document.SaveToFile(path), expectSuccess);
        return LogSince(mark);
    }

    // Compared byte for byte with the target after each successful save.
    std::string form; // what the document writes
    Folder folder;
};

// The older backup gives way to the form that was on disk, and the target gets the new bytes. The
// empty log means no message box was shown, and the two names alone show that the temporary file
// is gone.
TEST_F(FormFileSave, TheOldFormBecomesTheBackupAndTheNewOneTakesItsName) {
    const std::string target = folder.File("Zeugnis.zez");
    WriteFileBytes(target, "alt");
    WriteFileBytes(folder.File("Zeugnis.bak"), "älter");
    EXPECT_EQ(SaveTo(target, true), Strings{});
    EXPECT_EQ(ReadFileBytes(target), form);
    EXPECT_EQ(ReadFileBytes(folder.File("Zeugnis.bak")), "alt");
    EXPECT_EQ(folder.Names(), (Strings{"Zeugnis.bak", "Zeugnis.zez"}));
    EXPECT_TRUE(document.Unchanged);
}

// With nothing at the target there is nothing to back up, so the folder holds the target alone.
TEST_F(FormFileSave, ANewFileGetsNoBackup) {
    EXPECT_EQ(SaveTo(folder.File("Neu.zez"), true), Strings{});
    EXPECT_EQ(folder.Names(), Strings{"Neu.zez"});
    EXPECT_EQ(ReadFileBytes(folder.File("Neu.zez")), form);
}

// The extension comes from the file name only. The dot in ordner.v1 is ignored, so Zeugnis, which
// has no extension, gets Zeugnis.bak, and a.b.zez loses only .zez and becomes a.b.bak.
TEST_F(FormFileSave, OnlyTheLastDotOfTheFileNameStartsTheExtension) {
    std::filesystem::create_directory(folder.File("ordner.v1"));
    WriteFileBytes(folder.File("ordner.v1/Zeugnis"), "alt");
    EXPECT_EQ(SaveTo(folder.File("ordner.v1/Zeugnis"), true), Strings{});
    // Only the subfolder sits at the top, so no helper file was made from the folder's dotted
    // name.
    EXPECT_EQ(folder.Names(), Strings{"ordner.v1"});
    EXPECT_EQ(ReadFileBytes(folder.File("ordner.v1/Zeugnis.bak")), "alt");
    EXPECT_EQ(ReadFileBytes(folder.File("ordner.v1/Zeugnis")), form);

    WriteFileBytes(folder.File("a.b.zez"), "alt");
    EXPECT_EQ(SaveTo(folder.File("a.b.zez"), true), Strings{});
    EXPECT_EQ(ReadFileBytes(folder.File("a.b.bak")), "alt");
}

// Zeugnis.tmp is the temporary name for Zeugnis.zez, and Kopie.bak is the backup name for
// Kopie.zez. When the target itself carries such a name, the helper gets the suffix appended:
// Zeugnis.tmp.tmp and Kopie.bak.bak.
TEST_F(FormFileSave, TargetsNamedLikeTheHelperFilesGetLongerHelperNames) {
    // Writing the temporary file must not truncate the target itself.
    const std::string temporaryTarget = folder.File("Zeugnis.tmp");
    WriteFileBytes(temporaryTarget, "alt");
    // Writes to this path fail, so the failed save together with the untouched "alt" shows the
    // temporary file was Zeugnis.tmp.tmp and not the target.
    std::filesystem::create_symlink("/dev/full", folder.File("Zeugnis.tmp.tmp"));
    SaveTo(temporaryTarget, false);
    EXPECT_EQ(ReadFileBytes(temporaryTarget), "alt");
    // With the link gone the temporary file can be created, and the same save succeeds.
    std::filesystem::remove(folder.File("Zeugnis.tmp.tmp"));
    EXPECT_EQ(SaveTo(temporaryTarget, true), Strings{});
    EXPECT_EQ(ReadFileBytes(temporaryTarget), form);
    // The backup name has no clash here, so it replaces the extension as usual and Zeugnis.tmp
    // becomes Zeugnis.bak.
    EXPECT_EQ(ReadFileBytes(folder.File("Zeugnis.bak")), "alt");

    // Deleting the old backup must not delete the target itself.
    const std::string backupTarget = folder.File("Kopie.bak");
    WriteFileBytes(backupTarget, "alt");
    EXPECT_EQ(SaveTo(backupTarget, true), Strings{});
    EXPECT_EQ(ReadFileBytes(backupTarget), form);
    EXPECT_EQ(ReadFileBytes(folder.File("Kopie.bak.bak")), "alt");
}

TEST_F(FormFileSave, AnEmptyNameCreatesNothing) {
    // The save runs inside the test folder, so any file an empty name creates would show in
    // folder.Names. The previous working directory is restored before the checks.
    const std::string here = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const Strings log = SaveTo("", false);
    std::filesystem::current_path(here);
    // This failure reports the errno number as digits, not its strerror text.
    EXPECT_EQ(log, Strings{std::string(SaveErrorPrefix) + std::to_string(ENOENT) + ")"});
    EXPECT_EQ(folder.Names(), Strings{});
}

TEST_F(FormFileSave, AFolderThatCannotBeWrittenStopsTheSaveBeforeAnythingChanges) {
    WriteFileBytes(folder.File("datei"), "keine Ordner");
    // One parent does not exist and the other is a regular file, so neither can hold the temporary
    // file.
    for (const std::string& target : {folder.File("fehlt/Zeugnis.zez"), folder.File("datei/Zeugnis.zez")}) {
        SCOPED_TRACE(target);
        const Strings log = SaveTo(target, false);
        // ASSERT stops here, before log[0] would be read from an empty log.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(StartsWith(log[0], SaveErrorPrefix)) << log[0];
        // The message names Zeugnis.tmp, so the save failed while creating the temporary file,
        // before the target or any backup was touched.
        EXPECT_NE(log[0].find("Zeugnis.tmp"), std::string::npos) << log[0];
        EXPECT_EQ(log[0].back(), ')');
        EXPECT_FALSE(document.Unchanged);
    }
    EXPECT_EQ(folder.Names(), Strings{"datei"});
    EXPECT_EQ(ReadFileBytes(folder.File("datei")), "keine Ordner");
}

TEST_F(FormFileSave, AReadOnlyFolderKeepsTheFormInIt) {
    std::filesystem::create_directory(folder.File("nurlesen"));
    const std::string target = folder.File("nurlesen/Zeugnis.zez");
    WriteFileBytes(target, "alt");
    WriteFileBytes(folder.File("nurlesen/Zeugnis.bak"), "älter");
    // Owner read and execute only: the folder can be listed and read, but nothing can be created
    // or renamed in it.
    std::filesystem::permissions(folder.File("nurlesen"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Strings log;
    {
        testing::WithoutPermissionOverride asAnyUser;
        // Inside the scope, the probe confirms that a file really cannot be created there;
        // otherwise the expected message could never appear.
        const int probe = open(folder.File("nurlesen/probe").c_str(), O_WRONLY | O_CREAT, 0666);
        ASSERT_LT(probe, 0) << "the folder can still be written";
        log = SaveTo(target, false);
    }
    // Write permission returns right after the save, before any check runs.
    std::filesystem::permissions(folder.File("nurlesen"), std::filesystem::perms::owner_all);
    // Here the message quotes the temporary path and the strerror text of EACCES instead of a
    // number.
    EXPECT_EQ(log, Strings{std::string(SaveErrorPrefix) + "Cannot create file \"" +
                           folder.File("nurlesen/Zeugnis.tmp") + "\": " + std::strerror(EACCES) + ")"});
    EXPECT_EQ(ReadFileBytes(target), "alt");
    EXPECT_EQ(ReadFileBytes(folder.File("nurlesen/Zeugnis.bak")), "älter");
    EXPECT_EQ(folder.Names(), Strings{"nurlesen"});
    // Only the target and the old backup remain inside: no temporary file was left and no backup
    // was rotated.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("nurlesen")), {}), 2);
    EXPECT_FALSE(document.Unchanged);
}

// A folder at the target's name fails with EISDIR, given as a number. Its contents stay, no helper
// file appears, and the flag stays false.
TEST_F(FormFileSave, ATargetThatIsAFolderIsLeftAlone) {
    const std::string target = folder.File("Zeugnis.zez");
    std::filesystem::create_directory(target);
    WriteFileBytes(target + "/inhalt", "bleibt");
    const Strings log = SaveTo(target, false);
    EXPECT_EQ(log, Strings{std::string(SaveErrorPrefix) + std::to_string(EISDIR) + ")"});
    EXPECT_EQ(folder.Names(), Strings{"Zeugnis.zez"});
    EXPECT_EQ(ReadFileBytes(target + "/inhalt"), "bleibt");
    EXPECT_FALSE(document.Unchanged);
}

// The save must fail while writing, after the temporary file is opened, and leave the old bytes in
// the target.
TEST_F(FormFileSave, AWriteErrorLeavesTheFormOnDiskUntouched) {
    const std::string target = folder.File("Zeugnis.zez");
    WriteFileBytes(target, "alt");
    // The temporary file is a device on which every write fails for want of space.
    std::filesystem::create_symlink("/dev/full", folder.File("Zeugnis.tmp"));
    const Strings log = SaveTo(target, false);
    // /dev/full fails every write with ENOSPC, and this failure is reported by its strerror text.
    EXPECT_EQ(log, Strings{std::string(SaveErrorPrefix) + std::strerror(ENOSPC) + ")"});
    EXPECT_EQ(ReadFileBytes(target), "alt");
    // The link stays and no Zeugnis.bak appears, so the failed write stopped the save before the
    // old form was moved to the backup.
    EXPECT_EQ(folder.Names(), (Strings{"Zeugnis.tmp", "Zeugnis.zez"}));
    EXPECT_FALSE(document.Unchanged);
}

// The temporary file disappears while the form is being written, so renaming it fails.
class FormFileRenameFailure : public FormFileSave {
  protected:
    // With a selection query set, the save sends a DoSQL request during writing. The fallback then
    // deletes the temporary file, so the later rename finds nothing and fails with ENOENT.
    FormFileRenameFailure() {
        document.AuswahlAbfrage = u"SELECT 1";
        host.Fallback = [this](const testing::Request& request) {
            if (request.Command == "DoSQL") std::filesystem::remove(folder.File("Zeugnis.tmp"));
            return false;
        };
    }
};

TEST_F(FormFileRenameFailure, LeavesTheOldFormUnderItsName) {
    const std::string target = folder.File("Zeugnis.zez");
    WriteFileBytes(target, "alt");
    WriteFileBytes(folder.File("Zeugnis.bak"), "älter");
    const Strings log = SaveTo(target, false);
    EXPECT_EQ(log, Strings{std::string(SaveErrorPrefix) + std::to_string(ENOENT) + ")"});
    // Target and backup both hold "alt", so the old form keeps its name although the save failed
    // after the backup step.
    EXPECT_EQ(ReadFileBytes(target), "alt");
    // The older backup gave way to the form on disk, as in every save.
    EXPECT_EQ(folder.Names(), (Strings{"Zeugnis.bak", "Zeugnis.zez"}));
    EXPECT_EQ(ReadFileBytes(folder.File("Zeugnis.bak")), "alt");
    EXPECT_FALSE(document.Unchanged);
}

TEST_F(FormFileRenameFailure, WithoutAnOldFormNothingIsLeftBehind) {
    // With no old form there is no backup, and the vanished temporary file leaves the folder
    // empty.
    const Strings log = SaveTo(folder.File("Zeugnis.zez"), false);
    EXPECT_EQ(log, Strings{std::string(SaveErrorPrefix) + std::to_string(ENOENT) + ")"});
    EXPECT_EQ(folder.Names(), Strings{});
}

class FormFileLoad : public testing::FormFileTest {};

TEST_F(FormFileLoad, AMissingFileIsNotFound) {
    Folder folder;
    const std::string path = folder.File("fehlt.zez");
    const size_t mark = Mark();
    document.LoadFromFile(path);
    // A missing file gives an error box with the path appended to the message.
    EXPECT_EQ(LogSince(mark), Strings{"Brimvale: MessageBox(error): Datei nicht gefunden: " + path});
}

TEST_F(FormFileLoad, AFolderCannotBeRead) {
    Folder folder;
    std::filesystem::create_directory(folder.File("ordner.zez"));
    const std::string path = folder.File("ordner.zez");
    const size_t mark = Mark();
    document.LoadFromFile(path);
    // A folder is found but cannot be read. The message differs from the not-found one, and the
    // first page stays empty.
    EXPECT_EQ(LogSince(mark), Strings{"Brimvale: MessageBox(error): Fehler beim Lesen der Daten:" + path});
    EXPECT_TRUE(document.Page(1).Empty());
}

TEST_F(FormFileLoad, LoadingAndSavingSetUnchanged) {
    Folder folder;
    // Cleared first so that only the load can set it.
    document.Unchanged = false;
    document.LoadFromFile(FixturePath("form-v9.zez"));
    EXPECT_TRUE(document.Unchanged);
    document.Unchanged = false;
    // Handing the form to the host leaves the flag alone.
    document.SaveToHost(3);
    EXPECT_FALSE(document.Unchanged);
    // Saving to a file sets the flag again, unlike SaveToHost above.
    EXPECT_TRUE(document.SaveToFile(folder.File("v9.zez")));
    EXPECT_TRUE(document.Unchanged);
}

} // namespace
} // namespace brimvale

namespace brimvale {
namespace {

class FormFileSize : public testing::FormFileTest {};

// LastFileSize follows the bytes last read or written: the file's size after LoadFromFile, the
// output's size after SaveToBytes, and the input's size after LoadFromBytes.
TEST_F(FormFileSize, TheSizeReadOrSavedLastOnlyDecidesTheRoomMadeForTheNextSave) {
    const std::string file = testing::ReadFileBytes(testing::FixturePath("form-v11.zez"));
    document.LoadFromFile(testing::FixturePath("form-v11.zez"));
    EXPECT_EQ(document.LastFileSize, file.size());
    const std::string saved = Save();
    EXPECT_EQ(document.LastFileSize, saved.size());
    // Too little room, none, and far too much: the same bytes.
    for (size_t room : {size_t{0}, size_t{1}, saved.size() - 1, 100 * saved.size()}) {
        document.LastFileSize = room;
        EXPECT_EQ(Save(), saved) << room;
    }
    // Loading from bytes records the size just as loading from a file does.
    Load(file);
    EXPECT_EQ(document.LastFileSize, file.size());
}

} // namespace
} // namespace brimvale
