/*
 * Builds a drawable prop from a model configuration: Load reads the core model and hands it to one
 * figure made with an empty name, which attaches each mesh of the core. The wrapper owns both,
 * forwards drawing to the figure and fades the prop by rewriting the core model's materials. Load
 * returns null when the file is absent or yields no core model.
 */
#include "models/CalPropModelLoader.h"

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <wx/filename.h>

#include "models/CalCoreModelLoader.h"
#include "models/CallyMale.h"

namespace calpropmodel_detail
{
class CalPropModel : public PropModel
{
public:
    explicit CalPropModel(CalCoreModel* core) : core(core), figure(new CallyMale(core, wxString()))
    {
        // The figure has already applied material set 0; here the submeshes of mesh 0 take their
        // thread id as material id instead.
        CalCoreMesh* coreMesh = core->getCoreMesh(0);
        if (coreMesh == nullptr)
            return;
        for (int i = 0; i < coreMesh->getCoreSubmeshCount(); ++i)
            figure->SetSubmeshMaterial(0, i, coreMesh->getCoreSubmesh(i)->getCoreMaterialThreadId());
    }
    ~CalPropModel() override
    {
        // The figure's CalModel refers to the core model, so the figure has to go first.
        delete figure;
        CalCoreModelLoader::DeleteCoreModel(core);
    }
    // Lit with the model's own material colours: colour material, on in the field view, would
    // take whatever colour the frame's earlier drawing left current instead.
    void Render() override
    {
        const GLboolean tracking = glIsEnabled(GL_COLOR_MATERIAL);
        glDisable(GL_COLOR_MATERIAL);
        figure->Render(true);
        if (tracking)
            glEnable(GL_COLOR_MATERIAL);
    }
    void SetAlpha(float alpha) override
    {
        // alpha must lie within 0 to 1; the fraction is cut, so 0.5 gives 127.5 and is stored as
        // 127.
        const auto a = static_cast<unsigned char>(alpha * 255.0f);
        for (int id = 0; id < core->getCoreMaterialCount(); ++id)
        {
            CalCoreMaterial* material = core->getCoreMaterial(id);
            if (material == nullptr)
                continue;
            CalCoreMaterial::Color colour;
            colour.red = 255;
            colour.green = 255;
            colour.blue = 255;
            colour.alpha = a;
            material->setDiffuseColor(colour);
            material->setAmbientColor(colour);
            material->setSpecularColor(colour);
        }
    }

private:
    CalCoreModel* core;
    CallyMale* figure;
};
} // namespace calpropmodel_detail

std::unique_ptr<PropModel> CalPropModelLoader::Load(const wxString& configurationPath)
{
    if (!wxFileName::FileExists(configurationPath))
        return nullptr;
    CalCoreModel* core = CalCoreModelLoader().LoadCalCoreModel(configurationPath);
    if (core == nullptr)
        return nullptr;
    return std::make_unique<calpropmodel_detail::CalPropModel>(core);
}
