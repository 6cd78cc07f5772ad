/*
 * Holds one process-wide quit flag, which stays set until resetQuit; quit itself stops nothing.
 */
#include "platform/services/Application.h"

namespace talon::Application {
namespace {

bool& requested() {
    static bool r = false;
    return r;
}

}  // namespace

void quit() { requested() = true; }
bool quitRequested() { return requested(); }
void resetQuit() { requested() = false; }

}  // namespace talon::Application
