# The daily-task page, its panels, cards and reward lines, the task-completed dialog, the gift
# cards and page, and the membership badge.
set(SOURCES CWWidgetDailyTask.cpp CWidgetTaskPanel.cpp CWWidgetDetailedTask.cpp CWWidgetTaskReward.cpp
            CWWidgetImplementTaskDlg.cpp CWWidgetPresentCard.cpp CWWidgetPresentPage.cpp CWWidgetZuIdentifier.cpp)
# The membership privilege centre, its pages, the daily membership gifts, gift result and tips.
list(APPEND SOURCES CWWidgetPrivilegeCenter.cpp CWWidgetZuPageBase.cpp CWWidgetZuMembership.cpp CWWidgetZuNetBar.cpp
                    CWWidgetZuDailyPage.cpp CWDialogZuPrivilegeGiftInfo.cpp CWDialogZuPrivilegeVipGiftTips.cpp)
