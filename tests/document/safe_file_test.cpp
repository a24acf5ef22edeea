// The safe writer: an earlier file survives every failure, nothing partial is left beside it
// (not even by a save killed midway), every name the directory allows can be written, and no
// name planted beside the target (a link, a directory) is ever written through.
#include "document/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/full_disk.h"
#include "document/document_file.h"
#include "document_test_support.h"

namespace {

namespace fs = std::filesystem;
using doctest_support::ReadBytes;
using doctest_support::ScratchDirectory;
using doctest_support::WriteBytes;

std::string Read(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Links and directories are listed too, so a leftover shows whatever its name or type. Directory
// iteration has no fixed order, hence the sort before lists are compared.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeFile, WritesANewFileAndReplacesAnEarlierOne) {
    ScratchDirectory dir;
    const std::string path = dir.File("out.txt");
    ASSERT_TRUE(doc::WriteFileSafely(path, "first").Ok);
    EXPECT_EQ(Read(path), "first");
    ASSERT_TRUE(doc::WriteFileSafely(path, "second, longer").Ok);
    EXPECT_EQ(Read(path), "second, longer");
    // A working file left behind by either write would appear here as a second name.
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(SafeFile, SavingNeverWritesThroughANamePlantedBesideTheTarget) {
    // A link at "<target>.saving" once made saving overwrite the file it points to.
    ScratchDirectory dir;
    const std::string path = dir.File("plan");
    const std::string victim = dir.File("victim");
    WriteBytes(victim, {'k', 'e', 'e', 'p'});
    // Both planted names are taken before the save. Writing through the link would change the
    // victim, and the directory cannot be opened as a file, so the save must succeed without using
    // either.
    fs::create_symlink(victim, path + ".saving");
    fs::create_directory(path + ".writing");
    doc::CPlot9Doc d;
    d.PlanKind = doc::PlanKind::Single;
    const doc::FileResult saved = doc::SaveDocument(d, path);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    EXPECT_EQ(ReadBytes(path), doc::EncodeDocument(d));
    EXPECT_EQ(Read(victim), "keep");
    // is_symlink looks at the link itself, not its target, so this fails if the save replaced the
    // link with a regular file.
    EXPECT_TRUE(fs::is_symlink(path + ".saving"));
    EXPECT_TRUE(fs::is_directory(path + ".writing"));
    EXPECT_EQ(Names(dir.Path()),
              (std::vector<std::string>{"plan", "plan.saving", "plan.writing", "victim"}));
}

TEST(SafeFile, AWriteThatFailsHalfWayKeepsTheEarlierFileAndLeavesNothingElse) {
    ScratchDirectory dir;
    const std::string path = dir.File("out.txt");
    WriteBytes(path, {'o', 'l', 'd'});
    const std::string bytes(1000, 'x');
    doc::FileResult result;
    {
        // The limit lives only in this block, so the checks afterwards run without it. Of the 1000
        // bytes at most 100 fit, which makes the write fail after it has begun.
        const lotwise_test::FileSizeLimit limit(100);
        // Without an active limit the write would simply succeed, and the checks below would fail
        // for a reason unrelated to the writer.
        ASSERT_TRUE(limit.Active());
        result = doc::WriteFileSafely(path, bytes);
    }
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, "Cannot write " + path + ": File too large.");
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.txt"});
}

TEST(SafeFile, AFullDiskKeepsTheEarlierFileAndLeavesNothingElse) {
    ScratchDirectory dir;
    // Locals are destroyed in reverse order, so the disk goes before the scratch directory that
    // contains its mount point.
    const lotwise_test::SmallTmpfs disk(dir.Path() / "disk", 64);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a tmpfs can only be mounted as root";
    }
    const std::string path = (disk.Path() / "out.txt").string();
    // The earlier file is small enough to fit, while the 256 KiB that follow are more than the
    // disk holds.
    WriteBytes(path, {'o', 'l', 'd'});
    const doc::FileResult result = doc::WriteFileSafely(path, std::string(256 * 1024, 'x'));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, "Cannot write " + path + ": No space left on device.");
    EXPECT_EQ(Read(path), "old");
    // The listing is of the small disk itself, where a partial file beside the target would also
    // keep using up the space.
    EXPECT_EQ(Names(disk.Path()), std::vector<std::string>{"out.txt"});
}

// The temporary file adds nothing to the target's name: names up to the 255 bytes a directory
// entry holds are written, new or replacing an earlier file.
TEST(SafeFile, NamesUpToTheLongestTheDirectoryAllows) {
    ScratchDirectory dir;
    for (const std::size_t length : {240u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = dir.File(std::string(length, 'n'));
        const doc::FileResult created = doc::WriteFileSafely(path, "first");
        ASSERT_TRUE(created.Ok) << created.Message;
        const doc::FileResult replaced = doc::WriteFileSafely(path, "second");
        ASSERT_TRUE(replaced.Ok) << replaced.Message;
        EXPECT_EQ(Read(path), "second");
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{std::string(length, 'n')});
        fs::remove(path);
    }
}

// Whether the directory's file system makes unnamed files, which a killed save cannot leave.
bool MakesUnnamedFiles(const fs::path& dir) {
#ifdef O_TMPFILE
    const int fd = ::open(dir.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
#endif
    (void)dir;
    return false;
}

// A save killed while it writes: the process is ended by the file size limit's signal at the
// write that passes the limit, half-way through the new file. The earlier file stays as it was
// and nothing else is left in the directory.
TEST(SafeFile, ASaveKilledMidwayLeavesNoTemporary) {
    ScratchDirectory dir;
    if (!MakesUnnamedFiles(dir.Path())) {
        GTEST_SKIP() << "the file system makes no unnamed files";
    }
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "replacing a file" : "a new file");
        const std::string path = dir.File("plan.lw");
        if (earlier) {
            WriteBytes(path, {'o', 'l', 'd'});
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The default action of SIGXFSZ ends the process at the write; no core file.
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const rlimit small{100, 100};
            ::setrlimit(RLIMIT_FSIZE, &small);
            doc::WriteFileSafely(path, std::string(1000, 'x'));
            ::_exit(0);  // not reached: the write past the limit ends the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        if (earlier) {
            EXPECT_EQ(Read(path), "old");
            EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"plan.lw"});
            fs::remove(path);
        } else {
            EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{});
        }
    }
}

}  // namespace
