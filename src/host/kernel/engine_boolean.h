// The one door to the engine's booleans (the kernel's own header, like
// engine.h): every fuse, cut, common, section and split that the kernel
// runs is made here, so that each runs the same way.
//
//   - non-destructive: the inputs are bodies that undo snapshots, caches
//     and earlier results share; the engine must leave them as they are;
//   - its history filled, so that names follow what it did;
//   - single-threaded (the kernel starts no thread: the transmit reader
//     forks);
//   - its fuzzy value when one is given.
//
// The operation comes back built: the caller reads IsDone or HasErrors,
// Shape, Modified, Generated, IsDeleted and History, and its warnings as
// host codes through engine_warnings.  No other file of the kernel makes an
// engine boolean (tests/current/kernel_engine_boolean_test.cpp checks the
// sources).
#pragma once
#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <memory>
#include <vector>

namespace KN {

enum EngineBooleanKind { engine_fuse, engine_cut, engine_common, engine_section, engine_split };

struct EngineBooleanOptions {
    double fuzzy = 0;           // the engine's fuzzy value, 0 none
    bool approximate = false;   // a section: its curves approximated
    bool curves_on_1 = false;   // a section: its curves on the arguments' faces
    bool curves_on_2 = false;   // and on the tools'
};

// The arguments combined with the tools by `kind` (a split: the arguments
// split by the tools), built.
std::unique_ptr<BRepAlgoAPI_BuilderAlgo> engine_boolean(EngineBooleanKind kind, const TopTools_ListOfShape& arguments,
                                                        const TopTools_ListOfShape& tools,
                                                        const EngineBooleanOptions& options = {});
// The same of one argument and one tool.
std::unique_ptr<BRepAlgoAPI_BuilderAlgo> engine_boolean(EngineBooleanKind kind, const TopoDS_Shape& argument,
                                                        const TopoDS_Shape& tool,
                                                        const EngineBooleanOptions& options = {});
// True when the operation was built and gave a shape.
bool engine_boolean_done(BRepAlgoAPI_BuilderAlgo& op);
// The engine's warnings of a built operation as host codes (KN_WARN_tolerance).
std::vector<int> engine_warnings(const BRepAlgoAPI_BuilderAlgo& op);

}  // namespace KN
