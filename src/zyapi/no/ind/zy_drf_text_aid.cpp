// Notes, labels, ID symbols and GD&T symbols: the callers' lines become
// host texts (a GD&T symbol's through its frame text), origins and leader
// points are mapped, and the host's factories make the object.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/annot/text_aid.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/kernel/curves.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/update/update.h"
#include "zy_drf_internal.h"
#include "zy_drf_text.h"
#include "zy_frame.h"
#include "zy_text.h"

namespace {

constexpr int kAidNoObjectRecord = 1175002;
constexpr int kAidNotAnnotation = 1175008;
constexpr int kAidNoOrigin = 1175031;
constexpr int kTextAidNoText = 1175032;
constexpr int kAidLeaderMode = 1175035;
constexpr int kAidLeaderType = 1175036;
constexpr int kAidAttachType = 1175037;
constexpr int kAidFrameCorner = 1175038;
constexpr int kAidTooMany = 1175041;
constexpr int kAidLocation = 1175103;
constexpr int kAidNoOutput = 1105013;  // the multi-leader form's code for a NULL output

// Converts n strings into a new array of host texts (the caller frees the
// texts and the array).  On failure nothing is left and the code returned.
int aid_strings_to_text_array(int n, char* const* strings, int* count, TEXT_s*** texts) {
    *count = 0;
    *texts = nullptr;
    if (n < 1) return 0;
    TEXT_s** array = nullptr;
    int made = 0;
    try {
        array = static_cast<TEXT_s**>(SM_alloc(sizeof(TEXT_s*) * static_cast<size_t>(n)));
        std::memset(array, 0, sizeof(TEXT_s*) * static_cast<size_t>(n));
        for (; made < n; ++made) {
            int status = ZY_TEXT_convert_to_textpt(&array[made], strings[made]);
            if (status != 0) {
                TEXT_free(array[made]);
                array[made] = nullptr;
                throw TRX::Error::Exception(status, "text conversion");
            }
        }
    } catch (const std::exception& e) {
        if (array)
            for (int i = 0; i < made; ++i) TEXT_free(array[i]);
        SM_free(array);
        const auto* host = dynamic_cast<const TRX::Error::Exception*>(&e);
        return host ? host->askCode() : ERROR_severe_code;
    }
    *count = n;
    *texts = array;
    return 0;
}

// Copies of fixed-width lines as C strings (each is terminated inside its
// 133 bytes: the callers check first).
std::vector<std::string> aid_lines(const char (*lines)[133], int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.emplace_back(lines[i]);
    return out;
}

int aid_convert_lines(const std::vector<std::string>& lines, int* count, TEXT_s*** texts) {
    std::vector<char*> ptrs;
    for (const auto& l : lines) ptrs.push_back(const_cast<char*>(l.c_str()));
    return aid_strings_to_text_array(static_cast<int>(ptrs.size()), ptrs.data(), count, texts);
}

// A label or GD&T origin: work coordinates to absolute.
void aid_map_text_origin(const double origin[3], double out[3]) {
    double o[3], rows[9];
    WCS_ask_frame(o, rows);
    double p[3] = {origin[0], origin[1], origin[2]};
    for (int i = 0; i < 3; ++i) out[i] = o[i] + p[0] * rows[i] + p[1] * rows[3 + i] + p[2] * rows[6 + i];
}

// A leader's attach point: into its view when the view lies on a drawing
// (a point of an object seen in a member view is given on the drawing).
void aid_map_leader_point(tag_t view, const double point[3], double out[3]) {
    tag_t drawing = view ? ANN_ask_drawing_of_view(view) : 0;
    if (drawing)
        MAP_drawing_part_units_point_to_view(point, drawing, view, out);
    else
        std::memcpy(out, point, 3 * sizeof(double));
}

void aid_set_leader_point(ANN_leader_slot_s* slot, tag_t view, const double point[3]) {
    aid_map_leader_point(view, point, slot->point);
}

// The attachment kind of a leader point on its object.
int aid_gdt_attach_kind(const double point[3], tag_t object) {
    if (object == 0) return 0;
    if (CURVE_has_kernel_curve(object)) {
        if (!CONSTRAINT_is_linear(object)) return 3;
        KN::Curve c = CURVE_ask_kernel_curve(object);
        KN::Range r = KN::ask_range(c);
        double s[3], e[3], q[3];
        KN::evaluate(c, r.start, 0, s);
        KN::evaluate(c, r.end, 0, e);
        h430(s, e, point, q);
        double l = std::hypot(s[0] - e[0], s[1] - e[1], s[2] - e[2]);
        double sq = std::hypot(s[0] - q[0], s[1] - q[1], s[2] - q[2]);
        double eq = std::hypot(e[0] - q[0], e[1] - q[1], e[2] - q[2]);
        return sq <= l && eq <= l ? 3 : 1;
    }
    return RM_ask_entity_type(object) == ANN_dimension_type ? 2 : 0;
}

bool aid_is_annotation(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o && TRX::OM::IsSubClass(o->GetClassId(), TRX::ANNOT::Annotation::ThisClassId());
}

// Record owners: the host record is released on every way out.
struct AidLabel {
    ANN_LABEL_data_s data;
    AidLabel() { ANN_LABEL_init_creation_defaults(&data); }
    ~AidLabel() { ANN_LABEL_free_data(&data); }
};
struct AidGdt {
    ANN_GDT_data_s data;
    AidGdt() { ANN_GDT_init_creation_defaults(&data); }
    ~AidGdt() { ANN_GDT_free_data(&data); }
};

// The frame text of the lines into the record's texts.
int aid_gdt_texts(int num_lines, char text[][133], ANN_GDT_data_s* data) {
    std::vector<std::string> built = zy::drf::build_gdt_frame_text(aid_lines(text, num_lines));
    return aid_convert_lines(built, &data->num_text, &data->text);
}

void aid_regen(tag_t object) {
    if (object) DSS_REGEN_regen_object(object);
}

// The host's update after the call, whatever the result (its failure
// does not change the result).
struct AidUpdateAfter {
    ~AidUpdateAfter() {
        try {
            if (ZY_is_initialized()) UPDATE_do_update_no_message();
        } catch (const std::exception&) {
        }
    }
};

// The one leader of a label or GD&T symbol: free (no object, no view) or
// on the record's object in its view; the view.
tag_t aid_single_leader(ANN_leader_slot_s* slot, bool free, const ZY_DRF_object_s* object) {
    slot->no_object = free ? 1 : 0;
    if (free) return NULL_TAG;
    slot->object = object->object_tag;
    slot->view = object->object_view_tag;
    return slot->view;
}

// The origin, then the factory with the status so far; the new symbol's tag.
int aid_make_gdt(ANN_GDT_data_s* data, const double origin[3], int status, zy_tag_t* gdt_symbol) {
    aid_map_text_origin(origin, data->origin);
    TRX::ANNOT::Annotation* a = TRX::Annot::GdtSymbolFactory::FromGdtData(data, &status);
    if (status != 0) return status;
    tag_t made = a ? a->Tag() : NULL_TAG;
    aid_regen(made);
    *gdt_symbol = made;
    return 0;
}

}  // namespace

namespace zy {
namespace drf {

bool lines_terminated(const char (*lines)[133], int n) {
    for (int i = 0; i < n; ++i)
        if (!std::memchr(lines[i], '\0', ZY_DRF_line_width)) return false;
    return true;
}

std::vector<std::string> build_gdt_frame_text(const std::vector<std::string>& lines) {
    static const std::string kOpen1 = "<&70>", kOpen2 = "<&60>", kClose = "<&90>", kSep = "<+>";
    std::vector<std::string> out;
    if (lines.empty()) return out;
    const std::string& first = lines[0];
    size_t start = first.find(kOpen1);
    if (start == std::string::npos) start = first.find(kOpen2);
    bool has_start = start != std::string::npos;
    size_t after = has_start ? start + kOpen1.size() : 0;
    bool start_sep = first.compare(after, kSep.size(), kSep) == 0;
    bool has_end = false, end_sep = false;
    size_t end_line = lines.size() - 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        size_t pos = l.find(kClose);
        if (pos != std::string::npos) {
            has_end = true;
            if (pos >= 3 && l.compare(pos - 3, 3, kSep) == 0) end_sep = true;
            end_line = i;
            break;
        }
        if (l.size() >= 3 && l.compare(l.size() - 3, 3, kSep) == 0) end_sep = true;
    }
    auto end_treatment = [&](std::string& l) {
        if (!end_sep) {
            size_t pos = l.find(kClose);
            if (pos == std::string::npos)
                l += kSep;
            else
                l.insert(pos, kSep);
        }
        if (!has_end) l += kClose;
    };
    std::string line1;
    if (!has_start)
        line1 = kOpen1 + (start_sep ? "" : kSep) + first;
    else
        line1 = start_sep ? first : std::string(first).insert(after, kSep);
    out.push_back(line1);
    if (lines.size() == 1) {
        end_treatment(out[0]);
        return out;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        out.push_back(lines[i]);
        if (i == end_line) end_treatment(out.back());
    }
    return out;
}

}  // namespace drf
}  // namespace zy

// No handler of the usual kind: the host's failures are caught at the edge
// (a note is made by the host's note service and the update that follows).
ZY_API(cpe) ZY_NO_HANDLER int ZY_DRF_create_note(int num_lines, char* text[], double origin[3], int option,
                                                 zy_tag_t* note) {
    ZY_TRACE("ZY_DRF_create_note");
    if (note) *note = NULL_TAG;
    int result = ZY_ERR_NOT_INITIALIZED;
    try {
        if (ZY_is_initialized()) {
            if (!origin)
                result = kAidNoOrigin;
            else if (!note)
                result = zy::arg_code(5);
            else if (num_lines < 1 || !text)
                result = kTextAidNoText;
            else {
                int count = 0;
                TEXT_s** texts = nullptr;
                result = aid_strings_to_text_array(num_lines, text, &count, &texts);
                if (result == 0) {
                    try {
                        result = DRF_create_note(count, texts, origin, option, note);
                    } catch (...) {
                        for (int i = 0; i < count; ++i) TEXT_free(texts[i]);
                        SM_free(texts);
                        throw;
                    }
                    for (int i = 0; i < count; ++i) TEXT_free(texts[i]);
                    SM_free(texts);
                }
                if (result == 0) aid_regen(*note);
            }
        }
        UPDATE_do_update();
    } catch (const std::exception& e) {
        if (note) *note = NULL_TAG;
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
    if (result != 0 && note) *note = NULL_TAG;
    return result;
}

ZY_API(cpe) int ZY_DRF_create_label(int num_lines, char text[][133], double origin[3], int leader_attach_type,
                                    ZY_DRF_object_s* object, double leader_point[3], zy_tag_t* label) {
    ZY_TRACE("ZY_DRF_create_label");
    AidUpdateAfter update;
    if (label) *label = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(label != nullptr, 7);
    if (!origin) return kAidNoOrigin;
    if (num_lines < 1 || !text) return kTextAidNoText;
    if (!zy::drf::lines_terminated(text, num_lines)) return ZY_DRF_err_line_too_long;
    if (leader_attach_type != 2 && !object) return kAidNoObjectRecord;
    ZY_CHECK_ARG(leader_point != nullptr, 6);
    ZY_TRY {
        AidLabel rec;
        int status = aid_convert_lines(aid_lines(text, num_lines), &rec.data.num_text, &rec.data.text);
        if (status != 0) return status;
        rec.data.num_leaders = 1;
        ANN_leader_slot_s& slot = rec.data.leaders[0];
        tag_t view = aid_single_leader(&slot, leader_attach_type == 2, object);
        aid_set_leader_point(&slot, view, leader_point);
        aid_map_text_origin(origin, rec.data.origin);
        TRX::ANNOT::Annotation* a = TRX::Annot::LabelObjectFactory::FromLabelData(&rec.data, &status);
        if (status != 0) return status;
        tag_t made = a ? a->Tag() : NULL_TAG;
        aid_regen(made);
        *label = made;
        if (made && ANN_LABEL_ask_text_above_leader(made) != 0) UPDATE_log_entity_to_update(made);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_id_symbol(int id_symbol_type, char* upper_text, char* lower_text, double origin[3],
                                        int leader_mode, int leader_attach_type, ZY_DRF_object_s* object,
                                        double leader_point[3], zy_tag_t* id_symbol) {
    ZY_TRACE("ZY_DRF_create_id_symbol");
    AidUpdateAfter update;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(id_symbol != nullptr, 9);
    *id_symbol = NULL_TAG;
    ZY_TRY {
        std::unique_ptr<ANN_ASSOC_object_s, void (*)(void*)> assoc(nullptr, SM_free);
        if (object) assoc.reset(zy::drf::cast_to_ann_object(*object));
        TEXT_s* upper = nullptr;
        TEXT_s* lower = nullptr;
        int status = ZY_TEXT_convert_to_textpt(&upper, upper_text);
        std::unique_ptr<TEXT_s, void (*)(TEXT_s*)> u(upper, TEXT_free);
        if (status != 0) return status;
        status = ZY_TEXT_convert_to_textpt(&lower, lower_text);
        std::unique_ptr<TEXT_s, void (*)(TEXT_s*)> l(lower, TEXT_free);
        if (status != 0) return status;
        // The leader point (or, without one, the record's drawing position)
        // as the label's and the frame's: on the drawing for an object seen
        // in a member view.
        double point[3];
        const double* at = leader_point;
        if (assoc && (leader_point || leader_mode == 2)) {
            const double given[3] = {leader_point ? leader_point[0] : assoc->position[0],
                                     leader_point ? leader_point[1] : assoc->position[1],
                                     leader_point ? leader_point[2] : 0.0};
            aid_map_leader_point(assoc->view, given, point);
            at = point;
        }
        tag_t made = NULL_TAG;
        status = ANN_CREATE_id_symbol(id_symbol_type, 0, upper, lower, origin, leader_mode, leader_attach_type,
                                      assoc.get(), at, &made);
        if (status != 0) return status;
        aid_regen(made);
        *id_symbol = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_gdt_symbol(int num_lines, char text[][133], double origin[3], int leader_type,
                                         int leader_attach_type, ZY_DRF_object_s* object, double leader_point[3],
                                         int frame_corner, zy_tag_t* gdt_symbol) {
    ZY_TRACE("ZY_DRF_create_gdt_symbol");
    AidUpdateAfter update;
    ZY_CHECK_ARG(gdt_symbol != nullptr, 9);
    *gdt_symbol = NULL_TAG;
    ZY_CHECK_INIT();
    if (leader_type < 1 || leader_type > 4) return kAidLeaderType;
    if (leader_attach_type < 1 || leader_attach_type > 3) return kAidAttachType;
    if (!object) return kAidNoObjectRecord;
    if (num_lines < 1 || !text) return kTextAidNoText;
    if (!origin) return kAidNoOrigin;
    if (!zy::drf::lines_terminated(text, num_lines)) return ZY_DRF_err_line_too_long;
    ZY_CHECK_ARG(leader_point != nullptr, 7);
    ZY_TRY {
        AidGdt rec;
        int status = aid_gdt_texts(num_lines, text, &rec.data);
        if (status != 0) return status;
        rec.data.num_leaders = 1;
        ANN_leader_slot_s& slot = rec.data.leaders[0];
        tag_t view = aid_single_leader(&slot, leader_attach_type == 2, object);
        if (leader_attach_type == 2) {
            rec.data.attach_kind = 0;
        } else {
            if (leader_attach_type == 3 && (object->assoc_type == 11 || object->assoc_type == 12) &&
                !aid_is_annotation(object->object_tag))
                return kAidNotAnnotation;
        }
        switch (leader_type) {
            case 1:
                rec.data.num_leaders = 0;
                rec.data.attach_kind = 3;
                break;
            case 2:
                if (leader_attach_type == 3) {
                    rec.data.leader_mode = 6;
                    tag_t o = object->object_tag;
                    rec.data.attach_kind = o == NULL_TAG                               ? 0
                                           : RM_ask_entity_type(o) == ANN_dimension_type ? 2
                                           : object->assoc_type == 11                  ? 4
                                           : object->assoc_type == 12                  ? 5
                                                                                       : 3;
                }
                break;
            case 3:
                if (frame_corner < 1 || frame_corner > 4) return kAidFrameCorner;
                rec.data.leader_mode = 4;
                ANN_TMP_set_frame_corner(&rec.data.frame, frame_corner);
                break;
            default:
                break;
        }
        aid_set_leader_point(&slot, view, leader_point);
        return aid_make_gdt(&rec.data, origin, status, gdt_symbol);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_gdt_symbol_with_multiple_leaders(int num_lines, char text[][133], double origin[3],
                                                               ZY_DRF_gdt_leaders_s* leaders, int frame_corner,
                                                               zy_tag_t* gdt_symbol) {
    ZY_TRACE("ZY_DRF_create_gdt_symbol_with_multiple_leaders");
    AidUpdateAfter update;
    if (num_lines < 1 || !text) return kTextAidNoText;
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(leaders != nullptr, 4);
    if (!gdt_symbol) return kAidNoOutput;
    ZY_CHECK_INIT();
    *gdt_symbol = NULL_TAG;
    int n = leaders->num_leaders;
    if (n > 0) {
        if (leaders->leader_type < 1 || leaders->leader_type > 4) return kAidLeaderType;
        if (n > 7) return kAidTooMany;
        if (leaders->leader_location != 0 && leaders->leader_location != 1) return kAidLocation;
        if (leaders->leader_type == 3 && (n > 1 || leaders->leaders[0].num_points > 1)) return kAidLeaderMode;
    }
    // Entries that cannot be read.
    if (n < 0) return zy::arg_code(4);
    for (int i = 0; i < n; ++i) {
        const ZY_DRF_gdt_leader_s& e = leaders->leaders[i];
        if (e.num_points < 0 || e.num_points > 7 || (e.num_points > 0 && !e.points)) return zy::arg_code(4);
        for (int k = 0; k < e.num_points; ++k)
            if (!e.points[k]) return zy::arg_code(4);
    }
    if (frame_corner < 1 || frame_corner > 4) return kAidFrameCorner;
    if (!zy::drf::lines_terminated(text, num_lines)) return ZY_DRF_err_line_too_long;
    ZY_TRY {
        AidGdt rec;
        int status = aid_gdt_texts(num_lines, text, &rec.data);
        if (status == 0) {
            rec.data.num_leaders = n;
            rec.data.leader_location = leaders->leader_location;
            int type = leaders->leader_type;
            rec.data.leader_mode = type == 2 ? 0 : type == 3 ? 4 : type == 4 ? 6 : -1;
            for (int i = 0; i < n; ++i) {
                const ZY_DRF_gdt_leader_s& e = leaders->leaders[i];
                ANN_leader_slot_s& slot = rec.data.leaders[i];
                slot.object = NULL_TAG;
                slot.view = NULL_TAG;
                slot.cleared = 0.0;
                if (type == 2 && e.object == NULL_TAG) {
                    slot.no_object = 1;
                } else {
                    slot.no_object = 0;
                    slot.object = e.object;
                    slot.view = e.view;
                }
                if (type == 4) {
                    if (e.object != NULL_TAG && RM_ask_entity_type(e.object) == ANN_dimension_type) {
                        bool circular = DIM_CIRC_is_circular_dimension(e.object);
                        rec.data.attach_kind = circular ? 4 : 2;
                        rec.data.leader_mode = circular ? 5 : 7;
                    } else {
                        rec.data.attach_kind = aid_gdt_attach_kind(e.point, e.object);
                        if (rec.data.attach_kind == 3) rec.data.leader_mode = 5;
                    }
                } else if (type == 1 || type == 3) {
                    ANN_TMP_set_frame_corner(&rec.data.frame, frame_corner);
                }
                slot.num_points = e.num_points;
                for (int k = 0; k < std::min(e.num_points, 7); ++k) std::memcpy(slot.points[k], e.points[k], 3 * sizeof(double));
                aid_set_leader_point(&slot, e.view, e.point);
            }
        }
        return aid_make_gdt(&rec.data, origin, status, gdt_symbol);
    }
    ZY_CATCH;
}
