// Render sets: named objects of a part (entity type 130) that give chosen
// solids, or the components of component sets, hidden-line settings of
// their own in the member views that use the set; and silhouettes, the
// outline curves of a view's projection, by the face they outline.
//
// A member view that uses render sets (VIEW_set_render_sets) draws the
// curves of a set's bodies with the set's settings in place of its own:
// hidden lines shown or not, the hidden and visible lines' colour, font
// and width (0 and -1: the view's).  docs/host/drafting.md, "Render sets
// and silhouettes".
#pragma once
#include <vector>

#include "host/om/om.h"

constexpr int RENDER_SET_type = 130;

namespace TRX {

class RENDER_SET : public OM::Object {
    TRX_OM_CLASS(RENDER_SET, OM::Object)
public:
    int EntityType() const override { return RENDER_SET_type; }
    bool hidden_line = true;
    int hidden_color = 0, hidden_font = 0, hidden_width = 0;
    bool edge_hiding_edge = true;
    int visible_color = 0, visible_font = 0, visible_width = -1;
    bool ref_hidden_lines_only = false;
    bool edge_hidden_by_self = true;
    std::vector<tag_t> objects;  // bodies and component sets
    std::vector<uint64_t> object_pids;  // while loading

    // The settings, each by its own operation (noted for undo).
    void SetHiddenLine(bool on);
    void SetEdgeHidingEdge(bool on);
    void SetHiddenColor(int c);
    void SetHiddenFont(int f);
    void SetVisibleColor(int c);
    void SetVisibleFont(int f);
    void SetHiddenWidth(int w);
    void SetVisibleWidth(int w);
    void SetRefHiddenLinesOnly(bool on);
    void SetEdgeHiddenBySelf(bool on);
    // Its objects: set them (count, tags), or give them (the host's array,
    // the caller's; returns the count).
    void SetObjects(int count, const tag_t* tags);
    int AskObjects(tag_t** tags) const;
};

struct RENDER_SETFactory {
    // A new render set of `part` named `name` (checked by the caller).
    static RENDER_SET* object(tag_t part, const char* name);
};

}  // namespace TRX

// The render set of a tag (the deleted-tag or wrong-class error otherwise).
TRX::RENDER_SET* RENDER_SET__of_tag(tag_t tag);
// The render sets of a part, in creation order (the host's array, the
// caller's; returns the count).
int RENDER_SET_ask_sets_of_part(tag_t part, tag_t** sets);
// The render set of `part` named `name` (names compared upper-cased), 0
// for none.
tag_t RENDER_SET_find_by_name(tag_t part, const char* name);
// The render sets a member view uses (kept with the view), in order.
void VIEW_set_render_sets(tag_t view, int count, const tag_t* sets);
int VIEW_ask_render_sets(tag_t view, tag_t** sets);
std::vector<tag_t> VIEW__render_sets(tag_t view);
// The render set that governs a body as a view draws it (a body of the
// part, or a component body's occurrence): the first of the view's sets
// that holds it or a component set holding its component; null for none.
const TRX::RENDER_SET* VIEW__render_set_of_body(tag_t view, tag_t body);

// The view-display preferences new views take (1 hidden lines, 4 to 6 the
// hidden lines' colour, font and width, 7 edges hiding edges).
int VWDISP_ask_pref(int preference);
// The settings of a view, or with 0 those new views take.
bool VIEW_ask_ref_hidden_lines_only(tag_t view);
bool VIEW_ask_edge_hidden_by_self(tag_t view);

// --- Silhouettes -----------------------------------------------------------------------

// Whether a curve is a silhouette: a drafting curve of a member view that
// is the outline of a curved face.
bool SL_is_curve_a_sil(tag_t curve);
// The face a silhouette outlines (0 when its body no longer has it).
tag_t SL_ask_face(tag_t curve);
// The silhouettes of a body, or of a face, in a member view (the host's
// array, the caller's; returns the count).
int SL_ask_sil_crvs_of_body_in_view(tag_t view, tag_t body, tag_t** curves);
int SL_ask_curves_of_face_in_view(tag_t face, tag_t view, tag_t** curves);
