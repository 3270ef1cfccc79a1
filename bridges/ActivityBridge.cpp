/*
 * Sends each call to JNI or to the desktop's answers and turns the result into the type the caller
 * asked for. The typed calls go through invoke(), which chooses the side anew each time, then
 * through valueOr(), which supplies the fallback.
 */
#include "bridges/ActivityBridge.h"

#include <vector>

#include "bridges/DesktopActivity.h"
#include "bridges/JniBridge.h"

namespace {

// An empty result and a value of another type both give the fallback, since get_if matches the
// exact type and converts nothing: callInt with fallback 3 returns 3 if the method answered true.
template <typename T>
T valueOr(const std::optional<JavaValue>& value, T fallback) {
    if (value) {
        if (const T* result = std::get_if<T>(&*value)) return *result;
    }
    return fallback;
}

}  // namespace

std::optional<JavaValue> ActivityBridge::invoke(const char* classPath, const char* method, const char* signature,
                                                std::initializer_list<JavaArg> args) {
    if (JniBridge::hasJavaVM()) return JniBridge::callStatic(classPath, method, signature, args);
    return DesktopActivity::invoke(method, std::vector<JavaArg>(args));
}

void ActivityBridge::callVoid(const char* classPath, const char* method, const char* signature,
                              std::initializer_list<JavaArg> args) {
    invoke(classPath, method, signature, args);
}

bool ActivityBridge::callBoolean(const char* classPath, const char* method, const char* signature, bool fallback) {
    return valueOr(invoke(classPath, method, signature, {}), fallback);
}

int ActivityBridge::callInt(const char* classPath, const char* method, const char* signature, int fallback) {
    return valueOr(invoke(classPath, method, signature, {}), fallback);
}

std::string ActivityBridge::callString(const char* classPath, const char* method, const char* signature,
                                       const std::string& fallback) {
    return valueOr(invoke(classPath, method, signature, {}), fallback);
}
