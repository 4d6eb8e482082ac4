#pragma once
// The game's own error types. Both derive from std::runtime_error so copies never throw
// and a plain `catch (const std::exception&)` still sees them.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace bb {

// An error raised by game code, with or without a message of its own.
class AppException : public std::runtime_error {
public:
    AppException() : std::runtime_error(kDefaultText) {}
    explicit AppException(const std::string& message) : std::runtime_error(message) {}

    static constexpr const char* kDefaultText = "application error";
};

// A failure while reading or writing game data; keeps the error that caused it.
class DataException : public std::runtime_error {
public:
    DataException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}

    // The cause, or null when there was none. Rethrow it to inspect it.
    const std::exception_ptr& Inner() const noexcept { return inner_; }

private:
    std::exception_ptr inner_;
};

}  // namespace bb
