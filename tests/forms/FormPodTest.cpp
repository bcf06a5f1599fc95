/*
 * Checks a FormPod as a holder of mixed forms: walks over its forms, copies with and without
 * performers, and archive round trips. Line, Circle and Clone build named forms that the tests add
 * to a pod, while Write and Read turn a pod into text and back. Performers come from a
 * RosterFixture, which fills global lists and empties them again when it is destroyed. Tests that
 * place performers therefore create the roster before the forms, so that it outlives them.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "drill/ObjectGroup.h"
#include "forms/Dot.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "forms/FormPerformerFixture.h"
#include "forms/FormPod.h"
#include "forms/FormTestSupport.h"
#include "foundation/BoundingExtents.h"
#include "platform/Archive.h"
#include "support/TestSupport.h"

namespace form_pod_test
{
// Installs a fixed grid spacing for FormClone while it lives. The function is static to the class,
// so the destructor has to clear it or it would reach later tests. Declare it before any clone:
// locals are destroyed in reverse order, so the clones go first.
struct GridSpacing
{
    GridSpacing() { FormClone::SetGridSpacingFunction([](int) { return 1.875f; }); }
    ~GridSpacing() { FormClone::SetGridSpacingFunction(nullptr); }
};

// Point 0 is the start and point 1 the end. The line is returned outside any pod, and the caller
// keeps a pointer to compare with after adding it.
std::shared_ptr<FormLine> Line(const char* name, VECTOR2 a, VECTOR2 b)
{
    auto line = std::make_shared<FormLine>();
    line->SetName(name);
    line->SetPoint(a, 0);
    line->SetPoint(b, 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(3.0f);
    return line;
}

// The radius argument is a second point, not a length: centre (5, 5) with (7, 5) gives a radius of
// 2.
std::shared_ptr<FormCircle> Circle(const char* name, VECTOR2 centre, VECTOR2 radius)
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName(name);
    circle->SetPoint(centre, 0);
    circle->SetPoint(radius, 1);
    circle->SetRadiusPointPlaced(true);
    circle->SetInterval(3.0f);
    return circle;
}

std::shared_ptr<FormClone> Clone(const char* name)
{
    auto clone = std::make_shared<FormClone>();
    clone->SetName(name);
    clone->AddSourcePoint(VECTOR3(0, 0, 0));
    clone->AddSourcePoint(VECTOR3(1, 0, 0));
    clone->SetOffsets(0, 2);
    clone->SetNumClones(3);
    return clone;
}

// The archive lives in an inner scope so that it is finished before the text is taken from the
// stream.
std::string Write(const FormPod& pod)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << pod;
    }
    return out.str();
}

// Fills the caller's pod and lets exceptions from damaged text pass through, which
// DamagedFormsFilesThrow relies on.
void Read(const std::string& text, FormPod& pod)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    *ar >> pod;
}

// Returns values, not pointers, so comparing two results with == checks the number of dots, their
// order and their exact coordinates.
std::vector<VECTOR3> Positions(const Form& form)
{
    std::vector<VECTOR3> out;
    for (const Dot* dot : form.GetDots())
        out.push_back(dot->GetPositionVector());
    return out;
}
} // namespace form_pod_test

TEST(FormPod, EmptyHolder)
{
    zeq::test::LogCapture log;
    FormPod pod;
    EXPECT_EQ(pod.GetFormCount(), 0);
    EXPECT_EQ(pod.GetGroup()->GetName(), "FORMS");
    // With no forms, moving and flipping must simply do nothing.
    pod.MoveForms(VECTOR2(1, 1));
    pod.FlipForms(0);
    // The rotate widget is handed out just when the pod holds exactly one form; otherwise the
    // result is empty and the size is logged.
    EXPECT_FALSE(pod.GetFirstWidgetRotate());
    EXPECT_TRUE(log.Contains("FormPod::GetFirstWidgetRotate - FormGroup size is not 1. FormGroup Size=0."));
    FormPod read;
    form_pod_test::Read(form_pod_test::Write(pod), read);
    EXPECT_EQ(read.GetFormCount(), 0);
}

TEST(FormPod, WalksApplyToEveryForm)
{
    FormPod pod;
    auto a = form_pod_test::Line("Form 1 Set 1 Subset 0", {0, 0}, {2, 0});
    auto b = form_pod_test::Circle("Form 2 Set 1 Subset 0", {4, 2}, {5, 2});
    pod.AddForm(a);
    pod.AddForm(b);
    EXPECT_EQ(pod.GetFormCount(), 2);
    EXPECT_FALSE(pod.GetFirstWidgetRotate());

    BoundingExtents extents(false);
    pod.GetExtents(extents);
    // The points span x 0 to 4 and y 0 to 2. The circle's radius point (5, 2) is left out; with it
    // the centre would lie at x 2.5.
    EXPECT_EQ(extents.GetCentre(), VECTOR3(2, 1, 0)); // the line's ends and the circle's centre

    // Axis 0 mirrors x about the common centre x = 2, not about each form's own centre: the line's
    // 0 becomes 4 and the circle's 4 becomes 0. The y values stay.
    pod.FlipForms(0);
    EXPECT_EQ(a->GetPoint(0), VECTOR2(4, 0));
    EXPECT_EQ(b->GetPoint(0), VECTOR2(0, 2));

    pod.MoveForms(VECTOR2(1, -1));
    EXPECT_NEAR(a->GetPoint(0).v[0], 5.0f, 1e-5f);
    EXPECT_NEAR(b->GetPoint(0).v[1], 1.0f, 1e-5f);

    pod.RemoveForm("Form 1 Set 1 Subset 0");
    ASSERT_EQ(pod.GetFormCount(), 1);
    auto widget = pod.GetFirstWidgetRotate();
    ASSERT_TRUE(widget);
    // Comparing addresses shows that the pod returns the form's own widget, not a copy, so a
    // change made through it reaches the form.
    EXPECT_EQ(&widget->get(), &b->GetRotateWidget());
    pod.Clear();
    EXPECT_EQ(pod.GetFormCount(), 0);
}

TEST(FormPod, CopiesAreIndependentAndEmptyCopiesHaveNoPerformers)
{
    form_test::RosterFixture roster(1);
    FormPod pod;
    auto line = form_pod_test::Line("Form 1 Set 1 Subset 0", {0, 0}, {2, 0});
    ASSERT_TRUE(line->PlacePerformerOnDot(roster.ids[0], 0));
    // Selected before copying, so that the normal state expected of the empty copy below is a real
    // change.
    line->Select(false);
    pod.AddForm(line);

    FormPod copy;
    copy.CopyFrom(pod);
    ASSERT_EQ(copy.GetFormCount(), 1);
    // The copy holds new form objects, yet it keeps the performer on the dot, unlike
    // CopyFormsEmpty.
    EXPECT_NE(copy.GetForm(0), pod.GetForm(0));
    EXPECT_EQ(copy.GetForm(0)->GetNumPerformers(), 1);
    // Moving the copy by 5 must leave the original line at (0, 0).
    copy.MoveForms(VECTOR2(5, 0));
    EXPECT_EQ(line->GetPoint(0), VECTOR2(0, 0));
    copy.Clear(); // the clones never release the performer
    auto performer = PerformerListSingleton::Instance()->GetPerformerByName(roster.ids[0]);
    EXPECT_TRUE(performer->HasForm(line->GetName()));

    FormPod empty;
    empty.CopyFormsEmpty(pod);
    ASSERT_EQ(empty.GetFormCount(), 1);
    EXPECT_EQ(empty.GetForm(0)->GetNumPerformers(), 0);
    EXPECT_EQ(empty.GetForm(0)->GetState(), Form::kStateNormal);
    // Emptying the copy must not take the performer off the original line, nor break the
    // performer's link back to it.
    EXPECT_EQ(line->GetNumPerformers(), 1);
    EXPECT_TRUE(performer->HasForm(line->GetName()));
}

TEST(FormPod, FormsFileOfEmptyCopiesReadsBackEqual)
{
    form_pod_test::GridSpacing grid;
    form_test::RosterFixture roster(2);
    FormPod live;
    auto line = form_pod_test::Line("Form 1 Set 1 Subset 0", {0, 0}, {3, 1});
    auto circle = form_pod_test::Circle("Form 2 Set 1 Subset 0", {5, 5}, {7, 5});
    auto clone = form_pod_test::Clone("Form 3 Set 1 Subset 0");
    ASSERT_TRUE(line->PlacePerformerOnDot(roster.ids[0], 1));
    ASSERT_TRUE(circle->PlacePerformerOnDot(roster.ids[1], 2));
    live.AddForm(line);
    live.AddForm(circle);
    live.AddForm(clone);

    FormPod file;
    // The performers are dropped before writing, so the comparison below is with this pod and not
    // with the live one.
    file.CopyFormsEmpty(live);
    FormPod read;
    form_pod_test::Read(form_pod_test::Write(file), read);
    ASSERT_EQ(read.GetFormCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const std::shared_ptr<Form> a = file.GetForm(i);
        const std::shared_ptr<Form> b = read.GetForm(i);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetKind(), a->GetKind());
        EXPECT_EQ(b->GetName(), a->GetName());
        EXPECT_EQ(b->GetNumPerformers(), 0);
        // Exact equality, with no tolerance: the text must bring back the same floats.
        EXPECT_EQ(form_pod_test::Positions(*b), form_pod_test::Positions(*a));
    }
    // The casts also check the order, since a form of another kind at this index would give null.
    auto readLine = std::dynamic_pointer_cast<FormLine>(read.GetForm(0));
    ASSERT_TRUE(readLine);
    EXPECT_EQ(readLine->GetPoint(1), VECTOR2(3, 1));
    auto readCircle = std::dynamic_pointer_cast<FormCircle>(read.GetForm(1));
    ASSERT_TRUE(readCircle);
    EXPECT_EQ(readCircle->GetNumDots(), circle->GetNumDots());
    auto readClone = std::dynamic_pointer_cast<FormClone>(read.GetForm(2));
    ASSERT_TRUE(readClone);
    EXPECT_EQ(readClone->GetNumClones(), 3);
}

TEST(FormPod, DamagedFormsFilesThrow)
{
    zeq::test::LogCapture log;
    FormPod pod;
    pod.AddForm(form_pod_test::Line("Form 1 Set 1 Subset 0", {0, 0}, {3, 1}));
    const std::string text = form_pod_test::Write(pod);
    // The first text is cut in half. The other three share one header and end in -3, in 999999999
    // with nothing after it, and in 1 followed by 777.
    for (const std::string& damaged : {text.substr(0, text.size() / 2), std::string("22 serialization::archive 20 0 0 -3"),
                                       std::string("22 serialization::archive 20 0 0 999999999"),
                                       std::string("22 serialization::archive 20 0 0 1 777")})
    {
        // A fresh pod for each text, so that nothing left by a failed read can affect the next
        // one.
        FormPod read;
        EXPECT_ANY_THROW(form_pod_test::Read(damaged, read)) << damaged;
    }
}
