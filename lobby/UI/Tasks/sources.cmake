# The daily-task page, its panels, cards and reward lines, the task-completed dialog, the gift
# cards and page, and the membership badge.
set(SOURCES CWWidgetDailyTask.cpp CWidgetTaskPanel.cpp CWWidgetDetailedTask.cpp CWWidgetTaskReward.cpp
            CWWidgetImplementTaskDlg.cpp CWWidgetPresentCard.cpp CWWidgetPresentPage.cpp CWWidgetZuIdentifier.cpp)
