// What the drum-set and flag editors' panels share: the "General" section (the list of designs,
// New, Delete, Import, Export, Save, Save As, the name and creator fields, the new-design mode
// with Accept and Cancel, the name warning), its commands, the unsaved-changes prompt, and the
// preview's banner board, figure instance and camera.
//
// The panel edits a working copy that it owns (a drum set or a flag), loaded from a listed
// design's file and written back into the library folder ("Drums", "Flags") on Save or Accept. A
// derived panel supplies the working object, the list and the preview figure through the
// operations below and adds its own edit sections.
//
// Writes are checked: a failed write is shown, keeps the history unsaved and leaves the file that
// was there. The working object is replaced only by a load that succeeded, and every replacement
// clears the private history (its actions belong to the object that went).
#pragma once

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

#include "tools/ToolPanelEditor.h"
#include "widgets/BoundHandlers.h"

class wxCloseEvent;
class wxCommandEvent;

class Prop;
class myPropertiesButtonHalf;
class myStaticText;
class wxBoxSizer;
class wxListBox;
class wxTextCtrl;

// The controls of ToolEquipmentPanel that tests reach through GetEquipmentControls; the panel derives
// from this struct and names them as its own members.
struct ToolEquipmentPanelControls
{
    myPropertiesButtonHalf* _newButton = nullptr;
    myPropertiesButtonHalf* _deleteButton = nullptr;
    myPropertiesButtonHalf* _importButton = nullptr;
    myPropertiesButtonHalf* _exportButton = nullptr;
    myPropertiesButtonHalf* _saveButton = nullptr;
    myPropertiesButtonHalf* _saveAsButton = nullptr;
    wxListBox* _listBox = nullptr;
    wxTextCtrl* _nameText = nullptr;
    wxTextCtrl* _creatorText = nullptr;
    myPropertiesButtonHalf* _acceptButton = nullptr;
    myPropertiesButtonHalf* _cancelButton = nullptr;
};

class ToolEquipmentPanel : public ToolPanelEditor, protected ToolEquipmentPanelControls
{
public:
    // The answers PromptSaveChanges reports.
    static constexpr int kAnswerYes = 5103;
    static constexpr int kAnswerNo = 5104;
    static constexpr int kAnswerCancel = 5101;

    // The texts that differ between the editors.
    struct Texts
    {
        wxString noun;             // "DrumSet", "Flag" (in the labels)
        wxString listLabel;        // "DrumSets:", "Flags:"
        wxString unsavedQuestion;  // the unsaved-changes prompt
        wxString deleteQuestion;   // the confirmation before deleting
        wxString alreadyInSystem;  // import from the library folder
        wxString importFailed;
        wxString importSucceeded;
        wxString nameListed;       // import of a listed name
        wxString exportSucceeded;
        wxString importMessage;    // the import file chooser's message
        wxString importWildcard;
        wxString exportMessage;    // the export folder chooser's message
        wxString extension;        // "drum", "flag"
        wxString libraryFolder;    // the Drums or Flags folder, with a separator
        wxString templatePath;     // the template a new design starts from
        wxString figure;           // "James", "Sally"
        const char* deleteWhere = "";  // the log's method name when no default is left
    };

    ToolEquipmentPanel(wxWindow* parent, const Texts& texts);
    ~ToolEquipmentPanel() override;

    // ---- the General section
    void PopulateListBox();
    // Enables or disables controls by the working object's editable flag.
    void UpdateControlStates();
    void SetNewMode(bool on);
    bool IsNewMode() const;
    void ShowNameWarning();
    void HideNameWarning();
    bool IsNameWarningShown() const;
    // The warning shows while the name field holds a taken name (NameTaken); in the new-design
    // mode Accept waits while it does.
    void CheckName();
    // Unsaved edits on an editable working object.
    bool HasUnsavedChanges();
    // Asks about unsaved changes (nothing is asked without them): true to go on. Yes saves first
    // and goes on only when the save succeeded; No goes on; Cancel stops. The button pressed goes
    // to answer when given.
    bool PromptSaveChanges(bool useMessage, const wxString& message, int* answer);
    // A listed name, or one whose library file exists already.
    bool NameTaken(const wxString& name);
    // Writes the working object to the library and marks the history saved; false (shown) when
    // the write failed.
    bool SaveCommand();
    // Makes the listed design of that name the working object (its file loaded); false when none is
    // listed or its file does not load, the working object then as it was.
    bool SelectListed(const wxString& name);

    // ---- the preview
    void SetupPreviewCamera();
    int GetPreviewModelInstance() const { return _previewModelInstance; }
    Prop* GetPreviewBanner() const { return _previewBanner; }
    const wxString& GetFigure() const { return _texts.figure; }
    // The banner on both boards, or plain boards without one.
    void ShowBanner(const wxImage& banner);

    // ---- the commands of the General section
    void OnClose(wxCloseEvent& event);
    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnListBox(wxCommandEvent& event);
    void OnTextName(wxCommandEvent& event);
    void OnNewAccept(wxCommandEvent& event);
    void OnNewCancel(wxCommandEvent& event);

    // The folder chooser of Export: the chosen folder, empty when cancelled. Tests replace it.
    using FolderChooser = wxString (*)(wxWindow* parent, const wxString& message);
    static FolderChooser SetFolderChooser(FolderChooser chooser);

    // ---- controls, for tests
    const ToolEquipmentPanelControls& GetEquipmentControls() const { return *this; }
    bool GetRestoreOnCancel() const { return _restoreOnCancel; }
    const wxString& GetPreviousName() const { return _previousName; }

protected:
    // ---- the working object
    virtual wxString WorkingName() const = 0;
    virtual wxString WorkingCreator() const = 0;
    virtual bool IsWorkingEditable() const = 0;
    virtual void SetWorkingName(const wxString& name) = 0;
    virtual void SetWorkingCreator(const wxString& creator) = 0;
    virtual void SetWorkingEditable(bool editable) = 0;
    virtual wxFileName WorkingFileName() const = 0;
    virtual void SetWorkingFileName(const wxFileName& file) = 0;
    // Writes the working object to the file (atomically); the file name follows a success.
    virtual bool SaveWorking(const wxFileName& file) = 0;
    // Replaces the working object by the design of the file, read into a new object; false (the
    // working object untouched) when it does not load.
    virtual bool LoadWorking(const wxFileName& file) = 0;
    // Puts the working object on the preview figure and its banner on the boards.
    virtual void ApplyWorkingToModel() = 0;

    // ---- the list of designs
    virtual int ListedCount() = 0;
    // The name of the listed design at the index; false when its profile is not loaded.
    virtual bool ListedNameAt(int index, wxString& name) = 0;
    // The file of the listed design of that name; false when none is listed.
    virtual bool ListedFile(const wxString& name, wxFileName& file) = 0;
    // The default design's name; false when the list has none.
    virtual bool DefaultName(wxString& name) = 0;
    // After the working object was written to the library under its name.
    virtual void AfterSave() = 0;
    // After a new design was written to the library: the list reads the folder again.
    virtual void ReloadList() = 0;
    // Removes the listed design of that name (its file is handled by the caller).
    virtual void RemoveListed(const wxString& name) = 0;

    // ---- the preview figure (made by the derived constructor, released by its destructor)
    virtual void CreatePreviewModel() = 0;
    void ReleasePreviewModel();

    // Builds the General section into section 0 and the banner board; the derived constructor
    // calls it after CreateSection0.
    void BuildGeneralSection();
    // Binds the General section's handlers (through bound, so they go with the panel).
    void BindGeneral();
    // The General fields and list from the working object (not in the new-design mode).
    void UpdateGeneralDisplay();
    // Lays the panel out again keeping its scroll position, then repaints it.
    void RelayoutKeepingScroll();
    // A message box of the commands: caption "Tremolan", OK only.
    static void Notify(const wxString& text);
    void RefreshView();
    // The library file of the name (made one file-name component); false when it would not lie in
    // the library folder.
    bool LibraryFile(const wxString& name, wxFileName& file) const;
    // Writes the working object to the library under its name; false (shown) when it failed.
    bool SaveToLibrary();
    // The template loaded as the working object, without a name.
    void LoadTemplate();
    // The default design (or, without one, the logged error) as the working object.
    void SelectDefault(const char* where);
    // A new working object: the history is cleared, the preview follows.
    void WorkingReplaced();

    Texts _texts;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
    Prop* _previewBanner = nullptr;
    bool _savedPropTextures = false;
    int _previewModelInstance = -1;
    bool _restoreOnCancel = true;
    wxString _previousName;

    myStaticText* _listLabel = nullptr;
    myStaticText* _nameLabel = nullptr;
    myStaticText* _setNameHint = nullptr;
    myStaticText* _nameExistsWarning = nullptr;
    myStaticText* _creatorLabel = nullptr;
};
