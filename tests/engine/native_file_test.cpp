// The file calls with UTF-8 paths: a folder and files named in Chinese round-trip on every
// system (on Windows this is what the wide-character calls are for).

#include "engine/native_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/temp_dir.h"

namespace native = eng::native;

namespace {

// Succeeds only if the file opened, the full length was written in one call, the data was synced
// and the close worked. A short write counts as failure.
bool write_all(const std::string& path, const std::string& bytes) {
    const int fd = native::open_write(path);
    if (fd < 0) return false;
    const bool ok =
        native::write(fd, bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) && native::sync(fd);
    // Close comes first in the expression so that the descriptor is released even when writing
    // failed.
    return native::close(fd) && ok;
}

// Returns a marker text instead of failing, so a file that cannot be opened shows up in the
// caller's comparison and is not mistaken for an empty one.
std::string read_all(const std::string& path) {
    const int fd = native::open_read(path);
    if (fd < 0) return "<cannot open>";
    std::string bytes;
    char buffer[7];  // small, so reads take several steps
    long n = 0;
    // Ends at 0 (end of file) or on a negative result, so after a read error the bytes so far are
    // returned and the comparison fails. Ten bytes need at least two reads, such as 7 and 3.
    while ((n = native::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    native::close(fd);
    return bytes;
}

}  // namespace

TEST(NativeFile, ChineseFolderRoundTrip) {
    test_support::TempDir tmp("张三");
    ASSERT_FALSE(tmp.path().empty());
    // Two levels that do not exist yet, so make_dirs has to create the parent as well.
    const std::string dir = tmp.file("用户/存档");
    ASSERT_TRUE(native::make_dirs(dir));
    EXPECT_TRUE(native::is_directory(dir));
    EXPECT_TRUE(native::make_dir(dir)) << "an existing folder counts as made";

    const std::string file = dir + "/主存档.dat";
    // The explicit length is needed because the first byte is zero and would end a C string at
    // once. Five control bytes, a space, the three bytes of the first character and one byte of
    // the second make 10.
    const std::string bytes("\x00\x01\r\n\x1a 谜案", 10);  // binary: no newline or end-of-file translation
    ASSERT_TRUE(write_all(file, bytes));
    EXPECT_EQ(read_all(file), bytes);
    const native::FileStatus st = native::status(file);
    EXPECT_TRUE(st.exists && st.regular && !st.directory);
    EXPECT_EQ(st.size, bytes.size());

    // The folder is the same one std::filesystem sees under the UTF-8 name.
    EXPECT_TRUE(std::filesystem::is_regular_file(native::to_path(file)));
    // The two conversions must be exact inverses, or a path passed through std::filesystem would
    // name another file.
    EXPECT_EQ(native::from_path(native::to_path(file)), file);

    EXPECT_TRUE(native::remove(file));
    EXPECT_FALSE(native::status(file).exists);
    // Removing a missing file is a failure, not a silent success. errno is read right afterwards,
    // before another call can change it.
    EXPECT_FALSE(native::remove(file));
    EXPECT_EQ(errno, ENOENT);
}

// Follows the usual way to save: write the new bytes beside the target, then move them over it.
// The target exists beforehand, so replace must overwrite and not refuse.
TEST(NativeFile, ReplacePutsTheNewFileInPlace) {
    test_support::TempDir tmp("替换");
    const std::string target = tmp.file("存档.dat");
    const std::string temp = tmp.file("存档.dat.tmp");
    ASSERT_TRUE(write_all(target, "old"));
    ASSERT_TRUE(write_all(temp, "new bytes"));
    ASSERT_TRUE(native::replace(temp, target));
    EXPECT_EQ(read_all(target), "new bytes");
    EXPECT_FALSE(native::status(temp).exists);
    // Takes the folder, not the file, since the rename changed the folder's entries.
    EXPECT_TRUE(native::sync_dir(tmp.path()));

    EXPECT_FALSE(native::replace(temp, target)) << "the source is gone";
    EXPECT_EQ(errno, ENOENT);
    // A failed replace must leave the existing target as it was.
    EXPECT_EQ(read_all(target), "new bytes");
}

TEST(NativeFile, OpenWriteNewRefusesATakenName) {
    test_support::TempDir tmp;
    const std::string path = tmp.file("临时");
    const int first = native::open_write_new(path);
    ASSERT_GE(first, 0);
    // Closing leaves the empty file in place; it is the name on disk, not an open descriptor, that
    // makes the second attempt fail.
    EXPECT_TRUE(native::close(first));
    EXPECT_LT(native::open_write_new(path), 0);
    EXPECT_EQ(errno, EEXIST);
}

TEST(NativeFile, StatusTellsFilesFromFoldersAndMissingNames) {
    test_support::TempDir tmp;
    ASSERT_TRUE(write_all(tmp.file("a"), "x"));
    struct Case {
        std::string path;
        bool exists, regular, directory;
    };
    // The last entry has a missing parent folder as well; it must read as plainly absent, like the
    // one before it.
    const Case cases[] = {
        {tmp.file("a"), true, true, false},
        {tmp.path(), true, false, true},
        {tmp.file("没有"), false, false, false},
        {tmp.file("没有/a"), false, false, false},
    };
    for (const Case& c : cases) {
        const native::FileStatus st = native::status(c.path);
        EXPECT_EQ(st.exists, c.exists) << c.path;
        EXPECT_EQ(st.regular, c.regular) << c.path;
        EXPECT_EQ(native::is_regular_file(c.path), c.regular) << c.path;
        EXPECT_EQ(st.directory, c.directory) << c.path;
    }
    const int fd = native::open_read(tmp.file("a"));
    ASSERT_GE(fd, 0);
    // The overload for an open descriptor must agree with the one for paths; the size is 1 for the
    // single "x" written.
    EXPECT_TRUE(native::status(fd).regular);
    EXPECT_EQ(native::status(fd).size, 1u);
    native::close(fd);
}

TEST(NativeFile, FailuresLeaveAnErrnoCode) {
    test_support::TempDir tmp;
    EXPECT_LT(native::open_read(tmp.file("missing")), 0);
    EXPECT_EQ(errno, ENOENT);
    // Opening for writing creates a file but not its folders.
    EXPECT_LT(native::open_write(tmp.file("no/such/folder/f")), 0);
    EXPECT_EQ(errno, ENOENT);
    ASSERT_TRUE(write_all(tmp.file("plain"), "x"));
    // "plain" is a file, so it can neither hold a subfolder nor count as an existing folder the
    // way a real one does for make_dir.
    EXPECT_FALSE(native::make_dirs(tmp.file("plain/sub")));
    EXPECT_FALSE(native::make_dir(tmp.file("plain")));
    EXPECT_FALSE(native::make_dirs(""));
}
