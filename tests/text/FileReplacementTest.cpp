// The steps of a save that keep a complete file under the target's name: the backup as a second
// name of the old file (or a copy of it), and the rename of the written file over the target.
#include "text/FileReplacement.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace brimvale {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// A fresh folder under `parent`, removed with everything in it.
class Folder {
  public:
    explicit Folder(const fs::path& parent) {
        std::string pattern = (parent / "brimvale-replace-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        EXPECT_FALSE(path.empty());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string File(const char* name) const { return path + "/" + name; }
    size_t Count() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }

  private:
    std::string path;
};

class FileReplacementTest : public ::testing::Test {
  protected:
    Folder folder{fs::temp_directory_path()};
};

TEST_F(FileReplacementTest, TheBackupIsASecondNameOfTheOldFile) {
    const std::string target = folder.File("Zeugnis.zez");
    WriteAll(target, "alt");
    ASSERT_TRUE(FileReplacement::KeepAsBackup(target, folder.File("Zeugnis.bak")));
    EXPECT_EQ(StatOf(folder.File("Zeugnis.bak")).st_ino, StatOf(target).st_ino);
    EXPECT_EQ(StatOf(target).st_nlink, 2u);
    EXPECT_EQ(ReadAll(target), "alt");
}

TEST_F(FileReplacementTest, WhereTheLinkIsRefusedTheBackupIsACopy) {
    // A hard link cannot reach into another file system; the shared-memory folder is one.
    Folder elsewhere{"/dev/shm"};
    const std::string target = folder.File("Zeugnis.zez");
    WriteAll(target, std::string(200000, 'x') + "Ende");
    const std::string backup = elsewhere.File("Zeugnis.bak");
    ASSERT_NE(StatOf(target).st_dev, StatOf(elsewhere.File(".")).st_dev) << "the link would not be refused";
    ASSERT_TRUE(FileReplacement::KeepAsBackup(target, backup));
    EXPECT_EQ(ReadAll(backup), ReadAll(target));
    EXPECT_EQ(StatOf(target).st_nlink, 1u);
}

TEST_F(FileReplacementTest, AFailedCopyLeavesNothingBehind) {
    WriteAll(folder.File("datei"), "keine Ordner");
    EXPECT_FALSE(FileReplacement::CopyFile(folder.File("fehlt"), folder.File("kopie")));
    EXPECT_FALSE(FileReplacement::CopyFile(folder.File("datei"), folder.File("datei/kopie")));
    // A folder opens for reading, but reading it fails once the copy has been created.
    fs::create_directory(folder.File("ordner"));
    EXPECT_FALSE(FileReplacement::CopyFile(folder.File("ordner"), folder.File("kopie")));
    EXPECT_EQ(folder.Count(), 2u);
    EXPECT_FALSE(FileReplacement::KeepAsBackup(folder.File("fehlt"), folder.File("fehlt.bak")));
    EXPECT_EQ(folder.Count(), 2u);
}

TEST_F(FileReplacementTest, TheWrittenFileTakesTheTargetsNameInOneStep) {
    const std::string target = folder.File("Zeugnis.zez");
    WriteAll(target, "alt");
    WriteAll(folder.File("Zeugnis.tmp"), "neu");
    EXPECT_EQ(FileReplacement::MoveOver(folder.File("Zeugnis.tmp"), target), 0);
    EXPECT_EQ(ReadAll(target), "neu");
    EXPECT_EQ(folder.Count(), 1u);

    EXPECT_EQ(FileReplacement::MoveOver(folder.File("Zeugnis.tmp"), target), ENOENT);
    EXPECT_EQ(ReadAll(target), "neu");
}

} // namespace
} // namespace brimvale
