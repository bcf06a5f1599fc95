/*
 * Shares one skinning among animated figures that have the same layout and pose. Find builds a key
 * from the model, looks it up in hash chains linked by entry index, and on a miss has TakeEntry
 * supply an entry and Fill skin into it. Queue records the entry last found with the modelview
 * matrix of the moment, and DrawQueued later drops figures out of view, groups the rest by skin
 * and draws them from buffer objects. So Find comes before Queue, and entries used while queuing
 * must keep their contents until DrawQueued.
 */
#include "models/FigureSkinCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>

#include <GL/gl.h>
#include <cal3d/cal3d.h>

#include "platform/GlProcAddress.h"
#include "platform/Log.h"

static_assert(sizeof(CalIndex) == sizeof(unsigned), "the faces are drawn as GL_UNSIGNED_INT");

namespace
{
// The buffer-object entry points (GL 1.5), looked up once; all null when the GL has none.
struct BufferCalls
{
    using GenBuffers = void (*)(GLsizei, GLuint*);
    using DeleteBuffers = void (*)(GLsizei, const GLuint*);
    using BindBuffer = void (*)(GLenum, GLuint);
    using BufferData = void (*)(GLenum, std::ptrdiff_t, const void*, GLenum);
    using BufferSubData = void (*)(GLenum, std::ptrdiff_t, std::ptrdiff_t, const void*);

    GenBuffers gen = nullptr;
    DeleteBuffers del = nullptr;
    BindBuffer bind = nullptr;
    BufferData data = nullptr;
    BufferSubData subData = nullptr;

    BufferCalls()
    {
        using zeq::platform::GetGlProcAddress;
        gen = reinterpret_cast<GenBuffers>(GetGlProcAddress("glGenBuffers"));
        del = reinterpret_cast<DeleteBuffers>(GetGlProcAddress("glDeleteBuffers"));
        bind = reinterpret_cast<BindBuffer>(GetGlProcAddress("glBindBuffer"));
        data = reinterpret_cast<BufferData>(GetGlProcAddress("glBufferData"));
        subData = reinterpret_cast<BufferSubData>(GetGlProcAddress("glBufferSubData"));
        // One missing entry point makes the whole set unusable, so gen alone is cleared and
        // doubles as the flag that Available reads.
        if (!gen || !del || !bind || !data || !subData)
            gen = nullptr;
    }
    bool Available() const { return gen != nullptr; }
};

const BufferCalls& BufferObjects()
{
    // The lookup runs at the first call, and whatever it gives at that moment holds for the rest
    // of the process.
    static const BufferCalls calls;
    return calls;
}

constexpr GLenum kArrayBuffer = 0x8892;        // GL_ARRAY_BUFFER
constexpr GLenum kElementArrayBuffer = 0x8893; // GL_ELEMENT_ARRAY_BUFFER
constexpr GLenum kStaticDraw = 0x88E4;         // GL_STATIC_DRAW

// Takes the hash so far and returns it with the bytes folded in, so blocks can be chained: Find
// passes the layout first and then the pose with the layout's result.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t bytes)
{
    // FNV-1a over the bytes, eight at a time where it can.
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8)
    {
        std::uint64_t word;
        // Copying avoids an alignment demand: the pose is an array of floats, which need not start
        // on an eight-byte boundary.
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 0x100000001b3ULL;
        // A multiplication carries only upwards, so the high bits of a word would not reach the
        // low bits of the hash; the shift folds them back down.
        hash ^= hash >> 29;
    }
    // Up to seven bytes are left over: three floats are 12 bytes, one word and four single bytes.
    for (; i < bytes; ++i)
        hash = (hash ^ p[i]) * 0x100000001b3ULL;
    return hash;
}

} // namespace

// Starts with empty chains, marked by -1. The number of buckets stays as set here even when
// SetCapacity changes the limit, because Bucket takes the remainder by it and linked entries would
// no longer be found under another size.
FigureSkinCache::FigureSkinCache()
{
    _buckets.assign(2 * kCapacity, -1);
}

// Deletes the buffers through GL, which acts on the current context, so the context that owns them
// must still be current here.
FigureSkinCache::~FigureSkinCache()
{
    const BufferCalls& gl = BufferObjects();
    if (!gl.Available())
        return;
    for (Entry& entry : _entries)
    {
        // Name 0 means that Fill has not yet made this buffer for the entry.
        if (entry.skin.vertexBuffer != 0)
            gl.del(1, &entry.skin.vertexBuffer);
        if (entry.skin.indexBuffer != 0)
            gl.del(1, &entry.skin.indexBuffer);
    }
}

// Forgets the skins but keeps the entries with their buffers, which later fills reuse. The keys
// hold addresses of core models and submeshes, so this has to run when such models are freed: a
// new one at the same address could otherwise match an old entry.
void FigureSkinCache::Clear()
{
    for (Entry& entry : _entries)
    {
        entry.used = false;
        entry.next = -1;
        entry.skin.uploaded = false;
    }
    std::fill(_buckets.begin(), _buckets.end(), -1);
    // The core submeshes may go with the skins' models.
    _closedSubmeshes.clear();
    // No entry is in use any more, so the count must restart with them, or TakeEntry would believe
    // entries are still held by the frame.
    _usedThisFrame = 0;
    _found = -1;
    _hand = 0;
    _hits = 0;
    _misses = 0;
}

std::size_t FigureSkinCache::Bucket(std::uint64_t hash) const
{
    return static_cast<std::size_t>(hash % _buckets.size());
}

// Gathers what decides the skinned result: in _layout the geometry and materials, in _pose the
// morph weights and bone transforms. The figure's place in the world is not added here; it comes
// with the modelview matrix in Queue. On false the two arrays hold only part of a key and must not
// be looked up.
bool FigureSkinCache::BuildKey(CalModel& model, CalRenderer& renderer)
{
    _layout.clear();
    _pose.clear();
    _layout.push_back(reinterpret_cast<std::uintptr_t>(model.getCoreModel()));
    const int meshCount = renderer.getMeshCount();
    std::vector<CalMesh*>& meshes = model.getVectorMesh();
    for (int mesh = 0; mesh < meshCount && mesh < static_cast<int>(meshes.size()); ++mesh)
    {
        CalMesh* calMesh = meshes[static_cast<std::size_t>(mesh)];
        const int submeshCount = calMesh->getSubmeshCount();
        // The count marks where each mesh's submeshes end, so the same values split differently
        // between meshes give different layouts.
        _layout.push_back(static_cast<std::uintptr_t>(submeshCount));
        for (int submesh = 0; submesh < submeshCount; ++submesh)
        {
            CalSubmesh* part = calMesh->getSubmesh(submesh);
            // A submesh with vertices of its own (a spring system's) is not skinned from the pose.
            if (part == nullptr || part->hasInternalData())
                return false;
            _layout.push_back(reinterpret_cast<std::uintptr_t>(part->getCoreSubmesh()));
            // The look is stored with the entry, so figures that differ only in material need
            // entries of their own.
            _layout.push_back(static_cast<std::uintptr_t>(static_cast<unsigned>(part->getCoreMaterialId())));
            // The vertex and face counts follow the level of detail, so one figure at two levels
            // gets two entries.
            _layout.push_back(static_cast<std::uintptr_t>(part->getVertexCount()));
            _layout.push_back(static_cast<std::uintptr_t>(part->getFaceCount()));
            const int morphs = part->getMorphTargetWeightCount();
            _layout.push_back(static_cast<std::uintptr_t>(morphs));
            if (morphs > 0)
            {
                // The number of weights is already in the layout, so a pose with other weights
                // cannot line up with this one by chance.
                _pose.push_back(part->getBaseWeight());
                const std::vector<float>& weights = part->getVectorMorphTargetWeight();
                _pose.insert(_pose.end(), weights.begin(), weights.end());
            }
        }
    }
    CalSkeleton* skeleton = model.getSkeleton();
    if (skeleton == nullptr)
        return false;
    // Twelve floats for each bone, nine of the matrix and three of the translation: a skeleton of
    // 30 bones adds 360 floats.
    for (CalBone* bone : skeleton->getVectorBone())
    {
        const CalMatrix& m = bone->getTransformMatrix();
        const CalVector& t = bone->getTranslationBoneSpace();
        const float values[12] = {m.dxdx, m.dydx, m.dzdx, m.dxdy, m.dydy, m.dzdy,
                                  m.dxdz, m.dydz, m.dzdz, t.x,    t.y,    t.z};
        _pose.insert(_pose.end(), values, values + 12);
    }
    return true;
}

// Returns the skin for the model's present pose, or null when it cannot be cached: an upload
// without buffer objects, a model that BuildKey refuses, or no entry to take. The renderer must
// belong to the model, since the key is read mainly from one and the vertices from the other. The
// vertices skinned are added to skinned, so a plain hit leaves it unchanged.
const FigureSkinCache::Skin* FigureSkinCache::Find(CalModel& model, CalRenderer& renderer, bool upload,
                                                   int& skinned)
{
    // Reset first, so that a Queue after a failed Find adds nothing instead of the figure found
    // before.
    _found = -1;
    if (upload && !BufferObjects().Available())
        return nullptr;
    if (!BuildKey(model, renderer))
        return nullptr;
    std::uint64_t hash = Mix(0xcbf29ce484222325ULL, _layout.data(), _layout.size() * sizeof(std::uintptr_t));
    hash = Mix(hash, _pose.data(), _pose.size() * sizeof(float));
    const std::size_t bucket = Bucket(hash);
    for (int index = _buckets[bucket]; index >= 0; index = _entries[static_cast<std::size_t>(index)].next)
    {
        Entry& entry = _entries[static_cast<std::size_t>(index)];
        // Equal hashes do not prove equal keys, so the keys themselves are compared, sizes first
        // so that memcmp stays within both arrays. Floats compare by their bits: 0.0 and -0.0
        // differ, which costs a second entry but cannot give a wrong skin.
        if (entry.hash != hash || entry.layout.size() != _layout.size() || entry.pose.size() != _pose.size() ||
            std::memcmp(entry.layout.data(), _layout.data(), _layout.size() * sizeof(std::uintptr_t)) != 0 ||
            std::memcmp(entry.pose.data(), _pose.data(), _pose.size() * sizeof(float)) != 0)
            continue;
        // The first use in this frame counts the entry once, however many figures share it, and
        // reads the looks anew, since colours and textures are not part of the key.
        if (entry.lastFrame != _frame)
        {
            entry.lastFrame = _frame;
            ++_usedThisFrame;
            ReadLooks(entry.skin, model, renderer);
        }
        // An entry filled without upload has to be skinned again, because its vertices were left
        // in arrays that each Fill shares. That counts as a miss.
        if (upload && !entry.skin.uploaded)
            Fill(entry, model, renderer, true, skinned);
        else
            ++_hits;
        _found = index;
        return &entry.skin;
    }

    // The entry is taken before a reference to it is made, since TakeEntry may add to _entries.
    const int index = TakeEntry();
    if (index < 0)
        return nullptr;
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    entry.lastFrame = _frame;
    ++_usedThisFrame;
    entry.hash = hash;
    entry.layout.assign(_layout.begin(), _layout.end());
    entry.pose.assign(_pose.begin(), _pose.end());
    entry.used = true;
    // The head of the chain is read only now: TakeEntry may have unlinked an entry from this same
    // bucket.
    entry.next = _buckets[bucket];
    _buckets[bucket] = index;
    Fill(entry, model, renderer, upload, skinned);
    _found = index;
    return &entry.skin;
}

// Returns the index of an unlinked entry, or -1. It tries a skin gone idle near the hand, then a
// new entry while there are fewer than _capacity, then a skin still in recent use. The hand keeps
// its place between calls, so the search moves round the entries evenly.
int FigureSkinCache::TakeEntry()
{
    // A few steps of the hand find a skin last drawn before the previous frame, if there is one.
    const int size = static_cast<int>(_entries.size());
    constexpr int kSearch = 64;
    // The limit of 64 steps bounds the cost when nearly everything is in use. With no entries the
    // loop does not run, so there is no remainder by zero.
    for (int step = 0; step < kSearch && step < size; ++step)
    {
        const int index = _hand;
        _hand = (_hand + 1) % size;
        const Entry& entry = _entries[static_cast<std::size_t>(index)];
        // A skin of the previous frame is spared, as it may well be wanted again: in frame 10 one
        // last drawn in frame 8 goes, one from frame 9 stays.
        if (!entry.used || entry.lastFrame < _frame - 1)
        {
            Unlink(index);
            return index;
        }
    }
    if (size < _capacity)
    {
        _entries.emplace_back();
        return size;
    }
    if (_queuing)
    {
        // A skin queued in this frame is drawn later from its buffers: it stays as it is.
        if (_usedThisFrame >= size)
            return -1;
        // The count tested above leaves at least one entry not used in this frame, so a whole
        // round can find it. Skins of the previous frame may go now too.
        for (int step = 0; step < size; ++step)
        {
            const int index = _hand;
            _hand = (_hand + 1) % size;
            const Entry& entry = _entries[static_cast<std::size_t>(index)];
            if (!entry.used || entry.lastFrame != _frame)
            {
                Unlink(index);
                return index;
            }
        }
        return -1;
    }
    // Outside queuing no entry is held back for a later draw, so the one at the hand goes even if
    // this frame has used it.
    const int index = _hand;
    _hand = (_hand + 1) % size;
    Unlink(index);
    return index;
}

// Takes the entry out of its chain and marks it unused, keeping its buffers for the next skin. The
// stored hash must still be the one it was linked under, because it names the bucket.
void FigureSkinCache::Unlink(int index)
{
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    if (!entry.used)
        return;
    // The walk holds a pointer to the link itself, so the first entry of a chain and a later one
    // are removed the same way.
    int* link = &_buckets[Bucket(entry.hash)];
    while (*link >= 0 && *link != index)
        link = &_entries[static_cast<std::size_t>(*link)].next;
    if (*link == index)
        *link = entry.next;
    // Keeps the count equal to the entries used in this frame; TakeEntry gives up on it when it
    // reaches the number of entries.
    if (entry.lastFrame == _frame)
        --_usedThisFrame;
    entry.next = -1;
    entry.used = false;
    entry.skin.uploaded = false;
}

namespace closed_surface
{
using Vertex = CalCoreSubmesh::Vertex;

// Vertices that skinning moves alike: the same position and the same influences, bit for bit.
int Compare(const Vertex& a, const Vertex& b)
{
    // The byte order of floats is not their numeric order, which does no harm: the sort needs only
    // a consistent order that brings equal vertices together.
    if (const int position = std::memcmp(&a.position, &b.position, sizeof(CalVector)); position != 0)
        return position;
    // Influences compare in their stored order. The same ones listed differently keep two vertices
    // apart, and the solid then merely counts as not closed.
    if (a.vectorInfluence.size() != b.vectorInfluence.size())
        return a.vectorInfluence.size() < b.vectorInfluence.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.vectorInfluence.size(); ++i)
    {
        const CalCoreSubmesh::Influence& x = a.vectorInfluence[i];
        const CalCoreSubmesh::Influence& y = b.vectorInfluence[i];
        if (x.boneId != y.boneId)
            return x.boneId < y.boneId ? -1 : 1;
        if (const int weight = std::memcmp(&x.weight, &y.weight, sizeof(float)); weight != 0)
            return weight;
    }
    return 0;
}

// Finds the vertex that stands for the whole piece, the one that is its own parent. On the way it
// points each visited vertex at its grandparent, which shortens later walks: with 3 to 2 to 1 to
// 0, Root(3) leaves 3 pointing at 1 and returns 0.
int Root(std::vector<int>& parent, int at)
{
    while (parent[static_cast<std::size_t>(at)] != at)
    {
        parent[static_cast<std::size_t>(at)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(at)])];
        at = parent[static_cast<std::size_t>(at)];
    }
    return at;
}
} // namespace closed_surface

// Tells whether the submesh, in its core positions, is made of closed pieces with outward faces,
// so that DrawQueued may leave out its back faces. The test has three steps: join vertices that
// move alike, match every edge with its reverse, and measure each piece's volume. A false costs
// only the drawing of back faces.
bool FigureSkinCache::IsClosedSolid(CalCoreSubmesh& submesh)
{
    std::vector<CalCoreSubmesh::Vertex>& vertices = submesh.getVectorVertex();
    std::vector<CalCoreSubmesh::Face>& faces = submesh.getVectorFace();
    // Morph targets and springs move vertices by more than their influences, so vertices joined
    // below could come apart.
    if (faces.empty() || vertices.empty() || submesh.getCoreSubMorphTargetCount() > 0 || submesh.getSpringCount() > 0)
        return false;
    const std::size_t vertexCount = vertices.size();

    // Joined vertices: each vertex's number is that of the first of its kind in sorted order.
    std::vector<int> order(vertexCount);
    std::iota(order.begin(), order.end(), 0);
    // Ties go to the lower number, so a run of equal vertices starts with its smallest: if 2, 5
    // and 9 are alike, all three get number 2.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = closed_surface::Compare(vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)]);
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<std::uint32_t> joined(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i)
    {
        const auto at = static_cast<std::size_t>(order[i]);
        const bool same = i > 0 && closed_surface::Compare(vertices[static_cast<std::size_t>(order[i - 1])], vertices[at]) == 0;
        joined[at] = same ? joined[static_cast<std::size_t>(order[i - 1])] : static_cast<std::uint32_t>(at);
    }

    // Every directed edge once, and its reverse once.
    std::vector<std::uint64_t> edges;
    edges.reserve(faces.size() * 3);
    for (const CalCoreSubmesh::Face& face : faces)
    {
        std::uint32_t corner[3];
        for (int k = 0; k < 3; ++k)
        {
            // The loops further down index by these ids without a check of their own and rely on
            // this one.
            const auto id = static_cast<std::size_t>(face.vertexId[k]);
            if (id >= vertexCount)
                return false;
            corner[k] = joined[id];
        }
        // Joining has collapsed this face to a line or a point; it would add an edge from a vertex
        // to itself.
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[2] == corner[0])
            return false;
        // The start goes in the high half and the end in the low half: the edge from 3 to 7 is
        // 0x0000000300000007, and swapping the halves gives its reverse.
        for (int k = 0; k < 3; ++k)
            edges.push_back(static_cast<std::uint64_t>(corner[k]) << 32 | corner[(k + 1) % 3]);
    }
    // After sorting, equal edges are neighbours. One directed edge used twice means that two
    // adjoining faces are turned against each other or that more than two faces meet there.
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end())
        return false;
    // An edge without its reverse has a face on one side only: it is the rim of a hole.
    for (std::uint64_t edge : edges)
        if (!std::binary_search(edges.begin(), edges.end(), edge << 32 | edge >> 32))
            return false;

    // Each connected piece encloses a volume with its faces turned outward.
    std::vector<int> parent(vertexCount);
    std::iota(parent.begin(), parent.end(), 0);
    // Tying the second and third corners to the first puts each face, and through shared corners
    // its neighbours, into one piece.
    for (const CalCoreSubmesh::Face& face : faces)
        for (int k = 1; k < 3; ++k)
        {
            const int a = closed_surface::Root(parent, static_cast<int>(joined[face.vertexId[0]]));
            const int b = closed_surface::Root(parent, static_cast<int>(joined[face.vertexId[k]]));
            parent[static_cast<std::size_t>(b)] = a;
        }
    // These arrays are indexed by a piece's root vertex, so slots of other vertices stay unseen
    // and are skipped below.
    std::vector<double> volume(vertexCount, 0.0);
    std::vector<double> low(vertexCount * 3, 0.0);
    std::vector<double> high(vertexCount * 3, 0.0);
    std::vector<bool> seen(vertexCount, false);
    for (const CalCoreSubmesh::Face& face : faces)
    {
        const auto piece = static_cast<std::size_t>(closed_surface::Root(parent, static_cast<int>(joined[face.vertexId[0]])));
        const CalVector& a = vertices[face.vertexId[0]].position;
        const CalVector& b = vertices[face.vertexId[1]].position;
        const CalVector& c = vertices[face.vertexId[2]].position;
        // The signed volume of the tetrahedron between the origin and the face, a . (b x c) / 6:
        // corners (1,0,0), (0,1,0) and (0,0,1) give 1/6. Over a closed piece the parts outside
        // cancel, wherever the origin lies, and the sum is positive when the faces turn outward.
        volume[piece] += (static_cast<double>(a.x) * (static_cast<double>(b.y) * c.z - static_cast<double>(b.z) * c.y) +
                          static_cast<double>(a.y) * (static_cast<double>(b.z) * c.x - static_cast<double>(b.x) * c.z) +
                          static_cast<double>(a.z) * (static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x)) /
                         6.0;
        for (const CalVector* p : {&a, &b, &c})
        {
            const double point[3] = {p->x, p->y, p->z};
            for (std::size_t axis = 0; axis < 3; ++axis)
            {
                double& lo = low[piece * 3 + axis];
                double& hi = high[piece * 3 + axis];
                lo = seen[piece] ? std::min(lo, point[axis]) : point[axis];
                hi = seen[piece] ? std::max(hi, point[axis]) : point[axis];
            }
            seen[piece] = true;
        }
    }
    for (std::size_t piece = 0; piece < vertexCount; ++piece)
    {
        if (!seen[piece])
            continue;
        // The longest side of the piece's box sets the scale of the margin: with a side of 2 the
        // volume must exceed 8e-6. Written as a negated comparison, the test also refuses a volume
        // that is not a number.
        double extent = 0.0;
        for (std::size_t axis = 0; axis < 3; ++axis)
            extent = std::max(extent, high[piece * 3 + axis] - low[piece * 3 + axis]);
        // A flat or inside-out piece; the margin is far above rounding and far below any real solid.
        if (!(volume[piece] > 1e-6 * extent * extent * extent))
            return false;
    }
    return true;
}

// Answers from _closedSubmeshes where it can, so the costly test runs once for a core submesh as
// long as its geometry stays the same. The address and size of the vertex array and the face count
// are the signs that it has.
bool FigureSkinCache::IsClosed(CalModel& model, int mesh, int submesh)
{
    std::vector<CalMesh*>& meshes = model.getVectorMesh();
    if (mesh < 0 || mesh >= static_cast<int>(meshes.size()))
        return false;
    CalSubmesh* part = meshes[static_cast<std::size_t>(mesh)]->getSubmesh(submesh);
    CalCoreSubmesh* core = part != nullptr ? part->getCoreSubmesh() : nullptr;
    // A submesh drawn with fewer faces than its core (a lower level of detail) may have holes.
    if (core == nullptr || part->getFaceCount() != core->getFaceCount() ||
        part->getVertexCount() != core->getVertexCount() || part->getMorphTargetWeightCount() > 0)
        return false;
    ClosedSubmesh key;
    key.core = core;
    key.vertices = core->getVectorVertex().data();
    key.vertexCount = core->getVertexCount();
    key.faceCount = core->getFaceCount();
    // The list is kept sorted by address for this search. std::less gives a total order over
    // unrelated pointers, which the plain operator does not promise.
    auto at = std::lower_bound(_closedSubmeshes.begin(), _closedSubmeshes.end(), key,
                               [](const ClosedSubmesh& a, const ClosedSubmesh& b) {
                                   return std::less<const void*>()(a.core, b.core);
                               });
    // A new core goes in at the place found, which keeps the order. A known one with changed
    // geometry falls through and is overwritten in place.
    if (at == _closedSubmeshes.end() || at->core != key.core)
        at = _closedSubmeshes.insert(at, key);
    else if (at->vertices == key.vertices && at->vertexCount == key.vertexCount && at->faceCount == key.faceCount)
        return at->closed;
    *at = key;
    at->closed = IsClosedSolid(*core);
    return at->closed;
}

// Skins every drawable submesh into the shared arrays _vertices and _faces, works out a bounding
// sphere and, with upload, copies the result into the entry's own buffers. Without upload the data
// lasts only until the next Fill. It runs in two passes, first counting to size the arrays, then
// writing.
void FigureSkinCache::Fill(Entry& entry, CalModel& model, CalRenderer& renderer, bool upload, int& skinned)
{
    ++_misses;
    Skin& skin = entry.skin;
    skin.parts.clear();
    // The vertices and faces of every submesh, in drawing order.
    int vertexTotal = 0;
    int indexTotal = 0;
    const int meshCount = renderer.getMeshCount();
    for (int mesh = 0; mesh < meshCount; ++mesh)
    {
        const int submeshCount = renderer.getSubmeshCount(mesh);
        for (int submesh = 0; submesh < submeshCount; ++submesh)
        {
            if (!renderer.selectMeshSubmesh(mesh, submesh))
                continue;
            const int vertexCount = renderer.getVertexCount();
            const int faceCount = renderer.getFaceCount();
            // Submeshes with nothing to draw get no part, so each part has at least one vertex and
            // one face.
            if (vertexCount <= 0 || faceCount <= 0)
                continue;
            Part part;
            part.mesh = mesh;
            part.submesh = submesh;
            part.firstVertex = vertexTotal;
            part.vertexCount = vertexCount;
            part.firstIndex = indexTotal;
            skin.parts.push_back(part);
            vertexTotal += vertexCount;
            indexTotal += faceCount * 3;
        }
    }
    // One buffer: the vertices, then the normals, then the texture coordinates.
    const auto vertices = static_cast<std::size_t>(vertexTotal);
    // Eight floats for each vertex: with 100 vertices the normals start at float 300, the texture
    // coordinates at 600, and the total is 800.
    float* positions = RoomFor(_vertices, vertices * 8);
    float* normals = positions + vertices * 3;
    float* texCoords = normals + vertices * 3;
    auto* faces = reinterpret_cast<CalIndex*>(RoomFor(_faces, static_cast<std::size_t>(indexTotal)));
    for (Part& part : skin.parts)
    {
        renderer.selectMeshSubmesh(part.mesh, part.submesh);
        const auto first = static_cast<std::size_t>(part.firstVertex);
        renderer.getVertices(positions + first * 3);
        renderer.getNormals(normals + first * 3);
        // The renderer counts faces, the draw counts indices, hence the factor 3. The indices come
        // numbered from the part's own vertex 0: in a part whose first vertex is 100, index 5
        // becomes 105 below.
        part.indexCount = renderer.getFaces(faces + part.firstIndex) * 3;
        // The faces index the whole buffer, so one set of array pointers serves every part.
        for (int i = 0; i < part.indexCount; ++i)
            faces[part.firstIndex + i] += static_cast<CalIndex>(part.firstVertex);
        // Without coordinates this stretch of the array is not filled, and the flag keeps
        // BeginTextures from using it.
        part.hasTexCoords = renderer.getTextureCoordinates(0, texCoords + first * 2) > 0;
        part.closed = IsClosed(model, part.mesh, part.submesh);
        ReadLook(model, renderer, part.mesh, part.submesh, part.look);
        skinned += part.vertexCount;
    }
    // The sphere: the middle of the box around the vertices and the farthest vertex from it.
    float low[3] = {0.0f, 0.0f, 0.0f};
    float high[3] = {0.0f, 0.0f, 0.0f};
    // The first vertex sets both bounds; starting from zero would stretch the box to the origin.
    for (std::size_t v = 0; v < vertices; ++v)
        for (int axis = 0; axis < 3; ++axis)
        {
            const float value = positions[v * 3 + static_cast<std::size_t>(axis)];
            low[axis] = v == 0 ? value : std::min(low[axis], value);
            high[axis] = v == 0 ? value : std::max(high[axis], value);
        }
    // The squared distance is enough to find the farthest vertex, so the root is taken once at the
    // end. The sphere need not be the smallest, but it holds every vertex.
    float farthest = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        skin.centre[axis] = 0.5f * (low[axis] + high[axis]);
    for (std::size_t v = 0; v < vertices; ++v)
    {
        const float dx = positions[v * 3] - skin.centre[0];
        const float dy = positions[v * 3 + 1] - skin.centre[1];
        const float dz = positions[v * 3 + 2] - skin.centre[2];
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    // A little more, for rounding in the test against the view.
    skin.radius = std::sqrt(farthest) * 1.001f + 1e-4f;
    skin.vertexTotal = vertexTotal;
    skin.indexTotal = indexTotal;
    // Offsets in bytes, as the array pointers take them while a buffer is bound: 1200 and 2400 for
    // 100 vertices.
    skin.normalsOffset = vertices * 3 * sizeof(float);
    skin.texCoordsOffset = vertices * 6 * sizeof(float);
    // Cleared before the early return, so a later Find that needs buffers knows to fill the entry
    // again.
    skin.uploaded = false;
    if (!upload)
        return;
    // Find has already turned back an upload without buffer objects, so the entry points can be
    // called here.
    const BufferCalls& gl = BufferObjects();
    if (skin.vertexBuffer == 0)
        gl.gen(1, &skin.vertexBuffer);
    if (skin.indexBuffer == 0)
        gl.gen(1, &skin.indexBuffer);
    const std::size_t floats = vertices * 8;
    const auto indices = static_cast<std::size_t>(indexTotal);
    gl.bind(kArrayBuffer, skin.vertexBuffer);
    // The room is the largest size stored so far, in floats, not bytes. A skin that fits is
    // written into the existing storage: 900 vertices need 7200 floats and fit in a room of 8000.
    // A larger one gets new storage.
    if (floats > skin.vertexRoom)
    {
        gl.data(kArrayBuffer, static_cast<std::ptrdiff_t>(floats * sizeof(float)), positions, kStaticDraw);
        skin.vertexRoom = floats;
    }
    else
        gl.subData(kArrayBuffer, 0, static_cast<std::ptrdiff_t>(floats * sizeof(float)), positions);
    // While a buffer is bound, GL reads array pointers as offsets into it, so drawing from plain
    // memory elsewhere would go wrong if it stayed bound.
    gl.bind(kArrayBuffer, 0);
    gl.bind(kElementArrayBuffer, skin.indexBuffer);
    if (indices > skin.indexRoom)
    {
        gl.data(kElementArrayBuffer, static_cast<std::ptrdiff_t>(indices * sizeof(CalIndex)), faces, kStaticDraw);
        skin.indexRoom = indices;
    }
    else
        gl.subData(kElementArrayBuffer, 0, static_cast<std::ptrdiff_t>(indices * sizeof(CalIndex)), faces);
    gl.bind(kElementArrayBuffer, 0);
    skin.uploaded = true;
}

// From here until UnbindSkin, vertex and index pointers are byte offsets into these buffers. The
// entry points are called unchecked, so the skin must have been uploaded.
void FigureSkinCache::BindSkin(const Skin& skin)
{
    const BufferCalls& gl = BufferObjects();
    gl.bind(kArrayBuffer, skin.vertexBuffer);
    gl.bind(kElementArrayBuffer, skin.indexBuffer);
}

void FigureSkinCache::UnbindSkin()
{
    const BufferCalls& gl = BufferObjects();
    gl.bind(kArrayBuffer, 0);
    gl.bind(kElementArrayBuffer, 0);
}

// Growing only raises the limit, and TakeEntry adds entries as needed. Shrinking clears everything
// first, since chains and _found may name entries about to go. Queued figures also name entries by
// index, so this does not belong between Queue and DrawQueued.
void FigureSkinCache::SetCapacity(int capacity)
{
    _capacity = std::max(1, capacity);
    if (static_cast<int>(_entries.size()) <= _capacity)
        return;
    Clear();
    const BufferCalls& gl = BufferObjects();
    // The entries hold the names of their buffers, so the buffers are deleted before the resize
    // drops those names.
    for (std::size_t index = static_cast<std::size_t>(_capacity); index < _entries.size(); ++index)
    {
        Skin& skin = _entries[index].skin;
        if (gl.Available() && skin.vertexBuffer != 0)
            gl.del(1, &skin.vertexBuffer);
        if (gl.Available() && skin.indexBuffer != 0)
            gl.del(1, &skin.indexBuffer);
    }
    _entries.resize(static_cast<std::size_t>(_capacity));
}

// Reads the colours and textures of the submesh the renderer has selected, so the caller must
// select it first. The two numbers serve only to find its material id.
void FigureSkinCache::ReadLook(CalModel& model, CalRenderer& renderer, int mesh, int submesh, Look& look)
{
    // The renderer counts the meshes attached to the model, in order (not core mesh ids).
    std::vector<CalMesh*>& meshes = model.getVectorMesh();
    CalMesh* calMesh =
        mesh >= 0 && mesh < static_cast<int>(meshes.size()) ? meshes[static_cast<std::size_t>(mesh)] : nullptr;
    CalSubmesh* calSubmesh = calMesh != nullptr ? calMesh->getSubmesh(submesh) : nullptr;
    const int materialId = calSubmesh != nullptr ? calSubmesh->getCoreMaterialId() : -1;
    CalCoreModel* core = model.getCoreModel();
    if (materialId < 0 || core == nullptr || materialId >= core->getCoreMaterialCount())
    {
        // Without a usable material the part is drawn in opaque light grey, and the renderer is
        // not asked for colours.
        look = Look();
        for (float* colour : {look.ambient, look.diffuse})
        {
            colour[0] = colour[1] = colour[2] = 0.75f;
            colour[3] = 1.0f;
        }
        look.specular[3] = 1.0f;
        return;
    }
    unsigned char colour[4];
    // Bytes become 0 to 1. An alpha of 255 gives exactly 1, which the test for opaque parts in
    // DrawQueued relies on; 254 already counts as translucent.
    renderer.getAmbientColor(colour);
    for (int i = 0; i < 4; ++i)
        look.ambient[i] = colour[i] / 255.0f;
    renderer.getDiffuseColor(colour);
    for (int i = 0; i < 4; ++i)
        look.diffuse[i] = colour[i] / 255.0f;
    renderer.getSpecularColor(colour);
    for (int i = 0; i < 4; ++i)
        look.specular[i] = colour[i] / 255.0f;
    // The full count is kept, though at most two maps are read: a material with three is drawn
    // with its first two.
    look.maps = renderer.getMapCount();
    const int named = std::min(look.maps, 2);
    for (int map = 0; map < 2; ++map)
    {
        // The map's user data points at an int holding the texture's name. Without it the map is
        // marked missing and texture 0 is used; BeginTextures reports it when drawing.
        const int* texture = map < named ? static_cast<const int*>(renderer.getMapUserData(map)) : nullptr;
        look.missing[map] = map < named && texture == nullptr;
        look.textures[map] = texture != nullptr ? static_cast<unsigned>(*texture) : 0u;
    }
}

// Refreshes the looks without skinning anything. The part numbers stored by Fill still fit,
// because the entry matched on its layout.
void FigureSkinCache::ReadLooks(Skin& skin, CalModel& model, CalRenderer& renderer)
{
    for (Part& part : skin.parts)
        if (renderer.selectMeshSubmesh(part.mesh, part.submesh))
            ReadLook(model, renderer, part.mesh, part.submesh, part.look);
}

void FigureSkinCache::ApplyLook(const Look& look, bool lighting)
{
    glMaterialfv(GL_FRONT, GL_AMBIENT, look.ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, look.diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, look.specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 64.0f);
    // With lighting off GL ignores the material, so the diffuse colour has to go in as the current
    // colour.
    if (!lighting)
        glColor4fv(look.diffuse);
}

// Returns how many texture units it switched on, 0, 1 or 2, and the caller must pass that number
// to EndTextures. A null texCoords means none. An offset into a buffer cannot be mistaken for
// that, since the coordinates lie behind at least one vertex and normal.
int FigureSkinCache::BeginTextures(const Look& look, bool textures, const void* texCoords)
{
    if (!textures || look.maps <= 0 || texCoords == nullptr)
        return 0;
    for (int map = 0; map < std::min(look.maps, 2); ++map)
        if (look.missing[map])
            ZLOG_ERROR("CallyModel::renderMesh", "CallyModel::renderMesh %stexture%d does not exist",
                       look.maps == 1 ? "" : "alpha ", map);
    // A single map uses whichever unit is active and does not select one.
    if (look.maps == 1)
    {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, look.textures[0]);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        return 1;
    }
    // Both units read the same coordinates. The client unit is selected as well, because the
    // coordinate array belongs to it and not to the active texture unit.
    for (int unit = 0; unit < 2; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        glClientActiveTexture(GL_TEXTURE0 + unit);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, look.textures[unit]);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    }
    return 2;
}

void FigureSkinCache::EndTextures(int units)
{
    if (units == 1)
    {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
    else if (units == 2)
    {
        // Going from unit 1 down to 0 leaves unit 0 active, as code that uses a single texture
        // expects.
        for (int unit = 1; unit >= 0; --unit)
        {
            glActiveTexture(GL_TEXTURE0 + unit);
            glClientActiveTexture(GL_TEXTURE0 + unit);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisable(GL_TEXTURE_2D);
        }
    }
}

// Notes the figure that Find last returned, to be drawn by DrawQueued, and does nothing if there
// is none or queuing is off. That Find must have asked for an upload, as the drawing reads the
// buffers, and the figure's placement must already be in the modelview matrix.
void FigureSkinCache::Queue(bool lighting, bool textures)
{
    if (!_queuing || _found < 0)
        return;
    // What the frame drew before its first figure goes to the GL now, so that a GL that draws on
    // threads of its own (a software one) draws it while this thread goes through the figures.
    if (_queue.empty())
        glFlush();
    Queued& queued = _queue.emplace_back();
    queued.entry = _found;
    // The figure's own index in _queue, by which DrawQueued gets back to it after sorting.
    queued.order = static_cast<int>(_queue.size()) - 1;
    queued.lighting = lighting;
    queued.textures = textures;
    glGetFloatv(GL_MODELVIEW_MATRIX, queued.matrix);
}

namespace skin_culling
{
// The sphere's centre in eye coordinates and its radius there (the placement may scale: the
// sphere grows by its largest axis).
float PlaceSphere(const float matrix[16], const float centre[3], float radius, float eye[3])
{
    // GL stores matrices by column, so row r of column c is at c * 4 + r, and the translation
    // starts at 12.
    for (int row = 0; row < 3; ++row)
        eye[row] = matrix[row] * centre[0] + matrix[4 + row] * centre[1] + matrix[8 + row] * centre[2] +
                   matrix[12 + row];
    float scale = 0.0f;
    // Each column is the image of one axis, and its length is the scale along it. With scales 1, 2
    // and 1 a radius of 3 becomes 6.
    for (int column = 0; column < 3; ++column)
    {
        const float* axis = matrix + column * 4;
        scale = std::max(scale, axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    }
    return radius * std::sqrt(scale);
}

float Distance(const float plane[4], const float eye[3])
{
    return plane[0] * eye[0] + plane[1] * eye[1] + plane[2] * eye[2] + plane[3];
}

// Whether the projection (with the view's placement it may hold) turns faces the usual way: a
// face turned towards the eye comes out counter-clockwise on screen where it was so in the
// figure's coordinates, as with a perspective or parallel projection of the usual hand, whose
// determinant is negative (depth is turned around); a mirrored one is positive.
bool KeepsTurn(const float p[16])
{
    // Expansion by the 2 x 2 minors of the first two columns and of the last two.
    const double m[16] = {p[0], p[1], p[2],  p[3],  p[4],  p[5],  p[6],  p[7],
                          p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15]};
    // The determinant of the 2 x 2 block in columns c0 and c1 and rows r0 and r1.
    auto minor = [&](int c0, int c1, int r0, int r1)
    { return m[c0 * 4 + r0] * m[c1 * 4 + r1] - m[c0 * 4 + r1] * m[c1 * 4 + r0]; };
    // Each minor of the left columns is paired with the one of the right columns in the other two
    // rows. For a parallel projection with 1, 1, -1, 1 on the diagonal only the first term is not
    // zero: 1 * -1 = -1, so the turn is kept.
    const double determinant = minor(0, 1, 0, 1) * minor(2, 3, 2, 3) - minor(0, 1, 0, 2) * minor(2, 3, 1, 3) +
                               minor(0, 1, 0, 3) * minor(2, 3, 1, 2) + minor(0, 1, 1, 2) * minor(2, 3, 0, 3) -
                               minor(0, 1, 1, 3) * minor(2, 3, 0, 2) + minor(0, 1, 2, 3) * minor(2, 3, 0, 1);
    return determinant < 0.0;
}

// Whether fragments of alpha 1 are drawn the same without blending and the alpha test: blending,
// if on, is the usual over (alpha 1 replaces), the alpha test, if on, passes alpha 1, and the
// texture environment keeps the fragment's alpha for textures without alpha.
bool OpaqueDrawsPlainly()
{
    if (glIsEnabled(GL_BLEND))
    {
        GLint source = 0;
        GLint destination = 0;
        GLint equation = 0;
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        glGetIntegerv(GL_BLEND_EQUATION, &equation);
        if (source != GL_SRC_ALPHA || destination != GL_ONE_MINUS_SRC_ALPHA || equation != GL_FUNC_ADD)
            return false;
    }
    if (glIsEnabled(GL_ALPHA_TEST))
    {
        GLint function = 0;
        GLfloat reference = 0.0f;
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        // GL_GREATER with a reference of 0.5 lets alpha 1 through; with a reference of 1 it does
        // not.
        const bool passes = function == GL_ALWAYS || (function == GL_GREATER && reference < 1.0f) ||
                            (function == GL_GEQUAL && reference <= 1.0f) ||
                            (function == GL_NOTEQUAL && reference != 1.0f);
        if (!passes)
            return false;
    }
    // GL_COMBINE can work out alpha from other sources, so the fragment's own alpha cannot be
    // counted on.
    GLint textureMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
    return textureMode != GL_COMBINE;
}

// Whether the state of GL hides a back face of a solid behind its front faces: depth tested and
// written, back faces filled, front faces counter-clockwise and culling off.
bool HiddenStaysHidden()
{
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    // GL returns two values, the mode of front faces and then that of back faces; the back one is
    // tested.
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    GLint frontFace = 0;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    // Under these two functions the nearer surface wins whatever the drawing order. With
    // GL_ALWAYS, for instance, a back face drawn later would cover the front.
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    return glIsEnabled(GL_DEPTH_TEST) && depthMask && (depthFunc == GL_LESS || depthFunc == GL_LEQUAL) &&
           polygonMode[1] == GL_FILL && frontFace == GL_CCW && !glIsEnabled(GL_CULL_FACE);
}
} // namespace skin_culling

// Drops a figure only when its sphere lies wholly outside one plane. The planes need unit normals
// pointing inward, in eye coordinates. With a reach of 2, a centre 1.5 outside still counts as in
// view and one 2.5 outside does not. A sphere outside near a corner may pass, which costs a
// needless draw.
bool FigureSkinCache::InView(const float planes[6][4], const float matrix[16], const float centre[3], float radius)
{
    float eye[3];
    const float reach = skin_culling::PlaceSphere(matrix, centre, radius, eye);
    for (int plane = 0; plane < 6; ++plane)
        if (skin_culling::Distance(planes[plane], eye) < -reach)
            return false;
    return true;
}

// Tells whether this placement lets back faces be left out: it must not mirror the figure, and the
// near plane must not cut it, since a cut solid shows its inside.
bool FigureSkinCache::Solid(const float nearPlane[4], const float matrix[16], const float centre[3], float radius)
{
    // The determinant of the placement's 3 x 3 part. A negative one mirrors the figure and swaps
    // front and back faces, so culling would remove the visible ones; zero flattens it.
    const float determinant = matrix[0] * (matrix[5] * matrix[10] - matrix[9] * matrix[6]) -
                              matrix[4] * (matrix[1] * matrix[10] - matrix[9] * matrix[2]) +
                              matrix[8] * (matrix[1] * matrix[6] - matrix[5] * matrix[2]);
    if (!(determinant > 0.0f))
        return false;
    float eye[3];
    const float reach = skin_culling::PlaceSphere(matrix, centre, radius, eye);
    // Beyond the near plane by more than the sphere's reach, with a margin for rounding.
    return skin_culling::Distance(nearPlane, eye) > reach * 1.01f + 1e-4f;
}

// Draws the queued figures and empties the queue, in steps that depend on their order: work out
// what the GL state permits, drop figures out of view, sort by skin, then draw group by group.
// Each queued entry must still hold the skin it had when queued.
void FigureSkinCache::DrawQueued()
{
    _queuing = false;
    _culled = 0;
    _backFaceDraws = 0;
    if (_queue.empty())
        return;
    // The view's six planes in eye coordinates, from the projection's rows, each scaled to unit
    // normal so that a distance compares with the radius; a plane with no normal is left out.
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    float planes[6][4];
    // Two planes for each row, w plus and w minus it: 0 and 1 for x, 2 and 3 for y, 4 and 5 for z.
    // Plane 4, w + z, is the near one that Solid is given.
    for (int plane = 0; plane < 6; ++plane)
    {
        const int row = plane / 2;
        const float sign = plane % 2 == 0 ? 1.0f : -1.0f;
        for (int k = 0; k < 4; ++k)
            planes[plane][k] = projection[k * 4 + 3] + sign * projection[k * 4 + row];
        const float length = std::sqrt(planes[plane][0] * planes[plane][0] + planes[plane][1] * planes[plane][1] +
                                       planes[plane][2] * planes[plane][2]);
        for (int k = 0; k < 4; ++k)
            planes[plane][k] = length > 0.0f ? planes[plane][k] / length : 0.0f;
        // With a zero normal every centre gets distance 1, so this plane rejects no figure.
        if (length <= 0.0f)
            planes[plane][3] = 1.0f;
    }
    // Opaque parts are drawn plainly, and back faces left out (where asked), only where the state
    // of GL lets that change nothing.
    const bool plainly = _opaqueShortcuts && skin_culling::OpaqueDrawsPlainly();
    // Culling depends on plainly as well, since a back face could show through a blended front.
    // The tests stop at the first that fails, which saves the remaining GL queries.
    const bool mayCull = plainly && _backFaceCulling && skin_culling::KeepsTurn(projection) &&
                         skin_culling::HiddenStaysHidden();
    // Remembers whether blending and the alpha test were on, so that only what was on is switched
    // off and back on.
    const bool blending = plainly && glIsEnabled(GL_BLEND);
    const bool alphaTest = plainly && glIsEnabled(GL_ALPHA_TEST);
    // The figures wear their materials' colours: colour material (as the field view keeps it on)
    // is off while they are drawn, or the lit materials would take the colour drawn last.
    const bool colourMaterialOn = glIsEnabled(GL_COLOR_MATERIAL);
    if (colourMaterialOn)
        glDisable(GL_COLOR_MATERIAL);
    // Grouped by skin, then lit or not and textured or not, in queue order within a group.
    _drawOrder.clear();
    for (Queued& queued : _queue)
    {
        const Skin& skin = _entries[static_cast<std::size_t>(queued.entry)].skin;
        if (!InView(planes, queued.matrix, skin.centre, skin.radius))
        {
            ++_culled;
            continue;
        }
        // The near plane is the third row's plane (z >= -w).
        queued.solid = mayCull && Solid(planes[4], queued.matrix, skin.centre, skin.radius);
        // The key packs the entry from bit 34 up, lighting in bit 33, textures in bit 32 and the
        // queue index below. Entry 3, lit, without textures, queued as number 7 gives
        // 0x0000000E00000007. Equal upper halves therefore mean the same skin and the same
        // settings.
        _drawOrder.push_back(static_cast<std::uint64_t>(queued.entry) << 34 |
                             static_cast<std::uint64_t>(queued.lighting ? 1 : 0) << 33 |
                             static_cast<std::uint64_t>(queued.textures ? 1 : 0) << 32 |
                             static_cast<std::uint64_t>(queued.order));
    }
    std::sort(_drawOrder.begin(), _drawOrder.end());

    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    GLint cullFaceMode = GL_BACK;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFaceMode);
    if (mayCull && cullFaceMode != GL_BACK)
        glCullFace(GL_BACK);
    // These two flags follow what GL is set to, so that calls go out only on a change. Culling
    // starts as off because mayCull is true only if it was off.
    bool culling = false;
    bool plain = false;
    // Only the front mode is set here; the back mode stays the caller's, which is why
    // HiddenStaysHidden tests that one.
    glPolygonMode(GL_FRONT, GL_FILL);
    // Smoothed lines change nothing in filled triangles, but a software GL with them on sends
    // every draw through its line-smoothing stage, whose state it sets anew after each draw (each
    // figure's matrix), recording its whole fragment state again every time: off while the
    // figures draw, where both sides of their faces are filled.
    GLint polygonModes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonModes);
    const bool lineSmooth =
        glIsEnabled(GL_LINE_SMOOTH) && polygonModes[0] == GL_FILL && polygonModes[1] == GL_FILL;
    if (lineSmooth)
        glDisable(GL_LINE_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // Lighting, light 0 and normalizing are taken to be off on entry and are switched on at the
    // first lit group.
    bool lit = false;
    const std::size_t count = _drawOrder.size();
    // Each round takes one run of equal upper halves and then jumps to its end.
    for (std::size_t first = 0; first < count;)
    {
        std::size_t end = first + 1;
        while (end < count && _drawOrder[end] >> 32 == _drawOrder[first] >> 32)
            ++end;
        // The first of the run speaks for the whole group in skin, lighting and textures; only
        // matrix and solid are read per figure.
        const Queued& leader = _queue[static_cast<std::size_t>(_drawOrder[first] & 0xffffffffULL)];
        const Skin& skin = _entries[static_cast<std::size_t>(leader.entry)].skin;
        // Normalizing goes with lighting because a placement that scales would otherwise change
        // the length of the normals and so the brightness.
        if (leader.lighting != lit)
        {
            lit = leader.lighting;
            for (GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE})
                lit ? glEnable(capability) : glDisable(capability);
        }
        BindSkin(skin);
        // Null is offset 0 in the bound buffer, where the positions start.
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(skin.normalsOffset));
        // Parts are the outer loop and figures the inner one, so material and textures are set
        // once for the group: three figures of a five-part skin take 5 set-ups and 15 draws.
        for (const Part& part : skin.parts)
        {
            // A face's alpha is the look's diffuse alpha, lit (the material's) or not (the colour's).
            ApplyLook(part.look, leader.lighting);
            const int units = BeginTextures(part.look, leader.textures,
                                            part.hasTexCoords ? reinterpret_cast<const void*>(skin.texCoordsOffset)
                                                              : nullptr);
            // Opaque: every fragment's alpha is 1, so nothing behind a front face shows through it
            // nor is cut out by the alpha test.
            bool opaque = plainly && units < 2 && part.look.diffuse[3] >= 1.0f;
            // The texture must hold no alpha, or it could lower the fragment's. The sizes start at
            // 1, so a query that writes nothing leaves the part counted as not opaque.
            if (opaque && units == 1)
            {
                GLint alphaBits = 1;
                GLint intensityBits = 1;
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTENSITY_SIZE, &intensityBits);
                opaque = alphaBits == 0 && intensityBits == 0;
            }
            if (opaque != plain)
            {
                plain = opaque;
                if (blending)
                    plain ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
                if (alphaTest)
                    plain ? glDisable(GL_ALPHA_TEST) : glEnable(GL_ALPHA_TEST);
            }
            const bool closedOpaque = opaque && mayCull && part.closed;
            // A byte offset into the index buffer: with four-byte indices a first index of 300
            // gives 1200.
            const void* faces =
                reinterpret_cast<const void*>(static_cast<std::size_t>(part.firstIndex) * sizeof(CalIndex));
            for (std::size_t i = first; i < end; ++i)
            {
                const Queued& queued = _queue[static_cast<std::size_t>(_drawOrder[i] & 0xffffffffULL)];
                const bool cull = closedOpaque && queued.solid;
                if (cull != culling)
                {
                    culling = cull;
                    culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
                }
                // Counts draws with culling on, one for each part and figure, not figures.
                _backFaceDraws += cull ? 1 : 0;
                glLoadMatrixf(queued.matrix);
                glDrawElements(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, faces);
            }
            EndTextures(units);
        }
        first = end;
    }
    if (culling)
        glDisable(GL_CULL_FACE);
    if (lineSmooth)
        glEnable(GL_LINE_SMOOTH);
    // The last part drawn may have been opaque, which leaves blending and the alpha test off.
    if (plain && blending)
        glEnable(GL_BLEND);
    if (plain && alphaTest)
        glEnable(GL_ALPHA_TEST);
    if (mayCull && cullFaceMode != GL_BACK)
        glCullFace(static_cast<GLenum>(cullFaceMode));
    UnbindSkin();
    if (colourMaterialOn)
        glEnable(GL_COLOR_MATERIAL);
    // Brings back the matrix from before the figures, as each draw has loaded its own.
    glLoadMatrixf(modelview);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (lit)
        for (GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE})
            glDisable(capability);
    // An empty queue also makes the next first Queue flush GL again.
    _queue.clear();
}
