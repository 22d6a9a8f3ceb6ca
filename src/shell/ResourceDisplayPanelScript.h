#pragma once
// ResourceDisplayPanelScript: the panel that shows the player's coins ("CoinsAmountText") and
// reward planets ("EnergyAmountText"), filled when it starts and whenever asked to refresh.
#include <string_view>

#include "engine/Component.h"

namespace orbavel {

class ResourceDisplayPanelScript : public Component {
public:
    void start() override { populateAmounts(); }
    void populateAmounts();
    void populateCoinsAmount();
    void populateEnergyAmount();
    // Refreshes both amounts of the panel at `path`, if that object carries one.
    static void updatePanelContent(std::string_view path);
};

}  // namespace orbavel

namespace orbavel::Utils {
// Refreshes the coins of "Canvas/ResourceDisplayPanel"; a failure is logged and ignored. Runs after
// every delayed statistic change.
void updateResourcesPanel();
}  // namespace orbavel::Utils
