// Display parameter blocks of the previous level's post-processing:
// clipping, deformed and undeformed display, fringes.  An initialise
// export fills the caller's block (a new one when the caller's pointer is
// null), a set export hands it to the post-processor for the current
// model, a get export fills it back.  Retiring at that level.
#include <cstddef>
#include <cstring>

#include "host/post/display.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_retired.h"

// The clipping block is the host's clipping record itself.
static_assert(sizeof(ZY_SF_POST_clip_params_s) == sizeof(SFPPM_clip_data_t), "clip layout");
static_assert(offsetof(ZY_SF_POST_clip_params_s, offset) == offsetof(SFPPM_clip_data_t, offset), "clip layout");
static_assert(offsetof(ZY_SF_POST_clip_params_s, distance) == offsetof(SFPPM_clip_data_t, distance), "clip layout");

namespace zy {
namespace post {

// The block behind the caller's pointer: a new zeroed host block when the
// pointer is null.
template <class T>
T* block_of(T** params) {
    if (!*params) {
        *params = static_cast<T*>(SM_alloc(sizeof(T)));
        std::memset(*params, 0, sizeof(T));
    }
    return *params;
}

}  // namespace post
}  // namespace zy

ZY_API(p) int ZY_SF_POST_initialise_clip_params(ZY_SF_POST_clip_params_s** params, int on, int keep_other_side,
                                                int show_section, int cap, int reserved5, int reserved6,
                                                double offset, int plane_csys, double normal_x, double normal_y,
                                                double normal_z, double distance) {
    ZY_TRACE("ZY_SF_POST_initialise_clip_params");
    zy::note_retiring_call("ZY_SF_POST_initialise_clip_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        ZY_SF_POST_clip_params_s* p = zy::post::block_of(params);
        p->on = on;
        p->keep_other_side = keep_other_side;
        p->show_section = show_section;
        p->cap = cap;
        p->reserved5 = reserved5;
        p->reserved6 = reserved6;
        p->offset = offset;
        p->plane_csys = plane_csys;
        p->normal_x = normal_x;
        p->normal_y = normal_y;
        p->normal_z = normal_z;
        p->distance = distance;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_set_clipping(const ZY_SF_POST_clip_params_s* params) {
    ZY_TRACE("ZY_SF_POST_set_clipping");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_set_clipping");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        const int model = SFPP_get_current_model();
        if (model == 0) return 0;
        SFPPM_clip_data_t clip;
        std::memcpy(&clip, params, sizeof clip);
        return SFPPM_clip_update(model, &clip);
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_clipping(void) {
    ZY_TRACE("ZY_SF_POST_get_clipping");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_clipping");
    ZY_TRY {
        const int model = SFPP_get_current_model();
        if (model == 0) return 0;
        SFPPM_clip_data_t own{};
        return SFPPM_ask_clip_update(model, &own) ? 1 : 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_initialise_def_disp_params(ZY_SF_POST_def_disp_params_s** params, int style,
                                                    int scale_mode, int scale_percent, int frames,
                                                    int show_undeformed, unsigned char animate,
                                                    unsigned char animation_mode) {
    ZY_TRACE("ZY_SF_POST_initialise_def_disp_params");
    zy::note_retiring_call("ZY_SF_POST_initialise_def_disp_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        ZY_SF_POST_def_disp_params_s* p = zy::post::block_of(params);
        p->style = style;
        p->scale_mode = scale_mode;
        p->scale_percent = scale_percent;
        p->frames = frames;
        p->show_undeformed = show_undeformed;
        p->animate = animate;
        p->animation_mode = animate ? animation_mode : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_set_def_disp_params(const ZY_SF_POST_def_disp_params_s* params) {
    ZY_TRACE("ZY_SF_POST_set_def_disp_params");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_set_def_disp_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        const int model = SFPP_get_current_model();
        if (model == 0) return 0;
        SFPPM_fem_disp_s record{};
        record.style = params->style;
        record.scale_mode = params->scale_mode;
        record.scale_percent = params->scale_percent;
        record.frames = params->frames;
        record.show_undeformed = params->show_undeformed;
        record.animate = params->animate != 0;
        record.animation_mode = params->animation_mode;
        SFPPM_set_deformed_display_params(model, &record);  // its answer is not the export's
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_def_disp_params(ZY_SF_POST_def_disp_params_s* params) {
    ZY_TRACE("ZY_SF_POST_get_def_disp_params");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_def_disp_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        SFPPM_fem_disp_s record{};
        if (int code = SFPPM_ask_deformed_display_params(SFPP_get_current_model(), &record)) return code;
        params->style = record.style;
        params->scale_mode = record.scale_mode;
        params->scale_percent = record.scale_percent;
        params->frames = record.frames;
        params->show_undeformed = record.show_undeformed;
        params->animate = record.animate ? 1 : 0;
        params->animation_mode = record.animation_mode;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_initialise_undef_disp_params(ZY_SF_POST_undef_disp_params_s** params, int show, int color,
                                                      int line_font, int translucency) {
    ZY_TRACE("ZY_SF_POST_initialise_undef_disp_params");
    zy::note_retiring_call("ZY_SF_POST_initialise_undef_disp_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        ZY_SF_POST_undef_disp_params_s* p = zy::post::block_of(params);
        p->show = show;
        p->color = color;
        p->line_font = line_font;
        p->translucency = translucency;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_set_undef_disp_params(const ZY_SF_POST_undef_disp_params_s* params) {
    ZY_TRACE("ZY_SF_POST_set_undef_disp_params");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_set_undef_disp_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        const SFPPM_undef_fem_s record{params->show, params->color, params->line_font, params->translucency};
        return SFPPM_set_undeformed_display_params(SFPP_get_current_model(), &record);
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_undef_disp_params(ZY_SF_POST_undef_disp_params_s* params) {
    ZY_TRACE("ZY_SF_POST_get_undef_disp_params");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_undef_disp_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        SFPPM_undef_fem_s record{};
        if (int code = SFPPM_ask_undeformed_display_params(SFPP_get_current_model(), &record)) return code;
        params->show = record.show;
        params->color = record.color;
        params->line_font = record.line_font;
        params->translucency = record.translucency;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_initialise_fringe_params(ZY_SF_POST_fringe_params_s** params, int style, int bands,
                                                  int spectrum, unsigned char whole_model, double first_threshold,
                                                  double second_threshold, int label_decimals,
                                                  unsigned char show_legend, int legend_position,
                                                  unsigned char host_thresholds) {
    ZY_TRACE("ZY_SF_POST_initialise_fringe_params");
    zy::note_retiring_call("ZY_SF_POST_initialise_fringe_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        const int model = SFPP_get_current_model();
        ZY_SF_POST_fringe_params_s* p = zy::post::block_of(params);
        p->style = style;
        p->bands = bands;
        p->spectrum = spectrum;
        p->whole_model = whole_model;
        p->first_threshold = first_threshold;
        p->second_threshold = second_threshold;
        p->label_decimals = label_decimals;
        p->show_legend = show_legend;
        p->legend_position = legend_position;
        p->host_thresholds = host_thresholds;
        // The thresholds the host would use replace an unusable pair; the
        // host's answers are not tested (a model without them keeps the pair).
        if (whole_model) {
            SFPPM_set_fringe_context_whole(model, true);
            SFPPM_ask_fringe_thresh_cmp(model, &p->first_threshold, &p->second_threshold);
        } else if (host_thresholds || !(second_threshold < first_threshold)) {
            SFPPM_ask_fringe_thresholds(model, &p->first_threshold, &p->second_threshold);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_set_fringe_params(const ZY_SF_POST_fringe_params_s* params) {
    ZY_TRACE("ZY_SF_POST_set_fringe_params");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_set_fringe_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        SFPPM_fringe_s record{};
        record.style = params->style;
        record.bands = params->bands;
        record.spectrum = params->spectrum;
        record.whole_model = params->whole_model != 0;
        record.upper = params->first_threshold;
        record.lower = params->second_threshold;
        record.label_decimals = params->label_decimals;
        record.show_legend = params->show_legend != 0;
        record.legend_position = params->legend_position;
        return SFPPM_set_fringe_parameters(SFPP_get_current_model(), &record);
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_fringe_params(ZY_SF_POST_fringe_params_s* params) {
    ZY_TRACE("ZY_SF_POST_get_fringe_params");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_fringe_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        SFPPM_fringe_s record{};
        if (int code = SFPPM_ask_fringe_parameters(SFPP_get_current_model(), &record)) return code;
        params->style = record.style;
        params->bands = record.bands;
        params->spectrum = record.spectrum;
        params->whole_model = record.whole_model ? 1 : 0;
        params->first_threshold = record.upper;
        params->second_threshold = record.lower;
        params->label_decimals = record.label_decimals;
        params->show_legend = record.show_legend ? 1 : 0;
        params->legend_position = record.legend_position;
        return 0;
    }
    ZY_CATCH;
}
