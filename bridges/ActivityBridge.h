#pragma once
// How the bridges reach the app's activity: one static Java method, looked up by class path, name and
// signature on every call. With a Java VM (JniBridge::setJavaVM, done by JNI_OnLoad on the device or
// by a test) the call goes through JNI; without one (the desktop) it goes to DesktopActivity, which
// answers by the same method names. A method that cannot be reached gives the caller's fallback.
// Holds no state of its own. Main thread only.

#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

// Arguments cross as Java strings (from UTF-8) or 32-bit ints.
using JavaArg = std::variant<std::string, int>;
// What a method gave back: nothing (void), a boolean, an int or a text (UTF-8).
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

#ifndef MIVANE_JAVA_ACTIVITY_CLASS
#define MIVANE_JAVA_ACTIVITY_CLASS "jp/mivane/game/AppActivity"
#endif

class ActivityBridge {
public:
    // The activity class path is a build setting (CMake MIVANE_JAVA_PACKAGE).
    static constexpr const char* kActivityClass = MIVANE_JAVA_ACTIVITY_CLASS;
    static constexpr const char* kLumbraClass = "jp/orvel/Lumbra/Lumbra";

    static void callVoid(const char* classPath, const char* method, const char* signature,
                         std::initializer_list<JavaArg> args = {});
    [[nodiscard]] static bool callBoolean(const char* classPath, const char* method, const char* signature,
                                          bool fallback);
    [[nodiscard]] static int callInt(const char* classPath, const char* method, const char* signature, int fallback);
    [[nodiscard]] static std::string callString(const char* classPath, const char* method, const char* signature,
                                                const std::string& fallback);

    // The raw call: nothing when the class, the method or the Java side is missing.
    static std::optional<JavaValue> invoke(const char* classPath, const char* method, const char* signature,
                                           std::initializer_list<JavaArg> args);
};
