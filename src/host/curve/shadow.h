// Silhouettes and shadows of solids in a view, their outline on a plane,
// and chains of curves simplified to lines and arcs.
//
// The view looks along minus its Z row; a perspective view looks from its
// eye point.  A silhouette is where a body's faces turn away from the
// viewer (KN::silhouette_curves along the view direction, or from the eye).
// Shadow curves are the pieces of the solids' edges and silhouettes whose
// projection along the view bounds the solids' shadow: each piece is
// sampled, and at each sample a ray along the view direction is cast just
// to either side of the piece's projection (KN::ray_hits); a sample bounds
// the shadow where exactly one side meets a solid.  Runs of bounding
// samples become pieces (their ends found by halving); of pieces whose
// projections coincide the one nearest the viewer is kept.  See
// docs/host/curve.md ("Silhouettes, shadows and outlines").
#pragma once
#include <vector>

#include "host/kernel/curves.h"
#include "host/om/om.h"

constexpr int SHADOW_ERR_no_solids = 671303;  // "No Solids Found"

// The direction a view looks along (unit), and whether it looks from an
// eye point (a perspective view), with that point.
void SHADOW_ask_view(tag_t view, double direction[3], bool* perspective, double eye[3]);
// The silhouette curves of a body seen in a view (kernel curves).
std::vector<KN::Curve> SHADOW_silhouette(tag_t body, tag_t view);
// The shadow curves of bodies seen along a direction (kernel curves).
std::vector<KN::Curve> SHADOW_curves(const std::vector<tag_t>& bodies, const double direction[3]);
// The bodies of a list that the work view shows (on its shown layers and
// not blanked); raises SHADOW_ERR_no_solids when there is none.
std::vector<tag_t> SHADOW_shown_bodies(const std::vector<tag_t>& bodies);
// Curves grouped into loops by their ends (within `tolerance`): closed
// loops first, then open chains, each in order along it.  Indices into
// `curves`.
std::vector<std::vector<int>> SHADOW_make_loops(const std::vector<KN::Curve>& curves, double tolerance,
                                                int* closed);
// Makes curves of the work part, each made an object of `view` (0: plain
// model curves).
std::vector<tag_t> SHADOW_make_curves(const std::vector<KN::Curve>& curves, tag_t view);
