// Builds a Cal3D core model from a model configuration file (lines of key = value: "scale",
// "path", "skeleton", "animation", "mesh", "material") and uploads the texture maps of its
// materials into OpenGL textures. Every map of a loaded material carries, as Cal3D user data, a
// heap-held int with the texture name of the map (0 when the image did not load); whoever
// deletes the core model frees these with FreeMapUserData.
//
// Every Cal3D file passes CalFileCheck before Cal3D reads it, and Cal3D reads numbers in the C
// locale whatever the user's language.
#pragma once

#include <wx/string.h>

class CalCoreMaterial;
class CalCoreModel;

class CalCoreModelLoader
{
public:
    // Returned by the file loads below when our own check refused the file (-1: Cal3D refused it).
    static constexpr int kRefused = -2;

    explicit CalCoreModelLoader(const wxString& path = wxString()) : _path(path) {}

    // A new core model named "dummy", or null (logged) when the configuration or a file it names
    // does not load. The caller owns it. Needs the field view's GL context for the textures.
    CalCoreModel* LoadCalCoreModel(const wxString& configurationPath);

    // A new texture of the image file (".raw", ".tga" or any image the toolkit reads), or 0.
    static unsigned LoadTexture(const wxString& path);
    // A new alpha texture from the first byte of every pixel of a ".raw" or ".tga" file, or 0.
    static unsigned LoadTextureAlpha(const wxString& path);

    // Checked loads into the core model. The skeleton must come first: meshes and animations are
    // refused without one. Each returns Cal3D's id, -1 when Cal3D refused the file, or kRefused.
    static bool LoadSkeleton(CalCoreModel& core, const wxString& path);
    static int LoadMesh(CalCoreModel& core, const wxString& path, const wxString& name);
    static int LoadAnimation(CalCoreModel& core, const wxString& path, const wxString& name);
    static int LoadMaterial(CalCoreModel& core, const wxString& path);
    // The number of bones of the core model's skeleton; 0 without one.
    static int GetBoneCount(CalCoreModel& core);

    // Stores a new int holding the texture name as the map's user data (once, on a fresh material).
    static void SetMapTexture(CalCoreMaterial& material, int map, unsigned texture);
    // The texture name a map holds; 0 when it has none.
    static unsigned GetMapTexture(CalCoreMaterial& material, int map);
    // Frees the ints held as user data by the maps of the material, or of every material.
    static void FreeMapUserData(CalCoreMaterial* material);
    static void FreeMapUserData(CalCoreModel* core);
    // Frees the tracks and keyframes of the core model's animations that no one but the core model
    // holds: Cal3D's core animation frees only the list of its tracks, never the tracks in it.
    // Call it before the core model or its animations go.
    static void FreeAnimationTracks(CalCoreModel* core);
    // Frees the user data and the animations' tracks, then deletes the core model.
    static void DeleteCoreModel(CalCoreModel* core);

private:
    wxString _path;
};
