// The flag's documents: the profile "Flag.flg" and the material documents "Flag.xrf" and
// "Pole.xrf", written and read side by side.
#include <cal3d/cal3d.h>
#include <wx/xml/xml.h>

#include "models/EquipmentMaterial.h"
#include "models/Flag.h"

namespace
{
// Only these two exact spellings mean off; an empty text, "False" or anything else counts as on.
bool IsOffText(const wxString& text)
{
    return text == "0" || text == "false";
}

// The document owns the root once SetRoot has it, so callers add to the node but must not delete
// it.
wxXmlDocument NewDocument(const wxString& rootName, wxXmlNode*& root)
{
    wxXmlDocument document;
    document.SetVersion("1");
    root = new wxXmlNode(wxXML_ELEMENT_NODE, rootName);
    document.SetRoot(root);
    return document;
}
} // namespace

wxXmlNode* Flag::MakeTextElement(const wxString& name, const wxString& value)
{
    return EquipmentMaterial::TextElement(name, value);
}

wxXmlDocument Flag::GetXmlDocumentFlag() const
{
    wxXmlNode* root = nullptr;
    wxXmlDocument document = NewDocument("FLAG", root);
    root->AddAttribute("NAME", _name);
    root->AddAttribute("CREATOR", _creator);
    // ParseFlagNodes enters the root only when its first child holds a node itself; SCALEX with
    // its text, written first, meets that.
    root->AddChild(MakeTextElement("SCALEX", EquipmentMaterial::FormatFloat(_scaleX)));
    root->AddChild(MakeTextElement("SCALEY", EquipmentMaterial::FormatFloat(_scaleY)));
    root->AddChild(MakeTextElement("COLOUR_OVERLAY", _colourOverlay ? "1" : "0"));
    return document;
}

// Any value other than kPoleMaterial is taken as the flag. With colour 200, 30, 40 and alpha 128,
// the overlay gives 200, 30, 40, 128; without it the colour is left out but the alpha still
// counts, giving 255, 255, 255, 128.
wxString Flag::GetMaterialColourString(int which) const
{
    if (which == kPoleMaterial)
        return EquipmentMaterial::ColourString(_poleColour.Red(), _poleColour.Green(), _poleColour.Blue(), 255);
    if (_colourOverlay)
        return EquipmentMaterial::ColourString(_colour.Red(), _colour.Green(), _colour.Blue(), _alpha);
    return EquipmentMaterial::ColourString(255, 255, 255, _alpha);
}

wxXmlDocument Flag::GetXmlDocumentMaterial(int which) const
{
    wxXmlNode* root = nullptr;
    wxXmlDocument document = NewDocument("MATERIAL", root);
    root->AddAttribute("VERSION", "1000");
    root->AddAttribute("NUMMAPS", which == kFlagMaterial ? "2" : "1");
    const wxString colour = GetMaterialColourString(which);
    for (const char* label : {"AMBIENT", "DIFFUSE", "SPECULAR"})
        root->AddChild(MakeTextElement(label, colour));
    // A flag without its material (no "Sally" figure, no default pole) writes shininess 0.
    const CalCoreMaterialPtr& material = which == kFlagMaterial ? _flagMaterial : _poleMaterial;
    const double shininess = material ? material->getShininess() : 0.0;
    root->AddChild(MakeTextElement("SHININESS", EquipmentMaterial::FormatFloat(shininess)));
    if (which == kFlagMaterial)
    {
        // MAP_ALPHA must directly follow MAP, because ParseMaterialNodes takes the next element as
        // map 1 without looking at its name.
        root->AddChild(MakeTextElement("MAP", "Texture.png"));
        root->AddChild(MakeTextElement("MAP_ALPHA", "Shape.png"));
    }
    return document;
}

// The root is checked before anything changes, so a foreign document leaves the flag as it was. A
// missing attribute or element keeps the value the flag already has, and the profile still counts
// as loaded.
bool Flag::ParseXmlDocumentFlag(const wxXmlDocument& document)
{
    wxXmlNode* root = document.GetRoot();
    if (root == nullptr || root->GetName() != "FLAG")
        return false;
    for (wxXmlAttribute* attribute = root->GetAttributes(); attribute; attribute = attribute->GetNext())
    {
        if (attribute->GetName() == "NAME")
            _name = attribute->GetValue();
        else if (attribute->GetName() == "CREATOR")
            _creator = attribute->GetValue();
    }
    ParseFlagNodes(root);
    _profileLoaded = true;
    return true;
}

// Walks a node and its following siblings. It is first called with the root itself, whose name
// matches no setting and so leads on to its children. The settings may come in any order, and a
// later readable duplicate replaces an earlier one.
void Flag::ParseFlagNodes(wxXmlNode* node)
{
    for (; node != nullptr; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = node->GetName();
        const wxString text = EquipmentMaterial::NodeText(node);
        double value = 0.0;
        if (name == "SCALEX")
        {
            // A text that does not parse keeps the present scale. SetScaleX passes the other axis
            // on unchanged, so either element may be missing.
            if (EquipmentMaterial::ParseFloat(text, value))
                SetScaleX(static_cast<float>(value));
        }
        else if (name == "SCALEY")
        {
            if (EquipmentMaterial::ParseFloat(text, value))
                SetScaleY(static_cast<float>(value));
        }
        else if (name == "COLOUR_OVERLAY")
            _colourOverlay = !IsOffText(text);
        else if (name == "EDITABLE")
            _editable = !IsOffText(text);
        else if (node->GetChildren() != nullptr && node->GetChildren()->GetChildren() != nullptr)
            ParseFlagNodes(node->GetChildren());
    }
}

// Fills in a material that must exist already. True means that the root was right, not that each
// value was readable.
bool Flag::ParseXmlDocumentMaterial(const wxXmlDocument& document, int which, CalCoreMaterial* material)
{
    wxXmlNode* root = document.GetRoot();
    if (root == nullptr || root->GetName() != "MATERIAL" || material == nullptr)
        return false;
    ParseMaterialNodes(root->GetChildren(), which, material);
    return true;
}

void Flag::ParseMaterialNodes(wxXmlNode* node, int which, CalCoreMaterial* material)
{
    for (; node != nullptr; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = node->GetName();
        if (name == "AMBIENT" || name == "DIFFUSE" || name == "SPECULAR")
            ParseColourString(EquipmentMaterial::NodeText(node), name, which, material);
        else if (name == "SHININESS")
        {
            double shininess = 0.0;
            if (EquipmentMaterial::ParseFloat(EquipmentMaterial::NodeText(node), shininess))
                material->setShininess(static_cast<float>(shininess));
        }
        else if (name == "MAP")
        {
            // Cal3D's setMap refuses an index beyond the reserved count, so room for both maps is
            // made first. Only file names are recorded here; no texture is attached.
            material->reserve(2);
            CalCoreMaterial::Map map;
            map.userData = nullptr;
            map.strFilename = EquipmentMaterial::NodeText(node).utf8_string();
            material->setMap(0, map);
            // The element after MAP names map 1 (MAP_ALPHA as written), and is used up.
            wxXmlNode* next = node->GetNext();
            while (next != nullptr && next->GetType() != wxXML_ELEMENT_NODE)
                next = next->GetNext();
            map.strFilename = next ? EquipmentMaterial::NodeText(next).utf8_string() : std::string();
            material->setMap(1, map);
            if (next == nullptr)
                return;
            // The loop steps on from the element used up: after MAP, MAP_ALPHA, SHININESS it
            // continues at SHININESS.
            node = next;
        }
        else if (node->GetChildren() != nullptr && node->GetChildren()->GetChildren() != nullptr)
            ParseMaterialNodes(node->GetChildren(), which, material);
    }
}

// Sets the matching colour of the material. DIFFUSE alone also sets the flag's own fields, so it
// decides the colour the flag reports, whatever AMBIENT and SPECULAR say.
void Flag::ParseColourString(const wxString& text, const wxString& label, int which, CalCoreMaterial* material)
{
    const CalCoreMaterial::Color colour = EquipmentMaterial::ToColour(EquipmentMaterial::ParseColourValues(text));
    if (label == "AMBIENT")
        material->setAmbientColor(colour);
    else if (label == "SPECULAR")
        material->setSpecularColor(colour);
    else if (label == "DIFFUSE")
    {
        material->setDiffuseColor(colour);
        if (which == kFlagMaterial)
        {
            // The colour is kept opaque and the transparency apart from it: 200, 30, 40, 128 gives
            // an opaque _colour and an _alpha of 128. A pole's fourth value stays in its material
            // only.
            _colour = wxColour(colour.red, colour.green, colour.blue, 255);
            _alpha = colour.alpha;
        }
        else
            _poleColour = wxColour(colour.red, colour.green, colour.blue, 255);
    }
}
