// Component arrays: master-component arrays and instance-set arrays, their
// members, deletion, suppression and status.
#include <cstring>

#include "host/sm/sm.h"
#include "zy_assem_internal.h"

using namespace zy::assem;

namespace zy {
namespace assem {

zy_tag_t* terminated_copy(const tag_t* host, int count) {
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * static_cast<size_t>(count + 1)));
    if (count > 0) std::memcpy(out, host, sizeof(zy_tag_t) * static_cast<size_t>(count));
    out[count] = NULL_TAG;
    return out;
}

}  // namespace assem
}  // namespace zy

namespace {

// A part occurrence stands for its instance.
tag_t as_instance(zy_tag_t component) {
    if (component != NULL_TAG && OCC_is_part_occurrence(component)) return OCC_ask_instance_of_part_occ(component);
    return component;
}

// The array check: a live object of one of the four array classes.
void check_array(zy_tag_t array) {
    if (!ASSY_struct_is_a(array, ASSY_struct_class::array))
        ERROR_raise("zy_assem", __LINE__, ASSY_ERR_not_array, "tag %u is not a component array", array);
}
void check_kind(zy_tag_t array, ASSY_struct_class kind) {
    check_array(array);
    if (!ASSY_struct_is_a(array, kind))
        ERROR_raise("zy_assem", __LINE__, ASSY_ERR_wrong_array_kind, "array %u is not of the kind asked for", array);
}

// The members, ended by NULL_TAG.
void hand_out_members(zy_tag_t array, zy_tag_t** instances) {
    int count = 0;
    tag_t* members = ASSY_ask_array_instances(array, true, &count);
    *instances = terminated_copy(members, count);
    SM_free(members);
}

int create_iset(const ZY_ASSEM_iset_array_data_s* data, zy_tag_t* array, bool constrained) {
    ASSY_mating_scratch_s scratch;
    return ASSY_create_iset_array(as_instance(data->component), data->instance_set, constrained, data->name, array,
                                  &scratch);
}

// The arrays of an instance or a part, handed to the caller.
int arrays_of(zy_tag_t tag, int* count, zy_tag_t** arrays) {
    *count = 0;
    *arrays = nullptr;
    tag_t* host = ASSY_ask_arrays_of(tag, false, count);
    *arrays = host;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_ASSEM_create_mc_array(const ZY_ASSEM_mc_array_data_s* data, zy_tag_t* array) {
    ZY_TRACE("ZY_ASSEM_create_mc_array");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    ZY_CHECK_ARG(array != NULL, 2);
    ZY_TRY {
        zy_tag_t component = data->component != NULL_TAG ? data->component : data->fallback_component;
        return ASSY_create_mc_array(data->parameter, as_instance(component), data->tags_a, data->tags_c,
                                    data->tags_b, data->name, array);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_edit_mc_array(zy_tag_t array, const ZY_ASSEM_mc_array_data_s* data) {
    ZY_TRACE("ZY_ASSEM_edit_mc_array");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        return ASSY_edit_mc_array(array, as_instance(data->component), data->tags_a, data->tags_c, data->tags_b,
                                  data->name);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_mc_array_data(zy_tag_t array, ZY_ASSEM_mc_array_data_s* data, zy_tag_t** instances) {
    ZY_TRACE("ZY_ASSEM_ask_mc_array_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_CHECK_ARG(instances != NULL, 3);
    ZY_TRY {
        check_kind(array, ASSY_struct_class::mc_array);
        int rc = ASSY_ask_mc_array_data(array, &data->parameter, &data->component, &data->fallback_component,
                                        data->tags_a, data->tags_c, data->tags_b, &data->name);
        if (rc != 0) return rc;
        hand_out_members(array, instances);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_create_iset_array(const ZY_ASSEM_iset_array_data_s* data, zy_tag_t* array) {
    ZY_TRACE("ZY_ASSEM_create_iset_array");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    ZY_CHECK_ARG(array != NULL, 2);
    ZY_TRY { return create_iset(data, array, false); }
    ZY_CATCH;
}

ZY_API(ce) int ZY_ASSEM_create_constrained_iset_array(const ZY_ASSEM_iset_array_data_s* data, zy_tag_t* array) {
    ZY_TRACE("ZY_ASSEM_create_constrained_iset_array");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    ZY_CHECK_ARG(array != NULL, 2);
    ZY_TRY { return create_iset(data, array, true); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_edit_iset_array(zy_tag_t array, const ZY_ASSEM_iset_array_data_s* data) {
    ZY_TRACE("ZY_ASSEM_edit_iset_array");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY { return ASSY_edit_iset_array(array, as_instance(data->component), data->name); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_iset_array_data(zy_tag_t array, ZY_ASSEM_iset_array_data_s* data,
                                             zy_tag_t** instances) {
    ZY_TRACE("ZY_ASSEM_ask_iset_array_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_CHECK_ARG(instances != NULL, 3);
    ZY_TRY {
        check_kind(array, ASSY_struct_class::iset_array);
        int rc = ASSY_ask_iset_array_data(array, &data->component, &data->instance_set, &data->int_data, &data->name);
        if (rc != 0) return rc;
        hand_out_members(array, instances);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_type_of_array(zy_tag_t array, int* kind) {
    ZY_TRACE("ZY_ASSEM_ask_type_of_array");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(kind != NULL, 2);
    *kind = 0;
    ZY_TRY {
        check_array(array);
        if (ASSY_struct_is_a(array, ASSY_struct_class::iset_array))
            *kind = ZY_ASSEM_ISET_ARRAY;
        else if (ASSY_struct_is_a(array, ASSY_struct_class::mc_array))
            *kind = ZY_ASSEM_MC_ARRAY;
        else
            return ASSY_ERR_wrong_array_kind;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_delete_array(zy_tag_t array, zy_logical_t delete_members) {
    ZY_TRACE("ZY_ASSEM_delete_array");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_array(array);
        ASSY_delete_array(array, delete_members != 0, false);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_arrays_of_inst(zy_tag_t instance, int* count, zy_tag_t** arrays) {
    ZY_TRACE("ZY_ASSEM_ask_arrays_of_inst");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(arrays != NULL, 3);
    ZY_TRY {
        check_instance(instance);
        return arrays_of(instance, count, arrays);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_ask_arrays_in_part(zy_tag_t part, int* count, zy_tag_t** arrays) {
    ZY_TRACE("ZY_ASSEM_ask_arrays_in_part");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(arrays != NULL, 3);
    ZY_TRY {
        check_part(part);
        if (!ASSY_is_a(part, ASSY_class::part)) TRX::OM::ThrowBadObjectError(part, "TRX::Part");
        return arrays_of(part, count, arrays);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_suppress_array(zy_tag_t array) {
    ZY_TRACE("ZY_ASSEM_suppress_array");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_array(array);
        return ASSY_suppress_array(array, true);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_unsuppress_array(zy_tag_t array) {
    ZY_TRACE("ZY_ASSEM_unsuppress_array");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_array(array);
        return ASSY_suppress_array(array, false);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ASSEM_check_array_status(zy_tag_t array) {
    ZY_TRACE("ZY_ASSEM_check_array_status");
    ZY_CHECK_INIT();
    ZY_TRY {
        check_array(array);
        return ASSY_check_array_status(array, false);
    }
    ZY_CATCH;
}
