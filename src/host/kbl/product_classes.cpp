// The knowledge side of semantic product data: the built-in classes of the
// product attribute kinds and of business process modifiers, and the
// questions the product-data service asks of a class.

#include <exception>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/kbl/engine.h"
#include "host/kbl/kbl.h"
#include "host/kbl/product_classes.h"

namespace {

// Host attribute kind of each built-in attribute class (see smsp.h).
struct ProductClassesKind {
    const char* name;
    int host_kind;
};
const ProductClassesKind kProductClassesKinds[] = {
    {"UserDefinedText", 0},     {"UserDefinedData", 1},       {"UserDefinedNumbers", 2},
    {"UserDefinedNote", 3},     {"CompanyData", 5},           {"PartIdentification", 6},
    {"DocumentIdentification", 7}, {"ItemName", 8},           {"Symbol", 9},
    {"GeneralNote", 10},        {"SpecificationNote", 11},    {"BalloonNote", 12},
    {"CoordinateNote", 13},     {"Locator", 14},              {"MaterialSpecification", 15},
    {"ProcessSpecification", 16}, {"PartSpecification", 17},  {"SafetyNote", 18},
    {"InvoluteSpline", 19},     {"StraightSpline", 20},       {"SpurGear", 21},
    {"HelicalGear", 22},
};

// The ancestors of a class, nearest first (the class itself first); empty
// when the class cannot be loaded.
std::vector<std::string> product_classes_lineage(const std::string& name) {
    std::vector<std::string> out;
    try {
        for (const KBL::ClassDef* c : KBL::find_class(name).lineage)
            if (c) out.push_back(c->name);
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

}  // namespace

const char* KBL_product_class_text() {
    return R"(
/// The product attributes of semantic product data.  Each kind is a class;
/// a class file may extend one to make a further attribute class of that
/// kind.
class UserDefinedText { integer attribute_kind = 0; }
class UserDefinedData { integer attribute_kind = 1; }
class UserDefinedNumbers { integer attribute_kind = 2; }
class UserDefinedNote { integer attribute_kind = 3; }
class CompanyData { integer attribute_kind = 5; }
class PartIdentification { integer attribute_kind = 6; }
class DocumentIdentification { integer attribute_kind = 7; }
class ItemName { integer attribute_kind = 8; }
class Symbol { integer attribute_kind = 9; }
class GeneralNote { integer attribute_kind = 10; }
class SpecificationNote { integer attribute_kind = 11; }
class BalloonNote { integer attribute_kind = 12; }
class CoordinateNote { integer attribute_kind = 13; }
class Locator { integer attribute_kind = 14; }
class MaterialSpecification { integer attribute_kind = 15; }
class ProcessSpecification { integer attribute_kind = 16; }
class PartSpecification { integer attribute_kind = 17; }
class SafetyNote { integer attribute_kind = 18; }
class InvoluteSpline { integer attribute_kind = 19; }
class StraightSpline { integer attribute_kind = 20; }
class SpurGear { integer attribute_kind = 21; }
class HelicalGear { integer attribute_kind = 22; }

/// A business process modifier.  A modifier class extends it and gives its
/// type number by the rule `type`.
class BusinessModifier { integer type = 0; }
)";
}

int KBL_product_attribute_kind(const std::string& name) {
    for (const std::string& c : product_classes_lineage(name))
        for (const ProductClassesKind& k : kProductClassesKinds)
            if (c == k.name) return k.host_kind;
    return -1;
}

std::vector<std::string> KBL_product_attribute_classes() {
    std::vector<std::string> out;
    for (const ProductClassesKind& k : kProductClassesKinds) out.push_back(k.name);
    std::set<std::string> builtin(out.begin(), out.end());
    for (const std::string& n : KBL::class_names(0))
        if (!builtin.count(n) && n != "Root" && KBL_product_attribute_kind(n) >= 0) out.push_back(n);
    return out;
}

bool KBL_is_business_modifier_class(const std::string& name) {
    if (name == "BusinessModifier") return false;
    std::vector<std::string> lineage = product_classes_lineage(name);
    for (size_t i = 1; i < lineage.size(); ++i)
        if (lineage[i] == "BusinessModifier") return true;
    return false;
}

int KBL_business_modifier_type(tag_t part, const std::string& name) {
    const KBL::ClassDef& cls = KBL::find_class(name);
    TRX::IM::InstanceManager manager(part);
    std::unique_ptr<TRX::IM::Instance> inst(new TRX::IM::Instance(&manager, nullptr, "modifier", cls.name));
    KBL::data(inst.get()).cls = &cls;
    KBL::Val v = manager.rule_value(inst.get(), "type");
    if (v.kind == KBL_KIND_integer) return static_cast<int>(v.i);
    if (v.kind == KBL_KIND_number) return static_cast<int>(v.d);
    KBL::fail(KBL_ERR_type, "the rule type of %s is not a number", name.c_str());
}
