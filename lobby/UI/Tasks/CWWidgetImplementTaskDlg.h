#pragma once
// The daily-task reward dialog over the whole main window: one task group of a daily-task answer,
// its finished task whose reward is not taken yet, or else its first task as new. Confirming hides
// it and moves the pop-up queue on; taking the reward is not part of it.
#include <QWidget>

#include <memory>

class QLabel;
class CWGeneralButton;
class CWidgetRewardImage;
class CWWidgetTaskReward;

namespace Data {
struct Task;
struct SubTask;
} // namespace Data

// GUI thread.
class CWWidgetImplementTaskDlg : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* background = nullptr;
        QWidget* dialog = nullptr;
        QLabel* name = nullptr;
        CWidgetRewardImage* img = nullptr;
        QWidget* state = nullptr;
        QLabel* reward = nullptr;
        CWWidgetTaskReward* r1 = nullptr;
        CWWidgetTaskReward* r2 = nullptr;
        QLabel* desc = nullptr;
        CWGeneralButton* confirm = nullptr;
        CWGeneralButton* complete = nullptr;
        QWidget* asig = nullptr;
    };

    explicit CWWidgetImplementTaskDlg(QWidget* parent = nullptr);
    ~CWWidgetImplementTaskDlg() override;

    // A null group shows an empty box with the confirm button.
    void setTasks(const Data::Task* group);
    void reset();
    void showTask(const Data::SubTask* task);
    const Form& form() const { return *ui_; }

signals:
    void sgClickConfirm();

public slots:
    void slClickConfirm();

private:
    std::unique_ptr<Form> ui_;
};
