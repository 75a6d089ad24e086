// Inside the kernel only: the engine's objects behind the kernel's handles,
// for the kernel's .cpp files that work on more than one kind of handle.
#pragma once
#include <Geom_Curve.hxx>
#include <TopoDS_Shape.hxx>

#include "host/kernel/kernel.h"

namespace KN {
// The engine's shape of a body (raises for a null body).
const TopoDS_Shape& engine_shape(const Body& body);
// A kernel body over the engine's shape.
Body engine_body(TopoDS_Shape shape);
// A kernel curve over the engine's curve.
Curve engine_curve(Handle(Geom_Curve) curve);
// The engine's curve of a kernel curve (raises for a null curve).
const Handle(Geom_Curve)& engine_curve_of(const Curve& curve);
}  // namespace KN
