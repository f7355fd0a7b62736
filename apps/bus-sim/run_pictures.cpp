/*
 * Opens a file, hands its stream to the trace or map writer and turns a failed stream into the
 * returned message.
 */
#include "apps/bus-sim/run_pictures.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "apps/autoplay/bus_trace.h"
#include "apps/autoplay/route_map.h"

namespace sim {

namespace {

template <class Write>
std::string WriteFile(const std::filesystem::path& file, Write write) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    write(out);
    // The destructor closes the file without reporting errors, so buffered bytes are pushed out
    // here and the stream tested once more; a full disk then yields the message instead of an
    // apparent success.
    out.flush();
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    return {};
}

}  // namespace

std::string WriteTraceCsv(const autoplay::BusTrace& trace, const std::filesystem::path& file) {
    return WriteFile(file, [&](std::ostream& out) { trace.WriteCsv(out); });
}

std::string WriteMapSvg(eng::Engine& engine, const autoplay::BusTrace& trace,
                        const std::filesystem::path& file, std::string_view title) {
    return WriteFile(
        file, [&](std::ostream& out) { autoplay::WriteRouteMap(engine, trace, out, title); });
}

}  // namespace sim
