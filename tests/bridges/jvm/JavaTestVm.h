#pragma once
// The one Java VM of a JVM test executable, created before the first test with the test classes on its
// class path and handed to JniBridge, so every bridge goes through JNI. Register it once per executable.

#include <gtest/gtest.h>
#include <jni.h>

#include <array>
#include <string>

#include "bridges/JniBridge.h"

namespace bridges_test {

class JavaTestVm : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + MIVANE_TEST_JAVA_CLASSES;
        // -Xrs: the VM leaves the process's signal handling alone.
        std::string reduceSignals = "-Xrs";
        std::array options{JavaVMOption{classPath.data(), nullptr}, JavaVMOption{reduceSignals.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &env, &args), JNI_OK) << "could not start the test Java VM";
        JniBridge::setJavaVM(vm);
    }
};

}  // namespace bridges_test
