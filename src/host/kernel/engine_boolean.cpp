// The one door to the engine's booleans (engine_boolean.h).
#include "host/kernel/engine_boolean.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>

#include "host/kernel/bodies.h"

namespace KN {

std::unique_ptr<BRepAlgoAPI_BuilderAlgo> engine_boolean(EngineBooleanKind kind, const TopTools_ListOfShape& arguments,
                                                        const TopTools_ListOfShape& tools,
                                                        const EngineBooleanOptions& options) {
    std::unique_ptr<BRepAlgoAPI_BuilderAlgo> op;
    switch (kind) {
        case engine_fuse: op.reset(new BRepAlgoAPI_Fuse); break;
        case engine_cut: op.reset(new BRepAlgoAPI_Cut); break;
        case engine_common: op.reset(new BRepAlgoAPI_Common); break;
        case engine_section: {
            auto* s = new BRepAlgoAPI_Section;
            s->Approximation(options.approximate);
            s->ComputePCurveOn1(options.curves_on_1);
            s->ComputePCurveOn2(options.curves_on_2);
            op.reset(s);
            break;
        }
        default: op.reset(new BRepAlgoAPI_Splitter); break;
    }
    op->SetArguments(arguments);
    if (kind == engine_split)
        static_cast<BRepAlgoAPI_Splitter&>(*op).SetTools(tools);
    else
        static_cast<BRepAlgoAPI_BooleanOperation&>(*op).SetTools(tools);
    // Inputs are shared with undo snapshots, caches and earlier results:
    // the engine must leave them as they are.
    op->SetNonDestructive(Standard_True);
    op->SetToFillHistory(Standard_True);
    op->SetRunParallel(Standard_False);
    if (options.fuzzy > 0) op->SetFuzzyValue(options.fuzzy);
    op->Build();
    return op;
}

std::unique_ptr<BRepAlgoAPI_BuilderAlgo> engine_boolean(EngineBooleanKind kind, const TopoDS_Shape& argument,
                                                        const TopoDS_Shape& tool, const EngineBooleanOptions& options) {
    TopTools_ListOfShape a, t;
    a.Append(argument);
    t.Append(tool);
    return engine_boolean(kind, a, t, options);
}

bool engine_boolean_done(BRepAlgoAPI_BuilderAlgo& op) { return op.IsDone() && !op.Shape().IsNull(); }

std::vector<int> engine_warnings(const BRepAlgoAPI_BuilderAlgo& op) {
    if (op.HasWarnings()) return {KN_WARN_tolerance};
    return {};
}

}  // namespace KN
