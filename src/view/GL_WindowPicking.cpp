// The field view's picking: what lies under the mouse, found by drawing the pickable objects again
// in OpenGL selection mode over a 5 x 5 pixel region, and what a click's or a move's hits do.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/PickNames.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "view/FieldViewTools.h"
#include "view/GL_Window.h"
#include "view/Gui.h"
#include "view/PriorityHitList.h"

// Turns a press or a move into an action by asking OpenGL which named objects lie near the
// pointer. A pick pass redraws the categories that the current tool mode allows, with the category
// as the first name of each hit, so the hit buffer tells both what was hit and who handles it. A
// click's hits are sorted into miss, ignored, overflow or hit, and the outcome is left in
// pickCategory, which the later moves and the release act on. Hover keeps its own state in
// hoverCategory, so moving the pointer does not disturb a press.
int GL_Window::prv_ToolMode() const
{
    return tools != nullptr ? tools->GetToolMode() : 0;
}

bool GL_Window::prv_ToolBusy() const
{
    return tools != nullptr && tools->IsToolBusy();
}

// Looks only at the first hit record. That is enough for a busy tool: GetPickCategories puts
// kToolObjects first, and OpenGL writes the records in drawing order, so a hit on a tool object
// comes before the others. buffer[0] is the record's name count and buffer[3] its first name,
// after two depth words.
GL_Window::ClickKind GL_Window::GetClickKind(int hits, const unsigned* buffer, bool toolBusy)
{
    // glRenderMode returns a negative count when the hits did not fit in the buffer, so the
    // records are not to be read.
    if (hits < 0)
        return ClickKind::Overflow;
    if (hits == 0)
        return toolBusy ? ClickKind::Ignored : ClickKind::Miss;
    // A busy tool takes only hits on its own objects.
    if (toolBusy && !(buffer != nullptr && buffer[0] >= 1 && buffer[3] == static_cast<unsigned>(kToolObjects)))
        return ClickKind::Ignored;
    return ClickKind::Hit;
}

// In performer mode, a plain miss clears the selection and starts a band, Ctrl keeps the selection
// and starts a band, and Shift keeps it and starts none. Form mode starts its band whatever the
// modifiers.
GL_Window::MissAction GL_Window::GetMissAction(int toolMode, int modifiers)
{
    MissAction action;
    if (toolMode == kPerformerMode)
    {
        action.clearPerformerSelection = (modifiers & (wxMOD_CONTROL | wxMOD_SHIFT)) == 0;
        action.stopWithoutRedraw = (modifiers & wxMOD_SHIFT) != 0;
        action.beginBand = !action.stopWithoutRedraw;
    }
    else if (toolMode == kFormMode)
        action.beginFormBand = true;
    return action;
}

// The order matters: it is the drawing order, and processHoverHits takes the first record. Where a
// performer stands on a form in performer mode, the performer gets the hover.
std::vector<int> GL_Window::GetPickCategories(int toolMode, int viewType)
{
    std::vector<int> categories{kToolObjects};
    if (viewType == Camera::kModelPreview)
        return categories;
    switch (toolMode)
    {
    case kPerformerMode:
        categories.insert(categories.end(), {kPerformers, kForms});
        break;
    case kFormMode:
        categories.push_back(kForms);
        break;
    case kPathMode:
        categories.push_back(kPerformers);
        break;
    case kGroupMode:
        categories.insert(categories.end(), {kGroups, kPerformers});
        break;
    default:
        break;
    }
    return categories;
}

int GL_Window::PickRegion(int x, int y, unsigned* buffer, int size, const std::function<void()>& draw)
{
    const VECTOR2 p = camera.ScaleMousePoint(x, y);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The buffer must be set before selection mode is entered; OpenGL refuses GL_SELECT without
    // one.
    glSelectBuffer(size, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Mouse y grows downwards and OpenGL's window y upwards, hence the subtraction: in a viewport
    // 600 high, y 100 becomes 500. The pick matrix goes on before the projection, so that it
    // narrows the projected view to the region.
    gluPickMatrix(p.v[0], viewport[3] - p.v[1], 5.0, 5.0, viewport);
    camera.ApplyProjection(true);
    glMatrixMode(GL_MODELVIEW);
    // glLoadName fails on an empty name stack, so this pushes the slot that the draw callbacks
    // overwrite with their category.
    glPushName(kToolObjects);
    draw();
    glPopName();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Leaving selection mode is what yields the number of hit records.
    return glRenderMode(GL_RENDER);
}

int GL_Window::PickAt(wxMouseEvent& event, unsigned* buffer, int size)
{
    return PickRegion(event.GetX(), event.GetY(), buffer, size, [this] { prv_DrawPickables(); });
}

// Returns the number of records kept, so the caller can pass the buffer on as if it were an
// ordinary pick. An overflowed pass gives a negative count, skips the loop and returns 0, which
// counts as a miss.
int GL_Window::PickSelectedPerformerAt(wxMouseEvent& event, unsigned* buffer, int size)
{
    const int hits = PickRegion(event.GetX(), event.GetY(), buffer, size,
                                [this]
                                {
                                    glLoadName(kPerformers);
                                    performers->DrawAllPerformers(kSelect, -2, -1);
                                });
    // Only the records of selected performers are kept, moved to the front of the buffer.
    const PerformerListSingleton::PerformerList& all = PerformerListSingleton::GetPerformers();
    int kept = 0;
    std::size_t read = 0;
    std::size_t write = 0;
    for (int i = 0; i < hits; ++i)
    {
        // A record is a name count, two depths and the names, so a performer's three names make 6
        // words.
        const std::size_t length = 3 + static_cast<std::size_t>(buffer[read]);
        if (read + length > static_cast<std::size_t>(size))
            break;
        const unsigned* names = buffer + read + 3;
        const bool selectedPerformer = buffer[read] == 3 && names[0] == static_cast<unsigned>(kPerformers) &&
                                       names[1] == static_cast<unsigned>(zeq::pick_name::kPerformer) &&
                                       names[2] < all.size() && all[names[2]]->IsSelected();
        if (selectedPerformer)
        {
            // If an unselected performer's 6 words come first and a selected one's follow, words 6
            // to 11 move to 0 to 5. The target never lies past the source, so the forward copy is
            // sound even where they overlap.
            if (write != read)
                std::copy(buffer + read, buffer + read + length, buffer + write);
            write += length;
            ++kept;
        }
        read += length;
    }
    return kept;
}

void GL_Window::prv_DrawPickables()
{
    for (const int category : GetPickCategories(prv_ToolMode(), camera.GetViewType()))
    {
        glLoadName(category);
        switch (category)
        {
        case kToolObjects:
            if (tools != nullptr && tools->HasActiveTool())
                tools->DrawTool(kSelect);
            break;
        case kPerformers:
            if (prv_ToolMode() == kPerformerMode)
                performers->DrawAllPerformers(kSelect, -2, -1);
            else
            {
                // Path editing: the current set's performers under a name of their own.
                glPushName(0);
                performers->DrawPaths(kSelect);
                // The extra name must come off again, so that the category's slot is back on top
                // for the next glLoadName.
                glPopName();
            }
            break;
        case kForms:
            sets->DrawForms(kSelect);
            break;
        case kGroups:
            performers->DrawGroups(kSelect);
            break;
        default:
            break;
        }
    }
}

// Returns false when the caller should stop without updating the tool display or redrawing.
// Selected forms are deselected first, whatever the mode or modifiers.
bool GL_Window::processMiss(int toolMode, int modifiers)
{
    DrillSet* current = sets->GetDrillSetAt(-1);
    if (current != nullptr && current->HasSelectedForm())
        sets->DeSelectAllFormsExcept(std::string());
    const MissAction action = GetMissAction(toolMode, modifiers);
    if (toolMode == kPerformerMode)
        performers->SetPickedName(std::string());
    if (action.clearPerformerSelection)
        performers->ClearSelection();
    if (action.stopWithoutRedraw)
        return false;
    if (action.beginBand)
    {
        // leftMouseDown has just set lastMousePoint to the press's point, so the band starts
        // there.
        if (Selection* selection = gui->GetSelection())
            selection->Begin(VECTOR2(performers->lastMousePoint.v[0], performers->lastMousePoint.v[1]));
        else
            ZLOG_ERROR("GL_Window::processHits", "GL_Window::processHits GUI Selection doesn't exist!");
    }
    if (action.beginFormBand)
    {
        if (tools != nullptr)
            tools->BeginPick();
        // prv_EndLeftGesture removes this function by the same name and group when pickCategory is
        // -1, so the strings must match there.
        performers->GetFunctionList().AddToGroup(
            std::make_shared<GOFunction>([](PerformerListSingleton* list, int) { list->DrawSelectionSquare(); },
                                         "DrawSelectionSquare"),
            "PLS");
    }
    return true;
}

void GL_Window::processHits(int hits, const unsigned* buffer)
{
    const ClickKind kind = GetClickKind(hits, buffer, prv_ToolBusy());
    // Stays -1 unless a hit is found; the moves and the release take -1 as a rubber band.
    pickCategory = -1;
    if (kind == ClickKind::Miss)
    {
        if (!processMiss(prv_ToolMode(), zeq::keystate::GetModifiers()))
            return;
    }
    else if (kind == ClickKind::Hit)
    {
        const PriorityHitList list(hits, buffer, kPickBufferSize);
        if (list.GetCandidates().empty())
            return;
        const std::vector<int> names = list.GetHighestPriorityHit();
        if (names.empty())
            return;
        pickCategory = names[0];
        // The category is used up here, so the handlers get only the names after it: three names
        // give a count of 2.
        const int count = static_cast<int>(names.size()) - 1;
        const int* rest = names.data() + 1;
        switch (pickCategory)
        {
        case kToolObjects:
            if (tools != nullptr)
                tools->ProcessHits(count, rest);
            break;
        case kForms:
            sets->ProcessMouseHits(count, rest);
            break;
        case kPerformers:
            performers->ProcessMouseHits(count, rest);
            break;
        case kGroups:
            // An outline names its list, its group and the segment: the segment is the split point.
            if (tools != nullptr && count > 0)
                tools->AddGroupSplitPoint(static_cast<unsigned>(rest[count - 1]));
            break;
        default:
            break;
        }
    }
    if (tools != nullptr)
        tools->UpdateToolDisplay();
    display();
}

// The old highlight goes before the new hits are looked at, so moving onto empty ground drops it.
void GL_Window::processHoverHits(int hits, const unsigned* buffer, bool leftHeld)
{
    if (hoverCategory != -1)
    {
        switch (hoverCategory)
        {
        case kForms:
            sets->ClearFormHover();
            break;
        case kPerformers:
            performers->ClearHover();
            break;
        case kGroups:
            if (tools != nullptr)
                tools->SetGroupHover(false);
            break;
        default:
            break;
        }
        hoverCategory = -1;
    }
    if (hits <= 0 || buffer == nullptr)
        return;
    // The cap keeps the names copied below within the buffer, whose first three words are not
    // names.
    const unsigned count = std::min<unsigned>(buffer[0], kPickBufferSize - 3);
    if (count == 0)
        return;
    std::vector<int> names(buffer + 3, buffer + 3 + count);
    hoverCategory = names[0];
    switch (hoverCategory)
    {
    case kForms:
        sets->SetFormHover(static_cast<int>(count) - 1, names.data() + 1);
        break;
    case kPerformers:
        performers->ProcessHoverHits(static_cast<int>(count) - 1, names.data() + 1, leftHeld);
        break;
    case kGroups:
        if (tools != nullptr)
            tools->SetGroupHover(true);
        break;
    default:
        break;
    }
    display();
}
