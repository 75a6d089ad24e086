// The tolerancing module's memory helpers (each export allocates through
// them: the temporary pool for host data of one call, the persistent pool
// for what the caller receives) and the release functions of the public
// records, which ZY_GDT_free calls by record kind.
#include <cstring>

#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_gdt_internal.h"
#include "zy_pd.h"

namespace {
size_t gdt_size(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }
// Releases a block and clears the pointer to it.
template <class T>
void gdt_release(T*& block) {
    SM_free(block);
    block = nullptr;
}
}  // namespace

ZY_INTERNAL void* ZY_GDT__alloc(int transient, int count, int size) {
    ZY_TRACE("ZY_GDT__alloc");
    return transient ? SM_calloc(gdt_size(count), gdt_size(size)) : SM_calloc_persistent(gdt_size(count), gdt_size(size));
}

ZY_INTERNAL void* ZY_GDT__realloc(int transient, void* block, int count, int size) {
    ZY_TRACE("ZY_GDT__realloc");
    return transient ? SM_crealloc(block, gdt_size(count), gdt_size(size))
                     : SM_crealloc_persistent(block, gdt_size(count), gdt_size(size));
}

ZY_INTERNAL char* ZY_GDT__string_copy(int transient, const char* text) {
    ZY_TRACE("ZY_GDT__string_copy");
    return transient ? SM_string_copy(text) : SM_string_copy_persistent(text);
}

ZY_INTERNAL void* ZY_GDT__copy_array(int transient, int count, const void* data, int size) {
    ZY_TRACE("ZY_GDT__copy_array");
    size_t bytes = gdt_size(count) * gdt_size(size);
    void* block = transient ? SM_alloc(bytes) : SM_alloc_persistent(bytes);
    if (bytes != 0 && data) std::memcpy(block, data, bytes);
    return block;
}

// --- Release functions ---------------------------------------------------------------
// Each releases the members of its record (the record stays unless said).

ZY_INTERNAL void ZY_GDT__free_descript(ZY_GDT_description_s* description) {
    if (!description) return;
    gdt_release(description->second_text);
    gdt_release(description->first_text);
}

ZY_INTERNAL void ZY_GDT__free_surface_parms(ZY_GDT_surface_parms_s* surface) {
    if (!surface) return;
    gdt_release(surface->faces);
    surface->num_faces = 0;
}

ZY_INTERNAL void ZY_GDT__free_mod_data(ZY_GDT_modifier_data_s* data) {
    if (!data) return;
    for (int i = 0; i < data->num_modifiers && data->modifiers; ++i) {
        switch (data->modifiers[i]) {
        case 1: gdt_release(data->kind1_data); break;
        case 2: gdt_release(data->kind2_data); break;
        case 3: gdt_release(data->kind3_data); break;
        case 4: gdt_release(data->kind4_data); break;
        case 6: gdt_release(data->kind6_data); break;
        default: break;  // kinds 0 and 5 have no data
        }
    }
    gdt_release(data->modifiers);
    data->num_modifiers = 0;
    gdt_release(data->keywords);
    data->num_keywords = 0;
}

ZY_INTERNAL void ZY_GDT__free_modl_data(ZY_GDT_modl_data_s* data) {
    if (!data) return;
    gdt_release(data->features);
    data->num_features = 0;
}

ZY_INTERNAL void ZY_GDT__free_feat_parms(ZY_GDT_feature_parms_s* parms) {
    if (!parms) return;
    gdt_release(parms->faces);
    parms->num_faces = 0;
    ZY_GDT__free_descript(parms->description);
    gdt_release(parms->description);
    ZY_GDT__free_mod_data(parms->keyword_data);
    gdt_release(parms->keyword_data);
    for (int i = 0; i < parms->num_face_sets && parms->face_sets; ++i) {
        ZY_GDT__free_surface_parms(parms->face_sets[i]);
        gdt_release(parms->face_sets[i]);
    }
    gdt_release(parms->face_sets);
    parms->num_face_sets = 0;
    for (int i = 0; i < parms->num_modl_data && parms->modl_data; ++i) {
        ZY_GDT__free_modl_data(parms->modl_data[i]);
        gdt_release(parms->modl_data[i]);
    }
    gdt_release(parms->modl_data);
    parms->num_modl_data = 0;
}

ZY_INTERNAL void ZY_GDT__free_datum_ref(ZY_GDT_datum_ref_s* ref) {
    if (!ref) return;
    gdt_release(ref->modifiers);
    ref->num_modifiers = 0;
}

ZY_INTERNAL void ZY_GDT__free_data_frame(ZY_GDT_fcf_frame_s* frame) {
    if (!frame) return;
    gdt_release(frame->zone);
    for (ZY_GDT_datum_ref_s** ref : {&frame->primary, &frame->secondary, &frame->tertiary}) {
        ZY_GDT__free_datum_ref(*ref);
        gdt_release(*ref);
    }
    ZY_GDT__free_mod_data(frame->modifier_data);
    gdt_release(frame->modifier_data);
}

ZY_INTERNAL void ZY_GDT__free_fcf(ZY_GDT_fcf_parms_s* fcf) {
    if (!fcf) return;
    for (int i = 0; i < fcf->num_frames && fcf->frames; ++i) ZY_GDT__free_data_frame(&fcf->frames[i]);
    gdt_release(fcf->frames);
    fcf->num_frames = 0;
}

// The frame record and everything in it, the record included.
ZY_INTERNAL void ZY_GDT__free_datum_ref_frame(ZY_GDT_datum_ref_frame_s* frame) {
    if (!frame) return;
    gdt_release(frame->first_text);
    gdt_release(frame->second_text);
    for (ZY_GDT_drf_datum_ref_s** ref : {&frame->primary, &frame->secondary, &frame->tertiary}) {
        if (*ref) gdt_release((*ref)->modifiers);
        gdt_release(*ref);
    }
    SM_free(frame);
}

ZY_INTERNAL void ZY_GDT__free_datum_ident(ZY_GDT_datum_ident_parms_s* ident) {
    if (ident) gdt_release(ident->label);
}

ZY_INTERNAL void ZY_GDT__free_multi_datum(ZY_GDT_datum_multiple_parms_s* multiple) {
    if (!multiple) return;
    gdt_release(multiple->datums);
    multiple->num_datums = 0;
}

ZY_INTERNAL void ZY_GDT__free_thread_data(ZY_GDT_thread_tolerance_parms_s* thread) {
    if (!thread) return;
    if (thread->thread) {
        gdt_release(thread->thread->unit0_text1);
        gdt_release(thread->thread->unit0_text2);
    }
    gdt_release(thread->thread);
    ZY_GDT__free_mod_data(thread->keyword_data);
    gdt_release(thread->keyword_data);
}

// The keyword data of a size record (the pointer cleared): the only block a
// size record handed out holds.
ZY_INTERNAL void ZY_GDT__free_size_keywords(ZY_GDT_size_tolerance_parms_s* size) {
    if (!size) return;
    ZY_GDT__free_mod_data(size->keyword_data);
    gdt_release(size->keyword_data);
}

// The faces of the dimension and, so that no block is left behind, the
// keyword data of its embedded size record (the pointer cleared).
ZY_INTERNAL void ZY_GDT__free_directed_dim(ZY_GDT_directed_dimension_s* directed) {
    if (!directed) return;
    if (directed->surface) {
        ZY_GDT__free_surface_parms(directed->surface);
        gdt_release(directed->surface);
    }
    ZY_GDT__free_size_keywords(&directed->size);
}

// The designation's strings and block, the size record with its keyword
// data, and the record itself.
ZY_INTERNAL void ZY_GDT__free_limits_and_fits_data(ZY_GDT_limits_and_fits_data_s* data) {
    if (!data) return;
    if (data->designation) {
        gdt_release(data->designation->metric_designation);
        gdt_release(data->designation->inch_designation);
    }
    gdt_release(data->designation);
    ZY_GDT__free_size_keywords(data->size);
    gdt_release(data->size);
    SM_free(data);
}

ZY_INTERNAL void ZY_GDT__free_udef_area_data(ZY_GDT_target_udef_parms_s* target) {
    if (!target) return;
    gdt_release(target->curves);
    target->num_curves = 0;
}

ZY_INTERNAL void ZY_GDT__free_annotation_tags(ZY_GDT_annotation_tags_s* tags) {
    if (!tags) return;
    SM_free(tags->first_tags);
    SM_free(tags->second_tags);
    SM_free(tags->text_tags);
    std::memset(tags, 0, sizeof *tags);
}

ZY_INTERNAL void ZY_GDT__free_callout_string(ZY_GDT_callout_string_s* entry) {
    if (entry) gdt_release(entry->string);
}

ZY_INTERNAL void ZY_GDT__free_product_att(ZY_GDT_product_att_data_s* data) {
    if (!data || !data->attributes) return;
    for (int i = 0; i < data->num_attributes; ++i) ZY_PD_free_product_attribute_data(&data->attributes[i]);
    gdt_release(data->attributes);
}
