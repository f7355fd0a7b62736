/*
 * Simulates a small Java runtime on top of live_, the list of references the game holds. Make adds
 * an entry and returns the handle that owns it; releasing the handle erases the entry. Operations
 * given a handle look it up there first, then log themselves through Enter and match class and
 * member names against the few supported ones; an unsupported field or method ends in a
 * JavaException. Handles keep a plain pointer to the bridge, so it must outlive those still
 * holding a reference.
 */
#include "platform/android/android_bridge.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/device/device.h"

namespace plat {

// The source is left with a null bridge and id 0, so its destructor releases nothing and the entry
// is erased only once.
JavaHandle::JavaHandle(JavaHandle&& o) noexcept
    : bridge_(std::exchange(o.bridge_, nullptr)),
      id_(std::exchange(o.id_, 0)),
      className_(std::move(o.className_)) {}

JavaHandle& JavaHandle::operator=(JavaHandle&& o) noexcept {
    // Without this check a self-move would release the very reference it is meant to keep.
    if (this != &o) {
        Release();
        bridge_ = std::exchange(o.bridge_, nullptr);
        id_ = std::exchange(o.id_, 0);
        className_ = std::move(o.className_);
    }
    return *this;
}

void JavaHandle::Release() {
    // Clearing both fields afterwards makes a second call do nothing, so an explicit Release
    // followed by the destructor is fine.
    if (bridge_ && id_) bridge_->ReleaseHandle(id_);
    bridge_ = nullptr;
    id_ = 0;
}

AndroidBridge::~AndroidBridge() = default;

void AndroidBridge::Enter(std::string_view className, std::string_view member) {
    std::string key = std::string(className) + "." + std::string(member);
    // Logged before either throw, so Calls() also lists calls that failed here. A call on a dead
    // handle throws in Need earlier and leaves no entry.
    calls_.push_back(key);
    if (!onAndroid) throw JavaException(key + ": no Android runtime on this platform");
    if (failing_.contains(key)) throw JavaException(key + ": java.lang.RuntimeException");
}

const AndroidBridge::Live* AndroidBridge::Find(std::int64_t id) const {
    auto it = std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.id == id; });
    return it == live_.end() ? nullptr : &*it;
}

// Ids start at 1, so a default, moved-from or released handle, whose id is 0, is never found. The
// result points into live_ and must not be used after Make or a release changes that list.
const AndroidBridge::Live& AndroidBridge::Need(const JavaHandle& h, std::string_view member) const {
    const Live* l = Find(h.Id());
    if (!l) throw JavaException(std::string(member) + ": a released or null reference");
    return *l;
}

JavaHandle AndroidBridge::Make(std::string className, std::string intentAction) {
    const std::int64_t id = nextId_++;
    live_.push_back({id, className, std::move(intentAction)});
    return JavaHandle(this, id, std::move(className));
}

void AndroidBridge::ReleaseHandle(std::int64_t id) {
    std::erase_if(live_, [&](const Live& l) { return l.id == id; });
}

JavaHandle AndroidBridge::FindClass(std::string_view className) {
    Enter(className, "<class>");
    return Make(std::string(className));
}

int AndroidBridge::GetStaticInt(const JavaHandle& cls, std::string_view field) {
    const Live& c = Need(cls, field);
    Enter(c.className, field);
    if (c.className == kBuildVersion && field == "SDK_INT")
        return engine_.Get<eng::Device>().androidSdk;
    throw JavaException(c.className + "." + std::string(field) + ": java.lang.NoSuchFieldError");
}

JavaHandle AndroidBridge::GetStaticObject(const JavaHandle& cls, std::string_view field) {
    const Live& c = Need(cls, field);
    const std::string className = c.className;
    Enter(className, field);
    if (className == kPlayerClass && field == "currentActivity") return Make(kActivity);
    throw JavaException(className + "." + std::string(field) + ": java.lang.NoSuchFieldError");
}

int AndroidBridge::CallStaticInt(const JavaHandle& cls, std::string_view method,
                                 const std::vector<JavaArg>& args) {
    const Live& c = Need(cls, method);
    const std::string className = c.className;
    Enter(className, method);
    if (className == kContextCompat && method == "checkSelfPermission" && args.size() == 2) {
        const auto* activity = std::get_if<JavaObjectId>(&args[0]);
        const auto* permission = std::get_if<std::string>(&args[1]);
        // The first argument must be the id of an object that is still live, though its class is
        // not checked. An argument of the wrong type fails the same way as a null one.
        if (!activity || !Find(activity->id) || !permission)
            throw JavaException("checkSelfPermission: java.lang.NullPointerException");
        return granted_.contains(*permission) ? kPermissionGranted : kPermissionDenied;
    }
    throw JavaException(className + "." + std::string(method) + ": java.lang.NoSuchMethodError");
}

void AndroidBridge::Call(const JavaHandle& object, std::string_view method,
                         const std::vector<JavaArg>& args) {
    const Live& o = Need(object, method);
    const std::string className = o.className;
    Enter(className, method);
    if (className == kActivity && method == "requestPermissions" && args.size() == 2) {
        const auto* names = std::get_if<std::vector<std::string>>(&args[0]);
        if (!names || !std::holds_alternative<int>(args[1]))
            throw JavaException("requestPermissions: java.lang.IllegalArgumentException");
        // Recorded whether or not the request will be granted, and repeats are kept.
        requested_.insert(requested_.end(), names->begin(), names->end());
        // The system dialog answers later; the app polls the permission afterwards.
        if (grantOnRequest) {
            // The names are copied because the caller's arguments may be gone when this runs.
            // Until then the permission set is unchanged: a first request followed at once by
            // checkSelfPermission still gives -1, and 0 once the callback has run.
            engine_.Post([this, names = *names] {
                for (const std::string& n : names) granted_.insert(n);
            });
        }
        return;
    }
    if (className == kActivity && method == "startActivity" && args.size() == 1) {
        const auto* intent = std::get_if<JavaObjectId>(&args[0]);
        const Live* i = intent ? Find(intent->id) : nullptr;
        // The intent's handle must still be held during the call; a temporary in the argument list
        // lives just long enough. An intent without an action is refused as well.
        if (!i || i->className != kIntent || i->intentAction.empty())
            throw JavaException("startActivity: android.content.ActivityNotFoundException");
        started_.push_back(i->intentAction);
        return;
    }
    throw JavaException(className + "." + std::string(method) + ": java.lang.NoSuchMethodError");
}

JavaHandle AndroidBridge::NewObject(std::string_view className, const std::vector<JavaArg>& args) {
    Enter(className, "<init>");
    std::string action;
    // Only a single string argument becomes the action. Other argument lists still create the
    // object, but startActivity will reject it.
    if (className == kIntent && args.size() == 1) {
        if (const auto* s = std::get_if<std::string>(&args[0])) action = *s;
    }
    return Make(std::string(className), std::move(action));
}

void AndroidBridge::Revoke(std::string_view permission) {
    // Erasing through the iterator lets the string_view lookup work without building a string; a
    // permission that was not granted is left alone.
    if (auto it = granted_.find(permission); it != granted_.end()) granted_.erase(it);
}

}  // namespace plat
