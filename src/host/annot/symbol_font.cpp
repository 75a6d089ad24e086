// Symbol fonts and user-defined symbols (symbol_font.h).
#include "host/annot/symbol_font.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "host/annot/annot.h"
#include "host/error/error.h"
#include "host/part/part_store.h"

using TRX::ANNOT::Annotation;
using TRX::ANNOT::SymbolFont;

namespace {

constexpr int32_t kSymbolFontVersion = 1;

const SymbolFont* symfont_of_tag(tag_t font) {
    const SymbolFont* f = OM_cast<SymbolFont>(TAG_ask_pointer_of_tag(font));
    if (!f) ERROR_raise("symbol_font", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a symbol font", font);
    return f;
}

const Annotation* usrsym_of_tag(tag_t symbol) {
    const Annotation* a = ANN__annotation_of_tag(symbol);
    if (a->type != ANN_drafting_type || a->subtype != ANN_subtype_user_symbol)
        ERROR_raise("symbol_font", __LINE__, ANN_ERR_not_an_annotation, "tag %u is not a user-defined symbol", symbol);
    return a;
}

bool symfont_valid(const SymbolFont& f) {
    return !f.name.empty() && f.name.size() <= static_cast<size_t>(ANN_symbol_font_name_max) &&
           f.words.size() <= static_cast<size_t>(ANN_symbol_font_max_words) && f.stroke_count >= 0;
}

void symfont_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const SymbolFont&>(o);
    out.PutI32(kSymbolFontVersion);
    out.PutString(f.name);
    out.PutI32(static_cast<int32_t>(f.words.size()));
    for (uint16_t w : f.words) out.PutI32(w);
    out.PutI32(f.stroke_count);
    out.PutI32(f.values[0]);
    out.PutI32(f.values[1]);
    out.PutF64(f.value);
}

std::unique_ptr<TRX::OM::Object> symfont_read(PART_STORE::Reader& in) {
    std::unique_ptr<SymbolFont> f(new SymbolFont);
    if (in.GetI32() != kSymbolFontVersion) throw std::runtime_error("unknown symbol font version");
    f->name = in.GetString();
    int32_t n = in.GetI32();
    if (n < 0 || n > ANN_symbol_font_max_words) throw std::runtime_error("symbol font word count out of range");
    for (int32_t i = 0; i < n; ++i) {
        int32_t w = in.GetI32();
        if (w < 0 || w > 0xFFFF) throw std::runtime_error("symbol font word out of range");
        f->words.push_back(static_cast<uint16_t>(w));
    }
    f->stroke_count = in.GetI32();
    f->values[0] = in.GetI32();
    f->values[1] = in.GetI32();
    f->value = in.GetF64();
    if (!symfont_valid(*f)) throw std::runtime_error("bad symbol font");
    return f;
}

const bool symfont_registered = (PART_STORE::RegisterClass("SymbolFont", symfont_write, symfont_read), true);

}  // namespace

tag_t ANN_SYMFONT_create(tag_t part, const SymbolFont& data) {
    if (!symfont_valid(data)) ERROR_raise("symbol_font", __LINE__, 1175001, "a symbol font needs a name of 1 to 15 bytes");
    std::unique_ptr<SymbolFont> f(new SymbolFont);
    f->name = data.name;
    f->words = data.words;
    f->stroke_count = data.stroke_count;
    f->values[0] = data.values[0];
    f->values[1] = data.values[1];
    f->value = data.value;
    return OM_add_object(std::move(f), part);
}

tag_t ANN_SYMFONT_find(tag_t part, const std::string& name) {
    const SymbolFont* f = OM_find_in_part<SymbolFont>(part, [&](const SymbolFont& x) { return x.name == name; });
    return f ? f->Tag() : 0;
}

void et9402(tag_t font, std::string* name, int* num_words, double* value) {
    const SymbolFont* f = symfont_of_tag(font);
    *name = f->name;
    *num_words = static_cast<int>(f->words.size());
    *value = f->value;
}

void et9404(tag_t font, int32_t* buffer, int capacity, int values[2]) {
    const SymbolFont* f = symfont_of_tag(font);
    if (capacity < 1) return;
    buffer[0] = f->stroke_count;
    int n = std::min(static_cast<int>(f->words.size()), capacity - 1);
    for (int i = 0; i < n; ++i) buffer[1 + i] = f->words[static_cast<size_t>(i)];
    values[0] = f->values[0];
    values[1] = f->values[1];
}

bool ANN_USRSYM_is_font_symbol(tag_t symbol) {
    const Annotation* a = usrsym_of_tag(symbol);
    return !a->int_params.empty() && a->int_params[ANN_USRSYM_int_kind] == ANN_USRSYM_kind_font;
}

int ANN_USRSYM_ask_num_symbols(tag_t symbol) { return static_cast<int>(usrsym_of_tag(symbol)->texts.size()); }

void ANN_USRSYM_ask_symbol_parameters(tag_t symbol, int index, double reals[3]) {
    const Annotation* a = usrsym_of_tag(symbol);
    for (int k = 0; k < 3; ++k) {
        size_t at = static_cast<size_t>(3 * index + k);
        reals[k] = index >= 0 && at < a->real_params.size() ? a->real_params[at] : 0.0;
    }
}

tag_t ANN_USRSYM_ask_symbol_font(tag_t symbol, int index) {
    const Annotation* a = usrsym_of_tag(symbol);
    if (index < 0 || static_cast<size_t>(index) >= a->texts.size())
        ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_symbol_data, "no symbol %d", index);
    tag_t font = ANN_SYMFONT_find(a->OwningPart(), a->texts[static_cast<size_t>(index)]);
    if (!font)
        ERROR_raise("symbol_font", __LINE__, ANN_ERR_no_symbol_data, "no symbol font \"%s\" in the part",
                    a->texts[static_cast<size_t>(index)].c_str());
    return font;
}
