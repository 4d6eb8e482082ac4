#pragma once
// A notice shown only in the countries the remote configuration lists, decided once per start.
#include <string>

#include "engine/core/Core.h"

namespace bb {

class NoticeContactAdmin : public eng::Component {
public:
    // Hidden until a matching country is found.
    eng::Ref<eng::GameObject> bg;

    void OnCountryFound(bool success, const std::string& countryCode);

protected:
    void Start() override;
};

}  // namespace bb
