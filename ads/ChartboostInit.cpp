/*
 * Accepts an app id and signature and ignores both.
 */
#include "ads/ChartboostInit.h"

namespace talon {

void ChartboostInit::cbInit(const std::string&, const std::string&) {}

}  // namespace talon
