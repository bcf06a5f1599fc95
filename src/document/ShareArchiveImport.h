// The reader of share archives (.Tremolan): puts an archive's files into the documents folder.
//
// An archive whose directory goes past the caps (entries, declared sizes) is refused at once,
// before anything is written. Otherwise the whole archive is first unpacked into a private staging
// folder inside the documents folder, through the entry check of zeq::misc::ExtractZip (no
// absolute or drive names, no ".." parts, no links, stored permissions ignored) with caps on the
// inflated bytes too; an archive that holds no file at all is refused as well. Nested ".uniform"
// exchange archives are expanded there by the caller's expander (with its own rules and caps) and
// never further. Only then is the user asked about the files that would replace existing ones, and the
// files are moved into place. Any refused or unreadable entry, bad CRC, passed cap or file that
// cannot be placed stops the import with an error naming the entry and the reason; the files
// already placed are taken back and the replaced ones restored, so the user's folder is left as
// it was. The staging folder is always removed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "foundation/ZipFiles.h"

class DrillDocument;

class ShareArchiveImport
{
public:
    enum class Answer
    {
        Yes,
        No,
        YesToAll,
    };

    // Caps on the inflated bytes of the archive (not its declared sizes).
    static inline const zeq::misc::ZipLimits kLimits{10000, 1024ull * 1024 * 1024, 4096ull * 1024 * 1024};

    struct Options
    {
        zeq::misc::ZipLimits limits = kLimits;
        // Asked with the full path of each existing file that would be replaced; without it every
        // such file is replaced.
        std::function<Answer(const wxString& target)> askReplace;
        // Expands a nested ".uniform" archive (staged at archive) under root with the given caps;
        // false with error set when it failed. Without it ".uniform" files are placed as they are.
        std::function<bool(const wxString& archive, const wxString& root, const zeq::misc::ZipLimits& limits,
                           wxString& error)>
            expandNested;
        // For Open: run after the import whatever happened (the uniform profiles are read again),
        // and before the placed drill opens (the music being replaced is let go).
        std::function<void()> afterImport;
        std::function<void()> beforeDrillOpens;
    };

    struct Result
    {
        bool ok = false;
        // What went wrong, naming the entry and the reason; empty on success.
        wxString error;
        // Full paths of the files placed, in archive order.
        std::vector<wxString> placed;
        // The first placed drill (extension exactly "drl"); empty when none was placed.
        wxString drill;
        // Whether any uniform file was placed.
        bool uniformsPlaced = false;
    };

    // Imports the archive into documentsFolder.
    static Result Import(const wxString& archive, const wxString& documentsFolder, const Options& options);

    // Opens a share archive as the Open command does: imports it into the user's documents folder,
    // then opens the first drill it placed in the document (its Load) and says so. A failed import
    // is shown, naming the archive and the reason, and leaves the open drill and the folder as
    // they were. False when the archive was not imported.
    static bool Open(DrillDocument& document, const wxString& archive, const Options& options);
};
