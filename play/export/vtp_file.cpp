/*
 * Writes the scene as one ASCII VTK PolyData piece. Each disc in use becomes a point with a vertex
 * cell. Each contact becomes a line cell between two points; for a wall contact the second point
 * is an extra point placed off the disc's centre. Every array goes through DataArray, which writes
 * one tuple per line through a callback. Cells list all vertices first and then the lines, so the
 * contact arrays hold zeros for the first `discs` cells and contact k - discs after them.
 */
#include "play/export/vtp_file.h"

#include <cstddef>
#include <functional>
#include <vector>

#include "core/blocks.h"
#include "play/lab/lab.h"
#include "play/state/state.h"

namespace Kornbel {

namespace {

// One point of the file: a disc, or a wall contact's end, which has radius 0, kind, cluster and
// index -1, and no velocity.
struct VtpPoint {
    double x, y;
    double r;
    int kind, cluster, index;
    double vx, vy, omega;
};

// One <DataArray> of `count` tuples, each written by `write(k, out)`.
void DataArray(std::string& out, std::string_view type, std::string_view name, int components,
               std::size_t count, const std::function<void(std::size_t, std::string&)>& write) {
    out += "<DataArray type=\"";
    out += type;
    out += '"';
    // The Name attribute is left out when the name is empty, as for the Points coordinates.
    if (!name.empty()) {
        out += " Name=\"";
        out += name;
        out += '"';
    }
    out += " NumberOfComponents=\"" + std::to_string(components) + "\" format=\"ascii\">\n";
    for (std::size_t k = 0; k < count; ++k) {
        write(k, out);
        out += '\n';
    }
    out += "</DataArray>\n";
}

std::string Triple(double x, double y, double z) {
    return ExactDecimal(x) + ' ' + ExactDecimal(y) + ' ' + ExactDecimal(z);
}

}  // namespace

std::string VtpFile(const ElementStore& store) {
    const Element* elements = store.elements();
    const std::vector<SceneContact> contacts = ListContacts(store);

    std::vector<VtpPoint> points;
    // point_of_slot maps a slot to its point index, or -1 for an unused slot; contact ends are
    // looked up through it.
    std::vector<int> point_of_slot(static_cast<std::size_t>(store.pe_n()), -1);
    for (int i = 0; i < store.pe_n(); ++i) {
        const Element& d = elements[i];
        if (!d.exists) continue;
        point_of_slot[static_cast<std::size_t>(i)] = static_cast<int>(points.size());
        points.push_back({d.x, d.y, d.r, d.type, d.cluster_id, i, d.vx, d.vy, d.omega});
    }
    const std::size_t discs = points.size();
    // Each contact's two points.
    std::vector<std::pair<int, int>> ends;
    for (const SceneContact& c : contacts) {
        const int a = point_of_slot[static_cast<std::size_t>(c.i)];
        // A j below pe_n is a second disc; any other j is a wall slot.
        if (c.j < store.pe_n()) {
            ends.emplace_back(a, point_of_slot[static_cast<std::size_t>(c.j)]);
            continue;
        }
        const Element& d = elements[c.i];
        const WallLine line = LineOf(elements[c.j]);
        // The wall end is the centre less distance times the line's (a, b). With distance 0.5 and
        // (a, b) = (0, 1), a disc at (2, 1) gives the point (2, 0.5).
        const double distance = line.DistanceOf(d.x, d.y);
        ends.emplace_back(a, static_cast<int>(points.size()));
        points.push_back(
            {d.x - distance * line.a, d.y - distance * line.b, 0, -1, -1, -1, 0, 0, 0});
    }

    // Every disc has one vertex and every contact one line, and the cell arrays run over both.
    const std::size_t cells = discs + contacts.size();
    std::string out =
        "<?xml version=\"1.0\"?>\n"
        "<VTKFile type=\"PolyData\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
        "<PolyData>\n";
    // NumberOfLines uses the contact count, which equals ends.size() because each contact adds
    // exactly one pair.
    out += "<Piece NumberOfPoints=\"" + std::to_string(points.size()) + "\" NumberOfVerts=\"" +
           std::to_string(discs) + "\" NumberOfLines=\"" + std::to_string(contacts.size()) +
           "\" NumberOfStrips=\"0\" NumberOfPolys=\"0\">\n";

    out += "<Points>\n";
    DataArray(out, "Float64", "", 3, points.size(),
              [&](std::size_t k, std::string& o) { o += Triple(points[k].x, points[k].y, 0); });
    // The Scalars and Vectors attributes name the arrays a viewer shows first.
    out += "</Points>\n<PointData Scalars=\"radius\" Vectors=\"velocity\">\n";
    DataArray(out, "Float64", "radius", 1, points.size(),
              [&](std::size_t k, std::string& o) { o += ExactDecimal(points[k].r); });
    DataArray(out, "Int32", "kind", 1, points.size(),
              [&](std::size_t k, std::string& o) { o += std::to_string(points[k].kind); });
    DataArray(out, "Int32", "cluster", 1, points.size(),
              [&](std::size_t k, std::string& o) { o += std::to_string(points[k].cluster); });
    DataArray(out, "Int32", "index", 1, points.size(),
              [&](std::size_t k, std::string& o) { o += std::to_string(points[k].index); });
    DataArray(out, "Float64", "velocity", 3, points.size(),
              [&](std::size_t k, std::string& o) { o += Triple(points[k].vx, points[k].vy, 0); });
    DataArray(out, "Float64", "spin", 1, points.size(),
              [&](std::size_t k, std::string& o) { o += ExactDecimal(points[k].omega); });

    out += "</PointData>\n<CellData Scalars=\"normal_force\">\n";
    // Each contact's figure; the discs' vertices get 0.
    const auto contact_field = [&](const std::function<double(const SceneContact&)>& figure) {
        return [&, figure](std::size_t k, std::string& o) {
            o += k < discs ? "0" : ExactDecimal(figure(contacts[k - discs]));
        };
    };
    DataArray(out, "Float64", "normal_force", 1, cells,
              contact_field([](const SceneContact& c) { return c.normal; }));
    DataArray(out, "Float64", "tangential_force", 1, cells,
              contact_field([](const SceneContact& c) { return c.tangential; }));
    DataArray(out, "Float64", "overlap", 1, cells,
              contact_field([&](const SceneContact& c) { return OverlapOf(store, c); }));
    out += "</CellData>\n";

    // Cells as VTK lists them: the points of every cell one after another,
    // and the offset just past each cell's last point.
    out += "<Verts>\n";
    // Vertex k holds point k alone; 3 discs give connectivity 0 1 2 and offsets 1 2 3.
    DataArray(out, "Int64", "connectivity", 1, discs,
              [](std::size_t k, std::string& o) { o += std::to_string(k); });
    DataArray(out, "Int64", "offsets", 1, discs,
              [](std::size_t k, std::string& o) { o += std::to_string(k + 1); });
    out += "</Verts>\n<Lines>\n";
    DataArray(out, "Int64", "connectivity", 1, ends.size(), [&](std::size_t k, std::string& o) {
        o += std::to_string(ends[k].first) + ' ' + std::to_string(ends[k].second);
    });
    // Each line has two points, so the offsets run 2, 4, 6…
    DataArray(out, "Int64", "offsets", 1, ends.size(),
              [](std::size_t k, std::string& o) { o += std::to_string(2 * (k + 1)); });
    out += "</Lines>\n</Piece>\n</PolyData>\n</VTKFile>\n";
    return out;
}

}  // namespace Kornbel
