#pragma once
// A card or bonus of the local player as the status widgets call it: the owned-upgrade record.
#include "Data/DoubleIconFlag.h"

namespace Data {

typedef DoubleIconFlag UpgradeEntry;

} // namespace Data

using Data::UpgradeEntry;
