// Tool paths of user-defined operations: the start and end of a path and the
// machine-control events (tool change, spindle, coolant, feed, stops, wire
// functions, texts).  Every event follows the road of zy_path_road.h; the
// family checks no initialisation, since the host calls it while it
// generates an operation.  Every check fails with the family's one code,
// before anything is asked of the host.
#include <cstring>

#include "zy_path_road.h"

using namespace zy::path;

namespace zy {
namespace path {
void drop_mark(int mark) {
    if (int code = UNDO_QV_delete_to_mark(mark, nullptr))
        ERROR_raise("zy_path", __LINE__, code, "The undo mark of a tool-path event could not be deleted");
}

void undo_and_drop_mark(int mark) {
    UNDO_QV_undo_to_mark(mark, nullptr);
    for (int tries = 0; tries < 2; ++tries)
        if (UNDO_QV_delete_to_mark(mark, nullptr) == 0) return;
}
}  // namespace path
}  // namespace zy

namespace {

// Events whose data is only their optional text.
int text_only(ZY_PATH_id_t path, int kind, const char* text) {
    ZY_PATH_CHECK(live(path) && fits(text, sizeof(CEVENT_text_only_s::text)));
    return control<CEVENT_text_only_s>(path, kind, 88, [&](CEVENT_text_only_s* d) { attach(d, text); });
}

// Events whose text is the event itself: copied as it is, empty included.
int message(ZY_PATH_id_t path, int kind, size_t size, const char* text) {
    ZY_PATH_CHECK(live(path) && text && fits(text, sizeof(CEVENT_message_s::text)));
    return control<CEVENT_message_s>(path, kind, size, [&](CEVENT_message_s* d) {
        std::memcpy(d->text, text, std::strlen(text) + 1);
    });
}

// Events of one number and an optional text.
template <class R>
int one_number(ZY_PATH_id_t path, int kind, size_t size, int value, bool ok, const char* text,
               int R::*field) {
    ZY_PATH_CHECK(live(path) && ok && fits(text, sizeof(R::text)));
    return control<R>(path, kind, size, [&](R* d) {
        d->*field = value;
        attach(d, text);
    });
}

int one_value(ZY_PATH_id_t path, int kind, double value, const char* text) {
    ZY_PATH_CHECK(live(path) && fits(text, sizeof(CEVENT_value_s::text)));
    return control<CEVENT_value_s>(path, kind, 96, [&](CEVENT_value_s* d) {
        d->value = value;
        attach(d, text);
    });
}

}  // namespace

// Sets an undo mark and deletes it at once; emits nothing, reads nothing.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_init_tool_path(ZY_PATH_id_t path) {
    ZY_TRACE("ZY_PATH_init_tool_path");
    (void)path;
    ZY_TRY {
        int error = 0;
        int mark = UNDO_QV_set_mark(1, nullptr, &error);
        if (error != 0) return error;
        int code = UNDO_QV_delete_to_mark(mark, nullptr);
        if (code != 0) UNDO_QV_delete_to_mark(mark, nullptr);  // no mark is left behind
        return code;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_end_tool_path(ZY_PATH_id_t path) {
    ZY_TRACE("ZY_PATH_end_tool_path");
    if (zy::at_level(zy::Level::Earliest)) return 0;  // this level's paths have no end event
    ZY_PATH_CHECK(live(path));
    MF_output_s* output = nullptr;
    int mark = 0;
    Made made;  // an event without a block
    try {
        output = CAM_PATH_ask_output_record(host(path));
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);
        if (error != 0) return error;
        made.event = CEVENT_create_event();
        CEVENT_set_event(made.event, CEVENT_end_of_path, nullptr);
        MF_output_event(made.event, output->ring);
        made.Free();
        drop_mark(mark);
        return 0;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        made.FreeQuietly();
        if (mark) undo_and_drop_mark(mark);
        return code;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_tool_change(ZY_PATH_id_t path, const ZY_PATH_tool_change_t* tool,
                                                             const char* text) {
    ZY_TRACE("ZY_PATH_create_tool_change");
    ZY_PATH_CHECK(live(path) && tool);
    ZY_PATH_CHECK(boolean(tool->manual) && boolean(tool->adjust_given) && boolean(tool->cutcom_given) &&
                  boolean(tool->preselect) && in(tool->tool_type, 0, 6) && tool->tool_number >= 0);
    // The earliest level's tool change keeps its text in a smaller field.
    ZY_PATH_CHECK(fits(text, zy::at_level(zy::Level::Earliest) ? 84 : sizeof(CEVENT_tool_change_s::text)));
    return control<CEVENT_tool_change_s>(path, CEVENT_tool_change, 176, [&](CEVENT_tool_change_s* d) {
        d->diameter = tool->diameter;
        d->length = tool->length;
        d->corner_radius = tool->corner_radius;
        d->adjust_offset = tool->adjust_offset;
        d->cutcom_offset = tool->cutcom_offset;
        d->tool_number = tool->tool_number;
        d->adjust_register = tool->adjust_register;
        d->tool_type = tool->tool_type;
        d->manual = tool->manual;
        d->adjust_given = tool->adjust_given;
        d->cutcom_given = tool->cutcom_given;
        d->station = tool->station;
        d->preselect = tool->preselect;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_origin(ZY_PATH_id_t path, const double origin[3], const char* text) {
    ZY_TRACE("ZY_PATH_create_origin");
    ZY_PATH_CHECK(live(path) && origin && fits(text, sizeof(CEVENT_origin_s::text)));
    return control<CEVENT_origin_s>(path, CEVENT_origin, 112, [&](CEVENT_origin_s* d) {
        for (int i = 0; i < 3; ++i) d->origin[i] = origin[i];
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_seqno(ZY_PATH_id_t path, int mode, int start, int increment,
                                                       int frequency, const char* text) {
    ZY_TRACE("ZY_PATH_create_seqno");
    ZY_PATH_CHECK(live(path) && in(mode, 0, 3) && fits(text, sizeof(CEVENT_seqno_s::text)));
    return control<CEVENT_seqno_s>(path, CEVENT_seqno, 104, [&](CEVENT_seqno_s* d) {
        d->mode = mode;
        d->start = start;
        d->increment = increment;
        d->frequency = frequency;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_set_mode(ZY_PATH_id_t path, int coordinate_mode, int machine_mode,
                                                          int arc_mode, int feed_mode, int parallel_axis,
                                                          const char* text) {
    ZY_TRACE("ZY_PATH_create_set_mode");
    ZY_PATH_CHECK(live(path) && in(coordinate_mode, 0, 2) && in(machine_mode, 0, 6) && in(arc_mode, 0, 2) &&
                  in(feed_mode, 0, 3) && in(parallel_axis, 0, 6) && fits(text, sizeof(CEVENT_set_mode_s::text)));
    return control<CEVENT_set_mode_s>(path, CEVENT_set_mode, 128, [&](CEVENT_set_mode_s* d) {
        d->coordinate_mode = coordinate_mode;
        d->machine_mode = machine_mode;
        d->arc_mode = arc_mode;
        d->feed_mode = feed_mode;
        d->parallel_axis = parallel_axis;
        // A value at its top was not given: its presence word stays unwritten.
        if (coordinate_mode != 2) d->coordinate_mode_given = 1;
        if (arc_mode != 2) d->arc_mode_given = 1;
        if (machine_mode != 6) d->machine_mode_given = 1;
        if (feed_mode != 3) d->feed_mode_given = 1;
        if (parallel_axis != 6) d->parallel_axis_given = 1;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_select_head(ZY_PATH_id_t path, int head, const char* text) {
    ZY_TRACE("ZY_PATH_create_select_head");
    ZY_PATH_CHECK(live(path) && in(head, 0, 6) && fits(text, sizeof(CEVENT_select_head_s::text)));
    auto fill = [&](CEVENT_select_head_s* d) {
        d->head = head;
        attach(d, text);
    };
    // Head 0 selects no head: the mark is set and deleted, nothing appended.
    return control<CEVENT_select_head_s>(path, CEVENT_select_head, 92, fill, head != 0);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_cutcom(ZY_PATH_id_t path, const ZY_PATH_cutcom_t* cutcom,
                                                        const char* text) {
    ZY_TRACE("ZY_PATH_create_cutcom");
    ZY_PATH_CHECK(live(path) && cutcom);
    ZY_PATH_CHECK(in(cutcom->mode, 0, 3) && in(cutcom->side, 0, 3) && cutcom->register_number >= 0 &&
                  boolean(cutcom->plane_given) && in(cutcom->plane, 0, 2) && in(cutcom->register_mode, 0, 2) &&
                  boolean(cutcom->register_given) && fits(text, sizeof(CEVENT_cutcom_s::text)));
    return control<CEVENT_cutcom_s>(path, CEVENT_cutcom, 120, [&](CEVENT_cutcom_s* d) {
        d->mode = cutcom->mode;
        d->side = cutcom->side;
        d->plane = cutcom->plane;
        d->register_mode = cutcom->register_mode;
        d->register_number = cutcom->register_number;
        d->plane_given = cutcom->plane_given;
        d->register_given = cutcom->register_given;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_spindle_on(ZY_PATH_id_t path, const ZY_PATH_spindle_on_t* spindle,
                                                            const char* text) {
    ZY_TRACE("ZY_PATH_create_spindle_on");
    ZY_PATH_CHECK(live(path) && spindle);
    ZY_PATH_CHECK(spindle->speed >= 0.0 && spindle->max_speed >= 0.0 && in(spindle->direction, 0, 2) &&
                  in(spindle->speed_mode, 0, 2) && boolean(spindle->range_given) &&
                  boolean(spindle->max_speed_given) && boolean(spindle->speed_given));
    ZY_PATH_CHECK(fits(spindle->range, sizeof spindle->range) && fits(text, sizeof(CEVENT_spindle_on_s::text)));
    return control<CEVENT_spindle_on_s>(path, CEVENT_spindle_on, 144, [&](CEVENT_spindle_on_s* d) {
        d->speed = spindle->speed;
        d->max_speed = spindle->max_speed;
        d->direction = spindle->direction;
        d->speed_mode = spindle->speed_mode;
        d->range_given = spindle->range_given;
        d->max_speed_given = spindle->max_speed_given;
        d->speed_given = spindle->speed_given;
        std::memcpy(d->range, spindle->range, std::strlen(spindle->range) + 1);
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_spindle_off(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_spindle_off");
    return text_only(path, CEVENT_spindle_off, text);
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_PATH_create_spindle_reverse(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_spindle_reverse");
    return text_only(path, CEVENT_spindle_reverse, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_coolant_on(ZY_PATH_id_t path, int coolant, const char* text) {
    ZY_TRACE("ZY_PATH_create_coolant_on");
    return one_number(path, CEVENT_coolant_on, 92, coolant, in(coolant, 0, 3), text, &CEVENT_coolant_on_s::coolant);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_coolant_off(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_coolant_off");
    return text_only(path, CEVENT_coolant_off, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_op_stop(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_op_stop");
    return text_only(path, CEVENT_op_stop, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_stop(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_stop");
    return text_only(path, CEVENT_stop, text);
}

// Kind 217 for 0, 218 for 1; the value itself is not stored.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_op_skip(ZY_PATH_id_t path, int on, const char* text) {
    ZY_TRACE("ZY_PATH_create_op_skip");
    ZY_PATH_CHECK(in(on, 0, 1));
    return text_only(path, on ? CEVENT_op_skip_on : CEVENT_op_skip_off, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_dwell(ZY_PATH_id_t path, double duration, int unit,
                                                       const char* text) {
    ZY_TRACE("ZY_PATH_create_dwell");
    // A duration of 0 or more: a NaN is none.
    ZY_PATH_CHECK(live(path) && duration >= 0.0 && in(unit, 0, 1) && fits(text, sizeof(CEVENT_dwell_s::text)));
    return control<CEVENT_dwell_s>(path, CEVENT_dwell, 104, [&](CEVENT_dwell_s* d) {
        d->duration = duration;
        d->unit = unit;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_auxfun(ZY_PATH_id_t path, int code, const char* text) {
    ZY_TRACE("ZY_PATH_create_auxfun");
    return one_number(path, CEVENT_auxfun, 96, code, code >= 0, text, &CEVENT_function_s::code);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_prefun(ZY_PATH_id_t path, int code, const char* text) {
    ZY_TRACE("ZY_PATH_create_prefun");
    return one_number(path, CEVENT_prefun, 96, code, code >= 0, text, &CEVENT_function_s::code);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_clamp(ZY_PATH_id_t path, int state, int axis, const char* text) {
    ZY_TRACE("ZY_PATH_create_clamp");
    ZY_PATH_CHECK(live(path) && in(state, 0, 3) && in(axis, 0, 6) && fits(text, sizeof(CEVENT_clamp_s::text)));
    return control<CEVENT_clamp_s>(path, CEVENT_clamp, 96, [&](CEVENT_clamp_s* d) {
        d->state = state;
        d->axis = axis;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_tool_length_comp(ZY_PATH_id_t path, int register_number,
                                                                  const char* text) {
    ZY_TRACE("ZY_PATH_create_tool_length_comp");
    return one_number(path, CEVENT_tool_length_comp, 96, register_number, register_number >= 0, text,
                      &CEVENT_number_s::number);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_rotate(ZY_PATH_id_t path, const ZY_PATH_rotate_t* rotate,
                                                        const char* text) {
    ZY_TRACE("ZY_PATH_create_rotate");
    ZY_PATH_CHECK(live(path) && rotate);
    ZY_PATH_CHECK(boolean(rotate->angle_given) && in(rotate->axis, 0, 4) && in(rotate->direction, 0, 3) &&
                  in(rotate->mode, 0, 2) && boolean(rotate->clamp) && fits(text, sizeof(CEVENT_rotate_s::text)));
    return control<CEVENT_rotate_s>(path, CEVENT_rotate, 120, [&](CEVENT_rotate_s* d) {
        d->angle = rotate->angle;
        d->axis = rotate->axis;
        d->direction = rotate->direction;
        d->mode = rotate->mode;
        d->angle_given = rotate->angle_given;
        d->clamp = rotate->clamp;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_tool_preselect(ZY_PATH_id_t path, int tool_number,
                                                                const char* text) {
    ZY_TRACE("ZY_PATH_create_tool_preselect");
    return one_number(path, CEVENT_tool_preselect, 92, tool_number, tool_number >= 0, text,
                      &CEVENT_number_s::number);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_text(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_text");
    return message(path, CEVENT_text, 144, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_pprint(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_pprint");
    return message(path, CEVENT_pprint, 136, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_opmessage(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_opmessage");
    return message(path, CEVENT_opmessage, 136, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_thread_wire(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_thread_wire");
    return text_only(path, CEVENT_thread_wire, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_cut_wire(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_cut_wire");
    return text_only(path, CEVENT_cut_wire, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_wire_guides(ZY_PATH_id_t path, const char* text) {
    ZY_TRACE("ZY_PATH_create_wire_guides");
    return text_only(path, CEVENT_wire_guides, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_flush(ZY_PATH_id_t path, const ZY_PATH_flush_t* flush,
                                                       const char* text) {
    ZY_TRACE("ZY_PATH_create_flush");
    ZY_PATH_CHECK(live(path) && flush);
    ZY_PATH_CHECK(in(flush->state, 0, 1) && in(flush->mode, 0, 3) && in(flush->flow, 0, 4) &&
                  boolean(flush->upper) && boolean(flush->lower) && fits(text, sizeof(CEVENT_flush_s::text)));
    return control<CEVENT_flush_s>(path, CEVENT_flush, 112, [&](CEVENT_flush_s* d) {
        d->state = flush->state;
        d->mode = flush->mode;
        d->flow = flush->flow;
        d->port = flush->port;
        d->upper = flush->upper;
        d->lower = flush->lower;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_flush_tank(ZY_PATH_id_t path, int state, const char* text) {
    ZY_TRACE("ZY_PATH_create_flush_tank");
    return one_number(path, CEVENT_flush_tank, 92, state, in(state, 0, 1), text, &CEVENT_number_s::number);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_power(ZY_PATH_id_t path, double power, const char* text) {
    ZY_TRACE("ZY_PATH_create_power");
    return one_value(path, CEVENT_power, power, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_fedrat(ZY_PATH_id_t path, double feed_rate, const char* text) {
    ZY_TRACE("ZY_PATH_create_fedrat");
    return one_value(path, CEVENT_fedrat, feed_rate, text);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_wire_angle(ZY_PATH_id_t path, double taper_angle,
                                                            double rotation_angle, unsigned char taper_on,
                                                            const char* text) {
    ZY_TRACE("ZY_PATH_create_wire_angle");
    ZY_PATH_CHECK(live(path) && boolean(taper_on) && fits(text, sizeof(CEVENT_wire_angle_s::text)));
    return control<CEVENT_wire_angle_s>(path, CEVENT_wire_angle, 112, [&](CEVENT_wire_angle_s* d) {
        d->taper_angle = taper_angle;
        d->rotation_angle = rotation_angle;
        d->taper_on = taper_on;
        attach(d, text);
    });
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_PATH_create_wire_cutcom(ZY_PATH_id_t path, int mode, int register_number,
                                                             unsigned char register_given, unsigned char corners,
                                                             const char* text) {
    ZY_TRACE("ZY_PATH_create_wire_cutcom");
    ZY_PATH_CHECK(live(path) && in(mode, 0, 3) && register_number >= 0 && boolean(register_given) &&
                  boolean(corners) && fits(text, sizeof(CEVENT_wire_cutcom_s::text)));
    return control<CEVENT_wire_cutcom_s>(path, CEVENT_wire_cutcom, 104, [&](CEVENT_wire_cutcom_s* d) {
        d->mode = mode;
        d->register_number = register_number;
        d->register_given = register_given;
        d->corners = corners;
        attach(d, text);
    });
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_PATH_create_tracking_point_change(ZY_PATH_id_t path,
                                                                      const ZY_PATH_tracking_point_change_t* point) {
    ZY_TRACE("ZY_PATH_create_tracking_point_change");
    ZY_PATH_CHECK(live(path) && point);
    size_t size = zy::at_level(zy::Level::Previous) ? 88 : 80;
    return control<CEVENT_tracking_point_change_s>(
        path, CEVENT_tracking_point_change, size, [&](CEVENT_tracking_point_change_s* d) {
            d->offset = point->offset;
            d->radius = point->radius;
            d->point_number = point->point_number;
            d->adjust_register = point->adjust_register;
        });
}
