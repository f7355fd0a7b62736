// The component types of this module, with their scene-editor fields and bound operations.
#include "game/services/register_types.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/services/att_permission_request.h"
#include "game/services/firebase_analytics_handler.h"
#include "game/services/firebase_initializer.h"
#include "game/services/firebase_remote_config_handler.h"
#include "game/services/game_analytics_initializer.h"
#include "game/services/in_app_review.h"
#include "game/services/internet_checker.h"
#include "game/services/mintegral_roas.h"
#include "game/services/notification_data.h"
#include "game/services/notification_manager.h"
#include "game/services/solar_engine_analytics.h"

namespace game {

namespace {

// An enumeration field, stored as its number; numbers outside [0, last] are refused.
template <class C, class E>
eng::FieldInfo EnumField(std::string name, E C::*member, E last) {
    // The accessors capture the member pointer by value, so one field description serves every
    // instance of C. They cast without a check: the component passed in must really be a C.
    eng::FieldInfo f;
    f.name = std::move(name);
    f.kind = eng::FieldKind::Int;
    f.get = [member](const eng::Component* c, std::size_t) {
        return eng::Value(static_cast<int>(static_cast<const C*>(c)->*member));
    };
    // A value that holds no int, or a number out of range, returns false and leaves the member as
    // it was.
    f.set = [member, last](eng::Component* c, std::size_t, const eng::Value& v) {
        const int* n = std::get_if<int>(&v);
        // The test runs before the cast, so the member never receives a number beyond last. With
        // last standing at 3, the numbers 0 to 3 are stored, and -1 and 4 are refused. A gap in
        // the numbering would not be noticed, so the enumerators should run from 0 without holes.
        if (!n || *n < 0 || *n > static_cast<int>(last)) return false;
        static_cast<C*>(c)->*member = static_cast<E>(*n);
        return true;
    };
    return f;
}

// Chooses the field kind at compile time from the type the reference points to: a Ref<SceneObject>
// gives an Object field, a Ref<Button> gives a Component field whose refType is Button.
template <class R>
void SetRefKind(eng::FieldInfo& f) {
    using T = typename eng::detail::RefTraits<R>::Target;
    if constexpr (std::is_same_v<T, eng::SceneObject>) {
        f.kind = eng::FieldKind::Object;
    } else {
        f.kind = eng::FieldKind::Component;
        // typeid needs a complete class, so the header of each referenced type has to be included
        // in this file; a forward declaration is not enough.
        f.refType = typeid(T);
    }
}

// A reference held in a record of the component, addressed as "record.member".
template <class C, class Record, class M>
eng::FieldInfo RecordRefField(std::string name, Record C::*record, M Record::*member) {
    // Two member pointers are chained: the first reaches the record inside the component, the
    // second the reference inside that record. For "ui.Title" the accessors end at c->ui.Title.
    // The index argument goes unused, as the field holds a single reference.
    eng::FieldInfo f;
    f.name = std::move(name);
    SetRefKind<M>(f);
    f.getObject = [record, member](const eng::Component* c, std::size_t) {
        return eng::detail::RefObject(static_cast<const C*>(c)->*record.*member);
    };
    // The answer of AssignRef is passed on as the setter's own result.
    f.setObject = [record, member](eng::Component* c, std::size_t, eng::SceneObject* o) {
        return eng::detail::AssignRef(static_cast<C*>(c)->*record.*member, o);
    };
    return f;
}

// A list of references held in a record of the component.
template <class C, class Record, class E>
eng::FieldInfo RecordRefListField(std::string name, Record C::*record,
                                  std::vector<E> Record::*member) {
    // Works like RecordRefField, but the index now selects an element, and the length and resize
    // accessors let the list be sized from outside.
    eng::FieldInfo f;
    f.name = std::move(name);
    f.list = true;
    SetRefKind<E>(f);
    f.length = [record, member](const eng::Component* c) {
        return (static_cast<const C*>(c)->*record.*member).size();
    };
    // Growing adds default-made references and shrinking drops those past n. A list has to be
    // resized before its elements are set, because setObject does not grow it.
    f.resize = [record, member](eng::Component* c, std::size_t n) {
        (static_cast<C*>(c)->*record.*member).resize(n);
    };
    f.getObject = [record, member](const eng::Component* c, std::size_t i) -> eng::SceneObject* {
        const auto& v = static_cast<const C*>(c)->*record.*member;
        // An index past the end reads as null. With five stars, index 4 is the last one looked up
        // in the vector.
        return i < v.size() ? eng::detail::RefObject(v[i]) : nullptr;
    };
    f.setObject = [record, member](eng::Component* c, std::size_t i, eng::SceneObject* o) {
        auto& v = static_cast<C*>(c)->*record.*member;
        // The bound is tested first, so an index past the end returns false before v[i] is
        // touched.
        return i < v.size() && eng::detail::AssignRef(v[i], o);
    };
    return f;
}

// The overload is chosen by the component type of the builder. Both properties here are given a
// getter and no setter, and the status is cast because its kind is Int.
void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseInitializer>& r) {
    BUS_FIELD(r, onInitialized);
    r.Property("FirebaseInitialized", eng::FieldKind::Bool,
               [](const FirebaseInitializer& c) { return c.FirebaseInitialized(); });
    r.Property("_dependencyStatus", eng::FieldKind::Int,
               [](const FirebaseInitializer& c) { return static_cast<int>(c._dependencyStatus); });
}

void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseAnalyticsHandler>& r) {
    BUS_FIELD(r, onInitialized);
    BUS_FIELD(r, isInitialized);
    BUS_METHOD(r, InitializeFirebase_Analytics);
    // Other components log through these two overloads (the map and array forms take no
    // scalar arguments).
    using C = FirebaseAnalyticsHandler;
    // The cast names one overload, since &C::LogFirebaseEvent alone would be ambiguous. The two
    // entries share a name and differ in their arguments: one string here, three strings below.
    r.Method("LogFirebaseEvent",
             static_cast<void (C::*)(const std::string&)>(&C::LogFirebaseEvent));
    r.Method("LogFirebaseEvent",
             static_cast<void (C::*)(const std::string&, const std::string&, const std::string&)>(
                 &C::LogFirebaseEvent));
}

// AppKey is the one field exposed. AppkeyStatic is left out, as OnCreated fills it from AppKey.
void Describe([[maybe_unused]] eng::TypeBuilder<SolarEngineAnalytics>& r) {
    BUS_FIELD(r, AppKey);
    BUS_METHOD(r, InitSDK);
    BUS_METHOD(r, trackAdClick);
    BUS_METHOD(r, trackRegister);
    BUS_METHOD(r, track);
    BUS_METHOD(r, trackAppAtrr);
    BUS_METHOD(r, trackIAP);
    BUS_METHOD(r, trackAdImpression);
    BUS_METHOD(r, trackLogin);
    BUS_METHOD(r, trackOrder);
    BUS_METHOD(r, userInit);
    BUS_METHOD(r, userUpdate);
    BUS_METHOD(r, userAppend);
    BUS_METHOD(r, userAdd);
    BUS_METHOD(r, userUnset);
    BUS_METHOD(r, userDelete);
}

// The delay parts are exposed one by one and none is bounded here. DelaySeconds() derives the
// total: 1 hour, 30 minutes and 15 seconds give 3600 + 1800 + 15 = 5415 s.
void Describe([[maybe_unused]] eng::TypeBuilder<NotificationData>& r) {
    BUS_FIELD(r, title);
    BUS_FIELD(r, message);
    BUS_FIELD(r, delayHours);
    BUS_FIELD(r, delayMinutes);
    BUS_FIELD(r, delaySeconds);
}

// The permission check is a routine, while the other three bound methods are plain calls. The two
// permission queries and the receive handler are not bound.
void Describe([[maybe_unused]] eng::TypeBuilder<NotificationManager>& r) {
    BUS_FIELD(r, channelId);
    BUS_FIELD(r, channelName);
    BUS_FIELD(r, channelDescription);
    BUS_FIELD(r, notifications);
    BUS_METHOD(r, CheckAndRequestNotificationPermission);
    BUS_METHOD(r, RequestNotificationPermission);
    BUS_METHOD(r, SetupNotificationChannel);
    BUS_METHOD(r, ScheduleNotifications);
}

// wasInSettings is run-time state but is exposed too: setting it to true makes the next focus gain
// run a check.
void Describe([[maybe_unused]] eng::TypeBuilder<InternetChecker>& r) {
    BUS_FIELD(r, noInternetPanel);
    BUS_FIELD(r, wasInSettings);
    BUS_METHOD(r, CheckAndTogglePanel);
    BUS_METHOD(r, RecheckInternetNow);
    BUS_METHOD(r, OpenNetworkSettings);
}

void Describe([[maybe_unused]] eng::TypeBuilder<remoteData>& r) {
    BUS_FIELD(r, key);
    BUS_FIELD(r, value);
    BUS_FIELD(r, defaultvalue);
    // Bool is passed as the highest number accepted, so an enumerator added after it would be
    // refused until this argument is raised in both lines.
    r.AddField(EnumField("valueType", &remoteData::valueType, remoteData::Type::Bool));
    r.AddField(EnumField("_lastValueType", &remoteData::_lastValueType, remoteData::Type::Bool));
}

void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseRemoteConfigHandler>& r) {
    BUS_FIELD(r, RemoteData);
    BUS_FIELD(r, onRemoteConfigUpdated);
    BUS_FIELD(r, initialized);
}

void Describe([[maybe_unused]] eng::TypeBuilder<FirebaseMessagingHandler>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<AttPermissionRequest>& r) {
    BUS_FIELD(r, onAttUpdated);
    BUS_FIELD(r, _hasCompleted);
    // AuthorizationDenied belongs to the class and not to one component, hence the static form of
    // the macro.
    BUS_STATIC_FIELD(r, AuthorizationDenied);
    BUS_METHOD(r, WaitForATTTimeout);
    BUS_METHOD(r, CompleteATT);
}

// The dialog's parts and sounds sit in two nested records, so each is added through a record
// helper under a dotted name. The selected star count is private to its record and is not exposed;
// it starts at 0.
void Describe([[maybe_unused]] eng::TypeBuilder<InAppReview>& r) {
    using C = InAppReview;
    using UI = C::ReviewDialogUI;
    using Sounds = C::AudioManager;
    r.AddField(RecordRefField("ui.reviewDialog", &C::ui, &UI::reviewDialog));
    r.AddField(RecordRefField("ui.submitButton", &C::ui, &UI::submitButton));
    r.AddField(RecordRefField("ui.laterButton", &C::ui, &UI::laterButton));
    r.AddField(RecordRefField("ui.Title", &C::ui, &UI::Title));
    r.AddField(RecordRefListField("ui.stars", &C::ui, &UI::stars));
    r.AddField(RecordRefField("audioManager.audioSource", &C::audioManager, &Sounds::audioSource));
    r.AddField(RecordRefField("audioManager.sadClip", &C::audioManager, &Sounds::sadClip));
    r.AddField(RecordRefField("audioManager.happyClip", &C::audioManager, &Sounds::happyClip));
    r.AddField(RecordRefField("audioManager.clickClip", &C::audioManager, &Sounds::clickClip));
    r.AddField(
        RecordRefField("audioManager.openDialogClip", &C::audioManager, &Sounds::openDialogClip));
}

void Describe([[maybe_unused]] eng::TypeBuilder<InAppUpdate>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<GameAnalyticsInitializer>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<MintegralRoas>& r) {}

}  // namespace

// A new component of this module needs both a Describe overload above and a line here. Types with
// an empty Describe are listed as well.
void RegisterServicesTypes(eng::Registry& registry) {
    BUS_TYPE(registry, FirebaseInitializer);
    BUS_TYPE(registry, FirebaseAnalyticsHandler);
    BUS_TYPE(registry, SolarEngineAnalytics);
    BUS_TYPE(registry, GameAnalyticsInitializer);
    BUS_TYPE(registry, MintegralRoas);
    BUS_TYPE(registry, NotificationData);
    BUS_TYPE(registry, NotificationManager);
    BUS_TYPE(registry, InternetChecker);
    BUS_TYPE(registry, remoteData);
    BUS_TYPE(registry, FirebaseRemoteConfigHandler);
    BUS_TYPE(registry, FirebaseMessagingHandler);
    BUS_TYPE(registry, AttPermissionRequest);
    BUS_TYPE(registry, InAppReview);
    BUS_TYPE(registry, InAppUpdate);
}

}  // namespace game
