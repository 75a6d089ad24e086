// Dimension sets: chains and baselines made of the host's horizontal and
// vertical dimension factories, their offset, their members and the set
// of a member (include/zy_drf_dimension_set.h).
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "host/annot/dimension_set.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_drf_dimension_set.h"
#include "zy_drf_internal.h"
#include "zy_frame.h"

namespace {

constexpr int dimension_set_null_objects = 1175002;
constexpr int dimension_set_null_tag = 1175005;
constexpr int dimension_set_not_set = 1175008;
constexpr int dimension_set_bad_count = 1175025;
constexpr int dimension_set_null_origin = 1175031;
constexpr int dimension_set_max_objects = ANN_max_associations + 1;

enum class DimensionSetKind { chain, baseline };

struct DimensionSetData {
    DIM_creation_data_s* data = DIM_alloc_creation_data();
    ~DimensionSetData() { DIM_free_creation_data(data); }
};

// One record as a host associativity.
DIM_associativity_data_s dimension_set_assoc(const ZY_DRF_object_s& object) {
    ANN_ASSOC_object_s* host = zy::drf::cast_to_ann_object(object);
    DIM_associativity_data_s out;
    DIM_transfer_ann_assoc_to_associativity(host, &out);
    SM_free(host);
    return out;
}

int dimension_set_create(const char* name, DimensionSetKind kind, int direction, ZY_DRF_object_s* objects,
                         int num_objects, double origin[3], zy_tag_t* dimension_set) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    if (!origin) return dimension_set_null_origin;
    if (num_objects < 3 || num_objects > dimension_set_max_objects) return dimension_set_bad_count;
    if (!objects) return dimension_set_null_objects;
    ZY_CHECK_ARG(dimension_set != nullptr, 4);
    *dimension_set = NULL_TAG;
    tag_t made = 0;
    ZY_TRY {
        try {
            DimensionSetData d;
            TRX::ANNOT::DimensionSet* set = nullptr;
            for (int k = 1; k < num_objects; ++k) {
                const ZY_DRF_object_s& a = objects[kind == DimensionSetKind::chain ? k - 1 : 0];
                DIM_associativity_data_s first = dimension_set_assoc(a), second = dimension_set_assoc(objects[k]);
                if (k == 1) {
                    DIM_add_new_associativity(d.data, first);
                    DIM_add_new_associativity(d.data, second);
                    std::memcpy(d.data->origin, origin, sizeof d.data->origin);
                    set = kind == DimensionSetKind::chain
                              ? TRX::Annot::ChainDimensionFactory::create_chain(*d.data, direction)
                              : TRX::Annot::BaselineDimensionFactory::create_baseline(*d.data, direction);
                    made = set->Tag();
                } else {
                    DIM_replace_associativities(d.data, first, second);
                    set->AddMembers(*d.data, 1);
                }
            }
        } catch (...) {
            // A set refused part-way leaves nothing behind.
            if (made != 0) DIM_SET_delete_with_members(made);
            throw;
        }
        UPDATE_log_entity_to_update(made);
        UPDATE_do_update_no_message();
        *dimension_set = made;
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_DRF_create_horizontal_chain_dimension(ZY_DRF_object_s* objects, int num_objects, double origin[3],
                                                         zy_tag_t* dimension_set) {
    ZY_CLAIM("ZY_DRF_create_horizontal_chain_dimension");
    return dimension_set_create("ZY_DRF_create_horizontal_chain_dimension", DimensionSetKind::chain, 0, objects,
                                num_objects, origin, dimension_set);
}

ZY_API(cpe) int ZY_DRF_create_vertical_chain_dimension(ZY_DRF_object_s* objects, int num_objects, double origin[3],
                                                       zy_tag_t* dimension_set) {
    ZY_CLAIM("ZY_DRF_create_vertical_chain_dimension");
    return dimension_set_create("ZY_DRF_create_vertical_chain_dimension", DimensionSetKind::chain, 1, objects,
                                num_objects, origin, dimension_set);
}

ZY_API(cpe) int ZY_DRF_create_horizontal_baseline_dimension(ZY_DRF_object_s* objects, int num_objects,
                                                            double origin[3], zy_tag_t* dimension_set) {
    ZY_CLAIM("ZY_DRF_create_horizontal_baseline_dimension");
    return dimension_set_create("ZY_DRF_create_horizontal_baseline_dimension", DimensionSetKind::baseline, 0,
                                objects, num_objects, origin, dimension_set);
}

ZY_API(cpe) int ZY_DRF_create_vertical_baseline_dimension(ZY_DRF_object_s* objects, int num_objects,
                                                          double origin[3], zy_tag_t* dimension_set) {
    ZY_CLAIM("ZY_DRF_create_vertical_baseline_dimension");
    return dimension_set_create("ZY_DRF_create_vertical_baseline_dimension", DimensionSetKind::baseline, 1, objects,
                                num_objects, origin, dimension_set);
}

ZY_API(cpe) int ZY_DRF_ask_dimension_set_offset(zy_tag_t dimension, double* offset) {
    ZY_TRACE("ZY_DRF_ask_dimension_set_offset");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DIM_SET_is_dimension_set(dimension) && !DIM_SET_is_member_of_chain_or_baseline(dimension))
            return zy::arg_code(1);
        if (!offset) return zy::arg_code(2);
        if (DIM_CHAIN_is_chain_dimension(dimension) || DIM_CHAIN_is_chain_sub_dimension(dimension))
            *offset = DIM_CHAIN_ask_offset_prefs(dimension);
        else if (DIM_BASELINE_is_baseline_dimension(dimension) || DIM_BASELINE_is_baseline_sub_dimension(dimension))
            *offset = DIM_BASELINE_ask_offset_prefs(dimension);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_dimension_set_offset(zy_tag_t dimension, double offset) {
    ZY_TRACE("ZY_DRF_set_dimension_set_offset");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DIM_SET_is_dimension_set(dimension) && !DIM_SET_is_member_of_chain_or_baseline(dimension))
            return zy::arg_code(1);
        if (!std::isfinite(offset)) return zy::arg_code(2);
        if (DIM_CHAIN_is_chain_dimension(dimension) || DIM_CHAIN_is_chain_sub_dimension(dimension))
            DIM_CHAIN_set_offset_prefs(dimension, offset);
        else if (DIM_BASELINE_is_baseline_dimension(dimension) || DIM_BASELINE_is_baseline_sub_dimension(dimension))
            DIM_BASELINE_set_offset_prefs(dimension, offset);
        else
            return 0;
        UPDATE_log_entity_to_update(dimension);
        UPDATE_do_update_no_message();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_dimensions_of_set(zy_tag_t dimension_set, zy_tag_t** dimensions, int* num_dimensions) {
    ZY_TRACE("ZY_DRF_ask_dimensions_of_set");
    if (dimension_set == NULL_TAG) return dimension_set_null_tag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dimensions != nullptr, 2);
    ZY_CHECK_ARG(num_dimensions != nullptr, 3);
    *dimensions = nullptr;
    *num_dimensions = 0;
    ZY_TRY {
        if (!DIM_SET_is_dimension_set(dimension_set)) return dimension_set_not_set;
        const std::vector<tag_t> members = DIM_SET_ask_dimensions(dimension_set);
        zy_tag_t* out = zy::drf::alloc_zeroed<zy_tag_t>(members.size());
        for (size_t i = 0; i < members.size(); ++i) out[i] = members[i];
        *dimensions = out;
        *num_dimensions = static_cast<int>(members.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_ask_set_of_dimension(zy_tag_t dimension, zy_tag_t* dimension_set) {
    ZY_TRACE("ZY_DRF_ask_set_of_dimension");
    if (dimension == NULL_TAG) return dimension_set_null_tag;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dimension_set != nullptr, 2);
    ZY_TRY {
        if (!DIM_SET_is_member_of_chain_or_baseline(dimension)) return dimension_set_not_set;
        if (tag_t chain = DIM_CHAIN_ask_chain_dimension(dimension))
            *dimension_set = chain;
        else if (tag_t baseline = DIM_BASELINE_ask_baseline_dimension(dimension))
            *dimension_set = baseline;
        return 0;
    }
    ZY_CATCH;
}
