// Feeds arbitrary bytes to the scene reader, and builds whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_reader.h"

namespace {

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

BUS_REGISTER_COMPONENT(FuzzThing, "FuzzThing") {
    r.Field("count", &FuzzThing::count);
    r.Field("speed", &FuzzThing::speed);
    r.Field("flag", &FuzzThing::flag);
    r.Field("label", &FuzzThing::label);
    r.Field("offset", &FuzzThing::offset);
    r.Field("tint", &FuzzThing::tint);
    r.Field("other", &FuzzThing::other);
    r.Field("peer", &FuzzThing::peer);
    r.Field("items", &FuzzThing::items);
    r.Field("numbers", &FuzzThing::numbers);
    r.Field("clicked", &FuzzThing::clicked);
    r.Method("Bump", &FuzzThing::Bump);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto desc = eng::SceneReader::ReadText(text, "scenes/fuzz.json", "fuzz-assets", error);
    if (desc) {
        eng::Engine engine;
        eng::SceneReader::Build(engine, *desc, nullptr);
    }
    return 0;
}
