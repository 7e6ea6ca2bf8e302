/*
 * Keeps the functions that the library offers under their names, and lets the host list and call
 * them. Defining a name again replaces its body.
 */
#include "platform/android/JavaActivity.hpp"

namespace platform {

NativeMethods& NativeMethods::instance() {
    static NativeMethods methods;
    return methods;
}

void NativeMethods::define(const std::string& name, std::function<std::string()> body) {
    // An empty body removes the name, so each stored entry can be called.
    if (body)
        m_methods[name] = std::move(body);
    else
        m_methods.erase(name);
}

std::vector<std::string> NativeMethods::names() const {
    std::vector<std::string> out;
    // The map iterates in key order, which makes the list sorted.
    for (const auto& entry : m_methods) out.push_back(entry.first);
    return out;
}

bool NativeMethods::has(const std::string& name) const {
    return m_methods.count(name) != 0;
}

std::string NativeMethods::call(const std::string& name) {
    // Looked up with find, since operator[] would add an empty body for an unknown name.
    auto it = m_methods.find(name);
    if (it == m_methods.end()) return {};
    // Copied: the method may redefine itself while it runs.
    const auto body = it->second;
    return body();
}

}  // namespace platform
