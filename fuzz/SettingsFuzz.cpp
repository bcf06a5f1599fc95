// The settings file, read into the settings object as the program reads it at start-up.
#include "FuzzTarget.h"

#include <fstream>

#include "foundation/GlobalSettings.h"

namespace zeq::fuzz
{
namespace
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
    InputArchive ar(input);
    *ar >> *GlobalSettings::Instance();
    zeq::json::Document doc;
    zeq::json::Value value(rapidjson::kObjectType);
    GlobalSettings::Instance()->EmitGridNamesJsonRapid(value, doc.GetAllocator());
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
