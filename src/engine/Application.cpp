/*
 * Keeps the quit request in one static flag, whose reset is registered with Holders during static
 * initialisation.
 */
#include "engine/Application.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Application::reset);
}

void Application::quit() { quitRequested = true; }
bool Application::isQuitRequested() { return quitRequested; }
void Application::reset() { quitRequested = false; }

}  // namespace orbavel
