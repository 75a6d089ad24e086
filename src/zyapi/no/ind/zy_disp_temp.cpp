// Temporary graphics: points, lines, arcs and texts drawn into the views
// of the current layout without creating objects.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/temporary.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {

constexpr int temp_context_text = 3;
constexpr int temp_context_model = 4;
constexpr double temp_two_pi_slack = 6.283185307279586;
constexpr int temp_code_angle_span = 1480004;
constexpr int temp_code_angle_order = 1480005;
constexpr size_t temp_line_buffer = 132;
constexpr int temp_legacy_max_lines = 80;

bool temp_finite3(const double* p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The first check of every routine: the option, and a view for option 0.
int temp_check_option(zy_tag_t view, int option) {
    if (option != 0 && (option < 0 || option > 4)) return ZY_ERR_ARG_2;
    if (option == 0 && view == NULL_TAG) return ZY_ERR_ARG_1;
    return 0;
}

// The host view sequence of an option (its view's sequence for option 0;
// 0 when that view is no view shown in the current layout).
int temp_vseq(zy_tag_t view, int option) {
    switch (option) {
        case 1: return -1;
        case 2: return -2;
        case 3: return -3;
        case 4: return 0;
        default: break;
    }
    if (!TAG_ask_pointer_of_tag(view) || RM_ask_entity_type(view) != VIEW_entity_type) return 0;
    return DSS_VIEW_ask_active_vseq_of_tag(view);
}

bool temp_props_ok(const ZY_OBJ_display_properties_t* p, bool font_and_width) {
    if (!p || p->color < 0 || p->color > 216) return false;
    if (!font_and_width) return true;
    return p->font >= 0 && p->font <= 7 && p->line_width >= -1 && p->line_width <= 2;
}

void temp_defaults(const ZY_OBJ_display_properties_t* p, int* font, int* width) {
    int dfont = 1, dwidth = 0;
    ES_ask_creation_display_data(CONTEXT_ask_work_part(), &dfont, &dwidth);
    *font = p->font == 0 ? dfont : p->font;
    *width = p->line_width == -1 ? dwidth : p->line_width;
}

DSS_TEMP_view_spec_s temp_spec(zy_tag_t view, int option, int vseq) {
    DSS_TEMP_view_spec_s spec{};
    if (option == 0) {
        spec.view = view;
        spec.vseq = vseq;
    } else {
        spec.vseq = vseq;
    }
    return spec;
}

// Lines of a text: 1 plus the line feeds followed by another character.
std::vector<std::string> temp_split(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            if (c[1]) lines.emplace_back();
        } else {
            lines.back() += *c;
        }
    }
    return lines;
}

// Host justification and legacy reference position of a reference 0 to 9.
int temp_justification(int reference) { return reference == 0 ? 1 : (reference - 1) % 3 + 1; }
int temp_reference(int reference) { return reference == 0 ? 7 : reference; }

}  // namespace

ZY_API(cpe) int ZY_DISP_display_temporary_point(zy_tag_t view, int option, const double point[3],
                                                const ZY_OBJ_display_properties_t* props, int marker) {
    ZY_TRACE("ZY_DISP_display_temporary_point");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (int code = temp_check_option(view, option)) return code;
    ZY_CHECK_ARG(point != nullptr && temp_finite3(point), 3);
    ZY_CHECK_ARG(temp_props_ok(props, false), 4);
    int mapped = 0;
    ZY_CHECK_ARG(marker >= 1 && marker <= 114 && DSS_TEMP_map_marker_type(marker, &mapped), 5);
    ZY_TRY {
        int vseq = temp_vseq(view, option);
        ZY_CHECK_ARG(option != 0 || vseq != 0, 1);
        double copy[3] = {point[0], point[1], point[2]};
        DSS_TEMP_display_markers(vseq, mapped, props->color, temp_context_model, 1, copy);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_temporary_line(zy_tag_t view, int option, const double start[3], const double end[3],
                                               const ZY_OBJ_display_properties_t* props) {
    ZY_TRACE("ZY_DISP_display_temporary_line");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (int code = temp_check_option(view, option)) return code;
    ZY_CHECK_ARG(start != nullptr && temp_finite3(start), 3);
    ZY_CHECK_ARG(end != nullptr && temp_finite3(end), 4);
    ZY_CHECK_ARG(temp_props_ok(props, true), 5);
    ZY_TRY {
        int vseq = temp_vseq(view, option);
        ZY_CHECK_ARG(option != 0 || vseq != 0, 1);
        int font = 1, width = 0;
        temp_defaults(props, &font, &width);
        double points[6] = {start[0], start[1], start[2], end[0], end[1], end[2]};
        DSS_TEMP_view_spec_s spec = temp_spec(view, option, vseq);
        DSS_TEMP_display_polyline(&spec, temp_context_model, 2, points, props->color, font, width);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_temporary_arc(zy_tag_t view, int option, const double matrix[9], double start_angle,
                                              double end_angle, const double center[3], double radius,
                                              const ZY_OBJ_display_properties_t* props) {
    ZY_TRACE("ZY_DISP_display_temporary_arc");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (int code = temp_check_option(view, option)) return code;
    ZY_CHECK_ARG(matrix != nullptr && MTX3_is_ortho_normal(matrix), 3);
    // A span that is no number is not less than two pi.
    if (!(std::fabs(end_angle - start_angle) <= temp_two_pi_slack)) return temp_code_angle_span;
    if (start_angle > end_angle) return temp_code_angle_order;
    ZY_CHECK_ARG(center != nullptr && temp_finite3(center), 6);
    ZY_CHECK_ARG(radius > 0 && std::isfinite(radius), 7);
    ZY_CHECK_ARG(temp_props_ok(props, true), 8);
    ZY_TRY {
        int vseq = temp_vseq(view, option);
        ZY_CHECK_ARG(option != 0 || vseq != 0, 1);
        int font = 1, width = 0;
        temp_defaults(props, &font, &width);
        double host[9];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) host[3 * i + j] = matrix[3 * j + i];
        DSS_ARC_arc_data_s arc{start_angle, end_angle, {center[0], center[1], center[2]}, radius};
        DSS_TEMP_view_spec_s spec = temp_spec(view, option, vseq);
        DSS_TEMP_display_arc(&spec, temp_context_model, host, &arc, props->color, font, width);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_temporary_text(zy_tag_t view, int option, const char* text, const double position[3],
                                               int reference, const ZY_OBJ_display_properties_t* props, double size,
                                               int mode) {
    ZY_TRACE("ZY_DISP_display_temporary_text");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(text != nullptr, 3);
    if (!(size > 0) || !std::isfinite(size)) size = dimspc();
    ZY_CHECK_ARG(position != nullptr && temp_finite3(position), 4);
    ZY_CHECK_ARG(reference >= 0 && reference <= 9, 5);
    ZY_CHECK_ARG(temp_props_ok(props, false), 6);
    if (int code = temp_check_option(view, option)) return code;
    ZY_TRY {
        int vseq = temp_vseq(view, option);
        ZY_CHECK_ARG(option != 0 || vseq != 0, 1);
        std::vector<std::string> lines = temp_split(text);
        if (mode == 1) {
            double height = size / ACOM_ask_MEC();
            DSS_TEMP_view_spec_s spec{};
            DSS_TEMP_get_view_spec_from_opt(vseq, &spec);
            std::vector<char*> buffers;
            for (const std::string& l : lines) {
                char* b = static_cast<char*>(std::calloc(temp_line_buffer, 1));
                if (!b) break;
                std::strncpy(b, l.c_str(), temp_line_buffer - 1);
                buffers.push_back(b);
            }
            struct Free {
                std::vector<char*>& b;
                ~Free() {
                    for (char* p : b) std::free(p);
                }
            } free_buffers{buffers};
            if (buffers.size() != lines.size()) throw std::bad_alloc();
            DSS_TEMP_display_multiline_text(&spec, 0, temp_context_text, position, static_cast<int>(buffers.size()),
                                            buffers.data(), temp_justification(reference), reference, 0.0, height,
                                            props->color);
            return 0;
        }
        // The legacy text routine: at most 80 lines of 132 characters,
        // empty lines left out.
        std::string packed;
        std::vector<int> lengths;
        for (const std::string& l : lines) {
            if (l.empty()) continue;
            ZY_CHECK_ARG(l.size() <= temp_line_buffer && lengths.size() < temp_legacy_max_lines, 3);
            packed += l;
            lengths.push_back(static_cast<int>(l.size()));
        }
        if (lengths.empty()) return 0;
        gt533(vseq, packed.data(), lengths.data(), static_cast<int>(lengths.size()), position,
              temp_reference(reference), 0.0, props->color);
        return 0;
    }
    ZY_CATCH;
}
