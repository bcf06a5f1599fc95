/*
 * Builds sample drill records and then exercises such records the way a program would. The Fill
 * functions load an object the caller owns, the Make functions return new ones, and the Use
 * functions copy, query and serialise a record, discarding the results because only the calls
 * matter. Larger samples are built from smaller ones: a drill set fills its subsets, which first
 * rebuild the roster, whose first performer gets a full count control. The performer roster and
 * the snap function of Form are global, so some builders change state that outlives the call.
 */
#include "support/ArchiveSamples.h"

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/FieldGeometry.h"
#include "drill/FieldRecord.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerTestSupport.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEAnimation.h"
#include "ensemble/CEEquipmentChange.h"
#include "ensemble/CEEquipmentTexture.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/FormArc.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/Bezier.h"

namespace zeq::test
{
// Counts 0, 2 and 4 carry two events each, so events sharing a count are covered as well as single
// ones. Each event is handed over as a raw pointer that is neither kept nor freed here.
void FillCountControl(CountControl& control)
{
    control.AddEvent(0, new CEMarchingTechnique(1721));
    control.AddEvent(0, new CEEquipmentChange(2));
    control.AddEvent(2, new CEAngleUpperBody(90.0f, 20, 0.5f));
    control.AddEvent(2, new CEInstrumentPose(1711, 0.0f, "", false));
    control.AddEvent(4, new CEAngleLowerBody(45.0f, 1.0f));
    control.AddEvent(4, new CEUniformChange("Red"));
    control.AddEvent(6, new CEAnimation(0.0f, "wave", 0.25f));
    control.AddEvent(7, new CEEquipmentTexture());
}

// Touches every object a count control holds.
void UseCountControl(const CountControl& control)
{
    // The copy is what gets serialised, so the events made by the copy constructor are read; the
    // queries below go to the original.
    CountControl copy(control);
    zeq::json::Document doc;
    zeq::json::Value value;
    copy.EmitJson(value, doc.GetAllocator());
    // Runs one count past each end on purpose: with a last count of 7 it asks for -1 to 8, so
    // lookups before the first event and after the last are exercised too.
    for (int count = -1; count <= control.GetLastCount() + 1; ++count)
    {
        (void)control.GetLowerBodyAngleAt(count);
        (void)control.GetEquipmentAt(count);
    }
}

std::shared_ptr<Performer> MakeRichPerformer()
{
    auto performer = MakePerformer({VECTOR3(0, 0, 0), VECTOR3(8, 4, 0), VECTOR3(2, 6, 0)}, "7");
    performer->AddGroupName("Brass");
    performer->AddGroupName("Front");
    // Sets are numbered from 1, so the upper bound is included. A set without data is skipped, not
    // created.
    for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
    {
        PerformerSetData* data = performer->GetSetData(set);
        if (data == nullptr)
            continue;
        FillCountControl(data->GetMotionControl()->GetCountControl());
    }
    return performer;
}

void UsePerformer(Performer& performer)
{
    // The document owns the allocator both values use, so it is declared first and outlives them.
    // The values start as objects because rapidjson accepts members only on an object.
    zeq::json::Document doc(rapidjson::kObjectType);
    zeq::json::Value object(rapidjson::kObjectType);
    zeq::json::Value position(rapidjson::kObjectType);
    performer.EmitJsonRapid(object, doc.GetAllocator());
    performer.EmitPositionDataJsonRapid(position, doc.GetAllocator());
}

void UseMotionControl(const MotionControl& control)
{
    zeq::json::Document doc;
    zeq::json::Value value;
    control.EmitCountEventsJsonRapid(value, doc.GetAllocator());
    for (const auto& mo : control.GetMotionObjects())
        (void)mo->GetSubset();
    UseCountControl(control.GetCountControl());
}

void BuildRoster()
{
    // Destroying the instance invalidates earlier pointers to the list, so Instance() is fetched
    // again afterwards. Performers "1" and "2", which FillSubsets looks up by name, come from this
    // fresh start; the third stays outside the group.
    PerformerListSingleton::DestroyInstance();
    PerformerListSingleton* pls = PerformerListSingleton::Instance();
    auto a = pls->CreatePerformer(1, 2, wxS("James"));
    auto b = pls->CreatePerformer(3, 4, wxS("James"));
    pls->CreatePerformer(5, 6, wxS("James"));
    pls->GetPerformerGroups().AddPerformerToGroup(a, "Brass");
    pls->GetPerformerGroups().AddPerformerToGroup(b, "Brass");
    FillCountControl(a->GetSetData(1)->GetMotionControl()->GetCountControl());
}

// Subsets with marks, notes, a print arrow and a group of two roster performers.
void FillSubsets(DrillSet& set)
{
    // Must come before the loop, which finds its performers by name. It also replaces any roster
    // the caller had, so performers should be fetched after this call.
    BuildRoster();
    for (int i = 0; i < set.GetNumberOfSubsets(); ++i)
    {
        Subset* subset = set.GetSubset(i);
        subset->SetMusicalMeasures("m. 5-9");
        subset->SetNotes("Notes " + std::to_string(i));
        subset->GetPrintArrows().push_back(std::make_shared<Bezier>());
        for (const char* name : {"1", "2"})
            subset->GetPerformerGroups().AddPerformerToGroup(
                PerformerListSingleton::Instance()->GetPerformerByName(name), "Brass");
    }
}


void FillDrillSet(DrillSet& set)
{
    // The length is set first so that both split points lie inside it: 16 counts split at 6 and 10
    // give parts of 6, 4 and 6. Splitting precedes FillSubsets so that each part gets its own
    // marks and notes.
    set.SetCounts(16);
    set.SplitSubsetAt(6);
    set.SplitSubsetAt(10);
    FillSubsets(set);
}

void UseDrillSet(const DrillSet& set)
{
    zeq::json::Document doc(rapidjson::kArrayType);
    set.EmitJsonRapid(doc, 0, doc.GetAllocator());
}

std::unique_ptr<Bezier> MakeBezier()
{
    // The x values run from 0 to 6 while y repeats 0, 1, 2, so the path zigzags. The points are
    // allocated one by one and passed to the Bezier as raw pointers; nothing here frees them.
    std::vector<VECTOR3*> points;
    for (int i = 0; i < 7; ++i)
        points.push_back(new VECTOR3(static_cast<float>(i), static_cast<float>(i % 3), 0.0f));
    return std::make_unique<Bezier>(static_cast<int>(points.size()), points);
}

void UseBezier(const Bezier& path)
{
    // Serialising the copy reads the points the copy constructor produced. The copy is destroyed
    // on return while path lives on, so the two must not both own the same points.
    Bezier copy(path);
    zeq::json::Document doc;
    zeq::json::Value value;
    copy.EmitJsonRapid(value, doc.GetAllocator(), false);
}

std::vector<std::shared_ptr<Form>> MakeForms()
{
    // Set on the class, not on one form, so it stays in force after the return. Returning the
    // point unchanged keeps the coordinates below exactly as written.
    Form::SetSnapFunction([](const VECTOR3& p) { return p; });
    std::vector<std::shared_ptr<Form>> forms;
    auto arc = std::make_shared<FormArc>();
    // Arc points are numbered from 1, those of the line and circle from 0. The three points are
    // not in a line, so one circle passes through them: centre (4, -7/6), radius 25/6. The centre
    // is updated before the angle, which is measured around it.
    arc->SetControlPoint(VECTOR2(0.0f, 0.0f), 1);
    arc->SetControlPoint(VECTOR2(8.0f, 0.0f), 2);
    arc->SetControlPoint(VECTOR2(4.0f, 3.0f), 3);
    arc->UpdateCentreFromPoints();
    arc->UpdateArcAngle();
    forms.push_back(arc);

    // The fifth node repeats the first to close the 6 by 4 rectangle. Dots are worked out once the
    // outline is complete.
    auto block = std::make_shared<FormBlock>(2.0f);
    for (const auto& p : {VECTOR3(0, 0, 0), VECTOR3(0, 4, 0), VECTOR3(6, 4, 0), VECTOR3(6, 0, 0), VECTOR3(0, 0, 0)})
        block->AddOutlineNode(p);
    block->RecalculateAndFindDots();
    forms.push_back(block);

    // From (0, 0) to (8, 2) is about 8.25, which is not a whole number of intervals of 2.
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(8.0f, 2.0f), 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(2.0f);
    forms.push_back(line);

    // Point 0 is the centre and point 1 lies on the rim, giving a radius of 3 and a circumference
    // of about 18.85, again no multiple of the interval.
    auto circle = std::make_shared<FormCircle>();
    circle->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    circle->SetPoint(VECTOR2(3.0f, 0.0f), 1);
    circle->SetRadiusPointPlaced(true);
    circle->SetInterval(2.0f);
    forms.push_back(circle);

    auto clone = std::make_shared<FormClone>();
    clone->AddSourcePoint(VECTOR3(0, 0, 0));
    clone->AddSourcePoint(VECTOR3(1, 0, 0));
    clone->AddSourcePoint(VECTOR3(2, 1, 0));
    clone->SetOffsets(2, 1);
    clone->SetNumClones(2);
    forms.push_back(clone);
    // Names follow the order of insertion, from "Form 1" for the arc to "Form 5" for the clone.
    for (size_t i = 0; i < forms.size(); ++i)
        forms[i]->SetName("Form " + std::to_string(i + 1) + " Set 1 Subset 0");
    return forms;
}

void UseForm(Form& form)
{
    // Held until the function returns, so cloning and destroying the clone are both exercised
    // while the original is serialised and its dots are read.
    auto copy = form.Clone();
    zeq::json::Document doc;
    zeq::json::Value value(rapidjson::kObjectType);
    form.EmitJsonRapid(value, doc.GetAllocator());
    for (int i = 0; i < form.GetDotCount(); ++i)
        (void)form.GetDot(i);
}

void FillFormPod(FormPod& pod)
{
    // Going through MakeForms also replaces the snap function of Form.
    for (const auto& form : MakeForms())
        pod.AddForm(form);
}

void UseFormPod(const FormPod& pod)
{
    FormPod copy;
    copy.CopyFormsEmpty(pod);
    // Empty entries are skipped. The pod is const, but the forms it hands out are not, which
    // UseForm needs.
    for (int i = 0; i < pod.GetFormCount(); ++i)
        if (const auto form = pod.GetForm(i))
            UseForm(*form);
}

void FillProduction(ProductionInfo& info)
{
    info.SetName("Autumn show");
    info.SetEnsemble("Marching band");
    info.SetNotes("Notes");
    // The segments must exist before the loop fetches them by index. Their starting sets become 1,
    // 11 and 21.
    info.SetNumberOfSegments(3);
    const char* const titles[] = {"Opener", "Ballad", "Closer"};
    for (int i = 0; i < 3; ++i)
    {
        ProductionSegment* segment = info.GetSegmentAt(i);
        segment->SetTitle(titles[i]);
        segment->SetWriter("Ann");
        segment->SetMusicPath(wxString("music/") + titles[i] + ".mp3");
        segment->SetDrillPath(wxString("drills/") + titles[i] + ".drl");
        segment->SetStartingSet(1 + 10 * i);
    }
    // Counted from 0, so this selects "Ballad".
    info.SetCurrentSegment(1);
}

void UseProduction(const ProductionInfo& info)
{
    ProductionInfo copy;
    // Assigned to an existing object rather than constructed from info, so that operator= is what
    // runs.
    copy = info;
    zeq::json::Document doc(rapidjson::kObjectType);
    info.EmitJsonRapid(doc, wxS("show.Zeq"), doc.GetAllocator());
}

void FillField(FieldGeometry& field)
{
    field.SetFieldType(FieldGeometry::kCustom, false);
    field.SetFieldSize(300.0f, 200.0f);
    field.SetGridAlignX(12.5f, true);
    field.SerGridDivisionsBetweenMajorLines(3, FieldGeometry::kDepthAxisId);
    field.GetNumbering().depthNumbering.center = true;
    // The roster is used as it stands, not rebuilt: each call adds six more performers to it.
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (int row = 0; row < 2; ++row)
    {
        // The group lives for one pass of the loop, so the bull pen must take what it needs from
        // the pointer during InsertGroup and not keep it.
        PerformerGroup group("row");
        for (int i = 0; i < 3; ++i)
            group.AddMember(roster->CreatePerformer(0.0f, 0.0f, "James"));
        field.GetBullPen()->InsertGroup(&group);
    }
}

void UseField(FieldGeometry& field)
{
    // These are the field's own iterators, left at their end on return, so a later walk has to
    // call Reset first. Here one Reset serves both walks: the major lines follow the small ones
    // without rewinding.
    for (CanvasGridIterator* axis : {&field.GetWidthIterator(), &field.GetDepthIterator()})
    {
        axis->Reset();
        while (axis->HasNextSmall())
            (void)axis->GetNextSmall();
        while (axis->HasNext())
        {
            (void)axis->GetNext();
            wxString label;
            axis->GetGridMarkerPruned(label);
        }
    }
    wxString frontBack;
    (void)field.GetHumanReadablePosition(VECTOR3(1.3f, -2.2f, 0.0f), frontBack, false);
    (void)field.SnapToGrid(VECTOR3(0.7f, 0.3f, 0.0f));
    std::ostringstream out;
    FieldRecord::Write(out, field);
    zeq::json::Document doc;
    zeq::json::Value canvas;
    field.WriteJson(canvas, "/drills/a.drlx", doc.GetAllocator());
}
} // namespace zeq::test
