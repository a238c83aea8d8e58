#pragma once
// One task group of the daily-task answer as a 220 x 360 card: its first unfinished task (or its
// last one when all are finished) with the reward picture, two reward lines, the progress text
// and bar, the finished stamp and, for time-limited groups, their badge and time window.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>

class QLabel;
class CWidgetRewardImage;
class CWWidgetTaskReward;

namespace Data {
struct Task;
struct SubTask;
} // namespace Data

// GUI thread only.
class CWWidgetDetailedTask : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container = nullptr;
        CWWidgetTaskReward* r1 = nullptr;
        CWWidgetTaskReward* r2 = nullptr;
        QLabel* name = nullptr;
        QLabel* desc = nullptr;
        QWidget* asig = nullptr;
        CWidgetRewardImage* pic = nullptr;
        QLabel* reward = nullptr;
        QLabel* ptitle = nullptr;
        QLabel* pvalue = nullptr;
        QWidget* csig = nullptr;
        QWidget* time = nullptr;
        QLabel* ttitle = nullptr;
        QLabel* tvalue = nullptr;
    };

    explicit CWWidgetDetailedTask(QWidget* parent = nullptr);
    ~CWWidgetDetailedTask() override;

    // A null group leaves the card blank. `packet` owns the group; the card keeps it alive for as
    // long as it shows the group.
    void setTaskGroup(const Data::Task* group, const boost::shared_ptr<void>& packet = boost::shared_ptr<void>());
    void clear();
    void showCurrentTask();
    void updateProgress();

    const Form& form() const { return *ui_; }
    const Data::Task* group() const { return group_; }
    const Data::SubTask* currentTask() const { return task_; }
    int32_t currentIndex() const { return index_; }

private:
    int32_t index_ = 0;
    const Data::Task* group_ = nullptr;
    const Data::SubTask* task_ = nullptr;
    std::unique_ptr<Form> ui_;
    boost::shared_ptr<void> packet_;
};
