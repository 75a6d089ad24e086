// Beads' combination with their target (bead.h).
#include "host/kernel/bead.h"

#include <BRepTools_History.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>

#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {
TopTools_ListOfShape bead_list(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    TopTools_ListOfShape l;
    l.Append(a);
    l.Append(b);
    return l;
}
}  // namespace

Result bead_combine(const Body& target, const Body& outer, const Body* inner, bool rise, const Options& options) {
    return guarded("bead", [&] {
        const TopoDS_Shape& a = engine_shape(target);
        const TopoDS_Shape& o = engine_shape(outer);
        EngineBooleanOptions eo;
        eo.fuzzy = options.fuzzy;
        const auto first = engine_boolean(rise ? engine_fuse : engine_cut, a, o, eo);
        if (!engine_boolean_done(*first))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the bead does not combine with its body");
        BRepTools_History history(bead_list(a, o), *first);
        TopoDS_Shape shape = first->Shape();
        std::vector<int> warnings = engine_warnings(*first);
        std::unique_ptr<BRepAlgoAPI_BuilderAlgo> second;
        if (inner) {
            const TopoDS_Shape& i = engine_shape(*inner);
            second = engine_boolean(rise ? engine_cut : engine_fuse, shape, i, eo);
            if (!engine_boolean_done(*second))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the bead's opposite wall does not combine");
            history.Merge(BRepTools_History(bead_list(shape, i), *second));
            shape = second->Shape();
            for (int w : engine_warnings(*second)) warnings.push_back(w);
        }
        Result r;
        for (TopExp_Explorer x(shape, TopAbs_SOLID); x.More(); x.Next()) r.bodies.push_back(engine_body(x.Current()));
        if (r.bodies.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "nothing of the body is left");
        r.body = engine_body(shape);
        r.inputs.push_back(history_of(history, target, r.body));
        r.inputs.push_back(history_of(history, outer, r.body));
        if (inner) r.inputs.push_back(history_of(history, *inner, r.body));
        r.warnings = warnings;
        return r;
    });
}

}  // namespace KN
