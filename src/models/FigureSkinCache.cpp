#include "models/FigureSkinCache.h"

#include <algorithm>
#include <cstring>

#include <GL/gl.h>
#include <cal3d/cal3d.h>

#include "platform/GlProcAddress.h"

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
        if (!gen || !del || !bind || !data || !subData)
            gen = nullptr;
    }
    bool Available() const { return gen != nullptr; }
};

const BufferCalls& BufferObjects()
{
    static const BufferCalls calls;
    return calls;
}

constexpr GLenum kArrayBuffer = 0x8892;        // GL_ARRAY_BUFFER
constexpr GLenum kElementArrayBuffer = 0x8893; // GL_ELEMENT_ARRAY_BUFFER
constexpr GLenum kStaticDraw = 0x88E4;         // GL_STATIC_DRAW

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t bytes)
{
    // FNV-1a over the bytes, eight at a time where it can.
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 0x100000001b3ULL;
        hash ^= hash >> 29;
    }
    for (; i < bytes; ++i)
        hash = (hash ^ p[i]) * 0x100000001b3ULL;
    return hash;
}

} // namespace

FigureSkinCache::FigureSkinCache()
{
    _buckets.assign(2 * kCapacity, -1);
}

FigureSkinCache::~FigureSkinCache()
{
    const BufferCalls& gl = BufferObjects();
    if (!gl.Available())
        return;
    for (Entry& entry : _entries)
    {
        if (entry.skin.vertexBuffer != 0)
            gl.del(1, &entry.skin.vertexBuffer);
        if (entry.skin.indexBuffer != 0)
            gl.del(1, &entry.skin.indexBuffer);
    }
}

void FigureSkinCache::Clear()
{
    for (Entry& entry : _entries)
    {
        entry.used = false;
        entry.next = -1;
        entry.skin.uploaded = false;
    }
    std::fill(_buckets.begin(), _buckets.end(), -1);
    _hand = 0;
    _hits = 0;
    _misses = 0;
}

std::size_t FigureSkinCache::Bucket(std::uint64_t hash) const
{
    return static_cast<std::size_t>(hash % _buckets.size());
}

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
        _layout.push_back(static_cast<std::uintptr_t>(submeshCount));
        for (int submesh = 0; submesh < submeshCount; ++submesh)
        {
            CalSubmesh* part = calMesh->getSubmesh(submesh);
            // A submesh with vertices of its own (a spring system's) is not skinned from the pose.
            if (part == nullptr || part->hasInternalData())
                return false;
            _layout.push_back(reinterpret_cast<std::uintptr_t>(part->getCoreSubmesh()));
            _layout.push_back(static_cast<std::uintptr_t>(static_cast<unsigned>(part->getCoreMaterialId())));
            _layout.push_back(static_cast<std::uintptr_t>(part->getVertexCount()));
            _layout.push_back(static_cast<std::uintptr_t>(part->getFaceCount()));
            const int morphs = part->getMorphTargetWeightCount();
            _layout.push_back(static_cast<std::uintptr_t>(morphs));
            if (morphs > 0)
            {
                _pose.push_back(part->getBaseWeight());
                const std::vector<float>& weights = part->getVectorMorphTargetWeight();
                _pose.insert(_pose.end(), weights.begin(), weights.end());
            }
        }
    }
    CalSkeleton* skeleton = model.getSkeleton();
    if (skeleton == nullptr)
        return false;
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

const FigureSkinCache::Skin* FigureSkinCache::Find(CalModel& model, CalRenderer& renderer, bool upload,
                                                   int& skinned)
{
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
        if (entry.hash != hash || entry.layout.size() != _layout.size() || entry.pose.size() != _pose.size() ||
            std::memcmp(entry.layout.data(), _layout.data(), _layout.size() * sizeof(std::uintptr_t)) != 0 ||
            std::memcmp(entry.pose.data(), _pose.data(), _pose.size() * sizeof(float)) != 0)
            continue;
        entry.lastFrame = _frame;
        if (upload && !entry.skin.uploaded)
            Fill(entry, renderer, true, skinned);
        else
            ++_hits;
        return &entry.skin;
    }

    const int index = TakeEntry();
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    entry.lastFrame = _frame;
    entry.hash = hash;
    entry.layout.assign(_layout.begin(), _layout.end());
    entry.pose.assign(_pose.begin(), _pose.end());
    entry.used = true;
    entry.next = _buckets[bucket];
    _buckets[bucket] = index;
    Fill(entry, renderer, upload, skinned);
    return &entry.skin;
}

int FigureSkinCache::TakeEntry()
{
    // A few steps of the hand find a skin last drawn before the previous frame, if there is one.
    const int size = static_cast<int>(_entries.size());
    constexpr int kSearch = 64;
    for (int step = 0; step < kSearch && step < size; ++step)
    {
        const int index = _hand;
        _hand = (_hand + 1) % size;
        const Entry& entry = _entries[static_cast<std::size_t>(index)];
        if (!entry.used || entry.lastFrame < _frame - 1)
        {
            Unlink(index);
            return index;
        }
    }
    if (size < kCapacity)
    {
        _entries.emplace_back();
        return size;
    }
    const int index = _hand;
    _hand = (_hand + 1) % size;
    Unlink(index);
    return index;
}

void FigureSkinCache::Unlink(int index)
{
    Entry& entry = _entries[static_cast<std::size_t>(index)];
    if (!entry.used)
        return;
    int* link = &_buckets[Bucket(entry.hash)];
    while (*link >= 0 && *link != index)
        link = &_entries[static_cast<std::size_t>(*link)].next;
    if (*link == index)
        *link = entry.next;
    entry.next = -1;
    entry.used = false;
    entry.skin.uploaded = false;
}

void FigureSkinCache::Fill(Entry& entry, CalRenderer& renderer, bool upload, int& skinned)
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
        part.indexCount = renderer.getFaces(faces + part.firstIndex) * 3;
        part.hasTexCoords = renderer.getTextureCoordinates(0, texCoords + first * 2) > 0;
        skinned += part.vertexCount;
    }
    skin.vertexTotal = vertexTotal;
    skin.indexTotal = indexTotal;
    skin.normalsOffset = vertices * 3 * sizeof(float);
    skin.texCoordsOffset = vertices * 6 * sizeof(float);
    skin.uploaded = false;
    if (!upload)
        return;
    const BufferCalls& gl = BufferObjects();
    if (skin.vertexBuffer == 0)
        gl.gen(1, &skin.vertexBuffer);
    if (skin.indexBuffer == 0)
        gl.gen(1, &skin.indexBuffer);
    const std::size_t floats = vertices * 8;
    const auto indices = static_cast<std::size_t>(indexTotal);
    gl.bind(kArrayBuffer, skin.vertexBuffer);
    if (floats > skin.vertexRoom)
    {
        gl.data(kArrayBuffer, static_cast<std::ptrdiff_t>(floats * sizeof(float)), positions, kStaticDraw);
        skin.vertexRoom = floats;
    }
    else
        gl.subData(kArrayBuffer, 0, static_cast<std::ptrdiff_t>(floats * sizeof(float)), positions);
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
