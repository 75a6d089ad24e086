// The plotting error table (1130000 to 1134999), registered by the
// module-initialisation list.  There is no entry 1130021; 1130002 has a
// text only at the earliest level, whose plot queues return it.
#include <vector>

#include "host/error/error.h"
#include "zy_level.h"

namespace {

const ERROR_code_text_s plot_error_table[] = {
    {1130000, "Plot error!"},
    {1130001, "Invalid zyapi mode!"},
    {1130003, "Plot queue not found!"},
    {1130004, "Bad drawing name!"},
    {1130005, "No plot queues on server!"},
    {1130006, "Plot server error!"},
    {1130007, "No file found!"},
    {1130008, "Jobname string too long!"},
    {1130009, "Pause message too long!"},
    {1130010, "Invalid plotter queue name!"},
    {1130011, "Node string too long!"},
    {1130012, "Banner message too long!"},
    {1130013, "Option out of range!"},
    {1130014, "Rotation out of range!"},
    {1130015, "Scale of zero not allowed!"},
    {1130016, "Invalid pen type!"},
    {1130017, "Plot server not active!"},
    {1130018, "Unable to create plot file!"},
    {1130019, "Unable to open plot file!"},
    {1130020, "Invalid, non-positive, tolerance!"},
    {1130022, "No colors have been saved with this drawing sheet!"},
    {1130023, "No widths have been saved with this drawing sheet!"},
    {1130024, "Error reading the Custom Width file!"},
    {1130025, "Custom Width file could not be written!"},
    {1130026, "Error reading the Color Definition file!"},
    {1130027, "Color Definition file could not be written!"},
    {1130028, "An empty layout can not be plotted."},
    {1130029, "Elements of the metafile were not read; the log names them."},
    {0, nullptr},
};

// The earliest level's table: the same with 1130002, in code order.
const ERROR_code_text_s* earliest_plot_error_table() {
    static const std::vector<ERROR_code_text_s>* const table = [] {
        auto* v = new std::vector<ERROR_code_text_s>;
        for (const ERROR_code_text_s* e = plot_error_table; e->text; ++e) {
            if (e->code == 1130003) v->push_back({1130002, "Cannot connect to plot server!"});
            v->push_back(*e);
        }
        v->push_back({0, nullptr});
        return v;
    }();
    return table->data();
}

}  // namespace

void ZY_PLOT__register_error_table() {
    ERROR_register_decoder_fn(1130000, 5000, ERROR_decode_in_table,
                              zy::at_level(zy::Level::Earliest) ? earliest_plot_error_table() : plot_error_table);
}
