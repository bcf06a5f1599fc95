// The choices the new drill wizard's pages collect (the show and its productions, the ensemble's
// sections with their models and uniforms, an optional roster, the canvas) and Apply, which turns
// them into a fresh drill in one pass when the wizard finishes. A cancelled wizard never applies.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "drill/ProductionInfo.h"
#include "foundation/VECTOR2.h"

class DrillFrame;
class EquipmentTexture;
class PerformerMetadataList;

// One section of the ensemble: a number of performers of one instrument or piece of guard
// equipment, the figure that carries it and the uniform it wears.
struct PerformerSection
{
    // Which list of the roster a section made from the roster stands for; Any looks among the
    // musicians first, then the guard.
    enum class Roster
    {
        Any,
        Musicians,
        Guards,
    };

    EquipmentTexture* equipment = nullptr;
    int count = 0;
    wxString uniformName;
    wxString uniformDirectory;
    wxString uniformFile;
    wxString modelName;
    Roster roster = Roster::Any;
};

class NewDrillWizardSelections
{
public:
    // Field type codes of the canvas.
    static constexpr int kCollegeFootball = 417;
    static constexpr int kCustom = 419;

    NewDrillWizardSelections();
    ~NewDrillWizardSelections();
    NewDrillWizardSelections(const NewDrillWizardSelections&) = delete;
    NewDrillWizardSelections& operator=(const NewDrillWizardSelections&) = delete;

    DrillFrame* GetFrame() const { return frame; }
    void SetFrame(DrillFrame* value) { frame = value; }
    ProductionInfo& GetProductionInfo() { return productionInfo; }

    // ---- sections
    PerformerSection* AddSection();
    // Indexes out of range are ignored.
    void RemoveSection(int index);
    // Null for an index out of range.
    PerformerSection* GetSection(int index);
    int GetSectionCount() const { return static_cast<int>(sections.size()); }

    // ---- roster
    // Asks the main window for an ensemble file and holds the roster it read in place of the one
    // held before; returns it, or null when the user cancelled or the file did not read, and then
    // the roster held before stays.
    std::shared_ptr<PerformerMetadataList> LoadEnsemble();
    // Holds the roster (none for null), as a load does.
    void SetEnsemble(std::shared_ptr<PerformerMetadataList> roster);
    bool HasEnsemble() const { return ensemble != nullptr; }
    void ClearEnsemble() { ensemble.reset(); }
    const PerformerMetadataList* GetEnsemble() const { return ensemble.get(); }

    // ---- canvas
    void SetUseCanvasFile(bool value) { useCanvasFile = value; }
    bool GetUseCanvasFile() const { return useCanvasFile; }
    void SetCanvasFilePath(const wxString& value) { canvasFilePath = value; }
    const wxString& GetCanvasFilePath() const { return canvasFilePath; }
    void SetUseFloorTexture(bool value) { useFloorTexture = value; }
    bool GetUseFloorTexture() const { return useFloorTexture; }
    void SetFloorTexturePath(const wxString& value) { floorTexturePath = value; }
    const wxString& GetFloorTexturePath() const { return floorTexturePath; }
    void SetCanvasColour(const wxColour& value) { canvasColour = value; }
    const wxColour& GetCanvasColour() const { return canvasColour; }
    void SetFieldType(int value) { fieldType = value; }
    int GetFieldType() const { return fieldType; }
    void SetFieldSize(const VECTOR2& value) { fieldSize = value; }
    const VECTOR2& GetFieldSize() const { return fieldSize; }
    void SetMajorLineDistance(const VECTOR2& value) { majorLineDistance = value; }
    const VECTOR2& GetMajorLineDistance() const { return majorLineDistance; }
    void SetGridDivisions(int width, int depth) { gridDivisions = std::make_pair(width, depth); }
    const std::optional<std::pair<int, int>>& GetGridDivisions() const { return gridDivisions; }

    // Resets the main window's document to a new drill and applies every choice to it: canvas,
    // performers in the bull pen, the first production's music, the show record. Pushes no undo
    // action, so the new drill counts as saved.
    void Apply();

private:
    void prv_ApplyCanvas();
    void prv_CreatePerformers();

    DrillFrame* frame = nullptr;
    ProductionInfo productionInfo;
    std::vector<std::unique_ptr<PerformerSection>> sections;
    std::shared_ptr<PerformerMetadataList> ensemble;
    bool useCanvasFile = false;
    bool useFloorTexture = false;
    wxString canvasFilePath;
    wxString floorTexturePath;
    wxColour canvasColour;
    int fieldType = kCollegeFootball;
    VECTOR2 fieldSize{0.0f, 0.0f};
    VECTOR2 majorLineDistance{0.0f, 0.0f};
    std::optional<std::pair<int, int>> gridDivisions;
};
