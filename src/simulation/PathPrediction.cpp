#include "simulation/PathPrediction.h"

#include <algorithm>
#include <cmath>

#include "simulation/SystemForecast.h"

namespace orbavel {

namespace {
constexpr float CLOSED_LOOP_SHARE = 0.12f;  // of the path's widest reach: back this near is a loop
constexpr int MIN_LOOP_STEPS = 8;

std::string kindOf(const PlanetData& body) {
    const std::string look = body.MaterialId.value_or("");
    if (look == "SUN") return "sun";
    if (look == "BLACK_HOLE") return "black hole";
    if (look == "ASTEROID") return "asteroid";
    return "planet";
}

// The body that pulls hardest on `watched`: what an orbit goes round.
int dominantBody(const std::vector<PlanetData>& bodies, std::size_t watched) {
    int best = -1;
    float bestPull = 0.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (i == watched) continue;
        const Vector3 d = bodies[i].Location.toVector3() - bodies[watched].Location.toVector3();
        const float pull = bodies[i].Mass / std::max(glm::dot(d, d), 1.0f);
        if (best < 0 || pull > bestPull) best = static_cast<int>(i), bestPull = pull;
    }
    return best;
}

// Where the path relative to `around` first comes back nearest to where it started after going
// away: the step that closes the loop, if it does.
std::optional<std::size_t> closesLoop(const std::vector<Vector3>& relative, float bodyRadius) {
    if (relative.size() < static_cast<std::size_t>(MIN_LOOP_STEPS)) return std::nullopt;
    float reach = 0.0f;
    for (const Vector3& r : relative) reach = std::max(reach, glm::distance(r, relative.front()));
    if (reach < 4.0f * bodyRadius) return std::nullopt;
    bool wentAway = false;
    for (std::size_t k = 1; k < relative.size(); ++k) {
        float away = glm::distance(relative[k], relative.front());
        if (away > 0.5f * reach) wentAway = true;
        if (!wentAway || k < static_cast<std::size_t>(MIN_LOOP_STEPS) || away >= CLOSED_LOOP_SHARE * reach) continue;
        while (k + 1 < relative.size() && glm::distance(relative[k + 1], relative.front()) < away)
            away = glm::distance(relative[++k], relative.front());
        return k;
    }
    return std::nullopt;
}

float contactRadius(const PlanetData& body) {
    return 0.5f * std::max({std::fabs(body.Scale.x), std::fabs(body.Scale.y), std::fabs(body.Scale.z)});
}

// Where the two surfaces met: the path's first entry into the sphere of touching distance round
// the other body (as it stood when they merged), carried onto the other's surface. A fast body
// goes deep between two steps, so its last recorded point would mark the inside, not the impact.
Vector3 contactPoint(const std::vector<Vector3>& points, const PlanetData& own, const PlanetData& other) {
    const Vector3 centre = other.Location.toVector3();
    const float otherRadius = contactRadius(other), touching = contactRadius(own) + otherRadius;
    Vector3 contact = points.back();
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The segment's first point at touching distance: |a + t (b − a) − centre| = touching.
        const Vector3 a = points[i - 1] - centre, d = points[i] - points[i - 1];
        const float dd = glm::dot(d, d), ad = glm::dot(a, d), c = glm::dot(a, a) - touching * touching;
        if (c <= 0.0f) {
            contact = points[i - 1];
            break;
        }
        const float discriminant = ad * ad - dd * c;
        if (dd <= 0.0f || discriminant < 0.0f) continue;
        const float t = (-ad - std::sqrt(discriminant)) / dd;
        if (t >= 0.0f && t <= 1.0f) {
            contact = points[i - 1] + t * d;
            break;
        }
    }
    const Vector3 out = contact - centre;
    const float length = glm::length(out);
    return length > 0.0f ? centre + out * (otherRadius / length) : contact;
}

bool bound(const SystemForecast& forecast, int watched, int around, bool realistic, float gravityForce,
           const std::vector<Vector3>& relative) {
    if (watched < 0 || around < 0) return false;
    const PlanetData& body = forecast.bodies()[static_cast<std::size_t>(watched)];
    const PlanetData& centre = forecast.bodies()[static_cast<std::size_t>(around)];
    if (realistic) {
        // Energy per unit mass under the inverse-square law, one step being one time unit.
        const Vector3 v = body.Speed.toVector3() - centre.Speed.toVector3();
        const float r = std::max(glm::distance(body.Location.toVector3(), centre.Location.toVector3()), 1.0f);
        return 0.5f * glm::dot(v, v) - gravityForce * (body.Mass + centre.Mass) / r < 0.0f;
    }
    // The legacy pull falls only with the distance: nothing escapes for good, but a body still
    // heading out at twice its starting distance is gone for any player.
    const float start = glm::length(relative.front()), end = glm::length(relative.back());
    const Vector3 v = body.Speed.toVector3() - centre.Speed.toVector3();
    return !(end > 2.0f * start && glm::dot(v, relative.back()) > 0.0f);
}
}  // namespace

std::string PathPrediction::describe(const PlanetData& body, bool onlyOfItsKind) {
    const std::string kind = kindOf(body);
    if (onlyOfItsKind && (kind == "sun" || kind == "black hole")) return "the " + kind;
    return (kind == "asteroid" ? "an " : "a ") + kind;
}

std::optional<PredictedPath> PathPrediction::predict(const SystemState& state, std::uint32_t index, int steps,
                                                     const std::function<bool()>& cancelled) {
    if (index >= state.bodies.size()) return std::nullopt;
    SystemForecast forecast(state);
    const std::uint32_t id = SystemForecast::idOfIndex(index);
    const int aroundAtStart = dominantBody(state.bodies, index);
    const std::uint32_t aroundId = aroundAtStart >= 0 ? SystemForecast::idOfIndex(aroundAtStart) : 0;
    const float radius = 0.5f * std::max({state.bodies[index].Scale.x, state.bodies[index].Scale.y,
                                          state.bodies[index].Scale.z});
    PredictedPath path;
    std::vector<Vector3> relative;
    const auto record = [&](int watched) {
        const Vector3 at = forecast.bodies()[static_cast<std::size_t>(watched)].Location.toVector3();
        path.points.push_back(at);
        const int around = aroundId ? forecast.indexOf(aroundId) : -1;
        relative.push_back(around >= 0 ? at - forecast.bodies()[static_cast<std::size_t>(around)].Location.toVector3()
                                       : at);
    };
    record(static_cast<int>(index));
    for (int k = 0; k < steps; ++k) {
        if (cancelled && cancelled()) return std::nullopt;
        forecast.step();
        for (const SystemForecast::Merge& merge : forecast.lastMerges()) {
            const auto at = std::find(merge.bodies.begin(), merge.bodies.end(), id);
            if (at == merge.bodies.end()) continue;
            // Named after the heaviest of the others it meets.
            const PlanetData* own = nullptr;
            const PlanetData* other = nullptr;
            for (std::size_t p = 0; p < merge.parts.size() && p < merge.bodies.size(); ++p) {
                if (merge.bodies[p] == id)
                    own = &merge.parts[p];
                else if (other == nullptr || merge.parts[p].Mass > other->Mass)
                    other = &merge.parts[p];
            }
            if (own == nullptr || other == nullptr) break;
            const auto alike = std::count_if(state.bodies.begin(), state.bodies.end(), [&](const PlanetData& b) {
                return kindOf(b) == kindOf(*other);
            });
            const bool hits = other->Mass >= own->Mass;
            path.outcome = hits ? PredictedPath::Outcome::Hits : PredictedPath::Outcome::MergesWith;
            path.words = (hits ? "hits " : "merges with ") + describe(*other, alike == 1);
            path.impact = contactPoint(path.points, *own, *other);
            return path;
        }
        const int watched = forecast.indexOf(id);
        if (watched < 0) break;
        record(watched);
    }
    const int watched = forecast.indexOf(id);
    const std::optional<std::size_t> loopEnd = closesLoop(relative, radius);
    const bool isBound = bound(forecast, watched, aroundId ? forecast.indexOf(aroundId) : -1,
                               state.IsRealisticEngineUsed, state.gravityForce, relative);
    path.outcome = loopEnd || isBound ? PredictedPath::Outcome::Orbit : PredictedPath::Outcome::Escape;
    path.words = path.outcome == PredictedPath::Outcome::Orbit ? "orbit" : "escape";
    // One loop is the whole story: the laps after it would only draw over it.
    if (loopEnd) path.points.resize(*loopEnd + 1);
    return path;
}

}  // namespace orbavel
