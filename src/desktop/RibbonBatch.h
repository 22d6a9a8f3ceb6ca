#pragma once
// Every trail and line of the scene as camera-facing ribbons in one draw. Each ribbon owns a row
// of a float texture used as a ring of its points, mirroring the trail's own ring: a frame uploads
// only the points recorded since the last one (a whole ribbon only when its points moved: thinned,
// cleared, a line set anew), written in one pass of GL points. The ribbon shader widens, fades and
// smooths the ribbons; this class picks per ribbon how finely (fast bends are subdivided, trails
// whose steps are below a few pixels skip points). Needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/RenderFrame.h"

namespace orbavel::desktop {

struct LensMask;
struct ViewGeometry;

class RibbonBatch {
public:
    static constexpr int RING = 512;  // the trail's own ring size (TrailRenderer::MAX_POINTS)
    static constexpr int STYLE_TEXELS = 5;

    explicit RibbonBatch(GlslDialect dialect);
    ~RibbonBatch();
    RibbonBatch(const RibbonBatch&) = delete;
    RibbonBatch& operator=(const RibbonBatch&) = delete;

    // CPU side: finds each ribbon's row, queues the new points, lays out styles and draw ranges.
    void prepare(const RenderFrame& frame, const ViewGeometry& view);
    // GL side: uploads what prepare queued (on the frame's first draw) and draws the ribbons on the
    // mask's side of the black holes in view (additive blending is the caller's).
    void draw(const ViewGeometry& view, const LensMask& mask);

    // Rows of the point texture to hold `needed` ribbons: half as many again as it has, but never
    // past the largest texture the GL takes (`largest`), where a texture would fail to be made.
    static int grownRows(int needed, int capacity, int largest);

    std::size_t ribbonCount() const { return firsts.size(); }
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

    int rowFor(std::uint64_t id);
    void queueTrail(Row& row, int rowIndex, const TrailRenderer& trail);
    void queueLine(Row& row, int rowIndex, const LineRenderer& line);
    void ensureCapacity(int rows);

    GlProgram program, sidedProgram, scatterProgram;  // sided: while a black hole is in view
    GLuint points = 0, styles = 0, scatterFbo = 0;
    GLuint emptyVao = 0, scatterVao = 0, scatterVbo = 0;
    int capacity = 0;                               // rows in the textures
    std::vector<Row> rows;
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
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    int usedRows = 0;                               // rows up to the highest in use
    std::size_t uploaded = 0;
    bool queued = false;                            // prepare's points and styles are not uploaded yet
};

}  // namespace orbavel::desktop
