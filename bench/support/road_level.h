#pragma once
// The level the physics and vehicle benchmarks drive on: a ground slab, 299 static kerbs,
// walls and barriers on rings, and 60 trigger volumes on the circle of radius 30 the bus
// drives round.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace bench {

inline eng::SceneObject& BuildRoadLevel(eng::Engine& engine) {
    eng::SceneObject& root = engine.CreateObject("Level");
    eng::SceneObject& ground = engine.CreateObject("Ground", &root);
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.Add<eng::BoxCollider>().size = {800, 1, 800};
    for (int i = 0; i < 299; ++i) {
        eng::SceneObject& o = engine.CreateObject("Static", &root);
        const float a = static_cast<float>(i) * 0.021f;
        const float r = 60.f + static_cast<float>(i % 7) * 25;
        o.transform.SetPosition({r * std::cos(a * 3), 0.5f, r * std::sin(a * 3)});
        o.Add<eng::BoxCollider>().size = {2, 1, 4};
    }
    for (int i = 0; i < 60; ++i) {
        eng::SceneObject& o = engine.CreateObject("Trigger", &root);
        o.tag = "Left";
        const float a = static_cast<float>(i) * 0.1047f;
        o.transform.SetPosition({30 * std::cos(a), 1, 30 * std::sin(a)});
        auto& t = o.Add<eng::BoxCollider>();
        t.size = {6, 4, 6};
        t.isTrigger = true;
    }
    return root;
}

// A 10 t bus-sized body with its box collider on the circle of triggers, rolling freely.
inline eng::SceneObject& AddBusBody(eng::Engine& engine) {
    eng::SceneObject& b = engine.CreateObject("Bus");
    b.transform.SetPosition({30, 0.3f, 0});
    auto& rb = b.Add<eng::Rigidbody>();
    rb.mass = 10000;
    rb.drag = 0.01f;
    auto& box = b.Add<eng::BoxCollider>();
    box.center = {0, 1.8f, 0};
    box.size = {2.5f, 2.6f, 11};
    return b;
}

}  // namespace bench
