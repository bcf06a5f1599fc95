/*
 * Holds one number for the whole program, equal to the written version until it is set.
 */
#include "foundation/FileFormatVersion.h"

namespace zeq::version
{
namespace
{
int loadedFileVersion = kFileFormatVersion;
} // namespace

int GetLoadedFileVersion()
{
    return loadedFileVersion;
}

void SetLoadedFileVersion(int version)
{
    loadedFileVersion = version;
}
} // namespace zeq::version
