#pragma once
// Our small JNI helper. It holds the process's Java VM (set by JNI_OnLoad on the device, or by a test
// that created one) and performs one static call: find the class, look up the method by name and
// signature, convert the arguments (UTF-8 texts to Java strings through UTF-16, ints as jint), call,
// convert the result back to UTF-8, and delete every local reference it made. A Java exception left
// pending by the lookup or the call is logged and cleared, so it cannot break the next JNI call; the
// call then gives nothing. The VM is borrowed, never destroyed here. The calling thread is attached
// when it is not yet.

#include <jni.h>

#include <initializer_list>
#include <optional>

#include "bridges/ActivityBridge.h"

class JniBridge {
public:
    static void setJavaVM(JavaVM* vm);
    [[nodiscard]] static JavaVM* javaVM();
    [[nodiscard]] static bool hasJavaVM() { return javaVM() != nullptr; }
    // The calling thread's environment, attaching the thread when needed; null without a VM.
    [[nodiscard]] static JNIEnv* environment();

    // Nothing when the VM, the class or the method is missing, or the call threw.
    static std::optional<JavaValue> callStatic(const char* classPath, const char* method, const char* signature,
                                               std::initializer_list<JavaArg> args);

    // UTF-8 <-> Java strings (invalid UTF-8 bytes become U+FFFD). newString gives a local reference.
    [[nodiscard]] static jstring newString(JNIEnv* env, const std::string& text);
    [[nodiscard]] static std::string toUtf8(JNIEnv* env, jstring text);
};
