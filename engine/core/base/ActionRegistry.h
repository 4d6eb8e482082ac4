#pragma once
// Named actions that content files refer to by name: a button in a content file says
// "onClick": "Home.Play" and the screen's code registers "Home.Play".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class ActionRegistry {
public:
    using Action = std::function<void()>;

private:
    struct State;

public:
    // Unregisters its action when it goes, unless the name has been registered again since.
    // Holds the registry weakly, so it may outlive it.
    class Token {
    public:
        Token() = default;
        ~Token();
        Token(Token&& other) noexcept;
        Token& operator=(Token&& other) noexcept;
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;

        // Unregisters now.
        void Reset() noexcept;

    private:
        friend class ActionRegistry;
        Token(std::weak_ptr<State> state, std::string name, std::uint64_t id);

        std::weak_ptr<State> state_;
        std::string name_;
        std::uint64_t id_ = 0;
    };

    ActionRegistry();
    ~ActionRegistry();
    ActionRegistry(const ActionRegistry&) = delete;
    ActionRegistry& operator=(const ActionRegistry&) = delete;

    // A name registered twice is replaced, with a warning. An empty action is refused.
    [[nodiscard]] Token Register(std::string name, Action action);
    bool Unregister(std::string_view name);
    // True when the action was found and run; otherwise false and "Unknown action :: <name>".
    bool Invoke(std::string_view name);
    bool Has(std::string_view name) const;

    static ActionRegistry& Global();

private:
    std::shared_ptr<State> state_;
};

}  // namespace eng
