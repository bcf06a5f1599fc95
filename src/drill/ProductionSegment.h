// One drill of a production (a show): its title and writer, where its drill file and music lie,
// and the number and rehearsal letter that the drill's first set carries.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"
#include "foundation/Json.h"

class ProductionSegment
{
public:
    ProductionSegment();
    ProductionSegment(const ProductionSegment& other) = default;
    ProductionSegment& operator=(const ProductionSegment& other) = default;

    const wxString& GetTitle() const { return _title; }
    void SetTitle(const wxString& title) { _title = title; }
    const wxString& GetWriter() const { return _writer; }
    void SetWriter(const wxString& writer) { _writer = writer; }
    const wxString& GetMusicPath() const { return _musicPath; }
    void SetMusicPath(const wxString& path) { _musicPath = path; }
    const wxString& GetDirectory() const { return _directory; }
    void SetDirectory(const wxString& directory) { _directory = directory; }
    const wxString& GetFilename() const { return _filename; }
    void SetFilename(const wxString& filename) { _filename = filename; }
    const wxString& GetProductionPath() const { return _productionPath; }
    void SetProductionPath(const wxString& path) { _productionPath = path; }
    int GetStartingSet() const { return startingSet; }
    void SetStartingSet(int set) { startingSet = set; }
    int GetStartingRehearsalMarkLetter() const { return static_cast<unsigned char>(startingRehearsalMarkLetter); }
    void SetStartingRehearsalMarkLetter(char letter) { startingRehearsalMarkLetter = letter; }

    // The folder, the platform's separator and the file name.
    wxString GetDrillPath() const;
    // The folder (with its volume) and the full file name of path.
    void SetDrillPath(const wxString& path);

    // Adds the segment's members; paths only when reference (the file written) is not empty,
    // relative to it.
    void EmitJsonRapid(zeq::json::Value& object, const wxString& reference, zeq::json::Allocator& allocator) const;
    // Reads the members that are present; paths only when reference (the file read) is not empty.
    void ImportJsonRapid(const zeq::json::Value& object, const wxString& reference);

    // The archive record: Save writes it, Load reads it.
    ZEQ_ARCHIVE_RECORD()

private:
    wxString _title;
    wxString _writer;
    wxString _musicPath;
    wxString _directory;
    wxString _filename;
    wxString _productionPath;
    int startingSet = 1;
    char startingRehearsalMarkLetter = 'A';
};

BOOST_CLASS_VERSION(ProductionSegment, 2)

ZEQ_ARCHIVE_CREATED_AS(ProductionSegment, ProductionSegment)
