// The old type tables of loads and constraints (see lbc_types.h).
#include "host/sfsol/lbc_types.h"

#include "host/caegeom/caegeom.h"
#include "host/curve/curve.h"
#include "host/part/part.h"

const char* const SFLBC_bearing = "bearingForce";

const char* SFLBC_load_neutral(int type, int direction_kind) {
    switch (type) {
        case 1: return direction_kind == 3 ? "NormalForce" : "ComponentForce";
        case 2: case 5: return "2D3DFaceNormalPressure";
        case 4: return "componentAcceleration";
        case 6: return "ComponentMoment";
        case 7: return "EdgeFaceForce";
        case 8: return "UniformElmFlux";
        case 9: return "tempLoad";
        case 10: return "angularAcceleration";
        case 11: return "torqueForce";
        case 12: return SFLBC_bearing;
        default: return nullptr;
    }
}

const char* SFLBC_bc_neutral(int type) {
    switch (type) {
        case 1: case 2: case 3: return "UserDefinedDisplacementConstraint";
        case 4: return "FixedTemperature";
        case 5: return "FreeConvection";
        default: return nullptr;
    }
}

SFLBC_values SFLBC_load_values(const std::string& n, int coordinate_kind) {
    if (n == "NormalForce") return {1, 3, {"TotalForce"}};
    if (n == "ComponentForce") {
        if (coordinate_kind == 1) return {1, 2, {"Fr", "Ft", "Fz"}};
        if (coordinate_kind == 2) return {1, 2, {"Fr", "Ft", "Fp"}};
        return {1, 2, {"Fx", "Fy", "Fz"}};
    }
    if (n == "2D3DFaceNormalPressure") return {5, 1, {"TotalPressure"}};
    if (n == "componentAcceleration") return {4, 2, {"Ax", "Ay", "Az"}};
    if (n == "NormalMoment") return {6, 1, {"TotalMoment"}};
    if (n == "ComponentMoment") return {6, 2, {"Mx", "My", "Mz"}};
    if (n == "EdgeFaceForce") return {7, 1, {"Ft"}};
    if (n == "UniformElmFlux") return {8, 1, {"HeatFlux"}};
    if (n == "tempLoad") return {9, 1, {"temperature"}};
    if (n == "angularAcceleration") return {10, 1, {"angularAccel", "angularVel"}};
    if (n == "torqueForce") return {11, 1, {"TotalForce"}};
    return {};
}

SFLBC_values SFLBC_bc_values(const std::string& n) {
    if (n == "UserDefinedDisplacementConstraint") return {1, 0, {"DOF1", "DOF2", "DOF3", "DOF4", "DOF5", "DOF6"}};
    if (n == "FixedTemperature") return {4, 0, {"Temperature"}};
    if (n == "FreeConvection") return {5, 0, {"Temperature", "ConvCoeff"}};
    return {};
}

SFLBC_set_class SFLBC_target_class(tag_t target) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(target);
    if (!o) return SFLBC_set_other;
    if (OM_cast<TRX::CAEGEOM_edge>(const_cast<TRX::OM::Object*>(o))) return SFLBC_set_edge;
    if (OM_cast<TRX::CAEGEOM_face>(const_cast<TRX::OM::Object*>(o))) return SFLBC_set_face;
    if (OM_cast<TRX::CAEGEOM_body>(const_cast<TRX::OM::Object*>(o))) return SFLBC_set_body;
    if (OM_cast<TRX::CURVE::Curve>(const_cast<TRX::OM::Object*>(o))) return SFLBC_set_curve;
    if (OM_cast<TRX::Part>(const_cast<TRX::OM::Object*>(o))) return SFLBC_set_part;
    return SFLBC_set_other;
}

int SFLBC_load_target_kind(SFLBC_set_class c) {
    switch (c) {
        case SFLBC_set_edge: return 2;
        case SFLBC_set_face: return 3;
        case SFLBC_set_body: return 5;
        case SFLBC_set_curve: return 6;
        default: return 4;
    }
}

int SFLBC_bc_target_kind(SFLBC_set_class c) {
    switch (c) {
        case SFLBC_set_edge: return 2;
        case SFLBC_set_face: return 3;
        case SFLBC_set_curve: return 4;
        default: return -1;
    }
}
