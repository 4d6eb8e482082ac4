#include "game/screens/popups/NoticeContactAdmin.h"

#include "game/services/net/GeoCountry.h"
#include "game/state/common/AppConstants.h"

namespace bb {

void NoticeContactAdmin::Start() {
    // The answer may come after this object is gone.
    eng::Ref<NoticeContactAdmin> self(this);
    GeoCountry::GetCurrentGeoCountry([self](bool success, const std::string& code) {
        if (self) self->OnCountryFound(success, code);
    });
}

void NoticeContactAdmin::OnCountryFound(bool success, const std::string& countryCode) {
    if (!success) return;
    const std::string& list = AppConstants::NOTICE_COUNTRIES;
    // Exact codes between commas: "VN" matches "CN,VN", "vn" and " VN" do not.
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        if (list.compare(start, end - start, countryCode) == 0) {
            if (bg) bg->SetActive(true);
            return;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace bb
