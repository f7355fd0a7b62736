#pragma once
// The bridge into the Android runtime, simulated (engine.Get<plat::AndroidBridge>()). Calls
// name classes, fields and methods as Android does; each class or object the game holds is a
// JavaHandle that releases itself when it goes out of scope, also when a call throws.
//
//   AndroidBridge& jni = engine.Get<plat::AndroidBridge>();
//   int sdk = jni.GetStaticInt(jni.FindClass(AndroidBridge::kBuildVersion), "SDK_INT");
//   JavaHandle activity = jni.GetStaticObject(jni.FindClass(AndroidBridge::kPlayerClass),
//                                             "currentActivity");
//   jni.Call(activity, "startActivity", {jni.NewObject(AndroidBridge::kIntent, {action}).Id()});
//
// A call that fails throws JavaException, as the runtime passes a Java exception on: off
// Android (onAndroid false) every call fails, and `Fail("CLASS.METHOD")` makes one call fail
// from then on. The simulated runtime knows what the game uses: the API level, the current
// activity, checkSelfPermission / requestPermissions, Intent and startActivity.
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {
class Engine;
}

namespace plat {

class AndroidBridge;

class JavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A class or object reference held by the game. Move-only; released when destroyed.
class JavaHandle {
  public:
    JavaHandle() = default;
    JavaHandle(JavaHandle&& o) noexcept;
    JavaHandle& operator=(JavaHandle&& o) noexcept;
    JavaHandle(const JavaHandle&) = delete;
    JavaHandle& operator=(const JavaHandle&) = delete;
    ~JavaHandle() { Release(); }

    std::int64_t Id() const { return id_; }
    const std::string& ClassName() const { return className_; }
    explicit operator bool() const { return id_ != 0; }
    void Release();

  private:
    friend class AndroidBridge;
    JavaHandle(AndroidBridge* bridge, std::int64_t id, std::string className)
        : bridge_(bridge), id_(id), className_(std::move(className)) {}
    AndroidBridge* bridge_ = nullptr;
    std::int64_t id_ = 0;
    std::string className_;
};

// An argument of a call: an int, a string, a string array, or an object by its handle's id.
struct JavaObjectId {
    std::int64_t id = 0;
};
using JavaArg = std::variant<int, std::string, std::vector<std::string>, JavaObjectId>;

class AndroidBridge {
  public:
    static constexpr const char* kBuildVersion = "android.os.Build$VERSION";
    static constexpr const char* kPlayerClass = "com.busgame.engine.GamePlayer";
    static constexpr const char* kActivity = "android.app.Activity";
    static constexpr const char* kContextCompat = "androidx.core.content.ContextCompat";
    static constexpr const char* kIntent = "android.content.Intent";
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* kWirelessSettings = "android.settings.WIRELESS_SETTINGS";
    static constexpr int kPermissionGranted = 0;
    static constexpr int kPermissionDenied = -1;

    explicit AndroidBridge(eng::Engine& engine) : engine_(engine) {}
    ~AndroidBridge();
    AndroidBridge(const AndroidBridge&) = delete;
    AndroidBridge& operator=(const AndroidBridge&) = delete;

    // The runtime's operations.
    JavaHandle FindClass(std::string_view className);
    int GetStaticInt(const JavaHandle& cls, std::string_view field);
    JavaHandle GetStaticObject(const JavaHandle& cls, std::string_view field);
    int CallStaticInt(const JavaHandle& cls, std::string_view method,
                      const std::vector<JavaArg>& args);
    void Call(const JavaHandle& object, std::string_view method, const std::vector<JavaArg>& args);
    JavaHandle NewObject(std::string_view className, const std::vector<JavaArg>& args);

    // Simulation.
    bool onAndroid = true;
    // How the next permission dialogs are answered (on the next frame).
    bool grantOnRequest = true;
    void Fail(std::string classDotMethod) { failing_.insert(std::move(classDotMethod)); }
    void Grant(std::string permission) { granted_.insert(std::move(permission)); }
    void Revoke(std::string_view permission);
    bool Granted(std::string_view permission) const { return granted_.contains(permission); }

    // The record.
    const std::vector<std::string>& Calls() const { return calls_; }  // "CLASS.METHOD"
    const std::vector<std::string>& RequestedPermissions() const { return requested_; }
    const std::vector<std::string>& StartedActivities() const { return started_; }
    int LiveHandles() const { return static_cast<int>(live_.size()); }

  private:
    friend class JavaHandle;
    struct Live {
        std::int64_t id;
        std::string className;
        std::string intentAction;  // Intent objects
    };

    // Records the call and throws when it cannot succeed.
    void Enter(std::string_view className, std::string_view member);
    const Live* Find(std::int64_t id) const;
    const Live& Need(const JavaHandle& h, std::string_view member) const;
    JavaHandle Make(std::string className, std::string intentAction = {});
    void ReleaseHandle(std::int64_t id);

    eng::Engine& engine_;
    std::vector<Live> live_;
    std::int64_t nextId_ = 1;
    std::set<std::string, std::less<>> failing_;
    std::set<std::string, std::less<>> granted_;
    std::vector<std::string> calls_;
    std::vector<std::string> requested_;
    std::vector<std::string> started_;
};

}  // namespace plat
