/*
 * Turns the parsed answer tree into a heap-allocated packet of tasks, each with its subtasks.
 * parseDailyQuests() calls parseQuest() for each list element, which calls parseSubQuest() in the
 * same way, and every level appends the raw pointers it gets back to its parent. Problems with the
 * answer as a whole show up in the packet's Error bit, not as a null result.
 */
#include "protocol/records/DailyTaskReader.h"

#include "protocol/records/ReaderHelpers.h"

namespace Util {

namespace {

void readReward(const utils::CPHPData& node, Data::TaskReward& reward)
{
    reward.id = node.getInt("id");
    reward.type = node.getInt("type");
    reward.quantity = node.getInt("quantity");
}

} // namespace

Data::TaskPacket* parseDailyQuests(const utils::CPHPData* root)
{
    Data::TaskPacket* packet = new Data::TaskPacket();
    if (!root) {
        packet->flags |= Data::TaskPacket::Error;
        return packet;
    }
    const utils::CPHPData* quests = root->find("quests");
    // Without a list the reading ends here, so errorCode and the two counts are not looked at. A
    // "quests" node that is not an array goes on instead and gives a packet with no tasks.
    if (!quests) {
        packet->flags |= Data::TaskPacket::Error;
        return packet;
    }
    if (quests->isArray()) {
        for (const utils::CPHPData& q : quests->children()) {
            if (Data::Task* task = parseQuest(&q))
                packet->tasks.push_back(task);
        }
    }
    // The server's code alone decides the bit from here on; tasks already read stay in the packet
    // even when it reports an error.
    if (root->getInt("errorCode") != 0)
        packet->flags |= Data::TaskPacket::Error;
    else
        packet->flags &= ~uint32_t(Data::TaskPacket::Error);
    packet->finishedCount = root->getInt("finished_daily_quest_num");
    packet->maxCount = root->getInt("max_receiveable_daily_quest_num");
    return packet;
}

Data::Task* parseQuest(const utils::CPHPData* node)
{
    if (!node)
        return nullptr;
    Data::Task* task = new Data::Task();
    task->priority = node->getInt("priority");
    task->id = node->getInt("id");
    // Both times are kept as the text received; nothing here parses or checks them.
    task->startTime = node->getString("start_time", std::string());
    task->endTime = node->getString("end_time", std::string());
    if (boolByKey(*node, "is_new_received"))
        task->flags |= Data::Task::NewlyReceived;
    // The two type bits exclude each other, so setting one clears the other. Any other type
    // changes neither bit, and the task is still returned.
    switch (node->getInt("type")) {
    case 1:
        task->flags |= Data::Task::TypeOne;
        task->flags &= ~uint32_t(Data::Task::TypeTwo);
        break;
    case 2:
        task->flags |= Data::Task::TypeTwo;
        task->flags &= ~uint32_t(Data::Task::TypeOne);
        break;
    default:
        break;
    }
    const utils::CPHPData* subs = node->find("subquests");
    // A task whose subtask list is absent or not an array is still valid and simply has no
    // subtasks.
    if (subs && subs->isArray()) {
        for (const utils::CPHPData& s : subs->children()) {
            if (Data::SubTask* sub = parseSubQuest(&s))
                task->subTasks.push_back(sub);
        }
    }
    return task;
}

Data::SubTask* parseSubQuest(const utils::CPHPData* node)
{
    if (!node)
        return nullptr;
    Data::SubTask* sub = new Data::SubTask();
    sub->id = node->getInt("id");
    sub->curValue = node->getInt("cur_value");
    sub->threshold = node->getInt("threshold");
    sub->name = node->getString("name", std::string());
    sub->description = node->getString("description", std::string());
    if (boolByKey(*node, "rewards_accepted"))
        sub->flags |= 1u;
    const utils::CPHPData* rewards = node->find("rewards");
    if (rewards && rewards->isArray()) {
        const utils::CPHPData::Children items = rewards->children();
        // The record has room for two rewards: a third or later one is ignored, and with a single
        // entry secondReward keeps its constructed values.
        if (items.size() > 0)
            readReward(items[0], sub->firstReward);
        if (items.size() > 1)
            readReward(items[1], sub->secondReward);
    }
    return sub;
}

} // namespace Util
