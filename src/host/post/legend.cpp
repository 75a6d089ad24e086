// Result legends and their attribute records.
#include "host/post/legend.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/post/result_file.h"
#include "host/sm/sm.h"

namespace {

[[noreturn]] void legend_bad(const char* what) {
    SFPPR__register_codes();
    ERROR_raise(__FILE__, __LINE__, SFPPR_ERR_bad_legend, "legend: %s", what);
}

// A live host block that holds at least `bytes`.
template <class T>
T* legend_block(T* p, size_t count = 1) {
    size_t size = 0;
    if (!p || !SM_ask_block_size(p, &size) || size < sizeof(T) * count) legend_bad("not a record of the host");
    return p;
}

// The record checked whole: its title array, each title and its lines.
void legend_check(const ZY_SF_LEGEND_attr_t* attr) {
    legend_block(attr);
    if (attr->num_titles < 0 || (attr->num_titles > 0 && !attr->titles)) legend_bad("bad titles");
    if (attr->num_titles > 0) legend_block(attr->titles, static_cast<size_t>(attr->num_titles));
    for (int i = 0; i < attr->num_titles; ++i) {
        const ZY_SF_LEGEND_title_t* t = legend_block(attr->titles[i]);
        if (t->num_lines < 0 || (t->num_lines > 0 && !t->lines)) legend_bad("bad title lines");
        if (t->num_lines > 0) legend_block(t->lines, static_cast<size_t>(t->num_lines));
        for (int j = 0; j < t->num_lines; ++j) legend_block(t->lines[j]);
    }
}

// Appends an entry to a host array (a new block each time).
template <class T>
void legend_append(T*** array, int* count, T* item) {
    T** grown = static_cast<T**>(SM_alloc(sizeof(T*) * static_cast<size_t>(*count + 1)));
    if (*count > 0) std::memcpy(grown, *array, sizeof(T*) * static_cast<size_t>(*count));
    grown[*count] = item;
    SM_free(*array);
    *array = grown;
    ++*count;
}

TRX::CaeSim::Legend& legend_of(tag_t legend) {
    auto* l = legend ? OM_cast<TRX::CaeSim::Legend>(TAG_ask_pointer_of_tag(legend)) : nullptr;
    if (!l) {
        SFPPR__register_codes();
        ERROR_raise(__FILE__, __LINE__, SFPPR_ERR_not_legend, "tag %u is no legend", legend);
    }
    return *l;
}

const bool legend_registered = [] {
    PART_STORE::RegisterClass(
        "Legend",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& l = static_cast<const TRX::CaeSim::Legend&>(o);
            out.PutF64(l.minimum);
            out.PutF64(l.maximum);
            out.PutI32(l.colors);
            out.PutI32(static_cast<int32_t>(l.titles.size()));
            for (const auto& t : l.titles) {
                out.PutI32(static_cast<int32_t>(t.size()));
                for (const auto& line : t) out.PutString(line);
            }
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeSim::Legend> l(new TRX::CaeSim::Legend);
            l->minimum = in.GetF64();
            l->maximum = in.GetF64();
            l->colors = in.GetI32();
            const int32_t n = in.GetI32();
            if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 4) throw PART_STORE::Refused{PART_ERR_corrupt};
            for (int32_t i = 0; i < n; ++i) {
                const int32_t lines = in.GetI32();
                if (lines < 0 || static_cast<size_t>(lines) > in.Remaining() / 4)
                    throw PART_STORE::Refused{PART_ERR_corrupt};
                l->titles.emplace_back();
                for (int32_t j = 0; j < lines; ++j) l->titles.back().push_back(in.GetString());
            }
            return l;
        });
    return true;
}();

}  // namespace

ZY_SF_LEGEND_attr_t* LEGEND_new_attr() {
    auto* a = static_cast<ZY_SF_LEGEND_attr_t*>(SM_alloc(sizeof(ZY_SF_LEGEND_attr_t)));
    a->num_titles = 0;
    a->titles = nullptr;
    a->minimum = 0;
    a->maximum = 1;
    a->num_colors = 16;
    return a;
}

ZY_SF_LEGEND_title_t* LEGEND_add_index_text_title(ZY_SF_LEGEND_attr_t* attr) {
    legend_check(attr);
    auto* t = static_cast<ZY_SF_LEGEND_title_t*>(SM_alloc(sizeof(ZY_SF_LEGEND_title_t)));
    t->num_lines = 0;
    t->lines = nullptr;
    legend_append(&attr->titles, &attr->num_titles, t);
    return t;
}

void LEGEND_add_title_line(ZY_SF_LEGEND_title_t* title, const char* line) {
    legend_block(title);
    if (title->num_lines < 0 || (title->num_lines > 0 && !title->lines)) legend_bad("bad title lines");
    if (!line || std::strlen(line) > ZY_SF_LEGEND_LINE_MAX) legend_bad("a line is missing or too long");
    legend_append(&title->lines, &title->num_lines, SM_string_copy(line));
}

tag_t LEGEND_create_legend(const ZY_SF_LEGEND_attr_t* attr) {
    legend_check(attr);
    if (!std::isfinite(attr->minimum) || !std::isfinite(attr->maximum) || attr->minimum > attr->maximum)
        legend_bad("bad range");
    if (attr->num_colors < LEGEND_min_colors || attr->num_colors > LEGEND_max_colors) legend_bad("bad colour count");
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) legend_bad("no work part");
    auto* l = OM_create<TRX::CaeSim::Legend>(part);
    for (int i = 0; i < attr->num_titles; ++i) {
        l->titles.emplace_back();
        for (int j = 0; j < attr->titles[i]->num_lines; ++j) l->titles.back().push_back(attr->titles[i]->lines[j]);
    }
    l->minimum = attr->minimum;
    l->maximum = attr->maximum;
    l->colors = attr->num_colors;
    return l->Tag();
}

ZY_SF_LEGEND_attr_t* LEGEND_ask_attribute(tag_t legend) {
    const TRX::CaeSim::Legend& l = legend_of(legend);
    ZY_SF_LEGEND_attr_t* a = LEGEND_new_attr();
    a->minimum = l.minimum;
    a->maximum = l.maximum;
    a->num_colors = l.colors;
    for (const auto& t : l.titles) {
        ZY_SF_LEGEND_title_t* title = LEGEND_add_index_text_title(a);
        for (const auto& line : t) LEGEND_add_title_line(title, line.c_str());
    }
    return a;
}

void LEGEND_delete_legend(tag_t legend) {
    legend_of(legend);
    OM_delete_object(legend);
}

void LEGEND_free_attr(ZY_SF_LEGEND_attr_t* attr) {
    legend_check(attr);
    for (int i = 0; i < attr->num_titles; ++i) {
        for (int j = 0; j < attr->titles[i]->num_lines; ++j) SM_free(attr->titles[i]->lines[j]);
        SM_free(attr->titles[i]->lines);
        SM_free(attr->titles[i]);
    }
    SM_free(attr->titles);
    SM_free(attr);
}

void LEGEND_format_real_to_str(double value, char* text) {
    if (!text) legend_bad("no text buffer");
    std::snprintf(text, ZY_SF_LEGEND_TEXT_SIZE, "%.4E", value);
}
