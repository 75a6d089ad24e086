// The current level's FEM-part creation with the caller's geometry options:
// the options before the out tag (the previous level's order differs).
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_parts.h"

ZY_API(c) int ZY_SF_create_fem_with_geom_opts(const char* fem_part_name, zy_tag_t cad_part,
                                              const char* idealized_part_name, unsigned char use_all_bodies,
                                              int num_bodies, const zy_tag_t* bodies, const char* text1,
                                              const char* text2, int num_texts, const char** texts,
                                              ZY_SF_fem_geom_opts_t geom_opts, zy_tag_t* fem_part) {
    ZY_TRACE("ZYX_SF_create_fem_with_geom_opts");
    ZY_CHECK_ARG(fem_part != nullptr, 12);
    SFOM_sync_data_s options = zy::sf::sync_options_of(geom_opts.sync_flags);
    return zy::sf::create_fem(fem_part_name, cad_part, idealized_part_name, use_all_bodies, num_bodies, bodies, text1,
                              text2, num_texts, texts, &options, fem_part);
}
