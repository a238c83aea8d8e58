#pragma once
// Readers of the daily-task answer.
#include "Data/TaskPacket.h"
#include "utils/CPHPData.h"

namespace Util {

// Never null; the caller owns the packet. A missing task list sets the error bit.
Data::TaskPacket* parseDailyQuests(const utils::CPHPData* root);
// Null for a null element; the caller owns the result.
Data::Task* parseQuest(const utils::CPHPData* node);
Data::SubTask* parseSubQuest(const utils::CPHPData* node);

} // namespace Util
