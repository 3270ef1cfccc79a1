/*
 * Calls static Java methods from native code and returns the result as a JavaValue. callStatic
 * gets the thread's JNIEnv, checks the arguments against the signature, looks up class and method,
 * converts the arguments, calls, and clears any exception left behind; nullopt means a step
 * failed. setJavaVM must have run first, or there is no environment. Text crosses as UTF-16 both
 * ways, because JNI's own UTF calls use modified UTF-8, which differs for NUL and for characters
 * above U+FFFF.
 */
#include "bridges/JniBridge.h"

#include <atomic>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace {

constexpr const char* kTag = "JNI";
constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr std::string_view kStringType = "Ljava/lang/String;";

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kHighSurrogateFirst = 0xD800;
constexpr char16_t kLowSurrogateFirst = 0xDC00;
constexpr char16_t kSurrogateEnd = 0xE000;
constexpr unsigned kSurrogateBits = 10;
constexpr char32_t kFirstSupplementary = 0x10000;

// Atomic because one thread sets it while others may be reading it.
std::atomic<JavaVM*> gJavaVM{nullptr};

// Deletes one local reference when the scope ends.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    // The source gives up its reference, so that moving an element within a std::vector<LocalRef>
    // does not delete it twice.
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) { other.ref_ = nullptr; }
    // An attached native thread has no Java frame whose return would free its local references, so
    // they would pile up without this. JNI allows DeleteLocalRef while an exception is pending.
    ~LocalRef() {
        if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
    }
    [[nodiscard]] jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

enum class ValueKind { Void, Boolean, Int, String, Unsupported };

// The kind of one type at the start of `type` (a part of a signature), and its length.
ValueKind kindAt(std::string_view type, std::size_t& length) {
    // Each type takes one character except the string type, which sets its own length below.
    length = 1;
    if (type.empty()) return ValueKind::Unsupported;
    switch (type.front()) {
        case 'V':
            return ValueKind::Void;
        case 'Z':
            return ValueKind::Boolean;
        case 'I':
            return ValueKind::Int;
        default:
            break;
    }
    if (type.starts_with(kStringType)) {
        length = kStringType.size();
        return ValueKind::String;
    }
    return ValueKind::Unsupported;
}

struct Signature {
    std::vector<ValueKind> parameters;
    ValueKind result = ValueKind::Unsupported;
    // Stays false on each early return of parseSignature, so a half-read signature is refused.
    bool valid = false;
};

// Only what the bridges pass: ints and strings in, void, boolean, int or a string out.
Signature parseSignature(std::string_view text) {
    Signature signature;
    if (!text.starts_with('(')) return signature;
    std::size_t pos = 1;
    while (pos < text.size() && text[pos] != ')') {
        std::size_t length = 0;
        const ValueKind kind = kindAt(text.substr(pos), length);
        // JavaArg carries only ints and strings, so a boolean parameter is refused.
        if (kind != ValueKind::Int && kind != ValueKind::String) return signature;
        signature.parameters.push_back(kind);
        pos += length;
    }
    // The text ended before a closing bracket.
    if (pos >= text.size()) return signature;
    std::size_t length = 0;
    signature.result = kindAt(text.substr(pos + 1), length);
    // The length test refuses trailing text: "()VI" ends its result at 3 but has 4 characters.
    signature.valid = signature.result != ValueKind::Unsupported && pos + 1 + length == text.size();
    return signature;
}

// Call only with no exception pending, since it makes JNI calls itself. The lookup and toString
// can each raise a new exception, which is cleared so that none leaks to the caller.
std::string describeThrowable(JNIEnv* env, jthrowable throwable) {
    LocalRef type(env, env->GetObjectClass(throwable));
    const jmethodID toString = env->GetMethodID(static_cast<jclass>(type.get()), "toString", "()Ljava/lang/String;");
    if (toString == nullptr) {
        env->ExceptionClear();
        return "(unknown exception)";
    }
    LocalRef text(env, env->CallObjectMethod(throwable, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(unprintable exception)";
    }
    return JniBridge::toUtf8(env, static_cast<jstring>(text.get()));
}

// A pending exception would make every later JNI call undefined: log it and clear it.
bool clearPendingException(JNIEnv* env, const char* what, const char* classPath, const char* method) {
    if (!env->ExceptionCheck()) return false;
    // Fetched before the clear, as afterwards there is no exception left to fetch;
    // describeThrowable then needs the cleared state.
    LocalRef throwable(env, env->ExceptionOccurred());
    env->ExceptionClear();
    const std::string text = describeThrowable(env, static_cast<jthrowable>(throwable.get()));
    engine::Log::warning(kTag, "%s %s.%s: %s (cleared)", what, classPath, method, text.c_str());
    return true;
}

bool argumentsMatch(const Signature& signature, std::initializer_list<JavaArg> args) {
    if (signature.parameters.size() != args.size()) return false;
    std::size_t index = 0;
    for (const JavaArg& arg : args) {
        const bool isString = std::holds_alternative<std::string>(arg);
        // Parameters are ints or strings by now, so one comparison decides both cases.
        if (isString != (signature.parameters[index++] == ValueKind::String)) return false;
    }
    return true;
}

// After a Java exception the boolean or int result means nothing; callStatic drops it when it
// finds the exception.
std::optional<JavaValue> callWith(JNIEnv* env, ValueKind result, jclass type, jmethodID id, const jvalue* values) {
    switch (result) {
        case ValueKind::Void:
            env->CallStaticVoidMethodA(type, id, values);
            return JavaValue{};
        case ValueKind::Boolean:
            return JavaValue{env->CallStaticBooleanMethodA(type, id, values) == JNI_TRUE};
        case ValueKind::Int:
            return JavaValue{static_cast<int>(env->CallStaticIntMethodA(type, id, values))};
        case ValueKind::String: {
            LocalRef text(env, env->CallStaticObjectMethodA(type, id, values));
            // toUtf8 makes JNI calls that are not allowed with an exception pending, so leave it
            // to callStatic to log and clear.
            if (env->ExceptionCheck()) return std::nullopt;
            return JavaValue{JniBridge::toUtf8(env, static_cast<jstring>(text.get()))};
        }
        case ValueKind::Unsupported:
            break;
    }
    return std::nullopt;
}

}  // namespace

void JniBridge::setJavaVM(JavaVM* vm) { gJavaVM.store(vm); }

JavaVM* JniBridge::javaVM() { return gJavaVM.load(); }

JNIEnv* JniBridge::environment() {
    JavaVM* vm = javaVM();
    if (vm == nullptr) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, kJniVersion);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // A native thread unknown to the VM is attached here; while it stays attached, its later calls
    // take the JNI_OK path above.
    if (state == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) == JNI_OK) return static_cast<JNIEnv*>(env);
    engine::Log::error(kTag, "no Java environment for this thread (state %d)", static_cast<int>(state));
    return nullptr;
}

std::optional<JavaValue> JniBridge::callStatic(const char* classPath, const char* method, const char* signature,
                                               std::initializer_list<JavaArg> args) {
    JNIEnv* env = environment();
    if (env == nullptr) return std::nullopt;
    const Signature parsed = parseSignature(signature);
    // JNI does not check the jvalue array against the method, so a wrong count or type would be
    // undefined behaviour in the call.
    if (!parsed.valid || !argumentsMatch(parsed, args)) {
        engine::Log::error(kTag, "%s.%s: signature %s does not fit the %zu arguments given", classPath, method,
                           signature, args.size());
        return std::nullopt;
    }
    LocalRef type(env, env->FindClass(classPath));
    if (type.get() == nullptr) {
        clearPendingException(env, "class missing for", classPath, method);
        return std::nullopt;
    }
    const auto typeClass = static_cast<jclass>(type.get());
    const jmethodID id = env->GetStaticMethodID(typeClass, method, signature);
    if (id == nullptr) {
        clearPendingException(env, "method missing:", classPath, method);
        return std::nullopt;
    }

    // Owns the Java strings until the function returns, so the handles copied into values stay
    // valid during the call.
    std::vector<LocalRef> strings;
    strings.reserve(args.size());
    std::vector<jvalue> values;
    values.reserve(args.size());
    for (const JavaArg& arg : args) {
        jvalue value{};
        if (const std::string* text = std::get_if<std::string>(&arg)) {
            strings.emplace_back(env, newString(env, *text));
            value.l = strings.back().get();
        } else {
            value.i = static_cast<jint>(std::get<int>(arg));
        }
        values.push_back(value);
    }
    std::optional<JavaValue> result = callWith(env, parsed.result, typeClass, id, values.data());
    // Must directly follow the call, before further JNI work. A throwing method gives nullopt,
    // even if callWith produced a value.
    if (clearPendingException(env, "exception from", classPath, method)) return std::nullopt;
    return result;
}

jstring JniBridge::newString(JNIEnv* env, const std::string& text) {
    const std::u16string units = engine::utf8::toUtf16(text);
    // jchar and char16_t are both 16 bits wide. The length is passed along, so a NUL inside the
    // text does not cut it short. The caller owns the new local reference.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JniBridge::toUtf8(JNIEnv* env, jstring text) {
    // A Java null becomes empty text, so callers cannot tell the two apart.
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        char32_t codePoint = unit;
        const bool high = unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst;
        const bool low = unit >= kLowSurrogateFirst && unit < kSurrogateEnd;
        if (high && i + 1 < units.size() && units[i + 1] >= kLowSurrogateFirst && units[i + 1] < kSurrogateEnd) {
            // Joins a surrogate pair, and ++i skips its second half. For D83D DE00: 0x3D shifted
            // by 10 is 0xF400, with 0x200 it is 0xF600, and adding 0x10000 gives U+1F600.
            codePoint = kFirstSupplementary + ((static_cast<char32_t>(unit - kHighSurrogateFirst) << kSurrogateBits) |
                                               static_cast<char32_t>(units[++i] - kLowSurrogateFirst));
        } else if (high || low) {
            // A surrogate without its partner has no valid UTF-8 form, so U+FFFD takes its place.
            codePoint = kReplacement;
        }
        out += engine::utf8::fromCodePoint(codePoint);
    }
    return out;
}
