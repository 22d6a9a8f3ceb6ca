#pragma once
// Every trail and line of the scene as camera-facing ribbons in one draw. Each ribbon owns a row
// of a float texture used as a ring of its points, mirroring the trail's own ring: a frame uploads
// only the points recorded since the last one (a whole ribbon only when its points moved: thinned,
// cleared, a line set anew), written in one pass of GL points. The ribbon shader widens, fades and
// smooths the ribbons; this class picks per ribbon how finely (fast bends are subdivided, trails
// whose steps are below a few pixels skip points). While black holes are in view, each pass around
// them draws only the pieces of ribbons their bounds let near it. Needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/LensMask.h"
#include "desktop/RenderFrame.h"
#include "desktop/RibbonBounds.h"

namespace orbavel::desktop {

struct ViewGeometry;

class RibbonBatch {
public:
    static constexpr int RING = 512;  // the trail's own ring size (TrailRenderer::MAX_POINTS)
    static constexpr int STYLE_TEXELS = 5;

    explicit RibbonBatch(GlslDialect dialect);
    ~RibbonBatch();
    RibbonBatch(const RibbonBatch&) = delete;
    RibbonBatch& operator=(const RibbonBatch&) = delete;

    // CPU side: finds each ribbon's row, queues the new points, lays out styles and draw ranges,
    // and sorts them by the sides of the mask's holes they may be drawn on.
    void prepare(const RenderFrame& frame, const ViewGeometry& view, const LensMask& mask);
    // GL side: uploads what prepare queued (on the frame's first draw) and draws the ribbons on
    // `side` of the mask's black holes (additive blending is the caller's).
    void draw(const ViewGeometry& view, const LensMask& mask, LensMask::Side side);

    // Rows of the point texture to hold `needed` ribbons: half as many again as it has, but never
    // past the largest texture the GL takes (`largest`), where a texture would fail to be made.
    static int grownRows(int needed, int capacity, int largest);

    // false: every ribbon goes whole to both passes around the holes, and the shader's own test
    // per segment alone decides what each draws: the reference the pieces left out are checked
    // against (same pixels), and what the bench measures their saving by.
    bool sortsByBounds = true;

    std::size_t ribbonCount() const { return all.firsts.size(); }
    // Vertices the last prepared frame draws on a side: the cost of each pass around the holes.
    std::size_t verticesOn(LensMask::Side side) const;
    std::size_t pointsUploadedLastFrame() const { return uploaded; }

private:
    struct Row {
        std::uint64_t id = 0;
        std::uint32_t layout = 0;
        std::uint64_t uploadedEnd = 0;   // trails: sequence after the last point uploaded
        std::uint64_t lineRevision = 0;  // lines: the revision uploaded
        bool fresh = true;               // nothing uploaded into this row yet
        std::uint64_t seenFrame = 0;
    };
    struct ScatterPoint {
        glm::vec2 slot;   // ring slot, row
        glm::vec4 point;  // position, stamp
    };

    // Vertex ranges of one multi-draw; a range that follows the last one lengthens it.
    struct DrawList {
        std::vector<GLint> firsts;
        std::vector<GLsizei> counts;
        void clear() { firsts.clear(); counts.clear(); }
        void add(GLint first, GLsizei count);
    };
    // One ribbon as drawn: `count` points from sequence `first` (and its head), in segments of `step`
    // points, each in `sub` parts.
    struct DrawnRibbon {
        int row = 0;
        std::uint64_t first = 0;
        int count = 0, head = 0, step = 1, sub = 1, segments = 0;
        float widest = 0.0f;
        glm::vec3 headAt{0.0f};
    };

    int rowFor(std::uint64_t id);
    void sortAroundHoles(const DrawnRibbon& ribbon, const LensMask& mask, const ViewGeometry& view);
    std::optional<PointBox> boxOf(const DrawnRibbon& ribbon, int fromIndex, int toIndex) const;
    const DrawList& listOn(LensMask::Side side) const;
    void queueTrail(Row& row, int rowIndex, const TrailRenderer& trail);
    void queueLine(Row& row, int rowIndex, const LineRenderer& line);
    void ensureCapacity(int rows);

    GlProgram program, sidedProgram, scatterProgram;  // sided: while a black hole is in view
    GLuint points = 0, styles = 0, scatterFbo = 0;
    GLuint emptyVao = 0, scatterVao = 0, scatterVbo = 0;
    int capacity = 0;                               // rows in the textures
    std::vector<Row> rows;
    std::vector<RibbonBounds> bounds;               // per row, of the points uploaded into it
    struct SlotRow {
        std::uint32_t generation = 0;
        int row = 0;
    };
    std::vector<SlotRow> rowBySlot;                 // ribbon id's object slot -> its row
    // The frame's ribbons come in the same order frame after frame: the row of the ribbon at each
    // place last frame is taken again without a lookup while the id there is the same.
    std::vector<std::uint64_t> idByPlace;
    std::vector<int> rowByPlace;
    std::vector<int> freeRows;
    std::uint64_t frameNumber = 0;
    std::vector<ScatterPoint> pending;
    std::vector<glm::vec4> styleTexels;             // STYLE_TEXELS per row
    DrawList all;                                   // every ribbon, while no hole is in view
    DrawList behind, inFront;                       // the pieces each pass around the holes draws
    bool behindMayPassInFront = false;              // false: the pass before the bend draws plainly
    int usedRows = 0;                               // rows up to the highest in use
    std::size_t uploaded = 0;
    bool queued = false;                            // prepare's points and styles are not uploaded yet
};

}  // namespace orbavel::desktop
