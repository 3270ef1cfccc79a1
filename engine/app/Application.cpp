/*
 * Tracks the current application: construction registers the new object and remembers the previous
 * one, which destruction puts back.
 */
#include "engine/app/Application.h"

namespace engine {

namespace {
Application* gCurrent = nullptr;
}  // namespace

Application::Application() : previous_(gCurrent) { gCurrent = this; }

Application::~Application() {
    if (gCurrent == this) gCurrent = previous_;
}

Application* Application::current() { return gCurrent; }

}  // namespace engine
