// View-dependent edits (vde.h).
#include "host/display/vde.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/curve/curve.h"
#include "host/display/display_list.h"
#include "host/display/view_store.h"
#include "host/drafting/break_region.h"
#include "host/drafting/drafting.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/rm/rm.h"

using TRX::DISPLAY::View;

namespace {

const char kVdeKey[] = "view edits";
constexpr int32_t kVdeVersion = 1;
constexpr int32_t kVdeMaxRecords = 1000000;
constexpr double kVdeZeroTol = 1e-9;
constexpr int kVdeKindViewObject = 4;

struct VdeRecord {
    uint64_t view_pid;
    int kind;  // ES_VDE_kind_erase, _modify, _edit or kVdeKindViewObject
    ES_VDE_edit_s edit;
};

std::vector<VdeRecord> vde_read(const TRX::OM::Object& o) {
    std::vector<VdeRecord> out;
    const std::string* b = o.Extra(kVdeKey);
    if (!b) return out;
    try {
        PART_STORE::Reader in(b->data(), b->size());
        if (in.GetI32() != kVdeVersion) return out;
        int32_t n = in.GetI32();
        if (n < 0 || n > kVdeMaxRecords) return {};
        for (int32_t i = 0; i < n; ++i) {
            VdeRecord r{};
            r.view_pid = static_cast<uint64_t>(in.GetI64());
            r.kind = in.GetI32();
            r.edit.start = in.GetF64();
            r.edit.end = in.GetF64();
            r.edit.color = in.GetI32();
            r.edit.font = in.GetI32();
            r.edit.width = in.GetI32();
            r.edit.type = in.GetI32();
            out.push_back(r);
        }
    } catch (const std::exception&) {
        return {};  // unreadable records show the object as the model has it
    }
    return out;
}

void vde_write(TRX::OM::Object* o, const std::vector<VdeRecord>& records) {
    OM_note_modify(o);
    if (records.empty()) {
        o->SetExtra(kVdeKey, std::string());
    } else {
        PART_STORE::Writer out(o->OwningPart());
        out.PutI32(kVdeVersion);
        out.PutI32(static_cast<int32_t>(records.size()));
        for (const VdeRecord& r : records) {
            out.PutI64(static_cast<int64_t>(r.view_pid));
            out.PutI32(r.kind);
            out.PutF64(r.edit.start);
            out.PutF64(r.edit.end);
            out.PutI32(r.edit.color);
            out.PutI32(r.edit.font);
            out.PutI32(r.edit.width);
            out.PutI32(r.edit.type);
        }
        o->SetExtra(kVdeKey, out.Bytes());
    }
    DSS_LIST_mark_view(0);
}

TRX::OM::Object* vde_object(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "object");
    return o;
}

uint64_t vde_pid_of_view(tag_t view) { return VIEW__view_of_tag(view)->PersistentId(); }

// The live view of the object's part with that persistent id.
tag_t vde_view_of_pid(const TRX::OM::Object& o, uint64_t pid) {
    for (tag_t t : OM_ask_part_objects(o.OwningPart())) {
        const auto* v = OM_cast<View>(TAG_ask_pointer_of_tag(t));
        if (v && v->PersistentId() == pid) return t;
    }
    return 0;
}

// Removes the records of `kind` (all for ES_VDE_kind_all, view objects
// never) in the view; true when there were any.
bool vde_remove(tag_t object, int kind, tag_t view) {
    TRX::OM::Object* o = vde_object(object);
    std::vector<VdeRecord> rs = vde_read(*o);
    uint64_t pid = vde_pid_of_view(view);
    auto gone = [&](const VdeRecord& r) {
        return r.view_pid == pid && r.kind != kVdeKindViewObject && (kind == ES_VDE_kind_all || r.kind == kind);
    };
    size_t before = rs.size();
    rs.erase(std::remove_if(rs.begin(), rs.end(), gone), rs.end());
    if (rs.size() == before) return false;
    vde_write(o, rs);
    return true;
}

void vde_add(tag_t object, tag_t view, int kind, const ES_VDE_edit_s& edit) {
    TRX::OM::Object* o = vde_object(object);
    std::vector<VdeRecord> rs = vde_read(*o);
    rs.push_back({vde_pid_of_view(view), kind, edit});
    vde_write(o, rs);
}

bool vde_is_point_or_curve(tag_t object) {
    return RM_ask_entity_type(object) == 2 || CURVE_has_kernel_curve(object);
}

}  // namespace

std::vector<tag_t> ES_VDE_get_views(tag_t object, int) {
    HOST__check_fault("ES_VDE_get_views");
    const TRX::OM::Object* o = vde_object(object);
    std::vector<tag_t> out;
    std::vector<uint64_t> seen;
    for (const VdeRecord& r : vde_read(*o)) {
        if (std::find(seen.begin(), seen.end(), r.view_pid) != seen.end()) continue;
        seen.push_back(r.view_pid);
        if (tag_t v = vde_view_of_pid(*o, r.view_pid)) out.push_back(v);
    }
    return out;
}

std::vector<ES_VDE_edit_s> ES_VDE_get_edits_in_view(tag_t object, tag_t view, bool) {
    HOST__check_fault("ES_VDE_get_edits_in_view");
    uint64_t pid = vde_pid_of_view(view);
    std::vector<ES_VDE_edit_s> out;
    for (const VdeRecord& r : vde_read(*vde_object(object)))
        if (r.view_pid == pid) out.push_back(r.edit);
    return out;
}

bool RM_can_entity_be_view_dependent(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o && RM_is_type_displayable(o->EntityType()) && !OM_cast<View>(o);
}

double ES_VDE_ask_zero_param_tol() { return kVdeZeroTol; }

bool ES_VDE_remove(tag_t object, int kind, tag_t view) { return vde_remove(object, kind, view); }

bool ES_VDE_remove_entire(tag_t object, int kind, tag_t view, ES_VDE_redraw_fn redraw) {
    HOST__check_fault("ES_VDE_remove_entire");
    bool done = vde_remove(object, kind, view);
    if (done && redraw) redraw(object);
    return done;
}

bool ES_VDE_erase_entire(tag_t object, int, tag_t view, ES_VDE_redraw_fn redraw) {
    HOST__check_fault("ES_VDE_erase_entire");
    vde_add(object, view, ES_VDE_kind_erase, {0.0, 1.0, 0, 0, 0, 0});
    if (redraw) redraw(object);
    return true;
}

bool ES_VDE_modify_entire(tag_t object, tag_t view, const ES_VDE_edit_s& edit, int, ES_VDE_redraw_fn redraw) {
    HOST__check_fault("ES_VDE_modify_entire");
    vde_remove(object, ES_VDE_kind_modify, view);
    vde_add(object, view, ES_VDE_kind_modify, {0.0, 1.0, edit.color, edit.font, edit.width, 2});
    if (redraw) redraw(object);
    return true;
}

bool ES_VDE_insert(tag_t object, tag_t view, const ES_VDE_edit_s& edit, int) {
    HOST__check_fault("ES_VDE_insert");
    vde_add(object, view, ES_VDE_kind_edit, edit);
    return true;
}

bool ES_VIEW_remove_vmods_process(tag_t view, int, ES_VDE_redraw_fn redraw) {
    HOST__check_fault("ES_VIEW_remove_vmods_process");
    View* v = VIEW__view_of_tag(view);
    uint64_t pid = v->PersistentId();
    bool any = false;
    for (tag_t t : OM_ask_part_objects(v->OwningPart())) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || !o->Extra(kVdeKey)) continue;
        std::vector<VdeRecord> rs = vde_read(*o);
        size_t before = rs.size();
        rs.erase(std::remove_if(rs.begin(), rs.end(),
                                [&](const VdeRecord& r) { return r.view_pid == pid && r.kind != kVdeKindViewObject; }),
                 rs.end());
        if (rs.size() == before) continue;
        vde_write(o, rs);
        any = true;
        if (redraw) redraw(t);
    }
    return any;
}

tag_t VDE_ask_owning_view(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o || !o->Extra(kVdeKey)) return 0;
    for (const VdeRecord& r : vde_read(*o))
        if (r.kind == kVdeKindViewObject) return vde_view_of_pid(*o, r.view_pid);
    return 0;
}

bool VDE_convert_to_view_filter(tag_t view, tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!o || !v || o->OwningPart() != v->OwningPart()) return false;
    // A model view, a drawing's sheet or a member view of a drawing (a
    // break region draws with its view, and takes no objects of its own).
    const bool member = VIEW_is_drafting_member(view) && !VIEW_is_break_region(view);
    if (v->view_type != VIEW_type_model && v->view_type != VIEW_type_sheet && !member) return false;
    return vde_is_point_or_curve(object) && VDE_ask_owning_view(object) == 0;
}

void VDE_convert_to_view(tag_t view, tag_t object) {
    HOST__check_fault("VDE_convert_to_view");
    TRX::OM::Object* o = vde_object(object);
    uint64_t pid = vde_pid_of_view(view);
    // Its looks in other views no longer apply.
    std::vector<VdeRecord> rs = vde_read(*o);
    rs.erase(std::remove_if(rs.begin(), rs.end(), [&](const VdeRecord& r) { return r.view_pid != pid; }), rs.end());
    rs.push_back({pid, kVdeKindViewObject, {0.0, 1.0, 0, 0, 0, -1}});
    vde_write(o, rs);
}

void ES_VDE_copy_records(tag_t from, tag_t to, const std::vector<std::pair<tag_t, tag_t>>& views) {
    const TRX::OM::Object* f = vde_object(from);
    TRX::OM::Object* t = vde_object(to);
    std::vector<VdeRecord> out;
    const std::vector<VdeRecord> rs = vde_read(*f);
    for (const auto& [source, target] : views) {
        const uint64_t from_pid = vde_pid_of_view(source), to_pid = vde_pid_of_view(target);
        for (VdeRecord r : rs)
            if (r.view_pid == from_pid) {
                r.view_pid = to_pid;
                out.push_back(r);
            }
    }
    if (!out.empty() || t->Extra(kVdeKey)) vde_write(t, out);
}

bool ES_VDG_is_dependent(tag_t object) { return VDE_ask_owning_view(object) != 0; }

std::vector<tag_t> VDE_ask_view_objects(tag_t view) {
    const uint64_t pid = vde_pid_of_view(view);
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(TAG_ask_pointer_of_tag(view)->OwningPart())) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o || !o->Extra(kVdeKey) || !vde_is_point_or_curve(t)) continue;
        for (const VdeRecord& r : vde_read(*o))
            if (r.kind == kVdeKindViewObject && r.view_pid == pid) {
                out.push_back(t);
                break;
            }
    }
    return out;
}

void ES_VDG_make_dependent(tag_t object, tag_t view) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    if (!v || v->OwningPart() != o->OwningPart())
        ERROR_raise("vde", __LINE__, DISPLAY_ERR_not_a_view, "%u is no view of the object's part", view);
    if (!vde_is_point_or_curve(object) || VDE_ask_owning_view(object) != 0)
        ERROR_raise("vde", __LINE__, OM_ERR_bad_object, "%u cannot become a view's object", object);
    VDE_convert_to_view(view, object);
}

bool VDE_convert_to_model_filter(tag_t view, tag_t object) {
    return view && TAG_ask_pointer_of_tag(view) && VDE_ask_owning_view(object) == view;
}

void VDE_convert_to_model(tag_t view, tag_t object) {
    HOST__check_fault("VDE_convert_to_model");
    TRX::OM::Object* o = vde_object(object);
    uint64_t pid = vde_pid_of_view(view);
    std::vector<VdeRecord> rs = vde_read(*o);
    rs.erase(std::remove_if(rs.begin(), rs.end(),
                            [&](const VdeRecord& r) { return r.view_pid == pid && r.kind == kVdeKindViewObject; }),
             rs.end());
    vde_write(o, rs);
}

bool VDE_is_visible_in_view(tag_t object, tag_t view) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    if (!o->Extra(kVdeKey)) return true;
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    uint64_t pid = v ? v->PersistentId() : 0;
    bool owned = false, mine = false;
    for (const VdeRecord& r : vde_read(*o)) {
        if (r.kind == kVdeKindViewObject && vde_view_of_pid(*o, r.view_pid)) {
            owned = true;
            mine = mine || r.view_pid == pid;
        }
        if (r.kind == ES_VDE_kind_erase && r.view_pid == pid) return false;
    }
    return !owned || mine;
}

bool ES_VDG_is_visible_in_view(tag_t object, tag_t view) { return VDE_is_visible_in_view(object, view); }

void VDE_ask_props_in_view(tag_t object, tag_t view, int* color, int* font, int* width) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    const View* v = OM_cast<View>(TAG_ask_pointer_of_tag(view));
    if (!o || !v || !o->Extra(kVdeKey)) return;
    for (const VdeRecord& r : vde_read(*o)) {
        if (r.kind != ES_VDE_kind_modify || r.view_pid != v->PersistentId()) continue;
        VDE_apply_edit_props(r.edit, color, font, width);
    }
}

void VDE_apply_edit_props(const ES_VDE_edit_s& edit, int* color, int* font, int* width) {
    // Colour -1, font 8 and width 3 keep the object's own.
    if (edit.color >= 1 && edit.color <= 216) *color = edit.color;
    if (edit.font >= 1 && edit.font <= 7) *font = edit.font;
    if (edit.width >= 0 && edit.width <= 2) *width = edit.width;
}
