// The versions the drill files carry: the file-format version this program writes into drill
// archives, the program's version text written into the files it makes, and the file-format
// version of the drill file read last, which the readers of its records consult. The application
// object (Tremolan) keeps these as its own operations; model code reads them here.
#pragma once

#include <wx/string.h>

namespace zeq::version
{
// The drill file-format version this program writes; files of a greater one are refused.
constexpr int kFileFormatVersion = 32;
// The program's version: its numbers and their text (the revision gets two digits).
constexpr int kProgramMajor = 2;
constexpr int kProgramMinor = 2;
constexpr int kProgramRevision = 1;
inline const char* const kProgramVersion = "2.2.01";

// The file-format version of the drill file read last (0 for files that carry none); it stays
// until the next drill file is read.
int GetLoadedFileVersion();
void SetLoadedFileVersion(int version);
} // namespace zeq::version
