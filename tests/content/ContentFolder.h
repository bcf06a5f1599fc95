// Tests that read the generated run-time content do so as the program does: from the folder of
// the executable, made the working directory for as long as this object lives.
#pragma once

#include <filesystem>
#include <string>

namespace zeq::test
{
class ContentFolder
{
public:
    ContentFolder() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
    }
    ~ContentFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(previous, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    static std::string Path() { return TREMOLAN_CONTENT_DIR; }

private:
    std::filesystem::path previous;
};
} // namespace zeq::test
