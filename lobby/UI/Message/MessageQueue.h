#pragma once
// The pop-ups that interrupt the player (level-up rewards, finished or new daily tasks, system
// notifications), queued in arrival order; MessageDisplayManager shows them one at a time.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class IMessage;
class MessageDisplayManager;
class UISvcLink;

namespace Data {
struct LevelRewards;
}

// GUI thread: the bus handlers hop there first.
class MessageQueue
{
public:
    // Pop-ups one system-notification answer may queue; the rest of that answer is dropped.
    static constexpr std::size_t kMaxPerAnswer = 10;
    // Pop-ups waiting at once; a message beyond is dropped (the player clicks through each one).
    static constexpr std::size_t kMaxQueued = 50;

    // The program's queue, made by LobbyUI::init before the first notice can arrive.
    static MessageQueue& getInstance();
    // The program's queue once getInstance has made it, else null.
    static MessageQueue* made();

    // Connects the three bus notices. display: told after each message is added; null means the
    // program's display manager.
    explicit MessageQueue(MessageDisplayManager* display = nullptr);
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // A Data::TaskPacket: one message per finished group, then one per newly received group.
    void addDailyTaskRewardMsg(boost::shared_ptr<void> packet);
    // A Data::SystemNotificationPacket.
    void addSysNotificationMsg(boost::shared_ptr<void> packet);
    // A Data::RewardsPacket; its reward list is taken over, its level stays.
    void onLevelUpRewards(boost::shared_ptr<void> packet);
    // A Data::UpgradeNotice.
    void onUpgradeNotifyAfterLogin(boost::shared_ptr<void> notice);

    // The first message, or null.
    IMessage* front() const;
    // Deletes the first message; nothing on an empty queue.
    void popFront();
    std::size_t size() const { return messages_.size(); }
    bool empty() const { return messages_.empty(); }
    int32_t lastLevel() const { return lastLevel_; }

private:
    // Takes the message; false when the queue was full and it was dropped (counted).
    bool append(IMessage* message);
    void queueLevelRewards(int32_t level, std::vector<Data::LevelRewards*>& rewards);
    MessageDisplayManager& display();

    std::deque<std::unique_ptr<IMessage>> messages_;
    // The level of the last level-up notice queued; a notice for the same level is dropped.
    int32_t lastLevel_ = -1;
    // Pop-ups dropped since the queue was last empty: logged once, when it drains.
    std::size_t dropped_ = 0;
    MessageDisplayManager* display_;
    // Last, so the bus is cut off before the messages go.
    std::unique_ptr<UISvcLink> link_;
};
