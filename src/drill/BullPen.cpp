#include "platform/Archive.h"

#include "drill/BullPen.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "foundation/VECTOR2.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
// Sets an end point of the row and moves the performers on it.
void BullPenSetEndPoint(FormLine& row, int index, const VECTOR3& point)
{
    row.SetPoint(VECTOR2(point.v[0], point.v[1]), index);
    row.FindDots();
    row.MoveAllPerformers();
}
} // namespace

BullPen::BullPen() = default;

BullPen::~BullPen() = default;

void BullPen::InsertGroup(PerformerGroup* group)
{
    ZLOG_STATUS("BullPen::InsertGroup", "BullPen::InsertGroup");
    auto row = std::make_shared<FormLine>();
    row->SetName("BullPen 0 Set 1 Subset 0");
    BullPenSetEndPoint(*row, 0, VECTOR3(0.0f, 0.0f, 0.0f));
    BullPenSetEndPoint(*row, 1, VECTOR3(1.0f, 0.0f, 0.0f));
    row->SetEndPointPlaced(true);
    row->Deselect();
    row->SetInterval(2.0f);
    row->SetLabelSide(false);
    if (group)
        row->InsertGroup(group);
    row->AdjustPerformerLabels(false);
    rows.push_back(row);
    RemoveEmptyRows();
    LayoutRows();
    RenameRows();
}

void BullPen::RemoveEmptyRows()
{
    for (size_t i = rows.size(); i-- > 0;)
    {
        if (!rows[i] || rows[i]->GetNumPerformers() == 0)
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BullPen::LayoutRows()
{
    const VECTOR2 size = DrillSetListSingleton::Instance()->GetFieldGeometry().GetFieldSize();
    LayoutRows(size.v[0], size.v[1]);
}

void BullPen::LayoutRows(float width, float depth)
{
    bounds.Reset();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        FormLine& row = *rows[i];
        const auto y = static_cast<float>(depth + kRowSpacing + kRowSpacing * static_cast<double>(i));
        BullPenSetEndPoint(row, 0, VECTOR3(-width, y, 0.0f));
        BullPenSetEndPoint(row, 1, VECTOR3(1.0f - width, y, 0.0f));
        // The row ends at its last performer: empty dots left over behind it are dropped.
        int used = 1;
        for (int d = row.GetDotCount() - 1; d >= 0; --d)
        {
            if (Dot* dot = row.GetDot(d); dot && !dot->GetPerformerName().empty())
            {
                used = d + 1;
                break;
            }
        }
        row.SetNumDotsAndInterval(used, kRowInterval);
        bounds.AddPoint(VECTOR3(-width, y, 0.0f));
        bounds.AddPoint(VECTOR3(-width + row.GetLength(), y, 0.0f));
    }

    const int sets = GetDLS()->GetNumberOfSets();
    for (int set = 2; set <= sets; ++set)
    {
        for (const auto& row : rows)
        {
            std::unique_ptr<PerformerGroup> group(row->CreatePerformerGroup());
            if (!group)
                continue;
            for (int i = 0; i < group->GetSize(); ++i)
            {
                if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
                    performer->CopyPosition(1, 0, set, 0);
            }
        }
    }
}

void BullPen::RenameRows()
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetName("BullPen " + std::to_string(i) + " Set 1 Subset 0");
}

void BullPen::RemovePerformersByName(const std::string& formName, const std::string& performerName)
{
    bool found = false;
    for (const auto& row : rows)
    {
        if (row->GetName() == formName)
        {
            row->RemovePerformerByName(performerName);
            found = true;
        }
    }
    if (found)
        return;
    if (std::shared_ptr<Performer> performer = GetPLS()->GetPerformerByName(performerName))
        performer->RemoveGroupName(formName);
}

void BullPen::Draw()
{
    if (rows.empty())
        return;
    const double left = static_cast<double>(bounds.GetLeftMost().v[0]) - 0.3;
    const double right = static_cast<double>(bounds.GetRightMost().v[0]) + 0.3;
    const double top = static_cast<double>(bounds.GetTopMost().v[1]) + 0.3;
    const double bottom = static_cast<double>(bounds.GetBottomMost().v[1]) - 0.3;
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    gl.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
    gl.Begin(GlCalls::Primitive::Quads);
    gl.Vertex3f(static_cast<float>(left), static_cast<float>(top), 0.0f);
    gl.Vertex3f(static_cast<float>(right), static_cast<float>(top), 0.0f);
    gl.Vertex3f(static_cast<float>(right), static_cast<float>(bottom), 0.0f);
    gl.Vertex3f(static_cast<float>(left), static_cast<float>(bottom), 0.0f);
    gl.End();
    gl.PopMatrix();
}

void BullPen::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    if (!object.IsObject())
        object.SetObject();
    zeq::json::Value forms(rapidjson::kArrayType);
    for (const auto& row : rows)
    {
        if (!row)
            continue;
        zeq::json::Value rowObject(rapidjson::kObjectType);
        row->EmitJsonRapid(rowObject, allocator);
        forms.PushBack(rowObject, allocator);
    }
    object.AddMember("forms", forms, allocator);
}

void BullPen::prv_PrepareLoadedRow(FormLine& row)
{
    row.AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
    row.SetDotsParentForm();
}

void BullPen::ImportJsonRapid(const zeq::json::Value& object)
{
    rows.clear();
    const auto forms = object.IsObject() ? object.FindMember("forms") : object.MemberEnd();
    if (object.IsObject() && forms != object.MemberEnd() && forms->value.IsArray())
    {
        for (const zeq::json::Value& element : forms->value.GetArray())
        {
            if (!element.IsObject() || rows.size() >= static_cast<size_t>(kMaxRows))
                continue;
            auto row = std::make_shared<FormLine>();
            row->ImportJsonRapid(element);
            prv_PrepareLoadedRow(*row);
            rows.push_back(row);
        }
    }
    RemoveEmptyRows();
    LayoutRows();
}

// The rows are written as a collection of line records (count, item version, then each row).
template <class Archive>
void BullPen::Save(Archive& ar, unsigned int) const
{
    zeq::archive::WriteCollectionHeader(ar, rows.size());
    for (const auto& row : rows)
        ar << *row;
}

template <class Archive>
void BullPen::Load(Archive& ar, unsigned int version)
{
    ZLOG_STATUS("BullPen::Load", "BullPen::Load");
    rows.clear();
    ZLOG_STATUS("BullPen::Load", "BullPen::Load Forms Cleared");
    if (version < 1)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                "BullPen");
    const std::size_t count = zeq::archive::ReadCollectionHeader(
        ar, static_cast<std::size_t>(kMaxRows),
        zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception,
                                            "BullPen::Load: row count out of range"));
    std::vector<std::shared_ptr<FormLine>> loaded;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto row = std::make_shared<FormLine>();
        ar >> *row;
        prv_PrepareLoadedRow(*row);
        loaded.push_back(row);
    }
    rows = std::move(loaded);
    RemoveEmptyRows();
    // The reader lays the rows out once it knows the field they stand behind: a read that fails
    // later moves no performer.
}

template void BullPen::Save(zeq::archive::OArchive&, unsigned int) const;
template void BullPen::Load(zeq::archive::IArchive&, unsigned int);
