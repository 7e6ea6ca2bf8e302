#pragma once
// Stand-in for the app's Java activity: static methods registered by class path, method name
// and signature. A lookup that finds none is reported as not found and the caller skips the
// call. Every lookup and call is traced.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

struct JavaMethodInfo {
    std::string classPath;
    std::string methodName;
    std::string signature;
};

class JavaActivity {
public:
    using Method = std::function<bool(int argument)>;  // boolean answer; void methods ignore it
    static JavaActivity& instance();
    // An empty class path defines the method for whatever class path the game asks with.
    void define(const std::string& classPath, const std::string& method,
                const std::string& signature, Method body);
    void undefine(const std::string& classPath, const std::string& method,
                  const std::string& signature);
    void clear();

    // Game side.
    static bool getStaticMethodInfo(JavaMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    static void callStaticVoidMethod(const JavaMethodInfo& info);
    static void callStaticVoidMethod(const JavaMethodInfo& info, int argument);
    static bool callStaticBooleanMethod(const JavaMethodInfo& info);

private:
    std::map<std::tuple<std::string, std::string, std::string>, Method> m_methods;
};

// The native methods the library offers the activity, by name; the host calls them.
class NativeMethods {
public:
    static NativeMethods& instance();
    void define(const std::string& name, std::function<std::string()> body);
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;     // sorted
    std::string call(const std::string& name);  // empty when unknown

private:
    std::map<std::string, std::function<std::string()>> m_methods;
};

}  // namespace platform
