/*
 * Takes the calls Java makes into native code and passes them straight on, keeping no state of its
 * own. One macro builds both the exported function names and the names listed in the table, so the
 * two cannot drift apart.
 */
#include "bridges/JniEntryPoints.h"

#include <jni.h>

#include <array>
#include <string>

#include "bridges/ActivityCallbacks.h"
#include "bridges/JniBridge.h"
#include "bridges/JniNames.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniBridge::setJavaVM(vm);
    // The VM refuses to load the library if it does not support the version returned here.
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL MIVANE_JNI_NAME(movieAdsCallBack)(JNIEnv*, jobject) { ActivityCallbacks::movieAdsCallBack(); }

JNIEXPORT void JNICALL MIVANE_JNI_NAME(unityAdsCallBack)(JNIEnv*, jobject) { ActivityCallbacks::unityAdsCallBack(); }

JNIEXPORT void JNICALL MIVANE_JNI_NAME(postShareNotification)(JNIEnv*, jobject) {
    ActivityCallbacks::postShareNotification();
}

JNIEXPORT void JNICALL MIVANE_JNI_NAME(getNativeCallBack)(JNIEnv* env, jobject, jstring linkUrl, jstring imageUrl,
                                                          jstring title, jstring text) {
    // The strings are converted before the hand-over because the jstring arguments are local
    // references, valid only until this native method returns.
    ActivityCallbacks::getNativeCallBack(JniBridge::toUtf8(env, linkUrl), JniBridge::toUtf8(env, imageUrl),
                                         JniBridge::toUtf8(env, title), JniBridge::toUtf8(env, text));
}

}  // extern "C"

// #method takes the argument unexpanded and gives the bare Java name, while MIVANE_JNI_NAME_TEXT
// expands the prefix first and gives the full symbol.
#define MIVANE_JNI_ENTRY(method, signature)                                                                   \
    JniEntryPoint {                                                                                           \
#method, signature, MIVANE_JNI_NAME_TEXT(method), reinterpret_cast < void*>(&MIVANE_JNI_NAME(method)) \
    }

std::span<const JniEntryPoint> JniEntryPoints::all() {
    // Static because the returned span only points at the array, which must outlive the call.
    static const std::array entries{
        MIVANE_JNI_ENTRY(movieAdsCallBack, "()V"),
        MIVANE_JNI_ENTRY(unityAdsCallBack, "()V"),
        MIVANE_JNI_ENTRY(postShareNotification, "()V"),
        MIVANE_JNI_ENTRY(getNativeCallBack,
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
    };
    return entries;
}
