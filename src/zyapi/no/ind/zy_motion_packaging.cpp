// Packaging of the current mechanism: traces, interferences and
// measurements, created, asked, edited and deleted, and evaluated at a step
// of the solve's results.
#include <cmath>

#include "host/error/error.h"
#include "host/motion/packaging.h"
#include "host/motion/solver.h"
#include "host/update/update.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using namespace TRX::KMC;

namespace {

constexpr int packaging_err_type = 3530008;
constexpr int packaging_err_dup_trace = 3185514;
constexpr int packaging_err_dup_interference = 3185519;
constexpr int packaging_err_dup_measure = 3185508;
constexpr int packaging_err_bad_type = 3185507;
constexpr double packaging_degrees = 57.29577951308235;

// Bad arguments: the code, raised as the level's host failure at the
// earliest level (inside the handler).
int packaging_null_pointer(const char* what = "NULL ptr") {
    if (earliest()) ERROR_raise(__FILE__, __LINE__, 3185007, "%s", what);
    return ERR_null_pointer;
}
int packaging_null_tag() {
    if (earliest()) ERROR_raise(__FILE__, __LINE__, 3185006, "Invalid tag");
    return ERR_null_tag;
}
// A measurement type other than 1 or 2.
int packaging_bad_type(const char* message) {
    if (earliest()) ERROR_raise(__FILE__, __LINE__, 3185501, "%s", message);
    return packaging_err_type;
}
void packaging_opened() {
    if (earliest() && !KMC_is_mech_initialized())
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_not_initialized, "Motion not initialized");
}

// An object to trace, interfere or measure: alive and in the mechanism's
// part (NULL_TAG passes).
void packaging_object(tag_t m, tag_t object) {
    if (!object) return;
    TRX::OM::Object* o = zy::object_of_tag<TRX::OM::Object>(object);
    if (o->OwningPart() != TAG_ask_pointer_of_tag(m)->OwningPart())
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
}

// The earlier levels check the step against the frames themselves.
void packaging_step(tag_t m, int step) {
    if (current()) return;
    if (step < 0 || step >= KMC_ask_num_frames(m))
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_step_range, "Animation step out of range");
}

// The host's trace of one object: with the step at the current level,
// without it at the earlier levels (their host trace takes none).
tag_t packaging_trace(tag_t object, const double placement[12], tag_t reference, const double reference_placement[12],
                      int option, int step) {
    return current() ? KMP_trace_object(object, placement, reference, reference_placement, option, step)
                     : KMP_trace_object(object, placement, reference, reference_placement, option);
}

zy_tag_t* packaging_array(const std::vector<tag_t>& list) {
    auto* out = static_cast<zy_tag_t*>(SM_alloc(std::max<size_t>(list.size(), 1) * sizeof(zy_tag_t)));
    std::copy(list.begin(), list.end(), out);
    return out;
}

// Deletes a packaging object of class T through the update.
template <class T>
int packaging_delete(tag_t tag) {
    ZY_TRY {
        packaging_opened();
        if (!tag) return packaging_null_tag();
        object<T>(tag);
        UPDATE_log_entity_to_delete(tag);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

// A measurement's entry of an object: its point and vector (zeros when it
// has no direction and `test` asks for the test).
std::vector<double> packaging_entry(tag_t object, bool test) {
    std::vector<double> d(6, 0.0);
    if (!test || KMP_MEASURE_is_valid_angle_obj(object)) KMP_MTI_calculate_point_and_vector(object, &d[0], &d[3]);
    return d;
}

}  // namespace

// --- Traces ---------------------------------------------------------------------------------

ZY_API(cpe) int ZY_MOTION_init_trace_struct(ZY_MOTION_trace_data_p_t trace) {
    ZY_TRACE("ZY_MOTION_init_trace_struct");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!trace) return packaging_null_pointer();
        trace->object = NULL_TAG;
        trace->trace_option = 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_create_trace(const ZY_MOTION_trace_data_t* trace, zy_tag_t* trace_tag) {
    ZY_TRACE("ZY_MOTION_create_trace");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!trace || !trace_tag) return earliest() ? packaging_null_pointer() : ERR_null_tag;
        tag_t m = mech();
        packaging_object(m, trace->object);
        if (!trace->object) ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "NULL value");
        *trace_tag = KMP_find_trace_tag(m, 0, trace->object, NULL_TAG, trace->trace_option);
        if (*trace_tag) ERROR_raise(__FILE__, __LINE__, packaging_err_dup_trace, "Duplicate trace object");
        Trace t;
        t.type = 0, t.objects = {trace->object}, t.option = trace->trace_option;
        *trace_tag = create_from(m, t)->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_trace(zy_tag_t trace_tag, ZY_MOTION_trace_data_p_t trace) {
    ZY_TRACE("ZY_MOTION_ask_trace");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!trace_tag) return packaging_null_tag();
        if (!trace) return packaging_null_pointer();
        const Trace* t = object<Trace>(trace_tag);
        trace->object = KMP_first_object(t->objects);
        trace->trace_option = t->option;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_edit_trace(zy_tag_t trace_tag, const ZY_MOTION_trace_data_t* trace) {
    ZY_TRACE("ZY_MOTION_edit_trace");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!trace_tag) return packaging_null_tag();
        if (!trace) return packaging_null_pointer();
        Trace t = *object<Trace>(trace_tag);
        packaging_object(t.mech, trace->object);
        if (trace->object) t.objects = {trace->object};
        t.option = trace->trace_option;
        tag_t first = KMP_first_object(t.objects);
        tag_t ref = KMP_first_object(t.references);
        if (KMP_find_trace_tag(t.mech, t.type, first, ref, t.option))
            ERROR_raise(__FILE__, __LINE__, packaging_err_dup_trace, "Duplicate trace object");
        *edit<Trace>(trace_tag) = t;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_delete_trace(zy_tag_t trace_tag) {
    ZY_TRACE("ZY_MOTION_delete_trace");
    MOTION_OPEN();
    return packaging_delete<Trace>(trace_tag);
}

ZY_API(cpe) int ZY_MOTION_trace(zy_tag_t trace_tag, int step, zy_tag_t* copy) {
    ZY_TRACE("ZY_MOTION_trace");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!trace_tag) return packaging_null_tag();
        if (!copy) return packaging_null_pointer();
        const Trace* t = object<Trace>(trace_tag);
        tag_t m = mech();
        tag_t first = KMP_first_object(t->objects);
        if (!first || !KMC__get_link_from_geom(first))
            ERROR_raise(__FILE__, __LINE__, KMP_ERR_not_in_link, "Geometry doesn't belong to a link");
        packaging_step(m, step);
        double placement[12], reference_placement[12];
        KMP_object_placement(m, first, step, placement);
        const tag_t reference = t->type == 1 ? KMP_first_object(t->references) : NULL_TAG;
        KMP_object_placement(m, reference, step, reference_placement);
        *copy = packaging_trace(first, placement, reference, reference_placement, t->option, step);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_trace_model(int step, int trace_option, int* count, zy_tag_t** copies) {
    ZY_TRACE("ZY_MOTION_trace_model");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!count || !copies) return packaging_null_pointer();
        tag_t m = mech();
        if (step < 0 || step >= KMC_ask_num_frames(m))
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_step_range,
                        current() ? "Animation step is out of range" : "Animation step out of range");
        // Each copy placed by its link alone: no reference object, so the
        // link's placement handed as the reference is not read.
        std::vector<tag_t> made;
        for (tag_t l : KMC_mech_get_objects_of_type(m, KMC_link_type)) {
            double placement[12];
            KMC_link_transform(m, l, step, placement);
            for (tag_t g : object<Link>(l)->geometry)
                made.push_back(packaging_trace(g, placement, NULL_TAG, placement, trace_option, step));
            for (tag_t mk : KMC_mech_get_objects_of_type(m, KMC_marker_type)) {
                const Marker* marker = object<Marker>(mk);
                if (marker->link == l && marker->EntitySubtype() == 1)
                    made.push_back(packaging_trace(mk, placement, NULL_TAG, placement, trace_option, step));
            }
        }
        *count = static_cast<int>(made.size());
        *copies = packaging_array(made);
        return 0;
    }
    ZY_CATCH;
}

// --- Interferences ------------------------------------------------------------------------------

ZY_API(cpe) int ZY_MOTION_init_interference_struct(ZY_MOTION_interference_data_p_t interference) {
    ZY_TRACE("ZY_MOTION_init_interference_struct");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!interference) return packaging_null_pointer();
        interference->object_1 = interference->object_2 = NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_create_interference(const ZY_MOTION_interference_data_t* interference,
                                              zy_tag_t* interference_tag) {
    ZY_TRACE("ZY_MOTION_create_interference");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!interference || !interference_tag) return packaging_null_pointer();
        tag_t m = mech();
        packaging_object(m, interference->object_1), packaging_object(m, interference->object_2);
        if (!interference->object_1 || !interference->object_2)
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "NULL value");
        *interference_tag = KMP_find_interference_tag(m, interference->object_1, interference->object_2);
        if (*interference_tag)
            ERROR_raise(__FILE__, __LINE__, packaging_err_dup_interference, "Duplicate interference object");
        Interference i;
        i.first = {interference->object_1}, i.second = {interference->object_2};
        *interference_tag = create_from(m, i)->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_interference(zy_tag_t interference_tag, ZY_MOTION_interference_data_p_t interference) {
    ZY_TRACE("ZY_MOTION_ask_interference");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!interference_tag) return packaging_null_tag();
        if (!interference) return packaging_null_pointer();
        const Interference* i = object<Interference>(interference_tag);
        interference->object_1 = KMP_first_object(i->first);
        interference->object_2 = KMP_second_object(i->first, i->second);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_edit_interference(zy_tag_t interference_tag,
                                            const ZY_MOTION_interference_data_t* interference) {
    ZY_TRACE("ZY_MOTION_edit_interference");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!interference_tag) return packaging_null_tag();
        if (!interference) return packaging_null_pointer();
        Interference i = *object<Interference>(interference_tag);
        packaging_object(i.mech, interference->object_1), packaging_object(i.mech, interference->object_2);
        if (interference->object_1) i.first = {interference->object_1};
        if (interference->object_2) i.second = {interference->object_2};
        tag_t found = KMP_find_interference_tag(i.mech, KMP_first_object(i.first),
                                                KMP_second_object(i.first, i.second));
        if (found) ERROR_raise(__FILE__, __LINE__, packaging_err_dup_interference, "Duplicate interference object");
        *edit<Interference>(interference_tag) = i;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_delete_interference(zy_tag_t interference_tag) {
    ZY_TRACE("ZY_MOTION_delete_interference");
    MOTION_OPEN();
    return packaging_delete<Interference>(interference_tag);
}

namespace {

// The pair of an interference placed at a step.
struct PackagingPair {
    tag_t first = NULL_TAG, second = NULL_TAG;
    double p1[12], p2[12];
};

PackagingPair packaging_pair(tag_t m, const std::vector<tag_t>& a, const std::vector<tag_t>& b, int step) {
    PackagingPair p;
    p.first = KMP_first_object(a);
    p.second = KMP_second_object(a, b);
    packaging_step(m, step);
    KMP_object_placement(m, p.first, step, p.p1);
    KMP_object_placement(m, p.second, step, p.p2);
    return p;
}

}  // namespace

ZY_API(cpe) int ZY_MOTION_interference(zy_tag_t interference_tag, int step, zy_logical_t* interferes) {
    ZY_TRACE("ZY_MOTION_interference");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!interference_tag) return packaging_null_tag();
        if (!interferes) return packaging_null_pointer();
        const Interference* i = object<Interference>(interference_tag);
        PackagingPair p = packaging_pair(mech(), i->first, i->second, step);
        *interferes = KMP_interference(p.first, p.p1, p.second, p.p2) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_create_interference_body(zy_tag_t interference_tag, int step, int frame, int* count,
                                                   zy_tag_t** bodies) {
    ZY_TRACE("ZY_MOTION_create_interference_body");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!interference_tag) return packaging_null_tag();
        if (!count || !bodies) return packaging_null_pointer();
        const Interference* i = object<Interference>(interference_tag);
        if (frame < 0 || frame > 2)
            ERROR_raise(__FILE__, __LINE__, KMP_ERR_frame_type, "Invalid reference frame type");
        PackagingPair p = packaging_pair(mech(), i->first, i->second, step);
        std::vector<tag_t> made = KMP_create_intrf_solids(p.first, p.p1, p.second, p.p2, frame);
        *count = static_cast<int>(made.size());
        *bodies = packaging_array(made);
        return 0;
    }
    ZY_CATCH;
}

// --- Measurements ---------------------------------------------------------------------------------

ZY_API(cpe) int ZY_MOTION_init_measurement_struct(ZY_MOTION_measurement_data_p_t measurement) {
    ZY_TRACE("ZY_MOTION_init_measurement_struct");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!measurement) return packaging_null_pointer("NULL pointer");
        measurement->type = 0, measurement->object_1 = measurement->object_2 = NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_create_measurement(const ZY_MOTION_measurement_data_t* measurement,
                                             zy_tag_t* measurement_tag) {
    ZY_TRACE("ZY_MOTION_create_measurement");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!measurement) return packaging_null_pointer();
        if (!measurement_tag) return earliest() ? packaging_null_pointer() : ERR_null_tag;
        if (measurement->type != 1 && measurement->type != 2) return packaging_bad_type("Unknown measure type");
        tag_t m = mech();
        packaging_object(m, measurement->object_1), packaging_object(m, measurement->object_2);
        if (!measurement->object_1 || !measurement->object_2)
            ERROR_raise(__FILE__, __LINE__, KMC_ERR_null, "NULL value");
        Measure me;
        me.type = measurement->type - 1;
        me.first = {measurement->object_1}, me.second = {measurement->object_2};
        me.first_data = packaging_entry(measurement->object_1, true);
        me.second_data = packaging_entry(measurement->object_2, true);
        *measurement_tag = KMP_find_measure_tag(m, me.type, measurement->object_1, measurement->object_2);
        if (*measurement_tag) ERROR_raise(__FILE__, __LINE__, packaging_err_dup_measure, "Duplicate measure object");
        *measurement_tag = create_from(m, me)->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_ask_measurement(zy_tag_t measurement_tag, ZY_MOTION_measurement_data_p_t measurement) {
    ZY_TRACE("ZY_MOTION_ask_measurement");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!measurement_tag) return packaging_null_tag();
        if (!measurement) return packaging_null_pointer();
        if (measurement->type != 1 && measurement->type != 2) return packaging_bad_type("Unknown measurement type");
        try {
            const Measure* me = object<Measure>(measurement_tag);
            if (me->type == 0 || me->type == 1) measurement->type = me->type + 1;
            measurement->object_1 = KMP_first_object(me->first);
            measurement->object_2 = KMP_second_object(me->first, me->second);
            return 0;
        } catch (...) {
            measurement->type = 0, measurement->object_1 = measurement->object_2 = NULL_TAG;
            throw;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_edit_measurement(zy_tag_t measurement_tag, const ZY_MOTION_measurement_data_t* measurement) {
    ZY_TRACE("ZY_MOTION_edit_measurement");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!measurement_tag) return packaging_null_tag();
        if (!measurement) return packaging_null_pointer();
        if (measurement->type != 1 && measurement->type != 2) return packaging_bad_type("Unknown measurement type");
        Measure me = *object<Measure>(measurement_tag);
        packaging_object(me.mech, measurement->object_1), packaging_object(me.mech, measurement->object_2);
        me.type = measurement->type - 1;
        if (measurement->object_1) me.first = {measurement->object_1}, me.first_data = packaging_entry(measurement->object_1, false);
        if (measurement->object_2) me.second = {measurement->object_2}, me.second_data = packaging_entry(measurement->object_2, false);
        // The current level searches with the record's fields as they stand
        // (a kept object as NULL_TAG); the earlier ones with the edited objects.
        tag_t a = current() ? measurement->object_1 : KMP_first_object(me.first);
        tag_t b = current() ? measurement->object_2 : KMP_second_object(me.first, me.second);
        tag_t found = KMP_find_measure_tag(me.mech, me.type, a, b);
        if (found) ERROR_raise(__FILE__, __LINE__, packaging_err_dup_measure, "Duplicate measurement tag");
        *edit<Measure>(measurement_tag) = me;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MOTION_delete_measurement(zy_tag_t measurement_tag) {
    ZY_TRACE("ZY_MOTION_delete_measurement");
    MOTION_OPEN();
    return packaging_delete<Measure>(measurement_tag);
}

ZY_API(cpe) int ZY_MOTION_measure(zy_tag_t measurement_tag, int step, double* value) {
    ZY_TRACE("ZY_MOTION_measure");
    MOTION_OPEN();
    ZY_TRY {
        packaging_opened();
        if (!measurement_tag) return packaging_null_tag();
        if (!value) return packaging_null_pointer();
        const Measure me = *object<Measure>(measurement_tag);
        PackagingPair p = packaging_pair(mech(), me.first, me.second, step);
        if (me.type == 1) {
            const std::vector<double>& d2 = me.second.empty() ? me.first_data : me.second_data;
            const size_t at2 = me.second.empty() ? 6 : 0;
            if (me.first_data.size() < 6 || d2.size() < at2 + 6)
                ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
            double angle = KMP_measure_angle(&me.first_data[3], p.p1, &d2[at2 + 3], p.p2);
            if (!earliest()) {
                int units = 0;
                if (int rc = ZY_MOTION_ask_angular_units(&units)) return rc;
                if (units == 0) angle *= packaging_degrees;
            }
            *value = angle;
            return 0;
        }
        if (me.type != 0) ERROR_raise(__FILE__, __LINE__, packaging_err_bad_type, "Invalid type");
        *value = KMP_measure_min_distance(p.first, p.p1, p.second, p.p2);
        return 0;
    }
    ZY_CATCH;
}
