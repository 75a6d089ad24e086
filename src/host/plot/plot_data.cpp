// The plot settings of drawings (plot_data.h), an extra of the drawing under
// the key "plot data": version 1, the name, scale, value_a, value_b, copies,
// pen option, the sixteen pens, block_a, block_b.
#include "host/plot/plot_data.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/plot/plot_settings.h"

namespace {

constexpr const char* kKey = "plot data";
constexpr int kVersion = 1;

TRX::DISPLAY::Drawing* drawing_of(tag_t tag) {
    auto* d = tag ? OM_cast<TRX::DISPLAY::Drawing>(TAG_ask_pointer_of_tag(tag)) : nullptr;
    if (!d) ERROR_raise("plot_data", __LINE__, PLOT_ERR_bad_drawing, "the tag is no drawing");
    return d;
}

}  // namespace

bool DWG_ask_plot_data(tag_t drawing, char name[PLOT_DATA_name_length], double* scale, double* value_a, int* value_b,
                       int* copies, int* pen_option, int pens[PLOT_DATA_pen_count], double block_a[2],
                       double block_b[2]) {
    const std::string* bytes = drawing_of(drawing)->Extra(kKey);
    if (!bytes) {
        std::fill(name, name + PLOT_DATA_name_length, ' ');
        *scale = PLOT_DATA_default_scale;
        *value_a = 0;
        *value_b = 0;
        *copies = PLOT_DATA_default_copies;
        *pen_option = PLOT_DATA_default_pen_option;
        for (int i = 0; i < PLOT_DATA_pen_count; ++i) pens[i] = i + 1;
        block_a[0] = block_a[1] = block_b[0] = block_b[1] = 0;
        return false;
    }
    PART_STORE::Reader in(bytes->data(), bytes->size());
    if (in.GetI32() != kVersion) ERROR_raise("plot_data", __LINE__, PLOT_ERR_bad_drawing, "plot data of a newer kind");
    const std::string n = in.GetString();
    std::fill(name, name + PLOT_DATA_name_length, ' ');
    std::memcpy(name, n.data(), std::min<size_t>(n.size(), PLOT_DATA_name_length));
    *scale = in.GetF64();
    *value_a = in.GetF64();
    *value_b = in.GetI32();
    *copies = in.GetI32();
    *pen_option = in.GetI32();
    for (int i = 0; i < PLOT_DATA_pen_count; ++i) pens[i] = in.GetI32();
    for (int i = 0; i < 2; ++i) block_a[i] = in.GetF64();
    for (int i = 0; i < 2; ++i) block_b[i] = in.GetF64();
    return true;
}

bool DWG_set_plot_data(tag_t drawing, const char name[PLOT_DATA_name_length], double scale, double value_a,
                       int value_b, int copies, int pen_option, const int pens[PLOT_DATA_pen_count],
                       const double block_a[2], const double block_b[2]) {
    TRX::DISPLAY::Drawing* d = drawing_of(drawing);
    PART_STORE::Writer out(0);
    out.PutI32(kVersion);
    out.PutString(std::string(name, PLOT_DATA_name_length));
    out.PutF64(scale);
    out.PutF64(value_a);
    out.PutI32(value_b);
    out.PutI32(copies);
    out.PutI32(pen_option);
    for (int i = 0; i < PLOT_DATA_pen_count; ++i) out.PutI32(pens[i]);
    for (int i = 0; i < 2; ++i) out.PutF64(block_a[i]);
    for (int i = 0; i < 2; ++i) out.PutF64(block_b[i]);
    OM_note_modify(d);
    d->SetExtra(kKey, out.Bytes());
    return true;
}
