// The annotation layer's side of the testing surface.
#include <exception>

#include "host/annot/annot.h"
#include "host/annot/symbol_font.h"
#include "host/testing.h"
#include "host/testing_steps.h"

namespace {

ANN_association annot_testing_assoc(const HOST_TEST_assoc_s& s) {
    ANN_association a;
    ANN_ASSOC_init_assoc_object(&a.data);
    a.data.type = s.type;
    a.data.modifier = s.modifier;
    a.data.position[0] = s.position[0];
    a.data.position[1] = s.position[1];
    a.object = ANN_make_ref(s.object);
    a.object2 = ANN_make_ref(s.object2);
    a.view = ANN_make_ref(s.view);
    return a;
}

std::vector<ANN_component_data_s> annot_testing_records(const std::vector<int>& kinds) {
    std::vector<ANN_component_data_s> out;
    for (int k : kinds) {
        ANN_component_data_s d{};
        d.data_kind = k;
        d.color = k + 10;
        d.width = 1;
        d.anchor[0] = k;
        out.push_back(d);
    }
    return out;
}

}  // namespace

unsigned HOST_TEST_create_annotation(unsigned part, const HOST_TEST_annotation_s& spec) {
    return HOST_TEST__refused_as_zero([&]() -> unsigned {
        TRX::ANNOT::Annotation a;
        a.type = spec.type;
        a.subtype = spec.subtype;
        for (int i = 0; i < 3; ++i) a.origin[i] = spec.origin[i];
        a.view = ANN_make_ref(spec.view);
        a.texts = spec.texts;
        a.int_params = spec.ints;
        a.real_params = spec.reals;
        for (const auto& s : spec.assocs) a.associations.push_back(annot_testing_assoc(s));
        for (unsigned o : spec.associativity_objects) {
            ANNOT_associativity_s r;
            ANNOT_init_associativity(&r);
            r.words[0] = static_cast<int>(o);
            a.associativities.push_back(r);
        }
        a.new_leaders = spec.new_leaders;
        for (const auto& s : spec.leaders) {
            ANN_leader l;
            l.kind = s.kind;
            l.has_end_segment = s.end_segment;
            for (size_t i = 0; i + 3 <= s.points.size(); i += 3)
                l.points.push_back({s.points[i], s.points[i + 1], s.points[i + 2]});
            for (size_t i = 0; i + 6 <= s.components.size(); i += 6) {
                std::array<double, 6> c;
                for (int k = 0; k < 6; ++k) c[k] = s.components[i + k];
                l.components.push_back(c);
            }
            a.leaders.push_back(l);
        }
        for (const auto& s : spec.lines) {
            ANN_line_block b;
            b.number = s.number;
            b.group_key = s.group_key;
            b.kind = s.kind;
            b.data = annot_testing_records(s.records);
            for (int i = 0; i < 6; ++i) b.segment[i] = s.segment[i];
            a.lines.push_back(b);
        }
        for (const auto& s : spec.arcs) {
            ANN_arc_block b;
            b.number = s.number;
            b.group_key = s.group_key;
            b.block_id = s.block_id;
            b.kind = s.kind;
            b.data = annot_testing_records(s.records);
            for (int i = 0; i < 3; ++i) b.center[i] = s.center[i];
            b.radius = s.radius;
            b.start_angle = s.start_angle;
            b.end_angle = s.end_angle;
            a.arcs.push_back(b);
        }
        tag_t t = ANN_create(part, a, spec.matrix);
        // The associativities' objects as lasting references.
        TRX::ANNOT::Annotation* made = ANN__annotation_of_tag(t);
        for (size_t i = 0; i < spec.associativity_objects.size(); ++i)
            made->associativity_objects[i] = ANN_make_ref(spec.associativity_objects[i]);
        return t;
    });
}

unsigned HOST_TEST_create_drafting_point(unsigned part, const std::vector<HOST_TEST_assoc_s>& assocs, int own_modifier,
                                         const double point[3]) {
    return HOST_TEST__refused_as_zero([&]() -> unsigned {
        TRX::ANNOT::DraftingPoint p;
        for (const auto& s : assocs) p.associations.push_back(annot_testing_assoc(s));
        ANN_ASSOC_init_assoc_object(&p.own);
        p.own.modifier = own_modifier;
        for (int i = 0; i < 3; ++i) p.points[0][i] = point[i];
        return ANN_DRFPT_create(part, p);
    });
}

unsigned HOST_TEST_create_symbol_font(unsigned part, const char* name, const std::vector<unsigned>& words,
                                      int stroke_count, int value0, int value1, double value) {
    return HOST_TEST__refused_as_zero([&]() -> unsigned {
        TRX::ANNOT::SymbolFont f;
        f.name = name ? name : "";
        for (unsigned w : words) f.words.push_back(static_cast<uint16_t>(w));
        f.stroke_count = stroke_count;
        f.values[0] = value0;
        f.values[1] = value1;
        f.value = value;
        return ANN_SYMFONT_create(part, f);
    });
}

int HOST_TEST_set_drafting_settings(unsigned part, const char* hatch_file, int hatch_count) {
    try {
        ANN_settings s = ANN_ask_settings(part);
        s.hatch_file = hatch_file ? hatch_file : "";
        s.hatch_count = hatch_count;
        ANN_set_settings(part, s);
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

std::vector<std::pair<std::string, int>> HOST_TEST_loaded_hatch_materials() {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& m : ANN_TMP_ask_current_temp_data()->hatch)
        out.emplace_back(m.name, static_cast<int>(m.families.size()));
    return out;
}

std::pair<int, int> HOST_TEST_annotation_temp_type() {
    const ANN_TMP_data* d = ANN_TMP_ask_current_temp_data();
    return {d->type, d->subtype};
}
