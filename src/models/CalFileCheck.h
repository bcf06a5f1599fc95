// Checks a Cal3D file before Cal3D reads it. Cal3D trusts its input: a missing attribute, a
// lower-case attribute name, a face that names a vertex past the end or a bone outside the skeleton
// crash it. This check sees the whole file first and passes only files that Cal3D reads safely:
//
// - the XML form only (Cal3D picks its binary reader for other extensions; those are refused);
// - no byte-order mark, well-formed by CalXmlDocument, at most kMaxFileSize bytes;
// - a HEADER element (MAGIC and VERSION required) or the root element itself carrying VERSION;
//   MAGIC is the kind's ("XSF", "XMF", "XAF", "XRF") and VERSION a whole number of at least 699;
// - every attribute and element Cal3D reads present, with its exact upper-case name, every number
//   well-formed (read in the C locale) and every count equal to what follows it;
// - bone ids within the skeleton already loaded, vertex ids within their submesh, parent and child
//   bones consistent and free of cycles, keyframe times in order within the duration;
// - map file names relative and inside the material's folder (no absolute name, no "..").
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

class CalFileCheck
{
public:
    enum class Kind
    {
        Skeleton,
        Mesh,
        Animation,
        Material,
    };

    static constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;
    static constexpr int kMaxBones = 1024;
    static constexpr int kMaxSubmeshes = 256;
    static constexpr int kMaxTextureCoordinateSets = 4;
    static constexpr int kMaxInfluences = 16;
    static constexpr int kEarliestVersion = 699;

    // Checks the file at path; boneCount is the number of bones of the skeleton already loaded
    // (meshes and animations need one; ignored for skeletons and materials). False with a message.
    static bool CheckFile(Kind kind, const wxString& path, int boneCount, std::string& error);
    // The same for the file's bytes, whose name was already checked.
    static bool CheckBytes(Kind kind, std::string_view bytes, int boneCount, std::string& error);
    // True when Cal3D would read a file of that name with its XML reader for the kind (the last
    // three letters, in any case, are "xsf", "xmf", "xaf" or "xrf").
    static bool HasXmlExtension(Kind kind, const wxString& path);
};
