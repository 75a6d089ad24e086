// The 3D annotation export to VERDEX documents (see ann3d.h).
#include "host/ann3d/ann3d.h"

#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/attr/attr.h"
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
        for (const ANN_association& as : a->associations) {
            ann3d_refer(n, part, as.object);
            ann3d_refer(n, part, as.object2);
        }
        for (const ANN_object_ref& r : a->associativity_objects) ann3d_refer(n, part, r);
    }
    if (!FS_may_replace_xml(request->output_file, "verdex_ann3d")) return ANN3D_not_written;
    std::ostringstream out;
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
