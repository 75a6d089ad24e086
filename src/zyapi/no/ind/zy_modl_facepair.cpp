// Face pairs of midsurface features: made from two defining faces or from
// a selected face or sheet body, and read back.  The host's midsurface and
// face-pair services (host/feat/facepair.h) hold and build them; faces
// cross to them as kernel tags.
#include <vector>

#include "host/assy/assy.h"
#include "host/feat/facepair.h"
#include "host/om/om.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_modl.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace {

constexpr int facepair_ERR_not_midsurface = 1105004;
constexpr int facepair_ERR_first = 1105005;
constexpr int facepair_ERR_second = 1105006;
constexpr int facepair_ERR_third = 1105007;
constexpr int facepair_ERR_side_2 = 1105013;

// The earliest level takes no occurrence in place of an object.
bool facepair_refused_occ(tag_t tag) {
    return zy::level() == zy::Level::Earliest && tag && OCC_is_occurrence(tag);
}

// The object an occurrence stands for (the later levels take it).
tag_t facepair_proto(tag_t tag) { return tag && OCC_is_occurrence(tag) ? OCC_ask_prototype_of_occ(tag) : tag; }

// Each test is a yes or no: a host exception while testing is a no.
template <class F>
bool facepair_test(F test) {
    try {
        return test();
    } catch (...) {
        return false;
    }
}

bool facepair_is_face(tag_t tag) {
    return facepair_test([&] { return !facepair_refused_occ(tag) && is_solid(tag, TOPO_face_subtype); });
}

bool facepair_is_sheet(tag_t tag) {
    return facepair_test([&] {
        if (facepair_refused_occ(tag) || !is_solid(tag, kBodySubtype)) return false;
        int type = 0;
        if (ZY_MODL_ask_body_type(tag, &type) != 0 || type != 5602) return false;
        return !MIDSRF_midsurface_is_a(facepair_proto(tag));
    });
}

// The side test: a list of at least one item, every item an object that
// the midsurface accepts.
bool facepair_side_ok(const TRX::OM::Object* midsurface, zy_list_p_t list, std::vector<tag_t>* items) {
    return facepair_test([&] {
        int count = 0;
        if (ZY_MODL_ask_list_count(list, &count) != 0 || count < 1) return false;
        for (int i = 0; i < count; ++i) {
            tag_t item = 0;
            if (ZY_MODL_ask_list_item(list, i, &item) != 0 || !TAG_ask_pointer_of_tag(item)) return false;
            if (facepair_refused_occ(item) || MIDSRF_check_face(midsurface, facepair_proto(item)) != 0) return false;
            items->push_back(item);
        }
        return true;
    });
}

// The kernel entity of an object (0 where there is none).
int facepair_kernel(tag_t tag) { return tag ? TOPO_ask_kernel_tag(facepair_proto(tag)) : 0; }
std::vector<int> facepair_kernels(const std::vector<tag_t>& tags) {
    std::vector<int> out;
    for (tag_t t : tags) out.push_back(facepair_kernel(t));
    return out;
}
tag_t facepair_tag(int kernel) { return kernel ? TOPO_ask_object_of_kernel_tag(kernel) : 0; }

// Steps shared by both creations: the tag of the builder's record, then
// the record added to the midsurface.
int facepair_finish(TRX::OM::Object* midsurface, TRX::FEATURE_RECORD* record, int status, zy_tag_t* feature) {
    if (!record) return status;  // the builder failed: nothing to add
    *feature = CM_ask_eid_of_object(record);
    MIDSRF_add_facepair_frec(midsurface, record, &status);
    return status;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_cre_def_facepair_feat(zy_tag_t midsurface, zy_tag_t face_1, zy_tag_t face_2,
                                              zy_list_p_t side_1, zy_list_p_t side_2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_cre_def_facepair_feat");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 6);
    ZY_TRY {
        TRX::OM::Object* m = TAG_ask_pointer_of_tag(midsurface);
        if (!facepair_test([&] { return MIDSRF_is_a(m); })) return facepair_ERR_not_midsurface;
        if (!facepair_is_face(face_1)) return facepair_ERR_first;
        if (!facepair_is_face(face_2)) return facepair_ERR_second;
        std::vector<tag_t> s1, s2;
        if (!facepair_side_ok(m, side_1, &s1)) return facepair_ERR_third;
        if (!facepair_side_ok(m, side_2, &s2)) return facepair_ERR_side_2;
        const int k1 = facepair_kernel(face_1), k2 = facepair_kernel(face_2);
        if (!k1 && !k2) return facepair_ERR_first;
        TRX::FEATURE_RECORD* record = nullptr;
        int status = 0;
        FACEPAIR_DEF_create_frec(facepair_kernels(s1), facepair_kernels(s2), k1, k2, MIDSRF_ask_create_method(m),
                                 &record, &status);
        return facepair_finish(m, record, status, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_cre_sel_facepair_feat(zy_tag_t midsurface, zy_tag_t selection, zy_list_p_t side_1,
                                              zy_list_p_t side_2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_cre_sel_facepair_feat");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 5);
    ZY_TRY {
        TRX::OM::Object* m = TAG_ask_pointer_of_tag(midsurface);
        if (!facepair_test([&] { return MIDSRF_is_a(m); })) return facepair_ERR_not_midsurface;
        const bool is_sheet = facepair_is_sheet(selection);
        const bool is_face = !is_sheet && facepair_is_face(selection);
        if (!is_sheet && !is_face) return facepair_ERR_first;
        std::vector<tag_t> s1, s2;
        if (!facepair_side_ok(m, side_1, &s1)) return facepair_ERR_second;
        if (!facepair_side_ok(m, side_2, &s2)) return facepair_ERR_third;
        const int sheet = is_sheet ? facepair_kernel(selection) : 0;
        const int face = is_face ? facepair_kernel(selection) : 0;
        if (!sheet && !face) return facepair_ERR_first;
        TRX::FEATURE_RECORD* record = nullptr;
        int status = 0;
        FACEPAIR_SEL_create_frec(facepair_kernels(s1), facepair_kernels(s2), face, sheet, &record, &status);
        return facepair_finish(m, record, status, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_facepair_parms(zy_tag_t feature, int* pair_data, void* /*reserved*/, zy_tag_t* entity_1,
                                           zy_tag_t* entity_2, zy_tag_t* entity_3, zy_list_p_t* side_1,
                                           zy_list_p_t* side_2, zy_tag_t* midsurface_entity) {
    ZY_TRACE("ZY_MODL_ask_facepair_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(entity_1 != nullptr, 4);
    ZY_CHECK_ARG(entity_2 != nullptr, 5);
    ZY_CHECK_ARG(entity_3 != nullptr, 6);
    ZY_CHECK_ARG(side_1 != nullptr, 7);
    ZY_CHECK_ARG(side_2 != nullptr, 8);
    ZY_CHECK_ARG(midsurface_entity != nullptr, 9);
    ZY_TRY {
        const auto* f = OM_cast<TRX::FEATURE_RECORD>(TAG_ask_pointer_of_tag(feature));
        if (!f || !facepair_test([&] { return FACEPAIR_is_a(f); })) return facepair_ERR_not_midsurface;
        int kind = 0, k1 = 0, k2 = 0, k3 = 0, mid = 0;
        std::vector<int> l1, l2;
        FACEPAIR_ask_facepair_data(f, &kind, &k1, &k2, &l1, &l2, &k3);
        FACEPAIR_ask_midsurface(f, &mid);
        // Each side stops at its first entry that holds no entity.
        auto tags_of = [](const std::vector<int>& kernels) {
            std::vector<tag_t> tags;
            for (int k : kernels) {
                if (!k) break;
                if (tag_t t = facepair_tag(k)) tags.push_back(t);
            }
            return tags;
        };
        zy_list_p_t a = list_of(tags_of(l1));
        zy_list_p_t b = nullptr;
        try {
            b = list_of(tags_of(l2));
        } catch (...) {
            ZY_MODL_delete_list(&a);
            throw;
        }
        if (pair_data) *pair_data = kind;
        *entity_3 = facepair_tag(k3);
        *entity_1 = facepair_tag(k1);
        *entity_2 = facepair_tag(k2);
        *side_1 = a;
        *side_2 = b;
        *midsurface_entity = facepair_tag(mid);
        return 0;
    }
    ZY_CATCH;
}
