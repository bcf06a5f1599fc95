// GIO reads the shared MIME database the first time a file's type is guessed (the toolkit's image
// loader guesses one for every picture file it opens). When GIO later settles its list of MIME
// folders (the first time a type's description or icon is asked for, as the file and print
// dialogs do), it reads the database again and drops the copy it read first without freeing it.
// Settled first thing at start, the list is in place before the first guess and the database is
// read once.
#pragma once

namespace zeq::platform
{
void SettleMimeFolders();
} // namespace zeq::platform
