// Feeds arbitrary bytes to the scene reader, and builds whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/reflect/registry.h"
#include "engine/core/scenes/scene_reader.h"
#include "tests/support/test_engine.h"

namespace {

// The fields cover plain scalars, a string, math types, object and component references, lists and
// an event, so input that names this type can reach the reader's handling of each kind.
class FuzzThing : public eng::Component {
  public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    eng::Vec3 offset;
    eng::Color tint;
    eng::Ref<eng::SceneObject> other;
    eng::Ref<FuzzThing> peer;
    std::vector<eng::Ref<eng::SceneObject>> items;
    std::vector<float> numbers;
    eng::Event clicked;
    void Bump(int) {}
};

}  // namespace

// A member takes part in reading only if it is bound here, so a new field needs its own line.
void Describe([[maybe_unused]] eng::TypeBuilder<FuzzThing>& r) {
    BUS_FIELD(r, count);
    BUS_FIELD(r, speed);
    BUS_FIELD(r, flag);
    BUS_FIELD(r, label);
    BUS_FIELD(r, offset);
    BUS_FIELD(r, tint);
    BUS_FIELD(r, other);
    BUS_FIELD(r, peer);
    BUS_FIELD(r, items);
    BUS_FIELD(r, numbers);
    BUS_FIELD(r, clicked);
    BUS_METHOD(r, Bump);
}

void RegisterFuzzTypes(eng::Registry& registry) {
    BUS_TYPE(registry, FuzzThing);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Registry::Global().Use(&RegisterFuzzTypes);
    // The view borrows the fuzzer's bytes and carries their length, because the buffer has no
    // terminating zero.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto desc = eng::SceneReader::ReadText(text, "scenes/fuzz.json", "fuzz-assets", error);
    // Rejected text is an ordinary outcome. Accepted text gets an engine of its own, destroyed
    // with the block, so no built object reaches the next input.
    if (desc) {
        test_support::PhoneEngine engine;
        eng::SceneReader::Build(engine, *desc, nullptr);
    }
    return 0;
}
