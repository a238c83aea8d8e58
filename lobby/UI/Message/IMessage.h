#pragma once
// One queued pop-up and the pop-up widgets of the main window it may show itself in.
#include <boost/noncopyable.hpp>
#include <functional>

class CWWidgetLevelUp;
class CWWidgetImplementTaskDlg;
class CWDialogGeneral;

// Where the messages show themselves. Each getter returns the main window's widget (made on first
// use) or null while there is none; the program fills them from the main window, tests from their
// own widgets.
struct PopupTargets
{
    std::function<CWWidgetLevelUp*()> levelUp;
    std::function<CWDialogGeneral*()> systemMessage;
    std::function<CWWidgetImplementTaskDlg*()> dailyTaskReward;

    CWWidgetLevelUp* levelUpWidget() const { return levelUp ? levelUp() : nullptr; }
    CWDialogGeneral* systemMessageDialog() const { return systemMessage ? systemMessage() : nullptr; }
    CWWidgetImplementTaskDlg* dailyTaskRewardDialog() const { return dailyTaskReward ? dailyTaskReward() : nullptr; }
};

// GUI thread.
class IMessage : private boost::noncopyable
{
public:
    virtual ~IMessage() {}
    // Fills and shows this message's pop-up; false when the main window has no such pop-up (yet),
    // in which case the message stays queued.
    virtual bool show(const PopupTargets& targets) = 0;
    // 1 level-up rewards, 2 daily-task reward, 3 system notification.
    virtual int type() const { return 0; }
};
