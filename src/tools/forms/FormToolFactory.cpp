/*
 * Turns a form tool's id into a new tool object or into its caption, through two separate switches
 * over the same six ids. A further form tool therefore needs a case in both, besides a place in
 * the header's id range.
 */
#include "tools/forms/FormToolFactory.h"

#include "tools/forms/ToolFormArc.h"
#include "tools/forms/ToolFormBezier.h"
#include "tools/forms/ToolFormBlock.h"
#include "tools/forms/ToolFormCircle.h"
#include "tools/forms/ToolFormClone.h"
#include "tools/forms/ToolFormLine.h"

Tool* FormToolFactory::Create(int id)
{
    switch (id)
    {
    case ToolFormBezier::kToolId:
        return new ToolFormBezier();
    case ToolFormLine::kToolId:
        return new ToolFormLine();
    case ToolFormCircle::kToolId:
        return new ToolFormCircle();
    case ToolFormBlock::kToolId:
        return new ToolFormBlock();
    case ToolFormArc::kToolId:
        return new ToolFormArc();
    case ToolFormClone::kToolId:
        return new ToolFormClone();
    // The range test in the header does not guard this call, so an unknown id ends here and the
    // caller has to check for null.
    default:
        return nullptr;
    }
}

wxString FormToolFactory::Caption(int id)
{
    switch (id)
    {
    case ToolFormBezier::kToolId:
        return "Curve Tool";
    case ToolFormLine::kToolId:
        return "Line Tool";
    case ToolFormCircle::kToolId:
        return "Circle Tool";
    case ToolFormBlock::kToolId:
        return "Block Tool";
    case ToolFormArc::kToolId:
        return "Arc Tool";
    case ToolFormClone::kToolId:
        return "Clone Tool";
    default:
        return wxString();
    }
}
