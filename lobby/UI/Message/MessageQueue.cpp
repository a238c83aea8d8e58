/*
 * Turns level-up, system-notification and daily-task packets into messages, holds them in arrival
 * order and calls the display manager after each one is added. The bus handlers may be entered on
 * another thread; they then post themselves to the GUI thread and touch the queue only there. Both
 * level-up notices end in queueLevelRewards, while a level-up item among the notifications only
 * leads to a request for the rewards. The manager reads the front message and pops it once the
 * player has confirmed it.
 */
#include "UI/Message/MessageQueue.h"

#include "Data/RewardsPacket.h"
#include "Data/SystemNotificationPacket.h"
#include "Data/TaskPacket.h"
#include "Data/UpgradeNotice.h"
#include "Msg/Auth.h"
#include "Msg/Lobby.h"
#include "Services/UISvcLink.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Message/Messages.h"

#include <boost/lexical_cast/try_lexical_convert.hpp>
#include <log4cxx/logger.h>

using namespace boost::placeholders;

// The hop rule of the queue's bus handlers.
#define QUEUE_HOP(...)                                                                                                \
    do {                                                                                                              \
        if (!UISvcLink::onUiThread()) {                                                                               \
            link_->post(boost::bind(__VA_ARGS__));                                                                    \
            return;                                                                                                   \
        }                                                                                                             \
    } while (0)

namespace {
// Set only by getInstance, so made can answer without creating the queue.
MessageQueue* programQueue = nullptr;
}

MessageQueue& MessageQueue::getInstance()
{
    static MessageQueue queue;
    programQueue = &queue;
    return queue;
}

MessageQueue* MessageQueue::made()
{
    return programQueue;
}

MessageQueue::MessageQueue(MessageDisplayManager* display) : display_(display), link_(new UISvcLink)
{
    link_->keep(Msg::Auth::UpgradeNotifyAfterLogin.connect(boost::bind(&MessageQueue::onUpgradeNotifyAfterLogin, this, _1)));
    link_->keep(Msg::Lobby::ReceiveSystemNotification.connect(boost::bind(&MessageQueue::addSysNotificationMsg, this, _1)));
    link_->keep(Msg::Lobby::ReceiveLevelUpRewards.connect(boost::bind(&MessageQueue::onLevelUpRewards, this, _1)));
}

MessageQueue::~MessageQueue()
{
    link_.reset();
}

MessageDisplayManager& MessageQueue::display()
{
    return display_ ? *display_ : MessageDisplayManager::getInstance();
}

IMessage* MessageQueue::front() const
{
    return messages_.empty() ? nullptr : messages_.front().get();
}

void MessageQueue::popFront()
{
    if (messages_.empty())
        return;
    messages_.pop_front();
    // The queue drained: the flood's drops go in one line, with their total.
    if (messages_.empty() && dropped_) {
        static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("MessageQueue");
        LOG4CXX_WARN(logger, dropped_ << " pop-ups dropped (flood): at most " << kMaxQueued << " wait, "
                                      << kMaxPerAnswer << " of one answer");
        dropped_ = 0;
    }
}

bool MessageQueue::append(IMessage* message)
{
    // Owned before the size check, so a message that is turned away is deleted on return, with any
    // record it holds.
    std::unique_ptr<IMessage> owned(message);
    if (messages_.size() >= kMaxQueued) {
        ++dropped_;
        return false;
    }
    messages_.push_back(std::move(owned));
    // Called after the push, so that on an empty queue the manager finds this message at the
    // front. While another pop-up is up, the call changes nothing.
    display().display();
    return true;
}

void MessageQueue::onLevelUpRewards(boost::shared_ptr<void> packet)
{
    // The posted call holds a copy of the shared pointer, which keeps the packet alive until the
    // handler runs again on the GUI thread.
    QUEUE_HOP(&MessageQueue::onLevelUpRewards, this, packet);
    if (!packet)
        return;
    // The personal-info service reads the packet's level too; only the list is taken.
    Data::RewardsPacket& rewards = *static_cast<Data::RewardsPacket*>(packet.get());
    queueLevelRewards(rewards.level, rewards.rewards);
}

void MessageQueue::onUpgradeNotifyAfterLogin(boost::shared_ptr<void> notice)
{
    QUEUE_HOP(&MessageQueue::onUpgradeNotifyAfterLogin, this, notice);
    if (!notice)
        return;
    Data::UpgradeNotice& record = *static_cast<Data::UpgradeNotice*>(notice.get());
    int32_t level = 0;
    // The level comes from the server as text: a notice without a number in it is dropped.
    if (!boost::conversion::try_lexical_convert(record.level, level))
        return;
    queueLevelRewards(level, record.rewards);
}

void MessageQueue::queueLevelRewards(int32_t level, std::vector<Data::LevelRewards*>& rewards)
{
    // Two notices can report the same level, and the first wins: after level 12 from the login
    // notice, a rewards packet for 12 stops here with its list untouched, while one for 13 goes
    // on.
    if (level == lastLevel_)
        return;
    lastLevel_ = level;
    std::vector<Data::LevelRewards*> taken;
    // The swap empties the packet's list, so each record has a single owner, the message made from
    // it.
    taken.swap(rewards);
    for (Data::LevelRewards* record : taken) {
        if (record)
            append(new UpgradeRewardMessage(record));
    }
}

void MessageQueue::addSysNotificationMsg(boost::shared_ptr<void> packet)
{
    QUEUE_HOP(&MessageQueue::addSysNotificationMsg, this, packet);
    if (!packet)
        return;
    const Data::SystemNotificationPacket& notices = *static_cast<const Data::SystemNotificationPacket*>(packet.get());
    bool levelUp = false;
    std::size_t queued = 0;
    for (const Data::SystemNotificationItem* item : notices.items) {
        if (!item)
            continue;
        if (item->typeCode == 7) {
            levelUp = true;
            continue;
        }
        // Past the cap the loop goes on, as a later item of type 7 must still set levelUp. With
        // room in the queue, 12 plain items followed by one of type 7 give 10 messages, 2 drops
        // and one request.
        if (queued == kMaxPerAnswer) {
            ++dropped_;
            continue;
        }
        if (append(new SystemNotificationMessage(*item)))
            ++queued;
    }
    // Level-ups: their rewards are fetched, one request for all the levels of this answer, and
    // come back as a level-up rewards notice.
    if (levelUp)
        Msg::Lobby::RequestLevelUpRewards(false, "UI\\Message\\MessageQueue", 153,
                                          "MessageQueue::addSysNotificationMsg");
}

// Makes no hop of its own, so it has to be called on the GUI thread.
void MessageQueue::addDailyTaskRewardMsg(boost::shared_ptr<void> packet)
{
    if (!packet)
        return;
    const Data::TaskPacket& tasks = *static_cast<const Data::TaskPacket*>(packet.get());
    if (tasks.flags & Data::TaskPacket::Error)
        return;
    std::vector<int32_t> finished;
    std::vector<int32_t> fresh;
    for (std::size_t index = 0; index < tasks.tasks.size(); ++index) {
        const Data::Task* group = tasks.tasks[index];
        if (!group)
            continue;
        bool hasFinished = false;
        for (const Data::SubTask* item : group->subTasks) {
            // Finished means the threshold is reached and bit 0 of the flags is clear: 3 of 3 with
            // flags 0 counts, 3 of 3 with flags 1 does not.
            if (item && item->curValue == item->threshold && !(item->flags & 1u)) {
                hasFinished = true;
                break;
            }
        }
        // Finished is tested first, so a group that is also new gets one message, not two. A new
        // TypeTwo group is queued only if bit 1 of the packet's flags is set.
        if (hasFinished)
            finished.push_back(int32_t(index));
        else if ((group->flags & Data::Task::NewlyReceived) &&
                 ((tasks.flags & (1u << 1)) || !(group->flags & Data::Task::TypeTwo)))
            fresh.push_back(int32_t(index));
    }
    // Two passes put finished groups first whatever their index: with 0 new, 1 finished and 2 new,
    // the order is 1, 0, 2.
    for (int32_t index : finished)
        append(new DailyTaskRewardMessage(packet, index));
    for (int32_t index : fresh)
        append(new DailyTaskRewardMessage(packet, index));
}
