// The tools every main window can open, registered with the tool registry by id. A new tool adds
// one line here (and its header), in id order:
//     ToolSingleton::RegisterTool(id, [](const ToolSingleton::Creation&) { return new ToolClass(); });
// The Welcome tool (899) is built into the registry and needs no line.
#include "tools/ToolCamera.h"
#include "tools/ToolSingleton.h"
#include "tools/editors/ToolCanvasEditor.h"
#include "tools/editors/ToolDrumEditor.h"
#include "tools/editors/ToolFlagEditor.h"
#include "tools/forms/FormToolFactory.h"
#include "tools/performers/ToolPerformanceDetail.h"
#include "tools/paths/ToolCascade.h"
#include "tools/paths/ToolFollowLeader.h"
#include "tools/paths/ToolPaths.h"
#include "tools/performers/ToolGroups.h"
#include "tools/performers/ToolNewPerformer.h"
#include "tools/performers/ToolOrdering.h"
#include "tools/performers/ToolPerformerEditor.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "tools/uniform/ToolUniformEditor.h"
#include "tools/props/ToolProps.h"
#include "tools/show/ToolShowManager.h"
#include "tools/show/ToolCanvasUsageMapping.h"
#include "tools/show/ToolDisplayOptions.h"
#include "tools/show/ToolOptions.h"
#include "tools/show/ToolRender.h"
#include "tools/show/ToolRevert.h"
#include "tools/show/ToolRotatePath.h"
#include "tools/show/ToolSetProperties.h"
#include "tools/show/ToolSwitchPerformer.h"
#include "tools/print/ToolPrintArrow.h"
#include "tools/print/ToolPrintDotSheet.h"
#include "tools/print/ToolPrintMode.h"
#include "tools/print/ToolPrintTxtCtrl.h"

// Fills the factory table that SetTool draws on; the ToolSingleton constructor calls it once per
// process. No tool is built here: a lambda runs when its id is opened, and the registry then owns
// and later deletes the tool. The table is a map, so the order of the lines has no effect unless
// two share an id, in which case the later one wins. An id added here also needs a row in
// kCaptions, or its pane has an empty caption.
void ToolSingleton::RegisterStandardTools()
{
    RegisterTool(ToolCanvasEditor::kToolId, [](const Creation&) { return new ToolCanvasEditor(); });
    // openedAsDefault is true only when a request for 0 or 899 was resolved to this tool. Without
    // this entry the print-layout view would fall through to the Paths or Welcome tool.
    RegisterTool(ToolPrintMode::kToolId, [](const Creation& c) { return new ToolPrintMode(c.openedAsDefault); });
    RegisterTool(kCameraTool, [](const Creation&) { return new ToolCamera(); });
    // One factory per id, kLastId included. The id is captured by value because the loop variable
    // is gone by the time the factory runs. Should Create return null, SetTool falls back to the
    // Welcome tool.
    for (int id = FormToolFactory::kFirstId; id <= FormToolFactory::kLastId; ++id)
        RegisterTool(id, [id](const Creation&) { return FormToolFactory::Create(id); });
    RegisterTool(ToolPerformanceDetail::kToolId, [](const Creation&) { return new ToolPerformanceDetail(); });
    RegisterTool(ToolFollowLeader::kToolId, [](const Creation&) { return new ToolFollowLeader(); });
    RegisterTool(ToolCascade::kToolId, [](const Creation&) { return new ToolCascade(); });
    // This id is also the number of path mode. prv_ResolveDefault checks that it is registered
    // before making it the default tool of that mode.
    RegisterTool(kPathsTool, [](const Creation&) { return new ToolPaths(); });
    // Ids written as plain numbers have to match kCaptions by hand: 311 is "New Performers" there.
    RegisterTool(311, [](const Creation&) { return new ToolNewPerformer(); });
    RegisterTool(802, [](const Creation&) { return new ToolGroups(); });
    RegisterTool(ToolShowManager::kToolId, [](const Creation&) { return new ToolShowManager(); });
    RegisterTool(809, [](const Creation&) { return new ToolOrdering(); });
    RegisterTool(821, [](const Creation&) { return new ToolPerformerLabel(); });
    RegisterTool(ToolProps::kToolId, [](const Creation&) { return new ToolProps(); });
    RegisterTool(825, [](const Creation&) { return new ToolPerformerEditor(); });
    RegisterTool(ToolUniformEditor::kToolId, [](const Creation&) { return new ToolUniformEditor(); });
    RegisterTool(ToolFlagEditor::kToolId, [](const Creation&) { return new ToolFlagEditor(); });
    RegisterTool(ToolDrumEditor::kToolId, [](const Creation&) { return new ToolDrumEditor(); });
    RegisterTool(ToolRender::kToolId, [](const Creation&) { return new ToolRender(); });
    RegisterTool(ToolSetProperties::kToolId, [](const Creation&) { return new ToolSetProperties(); });
    RegisterTool(ToolRevert::kToolId, [](const Creation&) { return new ToolRevert(); });
    RegisterTool(ToolSwitchPerformer::kToolId, [](const Creation&) { return new ToolSwitchPerformer(); });
    RegisterTool(ToolRotatePath::kToolId, [](const Creation&) { return new ToolRotatePath(); });
    RegisterTool(ToolCanvasUsageMapping::kToolId, [](const Creation&) { return new ToolCanvasUsageMapping(); });
    RegisterTool(ToolOptions::kToolId, [](const Creation&) { return new ToolOptions(); });
    RegisterTool(ToolDisplayOptions::kToolId, [](const Creation&) { return new ToolDisplayOptions(); });
    // These three tools receive the print page as it is at the moment of opening. It is null when
    // there is no main window or it has no main panel, so their constructors must cope with null.
    RegisterTool(ToolPrintTxtCtrl::kToolId, [](const Creation& c) { return new ToolPrintTxtCtrl(c.printPage); });
    RegisterTool(ToolPrintArrow::kToolId, [](const Creation& c) { return new ToolPrintArrow(c.printPage); });
    RegisterTool(ToolPrintDotSheet::kToolId, [](const Creation& c) { return new ToolPrintDotSheet(c.printPage); });
}
