/*
 * Keeps one tool open at a time and carries out the change from one to the next. SetTool is the
 * hub: it resolves the id, closes and deletes the old tool (the Welcome tool is only hidden), lets
 * a factory from the static table make the new one, docks its panel and then updates highlight,
 * panes and drill view. SetToolMode and SetTool call each other, so the order in which they set
 * currentId, toolMode and switching matters. The forwarders at the end hand drawing and mouse
 * input to the current tool. Without a main window, tools are still made but get no panel.
 */
#include "tools/ToolSingleton.h"

#include <wx/frame.h>

#include <wx/aui/aui.h>

#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Header.h"
#include "foundation/VECTOR3.h"
#include "platform/Log.h"
#include "tools/Tool.h"
#include "tools/host/ToolHost.h"
#include "tools/performers/ToolGroups.h"
#include "tools/print/RegistryPrintPageTools.h"
#include "widgets/ToolPanel.h"
#include "tools/ToolWelcome.h"

namespace toolsingleton_detail
{
// Null from constant initialization, so a provider called early in start-up still finds a valid
// null and creates the registry.
ToolSingleton* instance = nullptr;

// The field view and the print page reach the active tool through the registry, created on first
// use as before.
[[maybe_unused]] const bool providersInstalled = [] {
    // This runs during static initialization. Passing a lambda puts off building the registry
    // until the lambda is called.
    FieldViewTools::SetProvider([]() -> FieldViewTools* { return ToolSingleton::Instance(); });
    PrintPageTools::SetProvider([]() -> PrintPageTools* {
        ToolSingleton::Instance();
        static RegistryPrintPageTools pageTools;
        return &pageTools;
    });
    return true;
}();

constexpr int kPaneWidth = 155;
constexpr int kPaneHeight = 150;
constexpr int kInformationPanes = 16;

// The caption is the English text that SetTool looks up with wxGetTranslation, so changing it here
// also changes the translation key.
struct CaptionRow
{
    int id;
    const char* caption;
};

// Every tool id with its pane caption, in ascending order.
constexpr CaptionRow kCaptions[] = {
    {99, "Render to Video"},
    {311, "New Performers"},
    {700, "Print Mode"},
    {802, "Groups"},
    {804, "Set Properties"},
    {805, "Canvas Editor"},
    {806, "Camera"},
    {808, "Show Manager"},
    {809, "Ordering"},
    {810, "Curve Tool"},
    {811, "Line Tool"},
    {812, "Circle Tool"},
    {813, "Block Tool"},
    {814, "Arc Tool"},
    {815, "Clone Tool"},
    {820, "Performance Detail"},
    {821, "Performer Label"},
    {822, "Revert To..."},
    {823, "Create & Edit Props"},
    {824, "Switch Performers"},
    {825, "Performer Editor"},
    {830, "Follow the Leader"},
    {831, "Rotate Path"},
    {832, "Cascade Stepoff/Halt"},
    {839, "Canvas Usage Mapping"},
    {840, "Text Boxes"},
    {841, "Arrows"},
    {842, "Dot Sheets"},
    {850, "Uniform Editor"},
    {851, "Flag Editor"},
    {852, "Drum Editor"},
    {860, "Options"},
    {861, "Display Options"},
    {899, "Welcome"},
    {1103, "Paths"},
};

// Decides when SetTool enters and leaves form mode. Both ends count: 810 and 815 are form tools,
// 816 is not.
bool IsFormTool(int id)
{
    return id >= 810 && id <= 815;
}

// Consulted only when the current tool is asked for again. When one of these tools is opened
// afresh, SetTool itself sets no mode for it.
bool ReselectsPathMode(int id)
{
    return id == 830 || id == 831 || id == 832 || id == ToolSingleton::kPathsTool;
}

// The name is the key by which GetPane finds the pane again. Both panes use position 0 on the
// left, which works because the Welcome pane is hidden while another tool is open.
wxAuiPaneInfo LeftPane(const wxString& name, const wxString& caption, bool closeButton)
{
    return wxAuiPaneInfo()
        .Name(name)
        .Caption(caption)
        .Left()
        .Position(0)
        .MinSize(wxSize(kPaneWidth, kPaneHeight))
        .Floatable(false)
        .Fixed()
        .CloseButton(closeButton);
}
} // namespace toolsingleton_detail

using namespace toolsingleton_detail;

// ---- The factory table ----

std::map<int, ToolSingleton::Factory>& ToolSingleton::Factories()
{
    // A function-local static is built on first use, so RegisterTool works even when called before
    // this file's own statics are initialized.
    static std::map<int, Factory> factories;
    return factories;
}

void ToolSingleton::RegisterTool(int id, Factory factory)
{
    Factories()[id] = std::move(factory);
}

bool ToolSingleton::IsToolRegistered(int id)
{
    // The Welcome tool has no row in the factory table, because prv_CreateWelcome makes it
    // directly.
    if (id == kWelcomeTool)
        return true;
    // Uses find, not operator[], so that asking about an unknown id does not add an empty entry.
    // An entry holding an empty function counts as not registered.
    const auto found = Factories().find(id);
    return found != Factories().end() && found->second;
}

wxString ToolSingleton::GetToolCaption(int id)
{
    for (const CaptionRow& row : kCaptions)
        if (row.id == id)
            return row.caption;
    return wxString();
}

// ---- Lifetime ----

ToolSingleton::ToolSingleton()
{
    // Once per process, not per instance: a registry created again after DestroyInstance keeps
    // factories replaced meanwhile. A factory for a standard id that is registered before the
    // first instance is overwritten here, so replace one only afterwards.
    static bool standardToolsRegistered = false;
    if (!standardToolsRegistered)
    {
        standardToolsRegistered = true;
        RegisterStandardTools();
    }
}

ToolSingleton::~ToolSingleton()
{
    // By now the main window has returned to the default tool and released its panes.
    prv_DeleteTools();
}

void ToolSingleton::prv_DeleteTools()
{
    // Panels that still exist go with the main window's children; they must not call back into a
    // deleted tool.
    if (current != nullptr && current != welcome)
    {
        if (ToolPanel* panel = current->GetPanel())
            panel->SetTool(nullptr);
        delete current;
    }
    // With id 0 and no tool, the next SetTool takes neither the Welcome nor the closing branch.
    // Clearing the pointers also lets ForgetFrame and later the destructor both run this method.
    current = nullptr;
    currentId = 0;
    if (welcome != nullptr)
    {
        if (ToolPanel* panel = static_cast<Tool*>(welcome)->GetPanel())
            panel->SetTool(nullptr);
        delete welcome;
        welcome = nullptr;
    }
}

ToolSingleton* ToolSingleton::Existing()
{
    // For shutdown code: Instance would build a new registry after DestroyInstance, this returns
    // null.
    return instance;
}

void ToolSingleton::ForgetFrame(ToolHost* mainWindow)
{
    // If a second window has already taken over through SetFrame, the end of the first one must
    // not delete the second one's tools.
    if (mainWindow == nullptr || mainWindow != frame)
        return;
    prv_DeleteTools();
    frame = nullptr;
    paneManager = nullptr;
}

ToolSingleton* ToolSingleton::GetInstance()
{
    if (instance == nullptr)
        instance = new ToolSingleton();
    return instance;
}

ToolSingleton* ToolSingleton::Instance()
{
    return GetInstance();
}

void ToolSingleton::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

void ToolSingleton::SetPaneManager(wxAuiManager* manager)
{
    paneManager = manager;
}

void ToolSingleton::SetFrame(ToolHost* mainWindow)
{
    // Tools made before this main window (for another one, or for none) hold no panel in it: the
    // welcome tool, made again, docks its pane here.
    if (mainWindow != frame)
        prv_DeleteTools();
    frame = mainWindow;
}

Tool* ToolSingleton::GetWelcomeTool()
{
    return welcome;
}

// ---- Switching ----

int ToolSingleton::prv_ResolveDefault(int id, bool& openedAsDefault) const
{
    openedAsDefault = false;
    // Asking for 899 is treated like 0, so in the print-layout view even a request for the Welcome
    // tool opens 700. A direct request for 700 leaves openedAsDefault false.
    if (id != kDefaultTool && id != kWelcomeTool)
        return id;
    if (viewMode == kPrintLayoutView && IsToolRegistered(kPrintModeTool))
    {
        openedAsDefault = true;
        return kPrintModeTool;
    }
    if (toolMode == kPathMode && IsToolRegistered(kPathsTool))
        return kPathsTool;
    return kWelcomeTool;
}

void ToolSingleton::prv_CreateWelcome()
{
    welcome = new ToolWelcome();
    // Without a main window there is nothing to dock in.
    ToolPanel* panel = frame != nullptr ? welcome->CreateToolPanel(frame->GetMainWindow()) : nullptr;
    if (paneManager != nullptr && panel != nullptr)
        paneManager->AddPane(panel, LeftPane("Welcome", wxGetTranslation("Welcome"), false).DestroyOnClose(true));
    prv_ShowWelcomePane(true);
}

void ToolSingleton::prv_ShowWelcomePane(bool show)
{
    if (paneManager == nullptr)
        return;
    // GetPane returns an invalid pane info when the name is unknown, as after creation without a
    // main window. The pane is hidden, not closed, since closing would destroy the panel
    // (DestroyOnClose).
    wxAuiPaneInfo& pane = paneManager->GetPane("Welcome");
    if (pane.IsOk())
        pane.Show(show);
}

void ToolSingleton::prv_ShowInformationPanes()
{
    if (paneManager == nullptr || frame == nullptr)
        return;
    wxAuiPaneInfo& information = paneManager->GetPane("Information");
    if (information.IsOk() && !information.IsShown())
        frame->TogglePanes(kInformationPanes);
}

void ToolSingleton::prv_ApplyModeOfReselection(int id)
{
    if (IsFormTool(id))
        SetToolMode(kFormMode);
    else if (ReselectsPathMode(id))
        SetToolMode(kPathMode);
}

bool ToolSingleton::prv_CloseCurrentTool()
{
    if (current == nullptr || current == welcome)
        return true;
    // Read before closing, because afterwards the pointer value is still needed to find the pane.
    wxWindow* panel = current->GetPanel();
    if (!current->ClosePanel())
        return false;
    // The panel destroyed itself in its close handler: drop its pane before anything lays the
    // panes out again.
    if (paneManager != nullptr && panel != nullptr)
        paneManager->DetachPane(panel);
    delete current;
    current = nullptr;
    return true;
}

bool ToolSingleton::SetTool(int id)
{
    ZLOG_STATUS("ToolSingleton::SetTool", "%i", id);
    // Refuses nested requests, for example from a handler that runs while the old panel closes.
    if (switching)
        return false;
    const int oldId = currentId;
    SwitchGuard guard(switching);

    bool openedAsDefault = false;
    id = prv_ResolveDefault(id, openedAsDefault);
    bool missing = false;
    if (!IsToolRegistered(id))
    {
        ZLOG_ERROR("ToolSingleton::SetTool", "no tool is registered for id %i", id);
        missing = true;
        // This fallback goes straight to the Welcome tool and is not resolved again, so it does
        // not lead to print mode or Paths.
        id = kWelcomeTool;
    }

    if (welcome == nullptr)
        prv_CreateWelcome();
    prv_ShowInformationPanes();

    if (currentId == kWelcomeTool)
    {
        if (id == kWelcomeTool)
        {
            // wxAuiManager applies pane changes only on Update, and the calls above may have shown
            // the information pane.
            if (paneManager != nullptr)
                paneManager->Update();
            // Asking for an unregistered id while the Welcome tool is open ends here with false.
            return !missing;
        }
        prv_ShowWelcomePane(false);
    }
    else if (current != nullptr)
    {
        if (id == currentId)
        {
            ZLOG_STATUS("ToolSingleton::SetTool", "New tool is same as old tool.");
            prv_ApplyModeOfReselection(id);
            return true;
        }
        // A refusal returns before currentId or the highlight changes, so the old tool simply
        // stays current.
        if (!prv_CloseCurrentTool())
        {
            ZLOG_STATUS("ToolSingleton::SetTool", "Closing old tool failed. %i", oldId);
            return false;
        }
        // A form tool put the field in form mode while it was open; when it closes for a tool
        // of another kind, the field picks performers again (before the new tool sets a mode of
        // its own).
        if (IsFormTool(oldId) && !IsFormTool(id) && toolMode == kFormMode)
            SetToolMode(kPerformerMode);
    }

    // Set before SetToolMode below, whose check for an open Paths tool must see the new id.
    currentId = id;
    wxString caption;
    if (id == kWelcomeTool)
    {
        current = welcome;
        prv_ShowWelcomePane(true);
    }
    else
    {
        if (IsFormTool(id))
            SetToolMode(kFormMode);
        Creation creation;
        creation.openedAsDefault = openedAsDefault;
        if (frame != nullptr && frame->GetPanelMain() != nullptr)
            creation.printPage = frame->GetPanelMain()->GetDrillPanel();
        // The registration check above guarantees a non-empty function here. The registry owns the
        // result and deletes it in prv_CloseCurrentTool or prv_DeleteTools.
        current = Factories()[id](creation);
        caption = wxGetTranslation(GetToolCaption(id));
        if (current != nullptr)
        {
            ToolPanel* panel = frame != nullptr ? current->CreateToolPanel(frame->GetMainWindow()) : nullptr;
            if (paneManager != nullptr && panel != nullptr)
                paneManager->AddPane(panel, LeftPane("ToolPane", caption, id != kPrintModeTool));
        }
        else
        {
            ZLOG_ERROR("ToolSingleton::SetTool", "the factory of id %i made no tool", id);
            // A factory may return null. The Welcome tool takes over, and the call reports false.
            currentId = kWelcomeTool;
            current = welcome;
            prv_ShowWelcomePane(true);
            missing = true;
        }
    }
    ZLOG_STATUS("ToolSingleton::SetTool", "%s", caption);

    if (frame != nullptr)
    {
        frame->HighlightTool(oldId, false);
        // Uses currentId, not the requested id, so that a fallback highlights the Welcome tool.
        frame->HighlightTool(currentId, true);
    }
    if (paneManager != nullptr)
        paneManager->Update();
    if (frame != nullptr)
        frame->RefreshDrillView();
    return !missing;
}

void ToolSingleton::SetToolMode(int mode)
{
    if (mode < kFirstToolMode || mode > kLastToolMode)
    {
        DebugStream() << "\nToolSingleton::SetToolMode mode is out of range\n";
        return;
    }
    const int oldMode = toolMode;
    // Stored before the Paths check, since SetTool(kDefaultTool) resolves by it: going from path
    // to performer mode then gives 899 (700 in print layout), while the old mode would give 1103
    // again.
    toolMode = mode;
    if (frame != nullptr)
        frame->SetModeToggle(mode);
    // Leaving path mode closes the Paths tool; the default tool then follows the new mode.
    if (oldMode == kPathMode && currentId == kPathsTool && mode != kPathMode)
        SetTool(kDefaultTool);
    if (mode == kPerformerMode)
    {
        PerformerListSingleton::Instance()->UpdateSelectionWidgets(true, true);
    }
    else if (mode == kFormMode)
    {
        // Form mode switches the display of forms on, and the toolbar is then brought into line.
        GetCurrentDisplaySettings().SetShowForms(true);
        if (frame != nullptr)
            frame->UpdateToggleToolbar();
    }
}

bool ToolSingleton::HasActiveTool() const
{
    return currentId != 0 && !switching;
}

bool ToolSingleton::IsCurrentTool(int id) const
{
    return id == currentId && !switching;
}

void ToolSingleton::PostCommandToFrame(int id)
{
    // Without a main window the request is dropped.
    if (ToolHost* mainWindow = ToolHost::Get())
        mainWindow->QueueSetTool(id);
}

// ---- Forwarders ----

void ToolSingleton::BeginPick()
{
    pickNames.clear();
    if (HasActiveTool() && current != nullptr)
        current->OnNewPick();
}

void ToolSingleton::DrawTool(int renderMode)
{
    if (HasActiveTool() && current != nullptr)
        current->Draw(renderMode);
}

bool ToolSingleton::ToolTakesCanvasClicks() const
{
    return HasActiveTool() && current != nullptr && current->TakesCanvasClicks();
}

void ToolSingleton::OnMouseMotion(double x, double y)
{
    if (HasActiveTool() && current != nullptr)
        current->OnMouseMotion(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

void ToolSingleton::ProcessHits(int count, const int* names)
{
    if (!HasActiveTool() || current == nullptr)
        return;
    // Runs even for an empty result, so the names of the previous pick do not linger.
    BeginPick();
    if (names == nullptr || count <= 0)
        return;
    pickNames.insert(pickNames.end(), names, names + count);
    // With names {5, 12, 40} and count 3, pickNames keeps all three and the tool gets count 2 and
    // {12, 40}. With count 1 the tool gets count 0.
    current->ProcessHits(count - 1, names + 1);
}

bool ToolSingleton::IsToolBusy() const
{
    return HasActiveTool() && current != nullptr && current->IsBusy();
}

void ToolSingleton::UpdateToolDisplay()
{
    if (!HasActiveTool() || current == nullptr)
        return;
    if (PerformerListSingleton::Instance()->IsPlaying())
        return;
    current->UpdateToolDisplay();
}

bool ToolSingleton::CurrentToolLeftMouseDown(const VECTOR3& point)
{
    // This call and the next two test only the pointer, not the switching flag as HasActiveTool
    // does.
    return current != nullptr && current->LeftMouseDown(point);
}

void ToolSingleton::CurrentToolMouseUp(const VECTOR3& point)
{
    if (current != nullptr)
        current->OnMouseUp(point);
}

void ToolSingleton::CurrentToolUpdateDisplay()
{
    if (current != nullptr)
        current->UpdateToolDisplay();
}

void ToolSingleton::AddGroupSplitPoint(unsigned segment)
{
    // dynamic_cast gives null both for another kind of tool and for no tool, so one test covers
    // both. The segment is passed as an array of one.
    if (auto* groups = dynamic_cast<ToolGroups*>(current))
        groups->AddSplitPoint(1, &segment);
}

void ToolSingleton::SetGroupHover(bool hover)
{
    if (auto* groups = dynamic_cast<ToolGroups*>(current))
        groups->SetGroupHover(hover);
}
