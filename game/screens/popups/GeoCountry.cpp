/*
 * Hands each country look-up to the service last given to Use, or to a built-in one that fails at
 * once while none is set.
 */
#include "game/screens/popups/GeoCountry.h"

namespace bb {
namespace {

class UnknownCountry : public IGeoCountry {
public:
    void GetCurrentGeoCountry(Callback callback) override {
        // The answer comes before this call returns.
        if (callback) callback(false, GeoCountry::kUnknown);
    }
};

IGeoCountry*& InUse() {
    static IGeoCountry* lookup = nullptr;
    return lookup;
}

}  // namespace

IGeoCountry& GeoCountry::Instance() {
    static UnknownCountry unknown;
    IGeoCountry* lookup = InUse();
    return lookup ? *lookup : unknown;
}

void GeoCountry::Use(IGeoCountry* lookup) { InUse() = lookup; }

}  // namespace bb
