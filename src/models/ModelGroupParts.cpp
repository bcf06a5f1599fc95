// A figure's parts ("ModelParts.cfg"), its animation XML files and the loading of part meshes,
// equipment and lower-body animations into the core models.
#include <charconv>
#include <cstdio>

#include <cal3d/cal3d.h>
#include <wx/xml/xml.h>

#include "foundation/KeyValueLineReader.h"
#include "models/CalCoreModelLoader.h"
#include "models/ModelGroup.h"
#include "platform/Log.h"

namespace
{
// The whole text as a decimal number with a point, in any locale; false otherwise.
bool ReadFadeIn(const wxString& text, float& out)
{
    const std::string bytes = text.utf8_string();
    if (bytes.empty())
        return false;
    float value = 0.0f;
    // from_chars ignores the locale and accepts no leading blank or plus sign. Since it must also
    // reach the end, "0.5" passes while "0,5", which stops at the comma, and "0.5 " fail; out is
    // then left alone.
    const auto [ptr, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (ec != std::errc() || ptr != bytes.data() + bytes.size())
        return false;
    out = value;
    return true;
}

// Reads the digits at the start and ignores the rest: "1810x" gives 1810, while an empty text,
// "-5" or " 5" gives 0. No digit is added once the value exceeds 100000000, so the largest result
// is 1000000009, which fits an int.
int LeadingNumber(const std::string& text)
{
    long value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9' || value > 100000000)
            break;
        value = value * 10 + (c - '0');
    }
    return static_cast<int>(value);
}
} // namespace

// Reads the parts line by line: "Name" begins a part and the other keys fill the one begun last. A
// file that does not open, a read error or a bad line gives false, and parts read before the
// failure stay in _parts. An animation file that fails to load is only logged.
bool ModelGroup::LoadUniformParts(const wxString& modelFolder)
{
    const wxString path = modelFolder + "/ModelParts.cfg";
    KeyValueLineReader reader(path);
    if (!reader.IsOpen())
        return false;
    for (;;)
    {
        const KeyValueLineReader::Result result = reader.Next();
        if (result == KeyValueLineReader::Result::EndOfFile)
            return true;
        if (result == KeyValueLineReader::Result::ReadError)
        {
            ZLOG_ERROR("ModelGroup::LoadUniformParts",
                       "Error while reading from the model configuration file '%s'.", path);
            return false;
        }
        const std::string& key = reader.GetKey();
        const wxString value = reader.GetValueText();
        static const char* const kKeys[] = {"Name",           "Id",        "Accessory", "Mesh",
                                            "DefaultTexture", "Animations"};
        const bool known = std::find_if(std::begin(kKeys), std::end(kKeys),
                                        [&](const char* k) { return key == k; }) != std::end(kKeys);
        // Keys other than Name need a part begun before them.
        if (result == KeyValueLineReader::Result::MissingEquals || !known ||
            (key != "Name" && _parts.empty()))
        {
            std::fprintf(stderr, "%s(%d): Invalid syntax.\n", path.utf8_string().c_str(),
                         reader.GetLineNumber());
            ZLOG_ERROR("ModelGroup::LoadUniformParts", "%s(%i): Invalid syntax.", path,
                       reader.GetLineNumber());
            return false;
        }
        if (key == "Name")
        {
            // The part goes into _parts at once, so that the lines after it find it at the back.
            // Its materialSet of 0 is what AttachPart later gives to the attached mesh.
            auto part = std::make_unique<ModelPart>();
            part->Name = value;
            part->materialSet = 0;
            part->colour = *wxWHITE;
            part->textured = true;
            _parts.push_back(std::move(part));
            continue;
        }
        ModelPart& part = *_parts.back();
        if (key == "Id")
            part.Id = LeadingNumber(reader.GetValue());
        else if (key == "Accessory")
            part.Accessory = value;
        else if (key == "Mesh")
            part.Mesh = value;
        else if (key == "DefaultTexture")
            part.DefaultTexture = value;
        else
        {
            // Only "Animations" can arrive here, as unknown keys were refused above. The lists are
            // appended, so a part may have several such lines; for a repeated NAME, FindAnimation
            // returns the earlier entry.
            const wxString file = modelFolder + "/" + value;
            const auto animations = LoadAnimationXML(file, "EQUIPMENT");
            if (!animations)
            {
                ZLOG_ERROR("ModelGroup::LoadUniformParts",
                           "ModelGroup::LoadUniformParts - Failed to load animations from file=%s", file);
                continue;
            }
            part.animations.insert(part.animations.end(), animations->begin(), animations->end());
        }
    }
}

// Null means that the file is absent, is not readable XML or has another root element; a proper
// root without ANIMATION elements gives an empty list instead. Callers test only for null and
// write their own log entry.
std::shared_ptr<std::vector<ModelAnimation>> ModelGroup::LoadAnimationXML(const wxString& file,
                                                                          const wxString& rootName)
{
    wxXmlDocument document;
    {
        // Silences wxWidgets' own messages until the closing brace, as the callers report the
        // failure.
        wxLogNull quiet;
        if (!wxFileName::FileExists(file) || !document.Load(file, "UTF-8"))
            return nullptr;
    }
    const wxXmlNode* root = document.GetRoot();
    if (root == nullptr || root->GetName() != rootName)
        return nullptr;
    auto list = std::make_shared<std::vector<ModelAnimation>>();
    for (const wxXmlNode* node = root->GetChildren(); node != nullptr; node = node->GetNext())
    {
        // The children also include text and comment nodes, such as the blanks between elements,
        // which are passed over.
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "ANIMATION")
            continue;
        ModelAnimation animation;
        animation.NAME = node->GetAttribute("NAME", wxString());
        for (const wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext())
        {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString text = child->GetNodeContent();
            // REPEAT is true only for the exact text "true"; "True" or "1" makes the animation a
            // one-time action. Elements with other names are ignored.
            if (child->GetName() == "ANIMATION_FILENAME")
                animation.fileName = text;
            else if (child->GetName() == "REPEAT")
                animation.repeat = text == "true";
            else if (child->GetName() == "FADEIN")
            {
                // A value that ReadFadeIn refuses, such as "0,25", costs only a warning: the
                // animation stays in the list with the default fade.
                float fadeIn = ModelAnimation::kDefaultFadeIn;
                if (ReadFadeIn(text, fadeIn))
                    animation.fadeIn = fadeIn;
                else
                {
                    animation.fadeIn = ModelAnimation::kDefaultFadeIn;
                    ZLOG_WARNING("ModelGroup::LoadAnimationXML",
                                 "ModelGroup::LoadAnimationXML FADEIN value present in xml but couldn't be "
                                 "converted to "
                                 "double. FADEIN=%s",
                                 text);
                }
            }
        }
        list->push_back(animation);
    }
    return list;
}

// Loads the record's file into the core model and stores the id that the mixers need. On failure,
// or without a model, animationId keeps its former value.
bool ModelGroup::LoadCallyAnimation(ModelAnimation& record, CalCoreModel* model, const wxString& basePath)
{
    wxString folder = basePath;
    // Either kind of separator at the end is accepted, so a folder passed with or without one
    // gives the same file.
    if (!folder.EndsWith("/") && !folder.EndsWith(wxFILE_SEP_PATH))
        folder += wxFILE_SEP_PATH;
    const wxString path = folder + record.fileName;
    // The file name is handed over besides the path; SetEquipmentAction and ProcessActionQueue
    // later recognise a playing action by comparing its core animation's name with fileName.
    const int id = model ? CalCoreModelLoader::LoadAnimation(*model, path, record.fileName) : -1;
    if (id < 0)
    {
        ZLOG_ERROR("ModelGroup::LoadCallyAnimation",
                   "ModelGroup::LoadCallyAnimation(%s) loading Animation failed.", path);
        return false;
    }
    record.animationId = id;
    return true;
}

// Loads animations for "Equip" parts only, into the upper core model. Failures are logged one by
// one and do not stop the rest, and the result is true regardless.
bool ModelGroup::LoadEquipmentAnimations(const wxString& folder)
{
    for (auto& part : _parts)
    {
        if (part->Accessory != "Equip")
            continue;
        for (ModelAnimation& animation : part->animations)
            if (!LoadCallyAnimation(animation, _upperCoreModel, folder))
                ZLOG_ERROR("ModelGroup::LoadEquipmentAnimations",
                           "ModelGroup::LoadEquipmentAnimations - Loading an Animation failed.");
    }
    return true;
}

// Loads the meshes of accessories and equipment into the upper core model. CreateMaterialThreads
// must come last, because it walks the meshes loaded by then to tell each part its mesh and
// submesh.
void ModelGroup::LoadPartMeshes(const wxString& base, const wxString& figureFolder)
{
    const wxString partFolder = base + figureFolder + "/";
    for (auto& part : _parts)
    {
        // "No" marks regions that belong to the figure's own model and therefore have no mesh file
        // to load.
        if (part->Accessory == "No" || _upperCoreModel == nullptr)
            continue;
        if (CalCoreModelLoader::LoadMesh(*_upperCoreModel, partFolder + part->Mesh, part->Mesh) < 0)
            ZLOG_ERROR("ModelGroup::LoadPartMeshes", "the mesh '%s' of the part %s did not load",
                       partFolder + part->Mesh, part->Name);
    }
    LoadEquipmentAnimations(partFolder);
    CreateMaterialThreads(_upperCoreModel);
}

// Fills _lowerAnimations, from which SetAnimationLower plays by NAME. An unreadable XML file is
// logged, and the material threads are still created, so the lower body keeps its materials
// without animations.
void ModelGroup::LoadLowerBody(const wxString& base, const wxString& subFolder)
{
    const wxString folder = base + subFolder;
    const wxString xml = folder + "/lowerAnimations.xml";
    const auto animations = LoadAnimationXML(xml, "REGION");
    if (!animations)
        ZLOG_ERROR("ModelGroup::LoadLowerBody", "ModelGroup::LoadLowerBody(%s) animation file will not load.",
                   xml);
    else
    {
        for (const ModelAnimation& animation : *animations)
        {
            // The id must be written to the copy in the map, hence the reference. A NAME that
            // occurs twice keeps its last entry, and an animation that fails to load still stays
            // in the map.
            ModelAnimation& stored = _lowerAnimations[animation.NAME];
            stored = animation;
            if (!LoadCallyAnimation(stored, _lowerCoreModel, folder))
                ZLOG_ERROR("ModelGroup::LoadLowerBody",
                           "ModelGroup::LoadLowerBody - Loading an Animation failed.");
        }
    }
    CreateMaterialThreads(_lowerCoreModel);
}

// Creates a material thread for each submesh's thread id and links it to the part with that Id.
// Returns the number of core meshes, or 0 without a model.
int ModelGroup::CreateMaterialThreads(CalCoreModel* model)
{
    if (model == nullptr)
        return 0;
    const int meshes = model->getCoreMeshCount();
    for (int mesh = 0; mesh < meshes; ++mesh)
    {
        CalCoreMesh* coreMesh = model->getCoreMesh(mesh);
        for (int submesh = 0; coreMesh && submesh < coreMesh->getCoreSubmeshCount(); ++submesh)
        {
            const int thread = coreMesh->getCoreSubmesh(submesh)->getCoreMaterialThreadId();
            model->createCoreMaterialThread(thread);
            // When several submeshes carry one thread, the last visited wins: with the same thread
            // on meshes 6 and 7 the part records 7. SetEquipment, SetFlag and SetDrumSet reach the
            // mesh before it as meshIndex - 1.
            SetPartMeshIds(mesh, submesh, thread);
        }
    }
    return meshes;
}

// Only the first part with a matching Id is linked. A thread without a part gives null, which
// CreateMaterialThreads ignores.
ModelPart* ModelGroup::SetPartMeshIds(int mesh, int submesh, int threadId)
{
    for (auto& part : _parts)
        if (part->Id == threadId)
        {
            part->meshIndex = mesh;
            part->submeshIndex = submesh;
            return part.get();
        }
    return nullptr;
}

// Returns the first part whose Name matches exactly, case included. The pointer stays valid while
// _parts grows, because the vector holds owning pointers and not the parts themselves.
ModelPart* ModelGroup::GetPartByName(const wxString& name)
{
    for (auto& part : _parts)
        if (part->Name == name)
            return part.get();
    return nullptr;
}

// The same search by mesh file name, the form in which uniforms list their accessories.
ModelPart* ModelGroup::GetPartByMesh(const wxString& mesh)
{
    for (auto& part : _parts)
        if (part->Mesh == mesh)
            return part.get();
    return nullptr;
}
