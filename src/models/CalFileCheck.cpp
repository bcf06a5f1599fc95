/*
 * Decides whether a skeleton, mesh, animation or material file in Cal3D's XML form may be used,
 * and puts the reason in an error string when it may not. CheckFile reads the bytes and hands them
 * to CheckBytes, which tests size and encoding, parses them into a tree of elements and passes
 * that tree to Check. There Root picks out the main element and one method for each kind walks
 * down from it, stopping at the first fault. The numbers read serve only the checks and are then
 * dropped. Meshes and animations refer to bones by number, so the caller must know the skeleton's
 * bone count first.
 */
#include "models/CalFileCheck.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <vector>

#include "models/CalXmlDocument.h"
#include "platform/TextCodec.h"

namespace
{
// Holds the rules for the four kinds. It keeps a reference to the caller's error string, so that
// string must outlive the object, and the text in it means something only after a check has
// failed.
class Check
{
public:
    explicit Check(std::string& error) : _error(error) {}

    bool Fail(const CalXmlElement& element, const std::string& what)
    {
        _error = "line " + std::to_string(element.line) + ", " + element.name + ": " + what;
        return false;
    }

    // Exactly count whitespace-separated numbers of type T in the text.
    template <typename T> static bool Numbers(std::string_view text, int count, T* out)
    {
        // The position moves on from token to token, and each number is stored as soon as it is
        // read. After a false result the output may therefore be partly filled and must not be
        // used.
        std::size_t at = 0;
        for (int i = 0; i < count; ++i)
        {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            std::size_t end = at;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
                ++end;
            if (end == at)
                return false;
            T value{};
            // from_chars ignores the locale, so the decimal sign is a point in any language. The
            // pointer must reach the end of the token: "1.5" read as an int stops at the point and
            // is refused, as is "12abc". A number too large for its type comes back as an error
            // code.
            const auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, value);
            if (ec != std::errc() || ptr != text.data() + end)
                return false;
            // from_chars accepts "inf" and "nan" as floating-point numbers. They are refused here,
            // so the range tests further down can rely on ordinary comparisons.
            if constexpr (std::is_floating_point_v<T>)
                if (!std::isfinite(value))
                    return false;
            out[i] = value;
            at = end;
        }
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        // Anything left after the last number is a failure: "1 2 3 4" read with a count of 3 stops
        // at the 4 and is refused.
        return at == text.size();
    }

    bool IntAttribute(const CalXmlElement& element, std::string_view name, int low, int high, int& out)
    {
        const std::string* value = element.Attribute(name);
        if (value == nullptr)
            return Fail(element, "the attribute " + std::string(name) + " is missing");
        if (!Numbers<int>(*value, 1, &out))
            return Fail(element, "the attribute " + std::string(name) + " is not a whole number");
        // Both bounds are allowed values. The output has already been written by now, so it holds
        // the bad value when this fails.
        if (out < low || out > high)
            return Fail(element, "the attribute " + std::string(name) + " = " + std::to_string(out) +
                                     " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return true;
    }

    bool FloatAttribute(const CalXmlElement& element, std::string_view name, float& out)
    {
        const std::string* value = element.Attribute(name);
        if (value == nullptr)
            return Fail(element, "the attribute " + std::string(name) + " is missing");
        if (!Numbers<float>(*value, 1, &out))
            return Fail(element, "the attribute " + std::string(name) + " is not a number");
        return true;
    }

    // An optional count attribute that must equal the number of elements that follow.
    bool OptionalCount(const CalXmlElement& element, std::string_view name, int actual)
    {
        // A missing count passes, because the caller has already counted the elements themselves.
        // A count that is present must agree with them exactly.
        if (element.Attribute(name) == nullptr)
            return true;
        int count = 0;
        if (!IntAttribute(element, name, 0, 1 << 30, count))
            return false;
        if (count != actual)
            return Fail(element, "the attribute " + std::string(name) + " says " + std::to_string(count) +
                                     " but " + std::to_string(actual) + " follow");
        return true;
    }

    // The element at children[at], named name, holding count numbers of type T.
    template <typename T>
    bool Values(const CalXmlElement& parent, std::size_t at, const char* name, int count, T* out)
    {
        // Elements are found by position and not searched for, so their order in the file is part
        // of what is checked. This bounds test also lets callers use children[at] freely once the
        // call has succeeded.
        if (at >= parent.children.size())
            return Fail(parent, std::string("the element ") + name + " is missing");
        const CalXmlElement& element = parent.children[at];
        if (element.name != name)
            return Fail(element, std::string("the element ") + name + " was expected");
        if (!Numbers<T>(element.text, count, out))
            return Fail(element, "it must hold " + std::to_string(count) +
                                     (std::is_floating_point_v<T> ? " numbers" : " whole numbers"));
        return true;
    }

    // The kind's root element, after an optional HEADER; the version and magic are checked.
    const CalXmlElement* Root(const std::vector<CalXmlElement>& top, const char* magic, const char* rootName)
    {
        // With required false, a missing attribute passes, but one that is present must still hold
        // a good value. The magic test below follows the same rule.
        auto version = [&](const CalXmlElement& element, bool required)
        {
            if (element.Attribute("VERSION") == nullptr)
                return required ? Fail(element, "the attribute VERSION is missing") : true;
            int value = 0;
            return IntAttribute(element, "VERSION", CalFileCheck::kEarliestVersion, 1 << 30, value);
        };
        auto magicOk = [&](const CalXmlElement& element, bool required)
        {
            const std::string* value = element.Attribute("MAGIC");
            if (value == nullptr)
                return required ? Fail(element, "the attribute MAGIC is missing") : true;
            if (*value != magic)
                return Fail(element, "the attribute MAGIC must be " + std::string(magic));
            return true;
        };
        const CalXmlElement* root = nullptr;
        // Two layouts are accepted. With a HEADER in front, the HEADER must carry both magic and
        // version and the root may repeat them. A root standing alone must carry the version,
        // while its magic stays optional.
        if (top.size() == 2 && top[0].name == "HEADER")
        {
            if (!magicOk(top[0], true) || !version(top[0], true))
                return nullptr;
            root = &top[1];
            if (!magicOk(*root, false) || !version(*root, false))
                return nullptr;
        }
        else if (top.size() == 1)
        {
            root = &top[0];
            if (root->name == "HEADER")
            {
                Fail(*root, std::string("the element ") + rootName + " is missing");
                return nullptr;
            }
            if (!magicOk(*root, false) || !version(*root, true))
                return nullptr;
        }
        else
        {
            // No single element is at fault here, so the message is set directly, without the line
            // and name that Fail would add.
            _error = "the file must hold a HEADER element and one " + std::string(rootName) + " element";
            return nullptr;
        }
        if (root->name != rootName)
        {
            Fail(*root, std::string("the element ") + rootName + " was expected");
            return nullptr;
        }
        // The result points into the list that was passed in and is valid only as long as the
        // caller keeps that list.
        return root;
    }

    bool Skeleton(const CalXmlElement& root)
    {
        const int count = static_cast<int>(root.children.size());
        if (count < 1 || count > CalFileCheck::kMaxBones)
            return Fail(root, "a skeleton has 1 to " + std::to_string(CalFileCheck::kMaxBones) + " bones");
        if (!OptionalCount(root, "NUMBONES", count))
            return false;
        // Both tables are indexed by bone number, which is the bone's position in the file. They
        // are filled in the first pass and compared with each other afterwards, since a bone may
        // name one that comes later.
        std::vector<int> parents(count, -1);
        std::vector<std::vector<int>> children(count);
        for (int b = 0; b < count; ++b)
        {
            const CalXmlElement& bone = root.children[b];
            if (bone.name != "BONE")
                return Fail(bone, "the element BONE was expected");
            if (bone.Attribute("NAME") == nullptr)
                return Fail(bone, "the attribute NAME is missing");
            // A scratch buffer that each call overwrites: the transforms only have to be readable
            // numbers. The parent number is the one value kept from these five elements.
            float v[4];
            if (!Values<float>(bone, 0, "TRANSLATION", 3, v) || !Values<float>(bone, 1, "ROTATION", 4, v) ||
                !Values<float>(bone, 2, "LOCALTRANSLATION", 3, v) ||
                !Values<float>(bone, 3, "LOCALROTATION", 4, v) ||
                !Values<int>(bone, 4, "PARENTID", 1, &parents[b]))
                return false;
            // -1 marks a bone without a parent, and more than one bone may have it. The upper
            // bound keeps the lookups in the parent table below inside the table.
            if (parents[b] < -1 || parents[b] >= count || parents[b] == b)
                return Fail(bone.children[4], "the parent is not another bone of the skeleton");
            // The five fixed elements take positions 0 to 4, so whatever follows must be a child
            // number. A bone without children simply ends there.
            for (std::size_t c = 5; c < bone.children.size(); ++c)
            {
                int child = 0;
                if (!Values<int>(bone, c, "CHILDID", 1, &child))
                    return false;
                if (child < 0 || child >= count)
                    return Fail(bone.children[c], "the child is not a bone of the skeleton");
                children[b].push_back(child);
            }
            if (!OptionalCount(bone, "NUMCHILDS", static_cast<int>(children[b].size())))
                return false;
        }
        std::vector<bool> listed(count, false);
        for (int b = 0; b < count; ++b)
            for (int child : children[b])
            {
                // The child must name this bone as its parent and may be listed only once. If bone
                // 0 lists bone 1 but bone 1 gives 2 as its parent, the file is refused, and so is
                // a bone that lists 1 twice.
                if (parents[child] != b || listed[child])
                    return Fail(root.children[b], "its children do not name it as their parent");
                listed[child] = true;
            }
        for (int b = 0; b < count; ++b)
        {
            // The other direction of the same rule: the loop above starts from the child lists and
            // would not notice a bone that its parent leaves out.
            if (parents[b] != -1 && !listed[b])
                return Fail(root.children[b], "its parent does not list it as a child");
            int at = b;
            // Climbs from the bone to a root. Two bones that name each other as parent and child
            // agree in both directions, so only this walk finds them. A chain of count bones
            // reaches -1 after at most count moves; with 2 bones in a ring, the step counter gets
            // to 3 and the walk ends in a refusal.
            for (int steps = 0; at != -1; ++steps)
            {
                if (steps > count)
                    return Fail(root.children[b], "its parents form a cycle");
                at = parents[at];
            }
        }
        return true;
    }

    bool Submesh(const CalXmlElement& submesh, int boneCount)
    {
        int material = 0, vertices = 0, faces = 0, lodSteps = 0, springs = 0, texCoords = 0;
        // The lower and upper bound for springs are both 0, so the attribute must be present and a
        // submesh with springs is refused. The number of detail steps is only held to a range and
        // is not compared with the vertices.
        if (!IntAttribute(submesh, "MATERIAL", -1, 1 << 30, material) ||
            !IntAttribute(submesh, "NUMVERTICES", 0, 1 << 24, vertices) ||
            !IntAttribute(submesh, "NUMFACES", 0, 1 << 24, faces) ||
            !IntAttribute(submesh, "NUMLODSTEPS", 0, 1 << 24, lodSteps) ||
            !IntAttribute(submesh, "NUMSPRINGS", 0, 0, springs) ||
            !IntAttribute(submesh, "NUMTEXCOORDS", 0, CalFileCheck::kMaxTextureCoordinateSets, texCoords))
            return false;
        // Must come before the loops, which index the children without further bounds tests.
        // Vertices come first and faces after them: with 4 vertices and 2 faces there must be 6
        // children, the vertices at 0 to 3 and the faces at 4 and 5.
        if (submesh.children.size() != static_cast<std::size_t>(vertices) + static_cast<std::size_t>(faces))
            return Fail(submesh, "NUMVERTICES and NUMFACES do not match the elements that follow");
        for (int v = 0; v < vertices; ++v)
        {
            const CalXmlElement& vertex = submesh.children[v];
            if (vertex.name != "VERTEX")
                return Fail(vertex, "the element VERTEX was expected");
            int influences = 0;
            if (!IntAttribute(vertex, "NUMINFLUENCES", 0, CalFileCheck::kMaxInfluences, influences))
                return false;
            float f[3];
            if (!Values<float>(vertex, 0, "POS", 3, f) || !Values<float>(vertex, 1, "NORM", 3, f))
                return false;
            // From here on, this is the position of the next child to be read, after POS and NORM.
            // A vertex with a collapse pair, one texture coordinate set and two influences has its
            // TEXCOORD at 4 and its influences at 5 and 6, so the position must end at 7.
            std::size_t at = 2;
            // The collapse pair is optional for each vertex, but COLLAPSEID must be followed
            // directly by COLLAPSECOUNT.
            if (at < vertex.children.size() && vertex.children[at].name == "COLLAPSEID")
            {
                int collapse = 0, collapseCount = 0;
                if (!Values<int>(vertex, at, "COLLAPSEID", 1, &collapse) ||
                    !Values<int>(vertex, at + 1, "COLLAPSECOUNT", 1, &collapseCount))
                    return false;
                // -1 is accepted and stands for no vertex; any other target must lie within this
                // submesh.
                if (collapse < -1 || collapse >= vertices || collapseCount < 0)
                    return Fail(vertex.children[at], "the collapse names no vertex of the submesh");
                at += 2;
            }
            // The number of texture coordinate sets is fixed for the whole submesh, whereas the
            // number of influences is given by each vertex.
            for (int t = 0; t < texCoords; ++t, ++at)
                if (!Values<float>(vertex, at, "TEXCOORD", 2, f))
                    return false;
            for (int i = 0; i < influences; ++i, ++at)
            {
                if (!Values<float>(vertex, at, "INFLUENCE", 1, f))
                    return false;
                int bone = 0;
                // Values has just shown that this child exists, so it can be indexed. The bone
                // number must be below the bone count of the loaded skeleton.
                if (!IntAttribute(vertex.children[at], "ID", 0, boneCount - 1, bone))
                    return false;
            }
            // The position cannot have passed the end, because each step before it failed on a
            // missing element. Unequal therefore means there is a surplus child, and it is the one
            // reported.
            if (at != vertex.children.size())
                return Fail(vertex.children[at],
                            "this element does not belong here (check NUMTEXCOORDS and NUMINFLUENCES)");
        }
        for (int i = 0; i < faces; ++i)
        {
            const CalXmlElement& face = submesh.children[static_cast<std::size_t>(vertices) + i];
            if (face.name != "FACE")
                return Fail(face, "the element FACE was expected");
            const std::string* ids = face.Attribute("VERTEXID");
            int corner[3];
            if (ids == nullptr)
                return Fail(face, "the attribute VERTEXID is missing");
            if (!Numbers<int>(*ids, 3, corner))
                return Fail(face, "VERTEXID must hold three whole numbers");
            // Corners count from 0 within their own submesh, so one with 4 vertices allows 0 to 3.
            // A submesh without vertices can have no faces, as no corner would pass.
            for (int c : corner)
                if (c < 0 || c >= vertices)
                    return Fail(face, "VERTEXID names vertex " + std::to_string(c) + " of a submesh of " +
                                          std::to_string(vertices));
        }
        return true;
    }

    bool Mesh(const CalXmlElement& root, int boneCount)
    {
        int count = 0;
        if (!IntAttribute(root, "NUMSUBMESH", 1, CalFileCheck::kMaxSubmeshes, count))
            return false;
        if (root.children.size() != static_cast<std::size_t>(count))
            return Fail(root, "NUMSUBMESH says " + std::to_string(count) + " but " +
                                  std::to_string(root.children.size()) + " follow");
        for (const CalXmlElement& submesh : root.children)
        {
            if (submesh.name != "SUBMESH")
                return Fail(submesh, "the element SUBMESH was expected");
            if (!Submesh(submesh, boneCount))
                return false;
        }
        return true;
    }

    bool Animation(const CalXmlElement& root, int boneCount)
    {
        float duration = 0;
        int tracks = 0;
        if (!FloatAttribute(root, "DURATION", duration))
            return false;
        if (!(duration > 0.0f))
            return Fail(root, "DURATION must be above 0");
        // An animation without tracks is accepted. The limit is four times the bone limit, and two
        // tracks may name the same bone.
        if (!IntAttribute(root, "NUMTRACKS", 0, CalFileCheck::kMaxBones * 4, tracks))
            return false;
        if (root.children.size() != static_cast<std::size_t>(tracks))
            return Fail(root, "NUMTRACKS does not match the tracks that follow");
        for (const CalXmlElement& track : root.children)
        {
            if (track.name != "TRACK")
                return Fail(track, "the element TRACK was expected");
            int bone = 0, keyframes = 0;
            // At least one keyframe is required, so a track that passes is not empty.
            if (!IntAttribute(track, "BONEID", 0, boneCount - 1, bone) ||
                !IntAttribute(track, "NUMKEYFRAMES", 1, 1 << 24, keyframes))
                return false;
            if (track.children.size() != static_cast<std::size_t>(keyframes))
                return Fail(track, "NUMKEYFRAMES does not match the keyframes that follow");
            // Starting at 0 makes the order test below refuse a negative first time as well.
            float previous = 0.0f;
            for (const CalXmlElement& keyframe : track.children)
            {
                if (keyframe.name != "KEYFRAME")
                    return Fail(keyframe, "the element KEYFRAME was expected");
                float time = 0, f[4];
                if (!FloatAttribute(keyframe, "TIME", time))
                    return false;
                // Equal times in a row are accepted; only a step backwards is refused. The small
                // margin allows for rounding in the written numbers: with a duration of 10, times
                // up to about 10.001 pass.
                if (time < previous || time > duration * 1.0001f)
                    return Fail(keyframe, "TIME must run in order from 0 to the duration");
                previous = time;
                if (!Values<float>(keyframe, 0, "TRANSLATION", 3, f) ||
                    !Values<float>(keyframe, 1, "ROTATION", 4, f))
                    return false;
                // Both expected children were found above, so a count other than 2 is a larger one
                // and the child at index 2 exists.
                if (keyframe.children.size() != 2)
                    return Fail(keyframe.children[2], "this element does not belong here");
            }
        }
        return true;
    }

    bool Material(const CalXmlElement& root)
    {
        int colour[4];
        float shininess = 0;
        if (!Values<int>(root, 0, "AMBIENT", 4, colour))
            return false;
        for (std::size_t at = 0; at < 3; ++at)
        {
            static const char* const names[] = {"AMBIENT", "DIFFUSE", "SPECULAR"};
            if (!Values<int>(root, at, names[at], 4, colour))
                return false;
            for (int c : colour)
                if (c < 0 || c > 255)
                    return Fail(root.children[at], "colour parts run from 0 to 255");
        }
        if (!Values<float>(root, 3, "SHININESS", 1, &shininess))
            return false;
        // The four fixed elements take positions 0 to 3 and the rest must be maps. A material
        // without maps passes.
        for (std::size_t at = 4; at < root.children.size(); ++at)
        {
            const CalXmlElement& map = root.children[at];
            if (map.name != "MAP")
                return Fail(map, "the element MAP was expected");
            const std::string& file = map.text;
            if (file.empty())
                return Fail(map, "the map names no file");
            // Refuses names that start at a root, in either slash style, and names with a drive
            // letter, such as "C:skin.tga", which has no slash at all.
            if (file[0] == '/' || file[0] == '\\' || (file.size() > 1 && file[1] == ':'))
                return Fail(map, "the map's file name is absolute");
            std::size_t start = 0;
            // Looks at the name one folder at a time, splitting at both kinds of slash.
            // "maps/../skin.tga" yields "maps" and then "..", which is refused even though the
            // path would end up in the same folder. A part that merely begins with two dots, like
            // "..skin.tga", passes.
            for (;;)
            {
                const std::size_t end = file.find_first_of("/\\", start);
                if (file.substr(start, end == std::string::npos ? std::string::npos : end - start) == "..")
                    return Fail(map, "the map's file name leaves the material's folder");
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
            if (file.find('\0') != std::string::npos)
                return Fail(map, "the map's file name holds a NUL");
        }
        // The four fixed elements were found above, so the subtraction cannot go below 0.
        return OptionalCount(root, "NUMMAPS", static_cast<int>(root.children.size()) - 4);
    }

private:
    std::string& _error;
};

struct KindInfo
{
    const char* extension;
    const char* magic;
    const char* root;
};

// Ties each kind to its file extension, its magic and the name of its root element. A new kind
// needs an entry here and a case in CheckBytes.
KindInfo Info(CalFileCheck::Kind kind)
{
    switch (kind)
    {
    case CalFileCheck::Kind::Skeleton:
        return {"xsf", "XSF", "SKELETON"};
    case CalFileCheck::Kind::Mesh:
        return {"xmf", "XMF", "MESH"};
    case CalFileCheck::Kind::Animation:
        return {"xaf", "XAF", "ANIMATION"};
    case CalFileCheck::Kind::Material:
        break;
    }
    return {"xrf", "XRF", "MATERIAL"};
}
} // namespace

bool CalFileCheck::HasXmlExtension(Kind kind, const wxString& path)
{
    // Compares the last three characters without regard to case, so "hero.XMF" passes for a mesh.
    return path.length() >= 3 && path.Right(3).Lower() == Info(kind).extension;
}

bool CalFileCheck::CheckBytes(Kind kind, std::string_view bytes, int boneCount, std::string& error)
{
    // Comes before the scans and the parsing, so that an oversized input costs no work. CheckFile
    // has the same limit, but this function also takes bytes that did not come through it.
    if (bytes.size() > kMaxFileSize)
    {
        error = "the file is larger than " + std::to_string(kMaxFileSize) + " bytes";
        return false;
    }
    // Cal3D's XML reader stops at a NUL byte and steps over a UTF-8 lead byte's whole sequence, even
    // past the end of the text when the sequence is cut short: the bytes it reads must be these,
    // each sequence whole, or it reads outside its buffer.
    if (bytes.find('\0') != std::string_view::npos)
    {
        error = "the file holds a NUL byte";
        return false;
    }
    if (!zeq::codec::IsValidUtf8(bytes))
    {
        error = "the file is not UTF-8 text";
        return false;
    }
    // Without bones no bone number could be valid. Stopping here gives a clear reason instead of a
    // range error with an upper bound of -1. The other two kinds ignore the bone count.
    if ((kind == Kind::Mesh || kind == Kind::Animation) && boneCount <= 0)
    {
        error = "no skeleton is loaded for its bones";
        return false;
    }
    CalXmlDocument document;
    if (!document.Parse(bytes, error))
        return false;
    const KindInfo info = Info(kind);
    Check check(error);
    const CalXmlElement* root = check.Root(document.GetTopElements(), info.magic, info.root);
    if (root == nullptr)
        return false;
    switch (kind)
    {
    case Kind::Skeleton:
        return check.Skeleton(*root);
    case Kind::Mesh:
        return check.Mesh(*root, boneCount);
    case Kind::Animation:
        return check.Animation(*root, boneCount);
    case Kind::Material:
        return check.Material(*root);
    }
    return false;
}

bool CalFileCheck::CheckFile(Kind kind, const wxString& path, int boneCount, std::string& error)
{
    // Tested before the file is opened, so a file with another extension is not read at all.
    if (!HasXmlExtension(kind, path))
    {
        error = std::string("only the XML form (.") + Info(kind).extension + ") is accepted";
        return false;
    }
    // Binary mode keeps the bytes as they are in the file, without any translation of line ends.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
    {
        error = "the file cannot be opened";
        return false;
    }
    std::string bytes;
    char buffer[65536];
    // The last block is usually shorter than the buffer, which makes read report failure although
    // bytes arrived; the count keeps that block. A file of 70000 bytes arrives as 65536 and then
    // 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so an overlong file is given up at most one buffer past the
        // limit and is not loaded whole.
        if (bytes.size() > kMaxFileSize)
        {
            error = "the file is larger than " + std::to_string(kMaxFileSize) + " bytes";
            return false;
        }
    }
    // The loop ends in the same way at the end of the file and on a read error. Only bad() tells
    // them apart, and without it a file cut short by an error would be checked as if it were
    // complete.
    if (in.bad())
    {
        error = "the file cannot be read";
        return false;
    }
    return CheckBytes(kind, bytes, boneCount, error);
}
