// The uniform editor's panel: it edits one uniform of a base figure ("James" or "Sally") on a
// preview figure of its own, region by region (texture, shape, colour overlay) and accessory by
// accessory, and keeps the editor's private undo history. Section "General" lists the figure's
// uniforms and holds New, Delete, Import, Export, Save and Save As with the name entry; section
// "Edit Uniform" holds the accessory choices, the region, texture and colour controls.
//
// The edited uniform is either one of its model group's loaded uniforms or one the panel owns (a
// uniform written by Accept and read back); the panel drops one it owns when it switches away or
// closes. Every control has any id and is connected to its own handler.
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "tools/ToolPanelEditor.h"
#include "models/UniformEditing.h"
#include "widgets/BoundHandlers.h"

class CalCoreMaterial;
class wxItemContainer;
class ModelGroup;
class ModelPart;
class Prop;
class Uniform;
class UndoAction;
class UniformMaterial;
class ZeqTextCtrl;
class mySkinCheckBox;
class myPropertiesButton;
class myPropertiesButtonHalf;
class myStaticText;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxFileName;
class wxFlexGridSizer;
class wxListBox;
class wxTimerEvent;

// The controls of ToolUEPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolUEPanelControls
{
    myPropertiesButtonHalf* _newButton = nullptr;
    myPropertiesButtonHalf* _deleteButton = nullptr;
    myPropertiesButtonHalf* _importButton = nullptr;
    myPropertiesButtonHalf* _exportButton = nullptr;
    myPropertiesButtonHalf* _saveButton = nullptr;
    myPropertiesButtonHalf* _saveAsButton = nullptr;
    wxChoice* _modelChoice = nullptr;
    wxListBox* _uniformList = nullptr;
    myStaticText* _entryPrompt = nullptr;
    myStaticText* _nameWarning = nullptr;
    ZeqTextCtrl* _nameText = nullptr;
    ZeqTextCtrl* _creatorText = nullptr;
    myPropertiesButtonHalf* _acceptButton = nullptr;
    myPropertiesButtonHalf* _cancelButton = nullptr;
    wxChoice* _equipChoice = nullptr;
    wxChoice* _regionChoice = nullptr;
    wxChoice* _textureChoice = nullptr;
    myPropertiesButton* _loadTextureButton = nullptr;
    mySkinCheckBox* _overlayCheck = nullptr;
    wxColourPickerCtrl* _colourPicker = nullptr;
    myPropertiesButtonHalf* _copyColourButton = nullptr;
    myPropertiesButtonHalf* _pasteColourButton = nullptr;
};

class ToolUEPanel : public ToolPanelEditor, public UniformEditing, private ToolUEPanelControls
{
public:
    // The body regions an accessory attaches to, in the order of their choices.
    static const std::vector<wxString>& AccessoryRegions();

    explicit ToolUEPanel(wxWindow* parent);
    ~ToolUEPanel() override;

    // ---- Applying a uniform (ToolUEPanel.cpp) ----
    void UpdateToolDisplay() override;
    void SetUniform(int instance, Uniform* uniform);
    // Loads the .uni file into the edited figure's group as the edited uniform; false, changing
    // nothing, when it does not load.
    bool LoadUniformFile(const wxFileName& file);
    Uniform* GetUniform() const { return _uniform; }
    void UpdateControlStates();
    bool HasUnsavedChanges();
    // Asks to save unsaved changes (Yes saves); false when cancelled. The button chosen (wxYES,
    // wxNO, wxCANCEL) goes to answer when the question was asked.
    bool PromptUnsavedChanges(bool useOwnText, const wxString& ownText, int* answer = nullptr);
    void ShowNameExistsWarning();
    void HideNameExistsWarning();
    bool IsNameExistsWarningShown() const;
    bool IsUniformEntryShown() const;
    ModelGroup* GetEditedModelGroup();
    const wxString& GetModelName() const { return _modelName; }
    int GetPreviewInstance() const { return _previewInstance; }
    Prop* GetLogoProp() const { return _logoProp; }
    void SetOwnerTool(Tool* owner) { SetTool(owner); }
    // Puts the view's camera into the preview position.
    void SetupPreviewCamera();

    // ---- Accessories and the preview figure (ToolUEPanelAccessories.cpp) ----
    void AttachAccessory(ModelPart* accessory) override;
    void DetachAccessory(const wxString& region) override;
    void DetachAllAccessories();
    ModelPart* FindAttachedAccessory(const wxString& region, int* index = nullptr) override;
    void ReattachAccessories();
    void PushAccessoryUndo(const wxString& region, const wxString& newName, ModelPart* newAccessory);
    void PopulateAccessoryChoices();
    void SelectAccessoryChoices();
    void SetBaseModel(const wxString& model);
    void ReleasePreviewModel();
    const std::vector<ModelPart*>& GetAttachedAccessories() const { return _attachedAccessories; }
    // The strip of a W x H view that the preview picture shows (GL window coordinates: y is the
    // strip's bottom row): 0.8 of the height, 4:9, centred, reaching the top edge.
    static wxRect PreviewStrip(int width, int height);
    // The preview strip of the field view, drawn at once without being shown; an empty image when
    // the view cannot draw.
    wxImage CapturePreviewImage();
    // Sets the uniform's preview to "Preview.jpg" and writes the picture into folder (with its
    // trailing separator); false when it was not written.
    bool SavePreviewImage(const wxString& folder);

    // ---- Regions: textures, shapes and colours (ToolUEPanelRegions.cpp) ----
    // Loads folder + fileName as the region's texture or shape in the edited uniform. An empty
    // file name for a texture takes back the material the editor made for the region (undoing its
    // first load). False, changing nothing, for a missing or undecodable file, or a shape before
    // any texture.
    bool LoadTexture(const wxString& folder, const wxString& fileName, ModelPart* region, bool shape) override;
    bool LoadDefaultMaterial(ModelPart* region);
    UndoAction* MakeTextureLoadUndo(const wxString& folder, const wxString& fileName, bool shape);
    void CopyRegionFromUniform(const wxString& name);
    bool FindTextureFiles(const wxString& name, wxString& folder, wxString& texture, wxString& shape) override;
    wxString GetModelFolder(bool withSlash) const;
    wxString GetBasicsFolder(const ModelPart* region, bool withSlash) const;
    wxString GetShapesFolder(const ModelPart* region, bool withSlash) const;
    wxString GetDefaultTexturePath(const ModelPart* region) const;
    wxString GetDefaultShapePath(const ModelPart* region) const;
    void PopulateRegionChoice();
    void PopulateTextureChoice();
    void SetCurrentRegion(ModelPart* region) override;
    ModelPart* GetCurrentRegion() override { return _currentRegion; }
    void PushColourUndo(const wxColour& colour, bool overlayOff);
    void ResetRegionColours();
    CalCoreMaterial* GetCoreMaterial(int regionId, int materialId);
    static void SetMaterialColour(CalCoreMaterial* material, const wxColour& colour);
    static void SetMaterialColour(CalCoreMaterial* material, const unsigned char rgba[4]);
    static void GetMaterialDiffuse(CalCoreMaterial* material, unsigned char rgba[4]);
    const wxColour& GetColourClipboard() const { return _colourClipboard; }

    // ---- Saving, importing and the uniform list (ToolUEPanelFiles.cpp) ----
    // Writes the edited uniform as fileName in folder with its sub-folder; false (shown to the
    // user by the callers) when a file could not be written.
    bool SaveUniform(const wxString& folder, const wxString& fileName);
    // Saves under the first free file name made from name in the figure's uniforms folder and
    // loads it as the edited uniform; false when nothing was saved or it did not load.
    bool SaveUniformAs(const wxString& name);
    bool ImportUniform(const wxFileName& archive, bool askBeforeOverwriting);
    void PopulateUniformList();
    void ShowUniformEntry(bool on);
    // Whether a uniform of that name would clash: a profile of that name, or a sub-folder (the
    // name up to its first ".") in the figure's uniforms folder.
    bool IsUniformNameTaken(const wxString& name);

    // ---- Handlers ----
    void OnClose(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnImportUniform(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnTextName(wxCommandEvent& event);
    void OnTextCreator(wxCommandEvent& event);
    void OnNewAccept(wxCommandEvent& event);
    void OnNewCancel(wxCommandEvent& event);
    void OnChoiceModel(wxCommandEvent& event);
    void OnChoiceHead(wxCommandEvent& event);
    void OnChoiceArms(wxCommandEvent& event);
    void OnChoiceBody(wxCommandEvent& event);
    void OnChoiceNeck(wxCommandEvent& event);
    void OnChoiceShoulders(wxCommandEvent& event);
    void OnChoiceLegs(wxCommandEvent& event);
    void OnChoiceFeet(wxCommandEvent& event);
    void OnChoiceAccessory(const wxString& region, wxCommandEvent& event);
    void OnChoiceEquip(wxCommandEvent& event);
    void OnChoiceRegion(wxCommandEvent& event);
    void OnChoiceTexture(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);
    void OnCheckBoxColourOverlay(wxCommandEvent& event);
    void OnColourPicker(wxColourPickerEvent& event);
    void OnButtonCopyColour(wxCommandEvent& event);
    void OnButtonPasteColour(wxCommandEvent& event);
    void OnListActiveUniform(wxCommandEvent& event);

    // ---- Controls, for tests ----
    const ToolUEPanelControls& GetControls() const { return *this; }
    wxChoice* GetAccessoryChoice(const wxString& region) const;

private:
    void prv_BuildGeneral(wxBoxSizer* sizer);
    void prv_BuildEditUniform(wxBoxSizer* sizer);
    void prv_ConnectControls();
    // The "General" header: after the base unfolds the section, the entry and the warning show
    // only as they should.
    void OnSectionHeaderGeneral(wxCommandEvent& event);
    void prv_ShowEntryControls();
    void CreateLogoProp();
    void DeleteLogoProp();
    void prv_RefreshDrillView();
    // Lays the panel out again where it was scrolled to.
    void prv_RelayoutAtOffset();
    // The edited uniform when the group does not hold it: unloads its materials and deletes it.
    void prv_DropOwnedUniform();
    bool prv_IsOwned(const Uniform* uniform);
    // Makes uniform the edited one and dresses the preview in it (nothing for null).
    void prv_SwitchTo(Uniform* uniform);
    // Figures other than the preview that wore oldId wear replacement instead (or, when it is
    // null, the group's uniform named oldName, loaded again from its file).
    void prv_Redress(int oldId, const wxString& oldName, Uniform* replacement);
    // Unloads the group's uniforms that nobody wears (never "Tremolan").
    void prv_UnloadUnusedUniforms();
    // The region written by saving: regions and attached accessories with a core material.
    bool prv_IsWrittenRegion(ModelPart* part);
    // Removes the uniform's own sub-folder; nothing outside it.
    void prv_RemoveSubFolder(const Uniform& uniform);
    void prv_ApplyColour(const wxColour& colour, bool overlayOff);
    // Before leaving the edited uniform: the unsaved-changes question; No reverts the edits and
    // the overlays. The history is emptied; false, changing nothing, when cancelled.
    bool prv_AskToLeaveUniform();
    // The folder (with its separator) and full name of a file; both empty for an empty one.
    static void prv_SplitFile(const wxFileName& file, wxString& folder, wxString& name);
    // A message after a command: caption "Tremolan", OK.
    void prv_Tell(const wxString& text);
    // Gives the list exactly these entries (names with their client data), refilling it only
    // when it holds anything else, so that a refresh of an unchanged list costs no rebuild.
    static void prv_SetEntries(wxItemContainer* list, const wxArrayString& names, const std::vector<void*>& data);

    wxString _modelName;
    int _previewInstance = -1;
    Uniform* _uniform = nullptr;
    // The record Accept writes from while it stands in as the edited uniform.
    const Uniform* _unsavedRecord = nullptr;
    wxColour _colourClipboard{255, 255, 255, 255};
    ModelPart* _currentRegion = nullptr;
    std::vector<ModelPart*> _attachedAccessories;
    Prop* _logoProp = nullptr;
    bool _savedPropTextures = false;
    bool _newUniformMode = true;
    bool _entryShown = false;
    bool _warningShown = false;
    wxString _previousUniformName;
    wxString _lastTextureFolder;
    // The (region, core material) pairs whose material the editor made by a first texture load.
    std::set<std::pair<int, int>> _madeMaterials;

    myStaticText* _modelLabel = nullptr;
    myStaticText* _uniformsLabel = nullptr;
    myStaticText* _nameLabel = nullptr;
    myStaticText* _creatorLabel = nullptr;
    std::vector<wxChoice*> _accessoryChoices;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
