// What a frame shows: the discs, walls and bonds of the element array, the
// overlays that are on, the mark of a held disc and the text tables, handed
// to a FrameDraw as they are to be drawn.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "core/element_store.h"
#include "core/kornbel.h"
#include "play/hand/hand.h"
#include "play/picture/frame_draw.h"
#include "play/picture/table_place.h"
#include "play/picture/view_mapping.h"

namespace Kornbel {

struct SeriesSample;

// Overlays drawn over the scene; all off gives the plain picture.
struct Overlays {
    bool force_chains = false;  // normal contact forces as lines
    bool blasts = false;        // live blasts as fading discs
    // A glyph per kind inside each disc, and bonds in a colour no kind has.
    bool kinds = false;
    // Blasts flash at a fraction of their opacity, for eyes that ask for
    // reduced motion.
    bool soft_flashes = false;
};

// A held disc: the mark runs from its centre to the cursor.
struct HeldDisc {
    int slot = 0;
    WorldPoint cursor;
};

struct FramePicture {
    // The element array and its block sizes.
    const Element* elements = nullptr;
    int pe_n = 0, wa_n = 0, glue_n = 0, bomb_n = 0;
    Overlays overlays;
    std::span<const HandBlast> hand_blasts;  // shown whether the blast overlay is on or not
    std::optional<HeldDisc> held;
    std::optional<int> picked;      // the slot of the disc the keyboard picked: ringed
    std::span<const TextRow> info;  // the info panel; empty when it is off
    std::span<const TextRow> help;  // the help table; empty when it is off
    // The samples the graph panel plots; none while it is off.
    const std::deque<SeriesSample>* graph = nullptr;
    std::vector<TextRow> parameters;  // the parameter panel; empty when it is off
};

// The plain picture of a store's blocks: no overlay, nothing held, no text.
FramePicture SceneOf(const ElementStore& store);

// The layers of a frame, each in increasing slot order over the slots in use.
// Each present particle as a solid disc in the colour of its kind.
void DrawDiscs(FrameDraw& draw, const ViewMapping& view, const Element* particles, int pe_n);
// Each present bond of the glue block [glue_start, glue_start + glue_n) as a
// line of `colour` between its anchor points on the rims.
void DrawBonds(FrameDraw& draw, const ViewMapping& view, const Element* elements, int glue_start,
               int glue_n, Rgba colour);
// Each present blast as a translucent disc that fades with its life, at
// `flash` of its full opacity.
void DrawBlasts(FrameDraw& draw, const ViewMapping& view, const Element* bombs, int bomb_n,
                double flash = 1);
// Each blast set off by hand as an orange ring that fades over its life, at
// `flash` of its full opacity.
void DrawHandBlasts(FrameDraw& draw, const ViewMapping& view, std::span<const HandBlast> blasts,
                    double flash = 1);
// A ring around the disc the keyboard picked, dark outside and light inside,
// so that it shows on any background.
void DrawPickRing(FrameDraw& draw, const ViewMapping& view, const Element& disc);
// A thin line from the held disc's centre to the cursor, and a small circle
// at the cursor.
void DrawHeldMark(FrameDraw& draw, const ViewMapping& view, WorldPoint disc, WorldPoint cursor);

// The force-chain overlay: a line between the centres of every pair of present
// particles whose contact history holds a pressing normal spring force, and
// from the centre to the wall line for wall contacts, as wide as the force
// (capped) in a black casing. Records without history storage are skipped.
class ForceChains {
public:
    void Draw(FrameDraw& draw, const ViewMapping& view, const Element* elements, int pe_n,
              int wa_n);

private:
    // One frame's chains by core width in device pixels, and both sides of
    // every chain for the casing. Kept from frame to frame so that a frame
    // does not allocate once they have grown.
    std::vector<std::vector<Segment>> cores_by_width_;
    std::vector<Segment> casing_;
};

// The whole frame, in order: background, discs (with their kinds' glyphs),
// walls, bonds, the overlays (the force chains with their scale), the
// hand-set blasts, the picked disc's ring, the held disc's mark, the info
// panel, the graph panel, the parameter panel and the help.
class FramePainter {
public:
    void Draw(FrameDraw& draw, const ViewMapping& view, const FramePicture& picture);

private:
    // Each present wall as its whole centre line across the view.
    void DrawWalls(FrameDraw& draw, const ViewMapping& view, const Element* walls, int wa_n);

    ForceChains force_chains_;
    std::vector<Segment> walls_;
    BorderPlace help_place_ = kBorderPlaces.front();        // where the help was last
    BorderPlace graph_place_ = kBorderPlaces.front();       // where the graph panel was last
    BorderPlace parameters_place_ = kBorderPlaces.front();  // where the parameters were last
};

}  // namespace Kornbel
