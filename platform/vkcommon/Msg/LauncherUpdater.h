#pragma once
// Bus signals of the LauncherUpdater area.
#include "Msg/Bus.h"

namespace Msg {
namespace LauncherUpdater {

} // namespace LauncherUpdater
} // namespace Msg
