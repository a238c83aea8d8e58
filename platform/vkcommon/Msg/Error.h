#pragma once
// Bus signals of the Error area.
#include "Msg/Bus.h"

namespace Msg {
namespace Error {

} // namespace Error
} // namespace Msg
