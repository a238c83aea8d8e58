#pragma once
// A system notice: a description code, nothing to accept.
#include "Data/Notification.h"

#include <cstdint>

namespace Data {

class GeneralNotification : public Notification
{
public:
    GeneralNotification();
    explicit GeneralNotification(uint32_t descIndex);

    void setDescIndex(NFDescIndex index) { descIndex_ = index; }
    NFDescIndex descIndex() const { return descIndex_; }

    int type() const override;
    bool acceptable() const override;
    void post(NotificationView* view) const override;

private:
    NFDescIndex descIndex_;
};

} // namespace Data
