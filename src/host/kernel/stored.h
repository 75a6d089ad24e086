// Inside the kernel only: what kernel/validate.cpp gives the kernel's
// readers of stored geometry besides the checks declared in kernel.h.
#pragma once
#include <TopoDS_Shape.hxx>

#include <streambuf>

namespace KN {

// While one lives, whatever the engine writes to the standard streams
// (std::cout, std::cerr, std::clog) goes nowhere, and the engine's
// messenger has no printer (it has none from the kernel's load on).  Held
// around the engine's readers and checks of stored geometry: their
// complaints about a damaged file are the host's business, not the user
// program's output.  The host is single-threaded.
class EngineQuiet {
public:
    EngineQuiet();
    ~EngineQuiet();
    EngineQuiet(const EngineQuiet&) = delete;
    EngineQuiet& operator=(const EngineQuiet&) = delete;

private:
    std::streambuf* out_;
    std::streambuf* err_;
    std::streambuf* log_;
};

// The checks of a body the engine's reader made from bytes that passed
// check_stored_body: every face has its surface, every edge of a face that
// is not degenerate its curve and its curve on the face, and each shell of
// a solid is closed and its faces agree in orientation (the engine's
// checker of shells).  The cost grows with the body's faces and edges, never
// with anything else.  Raises KN_ERR_bad_data.  Skipped when the stored
// checks are off (the benchmark's reference).
void check_read_body(const TopoDS_Shape& shape);

}  // namespace KN
