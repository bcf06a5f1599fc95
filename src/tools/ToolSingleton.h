// The registry of the active tool: switches tools by tool id (creating the tool, asking it for its
// panel and docking that panel as the pane "ToolPane"), keeps the tool mode (what the field view
// picks) and the main view's mode, and forwards the field view's draw passes, clicks, drags and
// pick results to the active tool. GUI thread only.
//
// Tools are created through an id -> factory table. A tool makes itself available with one call,
// made from ToolSingleton::RegisterStandardTools (src/tools/ToolTable.cpp):
//
//     ToolSingleton::RegisterTool(811, [](const ToolSingleton::Creation&) { return new ToolFormLine(); });
//
// The pane caption comes from the registry's table of tool ids (GetToolCaption). Creation carries
// what some constructors need: whether the print-mode tool opens as the default tool, and the
// print-layout page for the text-box, arrow and dot-sheet tools. An id without a factory is logged
// and the Welcome tool (899) is shown instead.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <wx/string.h>

#include "foundation/ToolModeIds.h"
#include "view/FieldViewTools.h"

class DrillPanel;
class Tool;
class ToolHost;
class ToolWelcome;
class wxAuiManager;

class ToolSingleton : public FieldViewTools
{
public:
    static constexpr int kDefaultTool = 0;
    static constexpr int kPrintModeTool = 700;
    static constexpr int kCameraTool = 806;
    static constexpr int kWelcomeTool = 899;
    static constexpr int kPathsTool = zeq::tool_id::kPathMode;
    static constexpr int kFirstToolMode = 1100;
    static constexpr int kLastToolMode = 1148;
    static constexpr int kPerformerMode = zeq::tool_id::kPerformerMode;
    static constexpr int kFormMode = zeq::tool_id::kFormMode;
    static constexpr int kPathMode = zeq::tool_id::kPathMode;
    static constexpr int kPrintLayoutView = 700;

    // What a factory may need besides the id.
    struct Creation
    {
        // The print-mode tool was asked for as the default tool (id 0 in the print-layout view).
        bool openedAsDefault = false;
        // The main view's print-layout page (null without a main window).
        DrillPanel* printPage = nullptr;
    };
    using Factory = std::function<Tool*(const Creation&)>;

    // Adds or replaces the factory of a tool id. Safe to call before the instance exists.
    static void RegisterTool(int id, Factory factory);
    // The table of tools every program has (see ToolTable.cpp); registering it again puts back a
    // standard factory that was replaced.
    static void RegisterStandardTools();
    static bool IsToolRegistered(int id);
    // The untranslated pane caption of a tool id; empty for a value that names no tool.
    static wxString GetToolCaption(int id);

    // The instance, created on first use (both names are in use).
    static ToolSingleton* GetInstance();
    static ToolSingleton* Instance();
    // Deletes the instance; the main window calls it at shutdown after releasing its panes.
    static void DestroyInstance();
    // The instance if it exists; never creates it.
    static ToolSingleton* Existing();
    // A main window is being destroyed: when it is the registry's, the registry lets go of it and
    // of the tools whose panels it owns (without closing them); the next switch starts afresh.
    void ForgetFrame(ToolHost* mainWindow);

    // Called once by the main window's constructor, before it selects the Welcome tool.
    void SetPaneManager(wxAuiManager* manager);
    void SetAuiManager(wxAuiManager* manager) { SetPaneManager(manager); }
    void SetFrame(ToolHost* frame);

    // Makes the tool with that id current (0 and 899: the default tool, 700 in the print-layout
    // view, 1103 in path mode, else 899). False when a switch is already under way, when the current
    // tool's panel refuses to close (the old tool stays), or when the id has no factory (the Welcome
    // tool is then current).
    bool SetTool(int id) override;
    // Stores a mode of 1100 to 1148 (others are ignored) and applies its side effects.
    void SetToolMode(int mode);
    int GetToolMode() const override { return toolMode; }
    // The main view's mode, for the choice of the default tool.
    void SetViewMode(int mode) { viewMode = mode; }
    int GetViewMode() const { return viewMode; }

    // A tool is set and no switch of tools is under way.
    bool HasActiveTool() const override;
    // That id is the current tool and no switch is under way.
    bool IsCurrentTool(int id) const override;
    int GetCurrentToolId() const override { return currentId; }
    // The id a switch to 0 resolves to in the current view and mode.
    int GetDefaultToolId() const
    {
        bool openedAsDefault = false;
        return prv_ResolveDefault(kDefaultTool, openedAsDefault);
    }
    Tool* GetCurrentTool() { return current; }
    bool IsSwitching() const { return switching; }
    // The Welcome tool, null before the first switch.
    Tool* GetWelcomeTool();

    // Queues EVT_FRAME_SET_TOOL with that id to the main window: the switch happens once the
    // event loop delivers it, after the caller's own handler has returned.
    static void PostCommandToFrame(int id);

    // ---- Forwarders: each does nothing (false) without an active tool ----
    // Clears the stored pick names (also without an active tool) and tells the tool a pick starts.
    void BeginPick() override;
    void DrawTool(int renderMode) override;
    bool ToolTakesCanvasClicks() const override;
    // The active tool's drag at (x, y, 0).
    void OnMouseMotion(double x, double y) override;
    // names[0] is the category of the names below it: all names are stored, the tool gets the rest.
    void ProcessHits(int count, const int* names) override;
    bool IsToolBusy() const override;
    // Nothing during playback.
    void UpdateToolDisplay() override;
    const std::vector<int>& GetPickNames() const { return pickNames; }

    // ---- The current tool, for the field view (nothing or false without one) ----
    bool CurrentToolLeftMouseDown(const VECTOR3& point) override;
    void CurrentToolMouseUp(const VECTOR3& point) override;
    void CurrentToolUpdateDisplay() override;
    // The groups tool, when it is the current tool.
    void AddGroupSplitPoint(unsigned segment) override;
    void SetGroupHover(bool hover) override;

private:
    ToolSingleton();
    ~ToolSingleton() override;
    ToolSingleton(const ToolSingleton&) = delete;
    ToolSingleton& operator=(const ToolSingleton&) = delete;

    // Clears the switching flag on every way out of SetTool.
    class SwitchGuard
    {
    public:
        explicit SwitchGuard(bool& flag) : flag(flag) { flag = true; }
        ~SwitchGuard() { flag = false; }
        SwitchGuard(const SwitchGuard&) = delete;
        SwitchGuard& operator=(const SwitchGuard&) = delete;

    private:
        bool& flag;
    };

    static std::map<int, Factory>& Factories();
    // 0 and 899 resolved to the default tool; sets openedAsDefault for the print-mode tool.
    int prv_ResolveDefault(int id, bool& openedAsDefault) const;
    void prv_CreateWelcome();
    void prv_ShowWelcomePane(bool show);
    void prv_ShowInformationPanes();
    void prv_ApplyModeOfReselection(int id);
    // Closes and deletes the current tool (never the Welcome tool); false when its panel refused.
    bool prv_CloseCurrentTool();
    // Deletes the tools without the pane, toolbar and refresh steps of a switch.
    void prv_DeleteTools();

    wxAuiManager* paneManager = nullptr;
    ToolHost* frame = nullptr;
    int currentId = 0;
    Tool* current = nullptr;
    ToolWelcome* welcome = nullptr;
    int toolMode = kPerformerMode;
    int viewMode = 702;
    bool switching = false;
    std::vector<int> pickNames;
};
