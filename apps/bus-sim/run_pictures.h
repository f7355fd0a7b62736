#pragma once
// Writing the pictures of a run: the trace as CSV and the map as SVG (apps/autoplay).
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}
namespace autoplay {
class BusTrace;
}

namespace sim {

// Empty on success, else what went wrong ("cannot write FILE: ...").
std::string WriteTraceCsv(const autoplay::BusTrace& trace, const std::filesystem::path& file);
std::string WriteMapSvg(eng::Engine& engine, const autoplay::BusTrace& trace,
                        const std::filesystem::path& file, std::string_view title);

}  // namespace sim
