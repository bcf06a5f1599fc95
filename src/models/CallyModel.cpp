/*
 * Wraps one CalModel as an animated, drawable figure over a core model it does not own. Animation
 * goes through slots: a motion code picks a row of the table, whose slots are translated to
 * animation ids and blended in the mixer with the caller's weights. Drawing and skinning share
 * RenderPass, which takes a kept skin from the cache when one is found and otherwise computes each
 * submesh into shared buffers. CreateCalModel must come before the calls that attach meshes.
 */
#include "models/CallyModel.h"

#include <vector>

#include <GL/gl.h>
#include <cal3d/cal3d.h>

#include "foundation/GlobalSettings.h"
#include "models/CalCoreModelLoader.h"
#include "models/FigureSkinCache.h"
#include "platform/Log.h"

namespace
{
// The buffers of the drawing pass, shared by every figure (GUI thread only). They grow to the
// largest submesh drawn and are never shrunk, so a frame allocates nothing once they have grown.
struct SkinBuffers
{
    // Three floats per vertex and normal, two per texture coordinate, three indices per face.
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<float> texCoords;
    std::vector<CalIndex> faces;
};

// One instance is made on first use. Its contents last only until the next submesh is fetched, by
// whichever figure.
SkinBuffers& Buffers()
{
    static SkinBuffers buffers;
    return buffers;
}


// One locomotion cycle of a motion code: the slot and which weight it takes.
struct CycleWeight
{
    int slot;
    int weight; // index into the four weights, -1 for a weight of 1
};

// count tells how many entries are real. The rest are zero-filled and would otherwise read as slot
// 0 with the first weight.
struct MotionCycles
{
    int code;
    CycleWeight cycles[4];
    int count;
};

// Code 1613 blends slot 1 with weights[0], slot 9 with weights[1] and slot 6 with weights[3]. A
// code without a row blends no cycle.
const MotionCycles kMotionTable[] = {
    {0, {{0, -1}}, 1},
    {1610, {{1, 0}, {2, 1}}, 2},
    {1611, {{2, 0}, {3, 1}}, 2},
    {1612, {{4, 0}, {5, 1}}, 2},
    {1613, {{1, 0}, {9, 1}, {6, 3}}, 3},
    {1614, {{9, 0}, {10, 1}, {6, 2}, {7, 3}}, 4},
    {1615, {{10, 0}, {11, 1}, {7, 2}, {8, 3}}, 4},
    {1616, {{1, 0}, {12, 1}, {6, 3}}, 3},
    {1617, {{12, 0}, {13, 1}, {6, 2}, {7, 3}}, 4},
    {1618, {{13, 0}, {14, 1}, {7, 2}, {8, 3}}, 4},
    {1620, {{1, 0}, {15, 1}}, 2},
    {1621, {{15, 0}, {16, 1}}, 2},
    {1622, {{16, 0}, {17, 1}}, 2},
    {1623, {{1, 0}, {18, 1}, {15, 3}}, 3},
    {1624, {{18, 0}, {19, 1}, {15, 2}, {16, 3}}, 4},
    {1625, {{19, 0}, {20, 1}, {16, 2}, {17, 3}}, 4},
    {1626, {{1, 0}, {21, 1}, {15, 3}}, 3},
    {1627, {{21, 0}, {22, 1}, {15, 2}, {16, 3}}, 4},
    {1628, {{22, 0}, {23, 1}, {16, 2}, {17, 3}}, 4},
};
} // namespace

// The first kInitialSlots slots name the animation of the same number; the rest hold -1, meaning
// no animation.
CallyModel::CallyModel()
{
    for (int slot = 0; slot < kSlots; ++slot)
        _animationId[slot] = slot < kInitialSlots ? slot : -1;
}

CallyModel::~CallyModel()
{
    DeleteCalModel();
}

// An empty name attaches each core mesh; any other name attaches mesh 0 alone, leaving further
// meshes to be added by name. A second call needs DeleteCalModel first, since the pointer is
// overwritten.
void CallyModel::CreateCalModel(CalCoreModel* core, const wxString& name)
{
    _coreModel = core;
    _equipment = "";
    _calModel = new CalModel(core);
    if (name.empty())
    {
        for (int mesh = 0; mesh < core->getCoreMeshCount(); ++mesh)
            _calModel->attachMesh(mesh);
    }
    else
        _calModel->attachMesh(0);
    // The material set reaches only meshes already attached, so this follows the attaching. The
    // zero-time update gives the figure a pose before its first time step.
    _calModel->setMaterialSet(0);
    _calModel->update(0.0f);
}

void CallyModel::DeleteCalModel()
{
    // Setting the pointer to null makes a repeated call harmless and lets the guarded methods do
    // nothing afterwards. The core model is left to its owner.
    delete _calModel;
    _calModel = nullptr;
}

void CallyModel::ClearCycle(int slot, float fade)
{
    const int id = GetAnimationId(slot);
    if (_calModel && id >= 0)
        _calModel->getMixer()->clearCycle(id, fade);
}

void CallyModel::BlendCycle(int slot, float weight, float fade)
{
    const int id = GetAnimationId(slot);
    if (_calModel && id >= 0)
        _calModel->getMixer()->blendCycle(id, weight, fade);
}

// Returns the core mesh id, which is also what SetSubmeshMaterial takes, or -1 when the name is
// unknown or attaching fails.
int CallyModel::AttachMeshByName(const wxString& meshName)
{
    const int id = _coreModel->getCoreMeshId(meshName.utf8_string());
    if (id < 0 || !_calModel->attachMesh(id))
        return -1;
    return id;
}

void CallyModel::DetachMeshByName(const wxString& meshName)
{
    const int id = _coreModel->getCoreMeshId(meshName.utf8_string());
    if (id >= 0)
        _calModel->detachMesh(id);
}

void CallyModel::setMotionBlend(const float weights[4], int motionCode, float fade)
{
    // weights must hold four values, whatever the code uses.
    for (int i = 0; i < 4; ++i)
        _motionBlend[i] = weights[i];
    StopEquipmentAction(0.0f);
    if (_calModel == nullptr)
        return;
    // With the same code the cycles keep running and only their weights change. With a new one,
    // clearing comes before blending: from 1610 to 1611 slots 1 and 2 are cleared, then 2 and 3
    // blended, so the shared slot 2 ends up active.
    if (motionCode != _motionCode)
    {
        // Every slot that names an animation of the mixer, up to the table's end.
        const int animations = static_cast<int>(_calModel->getMixer()->getAnimationVector().size());
        for (int slot = 0; slot < animations && slot < kSlots; ++slot)
            ClearCycle(slot, fade);
    }
    for (const MotionCycles& entry : kMotionTable)
    {
        if (entry.code != motionCode)
            continue;
        for (int i = 0; i < entry.count; ++i)
        {
            const CycleWeight& cycle = entry.cycles[i];
            BlendCycle(cycle.slot, cycle.weight < 0 ? 1.0f : weights[cycle.weight], fade);
        }
        break;
    }
    _motionCode = motionCode;
}

// Ends the current action, at once or over fade seconds. To fade, the action is removed and
// started again unlocked, then moved forward so that only its tail is left to play.
void CallyModel::StopEquipmentAction(float fade)
{
    if (_currentAction < 0 || _calModel == nullptr)
        return;
    const int id = _currentAction;
    // Cleared first, so the action counts as stopped on each of the returns below.
    _currentAction = -1;
    CalMixer* mixer = _calModel->getMixer();
    mixer->removeAction(id);
    if (fade <= 0.0f)
        return;
    mixer->executeAction(id, 0.0f, fade, 1.0f, false);
    CalCoreAnimation* core = _coreModel->getCoreAnimation(id);
    if (core == nullptr)
        return;
    // The restarted action is found again in the mixer's list by its core animation.
    for (CalAnimationAction* action : mixer->getAnimationActionList())
    {
        if (action->getCoreAnimation() != core)
            continue;
        // A duration of 2.0 and a fade of 0.5 skip 1.5 seconds, leaving the last 0.5 to fade out.
        // When the fade is as long as the animation or longer, it plays from the start.
        const float skip = core->getDuration() - fade;
        if (skip > 0.0f)
            action->update(skip);
        break;
    }
}

// Plays once with short fades and no lock, so it ends by itself. It is not stored in
// _currentAction, so StopEquipmentAction does not track it.
void CallyModel::PlayAction(int animationId)
{
    if (_calModel)
        _calModel->getMixer()->executeAction(animationId, 0.1f, 0.1f, 1.0f, false);
}

// Takes the material id directly. A mesh that is not attached or a submesh that does not exist is
// passed over silently.
void CallyModel::SetSubmeshMaterial(int coreMeshId, int submeshId, int coreMaterialId)
{
    CalMesh* mesh = _calModel ? _calModel->getMesh(coreMeshId) : nullptr;
    CalSubmesh* submesh = mesh ? mesh->getSubmesh(submeshId) : nullptr;
    if (submesh)
        submesh->setCoreMaterialId(coreMaterialId);
}

// Here the material is looked up from two keys, the submesh's own thread id and the given set, so
// submeshes of one set can still differ.
void CallyModel::SetSubmeshMaterialSet(int coreMeshId, int submeshId, int materialSetId)
{
    CalMesh* mesh = _calModel ? _calModel->getMesh(coreMeshId) : nullptr;
    CalSubmesh* submesh = mesh ? mesh->getSubmesh(submeshId) : nullptr;
    CalCoreSubmesh* core = submesh ? submesh->getCoreSubmesh() : nullptr;
    if (core)
        submesh->setCoreMaterialId(
            _coreModel->getCoreMaterialId(core->getCoreMaterialThreadId(), materialSetId));
}

void CallyModel::Render(bool lighting, FigureSkinCache* cache)
{
    RenderPass(lighting, true, cache);
}

// Runs the same pass without drawing and returns how many vertices were skinned.
int CallyModel::Skin(FigureSkinCache* cache)
{
    return RenderPass(false, false, cache);
}

namespace
{
// Draws the selected submesh's faces from the arrays set (client arrays or the bound buffers),
// in its material, with its texture maps over texCoords when there are maps and coordinates.
void DrawSubmesh(CalModel& model, CalRenderer& renderer, int mesh, int submesh, bool lighting, bool textures,
                 const void* texCoords, int indexCount, const void* faces)
{
    // The look is read for the submesh selected in the renderer, so the caller must select it
    // first. The unit count from BeginTextures goes to EndTextures, so the two must stay paired.
    FigureSkinCache::Look look;
    FigureSkinCache::ReadLook(model, renderer, mesh, submesh, look);
    FigureSkinCache::ApplyLook(look, lighting);
    const int units = FigureSkinCache::BeginTextures(look, textures, texCoords);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, faces);
    FigureSkinCache::EndTextures(units);
}

// A byte offset into the bound buffer, as the array calls take it.
const void* Offset(std::size_t bytes)
{
    // While a buffer is bound, OpenGL reads these pointer arguments as offsets into it.
    return reinterpret_cast<const void*>(bytes);
}
} // namespace

// Returns the number of vertices skinned, or 0 when there is no renderer or rendering cannot
// begin. From beginRendering on, each way out has to call endRendering.
int CallyModel::RenderPass(bool lighting, bool draw, FigureSkinCache* cache)
{
    CalRenderer* renderer = _calModel ? _calModel->getRenderer() : nullptr;
    if (renderer == nullptr)
    {
        ZLOG_ERROR("CallyModel::renderMesh", "CallyModel::renderMesh calModel doesn't exist");
        return 0;
    }
    if (!renderer->beginRendering())
    {
        ZLOG_STATUS("CallyModel::renderMesh", "CallyModel::renderMesh Not rendering.");
        return 0;
    }
    int skinned = 0;
    // A pose another figure has (or this one had) is drawn from its kept skin.
    const FigureSkinCache::Skin* shared = cache ? cache->Find(*_calModel, *renderer, draw, skinned) : nullptr;
    const bool texturesOn = draw && GlobalSettings::Instance()->GetPerformerTexturesEnabled();
    // A figure of a drawing queue is drawn with the others of its pose when the queue is.
    if (shared != nullptr && draw && cache->IsQueuing())
        cache->Queue(lighting, texturesOn);
    // With a kept skin, a pass that only skins has nothing left to do, and a queued figure is
    // drawn later. Leaving here happens before any OpenGL state set by this method.
    if (shared != nullptr && (!draw || cache->IsQueuing()))
    {
        renderer->endRendering();
        return skinned;
    }
    SkinBuffers& buffers = Buffers();
    // The figure wears its materials' colours: with colour material on (as the field view keeps
    // it), the lit materials would take the colour of whatever was drawn before the figure.
    const bool colourMaterial = draw && glIsEnabled(GL_COLOR_MATERIAL);
    // Remembered only when it was on and this pass draws, so that the end of the pass restores
    // just what was changed.
    if (colourMaterial)
        glDisable(GL_COLOR_MATERIAL);
    if (draw)
    {
        glPolygonMode(GL_FRONT, GL_FILL);
        if (lighting)
        {
            // GL_NORMALIZE keeps the lighting right when the model matrix scales the figure, since
            // scaling changes the length of the normals.
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            glEnable(GL_NORMALIZE);
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
    }
    if (shared != nullptr)
    {
        // Binding has to precede the pointer calls, because each of them takes the buffer bound at
        // that moment. Positions start at byte 0 and normals at normalsOffset.
        FigureSkinCache::BindSkin(*shared);
        glVertexPointer(3, GL_FLOAT, 0, Offset(0));
        glNormalPointer(GL_FLOAT, 0, Offset(shared->normalsOffset));
        for (const FigureSkinCache::Part& part : shared->parts)
        {
            // The geometry is in the buffer, but the material still comes from the renderer's
            // selection.
            if (!renderer->selectMeshSubmesh(part.mesh, part.submesh))
                continue;
            // The index offset is in bytes: with four-byte indices, firstIndex 30 becomes 120.
            DrawSubmesh(*_calModel, *renderer, part.mesh, part.submesh, lighting, texturesOn,
                        part.hasTexCoords ? Offset(shared->texCoordsOffset) : nullptr, part.indexCount,
                        Offset(static_cast<std::size_t>(part.firstIndex) * sizeof(CalIndex)));
        }
        // Left bound, the buffer would make later client array pointers be read as offsets.
        FigureSkinCache::UnbindSkin();
    }
    // A count of 0 skips the loop when the kept skin has already been drawn.
    const int meshCount = shared != nullptr ? 0 : renderer->getMeshCount();
    for (int mesh = 0; mesh < meshCount; ++mesh)
    {
        const int submeshCount = renderer->getSubmeshCount(mesh);
        for (int submesh = 0; submesh < submeshCount; ++submesh)
        {
            if (!renderer->selectMeshSubmesh(mesh, submesh))
                continue;
            const std::size_t vertexCount = static_cast<std::size_t>(renderer->getVertexCount());
            const std::size_t faceCount = static_cast<std::size_t>(renderer->getFaceCount());
            if (vertexCount == 0 || faceCount == 0)
                continue;
            // Each submesh overwrites the data of the one before, so it must be drawn before the
            // next is fetched.
            float* vertices = RoomFor(buffers.vertices, vertexCount * 3);
            float* normals = RoomFor(buffers.normals, vertexCount * 3);
            CalIndex* faces = RoomFor(buffers.faces, faceCount * 3);
            renderer->getVertices(vertices);
            renderer->getNormals(normals);
            const int faceTotal = renderer->getFaces(faces);
            // Counted before the draw test, so a skinning pass reports its work too.
            skinned += static_cast<int>(vertexCount);
            if (!draw)
                continue;
            glVertexPointer(3, GL_FLOAT, 0, vertices);
            glNormalPointer(GL_FLOAT, 0, normals);
            // Stays null when textures are off or the submesh has no maps or coordinates, which
            // tells DrawSubmesh there is nothing to map.
            const float* texCoords = nullptr;
            if (texturesOn && renderer->getMapCount() > 0)
            {
                float* room = RoomFor(buffers.texCoords, vertexCount * 2);
                if (renderer->getTextureCoordinates(0, room) > 0)
                    texCoords = room;
            }
            DrawSubmesh(*_calModel, *renderer, mesh, submesh, lighting, texturesOn, texCoords, faceTotal * 3,
                        faces);
        }
    }
    // Lighting and the arrays are switched off, not put back as they were; a caller that had them
    // on must enable them again.
    if (draw)
    {
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        if (lighting)
        {
            glDisable(GL_LIGHTING);
            glDisable(GL_LIGHT0);
            glDisable(GL_NORMALIZE);
        }
    }
    if (colourMaterial)
        glEnable(GL_COLOR_MATERIAL);
    renderer->endRendering();
    return skinned;
}
