#include "tools/show/ToolCanvasUsageMapping.h"

#include <memory>
#include <vector>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/Bezier.h"
#include "foundation/VECTOR4.h"
#include "platform/GlCalls.h"
#include "tools/show/ToolCUMPanel.h"

namespace toolcanvasusage_detail
{
// The colour a motion object draws in, where it has one of its own to give back.
struct KeptColour
{
    MotionObject* object = nullptr;
    VECTOR4 colour;
};

void KeepColours(MotionControl& motion, std::vector<KeptColour>& kept)
{
    for (const std::shared_ptr<MotionObject>& object : motion.GetMotionObjects())
    {
        if (auto* bezier = dynamic_cast<MOBezier*>(object.get()); bezier != nullptr && bezier->GetBezier())
            kept.push_back({object.get(), bezier->GetBezier()->GetColour()});
        else if (auto* rotate = dynamic_cast<MORotate*>(object.get()))
            kept.push_back({object.get(), rotate->GetColour()});
    }
}
} // namespace toolcanvasusage_detail

ToolCanvasUsageMapping::ToolCanvasUsageMapping()
    : Tool(false), setList(DrillSetListSingleton::Instance()), performerList(PerformerListSingleton::Instance())
{
}

ToolPanel* ToolCanvasUsageMapping::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolCUMPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    UpdateToolDisplay();
    return created;
}

void ToolCanvasUsageMapping::Draw(int glRenderMode)
{
    using namespace toolcanvasusage_detail;
    if (glRenderMode != GlCalls::kRenderMode)
        return;
    int currentSubset = 0;
    const int currentSet = setList->GetCurrentSet(&currentSubset);
    // Nothing has been travelled before the first subset.
    if (currentSet <= 1 && currentSubset == 0)
        return;
    const int total = setList->GetTotalNumberOfSubsets();
    int set = 1;
    int subset = 0;
    std::vector<KeptColour> kept;
    for (int counter = 1; counter < total; ++counter)
    {
        const std::unique_ptr<PerformerGroup> group(performerList->CreateGroupOfSubset(set, subset));
        const VECTOR4 colour(40.0f, 40.0f, 40.0f, 0.5f);
        for (int i = 0; group && i < group->GetSize(); ++i)
        {
            const std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
            PerformerSetData* data = performer ? performer->GetSetData(set) : nullptr;
            MotionControl* motion = data != nullptr ? data->GetMotionControl() : nullptr;
            if (motion == nullptr)
                continue;
            KeepColours(*motion, kept);
            motion->SetPathColour(colour);
            motion->DrawPaths(GlCalls::kRenderMode, false);
        }
        setList->GetNextSubset(set, subset, &set, &subset);
        if (set == currentSet && subset == currentSubset)
            break;
    }
    // Put the colours back in reverse, so that an object drawn twice ends with its first colour.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        it->object->SetColour(it->colour);
}
