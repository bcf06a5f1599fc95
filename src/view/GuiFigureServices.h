// The figure services of the running program: the field view's model control (its figures and
// their uniforms), the drum-set and flag profiles and the equipment table. Installed at start-up
// together with the window services.
#pragma once

#include "foundation/FigureServices.h"

class GuiFigureServices : public FigureServices
{
public:
    bool HasFigures() override;
    std::optional<int> NewFigureInstance(const wxString& model) override;
    void DeleteFigureInstance(const wxString& model, int instance) override;
    void SetCurrentFigure(const wxString& model, int instance) override;
    void UpdateFigureAnimation(double elapsed, int part) override;
    void QueueFigures() override;
    void DrawQueuedFigures() override;
    void SetFigureMotionBlend(int code, float blend, float speed, float twist) override;
    void SetFigureEquipmentPose(int pose, float fade) override;
    void SetFigureEquipment(const wxString& model, int instance, int equipmentId) override;
    void SetFigureAnimationSpeed(float factor) override;
    void SetFigureAnimationTime(float time) override;
    void SetFigureAnimationLower(const wxString& animation, float fade) override;
    void SetFigureEquipmentAction(const wxString& action, float fade) override;
    void SetFigureUniform(const wxString& model, int instance, const wxString& uniform) override;
    void SetFigureEquipmentTexture(const wxString& model, int instance, const wxString& texture) override;

    wxString GetUniformFileName(const wxString& model, const wxString& uniform) override;
    wxString LoadUniformFile(const wxString& model, const wxString& fileName) override;

    wxString GetDefaultDrumSetName() override;
    wxString GetDefaultFlagName() override;
    int GetEquipmentTextureId(const wxString& name) override;
    wxString GetEquipmentTextureName(int id) override;
};
