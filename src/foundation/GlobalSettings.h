// The one settings object of the process: display switches per view, camera presets, texture,
// animation and scenery switches, print and dot-sheet options, page setup, reference-line names,
// label colour and the administration record. Stored in "Tremolan.cfg" in the per-user data folder.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/cmndata.h>
#include <wx/colour.h>
#include <wx/string.h>

#include "foundation/AdministrationSettings.h"
#include "foundation/CameraView.h"
#include "foundation/DisplaySettings.h"
#include "foundation/Json.h"
#include "foundation/VECTOR4.h"
#include "platform/Archive.h"

class GlobalSettings
{
public:
    static constexpr int kCameraViews = 5;
    static constexpr int kDisplaySettings = 3;
    static constexpr int kGridNames = 24;

    static GlobalSettings* Instance();
    static void DestroyInstance();

    // Sets every default, then reads the settings file over them.
    GlobalSettings();
    ~GlobalSettings();
    GlobalSettings(const GlobalSettings&) = delete;
    GlobalSettings& operator=(const GlobalSettings&) = delete;

    // Writes the settings file; failures are logged and leave the old file as it was.
    void Save();
    // The settings file's full path.
    static wxString GetSettingsFilePath();

    // The settings of the view now shown: 3-D view 1, print layout 2, anything else 0.
    static DisplaySettings& GetCurrentDisplaySettings();
    // Index 0 or 1; any other index gives 0.
    DisplaySettings& GetDisplaySettings(int index);
    CameraView GetCameraView(int index) const;
    bool SetCameraView(CameraView view, int index);
    bool GetCanvasTexturesEnabled() const;
    void SetCanvasTexturesEnabled(bool enabled);

    bool GetAnimationEnabled() const { return animation; }
    void SetAnimationEnabled(bool on) { animation = on; }
    bool GetFlagTexturesEnabled() const { return flagTextures; }
    void SetFlagTexturesEnabled(bool on) { flagTextures = on; }
    bool GetPerformerTexturesEnabled() const { return performerTextures; }
    void SetPerformerTexturesEnabled(bool on) { performerTextures = on; }
    bool GetPropTexturesEnabled() const { return propTextures; }
    void SetPropTexturesEnabled(bool on) { propTextures = on; }
    bool GetColorAllPerformers() const { return colourAllPerformers; }
    void SetColorAllPerformers(bool on) { colourAllPerformers = on; }
    bool GetAutoOpenLatestProduction() const { return autoOpenLatestProduction; }
    void SetAutoOpenLatestProduction(bool on) { autoOpenLatestProduction = on; }
    bool GetAutoScroll() const { return autoScroll; }
    void SetAutoScroll(bool on) { autoScroll = on; }
    bool GetMergeSubsetHalts() const { return mergeSubsetHalts; }
    void SetMergeSubsetHalts(bool on) { mergeSubsetHalts = on; }
    bool GetAllTextBlack() const { return allTextBlack; }
    void SetAllTextBlack(bool on) { allTextBlack = on; }
    bool GetShowCountsOut() const { return showCountsOut; }
    void SetShowCountsOut(bool on) { showCountsOut = on; }
    bool GetShowMeasures() const { return showMeasures; }
    void SetShowMeasures(bool on) { showMeasures = on; }
    bool GetShowRealNames() const { return showRealNames; }
    void SetShowRealNames(bool on) { showRealNames = on; }
    bool GetShowRehearsalMark() const { return showRehearsalMark; }
    void SetShowRehearsalMark(bool on) { showRehearsalMark = on; }
    bool GetShowStepSize() const { return showStepSize; }
    void SetShowStepSize(bool on) { showStepSize = on; }
    bool GetColloquialStepSize() const { return colloquialStepSize; }
    void SetColloquialStepSize(bool on) { colloquialStepSize = on; }
    bool GetExpressiveStepSize() const { return expressiveStepSize; }
    void SetExpressiveStepSize(bool on) { expressiveStepSize = on; }
    bool GetExternalBookFormat() const { return externalBookFormat; }
    void SetExternalBookFormat(bool on) { externalBookFormat = on; }
    bool GetUseShortGridNames() const { return useShortGridNames; }
    void SetUseShortGridNames(bool on) { useShortGridNames = on; }
    bool GetAdjustLabelsOnForms() const { return adjustLabelsOnForms; }
    void SetAdjustLabelsOnForms(bool on) { adjustLabelsOnForms = on; }
    // 0 "Single Performer", 1 "Multiple Performers", 2 "Multiple - Halves", 3 "Multiple - Quarters"
    int GetDotSheetFormat() const { return dotSheetFormat; }
    void SetDotSheetFormat(int format) { dotSheetFormat = format; }
    // 0 "All Performers", 1 "Selected Performers"
    int GetDotSheetPerformers() const { return dotSheetPerformers; }
    void SetDotSheetPerformers(int which) { dotSheetPerformers = which; }
    int GetDotSheetFontSize() const { return dotSheetFontSize; }
    void SetDotSheetFontSize(int size) { dotSheetFontSize = size; }

    // 1 "Stands", 2 "Stadium"; other values are ignored.
    int GetSceneryType() const { return sceneryType; }
    void SetSceneryType(int type);
    wxColour GetAllPerformersColour() const { return allPerformersColour; }
    void SetAllPerformersColour(wxColour colour) { allPerformersColour = colour; }
    VECTOR4 GetLabelColour() const { return labelColour; }
    void SetLabelColour(VECTOR4 colour) { labelColour = colour; }
    wxString GetLastDrillDirectory() const;
    void SetLastDrillDirectory(wxString path);
    wxString GetReleaseNotesVersion() const { return releaseNotesVersion; }
    bool IsNewReleaseNotesVersion(const wxString& version) const { return version != releaseNotesVersion; }
    void SetReleaseNotesVersion(wxString version) { releaseNotesVersion = version; }

    // The print data, with the native part of the print system in use: settings read before the
    // toolkit's printing was ready (the application object's constructor runs before it) hold a
    // native part of another kind, which the print and page set-up dialogs would read as theirs.
    wxPrintData& GetPrintData();
    void SetPrintData(const wxPrintData& data, bool keepOrientation);
    wxPrintData GetPortraitPrintData();
    void ResetPrintData();

    AdministrationSettings& GetAdministrationSettings() { return *administration; }

    // The reference-line names in the order of gridNames; the short form of a name sits
    // kGridNames / 2 slots after its long form.
    enum GridName
    {
        kSidelineFront,
        kSidelineBack,
        kStageRight,
        kStageLeft,
        kStageFront,
        kStageBack,
        kInside,
        kOutside,
        kInFront,
        kBehind,
        kBackHash,
        kFrontHash,
    };
    // The name, long or short, through the translation catalog.
    wxString GetGridName(GridName name, bool shortName) const;

    void ResetGridNames();
    void EmitGridNamesJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    void ImportGridNamesJsonRapid(const zeq::json::Value& object);

    // The reference-line names: 12 long names, then their 12 short forms (see the key table).
    wxString gridNames[kGridNames];

private:
    CameraView cameraViews[kCameraViews];
    bool autoScroll = true;
    bool autoOpenLatestProduction = false;
    bool animation = true;
    bool flagTextures = true;
    bool performerTextures = true;
    bool propTextures = true;
    bool colourAllPerformers = false;
    wxColour allPerformersColour;
    bool mergeSubsetHalts = false;
    bool dormantFlag = true; // stored, read by nothing
    bool allTextBlack = false;
    int dotSheetFontSize = 12;
    int dotSheetFormat = 1;
    int dotSheetPerformers = 0;
    bool showCountsOut = true;
    bool showRealNames = true;
    bool showStepSize = true;
    bool colloquialStepSize = false;
    bool expressiveStepSize = false;
    bool showRehearsalMark = true;
    bool showMeasures = false;
    wxString lastDrillFolder;
    int sceneryType = 2;
    wxString releaseNotesVersion;
    DisplaySettings displaySettings[kDisplaySettings];
    std::unique_ptr<AdministrationSettings> administration;
    bool useShortGridNames = false;
    bool externalBookFormat = false;
    wxPrintData printData;
    void prv_RenewNativePrintData();
    bool adjustLabelsOnForms = true;
    VECTOR4 labelColour;

    void Load();

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(GlobalSettings, 21)
BOOST_CLASS_TRACKING(GlobalSettings, boost::serialization::track_never)

DisplaySettings& GetCurrentDisplaySettings();
