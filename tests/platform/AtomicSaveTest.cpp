/*
 * Checks that a save either replaces its target whole or leaves the old bytes alone, even if the
 * saving process is killed. Results are judged from outside, by the target's bytes, its permission
 * bits and the entries left in a TempFolder. For leftovers, TemporaryFilesOf finds them by name,
 * Age makes them old enough to be cleared, and a held lock stands for a save still in progress.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicSave.h"
#include "platform/TemporaryFile.h"
#include "support/TestSupport.h"

namespace atomicsave_test
{
std::string ReadAll(const wxString& path)
{
    // Binary mode keeps the comparison byte for byte. A file that cannot be opened yields an empty
    // string, which then fails against the non-empty contents expected by the tests.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const wxString& path, const std::string& text)
{
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the caller goes on.
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
}

size_t EntryCount(const wxString& folder)
{
    size_t n = 0;
    // Hidden entries are counted too, so a leftover temporary file with its leading dot raises the
    // number.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.utf8_string()))
        ++n;
    return n;
}

TEST(AtomicSave, ReplacesTargetAndKeepsPermissions)
{
    zeq::test::TempFolder folder;
    const wxString target = folder.File("settings.cfg");
    WriteText(target, "old contents");
    ::chmod(target.fn_str(), 0640);
    std::string error;
    EXPECT_TRUE(zeq::files::SaveFileAtomically(target, [](std::ostream& out) { out << "new contents"; }, &error))
        << error;
    EXPECT_EQ(ReadAll(target), "new contents");
    struct stat info;
    ASSERT_EQ(::stat(target.fn_str(), &info), 0);
    // The mask drops the file type bits of st_mode. 0640 is neither the 0600 of a fresh temporary
    // file nor the 0644 of a common umask, so finding it again shows the old mode was carried
    // over.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);

    // A new file is created too.
    EXPECT_TRUE(zeq::files::SaveFileAtomically(folder.File("fresh"), [](std::ostream& out) { out << "x"; }));
    EXPECT_EQ(ReadAll(folder.File("fresh")), "x");
}

TEST(AtomicSave, FailuresLeaveTheOldFileByteForByte)
{
    zeq::test::TempFolder folder;
    const wxString target = folder.File("drill.drl");
    WriteText(target, "precious");

    // The writer throws half-way.
    EXPECT_THROW(zeq::files::SaveFileAtomically(target,
                                                [](std::ostream& out) {
                                                    out << "half";
                                                    // An exception from the writer reaches the caller of
                                                    // SaveFileAtomically, whereas a failed stream,
                                                    // tested next, is reported by a false result and an
                                                    // error text.
                                                    throw std::runtime_error("interrupted");
                                                }),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(target), "precious");

    // The stream fails.
    std::string error;
    EXPECT_FALSE(zeq::files::SaveFileAtomically(
        target, [](std::ostream& out) { out.setstate(std::ios::badbit); }, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(target), "precious");
    // The one entry is the target itself, so both failed saves above must have removed their
    // temporary files.
    EXPECT_EQ(EntryCount(folder.Path()), 1u) << "a temporary file was left behind";

    // The folder does not exist.
    EXPECT_FALSE(zeq::files::SaveFileAtomically(folder.File("missing/x.cfg"), [](std::ostream& out) { out << "x"; },
                                                &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(TemporaryFile, IsNewAndOwnerOnly)
{
    zeq::test::TempFolder folder;
    wxString first, second;
    ASSERT_TRUE(zeq::files::CreateTemporaryFile(folder.Path(), "t.", first));
    // The first file still exists under the same prefix, so this call has to find another name.
    ASSERT_TRUE(zeq::files::CreateTemporaryFile(folder.Path(), "t.", second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.StartsWith(folder.File("t.")));
    struct stat info;
    ASSERT_EQ(::stat(first.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string error;
    EXPECT_FALSE(zeq::files::CreateTemporaryFile(folder.File("nowhere"), "t.", first, nullptr, &error));
    EXPECT_FALSE(error.empty());
}

// The temporary files of the target's saves now in its folder.
std::vector<std::string> TemporaryFilesOf(const wxString& folder, const std::string& target)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder.utf8_string()))
    {
        std::string of;
        if (zeq::files::IsTemporaryFileName(e.path().filename().string(), &of) && of == target)
            found.push_back(e.path().string());
    }
    return found;
}

// Makes a file look as if it was last written an hour ago.
void Age(const std::string& path)
{
    // Sets access and modification time alike. A failing ASSERT in this helper returns only from
    // the helper, so the calling test records the failure but carries on.
    const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(AtomicSave, TemporaryFileNames)
{
    struct Case
    {
        const char* name;
        bool temporary;
        const char* target;
    };
    // An accepted name is a dot, the target's name, another dot and six letters or digits;
    // ".drill.drl.a1B2c3" gives "drill.drl" because only the last dot splits off the suffix. The
    // refused names lack the leading dot, have a suffix of the wrong length, contain a dash or
    // leave the target empty.
    const Case cases[] = {
        {".drill.drl.a1B2c3", true, "drill.drl"},  {".Tremolan.cfg.XXXXXX", true, "Tremolan.cfg"},
        {".x.abcdef", true, "x"},                  {"drill.drl.a1B2c3", false, ""},
        {".drill.drl.a1B2c", false, ""},           {".drill.drl.a1B2c-", false, ""},
        {"..abcdef", false, ""},                   {".drill.drl", false, ""},
    };
    for (const Case& c : cases)
    {
        std::string target;
        EXPECT_EQ(zeq::files::IsTemporaryFileName(c.name, &target), c.temporary) << c.name;
        if (c.temporary)
            EXPECT_EQ(target, c.target) << c.name;
    }
}

TEST(AtomicSave, RemovesOnlyAbandonedTemporaryFilesOfItsTarget)
{
    zeq::test::TempFolder folder;
    const wxString target = folder.File("drill.drl");
    const auto make = [&](const char* name, bool aged) {
        const std::string path = folder.File(name).utf8_string();
        std::ofstream(path, std::ios::binary) << "partial";
        if (aged)
            Age(path);
        return path;
    };
    // Only this file meets every condition for removal by a save of drill.drl. Each of the others
    // misses one: bbbbbb is too recent, cccccc gets locked, dddddd belongs to show.zeq, and "keep"
    // has four characters where the suffix needs six.
    const std::string abandoned = make(".drill.drl.aaaaaa", true);
    const std::string recent = make(".drill.drl.bbbbbb", false);
    const std::string inUse = make(".drill.drl.cccccc", true);
    const std::string otherTarget = make(".show.zeq.dddddd", true);
    const std::string notOurs = make(".drill.drl.keep", true);
    // A save in progress (here: this process) holds its file locked.
    const int held = ::open(inUse.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // The lock from flock belongs to this opening of the file, so a second opening conflicts with
    // it even inside one process. That lets the test play both the running save and the one that
    // cleans up.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_TRUE(zeq::files::SaveFileAtomically(target, [](std::ostream& out) { out << "saved"; }));
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    for (const std::string& kept : {recent, inUse, otherTarget, notOurs})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;

    // Start-up clears the abandoned files of every target in the folder.
    ::close(held);
    // Closing the descriptor released the lock, which makes inUse removable. The count is 2
    // because the save above had already removed the abandoned file.
    EXPECT_EQ(zeq::files::RemoveStaleTemporaryFilesIn(folder.Path()), 2); // inUse and otherTarget
    EXPECT_TRUE(std::filesystem::exists(recent));
    EXPECT_TRUE(std::filesystem::exists(notOurs));
    EXPECT_EQ(ReadAll(target), "saved");
}

// Savers killed at random points, many times over: the target is always one of the files saved,
// byte for byte, and the next save clears what the killed ones left.
TEST(AtomicSave, SaversKilledAtRandomPointsLeaveAWholeFile)
{
    zeq::test::TempFolder folder;
    const wxString target = folder.File("drill.drl");
    // The versions differ in both length and fill letter: version 0 has 100000 times 'a', version
    // 2 has 220000 times 'c'. A truncated file or a mixture of two therefore equals none of them.
    std::vector<std::string> versions;
    for (int v = 0; v < 6; ++v)
        versions.push_back("version " + std::to_string(v) + "\n" +
                           std::string(static_cast<std::size_t>(100000 + 60000 * v), static_cast<char>('a' + v)));
    const auto save = [&](int v) {
        return zeq::files::SaveFileAtomically(target, [&](std::ostream& out) { out << versions[v]; });
    };
    const auto started = std::chrono::steady_clock::now();
    // This save gives the target its first whole version, so even a child killed at once leaves
    // something valid to compare. Its duration also scales the random delays below.
    ASSERT_TRUE(save(0));
    const auto oneSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();

    // The fixed seed repeats the same random numbers in each run, though the delays still vary
    // with the measured time of a save.
    std::mt19937 rng(8000);
    constexpr int kKills = 120;
    int killed = 0;
    for (int k = 0; k < kKills; ++k)
    {
        // The child saves one version after another until its timer ends it, somewhere in a save.
        const long delay = 1 + static_cast<long>(rng() % static_cast<unsigned>(3 * oneSave + 1));
        // Empties the stdio buffers so that the child does not start with a copy of output still
        // pending in the parent.
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            // Set up in the child because interval timers are not inherited across fork. The
            // zeroed interval makes it fire once. The delay is split since tv_usec must stay below
            // one million: 1500000 microseconds become 1 second and 500000.
            itimerval timer {};
            timer.it_value.tv_sec = delay / 1000000;
            timer.it_value.tv_usec = delay % 1000000;
            ::signal(SIGALRM, SIG_DFL);
            ::setitimer(ITIMER_REAL, &timer, nullptr);
            // The delay is at most about three times the first save, so 999 saves are meant to
            // outlast it. The remainder cycles through versions 1 to 5 and then 0, so neighbouring
            // saves differ.
            for (int v = 1; v < 1000; ++v)
                save(v % static_cast<int>(versions.size()));
            // Ends the child here without exit handlers; returning instead would let it carry on
            // as a second copy of the test run.
            _exit(0);
        }
        int status = 0;
        // Waiting first means the child is gone before the target is read, so no save is running
        // during the comparison.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status))
            ++killed;
        const std::string now = ReadAll(target);
        bool whole = false;
        for (const std::string& version : versions)
            whole = whole || now == version;
        ASSERT_TRUE(whole) << "after kill " << k << " the target holds " << now.size() << " bytes of no version";
    }
    // A child that gets through its loop exits normally and is not counted. More than 60 of the
    // 120 must have died by a signal, or the run would say little about interrupted saves.
    EXPECT_GT(killed, kKills / 2);

    // What the killed savers left is removed by the next save once it is old enough.
    for (const std::string& left : TemporaryFilesOf(folder.Path(), "drill.drl"))
        Age(left);
    ASSERT_TRUE(save(1));
    EXPECT_EQ(ReadAll(target), versions[1]);
    EXPECT_TRUE(TemporaryFilesOf(folder.Path(), "drill.drl").empty());
}

} // namespace atomicsave_test
