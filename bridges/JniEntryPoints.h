#pragma once
// The native methods of the app's activity, exported unmangled under their JNI names (the activity's
// class path is the build setting MIVANE_JAVA_PACKAGE), plus JNI_OnLoad, which hands the VM to
// JniBridge. Each entry copies what Java passed and hands the work to ActivityCallbacks, which runs it
// on the main thread. all() lists them for tests and for RegisterNatives where a loader needs it.

#include <span>

struct JniEntryPoint {
    const char* method;        // the Java native method's name
    const char* signature;     // its JNI signature
    const char* exportedName;  // the exported symbol
    void* function;
};

class JniEntryPoints {
public:
    [[nodiscard]] static std::span<const JniEntryPoint> all();
};
