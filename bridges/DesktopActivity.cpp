/*
 * Answers the activity's methods from a table of names and handlers. invoke records the call,
 * finds the name and runs the handler, which reads its arguments by position. Links and mail both
 * pass through open, which checks the scheme before it uses the replaceable opener. Videos and
 * shares report their end through ActivityCallbacks, the same entries the Java side uses. The
 * opener is shared static state, and the unique id is kept in the SettingsStore.
 */
#include "bridges/DesktopActivity.h"

#include <sys/types.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>

#include "bridges/ActivityCallbacks.h"
#include "bridges/BridgeRecord.h"
#include "bridges/CommonNative.h"
#include "bridges/StandInVideo.h"
#include "bridges/UrlEncoding.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr const char* kTag = "DesktopActivity";
constexpr const char* kDefaultPath = "/usr/local/bin:/usr/bin:/bin";
// Must stay lower case: isOpenable lowers the characters of the URL but not these.
constexpr std::array<std::string_view, 3> kOpenableSchemes{"http://", "https://", "mailto:"};
constexpr int kExecFailed = 127;
constexpr std::size_t kUniqueIdBytes = 16;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0F;
constexpr unsigned kByteMask = 0xFF;

using Args = std::vector<JavaArg>;
using Handler = std::optional<JavaValue> (*)(const Args&);

// An argument that is missing or of another type reads as empty text, so handlers need no checks
// of their own; number does the same with 0.
std::string text(const Args& args, std::size_t index) {
    if (index >= args.size()) return {};
    const std::string* value = std::get_if<std::string>(&args[index]);
    return value != nullptr ? *value : std::string();
}

int number(const Args& args, std::size_t index) {
    if (index >= args.size()) return 0;
    const int* value = std::get_if<int>(&args[index]);
    return value != nullptr ? *value : 0;
}

std::string describe(const JavaArg& arg) {
    if (const int* value = std::get_if<int>(&arg)) return std::to_string(*value);
    return std::get<std::string>(arg);
}

// The program's full path along $PATH, resolved before forking so the child only calls exec.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : kDefaultPath;
    while (!rest.empty()) {
        // Without a colon, substr takes all that is left and the next line ends the loop.
        // "/usr/bin:/bin" gives "/usr/bin", then "/bin".
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // By POSIX convention an empty entry means the current directory; skipping it keeps
        // programs there from being picked up.
        if (folder.empty()) continue;
        std::string candidate = std::string(folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Starts the program without a shell; a grandchild runs it, so nobody waits for it to end.
bool launchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    const std::string program = findProgram(argv.front());
    if (program.empty()) {
        engine::Log::error(kTag, "%s is not installed; nothing opened", argv.front().c_str());
        return false;
    }
    // Built before the fork, because the child of a threaded process may call only
    // async-signal-safe functions, and allocating memory is not one. The pointers borrow from
    // argv, which outlives their use.
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the arguments by this null.
    pointers.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The middle child exits at once, so the grandchild is adopted by another process that
        // reaps it and leaves no zombie here.
        if (fork() == 0) {
            execv(program.c_str(), pointers.data());
            // _exit rather than exit: the copied process must not run the game's exit handlers or
            // flush its copied stdio buffers.
            _exit(kExecFailed);
        }
        _exit(0);
    }
    int status = 0;
    // Returns quickly, since the middle child does nothing but fork and exit. The status is that
    // child's, not the opened program's.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

DesktopActivity::Opener& opener() {
    static DesktopActivity::Opener current = launchDetached;
    return current;
}

bool isOpenable(std::string_view url) {
    for (const std::string_view scheme : kOpenableSchemes) {
        if (url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
    }
    return false;
}

void open(const std::string& url) {
    if (!isOpenable(url)) {
        engine::Log::error(kTag, "not opening a link that is not http, https or mailto: %s", url.c_str());
        return;
    }
    engine::Log::info(kTag, "opening %s", url.c_str());
    if (!opener()({DesktopActivity::kOpenerProgram, url})) engine::Log::error(kTag, "could not open %s", url.c_str());
}

std::string newUniqueId() {
    std::random_device source;
    std::string id;
    for (std::size_t i = 0; i < kUniqueIdBytes; ++i) {
        // Keeps the low 8 bits of each draw and writes them as two digits: 0xA7 becomes "a7".
        // Sixteen bytes make an id of 32 characters.
        const unsigned byte = source() & kByteMask;
        id.push_back(kHexDigits[byte >> kNibbleBits]);
        id.push_back(kHexDigits[byte & kNibbleMask]);
    }
    return id;
}

std::optional<JavaValue> canShowVideo(const Args&) { return JavaValue{!StandInVideo::instance().isPlaying()}; }

std::optional<JavaValue> showVideo(const Args&) {
    // The end is reported from closed, not from finished, which stays empty here.
    StandInVideo::instance().play({.finished = {}, .closed = [] { ActivityCallbacks::movieAdsCallBack(); }});
    return JavaValue{};
}

std::optional<JavaValue> versionNo(const Args&) { return JavaValue{std::string(DesktopActivity::kVersionNo)}; }

std::optional<JavaValue> uniqueId(const Args&) {
    auto& store = engine::SettingsStore::instance();
    std::string id = store.getString(DesktopActivity::kUniqueIdKey);
    // Empty text counts as no id yet. The new id is flushed at once, so that later runs read the
    // same one.
    if (id.empty()) {
        id = newUniqueId();
        store.setString(DesktopActivity::kUniqueIdKey, id);
        store.flush();
    }
    return JavaValue{id};
}

// Joins system and machine, such as "Linux x86_64"; if uname fails, the shared fallback is used.
std::optional<JavaValue> modelName(const Args&) {
    utsname system{};
    if (uname(&system) != 0) return JavaValue{std::string(CommonNative::kUnknownModel)};
    return JavaValue{std::string(system.sysname) + " " + system.machine};
}

// Argument order: text, package, image path, as AppShare::showShareDialog passes them.
std::optional<JavaValue> share(const Args& args) {
    engine::Log::info(kTag, "share to %s: \"%s\" with %s", text(args, 1).c_str(), text(args, 0).c_str(),
                      text(args, 2).c_str());
    ActivityCallbacks::postShareNotification();
    return JavaValue{};
}

std::optional<JavaValue> trackView(const Args& args) {
    engine::Log::info(kTag, "analytics view \"%s\"", text(args, 0).c_str());
    return JavaValue{};
}

std::optional<JavaValue> trackEvent(const Args& args) {
    engine::Log::info(kTag, "analytics event \"%s\" \"%s\" \"%s\"", text(args, 0).c_str(), text(args, 1).c_str(),
                      text(args, 2).c_str());
    return JavaValue{};
}

// Argument order: text, delay in seconds, notification number. cancelNotification takes that
// number as its first argument.
std::optional<JavaValue> showNotification(const Args& args) {
    engine::Log::info(kTag, "notification %d in %d s: \"%s\"", number(args, 2), number(args, 1), text(args, 0).c_str());
    return JavaValue{};
}

std::optional<JavaValue> cancelNotification(const Args& args) {
    engine::Log::info(kTag, "notification %d cancelled", number(args, 0));
    return JavaValue{};
}

std::optional<JavaValue> openUrl(const Args& args) {
    open(text(args, 0));
    return JavaValue{};
}

std::optional<JavaValue> openMail(const Args& args) {
    open(DesktopActivity::mailLink(text(args, 0), text(args, 1)));
    return JavaValue{};
}

struct Method {
    std::string_view name;
    Handler handler;  // null: an ad stand-in that only logs
};

// The names must equal the method texts the bridges pass. A name absent here makes invoke return
// nothing instead of an empty JavaValue.
constexpr std::array kMethods{
    Method{"loadBannerAd", nullptr},
    Method{"showBannerAd", nullptr},
    Method{"hideBannerAd", nullptr},
    Method{"loadRectangle", nullptr},
    Method{"showRectangle", nullptr},
    Method{"hideRectangle", nullptr},
    Method{"loadIntersAd", nullptr},
    Method{"showIntersAd", nullptr},
    Method{"getNativeAd", nullptr},
    Method{"clickNativeAd", nullptr},
    Method{"loadVideo", nullptr},
    Method{"canShowVideo", canShowVideo},
    Method{"showVideo", showVideo},
    Method{"getVersionNo", versionNo},
    Method{"getUniqueId", uniqueId},
    Method{"getModelName", modelName},
    Method{"showShareDialogJava", share},
    Method{"trackView", trackView},
    Method{"trackEvent", trackEvent},
    Method{"showLocalNotification", showNotification},
    Method{"cancelLocalNotification", cancelNotification},
    Method{"showOpenUrl", openUrl},
    Method{"showOpenMail", openMail},
};

}  // namespace

std::optional<JavaValue> DesktopActivity::invoke(const std::string& method, const std::vector<JavaArg>& args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (const JavaArg& arg : args) texts.push_back(describe(arg));
    // Recorded before the lookup, so calls to names the table lacks appear in the record too.
    BridgeRecord::add(method, std::move(texts));

    for (const Method& entry : kMethods) {
        if (entry.name != method) continue;
        if (entry.handler != nullptr) return entry.handler(args);
        engine::Log::info(kTag, "stand-in ad: %s", method.c_str());
        // An engaged optional with an empty value means the call was handled, unlike the nullopt
        // below.
        return JavaValue{};
    }
    engine::Log::debug(kTag, "the desktop has no %s", method.c_str());
    return std::nullopt;
}

DesktopActivity::Opener DesktopActivity::setOpener(Opener replacement) {
    // An empty std::function tests false and is replaced by launchDetached, so the stored opener
    // is callable. Passing the returned one back undoes a replacement.
    Opener previous = std::exchange(opener(), replacement ? std::move(replacement) : Opener(launchDetached));
    return previous;
}

std::string DesktopActivity::mailLink(const std::string& address, const std::string& subject) {
    return "mailto:" + UrlEncoding::encode(address, "@") + "?subject=" + UrlEncoding::encode(subject);
}
