// The skinned meshes of the figures' poses, shared between figures: figures whose meshes,
// materials and skeleton pose agree bone for bone skin to the same vertices, so a band that moves in
// step skins once per distinct pose and draws that skin many times, each figure with its own
// placement. A skin is found by its pose: the model's core meshes and submeshes in drawing order
// with their material and vertex and face counts, and every bone's transform as the skinning reads
// it; a skin whose key compares equal byte for byte is the one skinning would produce.
// Drawn skins keep their vertices, normals, texture coordinates and faces in GL buffer objects,
// uploaded when the skin is made, so drawing a shared pose copies nothing. Skins are kept while
// they are drawn: a skin not used in this frame or the last (NextFrame) is the first made over,
// so the kept skins stay those of a frame's poses and nothing is allocated once they have grown
// to the band's poses. One cache per GL context (its buffer names belong to that context); GUI
// thread only.
// Figures drawn together: between BeginQueue and DrawQueued, a figure drawn from a kept skin is
// not drawn at once but kept with its placement (the current modelview matrix), and DrawQueued
// draws the kept figures grouped by skin and submesh, so that a submesh's buffers, material and
// texture are set once for all the figures of that pose and each figure only sets its matrix; a
// figure wholly outside the view is left out, opaque parts are drawn without blending and the
// alpha test, and, where asked, of a figure wholly beyond the near plane the back faces of its
// closed opaque parts are not drawn (they are hidden behind its front faces).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The buffer's storage with room for count items; it only ever grows, so a steady frame allocates
// nothing.
template <typename T> T* RoomFor(std::vector<T>& buffer, std::size_t count)
{
    if (buffer.size() < count)
        buffer.resize(count);
    return buffer.data();
}

class CalCoreSubmesh;
class CalModel;
class CalRenderer;

class FigureSkinCache
{
public:
    // Skins kept: the distinct poses of the largest band drawn, both halves; more are made over.
    static constexpr int kCapacity = 1024;

    // A submesh's material colours and texture maps as GL draws them.
    struct Look
    {
        float ambient[4] = {};
        float diffuse[4] = {};
        float specular[4] = {};
        int maps = 0;
        // The GL names of the first two maps' textures (0, and missing, where a map has none).
        unsigned textures[2] = {0, 0};
        bool missing[2] = {false, false};
    };
    // The look of the renderer's selected submesh, which is that submesh of the model. A submesh
    // without a material (the renderer then gives colours that are partly transparent) looks an
    // opaque grey.
    static void ReadLook(CalModel& model, CalRenderer& renderer, int mesh, int submesh, Look& look);
    // Sets the material (and, unlit, the colour) of the look.
    static void ApplyLook(const Look& look, bool lighting);
    // Turns on the look's one or two texture maps over the coordinates when textures are on and
    // there are maps and coordinates; returns the texture units turned on, for EndTextures.
    static int BeginTextures(const Look& look, bool textures, const void* texCoords);
    static void EndTextures(int units);

    // One submesh of a skin: where its vertices (and normals and texture coordinates, at the same
    // vertex index) and its faces start; its faces index the skin's whole vertex buffer. Its look
    // as the figure's renderer gives it, read again in every frame the skin is used.
    struct Part
    {
        int mesh = 0;
        int submesh = 0;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        bool hasTexCoords = false;
        // The submesh encloses solids (IsClosedSolid): where it is opaque and wholly beyond the
        // near plane, its faces turned away from the eye are left out, as they are hidden.
        bool closed = false;
        Look look;
    };

    struct Skin
    {
        std::vector<Part> parts;
        // The GL buffers (0 until drawn once) and how many floats / indices they hold room for.
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        std::size_t vertexRoom = 0;
        std::size_t indexRoom = 0;
        int vertexTotal = 0;
        int indexTotal = 0;
        // Byte offsets of the normals and texture coordinates within the vertex buffer.
        std::size_t normalsOffset = 0;
        std::size_t texCoordsOffset = 0;
        bool uploaded = false;
        // A sphere around every vertex, in the figure's own coordinates.
        float centre[3] = {};
        float radius = 0.0f;
    };

    FigureSkinCache();
    FigureSkinCache(const FigureSkinCache&) = delete;
    FigureSkinCache& operator=(const FigureSkinCache&) = delete;
    // Deletes the GL buffers: the cache's GL context must be current when skins were drawn.
    ~FigureSkinCache();

    // The skin of the model's current pose between the renderer's beginRendering and
    // endRendering, skinned now when no kept skin has that pose; with upload, its buffers are
    // made and filled on the current GL context. Null when the model's pose cannot be shared (a
    // submesh keeps its own vertices, as a spring system does), and the caller skins it itself.
    // skinned is increased by the vertices skinned for it (0 when a kept skin served).
    const Skin* Find(CalModel& model, CalRenderer& renderer, bool upload, int& skinned);

    // Binds the skin's buffers for drawing, and back to none (client arrays) after.
    static void BindSkin(const Skin& skin);
    static void UnbindSkin();

    // Whether a submesh's faces enclose solids seen only from outside: after joining vertices that
    // sit at the same place and follow the same bones with the same weights (so that skinning
    // keeps them together), every edge is crossed once in each direction by two faces, no face
    // is degenerate, and every connected piece encloses a positive volume with its faces turned
    // outward (counter-clockwise seen from outside). From outside such a piece its faces turned
    // away from the eye are behind its faces turned towards it, so leaving them out changes
    // nothing drawn where the piece is opaque and wholly beyond the near plane. Flat cloth,
    // two-sided sheets, open shells, pieces turned inside out and submeshes that morph or keep
    // springs are not closed.
    static bool IsClosedSolid(CalCoreSubmesh& submesh);

    // A new frame begins: skins not used in the last one may be made over.
    void NextFrame()
    {
        ++_frame;
        _usedThisFrame = 0;
    }

    // Figures drawn from kept skins are queued from now on (see above). While queuing, a skin
    // queued in this frame is never made over: when every kept skin is, Find gives null and the
    // figure is skinned and drawn at once by its caller.
    void BeginQueue() { _queuing = true; }
    bool IsQueuing() const { return _queuing; }
    // Keeps the skin Find gave last, to be drawn with the current modelview matrix, lit or not,
    // with its textures or not.
    void Queue(bool lighting, bool textures);
    // Draws the queued figures and ends queuing. Leaves the modelview matrix, the arrays, buffer
    // bindings, lighting and texturing as RenderPass leaves them.
    void DrawQueued();
    // Queued figures left out of the last DrawQueued because they were outside the view.
    int GetCulled() const { return _culled; }
    // Whether DrawQueued draws the parts that are opaque (every fragment's alpha 1) without
    // blending and the alpha test, which change nothing there (on unless set).
    void SetOpaqueShortcuts(bool on) { _opaqueShortcuts = on; }
    // Whether DrawQueued also leaves out the hidden back faces of the closed opaque parts (off
    // unless set). It is not exact: where a back face meets its front face on a figure's outline
    // both come to the same depth, and a pixel there may show either, so leaving the back face
    // out changes a few outline pixels.
    void SetBackFaceCulling(bool on) { _backFaceCulling = on; }
    // Draws of the last DrawQueued made with back faces left out.
    int GetBackFaceCulledDraws() const { return _backFaceDraws; }
    // How many skins are kept before they are made over (kCapacity unless set); fewer than are
    // kept forgets them all and deletes the buffers of those beyond (on the cache's GL context).
    void SetCapacity(int capacity);

    // Forgets every kept skin (their buffers are kept for reuse).
    void Clear();
    int GetSkinCount() const { return static_cast<int>(_entries.size()); }
    // Lookups served by a kept skin / that skinned, since the cache was made or cleared.
    long GetHits() const { return _hits; }
    long GetMisses() const { return _misses; }

private:
    struct Queued
    {
        int entry = 0;
        int order = 0;
        bool lighting = false;
        bool textures = false;
        // Wholly beyond the near plane and not mirrored: its closed parts' back faces are hidden.
        bool solid = false;
        float matrix[16] = {};
    };

    struct Entry
    {
        std::uint64_t hash = 0;
        std::vector<std::uintptr_t> layout;
        std::vector<float> pose;
        Skin skin;
        int next = -1; // the next entry of the same bucket
        bool used = false;
        long lastFrame = 0;
    };

    // A core submesh and whether it is closed, checked once; its vertex storage and counts tell
    // a submesh made later at the same address.
    struct ClosedSubmesh
    {
        const void* core = nullptr;
        const void* vertices = nullptr;
        int vertexCount = 0;
        int faceCount = 0;
        bool closed = false;
    };

    // Builds the key of the model's pose into _layout and _pose; false when it cannot be shared.
    bool BuildKey(CalModel& model, CalRenderer& renderer);
    void Fill(Entry& entry, CalModel& model, CalRenderer& renderer, bool upload, int& skinned);
    // Whether the model's submesh draws a closed surface, all of its core's faces as they are.
    bool IsClosed(CalModel& model, int mesh, int submesh);
    // Whether the sphere (figure coordinates) placed by the matrix is wholly beyond the near
    // plane of a projection that does not mirror, with a matrix that does not either.
    static bool Solid(const float nearPlane[4], const float matrix[16], const float centre[3], float radius);
    // Reads the parts' looks from the renderer.
    static void ReadLooks(Skin& skin, CalModel& model, CalRenderer& renderer);
    void Unlink(int index);
    // The entry a new pose takes: a stale one, a new one while there is room, else the next one
    // (while queuing, one not used in this frame; -1 when there is none).
    int TakeEntry();
    // Whether a sphere (figure coordinates) is at least partly inside the view of the
    // projection, placed by the modelview matrix.
    static bool InView(const float planes[6][4], const float matrix[16], const float centre[3], float radius);
    std::size_t Bucket(std::uint64_t hash) const;

    std::vector<Entry> _entries;
    int _capacity = kCapacity;
    // Entries used in the current frame.
    int _usedThisFrame = 0;
    // The entry Find gave last, which Queue keeps.
    int _found = -1;
    bool _queuing = false;
    std::vector<Queued> _queue;
    std::vector<std::uint64_t> _drawOrder;
    int _culled = 0;
    bool _opaqueShortcuts = true;
    bool _backFaceCulling = false;
    int _backFaceDraws = 0;
    // Sorted by core submesh.
    std::vector<ClosedSubmesh> _closedSubmeshes;
    std::vector<int> _buckets;
    // Where the search for a skin to make over goes on from.
    int _hand = 0;
    long _frame = 0;
    long _hits = 0;
    long _misses = 0;
    // The key being looked up, and the skinning buffers, reused.
    std::vector<std::uintptr_t> _layout;
    std::vector<float> _pose;
    std::vector<float> _vertices;
    std::vector<unsigned> _faces;
};
