// What model code asks of the performers' skinned figures and their equipment: figure instances,
// their poses, uniforms and equipment textures, the uniforms of a base model, the default drum-set
// and flag profiles and the equipment table. Model code calls the installed services and never
// includes a figure header. The default services have no figures (as while the figures are not
// loaded); the field view installs the services that reach its figures at start-up, and tests
// install their own.
#pragma once

#include <optional>

#include <wx/string.h>

class FigureServices
{
public:
    virtual ~FigureServices() = default;

    // ---- Figure instances of a base model ("James" or "Sally") ----
    // False while the figures are not loaded.
    virtual bool HasFigures() { return false; }
    // A new instance of the base model; none while the figures are not loaded.
    virtual std::optional<int> NewFigureInstance(const wxString& model) { return std::nullopt; }
    // Releases the instance; the later instances of that model move down one place.
    virtual void DeleteFigureInstance(const wxString& model, int instance) {}
    // Makes that instance the current figure, which the calls below act on.
    virtual void SetCurrentFigure(const wxString& model, int instance) {}
    // Advances the current figure's animation (part 15: both halves).
    virtual void UpdateFigureAnimation(double elapsed, int part) {}
    // Figures drawn together: after QueueFigures, a figure drawn through the window services
    // (RenderCurrentFigure) may be kept with its placement rather than drawn, and
    // DrawQueuedFigures draws every kept figure as it would have been drawn alone, in an order
    // that sets each pose's buffers and materials once. Render passes only (no picking).
    virtual void QueueFigures() {}
    virtual void DrawQueuedFigures() {}
    virtual void SetFigureMotionBlend(int code, float blend, float speed, float twist) {}
    virtual void SetFigureEquipmentPose(int pose, float fade) {}
    // The current figure's animation speed factor, the time of its upper-body mixer and its
    // lower-body animation.
    // Gives the instance the equipment with that id.
    virtual void SetFigureEquipment(const wxString& model, int instance, int equipmentId) {}
    virtual void SetFigureAnimationSpeed(float factor) {}
    virtual void SetFigureAnimationTime(float time) {}
    virtual void SetFigureAnimationLower(const wxString& animation, float fade) {}
    virtual void SetFigureEquipmentAction(const wxString& action, float fade) {}
    // Dresses the instance in the uniform of that name.
    virtual void SetFigureUniform(const wxString& model, int instance, const wxString& uniform) {}
    virtual void SetFigureEquipmentTexture(const wxString& model, int instance, const wxString& texture) {}

    // ---- Uniforms of a base model ----
    // The profile file name of the uniform of that name, loaded when needed; empty when there is none.
    virtual wxString GetUniformFileName(const wxString& model, const wxString& uniform) { return wxString(); }
    // Loads the uniform whose profile has that file name; its name, empty when it cannot be loaded.
    virtual wxString LoadUniformFile(const wxString& model, const wxString& fileName) { return wxString(); }

    // ---- Equipment ----
    // The names of the default drum-set and flag profiles; empty when there is none.
    virtual wxString GetDefaultDrumSetName() { return wxString(); }
    virtual wxString GetDefaultFlagName() { return wxString(); }
    // The id of the equipment-table entry with that name, and the name of the entry with that id
    // (0 and an empty name while there is no table).
    virtual int GetEquipmentTextureId(const wxString& name) { return 0; }
    // No catalogue: every id reads as the catalogue reads an unknown one.
    virtual wxString GetEquipmentTextureName(int id) { return wxS("None"); }

    // The installed services; the default ones when none was installed.
    static FigureServices& Instance();
    // Installs the services later calls go through (not owned; null restores the default) and
    // returns the ones installed before.
    static FigureServices* Install(FigureServices* services);
};

// The installed figure services.
inline FigureServices& GetFigureServices()
{
    return FigureServices::Instance();
}
