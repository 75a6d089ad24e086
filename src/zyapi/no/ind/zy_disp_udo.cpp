// Immediate graphics: what a user-defined object's display method draws
// into the display context the host hands it, and the inquiry of that
// context.  A pointer that is not a context the host handed out for a
// call now running is refused before anything of it is read.
#include <cmath>
#include <cstring>

#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/part/part.h"
#include "zy_disp.h"
#include "zy_frame.h"

namespace {

constexpr int udo_context_selection = 1;
constexpr int udo_context_extra = 4;
constexpr int udo_extra_subkind_data = 3;

// Kind-1 data: two words, then the view.  Kind-4 data: its sub-kind, then
// six words.
struct UdoSelectionData {
    int32_t word[2];
    tag_t view;
};
struct UdoExtraData {
    int32_t subkind;
    int32_t words[6];
};

}  // namespace

ZY_API(cpe) int ZY_DISP_display_arc(const double matrix[9], double start_angle, double end_angle,
                                    const double center[3], double radius, void* context) {
    ZY_TRACE("ZY_DISP_display_arc");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DISP_UDO_is_live_context(context)) return ZY_ERR_ARG_1;
        return DISP_UDO_display_arc(matrix, start_angle, end_angle, center, radius, context);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_circle(const double matrix[9], const double center[3], double radius, bool filled,
                                       void* context) {
    ZY_TRACE("ZY_DISP_display_circle");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DISP_UDO_is_live_context(context)) return ZY_ERR_ARG_1;
        return DISP_UDO_display_circle(matrix, center, radius, filled, context);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_points(const double* points, int count, ZY_DISP_poly_marker_t marker, void* context) {
    ZY_TRACE("ZY_DISP_display_points");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DISP_UDO_is_live_context(context)) return ZY_ERR_ARG_1;
        return DISP_UDO_display_points(points, count, static_cast<int>(marker), context);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_polyline(const double* points, int count, void* context) {
    ZY_TRACE("ZY_DISP_display_polyline");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DISP_UDO_is_live_context(context)) return ZY_ERR_ARG_1;
        return DISP_UDO_display_polyline(points, count, context);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_polygon(const double* points, int count, bool filled, void* context) {
    ZY_TRACE("ZY_DISP_display_polygon");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DISP_UDO_is_live_context(context)) return ZY_ERR_ARG_1;
        return DISP_UDO_display_polygon(points, count, filled, context);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_text(const char* text, const double position[3], ZY_DISP_text_ref_t reference,
                                     void* context) {
    ZY_TRACE("ZY_DISP_display_text");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DISP_UDO_is_live_context(context)) return ZY_ERR_ARG_1;
        return DISP_UDO_display_text(text, position, static_cast<int>(reference), context);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_display_facets(const ZY_DISP_facet_t* facets, int count, int with_edges,
                                       ZY_DISP_facet_type_t type, void* context) {
    ZY_TRACE("ZY_DISP_display_facets");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!DISP_UDO_is_live_context(context)) return ZY_ERR_ARG_1;
        (void)with_edges;
        bool normals = type == ZY_DISP_FACETS_WITH_NORMALS;
        const double* data = facets ? &facets->vertices[0][0] : nullptr;
        return DISP_UDO_display_facets(data, count, static_cast<int>(sizeof(ZY_DISP_facet_t) / sizeof(double)), normals,
                                       context);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DISP_ask_display_context(const void* context, ZY_DISP_display_context_p_t out) {
    ZY_TRACE("ZY_DISP_ask_display_context");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(context != nullptr && DISP_UDO_is_live_context(context), 1);
    ZY_CHECK_ARG(out != nullptr, 2);
    ZY_TRY {
        const auto* c = static_cast<const DISP_UDO_context_s*>(context);
        out->is_view_display = false;
        out->has_context_data = false;
        out->is_drawing_view = false;
        out->view = NULL_TAG;
        out->context_type = c->kind;
        if (c->kind == udo_context_extra) {
            const auto* d = static_cast<const UdoExtraData*>(c->data);
            if (d && d->subkind == udo_extra_subkind_data) {
                out->has_context_data = true;
                std::memcpy(out->context_data, d->words, sizeof d->words);
            }
        } else if (c->kind == udo_context_selection) {
            const auto* d = static_cast<const UdoSelectionData*>(c->data);
            if (d) out->view = d->view;
        } else if (c->kind == DISP_UDO_context_view) {
            const auto* d = static_cast<const DISP_UDO_view_data_s*>(c->data);
            if (d && d->view) {
                out->view = d->view;
                if (VIEW__view_of_tag(d->view)->view_type == VIEW_type_sheet) {
                    out->is_drawing_view = true;
                    return 0;
                }
                out->is_view_display = true;
                int surface[2] = {0, 0};
                ES_ask_view_surface_data(d->view, surface);
                out->surface_display_mode = surface[0] >= 0 && surface[0] <= 4 ? surface[0] + 1 : 1;
            }
        }
        return 0;
    }
    ZY_CATCH;
}
