// Anchors of the routing layer: made in a part at a position or at a
// smart point they follow, the class test, their position in context and
// the stock and stock data bound to them.
#include "host/assy/assy.h"
#include "host/route/anchor.h"
#include "zy_route_internal.h"

namespace {

// The common part of the two creators: the pointer (1105006 under the
// host's assertion when NULL, before anything is stored), NULL_TAG stored
// before the initialisation check, then the factory.
template <class Make>
int anchor_create(zy_tag_t* anchor, Make make) {
    if (!anchor) {
        if (MACH__checking_level != 0) ERROR_assertion_failed("zy_route_anchor", __LINE__, "%s", "partAnchorTag != NULL");
        return zy::arg_code(3);
    }
    *anchor = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        *anchor = make()->Tag();
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_ROUTE_create_anchor_from_pnt(zy_tag_t part, zy_tag_t point, zy_tag_t* anchor) {
    ZY_TRACE("ZY_ROUTE_create_anchor_from_pnt");
    return anchor_create(anchor, [&] {
        TRX::OM::Object* p = ZY_ROUTE__ask_tagged_object_of_tag(part);
        TRX::OM::Object* pt = ZY_ROUTE__ask_smart_object_of_tag(point);
        return TRX::ROUTE_part_anchorFactory::CreateFromPoint(p, pt);
    });
}

ZY_API(cpe) int ZY_ROUTE_create_anchor_from_pos(zy_tag_t part, double position[3], zy_tag_t* anchor) {
    ZY_TRACE("ZY_ROUTE_create_anchor_from_pos");
    return anchor_create(anchor, [&] {
        TRX::OM::Object* p = ZY_ROUTE__ask_tagged_object_of_tag(part);
        return TRX::ROUTE_part_anchorFactory::Create(p, position);
    });
}

ZY_API(cpe) int ZY_ROUTE_is_part_anchor(zy_tag_t object, bool* is_anchor) {
    ZY_TRACE("ZY_ROUTE_is_part_anchor");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_anchor != nullptr, 2);
    ZY_TRY {
        bool answer = false;
        if (object != NULL_TAG) {
            zy_tag_t tested = OCC_is_occurrence(object) ? OCC_ask_prototype_of_occ(object) : object;
            // A deleted tag is the object model's error, not false.
            TRX::OM::Object* o = zy::object_of_tag<TRX::OM::Object>(tested);
            answer = o && OM_cast<TRX::ROUTE_part_anchor>(o) != nullptr;
        }
        *is_anchor = answer;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_anchor_position(zy_tag_t anchor, double position[3]) {
    ZY_TRACE("ZY_ROUTE_ask_anchor_position");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(position != nullptr, 2);
    ZY_TRY {
        auto it = ZY_ROUTE__iobject<TRX::ROUTE_position>(anchor);
        TRX::Routing::Math_Point3 p;
        TRX::Routing::GetPositionInContext(it, p);
        position[0] = p.x;
        position[1] = p.y;
        position[2] = p.z;
        return 0;
    }
    ZY_CATCH;
}

// The host's status of the two inquiries is not passed on; only what it
// raises is.
ZY_API(cpe) int ZY_ROUTE_ask_anchor_stock(zy_tag_t anchor, int* num_stocks, zy_tag_t** stocks) {
    ZY_TRACE("ZY_ROUTE_ask_anchor_stock");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_stocks != nullptr, 2);
    ZY_CHECK_ARG(stocks != nullptr, 3);
    ZY_TRY {
        (void)ES_ROUTE_ask_anchor_stock(anchor, num_stocks, stocks);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_anchor_stock_data(zy_tag_t anchor, int* num_stock_data, zy_tag_t** stock_data) {
    ZY_TRACE("ZY_ROUTE_ask_anchor_stock_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_stock_data != nullptr, 2);
    ZY_CHECK_ARG(stock_data != nullptr, 3);
    ZY_TRY {
        (void)ES_ROUTE_ask_anchor_stock_data(anchor, num_stock_data, stock_data);
        return 0;
    }
    ZY_CATCH;
}
