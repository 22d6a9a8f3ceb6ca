#pragma once
// Folding contact reports into pending merges, over any kind of body: the model's bodies and a
// forecast's body numbers fold the same way, so a forecast merges exactly as the game will.
// The running result of a group is the first argument of the next merge and the newcomer the
// second; when two groups join, the joined group's result takes the place of both.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/PlanetData.h"
#include "simulation/InsertionOrderedMap.h"

namespace orbavel {

// A merge result waiting for its body; the pointer is its identity in the two merge maps.
using PendingResult = std::shared_ptr<PlanetData>;

template <class Body>
using CollidingToResult = InsertionOrderedMap<Body, PendingResult>;
template <class Body>
using ResultToColliding = InsertionOrderedMap<PendingResult, std::vector<Body>>;

namespace mergegroups {
// Moves a group's bodies out of the map (the key goes too), in joining order.
template <class Body>
std::vector<Body> takeGroup(ResultToColliding<Body>& resultToColliding, const PendingResult& result) {
    std::vector<Body> group = std::move(*resultToColliding.find(result));
    resultToColliding.erase(result);
    return group;
}
}  // namespace mergegroups

// dataOf(body) gives a body's record; merge(p1, p2) the merge of two records or none;
// joined(newcomer, member) tells that `newcomer` is now in the group of `member`.
// A contact costs O(1) amortised whatever the groups' sizes: a group keeps its result's identity
// while it grows, and when two groups join, the smaller one's bodies move to the larger.
template <class Body, class DataOf, class Merge, class Joined>
void foldCollision(CollidingToResult<Body>& collidingToResult, ResultToColliding<Body>& resultToColliding,
                   Body planet1, Body planet2, DataOf&& dataOf, Merge&& merge, Joined&& joined) {
    const PendingResult* r1 = collidingToResult.find(planet1);
    const PendingResult* r2 = collidingToResult.find(planet2);
    // A pair of total mass 0 does not merge. The groups it would have joined keep their pending
    // results (taking them out first would remove their bodies without creating anything).
    if (r1 && r2) {
        if (*r1 == *r2) return;
        std::optional<PlanetData> merged = merge(**r1, **r2);
        if (!merged) return;
        const PendingResult first = *r1, second = *r2;
        std::vector<Body> group = mergegroups::takeGroup(resultToColliding, first);
        std::vector<Body> others = mergegroups::takeGroup(resultToColliding, second);
        const bool firstLives = group.size() >= others.size();
        const PendingResult& survivor = firstLives ? first : second;
        const Body member = (firstLives ? group : others).front();
        for (const Body& body : firstLives ? others : group) {
            collidingToResult.set(body, survivor);
            joined(body, member);
        }
        // Bodies keep their joining order: the first group's, then the second's.
        group.insert(group.end(), others.begin(), others.end());
        *survivor = std::move(*merged);
        resultToColliding.set(survivor, std::move(group));
        return;
    }
    if (r1 || r2) {
        const PendingResult result = r1 ? *r1 : *r2;
        const Body newcomer = r1 ? planet2 : planet1;
        std::optional<PlanetData> merged = merge(*result, dataOf(newcomer));
        if (!merged) return;
        std::vector<Body> group = mergegroups::takeGroup(resultToColliding, result);
        const Body member = group.front();
        group.push_back(newcomer);
        *result = std::move(*merged);
        collidingToResult.set(newcomer, result);
        joined(newcomer, member);
        resultToColliding.set(result, std::move(group));
        return;
    }
    std::optional<PlanetData> merged = merge(dataOf(planet1), dataOf(planet2));
    if (!merged) return;
    auto result = std::make_shared<PlanetData>(std::move(*merged));
    collidingToResult.set(planet1, result);
    collidingToResult.set(planet2, result);
    joined(planet2, planet1);
    resultToColliding.set(result, {planet1, planet2});
}

template <class Body, class DataOf, class Merge>
void foldCollision(CollidingToResult<Body>& collidingToResult, ResultToColliding<Body>& resultToColliding,
                   Body planet1, Body planet2, DataOf&& dataOf, Merge&& merge) {
    foldCollision(collidingToResult, resultToColliding, planet1, planet2, dataOf, merge, [](const Body&, const Body&) {});
}

}  // namespace orbavel
