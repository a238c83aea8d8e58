#pragma once
// The three kinds of queued pop-ups.
#include "UI/Message/IMessage.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

namespace Data {
struct LevelRewards;
struct SystemNotificationItem;
} // namespace Data

// The rewards of one reached level, shown in the level-up widget.
class UpgradeRewardMessage : public IMessage
{
public:
    // Takes the record over; it is freed with the last copy of the message's pointer.
    explicit UpgradeRewardMessage(Data::LevelRewards* rewards);
    bool show(const PopupTargets& targets) override;
    int type() const override { return 1; }
    const boost::shared_ptr<Data::LevelRewards>& rewards() const { return rewards_; }

private:
    boost::shared_ptr<Data::LevelRewards> rewards_;
};

// One task group of a daily-task answer, shown in the task reward dialog.
class DailyTaskRewardMessage : public IMessage
{
public:
    // packet: the Data::TaskPacket, kept while the message lives.
    DailyTaskRewardMessage(const boost::shared_ptr<void>& packet, int32_t group);
    bool show(const PopupTargets& targets) override;
    int type() const override { return 2; }
    int32_t group() const { return group_; }

private:
    int32_t group_;
    boost::shared_ptr<void> packet_;
};

// One system notification, shown in the system message dialog.
class SystemNotificationMessage : public IMessage
{
public:
    explicit SystemNotificationMessage(const Data::SystemNotificationItem& item);
    bool show(const PopupTargets& targets) override;
    int type() const override { return 3; }
    int32_t kind() const { return kind_; }
    // The text the dialog shows for this notification.
    std::string text() const;

private:
    int32_t kind_;
    std::string title_;
    std::string body_;
    std::string senderName_;
    int32_t senderAccountId_;
    int32_t artifactId_;
    int32_t quantity_;
    int32_t duration_;
};
