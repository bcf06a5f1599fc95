// What the tools ask of the main window (ToolHost, which adds to what every window inside it may
// ask) and of its centre pane (MainPane). The main window implements both and installs itself as
// the host while it lives; a tool asks ToolHost::Get and does without when there is none (as in
// tests without a main window). Tools never include the main window's header.
#pragma once

#include <memory>

#include <wx/string.h>

#include "view/FieldViewHost.h"
#include "view/MainWindowServices.h"

class DrillDocument;
class DrillLocation;
class DrillPanel;
class GL_Window;
class PerformerMetadataList;
class ProductionInfo;
class wxAuiManager;
class wxCommandEvent;
class wxFrame;
class wxPrintDialogData;
class wxWindow;

// The centre pane: the field view or the print-layout page, by view mode.
class MainPane : public FieldViewHost
{
public:
    virtual GL_Window* GetGLWindow() const = 0;
    virtual DrillPanel* GetDrillPanel() const = 0;
    // The pane as a window (its size, its layout, its place among the docked panes).
    virtual wxWindow* GetPaneWindow() = 0;
};

class ToolHost : public MainWindowServices
{
public:
    // The installed host (the main window); null without one.
    static ToolHost* Get();
    // Installs the host (null removes it), which is then also the installed MainWindowServices; the
    // main window calls it as it starts and ends.
    static void Install(ToolHost* host);

    // The installed host's window; null without a host.
    static wxWindow* GetMainWindowOrNull();

    // The main window as a window: the parent of dialogs, tool panels and printouts.
    virtual wxFrame* GetMainWindow() = 0;
    virtual MainPane* GetPanelMain() = 0;
    virtual wxAuiManager& GetAuiManager() = 0;

    // ---- The document ----
    virtual DrillDocument& GetDocument() = 0;
    virtual ProductionInfo* GetProductionInfo() = 0;
    virtual void SetHasFile(bool value) = 0;
    virtual void SetDrillPath(const wxString& path) = 0;
    // Asks to save unsaved changes; false when the user cancels.
    virtual bool PromptSaveChanges() = 0;
    virtual void OnSaveAs(wxCommandEvent& event) = 0;
    virtual std::shared_ptr<PerformerMetadataList> LoadEnsemble() = 0;
    virtual void SaveEnsemble() = 0;

    // ---- The views, panes and toolbars ----
    virtual void SetViewMode(int view, bool closeEditors) = 0;
    virtual bool WaitForCameraToSettle() = 0;
    virtual void UpdateToggleToolbar() = 0;
    virtual void SetViewToggle(int view) = 0;
    virtual void SetModeToggle(int mode) = 0;
    virtual void HighlightTool(int toolId, bool on) = 0;
    // Switches to the tool of that id once the event loop delivers the request.
    virtual void QueueSetTool(int id) = 0;

    // ---- Printing ----
    virtual wxPrintDialogData& GetPrintDialogData() = 0;
    virtual void OnPrint(wxCommandEvent& event) = 0;
    virtual void OnPrintPreview(wxCommandEvent& event) = 0;
    virtual bool PrintToPdf(int firstPage, int lastPage) = 0;
    virtual void PreviewDotSheets(const DrillLocation& from, const DrillLocation& to) = 0;
};
