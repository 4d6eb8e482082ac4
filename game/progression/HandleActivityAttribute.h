#pragma once
// The activity kinds a handler class accepts, declared once per class. Kinds match by their
// simple class name as text: a kind of the same name counts, a subclass of a listed kind does not.
#include <cxxabi.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace bb {

// "GameFinishedActivity" for bb::GameFinishedActivity: the name without its namespaces.
inline std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

class HandleActivityAttribute {
public:
    HandleActivityAttribute(std::initializer_list<std::string> kindNames) : kinds_(kindNames) {}

    // The declaration of a handler accepting Kinds...
    template <class... Kinds>
    static HandleActivityAttribute Of() {
        return HandleActivityAttribute{SimpleTypeName(typeid(Kinds))...};
    }

    bool CanHandle(std::string_view kindName) const {
        for (const std::string& kind : kinds_)
            if (kind == kindName) return true;
        return false;
    }
    const std::vector<std::string>& Kinds() const { return kinds_; }

private:
    std::vector<std::string> kinds_;
};

}  // namespace bb
