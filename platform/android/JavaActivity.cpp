/*
 * Keeps a table of callable bodies keyed by class path, method name and signature, and runs them
 * in place of Java static methods. The host fills the table with define(); the game looks a method
 * up with getStaticMethodInfo(), then passes the filled info to one of the call functions. The
 * table is searched again at call time, so a method removed between lookup and call counts as not
 * found. Lookup and calls are static and share the table of the one instance().
 */
#include "platform/android/JavaActivity.hpp"

#include "platform/core/Trace.hpp"

namespace platform {

namespace {

// Tries the exact class path first, then the entry under the empty class path, so a specific
// definition wins over a general one. The pointer refers into the map and is valid only until that
// entry is erased.
const JavaActivity::Method* findMethod(
    const std::map<std::tuple<std::string, std::string, std::string>, JavaActivity::Method>& all,
    const std::string& classPath, const std::string& method, const std::string& signature) {
    auto it = all.find({classPath, method, signature});
    if (it == all.end()) it = all.find({std::string(), method, signature});
    return it == all.end() ? nullptr : &it->second;
}

}  // namespace

JavaActivity& JavaActivity::instance() {
    static JavaActivity activity;
    return activity;
}

void JavaActivity::define(const std::string& classPath, const std::string& method,
                          const std::string& signature, Method body) {
    // An empty body is stored as one that answers false, so the method still counts as found and
    // calling it does not throw std::bad_function_call.
    m_methods[{classPath, method, signature}] =
        body ? std::move(body) : Method([](int) { return false; });
}

void JavaActivity::undefine(const std::string& classPath, const std::string& method,
                            const std::string& signature) {
    m_methods.erase({classPath, method, signature});
}

void JavaActivity::clear() {
    m_methods.clear();
}

bool JavaActivity::getStaticMethodInfo(JavaMethodInfo& info, const char* classPath,
                                       const char* method, const char* signature) {
    // The info is filled even when the lookup fails; null strings become empty ones.
    info.classPath = classPath ? classPath : "";
    info.methodName = method ? method : "";
    info.signature = signature ? signature : "";
    const bool found = findMethod(instance().m_methods, info.classPath, info.methodName,
                                  info.signature) != nullptr;
    trace().javaCall(info.methodName, info.signature, found, "");
    return found;
}

void JavaActivity::callStaticVoidMethod(const JavaMethodInfo& info) {
    callStaticVoidMethod(info, 0);
}

void JavaActivity::callStaticVoidMethod(const JavaMethodInfo& info, int argument) {
    const Method* body =
        findMethod(instance().m_methods, info.classPath, info.methodName, info.signature);
    // Traced before the body runs, so whatever the body traces comes after its own call.
    trace().javaCall(info.methodName, info.signature, body != nullptr, body ? "void" : "");
    if (!body) return;
    const Method run = *body;  // the body may redefine the method it runs in
    run(argument);
}

bool JavaActivity::callStaticBooleanMethod(const JavaMethodInfo& info) {
    const Method* body =
        findMethod(instance().m_methods, info.classPath, info.methodName, info.signature);
    if (!body) {
        // The caller gets false here just as from a method that answers false; only the trace
        // tells them apart.
        trace().javaCall(info.methodName, info.signature, false, "");
        return false;
    }
    const Method run = *body;  // the body may redefine the method it runs in
    const bool answer = run(0);
    // Traced after the run because the line carries the answer, so anything the body traces comes
    // first.
    trace().javaCall(info.methodName, info.signature, true, answer ? "true" : "false");
    return answer;
}

}  // namespace platform
