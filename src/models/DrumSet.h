// A named set of drum textures and materials ("Snare", "Tenor", "Bass" shared by every bass drum,
// "Cymbals"), with a creator, a banner for the drum editor and the .drum archive it lives in. The
// registry reads only the profile ("DrumSet.drm") of every archive and loads a set fully when it
// is first needed. Drum sets are shared through wxSharedPtr; undo records hold them weakly.
//
// The .drum archive holds, in this order: "DrumSet.drm" (root DRUMSET with NAME and CREATOR),
// "Snare.zip", "Tenor.zip", "Bass.zip", "Cymbals.zip" (each drum's own archive) and "Banner.png".
#pragma once

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/tracker.h>

#include "models/Drum.h"

class wxXmlDocument;
class wxXmlNode;

class DrumSet : public wxTrackable
{
public:
    // Drill codes of the drum equipment.
    static constexpr int kSnare = 1801;
    static constexpr int kTenor = 1802;
    static constexpr int kFirstBass = 1810;
    static constexpr int kLastBass = 1817;
    static constexpr int kCymbals = 1820;

    DrumSet();
    ~DrumSet();
    DrumSet(const DrumSet&) = delete;
    DrumSet& operator=(const DrumSet&) = delete;

    wxString GetName() const { return _name; }
    wxString GetCreator() const { return _creator; }
    wxFileName GetFileName() const { return _fileName; }
    wxImage GetBanner() const { return _banner; }
    void SetBanner(const wxImage& banner) { _banner = banner; }
    void SetName(const wxString& name) { _name = name; }
    void SetCreator(const wxString& creator) { _creator = creator; }
    void SetFileName(const wxFileName& fileName) { _fileName = fileName; }
    void SetEditable(bool editable) { _editable = editable; }
    bool IsProfileLoaded() const { return _profileLoaded; }
    bool IsLoaded() const { return _loaded; }
    bool IsEditable() const { return _editable; }

    // "Snare", "Tenor", "Bass" or "Cymbals" (exactly); null with a warning for any other name.
    Drum* GetDrum(const wxString& name);
    // 1801 snare, 1802 tenor, 1810 to 1817 bass, 1820 cymbals; null with a warning otherwise.
    Drum* GetDrum(int code);

    // Reads "DrumSet.drm" only.
    bool LoadProfile(const wxFileName& file);
    // Reads the whole archive; with keepImages the drum images and the banner are kept too.
    bool LoadDrumSet(const wxFileName& file, bool keepImages);
    // Loads the set's own file again without images; false when it does not exist.
    bool LoadDrumSet();
    bool LoadTexture(const wxFileName& file, int code);
    void SetTexture(wxImage image, const wxString& name);
    // Saves atomically: a failed save (also for want of a banner) leaves the file that was there.
    bool SaveDrumSet(const wxFileName& file);
    // Saves into the Drums folder as the name (made one file-name component) + ".drum".
    bool SaveDrumSet();
    // False when the set was not loaded; otherwise unloads the drums and resets the flags.
    bool Unload();

    bool ParseXmlDocumentDrumSet(wxXmlDocument document);
    wxXmlDocument GetXmlDocumentDrumSet() const;
    bool LoadBanner(const wxFileName& file);
    void ReadXmlNodeEditable(wxXmlNode* node);
    void Init();

private:
    wxString _name;
    wxString _creator;
    wxFileName _fileName;
    Drum _snare{"Snare"};
    Drum _tenor{"Tenor"};
    Drum _bass{"Bass"};
    Drum _cymbals{"Cymbals"};
    wxImage _banner;
    bool _profileLoaded = false;
    bool _loaded = false;
    bool _editable = true;
};
