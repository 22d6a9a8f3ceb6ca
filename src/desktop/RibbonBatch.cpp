#include "desktop/RibbonBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "desktop/GlObjects.h"
#include "desktop/SceneShaders.h"
#include "desktop/ViewGeometry.h"
#include "engine/Prefetch.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace orbavel::desktop {

namespace {

static_assert(RibbonBatch::RING == static_cast<int>(TrailRenderer::MAX_POINTS), "a ribbon row mirrors a trail's ring");

constexpr int MAX_SUBDIVISIONS = 4;
constexpr int STRIDE = 6 * MAX_SUBDIVISIONS * (RibbonBatch::RING + 1);  // vertices reserved per row
constexpr int ROW_CHUNK = 1024;
constexpr float SMOOTH_ABOVE_DEGREES = 2.5f;  // corners sharper than this are drawn as curves
constexpr float STEP_PIXELS = 3.0f;           // steps shorter than this on screen are merged

GLuint floatTexture(int width, int height) {
    return makeTexture2D(GL_RGBA32F, width, height, GL_RGBA, GL_FLOAT, nullptr, GL_NEAREST);
}

}  // namespace

RibbonBatch::RibbonBatch(GlslDialect dialect)
    : program(SceneShaders::program(SceneShaders::ribbon, dialect)),
      sidedProgram(LensMask::sidedProgram(SceneShaders::ribbon, dialect)),
      scatterProgram(SceneShaders::ribbonScatter.name, SceneShaders::ribbonScatter.vertex,
                     SceneShaders::ribbonScatter.fragment, dialect) {
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &scatterVao);
    glBindVertexArray(scatterVao);
    glGenBuffers(1, &scatterVbo);
    glBindBuffer(GL_ARRAY_BUFFER, scatterVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScatterPoint), reinterpret_cast<const void*>(offsetof(ScatterPoint, slot)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ScatterPoint), reinterpret_cast<const void*>(offsetof(ScatterPoint, point)));
    glBindVertexArray(0);
    glGenFramebuffers(1, &scatterFbo);
}

RibbonBatch::~RibbonBatch() {
    const GLuint textures[] = {points, styles};
    glDeleteTextures(2, textures);
    glDeleteFramebuffers(1, &scatterFbo);
    const GLuint arrays[] = {emptyVao, scatterVao};
    glDeleteVertexArrays(2, arrays);
    glDeleteBuffers(1, &scatterVbo);
}

int RibbonBatch::rowFor(std::uint64_t id) {
    const auto slot = static_cast<std::size_t>(id >> 32);
    const auto generation = static_cast<std::uint32_t>(id);
    if (slot >= rowBySlot.size()) rowBySlot.resize(std::max(slot + 1, rowBySlot.size() * 2));
    SlotRow& known = rowBySlot[slot];
    if (known.generation == generation && generation != 0) return known.row;
    int index = 0;
    if (!freeRows.empty()) {
        index = freeRows.back();
        freeRows.pop_back();
    } else {
        index = static_cast<int>(rows.size());
        rows.emplace_back();
        bounds.emplace_back();
    }
    rows[static_cast<std::size_t>(index)] = Row{};
    rows[static_cast<std::size_t>(index)].id = id;
    known = {generation, index};
    return index;
}

void RibbonBatch::queueTrail(Row& row, int rowIndex, const TrailRenderer& trail) {
    const std::uint64_t end = trail.endSequence();
    const std::uint64_t first = end - trail.pointCount();
    std::uint64_t from = row.uploadedEnd;
    if (row.fresh || row.layout != trail.layoutRevision() || from < first || end - from > RING) from = first;
    if (from > end) from = first;  // cleared and refilled in one frame
    RibbonBounds& box = bounds[static_cast<std::size_t>(rowIndex)];
    if (from == first) box.clear();
    const float rowY = static_cast<float>(rowIndex);
    // Most frames add one point, the newest, which the trail keeps beside its ring: the ring itself,
    // cold in the cache by now, is read only for older points.
    for (std::uint64_t s = from; s + 1 < end; ++s) {
        const TrailPoint& p = trail.atSequence(s);
        pending.push_back({{static_cast<float>(s % RING), rowY}, {p.position, p.timeStamp}});
        box.add(s, p.position);
    }
    if (from < end) {
        pending.push_back({{static_cast<float>((end - 1) % RING), rowY}, {trail.newestPosition(), trail.newestTimeStamp()}});
        box.add(end - 1, trail.newestPosition());
    }
    row.layout = trail.layoutRevision();
    row.uploadedEnd = end;
    row.fresh = false;
}

void RibbonBatch::queueLine(Row& row, int rowIndex, const LineRenderer& line) {
    if (!row.fresh && row.lineRevision == line.revision()) return;
    // A line keeps its points in slot order from the first; the stamp holds the share along it.
    const std::vector<Vector3>& path = line.positions();
    const std::size_t shown = std::min<std::size_t>(path.size(), RING);
    RibbonBounds& box = bounds[static_cast<std::size_t>(rowIndex)];
    box.clear();
    for (std::size_t k = 0; k < shown; ++k) {
        const std::size_t i = shown == 1 ? 0 : k * (path.size() - 1) / (shown - 1);
        const float share = shown == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(shown - 1);
        pending.push_back({{static_cast<float>(k), static_cast<float>(rowIndex)}, {path[i], -share}});
        box.add(k, path[i]);
    }
    row.lineRevision = line.revision();
    row.fresh = false;
}

// A belt spread in one drag adds thousands of ribbons at once: the textures grow by at least half
// their rows, and the points already there are copied over on the GPU, not uploaded again.
int RibbonBatch::grownRows(int needed, int capacity, int largest) {
    const int chunked = (needed + ROW_CHUNK - 1) / ROW_CHUNK * ROW_CHUNK;
    return std::max(needed, std::min(std::max(chunked, capacity + capacity / 2), largest));
}

void RibbonBatch::ensureCapacity(int needed) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int next = grownRows(needed, capacity, static_cast<int>(largest));
    const GLuint grown = floatTexture(RING, next);
    if (points != 0) {
        GLuint target = 0;
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scatterFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, grown, 0);
        glBlitFramebuffer(0, 0, RING, capacity, 0, 0, RING, capacity, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &target);
        glDeleteTextures(1, &points);
    }
    if (styles != 0) glDeleteTextures(1, &styles);
    points = grown;
    styles = floatTexture(STYLE_TEXELS, next);
    capacity = next;
    glBindFramebuffer(GL_FRAMEBUFFER, scatterFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, points, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RibbonBatch::prepare(const RenderFrame& frame, const ViewGeometry& view, const LensMask& mask) {
    ++frameNumber;
    pending.clear();
    all.clear();
    behind.clear();
    inFront.clear();
    behindMayPassInFront = false;
    // Hundreds of overlapping trails would add up to a white sheet: each gets fainter as they crowd.
    const float crowd = std::clamp(std::sqrt(60.0f / static_cast<float>(std::max<std::size_t>(frame.ribbons.size(), 1))), 0.3f, 1.0f);
    const std::size_t ribbons = frame.ribbons.size();
    idByPlace.resize(ribbons, 0);
    rowByPlace.resize(ribbons, 0);
    for (std::size_t i = 0; i < ribbons; ++i) {
        const std::uint64_t id = frame.ribbons[i].id;
        if (idByPlace[i] != id || id == 0) {
            idByPlace[i] = id;
            rowByPlace[i] = rowFor(id);
        }
        rows[static_cast<std::size_t>(rowByPlace[i])].seenFrame = frameNumber;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        if (row.id == 0 || row.seenFrame == frameNumber) continue;
        // The slot may already name a newer object with a row of its own.
        SlotRow& slot = rowBySlot[static_cast<std::size_t>(row.id >> 32)];
        if (slot.generation == static_cast<std::uint32_t>(row.id)) slot = SlotRow{};
        row = Row{};
        freeRows.push_back(static_cast<int>(i));
    }
    usedRows = static_cast<int>(rows.size());
    styleTexels.resize(static_cast<std::size_t>(usedRows) * STYLE_TEXELS);

    for (std::size_t i = 0; i < ribbons; ++i) {
        if (i + PREFETCH_AHEAD < ribbons) {
            if (const TrailRenderer* ahead = frame.ribbons[i + PREFETCH_AHEAD].trail) prefetchBytes(ahead, sizeof(TrailRenderer));
        }
        const RibbonDraw& ribbon = frame.ribbons[i];
        const int rowIndex = rowByPlace[i];
        Row& row = rows[static_cast<std::size_t>(rowIndex)];
        glm::vec4* style = &styleTexels[static_cast<std::size_t>(rowIndex) * STYLE_TEXELS];
        int count = 0, start = 0, step = 1, sub = 1, head = 0;
        std::uint64_t first = 0;  // sequence of the oldest point
        float widest = 0.0f;
        if (ribbon.trail != nullptr) {
            const TrailRenderer& trail = *ribbon.trail;
            queueTrail(row, rowIndex, trail);
            count = static_cast<int>(trail.pointCount());
            first = trail.endSequence() - trail.pointCount();
            start = static_cast<int>(first % RING);
            head = ribbon.hasHead ? 1 : 0;
            // How long one step of the trail is on screen decides how finely it is drawn.
            const glm::vec3 newest = trail.newestPosition();
            const glm::vec3 before = count > 1 ? trail.beforeNewestPosition() : ribbon.head;
            const float depth = std::max(view.depthOf(newest), view.nearPlane);
            const float stepPixels = glm::distance(newest, before) * view.pixelsPerUnitAtDepth1 / depth;
            step = std::clamp(static_cast<int>(STEP_PIXELS / std::max(stepPixels, 0.01f)), 1, 16);
            sub = trail.lastTurnDegrees() > SMOOTH_ABOVE_DEGREES && stepPixels * static_cast<float>(step) > 4.0f ? MAX_SUBDIVISIONS : 1;
            const bool tapered = trail.startWidth != trail.endWidth;
            style[0] = glm::vec4(glm::vec3(trail.color), trail.color.a * crowd);
            style[1] = {trail.startWidth, trail.endWidth, 1.0f, 0.0f};
            style[3] = {frame.now, 1.0f / trail.time, static_cast<float>(head), tapered ? 2.2f : 1.0f};
            style[4] = {ribbon.head, frame.now};
            widest = std::max(std::abs(trail.startWidth), std::abs(trail.endWidth));
        } else {
            const LineRenderer& line = *ribbon.line;
            queueLine(row, rowIndex, line);
            count = static_cast<int>(std::min<std::size_t>(line.positions().size(), RING));
            style[0] = line.color;
            style[1] = {line.startWidth, line.endWidth, line.startOpacity, line.endOpacity};
            style[3] = {0.0f, 1.0f, 0.0f, 1.0f};
            style[4] = glm::vec4(0.0f);
            widest = std::max(std::abs(line.startWidth), std::abs(line.endWidth));
        }
        style[2] = {static_cast<float>(start), static_cast<float>(count), static_cast<float>(sub), static_cast<float>(step)};
        const int segments = (count - 1 + head + step - 1) / step;
        if (segments <= 0) continue;
        all.add(rowIndex * STRIDE, 6 * sub * segments);
        if (mask.bends()) sortAroundHoles({rowIndex, first, count, head, step, sub, segments, widest, ribbon.head}, mask, view);
    }
    uploaded = pending.size();
    queued = true;
}

void RibbonBatch::DrawList::add(GLint first, GLsizei count) {
    if (!firsts.empty() && firsts.back() + counts.back() == first) {
        counts.back() += count;
        return;
    }
    firsts.push_back(first);
    counts.push_back(count);
}

// The box of the points with indices [fromIndex, toIndex] from the oldest (the head past the last),
// grown for the curves between them: a Catmull-Rom segment strays from the box of its four points
// by at most an eighth of it each way.
std::optional<PointBox> RibbonBatch::boxOf(const DrawnRibbon& ribbon, int fromIndex, int toIndex) const {
    const int last = ribbon.count - 1 + ribbon.head;
    fromIndex = std::clamp(fromIndex, 0, last);
    toIndex = std::clamp(toIndex, 0, last);
    std::optional<PointBox> box = bounds[static_cast<std::size_t>(ribbon.row)].of(
        ribbon.first + static_cast<std::uint64_t>(std::min(fromIndex, ribbon.count - 1)),
        ribbon.first + static_cast<std::uint64_t>(std::min(toIndex, ribbon.count - 1)) + 1);
    if (!box) return box;
    if (toIndex >= ribbon.count) box->add(ribbon.headAt);
    if (ribbon.sub > 1) {
        const glm::vec3 middle = (box->low + box->high) * 0.5f, half = (box->high - box->low) * 0.5f;
        box->low = middle - half * 1.25f;
        box->high = middle + half * 1.25f;
    }
    return box;
}

// Pieces of a ribbon go to the passes they may draw in: a ribbon clear of the holes to the pass
// before the bend only, one wholly in front of them to the pass after only; one that is both is
// sorted a box of its points at a time. A piece left out of a pass would have drawn nothing in it.
void RibbonBatch::sortAroundHoles(const DrawnRibbon& ribbon, const LensMask& mask, const ViewGeometry& view) {
    const int perSegment = 6 * ribbon.sub;
    const int reachBack = ribbon.sub > 1 ? ribbon.step : 0, reachOn = ribbon.sub > 1 ? 2 * ribbon.step : ribbon.step;
    auto sort = [&](int fromSegment, int toSegment, const RibbonSides& sides) {
        const GLint first = ribbon.row * STRIDE + fromSegment * perSegment;
        const GLsizei count = (toSegment - fromSegment) * perSegment;
        if (sides.behind) behind.add(first, count);
        if (sides.inFront) inFront.add(first, count);
        behindMayPassInFront = behindMayPassInFront || (sides.behind && sides.inFront);
    };
    auto sidesOf = [&](int fromSegment, int toSegment) {
        const std::optional<PointBox> box = boxOf(ribbon, fromSegment * ribbon.step - reachBack, (toSegment - 1) * ribbon.step + reachOn);
        return box ? mask.sidesOf(box->low, box->high, ribbon.widest, view) : RibbonSides{true, true};
    };
    const RibbonSides whole = sortsByBounds ? sidesOf(0, ribbon.segments) : RibbonSides{true, true};
    const int chunk = static_cast<int>(RibbonBounds::CHUNK);
    if (whole.inFront != whole.behind || ribbon.count <= chunk || !sortsByBounds) {
        sort(0, ribbon.segments, whole);
        return;
    }
    // Pieces of a chunk of points each: the segments starting in it.
    const int offset = static_cast<int>(ribbon.first % RibbonBounds::CHUNK);
    for (int start = -offset; start < ribbon.count - 1 + ribbon.head; start += chunk) {
        const int fromSegment = std::max(0, (start + ribbon.step - 1) / ribbon.step);
        const int toSegment = std::min(ribbon.segments, (start + chunk + ribbon.step - 1) / ribbon.step);
        if (fromSegment < toSegment) sort(fromSegment, toSegment, sidesOf(fromSegment, toSegment));
    }
}

const RibbonBatch::DrawList& RibbonBatch::listOn(LensMask::Side side) const {
    return side == LensMask::All ? all : side == LensMask::Behind ? behind : inFront;
}

std::size_t RibbonBatch::verticesOn(LensMask::Side side) const {
    std::size_t vertices = 0;
    for (const GLsizei count : listOn(side).counts) vertices += static_cast<std::size_t>(count);
    return vertices;
}

void RibbonBatch::draw(const ViewGeometry& view, const LensMask& mask, LensMask::Side side) {
    if (usedRows == 0) return;
    GLint previousFbo = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    if (usedRows > capacity) {
        ensureCapacity(usedRows);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    }
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool upload = queued;  // a second draw of the frame (in front of black holes) has it already
    queued = false;
    if (upload && !pending.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, scatterFbo);
        glViewport(0, 0, RING, capacity);
        GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        scatterProgram.use();
        scatterProgram.set("uSize", glm::vec2(RING, capacity));
        glBindVertexArray(scatterVao);
        glBindBuffer(GL_ARRAY_BUFFER, scatterVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending.size() * sizeof(ScatterPoint)), pending.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(pending.size()));
        if (blend) glEnable(GL_BLEND);
        if (depth) glEnable(GL_DEPTH_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    if (all.firsts.empty()) return;
    if (upload) {
        glBindTexture(GL_TEXTURE_2D, styles);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, STYLE_TEXELS, usedRows, GL_RGBA, GL_FLOAT, styleTexels.data());
    }
    const DrawList& list = mask.bends() ? listOn(side) : all;
    if (list.firsts.empty()) return;
    // No piece drawn before the bend can pass in front of a hole: the plain program draws each as
    // the sided one would, without asking its pixels.
    const bool plainly = side == LensMask::Behind && !behindMayPassInFront;
    GlProgram& shader = mask.use(program, sidedProgram, plainly ? LensMask::All : side);
    shader.set("uViewProjection", view.viewProjection);
    shader.set("uViewport", view.viewport);
    shader.set("uPixelsPerUnitAtDepth1", view.pixelsPerUnitAtDepth1);
    shader.set("uEye", view.eye);
    shader.set("uStride", STRIDE);
    shader.set("uRing", RING);
    shader.set("uPoints", 0);
    shader.set("uStyles", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, points);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, styles);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao);
    glMultiDrawArrays(GL_TRIANGLES, list.firsts.data(), list.counts.data(), static_cast<GLsizei>(list.firsts.size()));
}

}  // namespace orbavel::desktop
