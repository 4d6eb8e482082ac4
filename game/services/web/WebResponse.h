#pragma once
// What a request hands back: a reply (`WebResponse`) or a failure (`WebRequestError`).
#include <cstdint>
#include <string>
#include <vector>

namespace bb {

struct WebResponse {
    std::string text;               // the body as text (UTF-8 when the server kept its word)
    std::vector<std::uint8_t> data;  // the same body as bytes
    long status = 0;

    // Logs the text and returns it.
    const std::string& GetText() const;
};

struct WebRequestError {
    std::string Message;
};

}  // namespace bb
