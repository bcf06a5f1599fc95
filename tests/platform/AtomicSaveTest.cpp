#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/AtomicSave.h"
#include "platform/TemporaryFile.h"
#include "support/TestSupport.h"

namespace atomicsave_test
{
std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const wxString& path, const std::string& text)
{
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
}

size_t EntryCount(const wxString& folder)
{
    size_t n = 0;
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

} // namespace atomicsave_test
