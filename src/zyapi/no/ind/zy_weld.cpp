// Weld features: their location and queries, and the spot and seam weld
// information (include/zy_weld.h), over the host's weld layer
// (host/weld/weld_feature.h).  Output pointers the host writes to are
// checked after the positional checks of each export, with the code of
// their position, so that a null one is refused rather than written.
#include <cstring>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/topology.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/vemo/vemo.h"
#include "host/weld/weld.h"
#include "host/weld/weld_feature.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_retiring_internal.h"
#include "zy_weld.h"
#include "zy_weld_record.h"

namespace {

// Tags for the caller (ZY_free; null for none) and their count.
void weld_hand_out(const std::vector<tag_t>& tags, zy_tag_t** array, int* count) {
    *array = zy::make_tag_array(tags);
    *count = static_cast<int>(tags.size());
}

// --- Classification by type names ------------------------------------------------

const char* const weld_spot_names[] = {"SPOT_WELD",
                                       "WELD_SPOT",
                                       "ARC_SPOT_WELD",
                                       "DOLLOP",
                                       "DOLLOP_WELD",
                                       "CLINCH",
                                       "CLINCH_WELD",
                                       "SPOT_WELD_NON_ASSOCIATIVE",
                                       "ARC_SPOT_WELD_NON_ASSOCIATIVE",
                                       "DOLLOP_NON_ASSOCIATIVE",
                                       "DOLLOP_WELD_NON_ASSOCIATIVE",
                                       "CLINCH_NON_ASSOCIATIVE",
                                       "CLINCH_WELD_NON_ASSOCIATIVE"};
const char* const weld_spot_feature_names[] = {"RESISTANCE_SPOT_FEATURE", "ARC_SPOT_FEATURE", "CLINCH_FEATURE",
                                               "DOLLOP_FEATURE",          "WELDNUT_FEATURE",  "WELDSTUD_FEATURE"};
const char* const weld_seam_names[] = {"SEAM_WELD",          "BEAD",
                                       "BEAD_WELD",          "SEAM_WELD_NON_ASSOCIATIVE",
                                       "BEAD_NON_ASSOCIATIVE", "BEAD_WELD_NON_ASSOCIATIVE"};

template <size_t N>
bool weld_among(const std::string& name, const char* const (&names)[N]) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// The frozen test of the weld layer: 0 and the flag, or a code.
int weld_frozen(zy_tag_t weld, bool* frozen) {
    *frozen = false;
    if (!TAG_ask_pointer_of_tag(weld)) return OM_ERR_deleted_tag;
    if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
    *frozen = WELD_is_frozen(weld);
    return 0;
}

// The spot-weld check: 0 or 1105004.  Raises for a tag that names nothing.
int weld_check_spot(zy_tag_t weld) {
    if (weld == NULL_TAG) return zy::arg_code(1);
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    std::string name;
    const bool named = WELD_is_weld(weld) && WELD_ask_set_type_name(weld, &name);
    bool frozen = false;
    if (!named || weld_among(name, weld_spot_names)) {
        weld_frozen(weld, &frozen);
        return frozen ? zy::arg_code(1) : 0;
    }
    if (weld_among(name, weld_spot_feature_names) || name.find("CUSTOM") != std::string::npos)
        return weld_frozen(weld, &frozen);
    return zy::arg_code(1);
}

// The seam-weld check over the weld and the five out-pointers of the seam
// information: 0 or the code of the first failure.
int weld_check_seam(zy_tag_t weld, const void* const (&outs)[5]) {
    if (weld == NULL_TAG) return zy::arg_code(1);
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    FEAT_record* f = zy_ask_feature_of_eid(weld);
    if (f && !weld_among(f->AskTypeName(), weld_seam_names)) return zy::arg_code(1);
    bool frozen = false;
    weld_frozen(weld, &frozen);
    if (frozen) return zy::arg_code(1);
    for (int i = 0; i < 5; ++i)
        if (!outs[i]) return zy::arg_code(i + 2);
    return 0;
}

// --- Spots -------------------------------------------------------------------------

struct WeldSpot {
    tag_t body = 0;
    double point[3] = {0, 0, 0};
    double normal[3] = {0, 0, 0};
    tag_t faces[2] = {0, 0};
};

// The spots of a spot weld: each body's centre, the axis of its "top"
// face, and the joined face of each side nearest the centre.  A weld of
// another construction: WELD_ERR_not_a_weld.
std::vector<WeldSpot> weld_spots(zy_tag_t weld) {
    if (WELD_ask_construction(weld) != weld_spot)
        ERROR_raise("zy_weld", __LINE__, WELD_ERR_not_a_weld, "weld %u is no spot weld", weld);
    std::vector<WeldSpot> out;
    std::vector<tag_t> sides[2] = {WELD_ask_faces(weld, 0), WELD_ask_faces(weld, 1)};
    for (tag_t body : WELD_ask_bodies(weld)) {
        const KN::Body shape = FEAT_ask_body_shape(body);
        const TOPO_body& b = TOPO_ask_body(body);
        WeldSpot s;
        s.body = body;
        KN::centre_of_mass(shape, s.point);
        for (size_t i = 0; i < b.faces.size(); ++i) {
            const std::string name = TOPO_ask_name(b.faces[i]);
            if (name.size() > 4 && name.compare(name.size() - 4, 4, " top") == 0) {
                const KN::SurfaceData d = KN::face_surface(b.topology, static_cast<int>(i));
                std::memcpy(s.normal, d.direction, sizeof s.normal);
                break;
            }
        }
        for (int side = 0; side < 2; ++side) {
            double best = 0;
            for (tag_t face : sides[side]) {
                TOPO_entity e;
                if (!TOPO_ask_face(face, &e)) continue;
                const KN::FaceClosest c = KN::face_closest_point(e.topology, e.index, s.point, true, 1e-7);
                if (!s.faces[side] || c.distance < best) {
                    best = c.distance;
                    s.faces[side] = face;
                }
            }
        }
        out.push_back(s);
    }
    return out;
}

template <typename T>
T* weld_alloc_records(size_t n) {
    if (n == 0) return nullptr;
    auto* p = static_cast<T*>(SM_alloc(n * sizeof(T)));
    std::memset(p, 0, n * sizeof(T));
    return p;
}

// Arrays of tag arrays for the caller: one array per entry, then the
// counts.  Released by the caller with ZY_free, each then the outer ones.
void weld_hand_out_lists(const std::vector<std::vector<tag_t>>& lists, int** counts, zy_tag_t*** arrays) {
    *counts = nullptr;
    *arrays = nullptr;
    if (lists.empty()) return;
    *counts = weld_alloc_records<int>(lists.size());
    *arrays = weld_alloc_records<zy_tag_t*>(lists.size());
    for (size_t i = 0; i < lists.size(); ++i) {
        (*counts)[i] = static_cast<int>(lists[i].size());
        (*arrays)[i] = zy::make_tag_array(lists[i]);
    }
}

}  // namespace

int zy::weld_connected_parts_record(zy_tag_t weld, ZY_WELD_conn_parts_info_t* info) {
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
    ZY_WELD_conn_parts_info_t out;
    std::memset(&out, 0, sizeof out);
    for (tag_t b : WELD_ask_joined_bodies(weld)) {
        if (out.n_parts == ZY_WELD_MAX_CONN_PARTS) break;
        out.bodies[out.n_parts] = b;
        out.parts[out.n_parts] = TAG_ask_pointer_of_tag(b)->OwningPart();
        ++out.n_parts;
    }
    *info = out;
    return 0;
}

// --- Weld feature queries ------------------------------------------------------------

ZY_API(cpe) int ZY_WELD_locate_welds(zy_tag_t part, ZY_WELD_types_t types, int* count, zy_tag_t** welds) {
    zy::note_retiring_call("ZY_WELD_locate_welds");
    ZY_TRACE("ZY_WELD_locate_welds");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(welds != nullptr, 4);
    ZY_TRY {
        std::vector<tag_t> found;
        if (const int code = WELD_locate_welds(part, static_cast<int>(types), &found)) return code;
        weld_hand_out(found, welds, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_WELD_locate_welds2(zy_tag_t part, const uint8_t selectors[ZY_WELD_LOCATE_SELECTORS], int* count,
                                     zy_tag_t** welds) {
    zy::note_retiring_call("ZY_WELD_locate_welds2");
    ZY_TRACE("ZY_WELD_locate_welds2");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(selectors != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(welds != nullptr, 4);
    ZY_TRY {
        *count = 0;
        *welds = nullptr;
        // Each selected type in ascending order; a failing type leaves the
        // others' welds, and the last call's status is the result.
        std::vector<tag_t> all;
        int status = 0;
        for (int type = 0; type < ZY_WELD_LOCATE_SELECTORS; ++type) {
            if (!selectors[type]) continue;
            std::vector<tag_t> found;
            status = WELD_locate_welds2(part, type, &found);
            if (status == 0) all.insert(all.end(), found.begin(), found.end());
        }
        weld_hand_out(all, welds, count);
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_is_object_weld(zy_tag_t object, uint8_t* is_weld, zy_tag_t* weld) {
    ZY_TRACE("ZY_WELD_is_object_weld");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(weld != nullptr, 3);
    ZY_CHECK_ARG(is_weld != nullptr, 2);
    ZY_TRY {
        bool is = false;
        tag_t found = 0;
        if (const int code = WELD_is_object_weld_or_datum(true, object, &is, &found)) return code;
        *is_weld = is ? 1 : 0;
        *weld = found;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_body_id(zy_tag_t weld, zy_tag_t** bodies, int* count) {
    ZY_TRACE("ZY_WELD_ask_body_id");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(bodies != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        weld_hand_out(WELD_ask_bodies(weld), bodies, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_populate_attr_list(zy_tag_t weld, char*** strings, int* count) {
    ZY_TRACE("ZY_WELD_populate_attr_list");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(weld != NULL_TAG, 1);
    ZY_CHECK_ARG(strings != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        *strings = nullptr;
        *count = 0;
        const std::vector<tag_t> bodies = WELD_ask_bodies(weld);
        if (bodies.empty()) return 0;
        std::vector<std::string> found;
        if (const int code = WELD_populate_attr_strings(static_cast<int>(bodies.size()), bodies.data(), &found))
            return code;
        if (found.empty()) return 0;
        char** out = static_cast<char**>(SM_alloc(found.size() * sizeof(char*)));
        for (size_t i = 0; i < found.size(); ++i) out[i] = SM_string_copy(found[i].c_str());
        *strings = out;
        *count = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_linked_feat_source(zy_tag_t feature, zy_tag_t* source) {
    ZY_TRACE("ZY_WELD_ask_linked_feat_source");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(source != nullptr, 2);
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(feature)) TRX::OM::ThrowDeletedTagError(feature, "LinkedFeature");
        if (!VEMO_ask_link(feature)) return VEMO_ERR_not_a_link;
        *source = VEMO_ask_link_source_object(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_linked_face_parent(zy_tag_t face, zy_tag_t* parent) {
    ZY_TRACE("ZY_WELD_ask_linked_face_parent");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parent != nullptr, 2);
    ZY_TRY {
        *parent = NULL_TAG;
        // The source of the linked feature that made the face's body.
        tag_t found = 0;
        if (face != NULL_TAG && TAG_ask_pointer_of_tag(face)) {
            const tag_t body = TOPO_ask_body_of(face);
            if (FEAT_record* maker = body ? FEAT_ask_creator(body) : nullptr)
                if (VEMO_ask_link(maker->Tag())) found = VEMO_ask_link_source_object(maker->Tag());
        }
        *parent = found;
        return found != 0 && face != NULL_TAG ? 0 : zy::arg_code(1);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_guide_curves(zy_tag_t weld, int* count, zy_tag_t** curves) {
    if (count) *count = 0;
    if (curves) *curves = nullptr;
    ZY_TRACE("ZY_WELD_ask_guide_curves");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(curves != nullptr, 3);
    ZY_TRY {
        if (weld == NULL_TAG) return 0;
        if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
        if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
        // A fillet set: the edges of its body along the line its sides meet.
        if (WELD_ask_set_type(weld) == WELD_set_type_fillet || WELD_ask_construction(weld) == weld_fillet) {
            const std::vector<tag_t> root = WELD_ask_fillet_root_edges(weld);
            if (root.empty()) return WELD_ERR_no_guide;
            weld_hand_out(root, curves, count);
            return 0;
        }
        weld_hand_out(WELD_ask_guides(weld), curves, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_groove_or_edge_guide(zy_tag_t weld, zy_list_p_t* guides, zy_list_p_t* faces) {
    ZY_TRACE("ZY_WELD_ask_groove_or_edge_guide");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(guides != nullptr, 2);
    ZY_CHECK_ARG(faces != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> g = WELD_ask_guides(weld);
        std::vector<tag_t> f = WELD_ask_faces(weld, 0);
        const std::vector<tag_t> second = WELD_ask_faces(weld, 1);
        f.insert(f.end(), second.begin(), second.end());
        *guides = zy::make_object_list(g);
        *faces = zy::make_object_list(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t* info) {
    ZY_TRACE("ZY_WELD_ask_connected_parts");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY { return zy::weld_connected_parts_record(weld, info); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_number_of_welds(zy_tag_t weld, int* count) {
    ZY_TRACE("ZY_WELD_ask_number_of_welds");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        *count = WELD_ask_count(weld);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_spacing_of_welds(zy_tag_t weld, double* spacing) {
    ZY_TRACE("ZY_WELD_ask_spacing_of_welds");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(spacing != nullptr, 2);
    ZY_TRY {
        *spacing = WELD_ask_spacing(weld);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_segment_len_of_welds(zy_tag_t weld, double* length) {
    ZY_TRACE("ZY_WELD_ask_segment_len_of_welds");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(length != nullptr, 2);
    ZY_TRY {
        *length = WELD_ask_segment_length(weld);
        return 0;
    }
    ZY_CATCH;
}

// --- Spot and seam weld information -----------------------------------------------------

ZY_API(cpe) int ZY_WELD_ask_spot_face_data(zy_tag_t weld, int* n_spots, int* n_sides, ZY_WELD_spot_info_t** spots) {
    ZY_TRACE("ZY_WELD_ask_spot_face_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (const int code = weld_check_spot(weld)) return code;
        ZY_CHECK_ARG(n_spots != nullptr, 2);
        ZY_CHECK_ARG(n_sides != nullptr, 3);
        ZY_CHECK_ARG(spots != nullptr, 4);
        const std::vector<WeldSpot> found = weld_spots(weld);
        ZY_WELD_spot_info_t* out = weld_alloc_records<ZY_WELD_spot_info_t>(found.size());
        for (size_t i = 0; i < found.size(); ++i) {
            std::memcpy(out[i].point, found[i].point, sizeof out[i].point);
            std::memcpy(out[i].normal, found[i].normal, sizeof out[i].normal);
            out[i].faces[0] = found[i].faces[0];
            out[i].faces[1] = found[i].faces[1];
        }
        *n_spots = static_cast<int>(found.size());
        *n_sides = 2;
        *spots = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_spot_face_info(zy_tag_t weld, int* n_spots, int* n_faces, ZY_WELD_spot_data_t** spots) {
    ZY_TRACE("ZY_WELD_ask_spot_face_info");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (const int code = weld_check_spot(weld)) return code;
        ZY_CHECK_ARG(n_spots != nullptr, 2);
        ZY_CHECK_ARG(n_faces != nullptr, 3);
        ZY_CHECK_ARG(spots != nullptr, 4);
        const std::vector<WeldSpot> found = weld_spots(weld);
        ZY_WELD_spot_data_t* out = weld_alloc_records<ZY_WELD_spot_data_t>(found.size());
        int faces = 0;
        for (size_t i = 0; i < found.size(); ++i) {
            std::memcpy(out[i].point, found[i].point, sizeof out[i].point);
            std::memcpy(out[i].normal, found[i].normal, sizeof out[i].normal);
            const std::vector<tag_t>& f = TOPO_ask_body(found[i].body).faces;
            out[i].n_faces = static_cast<int>(f.size());
            out[i].faces = zy::make_tag_array(f);
            faces = out[i].n_faces;
        }
        *n_spots = static_cast<int>(found.size());
        *n_faces = faces;
        *spots = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_spot_weld_info(zy_tag_t weld, zy_tag_t* body, int* n_bodies, zy_tag_t** bodies,
                                           int* n_spots, int** n_faces, zy_tag_t*** faces) {
    ZY_TRACE("ZY_WELD_ask_spot_weld_info");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (const int code = weld_check_spot(weld)) return code;
        ZY_CHECK_ARG(body != nullptr, 2);
        ZY_CHECK_ARG(n_bodies != nullptr, 3);
        ZY_CHECK_ARG(bodies != nullptr, 4);
        ZY_CHECK_ARG(n_spots != nullptr, 5);
        ZY_CHECK_ARG(n_faces != nullptr, 6);
        ZY_CHECK_ARG(faces != nullptr, 7);
        const std::vector<WeldSpot> found = weld_spots(weld);
        std::vector<tag_t> all;
        std::vector<std::vector<tag_t>> joined;
        for (const WeldSpot& s : found) {
            all.push_back(s.body);
            joined.emplace_back();
            for (tag_t f : s.faces)
                if (f) joined.back().push_back(f);
        }
        *body = all.empty() ? NULL_TAG : all.front();
        weld_hand_out(all, bodies, n_bodies);
        *n_spots = static_cast<int>(found.size());
        weld_hand_out_lists(joined, n_faces, faces);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_ask_seam_weld_info(zy_tag_t weld, int* n_guides, zy_tag_t** guides, int* n_sides,
                                           int** n_faces, zy_tag_t*** faces) {
    ZY_TRACE("ZY_WELD_ask_seam_weld_info");
    ZY_CHECK_INIT();
    ZY_TRY {
        const void* const outs[5] = {n_guides, guides, n_sides, n_faces, faces};
        if (const int code = weld_check_seam(weld, outs)) return code;
        weld_hand_out(WELD_ask_guides(weld), guides, n_guides);
        *n_sides = 2;
        weld_hand_out_lists({WELD_ask_faces(weld, 0), WELD_ask_faces(weld, 1)}, n_faces, faces);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_free_spot_data(int count, ZY_WELD_spot_info_t** spots) {
    ZY_TRACE("ZY_WELD_free_spot_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_TRY {
        if (spots && *spots) {
            SM_free(*spots);
            *spots = nullptr;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_WELD_free_spot_info(int count, ZY_WELD_spot_data_t** spots) {
    ZY_TRACE("ZY_WELD_free_spot_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_TRY {
        if (spots && *spots) {
            for (int i = 0; i < count; ++i) SM_free((*spots)[i].faces);
            SM_free(*spots);
            *spots = nullptr;
        }
        return 0;
    }
    ZY_CATCH;
}
