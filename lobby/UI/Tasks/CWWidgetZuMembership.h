#pragma once
// The VIP member page and the blue membership page of the privilege centre, twins that differ only
// in their membership: its level range, gifts, free heroes and payment page.
#include "UI/Tasks/CWWidgetZuPageBase.h"

#include <QVector>

#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"

class CWSimpleButton;
class CWWidgetZuDailyPage;

namespace Data {
struct FreeHeroLists;
struct ZuIdentifier;
} // namespace Data

// GUI thread.
class CWWidgetZuMembership : public CWWidgetZuPageBase
{
    Q_OBJECT
public:
    struct Membership
    {
        const char* key;      // "zuvip" or "zublue"
        int maxLevel;         // levels 1..maxLevel are members (the yearly ones included)
        const char* openButton;
        const char* openPicture;
        const char* renewButton;
        const char* renewPicture;
        const char* paymentPath;
        QVector<GiftRecord> newbieGifts;
        int (*level)(const Data::ZuIdentifier&);
        // daily, yearly daily, newbie
        void (*gifts)(const Data::ZuIdentifier&, bool out[3]);
        const std::vector<std::string>& (*freeHeroes)(const Data::FreeHeroLists&);
        void (*showLevel)(CWWidgetZuDailyPage*, int);
        config::PrivilegePageConfig (*paymentPage)();
    };

    CWWidgetZuMembership(QWidget* parent, const Layout& layout, const Membership& membership);
    ~CWWidgetZuMembership() override;

    // Called by the centre on creation and after a failed claim, with the same mask.
    void refresh(int subPageMask);
    void setGiftStates(bool daily, bool yearDaily, bool newUser);

    int membershipLevel() const { return level_; }
    CWWidgetZuDailyPage* dailyPage() const { return daily_; }
    CWSimpleButton* openButton() const { return open_; }
    CWSimpleButton* renewButton() const { return renew_; }

public slots:
    void onBtnOpen();
    void onBtnGetNewbieGift();

private:
    const Membership membership_;
    int level_ = 0;
    bool newbieCardsPending_ = true;
    CWWidgetZuDailyPage* daily_ = nullptr;
    CWSimpleButton* open_ = nullptr;
    CWSimpleButton* renew_ = nullptr;
};

// The VIP membership's page: sub-page bits 0x1..0x10, created with 0x1C.
class CWWidgetZuMember : public CWWidgetZuMembership
{
    Q_OBJECT
public:
    static const int kCentreMask = 0x1C;
    explicit CWWidgetZuMember(QWidget* parent = nullptr);
};

// The blue membership's page: sub-page bits 0x40..0x400, created with 0x700.
class CWWidgetZuBlue : public CWWidgetZuMembership
{
    Q_OBJECT
public:
    static const int kCentreMask = 0x700;
    explicit CWWidgetZuBlue(QWidget* parent = nullptr);
};
