/*
 * Passes each ad request on to an activity method through one shared helper, which works because
 * they all take no arguments and return nothing. No ad state is kept here, so loading before
 * showing is left to the caller.
 */
#include "bridges/MyAdfurikun.h"

#include "bridges/ActivityBridge.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kNoArguments = "()V";

void call(const char* method) { ActivityBridge::callVoid(ActivityBridge::kActivityClass, method, kNoArguments); }

}  // namespace

void MyAdfurikun::loadBannerAd() { call("loadBannerAd"); }
void MyAdfurikun::showBannerAd() { call("showBannerAd"); }
void MyAdfurikun::hideBannerAd() { call("hideBannerAd"); }
void MyAdfurikun::loadRectangle() { call("loadRectangle"); }
void MyAdfurikun::showRectangle() { call("showRectangle"); }
void MyAdfurikun::hideRectangle() { call("hideRectangle"); }
// The Java side is looked up by this text, which is shorter than the C++ name; the two must not be
// aligned on one side only.
void MyAdfurikun::loadInterstitial() { call("loadIntersAd"); }
void MyAdfurikun::showInterstitial() { call("showIntersAd"); }

void MyAdfurikun::getNativeAd() {
    engine::Log::info("MyAdfurikun", "call getNativeAd");
    call("getNativeAd");
}

void MyAdfurikun::clickNativeAd() { call("clickNativeAd"); }
