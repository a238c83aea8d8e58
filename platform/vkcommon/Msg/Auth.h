#pragma once
// Bus signals of the Auth area.
#include "Msg/Bus.h"

namespace Msg {
namespace Auth {

} // namespace Auth
} // namespace Msg
