/*
 * Draws one run as an SVG in two passes. The first collects flat footprints and route points from
 * the level's object tree, then feeds these and the bus's samples to a Projection, which fixes one
 * scale for the whole picture. The second writes the layers through that Projection, from ground
 * up to events, so later layers cover earlier ones. The plot beneath shares only the samples and
 * the page margins, with axes of its own. Sizes must be known before any output, because the SVG's
 * opening tag already carries the total height.
 */
#include "apps/autoplay/route_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "apps/autoplay/bus_trace.h"
#include "engine/core/engine.h"
#include "engine/paths/path_container.h"
#include "engine/physics/colliders.h"
#include "game/gameplay/game_manager.h"

namespace autoplay {

namespace {

constexpr double kWidth = 1000;     // picture width, px
constexpr double kMapHeight = 700;  // the map's box at most; a wide level takes less
constexpr double kPlotHeight = 200;
// Left on all four sides of the map's box, so the box has 900 by 600 px to draw in; the plot uses
// the same left and right edges.
constexpr double kMargin = 50;

// Decides a footprint's style class and whether it gets a written label. Other is the result for a
// tag that kTags does not list.
enum class Kind { Stop, Terminal, Warning, Barrier, Pedestrian, Other };

struct TagKind {
    const char* tag;
    Kind kind;
};
// Tags are compared whole and case-sensitively, so the spellings here must stay exactly as the
// scene objects carry them, odd ones included.
constexpr TagKind kTags[] = {
    {"PickPassanger", Kind::Stop}, {"DropPassanger", Kind::Stop}, {"6Cutscene", Kind::Stop},
    {"LoadDrop", Kind::Stop},      {"Cutscen2", Kind::Stop},      {"BusTerminal", Kind::Terminal},
    {"Left", Kind::Warning},       {"Trun Right", Kind::Warning}, {"dangrousroads", Kind::Warning},
    {"slopup", Kind::Warning},     {"slopdown", Kind::Warning},   {"soonwe", Kind::Warning},
    {"Barrier", Kind::Barrier},    {"HitVoice", Kind::Barrier},   {"Male", Kind::Pedestrian},
    {"Female", Kind::Pedestrian},
};

// A collider box seen from above. Several footprints can share one label, since each box of a mesh
// collider takes its object's name.
struct Footprint {
    std::vector<eng::Vec3> corners;  // world, in order around the box
    std::string label;
    Kind kind = Kind::Other;
    // False when the object was off in the tree as the map was drawn; such a shape is still drawn,
    // but with a dashed outline.
    bool active = true;
};

// Vector order is paint order: where two footprints of one list overlap, the later one lies on
// top.
struct Scene {
    std::vector<Footprint> ground, triggers;
    std::vector<eng::Vec3> route;
};

Kind KindOf(const eng::SceneObject& o) {
    for (const TagKind& t : kTags) {
        if (o.tag == t.tag) return t.kind;
    }
    return Kind::Other;
}

// The names returned here must match the selectors in WriteRouteMap's style block, or the shape
// loses its colours.
const char* ClassOf(Kind k) {
    switch (k) {
        case Kind::Stop:
            return "stop";
        case Kind::Terminal:
            return "terminal";
        case Kind::Warning:
            return "warning";
        case Kind::Barrier:
            return "barrier";
        case Kind::Pedestrian:
            return "pedestrian";
        case Kind::Other:
            break;
    }
    return "trigger";
}

// Corners are turned into world space one by one, so a rotated object gives a rotated outline
// rather than an axis-aligned one. A size of 4 by 10 in x and z puts them 2 and 5 units from the
// centre before the transform.
Footprint Box(const eng::SceneObject& o, eng::Vec3 center, eng::Vec3 size) {
    Footprint f;
    const eng::Vec3 h = size * 0.5f;
    // The signs walk around the rectangle; swapping two neighbours would make the polygon cross
    // itself. The corners stay at the centre's height, as the map ignores y.
    for (auto [sx, sz] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
        f.corners.push_back(o.transform.TransformPoint(center + eng::Vec3{sx * h.x, 0, sz * h.z}));
    f.label = o.name;
    f.active = o.IsOnInTree();
    return f;
}

// Walks the tree depth first, an object's own components before its children. Objects that are
// switched off are gathered too, which is how used triggers still reach the map.
void Gather(const eng::SceneObject& o, Scene& scene) {
    for (const auto& comp : o.Components()) {
        if (auto* mesh = dynamic_cast<const eng::BoxMeshCollider*>(comp.get())) {
            // Centres and sizes are parallel lists; stopping at the shorter one keeps both indexes
            // in range if their lengths differ.
            for (std::size_t i = 0; i < mesh->centers.size() && i < mesh->sizes.size(); ++i)
                scene.ground.push_back(Box(o, mesh->centers[i], mesh->sizes[i]));
        } else if (auto* box = dynamic_cast<const eng::BoxCollider*>(comp.get())) {
            const Kind kind = KindOf(o);
            // A solid box is kept only if its tag is listed, so a solid barrier appears, while a
            // trigger is kept even with an unknown tag.
            if (!box->isTrigger && kind == Kind::Other) continue;  // bodies, props
            Footprint f = Box(o, box->center, box->size);
            f.kind = kind;
            scene.triggers.push_back(std::move(f));
        } else if (auto* path = dynamic_cast<const eng::PathContainer*>(comp.get());
                   path && o.name == "AutopilotRoute") {
            // Points are appended, so a second container on an object of this name would continue
            // the same line.
            for (std::size_t i = 0; i < path->Count(); ++i) scene.route.push_back(path->Point(i));
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Gather(*o.Child(i), scene);
}

// Falls back to all roots when there is no GameManager, when the level number is past the end of
// Levels, or when that entry is null. A negative level number counts as 0.
Scene GatherScene(eng::Engine& engine) {
    Scene scene;
    const auto* gm = engine.FindComponent<game::GameManager>();
    const auto level = gm ? static_cast<std::size_t>(std::max(gm->Level_Number, 0)) : 0;
    if (gm && level < gm->Levels.size() && gm->Levels[level]) {
        Gather(*gm->Levels[level], scene);
        return scene;
    }
    for (eng::SceneObject* root : engine.Roots()) {
        if (!root->IsDestroyPending()) Gather(*root, scene);
    }
    return scene;
}

// Escapes text for element content or a double-quoted attribute; apostrophes pass unchanged, so
// the result does not suit a single-quoted one. Bytes outside the four cases are copied as they
// are, which leaves UTF-8 intact.
std::string Xml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One decimal, a tenth of a pixel in coordinates, keeps long point lists short. Values that would
// round to zero from below are set to zero first: -0.04 gives "0.0".
std::string Num(double v) {
    if (std::fabs(v) < 0.05) v = 0;  // no "-0.0"
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// World x/z to picture coordinates, one scale for both: +z up and +x to the right, or, for
// a level much longer than wide, turned a quarter clockwise (+z to the right, +x down) so
// the picture's width is used.
class Projection {
  public:
    // Call this for every point that will be drawn, then Fit() once, then the readers. A point
    // with a non-finite x or z is left out, as it would spoil the range for all the others.
    void Include(eng::Vec3 p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) return;
        minX_ = std::min(minX_, double(p.x)), maxX_ = std::max(maxX_, double(p.x));
        minZ_ = std::min(minZ_, double(p.z)), maxZ_ = std::max(maxZ_, double(p.z));
    }
    void Fit() {
        // The limits start inverted, so a minimum above the maximum means that no point was
        // included; the range then collapses to the origin.
        if (minX_ > maxX_) minX_ = maxX_ = minZ_ = maxZ_ = 0;
        // At least one unit each way, so a single point or a straight line along an axis does not
        // divide by zero below.
        const double w = std::max(maxX_ - minX_, 1.0), h = std::max(maxZ_ - minZ_, 1.0);
        const double boxW = kWidth - 2 * kMargin, boxH = kMapHeight - 2 * kMargin;
        // With a 900 by 600 box the threshold comes to 1.0. A level 300 wide in x and 600 long in
        // z has ratio 2 and is turned: across is 600, down is 300, and the scale is min(900 / 600,
        // 600 / 300) = 1.5.
        turned_ = h / w > 1.5 * boxH / boxW;
        const double across = turned_ ? h : w, down = turned_ ? w : h;
        scale_ = std::min(boxW / across, boxH / down);
        // Centres the drawing sideways when the height limits the scale. Downwards nothing is
        // centred, since Height() shrinks the box to the drawing instead.
        offsetX_ = kMargin + (boxW - across * scale_) / 2;
        offsetY_ = kMargin;
        down_ = down;
    }
    double X(eng::Vec3 p) const {
        return offsetX_ + (turned_ ? p.z - minZ_ : p.x - minX_) * scale_;
    }
    // SVG's y grows downwards, so unturned z is measured from its maximum to put +z at the top;
    // turned, x grows downwards as it is.
    double Y(eng::Vec3 p) const {
        return offsetY_ + (turned_ ? p.x - minX_ : maxZ_ - p.z) * scale_;
    }
    std::string Point(eng::Vec3 p) const { return Num(X(p)) + "," + Num(Y(p)); }
    double Scale() const { return scale_; }
    // Where the map's box ends: the drawing and its margins, and room for the legend.
    double Height() const { return offsetY_ + down_ * scale_ + kMargin + 20; }
    const char* Compass() const {
        return turned_ ? "+z to the right, +x down" : "+z up, +x to the right";
    }

  private:
    // Starting at the opposite extremes lets the first included point set both ends of each range.
    double minX_ = std::numeric_limits<double>::max(),
           maxX_ = std::numeric_limits<double>::lowest();
    double minZ_ = std::numeric_limits<double>::max(),
           maxZ_ = std::numeric_limits<double>::lowest();
    double scale_ = 1, offsetX_ = 0, offsetY_ = 0, down_ = 0;
    bool turned_ = false;
};

// Slow blue through green to fast red.
std::string SpeedColour(double kmh, double top) {
    const double t = std::clamp(top > 0 ? kmh / top : 0, 0.0, 1.0);
    char text[32];
    std::snprintf(text, sizeof text, "hsl(%d,85%%,45%%)", static_cast<int>(240 - 240 * t));
    return text;
}

std::string Polygon(const Footprint& f, const Projection& p, const char* cls) {
    std::string points;
    for (const eng::Vec3& c : f.corners) points += (points.empty() ? "" : " ") + p.Point(c);
    return "<polygon class=\"" + std::string(cls) + (f.active ? "" : " used") + "\" points=\"" +
           points + "\"><title>" + Xml(f.label) + "</title></polygon>\n";
}

// A case-sensitive substring search, so "stop" also finds "stopped"; both spellings of "door" are
// listed for that reason.
bool Marked(const std::string& events) {
    for (const char* word : {"stop", "door", "Door", "passenger", "cargo", "terminal"}) {
        if (events.find(word) != std::string::npos) return true;
    }
    return false;
}

// Needs samples in time order, as the first and last set the time axis, and a plotTop above zero,
// as speeds are divided by it.
void WritePlot(const std::vector<TraceSample>& samples, double plotTop, double at,
               std::ostream& out) {
    // The group is shifted down by the plot's position, so y inside runs from 0 at the frame's top
    // to kPlotHeight at its bottom, and the caption at -6 sits above the frame.
    out << "<g id=\"plot\" transform=\"translate(0," << Num(at) << ")\">\n"
        << "<rect class=\"frame\" x=\"" << kMargin << "\" y=\"0\" width=\"" << kWidth - 2 * kMargin
        << "\" height=\"" << kPlotHeight << "\"/>\n";
    if (samples.size() < 2) {
        out << "<text x=\"" << kMargin + 10 << "\" y=\"20\">no track yet</text>\n</g>\n";
        return;
    }
    // The added millisecond keeps px() from dividing by zero when all samples carry the same time.
    const double t0 = samples.front().time, t1 = std::max(samples.back().time, t0 + 1e-3);
    double lowY = samples.front().position.y, highY = lowY;
    for (const TraceSample& s : samples) {
        lowY = std::min(lowY, double(s.position.y));
        highY = std::max(highY, double(s.position.y));
    }
    // A nearly flat drive gets a range of one metre, which avoids a zero division and keeps tiny
    // bumps from filling the plot.
    if (highY - lowY < 1) highY = lowY + 1;
    auto px = [&](double t) { return kMargin + (t - t0) / (t1 - t0) * (kWidth - 2 * kMargin); };
    std::string speed, height;
    for (const TraceSample& s : samples) {
        // Subtracting from 1 puts zero speed on the bottom edge: 35 km/h with a top of 70 lands at
        // y = 100.
        speed += Num(px(s.time)) + "," + Num(kPlotHeight * (1 - s.speedKmh / plotTop)) + " ";
        height += Num(px(s.time)) + "," +
                  Num(kPlotHeight * (1 - (s.position.y - lowY) / (highY - lowY))) + " ";
    }
    out << "<polyline class=\"speed\" points=\"" << speed << "\"/>\n"
        << "<polyline class=\"height\" points=\"" << height << "\"/>\n"
        << "<text x=\"" << kMargin << "\" y=\"-6\">speed (km/h, 0-" << Num(plotTop)
        << ", red) and height (m, " << Num(lowY) << "-" << Num(highY) << ", grey) over game time "
        << Num(t0) << "-" << Num(t1) << " s</text>\n</g>\n";
}

}  // namespace

void WriteRouteMap(eng::Engine& engine, const BusTrace& trace, std::ostream& out,
                   std::string_view title) {
    const Scene scene = GatherScene(engine);
    const std::vector<TraceSample>& samples = trace.Samples();
    Projection p;
    // Everything drawn on the map is included here; a new layer must be added as well, or its
    // points may fall outside the picture.
    for (const Footprint& f : scene.ground)
        for (const eng::Vec3& c : f.corners) p.Include(c);
    for (const Footprint& f : scene.triggers)
        for (const eng::Vec3& c : f.corners) p.Include(c);
    for (const eng::Vec3& w : scene.route) p.Include(w);
    for (const TraceSample& s : samples) p.Include(s.position);
    p.Fit();
    const double mapH = p.Height();
    const double plotAt = mapH + 60;
    const double height = plotAt + kPlotHeight + 40;
    // The track's colours span the speeds driven; the plot's top is a round number above.
    double topSpeed = 10;
    for (const TraceSample& s : samples) topSpeed = std::max(topSpeed, double(s.speedKmh));
    // Ten percent of headroom, then up to the next ten: 63 km/h gives 69.3 and so 70.
    const double plotTop = std::ceil(topSpeed * 1.1 / 10) * 10;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << Num(height) << "\" viewBox=\"0 0 " << kWidth << " " << Num(height) << "\">\n"
        << "<style>\n"
           "text{font:13px sans-serif;fill:#222}\n"
           ".label{font-size:11px;fill:#1b5e20}\n"
           ".ground{fill:#d9d4c7;stroke:#b8b2a3;stroke-width:0.5}\n"
           ".route{fill:none;stroke:#555;stroke-width:1.5;stroke-dasharray:6 4}\n"
           ".waypoint{fill:#fff;stroke:#555;stroke-width:1.5}\n"
           ".stop{fill:#2e7d32;fill-opacity:0.45;stroke:#1b5e20}\n"
           ".terminal{fill:#6a1b9a;fill-opacity:0.45;stroke:#4a148c}\n"
           ".warning{fill:#f9a825;fill-opacity:0.45;stroke:#f57f17}\n"
           ".barrier{fill:#c62828;fill-opacity:0.6;stroke:#8e0000}\n"
           ".pedestrian{fill:#0277bd;fill-opacity:0.5;stroke:#01579b}\n"
           ".trigger{fill:#90a4ae;fill-opacity:0.4;stroke:#607d8b}\n"
           ".used{stroke-dasharray:3 2}\n"
           ".track{fill:none;stroke-width:3;stroke-linecap:round}\n"
           ".event{fill:#000;stroke:#fff;stroke-width:1}\n"
           ".frame{fill:#fafafa;stroke:#999}\n"
           ".speed{fill:none;stroke:#d32f2f;stroke-width:1.5}\n"
           ".height{fill:none;stroke:#757575;stroke-width:1.5}\n"
           "</style>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#f4f1ea\"/>\n"
        << "<text x=\"" << kMargin << "\" y=\"28\" style=\"font-size:18px\">" << Xml(title)
        << "</text>\n";

    out << "<g id=\"ground\">\n";
    for (const Footprint& f : scene.ground) out << Polygon(f, p, "ground");
    out << "</g>\n<g id=\"triggers\">\n";
    for (const Footprint& f : scene.triggers) {
        out << Polygon(f, p, ClassOf(f.kind));
        if (f.kind != Kind::Stop && f.kind != Kind::Terminal) continue;
        // Stops are named above their shape and the terminal below, so neighbours do not
        // write over each other.
        double left = 1e9, top = 1e9, bottom = 0;
        for (const eng::Vec3& c : f.corners) {
            left = std::min(left, p.X(c));
            top = std::min(top, p.Y(c));
            bottom = std::max(bottom, p.Y(c));
        }
        const double y = f.kind == Kind::Stop ? top - 5 : bottom + 13;
        out << "<text class=\"label\" x=\"" << Num(left) << "\" y=\"" << Num(y) << "\">"
            << Xml(f.label) << "</text>\n";
    }
    out << "</g>\n<g id=\"route\">\n";
    if (!scene.route.empty()) {
        out << "<polyline class=\"route\" points=\"";
        for (const eng::Vec3& w : scene.route) out << p.Point(w) << " ";
        out << "\"/>\n";
        for (std::size_t i = 0; i < scene.route.size(); ++i)
            out << "<circle class=\"waypoint\" cx=\"" << Num(p.X(scene.route[i])) << "\" cy=\""
                << Num(p.Y(scene.route[i])) << "\" r=\"4\"><title>waypoint " << i
                << "</title></circle>\n";
    }
    // The track in runs of one colour band, so a long run stays a handful of polylines.
    out << "</g>\n<g id=\"track\">\n";
    // Each stretch takes the colour of the sample it starts from. With colours A A B B, the first
    // polyline joins samples 0, 1 and 2 in A and the second joins 2 and 3 in B.
    for (std::size_t i = 0; i + 1 < samples.size();) {
        const std::string colour = SpeedColour(samples[i].speedKmh, topSpeed);
        std::size_t j = i + 1;
        std::string points = p.Point(samples[i].position) + " " + p.Point(samples[j].position);
        while (j + 1 < samples.size() && SpeedColour(samples[j].speedKmh, topSpeed) == colour)
            points += " " + p.Point(samples[++j].position);
        out << "<polyline class=\"track\" stroke=\"" << colour << "\" points=\"" << points
            << "\"/>\n";
        // The next run starts on this run's last point, so there is no gap between colours. Since
        // j is at least i + 1, the loop always advances.
        i = j;
    }
    out << "</g>\n<g id=\"events\">\n";
    for (const TraceSample& s : samples) {
        // Samples with other events are passed over, to keep the dots to those the legend names.
        if (s.events.empty() || !Marked(s.events)) continue;
        out << "<circle class=\"event\" cx=\"" << Num(p.X(s.position)) << "\" cy=\""
            << Num(p.Y(s.position)) << "\" r=\"5\"><title>" << Num(s.time)
            << " s: " << Xml(s.events) << "</title></circle>\n";
    }
    out << "</g>\n";
    // Legend and scale.
    const double bar = 50 * p.Scale();
    const std::string legendX = Num(kMargin + bar + 20);
    out << "<g id=\"legend\">\n<line x1=\"" << kMargin << "\" y1=\"" << mapH - 15 << "\" x2=\""
        << Num(kMargin + bar) << "\" y2=\"" << mapH - 15
        << "\" stroke=\"#222\" stroke-width=\"2\"/>\n<text x=\"" << kMargin << "\" y=\""
        << mapH - 22 << "\">50 m</text>\n<text x=\"" << kMargin << "\" y=\"" << mapH + 2 << "\">"
        << p.Compass() << "</text>\n<text x=\"" << legendX << "\" y=\"" << mapH - 24
        << "\">track: blue slow to red fast (top " << Num(topSpeed)
        << " km/h); dots: stop, door and passenger events</text>\n<text x=\"" << legendX
        << "\" y=\"" << mapH - 8
        << "\">green: stops, violet: terminal, amber: warnings, red: barriers, blue: "
           "pedestrians; dashed: route, used triggers</text>\n</g>\n";
    WritePlot(samples, plotTop, plotAt, out);
    out << "</svg>\n";
}

}  // namespace autoplay
