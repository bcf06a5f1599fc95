// The 3D models that model props and scenery show. Prop code never reaches the figure loader
// itself: it asks the installed PropModelLoader, which the main window installs at start-up (the
// Cal3D loader of the figures) and tests replace. The default loader loads nothing, so every model
// prop then draws as a box.
#pragma once

#include <memory>

#include <wx/string.h>

class PropModel
{
public:
    PropModel() = default;
    PropModel(const PropModel&) = delete;
    PropModel& operator=(const PropModel&) = delete;
    // Frees the model and its materials' textures.
    virtual ~PropModel() = default;
    // Draws the model's meshes, lit, at the current matrix.
    virtual void Render() = 0;
    // Every material of the model gets white diffuse, ambient and specular colours with this alpha (0..1).
    virtual void SetAlpha(float alpha) = 0;
};

class PropModelLoader
{
public:
    virtual ~PropModelLoader() = default;
    // The model of a model configuration file; null when the file is missing or does not load.
    // Needs the field view's GL context for the textures.
    virtual std::unique_ptr<PropModel> Load(const wxString& configurationPath);

    // The installed loader; the default one while none is installed.
    static PropModelLoader& Instance();
    // Installs the loader (not owned; null restores the default) and returns the one installed before.
    static PropModelLoader* Install(PropModelLoader* loader);
};
