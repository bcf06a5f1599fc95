// A program under an end-to-end test that does not end cleanly (a crash, a sanitizer's exit code,
// a program that has to be killed) has the end of its own output printed to the test's output,
// where a person, and scripts/sanitize-test, reads what the program said as it ended; one that
// ends cleanly prints nothing. The program here is a small script: no display is needed.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "e2e/ProgramRun.h"

namespace e2e
{
namespace
{
// A script that prints a hundred numbered lines, then its last words on its error output, then
// ends as `ending` says.
std::string Script(const std::string& folder, const std::string& ending)
{
    const std::string path = folder + "/program";
    std::ofstream script(path);
    script << "#!/bin/sh\n"
           << "i=0; while [ $i -lt 100 ]; do echo \"line $i\"; i=$((i + 1)); done\n"
           << "echo 'Tracer caught signal 11: addr=0x4da0' >&2\n"
           << "echo '==1870==LeakSanitizer has encountered a fatal error.' >&2\n"
           << ending << "\n";
    script.close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}
} // namespace

TEST(ProgramRunEnd, AnUncleanEndShowsTheEndOfTheProgramsOwnOutput)
{
    char folderName[] = "/tmp/tremolan-program-run-XXXXXX";
    ASSERT_NE(mkdtemp(folderName), nullptr);
    const std::string folder = folderName;
    const struct
    {
        const char* ending;
        int status;
        const char* said;
    } cases[] = {
        {"exit 0", 0, nullptr},
        {"exit 1", 1, "the program exited with status 1"},
        {"kill -SEGV $$", 128 + 11, "the program was ended by signal 11"},
        {"exec sleep 60", -1, "the program did not end within 2 s and was killed"},
    };
    for (const auto& one : cases)
    {
        SCOPED_TRACE(one.ending);
        const std::string home = folder + "/" + std::to_string(one.status + 1) + "-home";
        ProgramRun run(Script(folder, one.ending), home);
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(run.Start());
        const int status = run.WaitForExit(std::chrono::seconds(one.status == -1 ? 2 : 30));
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, one.status);
        if (one.said == nullptr)
        {
            EXPECT_EQ(printed, "");
            continue;
        }
        EXPECT_NE(printed.find(one.said), std::string::npos) << printed;
        // The last lines, the error output among them, and not the whole output.
        EXPECT_NE(printed.find("line 99\nTracer caught signal 11: addr=0x4da0\n==1870==LeakSanitizer has encountered"),
                  std::string::npos)
            << printed;
        EXPECT_EQ(printed.find("line 0\n"), std::string::npos) << printed;
    }
    std::filesystem::remove_all(folder);
}
} // namespace e2e
