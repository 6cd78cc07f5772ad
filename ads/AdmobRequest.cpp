/*
 * Builds each AdMob request anew around the one shared targeting keyword.
 */
#include "ads/AdmobRequest.h"

namespace talon {

AdRequest admobKeywordRequest() { return AdRequest{{admobTargetingKeyword}}; }

}  // namespace talon
