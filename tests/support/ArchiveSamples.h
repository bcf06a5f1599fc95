// Realistic records of the drill model, built in code, and what a program does with a record it
// read: the damaged-input runs, the fuzz targets (as seeds) and the benchmarks share them.
#pragma once

#include "platform/Archive.h"
#include "platform/CreatedByArchive.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class Bezier;
class CountControl;
class DrillSet;
class FieldGeometry;
class Form;
class FormPod;
class MotionControl;
class Performer;
class ProductionInfo;

namespace zeq::test
{
template <class T>
std::string WriteObject(const T& object)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << object;
    }
    return out.str();
}

template <class T>
std::string WritePointer(const T* object)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << object;
    }
    return out.str();
}

// Reads what WriteObject and WritePointer wrote, as files are read.
template <class T>
void ReadObject(const std::string& text, T& object)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    *ar >> object;
}

// The object is taken as a reader takes it: it is freed with the pointer returned.
template <class T>
std::unique_ptr<T> ReadPointer(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    return CreatedByArchive::ReadOwned<T>(*ar);
}

// One count event of each kind at counts 0 to 7.
void FillCountControl(CountControl& control);
// A performer "7" over the first three sets, with groups and a full count control in each set.
std::shared_ptr<Performer> MakeRichPerformer();
// A fresh roster of three performers, two of them in the group "Brass", the first with count events.
void BuildRoster();
// Builds the roster, then gives each subset of set marks, notes, a print arrow and the group.
void FillSubsets(DrillSet& set);
// A 16-count set split at counts 6 and 10, filled as FillSubsets does.
void FillDrillSet(DrillSet& set);
// A path through seven points.
std::unique_ptr<Bezier> MakeBezier();
// One form of each outline kind, named; installs a snap function that keeps points as they are.
std::vector<std::shared_ptr<Form>> MakeForms();
// A forms file's holder with the forms MakeForms makes.
void FillFormPod(FormPod& pod);
// A show of three segments with titles, writers, music and drill paths; the second is current.
void FillProduction(ProductionInfo& info);
// A custom canvas with numbering, an explicit alignment and a bull pen of two rows of three new
// performers.
void FillField(FieldGeometry& field);

// Touch every object a record read holds, as the program does with it: copies, JSON, queries.
void UseCountControl(const CountControl& control);
void UseMotionControl(const MotionControl& control);
void UsePerformer(Performer& performer);
void UseDrillSet(const DrillSet& set);
void UseBezier(const Bezier& path);
void UseForm(Form& form);
void UseFormPod(const FormPod& pod);
void UseProduction(const ProductionInfo& info);
// Walks every grid line of both axes, reads a position, snaps a point and writes the field again.
void UseField(FieldGeometry& field);
} // namespace zeq::test
