/*
 * Keeps the application-wide preferences in one object, made on first use, and stores them as a
 * versioned archive in the user's data folder. The constructor sets the defaults and then reads
 * the file over them, so a setting the file lacks keeps its default. Saving writes only the
 * current layout, while loading also accepts older ones by testing the class version, so both must
 * keep the same field order. Destroying the object does not write it; Save has to be called first.
 * Display settings are chosen by the current view, and grid names also travel in a drill's JSON,
 * apart from the archive.
 */
#include "platform/Archive.h"

#include "foundation/GlobalSettings.h"

#include <fstream>
#include <new>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/prntbase.h>

#include "foundation/MiscFiles.h"
#include "foundation/ViewModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveVersion.h"
#include "platform/AtomicSave.h"
#include "platform/Folders.h"
#include "platform/Log.h"

namespace globalsettings_detail
{
// Owned here: Instance() fills it and DestroyInstance() deletes it. It stays null while the
// constructor runs.
GlobalSettings* instance = nullptr;

// One row per name slot. The key is the member name in JSON, and the two texts serve different
// cases: the default fills a new settings object, the fallback fills gaps in an imported drill.
struct GridName
{
    const char* key;
    const char* name;     // default, through the translation catalog
    const char* fallback; // for a key missing from a drill's JSON
};

// The row number is the slot number in gridNames, which the archive slot lists and GetGridName
// rely on. The first half holds the long names and the second half the short ones in the same
// order, so stageLeft in row 3 pairs with shortStageLeft in row 15. Moving a row would attach
// stored names to the wrong places.
const GridName kGridNameTable[GlobalSettings::kGridNames] = {
    {"sidelineFront", "Front Sideline", "Sideline Front"},
    {"sidelineBack", "Back Sideline", "Sideline Back"},
    {"stageRight", "Stage Right", "Stage Right"},
    {"stageLeft", "Stage Left", "Stage Left"},
    {"stageFront", "Stage Front", "Stage Front"},
    {"stageBack", "Stage Back", "Stage Back"},
    {"inside", "Inside", "Inside"},
    {"outside", "Outside", "Outside"},
    {"inFront", "In Front", "In Front"},
    {"behind", "Behind", "Behind"},
    {"backHash", "Back Hash", "Back Hash"},
    {"frontHash", "Front Hash", "Front Hash"},
    {"shortSidelineFront", "FS", "S.Front"},
    {"shortSidelineBack", "BS", "S.Back"},
    {"shortStageRight", "St.R", "S.Right"},
    {"shortStageLeft", "St.L", "S.Left"},
    {"shortStageFront", "St.F", "S.Front"},
    {"shortStageBack", "St.B", "S.Back"},
    {"shortInside", "In", "Inside"},
    {"shortOutside", "Out", "Outside"},
    {"shortInFront", "F", "I.Front"},
    {"shortBehind", "B", "Behind"},
    {"shortBackHash", "BH", "B.Hash"},
    {"shortFrontHash", "FH", "F.Hash"},
};

// The names stored since class version 7, in file order, and those added in version 9.
constexpr int kFirstNameSlots[20] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23};
// These are the long stage front and back names (4, 5) and their short forms (16, 17). Together
// the two lists cover slots 0 to 23 once each.
constexpr int kLaterNameSlots[4] = {4, 5, 16, 17};

constexpr int kViewModeVideo = zeq::view_id::kVideoCapture;
constexpr int kViewModePrintLayout = zeq::view_id::kPrintLayout;
constexpr int kViewMode3D = zeq::view_id::k3D;

// The colour's name when the colour database knows one, else its CSS form. The database exists
// only once the GUI side of the toolkit is up; without it only the CSS form is written and read.
wxString ColourToText(const wxColour& colour)
{
    if (!wxTheColourDatabase)
        return colour.GetAsString(wxC2S_CSS_SYNTAX);
    return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX).Lower();
}

// Returns false for text it cannot turn into a colour, so the caller can keep the one it has.
// Without the colour database "black" is refused, while "#000000" is still parsed.
bool ColourFromText(const wxString& text, wxColour& colour)
{
    // Trim works in place, so it is given a copy; false strips the left end, which the prefix
    // tests below depend on.
    const wxString trimmed = wxString(text).Trim(false);
    if (!wxTheColourDatabase && !trimmed.StartsWith("rgb") && !trimmed.StartsWith("#"))
        return false;
    return colour.Set(trimmed);
}
} // namespace globalsettings_detail

using namespace globalsettings_detail;

// Writes every field unconditionally in the order load reads them. A new field needs a higher
// class version, a place here, and a matching version test at the same place in load; otherwise
// every later field is read from the wrong position.
template <class Archive>
void GlobalSettings::save(Archive& ar, const unsigned int) const
{
    ar << cameraViews;
    ar << animation << performerTextures << flagTextures << propTextures;
    ar << displaySettings;
    // The colour goes out as text, so it is read back through ColourFromText, which takes both the
    // named and the CSS form.
    const wxString colourText = ColourToText(allPerformersColour);
    ar << colourAllPerformers << colourText;
    const int scenery = sceneryType;
    ar << scenery;
    ar << releaseNotesVersion;
    // The object itself is written, not the pointer, so administration must never be null here or
    // in load.
    ar << *administration;
    for (int slot : kFirstNameSlots)
        ar << gridNames[slot];
    ar << useShortGridNames;
    // These four come after the short-name flag because version 7 files already had the first
    // twenty names and the flag in that order.
    for (int slot : kLaterNameSlots)
        ar << gridNames[slot];
    ar << labelColour;
    ar << dormantFlag;
    ar << externalBookFormat;
    // The print data is reduced to four plain integers; printer name, copies, duplex and the other
    // fields are not stored.
    const int orientation = printData.GetOrientation();
    const int paperId = printData.GetPaperId();
    const int paperWidth = printData.GetPaperSize().GetWidth();
    const int paperHeight = printData.GetPaperSize().GetHeight();
    ar << orientation << paperId << paperWidth << paperHeight;
    ar << allTextBlack << showRealNames;
    ar << showStepSize << showRehearsalMark << adjustLabelsOnForms;
    ar << colloquialStepSize;
    ar << autoScroll;
    ar << dotSheetFormat << mergeSubsetHalts << dotSheetPerformers << expressiveStepSize;
    ar << autoOpenLatestProduction << showCountsOut << lastDrillFolder;
    ar << showMeasures;
    ar << dotSheetFontSize;
}

// Reads any version up to the current one. The tests follow the position of the fields in the
// file, not the order of version numbers: the version 9 names come before the version 8 label
// colour. A version 8 file therefore goes straight from the short-name flag to the label colour,
// and all fields newer than the file keep what the constructor gave them.
template <class Archive>
void GlobalSettings::load(Archive& ar, const unsigned int version)
{
    zeq::archive::RefuseNewerClassVersion(version, boost::serialization::version<GlobalSettings>::value);
    ar >> cameraViews;
    if (version >= 1)
    {
        ar >> animation;
        // Versions 1 and 2 have one more flag at this place. It is read and dropped only to bring
        // the stream to the texture settings.
        if (version <= 2)
        {
            bool retired = false;
            ar >> retired;
        }
        ar >> performerTextures >> flagTextures >> propTextures;
        ar >> displaySettings;
    }
    if (version >= 2)
    {
        wxString colourText;
        ar >> colourAllPerformers >> colourText;
        wxColour colour;
        // Text that gives no colour leaves the constructor's opaque black; the flag read with it
        // still counts.
        if (ColourFromText(colourText, colour))
            allPerformersColour = colour;
    }
    if (version >= 4)
    {
        int scenery = 0;
        ar >> scenery;
        // Goes through the setter so that a stored number other than 1 or 2 leaves the current
        // scenery type in place.
        SetSceneryType(scenery);
    }
    if (version >= 5)
        ar >> releaseNotesVersion;
    if (version >= 6)
        ar >> *administration;
    if (version >= 7)
    {
        for (int i = 0; i < 20; ++i)
        {
            // Versions 7 and 8 stored the short sideline-back name again where the short
            // stage-left name belongs.
            const int slot = (version <= 8 && i == 13) ? 13 : kFirstNameSlots[i];
            // At i = 13 the list gives slot 15, the short stage-left name. For versions 7 and 8
            // the text goes to slot 13 instead, so slot 15 keeps its default "St.L" rather than
            // receiving the sideline name.
            ar >> gridNames[slot];
        }
        ar >> useShortGridNames;
    }
    if (version >= 9)
        for (int slot : kLaterNameSlots)
            ar >> gridNames[slot];
    if (version >= 8)
        ar >> labelColour;
    if (version >= 10)
        ar >> dormantFlag;
    if (version >= 11)
        ar >> externalBookFormat;
    if (version >= 12)
    {
        // All four numbers are read before any is judged, to keep the stream in step. Orientation,
        // paper id and paper size are then checked separately, so one unusable value leaves only
        // its own default standing.
        int orientation = 0, paperId = 0, paperWidth = 0, paperHeight = 0;
        ar >> orientation >> paperId >> paperWidth >> paperHeight;
        if (orientation == wxPORTRAIT || orientation == wxLANDSCAPE)
            printData.SetOrientation(static_cast<wxPrintOrientation>(orientation));
        if (paperId >= wxPAPER_NONE && paperId <= wxPAPER_A1)
            printData.SetPaperId(static_cast<wxPaperSize>(paperId));
        if (paperWidth > 0 && paperHeight > 0)
            printData.SetPaperSize(wxSize(paperWidth, paperHeight));
    }
    if (version >= 13)
        ar >> allTextBlack >> showRealNames;
    if (version >= 14)
        ar >> showStepSize >> showRehearsalMark >> adjustLabelsOnForms;
    if (version >= 15)
        ar >> colloquialStepSize;
    if (version >= 16)
        ar >> autoScroll;
    if (version >= 18)
        ar >> dotSheetFormat >> mergeSubsetHalts >> dotSheetPerformers >> expressiveStepSize;
    if (version >= 19)
        ar >> autoOpenLatestProduction >> showCountsOut >> lastDrillFolder;
    if (version >= 20)
        ar >> showMeasures;
    if (version >= 21)
        ar >> dotSheetFontSize;
}

// The first call constructs the object, which also reads the settings file.
GlobalSettings* GlobalSettings::Instance()
{
    if (!instance)
        instance = new GlobalSettings();
    return instance;
}

// References and pointers obtained earlier dangle after this. Clearing the pointer lets a later
// Instance() build a new object from the file instead of returning the deleted one.
void GlobalSettings::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

GlobalSettings::GlobalSettings()
    : allPerformersColour(0, 0, 0, wxALPHA_OPAQUE),
      lastDrillFolder(zeq::misc::GetDrillsDir(true)),
      administration(std::make_unique<AdministrationSettings>()),
      labelColour(0.2f, 0.2f, 0.2f, 1.0f)
{
    // All defaults have to be in place before Load() at the end, or they would overwrite what the
    // file supplied. Nothing reached from this constructor may call Instance(): the pointer is
    // still null, so that would start a second construction.
    ResetGridNames();
    displaySettings[1].SetPerformerStyle(PERFORMER_STYLE_FULL);
    ResetPrintData();
    if (!zeq::folders::EnsureUserDataDir())
        ZLOG_WARNING("GlobalSettings::GlobalSettings", "Cannot create the folder %s",
                     zeq::misc::GetUserDataDir(false));
    // Saves killed part-way (settings, autosaves) leave their temporary files behind.
    zeq::files::RemoveStaleTemporaryFilesIn(zeq::misc::GetUserDataDir(false));
    // The autosave path names a file, so its folder is taken; it is cleaned separately because it
    // need not be the data folder.
    zeq::files::RemoveStaleTemporaryFilesIn(wxFileName(zeq::misc::GetAutoSavePath()).GetPath());
    Load();
}

GlobalSettings::~GlobalSettings() = default;

wxString GlobalSettings::GetSettingsFilePath()
{
    return zeq::misc::GetUserDataDir(true) + "Tremolan.cfg";
}

// A file that cannot be opened, as on a first run, is no error and leaves the defaults. If reading
// throws part-way, the exception is logged and goes no further; fields read by then keep their
// stored values and the rest keep their defaults.
void GlobalSettings::Load()
{
    std::ifstream in(std::string(GetSettingsFilePath().fn_str()), std::ios::binary);
    if (!in.is_open())
        return;
    try
    {
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> *this;
    }
    catch (const boost::archive::archive_exception& e)
    {
        ZLOG_ERROR("GlobalSettings::GlobalSettings",
                   "Cannot load GlobalSettings Config file caught boost::archive::archive_exception. error=%s",
                   wxString::FromUTF8(e.what()));
    }
    catch (const std::bad_alloc&)
    {
        ZLOG_ERROR("GlobalSettings::GlobalSettings", "Error loading Tremolan.cfg configuariton file. It will be "
                                                     "regenerated but your personal settings have been reset.");
    }
    catch (const std::exception& e)
    {
        ZLOG_ERROR("GlobalSettings::GlobalSettings", "Cannot load GlobalSettings Config file. Cought std::exception. error=%s",
                   wxString::FromUTF8(e.what()));
    }
}

// Writes through SaveFileAtomically, which calls the lambda with the output stream. Failures reach
// the log only; the caller gets no result.
void GlobalSettings::Save()
{
    // The folder may have gone since the settings were read (removed by the user, or a new user
    // folder): it is made again rather than losing the settings.
    if (!zeq::folders::EnsureUserDataDir())
        ZLOG_WARNING("GlobalSettings::Save", "Cannot create the folder %s", zeq::misc::GetUserDataDir(false));
    try
    {
        std::string error;
        const bool saved = zeq::files::SaveFileAtomically(
            GetSettingsFilePath(),
            [this](std::ostream& out) {
                auto ar = zeq::archive::OpenForWriting(out);
                const GlobalSettings& self = *this;
                *ar << self;
            },
            &error);
        // A failed save comes back as false with a text but no code, so the log line uses the
        // archive library's output stream error code. Exceptions are handled below, the archive
        // type first because it derives from std::exception and carries a code of its own.
        if (!saved)
            ZLOG_ERROR("GlobalSettings::Save", "GlobalSettings::Save: Exception caught while saving: errorcode=%li, errorDesc=%s",
                       static_cast<long>(boost::archive::archive_exception::output_stream_error),
                       wxString::FromUTF8(error));
    }
    catch (const boost::archive::archive_exception& e)
    {
        ZLOG_ERROR("GlobalSettings::Save", "GlobalSettings::Save: Exception caught while saving: errorcode=%li, errorDesc=%s",
                   static_cast<long>(e.code), wxString::FromUTF8(e.what()));
    }
    catch (const std::exception& e)
    {
        ZLOG_ERROR("GlobalSettings::Save", "GlobalSettings::Save: Exception caught while saving: errorDesc=%s",
                   wxString::FromUTF8(e.what()));
    }
    catch (...)
    {
        ZLOG_ERROR("GlobalSettings::Save", "GlobalSettings::Save: An unknown error was caught while saving");
    }
}

// Returns a reference into the single instance, so changes made through it are changes to the
// stored settings. Element 1 serves the 3D view, element 2 the print layout and element 0 every
// other mode.
DisplaySettings& GlobalSettings::GetCurrentDisplaySettings()
{
    GlobalSettings* settings = Instance();
    WindowServices& windows = GetWindowServices();
    int mode = windows.GetViewMode();
    // Video capture has no settings of its own: it borrows those of the view the camera shows. A
    // camera with the 3D view type gives element 1; when no camera state is available the mode
    // becomes 0.
    if (mode == kViewModeVideo)
    {
        CameraSummary camera;
        mode = windows.GetCameraState(camera) ? camera.viewType : 0;
    }
    if (mode == kViewMode3D)
        return settings->displaySettings[1];
    if (mode == kViewModePrintLayout)
        return settings->displaySettings[2];
    return settings->displaySettings[0];
}

DisplaySettings& GetCurrentDisplaySettings()
{
    return GlobalSettings::GetCurrentDisplaySettings();
}

// Only 1 selects the second element; any other index, negative ones included, gives the first, so
// the array is never overrun.
DisplaySettings& GlobalSettings::GetDisplaySettings(int index)
{
    return displaySettings[index == 1 ? 1 : 0];
}

// Returns a copy, and a default-constructed view for an index out of range, so a caller cannot
// tell that case from a stored default view.
CameraView GlobalSettings::GetCameraView(int index) const
{
    if (index < 0 || index >= kCameraViews)
        return CameraView();
    return cameraViews[index];
}

bool GlobalSettings::SetCameraView(CameraView view, int index)
{
    if (index < 0 || index >= kCameraViews)
        return false;
    cameraViews[index] = view;
    return true;
}

bool GlobalSettings::GetCanvasTexturesEnabled() const
{
    return GetCurrentDisplaySettings().GetCanvasTexturesEnabled();
}

// Changes only the settings of the view now in use; the other views keep their own flag.
void GlobalSettings::SetCanvasTexturesEnabled(bool enabled)
{
    GetCurrentDisplaySettings().SetCanvasTexturesEnabled(enabled);
}

// Any type other than 1 or 2 is ignored without notice.
void GlobalSettings::SetSceneryType(int type)
{
    if (type == 1 || type == 2)
        sceneryType = type;
}

// The stored folder may be empty, for instance when an archive held an empty one, so the drills
// folder stands in.
wxString GlobalSettings::GetLastDrillDirectory() const
{
    return lastDrillFolder.empty() ? zeq::misc::GetDrillsDir(true) : lastDrillFolder;
}

void GlobalSettings::SetLastDrillDirectory(wxString path)
{
    // The last part of the path is taken as a file name and dropped: "/drills/show" stores
    // "/drills". A folder must therefore end in a separator to be kept whole. A bare file name has
    // no folder and selects the drills folder.
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    lastDrillFolder = folder.empty() ? zeq::misc::GetDrillsDir(true) : folder;
}

// Renews the native part first, so callers should fetch the data here each time rather than hold
// on to an old copy.
wxPrintData& GlobalSettings::GetPrintData()
{
    prv_RenewNativePrintData();
    return printData;
}

// Makes the print data match the print factory now in force. A throwaway native object from the
// factory shows which class it produces; if the held one is of the same class, or either is null,
// nothing changes.
void GlobalSettings::prv_RenewNativePrintData()
{
    // Copies of a wxPrintData share its native part, so the data is made anew (its fields copied
    // one by one) rather than assigned.
    std::unique_ptr<wxPrintNativeDataBase> current(wxPrintFactory::GetFactory()->CreatePrintNativeData());
    const wxPrintNativeDataBase* held = printData.GetNativeData();
    if (current == nullptr || held == nullptr || held->GetClassInfo() == current->GetClassInfo())
        return;
    // Default construction takes its native part from the current factory. Any field not copied
    // below falls back to its default, so a new setting that must survive the renewal needs a line
    // here.
    wxPrintData renewed;
    renewed.SetPrinterName(printData.GetPrinterName());
    renewed.SetNoCopies(printData.GetNoCopies());
    renewed.SetCollate(printData.GetCollate());
    renewed.SetOrientation(printData.GetOrientation());
    renewed.SetOrientationReversed(printData.IsOrientationReversed());
    renewed.SetColour(printData.GetColour());
    renewed.SetDuplex(printData.GetDuplex());
    renewed.SetPaperId(printData.GetPaperId());
    renewed.SetPaperSize(printData.GetPaperSize());
    renewed.SetQuality(printData.GetQuality());
    renewed.SetBin(printData.GetBin());
    renewed.SetPrintMode(printData.GetPrintMode());
    renewed.SetFilename(printData.GetFilename());
    printData = renewed;
}

void GlobalSettings::SetPrintData(const wxPrintData& data, bool keepOrientation)
{
    // Read before the assignment, which replaces it. With keepOrientation, landscape data stays
    // landscape even when the new data says portrait.
    const wxPrintOrientation orientation = printData.GetOrientation();
    printData = data;
    if (keepOrientation)
        printData.SetOrientation(orientation);
}

wxPrintData GlobalSettings::GetPortraitPrintData()
{
    prv_RenewNativePrintData();
    // The orientation is set on a copy, so the stored one is unchanged.
    wxPrintData portrait = printData;
    portrait.SetOrientation(wxPORTRAIT);
    return portrait;
}

void GlobalSettings::ResetPrintData()
{
    printData.SetOrientation(wxLANDSCAPE);
    printData.SetPaperId(wxPAPER_LETTER);
    // The size is in millimetres and given upright, matching the Letter id; landscape is expressed
    // by the orientation alone.
    printData.SetPaperSize(wxSize(216, 279));
}

// Short names lie half the table further on: with 24 slots, name 3 reads slot 3 for "Stage Left"
// and slot 15 for "St.L". Text the catalog does not know, such as a name the user typed, comes
// back unchanged.
wxString GlobalSettings::GetGridName(GridName name, bool shortName) const
{
    return wxGetTranslation(gridNames[static_cast<int>(name) + (shortName ? kGridNames / 2 : 0)]);
}

void GlobalSettings::ResetGridNames()
{
    for (int i = 0; i < kGridNames; ++i)
        gridNames[i] = wxGetTranslation(kGridNameTable[i].name);
}

// Replaces whatever the value held with a new object. The names go out as stored, without the
// translation GetGridName applies.
void GlobalSettings::EmitGridNamesJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    value.SetObject();
    for (int i = 0; i < kGridNames; ++i)
        zeq::json::AddText(value, kGridNameTable[i].key, gridNames[i], allocator);
}

void GlobalSettings::ImportGridNamesJsonRapid(const zeq::json::Value& object)
{
    for (int i = 0; i < kGridNames; ++i)
    {
        // The fallback is set before reading so that a missing key does not keep the name from
        // earlier settings: without "shortStageRight" the slot becomes "S.Right", whatever it held
        // before.
        gridNames[i] = kGridNameTable[i].fallback;
        zeq::json::ReadText(object, kGridNameTable[i].key, gridNames[i]);
    }
}
