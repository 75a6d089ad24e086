// The 3D annotation export to VERDEX documents (see ann3d.h).
#include "host/ann3d/ann3d.h"

#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/attr/attr.h"
#include "host/csys/csys.h"
#include "host/disp/disp.h"
#include "host/display/view_store.h"
#include "host/feat/feat.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/testing.h"

namespace {

int& ann3d_inits() {
    static int n = 0;
    return n;
}
const HOST_reset_registration ann3d_registration{{"3D annotation export", HOST_RESET_service, nullptr,
                                                  [] { ann3d_inits() = 0; }}};

// A tag widened to pointer size: its low 32 bits, when the value holds
// nothing above them.
tag_t ann3d_tag(uintptr_t value) { return value > UINT32_MAX ? 0 : static_cast<tag_t>(value); }

template <class T>
T* ann3d_object(tag_t tag) {
    return OM_cast<T>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
}

bool ann3d_body_visible(tag_t body, tag_t view) {
    auto* b = ann3d_object<TRX::SolidBody>(body);
    auto* v = ann3d_object<TRX::DISPLAY::View>(view);
    if (!b || !v || !v->IsModelView() || v->OwningPart() != b->OwningPart()) return false;
    if (ES_is_blanked(body)) return false;
    LAYER_mask_s visible{}, selectable{};
    LAYER_ask_global_masks(&visible, &selectable);
    int layer = ES_ask_entity_layer(body);
    return layer >= 0 && layer <= DISP_max_layer && LAYER_set_of(visible)[static_cast<size_t>(layer)];
}

tag_t ann3d_model_view(tag_t part, const char* name) {
    tag_t v = name && *name ? ES_find_existing_view(part, name) : 0;
    auto* view = ann3d_object<TRX::DISPLAY::View>(v);
    return view && view->IsModelView() && view->OwningPart() == part ? v : 0;
}

const char* ann3d_kind(const TRX::ANNOT::Annotation& a) {
    if (a.type == 26) return "dimension";
    if (a.type == 158 || a.type == 248 || a.type == 254) return "tolerance";
    if (a.type != ANN_drafting_type) return nullptr;
    switch (a.subtype) {
        case 1: return "note";
        case 2: return "label";
        case 3: return "id_symbol";
        case 4: return "gdt_symbol";
        case 10: return "user_symbol";
        default: return nullptr;  // crosshatching and the like: no 3D annotation
    }
}

void ann3d_refer(pugi::xml_node into, tag_t part, const ANN_object_ref& ref) {
    if (ref.by_name) {
        pugi::xml_node r = into.append_child("refers");
        r.append_attribute("kind") = ref.ref.kind == KN::entity_face ? "face" : ref.ref.kind == KN::entity_edge ? "edge" : "body";
        r.append_attribute("body") = static_cast<unsigned long long>(ref.ref.body_pid);
        r.append_attribute("name") = ref.ref.name.c_str();
        return;
    }
    TRX::OM::Object* o = ref.tag ? TAG_ask_pointer_of_tag(ref.tag) : nullptr;
    if (!o || o->OwningPart() != part) return;
    pugi::xml_node r = into.append_child("refers");
    // A drafting curve: its view's persistent id and the curve's key.
    r.append_attribute("kind") = ref.by_key ? "drafting_curve" : "object";
    r.append_attribute("pid") = static_cast<unsigned long long>(o->PersistentId());
    if (ref.by_key) r.append_attribute("key") = ref.key.c_str();
}

void ann3d_point(pugi::xml_node n, const char* x, const char* y, const char* z, const double p[3]) {
    n.append_attribute(x) = p[0];
    n.append_attribute(y) = p[1];
    n.append_attribute(z) = p[2];
}

// An annotation's computed shape in model space, as the sheet draws it: its
// line blocks (kind 1 leader, 2 extension line, 3 dimension line, 4
// fold), arc blocks (centre, radius, angles turning from the plane's x
// axis u towards its y axis v), arrowheads (tip, direction, the settings'
// type, length and included angle) and where its text stands (its start on
// the baseline, and the baseline's direction when the text is turned).
// The shape lies in the annotation's plane: q = R p, so p = R^T q.
void ann3d_shape(pugi::xml_node into, const TRX::ANNOT::Annotation& a) {
    double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (a.matrix && TAG_ask_pointer_of_tag(a.matrix)) ES_ask_elements_of_matrix(a.matrix, rows);
    auto model = [&](const double q[3], double p[3]) {
        for (int j = 0; j < 3; ++j) p[j] = rows[j] * q[0] + rows[3 + j] * q[1] + rows[6 + j] * q[2];
    };
    const ANN_settings s = ANN_ask_object_settings(a.Tag());
    const double length = !a.real_params.empty() && a.real_params[ANN_real_arrow_length] > 0
                              ? a.real_params[ANN_real_arrow_length]
                              : s.reals[ANN_RSLOT_arrowhead_length];
    pugi::xml_node shape = into.append_child("shape");
    auto records = [&](const std::vector<ANN_component_data_s>& data) {
        for (const ANN_component_data_s& d : data) {
            double at[3], dir[3];
            model(d.anchor, at);
            model(d.direction, dir);
            if (d.data_kind == 1 || d.data_kind == 2) {
                pugi::xml_node r = shape.append_child("arrow");
                r.append_attribute("end") = d.data_kind == 1 ? "start" : "end";
                ann3d_point(r, "x", "y", "z", at);
                ann3d_point(r, "dx", "dy", "dz", dir);
                r.append_attribute("type") = s.ints[d.data_kind == 1 ? ANN_SLOT_first_arrow_type : ANN_SLOT_second_arrow_type];
                r.append_attribute("length") = length;
                r.append_attribute("angle") = s.reals[ANN_RSLOT_extra_value_1];
            } else if (d.data_kind == 3) {
                pugi::xml_node r = shape.append_child("text_place");
                ann3d_point(r, "x", "y", "z", at);
                if (std::hypot(d.direction[0], d.direction[1], d.direction[2]) > 0) ann3d_point(r, "dx", "dy", "dz", dir);
            }
        }
    };
    for (const ANN_line_block& b : a.lines) {
        pugi::xml_node l = shape.append_child("line");
        l.append_attribute("kind") = b.kind;
        double p0[3], p1[3];
        model(b.segment, p0);
        model(b.segment + 3, p1);
        ann3d_point(l, "x0", "y0", "z0", p0);
        ann3d_point(l, "x1", "y1", "z1", p1);
        records(b.data);
    }
    for (const ANN_arc_block& b : a.arcs) {
        pugi::xml_node c = shape.append_child("arc");
        c.append_attribute("kind") = b.kind;
        double centre[3];
        model(b.center, centre);
        ann3d_point(c, "x", "y", "z", centre);
        c.append_attribute("radius") = b.radius;
        c.append_attribute("start") = b.start_angle;
        c.append_attribute("end") = b.end_angle;
        ann3d_point(c, "ux", "uy", "uz", rows);
        ann3d_point(c, "vx", "vy", "vz", rows + 3);
        records(b.data);
    }
}

int ann3d_export(uintptr_t request_value, uintptr_t view_name_value, uintptr_t report_value) {
    auto* request = reinterpret_cast<const QVVERDEX_ANN3D_request_s*>(request_value);
    auto* view_name = reinterpret_cast<const char*>(view_name_value);
    auto** report = reinterpret_cast<char**>(report_value);
    if (report) *report = nullptr;
    if (!request) return ANN3D_bad_request;
    tag_t part = request->part;
    auto* p = ann3d_object<TRX::Part>(part);
    if (!p || !request->output_file || !*request->output_file) return ANN3D_bad_request;
    std::vector<tag_t> views;
    if (view_name && *view_name) {
        tag_t v = ann3d_model_view(part, view_name);
        if (!v) return ANN3D_no_view;
        views.push_back(v);
    }
    std::vector<tag_t> objects = OM_ask_part_objects(part);
    if (views.empty())
        for (tag_t t : objects)
            if (auto* v = ann3d_object<TRX::DISPLAY::View>(t); v && v->IsModelView()) views.push_back(t);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("verdex_ann3d");
    root.append_attribute("version") = 1;
    root.append_attribute("part") = p->file_name.c_str();
    std::ostringstream left_out;
    left_out.imbue(std::locale::classic());
    int left = 0;
    for (tag_t view : views) {
        pugi::xml_node v = root.append_child("view");
        v.append_attribute("name") = TAG_ask_pointer_of_tag(view)->Name().c_str();
        for (tag_t t : objects)
            if (ann3d_body_visible(t, view)) {
                pugi::xml_node b = v.append_child("body");
                b.append_attribute("pid") = static_cast<unsigned long long>(TAG_ask_pointer_of_tag(t)->PersistentId());
            }
    }
    for (tag_t t : objects) {
        auto* a = ann3d_object<TRX::ANNOT::Annotation>(t);
        if (!a) continue;
        tag_t view = ANN_resolve_ref(part, a->view);
        const char* kind = ann3d_kind(*a);
        auto* vo = ann3d_object<TRX::DISPLAY::View>(view);
        const char* why = !kind ? "no 3D annotation of its kind" : !vo || !vo->IsModelView() ? "not in a model view" : nullptr;
        if (why) {
            ++left;
            left_out << "annotation " << a->PersistentId() << ": " << why << "\n";
            continue;
        }
        pugi::xml_node v;
        for (pugi::xml_node n : root.children("view"))
            if (n.attribute("name").value() == vo->Name()) v = n;
        if (!v) continue;  // a view that was not asked for
        pugi::xml_node n = v.append_child("annotation");
        n.append_attribute("kind") = kind;
        n.append_attribute("pid") = static_cast<unsigned long long>(a->PersistentId());
        pugi::xml_node o = n.append_child("origin");
        o.append_attribute("x") = a->origin[0];
        o.append_attribute("y") = a->origin[1];
        o.append_attribute("z") = a->origin[2];
        for (const std::string& line : a->texts) n.append_child("text").text() = line.c_str();
        if (!a->lines.empty() || !a->arcs.empty()) ann3d_shape(n, *a);
        for (const ANN_association& as : a->associations) {
            ann3d_refer(n, part, as.object);
            ann3d_refer(n, part, as.object2);
        }
        for (const ANN_object_ref& r : a->associativity_objects) ann3d_refer(n, part, r);
    }
    if (!FS_may_replace_xml(request->output_file, "verdex_ann3d")) return ANN3D_not_written;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (FS_replace_file(request->output_file, out.str()) != 0) return ANN3D_not_written;
    if (left > 0 && report) *report = SM_string_copy(left_out.str().c_str());
    return left;
}

int ann3d_resolve_attribute(uintptr_t object, uintptr_t title) {
    tag_t t = ann3d_tag(object);
    const char* name = reinterpret_cast<const char*>(title);
    if (!t || !name || !TAG_ask_pointer_of_tag(t)) return 0;
    TRX::Attr::AttrVector elements;
    TRX::Attr::Desc desc;
    return TRX::Attr::GetUserAttribute(t, name, TRX::Attr::Any, &elements, &desc) ? 1 : 0;
}

bool ann3d_visible(uintptr_t body, uintptr_t view) { return ann3d_body_visible(ann3d_tag(body), ann3d_tag(view)); }

bool ann3d_visible_of_name(uintptr_t body, uintptr_t view_name) {
    auto* b = ann3d_object<TRX::SolidBody>(ann3d_tag(body));
    if (!b) return false;
    return ann3d_body_visible(b->Tag(), ann3d_model_view(b->OwningPart(), reinterpret_cast<const char*>(view_name)));
}

}  // namespace

void QVVERDEX_ANN3D_init() { ++ann3d_inits(); }

const QVVERDEX_ANN3D_vtbl_s* QVVERDEX_ANN3D_ask_pvtbl() {
    static const QVVERDEX_ANN3D_vtbl_s table{nullptr, nullptr, nullptr, nullptr, nullptr, ann3d_export,
                                             nullptr, ann3d_resolve_attribute, ann3d_visible, ann3d_visible_of_name};
    return &table;
}

int HOST_TEST_ann3d_init_count() { return ann3d_inits(); }
