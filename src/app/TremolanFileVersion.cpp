// The application object's drill file-format versions, kept in the model's version store.
#include "app/Tremolan.h"

#include "foundation/FileFormatVersion.h"

int Tremolan::GetFileFormatVersion()
{
    return zeq::version::kFileFormatVersion;
}

int Tremolan::GetLoadedFileVersion()
{
    return zeq::version::GetLoadedFileVersion();
}

void Tremolan::SetLoadedFileVersion(int version)
{
    zeq::version::SetLoadedFileVersion(version);
}
