#pragma once
// Bus signals of the TeamFinder area.
#include "Msg/Bus.h"

namespace Msg {
namespace TeamFinder {

} // namespace TeamFinder
} // namespace Msg
