/*
 * Gives access to a reply's text, logging it on each call.
 */
#include "game/services/web/WebResponse.h"

#include "engine/core/base/Log.h"

namespace bb {

const std::string& WebResponse::GetText() const {
    eng::Log::Info(text);
    return text;
}

}  // namespace bb
