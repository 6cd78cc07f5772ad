#pragma once

namespace talon {

/// The running application: quitting ends the run at the end of the frame.
namespace Application {
void quit();
bool quitRequested();
/// Clears the request (a new run).
void resetQuit();
}  // namespace Application

}  // namespace talon
