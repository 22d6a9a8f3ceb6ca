#pragma once
// Folding contact reports into pending merges, over any kind of body: the model's bodies and a
// forecast's body numbers fold the same way, so a forecast merges exactly as the game will.
// The running result of a group is the first argument of the next merge and the newcomer the
// second; when two groups join, their old results are dropped.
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

// dataOf(body) gives a body's record; merge(p1, p2) the merge of two records or none.
template <class Body, class DataOf, class Merge>
void foldCollision(CollidingToResult<Body>& collidingToResult, ResultToColliding<Body>& resultToColliding,
                   Body planet1, Body planet2, DataOf&& dataOf, Merge&& merge) {
    PendingResult* r1 = collidingToResult.find(planet1);
    PendingResult* r2 = collidingToResult.find(planet2);
    std::optional<PlanetData> merged;
    std::vector<Body> group;
    std::vector<PendingResult> replaced;
    if (r1 && r2) {
        if (*r1 == *r2) return;
        merged = merge(**r1, **r2);
        group = *resultToColliding.find(*r1);
        const auto& second = *resultToColliding.find(*r2);
        group.insert(group.end(), second.begin(), second.end());
        replaced = {*r1, *r2};
    } else if (r1) {
        merged = merge(**r1, dataOf(planet2));
        group = *resultToColliding.find(*r1);
        group.push_back(planet2);
        replaced = {*r1};
    } else if (r2) {
        merged = merge(**r2, dataOf(planet1));
        group = *resultToColliding.find(*r2);
        group.push_back(planet1);
        replaced = {*r2};
    } else {
        merged = merge(dataOf(planet1), dataOf(planet2));
        group = {planet1, planet2};
    }
    // A pair of total mass 0 does not merge. The groups it would have joined keep their pending
    // results (taking them out first would remove their bodies without creating anything).
    if (!merged) return;
    for (const PendingResult& old : replaced) resultToColliding.erase(old);
    auto result = std::make_shared<PlanetData>(std::move(*merged));
    for (const Body& body : group) collidingToResult.set(body, result);
    resultToColliding.set(result, std::move(group));
}

}  // namespace orbavel
