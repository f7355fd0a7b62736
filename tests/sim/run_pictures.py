#!/usr/bin/env python3
"""Plays one level with `bus-sim autoplay --trace --map` and checks both pictures: the map is
SVG (it parses as XML) holding the route and the bus's track, and the CSV's rows follow the
bus (its position changes, its speeds are plausible, time runs forward)."""
import csv
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


CHECKS = []


def check(failures, ok, what):
    CHECKS.append(what)
    print(("ok " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def main():
    sim = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "run.csv")
        picture = os.path.join(tmp, "run.svg")
        run = subprocess.run([sim, "autoplay", "--level", "5", "--bus", "2", "--weather", "1",
                              "--trace", trace, "--map", picture],
                             capture_output=True, text=True, timeout=300)
        check(failures, run.returncode == 0 and "outcome complete" in run.stdout,
              f"autoplay completes the level (exit {run.returncode})")

        root = ET.parse(picture).getroot()
        check(failures, root.tag == SVG + "svg", "the map is an SVG document")
        groups = {g.get("id"): g for g in root.iter(SVG + "g")}
        route = groups.get("route")
        waypoints = route.findall(SVG + "circle") if route is not None else []
        check(failures, route is not None and route.find(SVG + "polyline") is not None
              and len(waypoints) >= 2, f"the map holds the route ({len(waypoints)} waypoints)")
        track = groups.get("track")
        pieces = track.findall(SVG + "polyline") if track is not None else []
        points = sum(len(p.get("points").split()) for p in pieces)
        check(failures, points > 100, f"the map holds the track ({points} points)")
        kinds = {p.get("class").split()[0] for p in groups["triggers"].findall(SVG + "polygon")}
        check(failures, {"stop", "warning", "barrier"} <= kinds,
              f"stops, warnings and barriers are drawn ({sorted(kinds)})")
        check(failures, len(groups["ground"]) > 0, "the ground is drawn")
        check(failures, len(groups["events"]) > 0, "stop and door events are marked")
        check(failures, groups["plot"].find(SVG + "polyline[@class='speed']") is not None,
              "speed is plotted over time")

        with open(trace, newline="") as f:
            rows = list(csv.DictReader(f))
        check(failures, len(rows) > 600, f"the trace has a row a frame ({len(rows)} rows)")
        times = [float(r["time"]) for r in rows]
        check(failures, all(b > a for a, b in zip(times, times[1:])), "time runs forward")
        xs = [float(r["x"]) for r in rows]
        zs = [float(r["z"]) for r in rows]
        travelled = sum(((x2 - x1) ** 2 + (z2 - z1) ** 2) ** 0.5
                        for x1, z1, x2, z2 in zip(xs, zs, xs[1:], zs[1:]))
        check(failures, travelled > 100, f"the bus moves ({travelled:.0f} m travelled)")
        speeds = [float(r["speed_kmh"]) for r in rows]
        check(failures, 0 <= min(speeds) and 20 < max(speeds) < 130,
              f"speeds are plausible ({min(speeds):.1f}-{max(speeds):.1f} km/h)")
        # Speed agrees with how far the bus went between rows (within a generous margin).
        dt = times[-1] - times[0]
        mean = sum(speeds) / len(speeds)
        check(failures, abs(mean - travelled / dt * 3.6) < 0.25 * max(mean, 1),
              f"speeds match the distance covered ({mean:.1f} vs {travelled / dt * 3.6:.1f} km/h)")
        headings = [float(r["heading_deg"]) for r in rows]
        check(failures, all(0 <= h < 360 for h in headings), "headings are 0-360 degrees")
        check(failures, any("door" in r["events"].lower() for r in rows),
              "door events are in the trace")
    print(f"{len(CHECKS) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
