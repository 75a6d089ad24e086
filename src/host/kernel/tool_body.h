// A body the kernel builds only as a tool of one operation and never hands
// out (a half-space that cuts a section): it may reach past the engine's
// range, which every made body may not (engine_body).
#pragma once
#include <TopoDS_Shape.hxx>

#include "host/kernel/bodies.h"

namespace KN {

Body engine_tool_body(TopoDS_Shape shape);

}  // namespace KN
