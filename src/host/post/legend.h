// Result legends: stored objects of the work part (the simulation part)
// with their attributes: title blocks of lines, the value range and the
// number of colour bands.  The attribute record (include/zy_sf_post.h) and
// everything in it are host blocks that these functions allocate and
// release; a record that is not such a block is refused (1540411), never
// read.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "zy_sf_post.h"

constexpr int LEGEND_type = 164;
constexpr int LEGEND_min_colors = 2;
constexpr int LEGEND_max_colors = 64;

namespace TRX {
namespace CaeSim {
class Legend : public OM::Object {
    TRX_OM_CLASS(Legend, OM::Object)
public:
    int EntityType() const override { return LEGEND_type; }
    std::vector<std::vector<std::string>> titles;
    double minimum = 0, maximum = 1;
    int colors = 16;
};
}  // namespace CaeSim
}  // namespace TRX

ZY_SF_LEGEND_attr_t* LEGEND_new_attr();
ZY_SF_LEGEND_title_t* LEGEND_add_index_text_title(ZY_SF_LEGEND_attr_t* attr);
void LEGEND_add_title_line(ZY_SF_LEGEND_title_t* title, const char* line);
tag_t LEGEND_create_legend(const ZY_SF_LEGEND_attr_t* attr);
ZY_SF_LEGEND_attr_t* LEGEND_ask_attribute(tag_t legend);
void LEGEND_delete_legend(tag_t legend);
void LEGEND_free_attr(ZY_SF_LEGEND_attr_t* attr);
// "%.4E" into a buffer of ZY_SF_LEGEND_TEXT_SIZE characters.
void LEGEND_format_real_to_str(double value, char* text);
