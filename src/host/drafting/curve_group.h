// Drafting curve groups: groups (src/host/group/) of the drafting service's
// own kind, marked as such, that tie a drafted curve to the curves that
// stand for it in a view.
//
// Simplified curves: a drafting edge of a member view (a curve of its
// projection, DraftingCurve 3/9), or an edge of a solid as the view draws
// it, replaced by lines (and arcs) within the view's tolerance.  The new
// curves are view-dependent curves of the view; they and the drafted
// curve form a drafting curve group, which names the drafted curve by its
// view and key (so it outlives the view's recompute, save and reopen).
// The view no longer draws the drafted curve; it draws the group's curves.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "host/om/om.h"

// Whether a group is a drafting curve group.
bool CRVGRP_is_curve_group(tag_t group);
// The drafting curve group that holds a curve (0: none): one of its new
// curves, the drafting edge it stands for, or the edge of a solid.
tag_t CRVGRP_ask_group_of_curve(tag_t curve);
// The members of a group (the host's array, the caller's; returns the
// count): the drafting edges it stands for, as the view shows them now,
// then its new curves.  Raises for a tag that is no group.
int DEDGE_group_ask_members(tag_t group, tag_t** members);

// Whether a curve is a drafting edge (a curve of a member view's projection).
bool DEDGE_is_curve_a_dedge(tag_t curve);
// Simplifies the curves (drafting edges of `view`, or edges of solids the
// view draws) with lines only (`lines_only`) or lines and arcs; `count`
// and `made` get the new curves (the host's array, the caller's).  0, or
// non-zero when nothing was made: 1 a curve the view does not draw, 2 a
// curve simplified in the view already, 3 a curve shorter than the
// tolerance.
int CRVGRP_simplify_curves(tag_t view, bool lines_only, int n, const tag_t* curves, int* count, tag_t** made);
// A curve's simplification: its view (for an edge of a solid with `*view`
// 0, the first view that simplified it), the option, the tolerance and the
// new curves (count 0 and nothing else written for a curve not simplified).
void CRVGRP_simplified_ask_info(tag_t curve, tag_t* view, bool* lines_only, double* tolerance, int* count,
                                tag_t** curves);

// Inside the service: the keys of a view's drafting edges that simplified
// curves stand for, and those curves.
std::set<std::string> CRVGRP__simplified_keys(tag_t view);
std::vector<tag_t> CRVGRP__simplified_curves(tag_t view);
