# The daily-task page, its panels, cards and reward lines, the task-completed dialog.
set(SOURCES CWWidgetDailyTask.cpp CWidgetTaskPanel.cpp CWWidgetDetailedTask.cpp CWWidgetTaskReward.cpp
            CWWidgetImplementTaskDlg.cpp)
# The membership privilege centre, its pages, the daily membership gifts, gift result and tips.
list(APPEND SOURCES CWWidgetPrivilegeCenter.cpp CWWidgetZuPageBase.cpp CWWidgetZuMembership.cpp CWWidgetZuNetBar.cpp
                    CWWidgetZuDailyPage.cpp CWDialogZuPrivilegeGiftInfo.cpp CWDialogZuPrivilegeVipGiftTips.cpp)
