// The settings file, read into the settings object as the program reads it at start-up.
#include "FuzzTarget.h"

#include <fstream>

#include "foundation/GlobalSettings.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    GlobalSettings::DestroyInstance();
    GlobalSettings::Instance()->Save();
    std::ifstream in(std::string(GlobalSettings::GetSettingsFilePath().utf8_string()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return {bytes.str()};
}

void Read(const std::string& input)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    zeq::test::ReadObject(input, *settings);
    zeq::json::Document doc;
    zeq::json::Value value(rapidjson::kObjectType);
    settings->EmitGridNamesJsonRapid(value, doc.GetAllocator());
}
} // namespace zeq::fuzz
