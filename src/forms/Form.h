// The form base: a line, arc, circle, block, curve or clone of performers' dots. Subsets hold their
// forms through shared pointers of this class.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/VECTOR3.h"

namespace boost::archive
{
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

class Performer;

class Form
{
public:
    virtual ~Form() = default;

    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    virtual void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator);
    virtual std::shared_ptr<Form> Clone();
    virtual void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version);

    int GetNumPerformers() const;
    void RemoveAllPerformers(bool notify);

    // Performer a stands on this form; b takes a's dot (and a b's, when b stands here too). True
    // only when both stood on this form.
    bool SwapPerformerOnDot(std::shared_ptr<Performer> a, std::shared_ptr<Performer> b);
    // Chooses the run of dots that would take count performers near the point; out receives the
    // position of the dot nearest to the point.
    virtual void FindInsertRange(VECTOR3& out, const VECTOR3& point, int count);
    bool IsSelectingDots() const;
    virtual void BeginDotSelection();
    virtual void EndDotSelection();

    // Reads the form number, set and subset from a name "Form n Set s Subset ss" (or a bull-pen
    // row's "BullPen n Set s Subset ss"); false, and the outputs untouched, for any other name.
    static bool ParseFormName(const std::string& name, int* set, int* subset, int* formNumber);
    // Reads a form kind name and the form; the class version is the holding subset's.
    static std::shared_ptr<Form> LoadThisForm(boost::archive::text_iarchive& ar, unsigned int version);
    // Creates and reads the form named by the object's "type"; empty for an unknown kind.
    static std::shared_ptr<Form> ImportThisFormRapid(const zeq::json::Value& object);
};

using FormList = std::vector<std::shared_ptr<Form>>;
