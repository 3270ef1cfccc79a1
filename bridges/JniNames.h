#pragma once
// The exported JNI name of one of the activity's native methods: the prefix "Java_<package>_AppActivity_"
// comes from bridges/CMakeLists.txt (MIVANE_JAVA_PACKAGE), so a change of package renames every entry.

#ifndef MIVANE_JNI_ACTIVITY_PREFIX
#error "MIVANE_JNI_ACTIVITY_PREFIX comes from bridges/CMakeLists.txt"
#endif

#define MIVANE_JNI_JOIN_TOKENS(a, b) a##b
#define MIVANE_JNI_JOIN(a, b) MIVANE_JNI_JOIN_TOKENS(a, b)
#define MIVANE_JNI_NAME(method) MIVANE_JNI_JOIN(MIVANE_JNI_ACTIVITY_PREFIX, method)
#define MIVANE_JNI_TEXT_OF(x) #x
#define MIVANE_JNI_TEXT(x) MIVANE_JNI_TEXT_OF(x)
// The exported name as a string literal.
#define MIVANE_JNI_NAME_TEXT(method) MIVANE_JNI_TEXT(MIVANE_JNI_NAME(method))
