#pragma once
// Caller location of the team-finder process's signals (fn: a string literal).
#include "process/ProcessLocation.h"

#define PREMADE_HERE(fn) PROCESS_LOCATION("process\\tmm\\PremadeProcess", "process::PremadeProcess::" fn)
