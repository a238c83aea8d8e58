#pragma once
// Menu page 2: the player's tasks on two tabs, the daily tasks (sorted by priority, unfinished
// only) and the time-limited ones (in answer order). Each opening asks for fresh tasks; each
// answer rebuilds a tab the first time it is shown after that opening.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>

class QLabel;
class QRadioButton;
class CWSimpleButton;
class CWidgetTaskPanel;

// A tab's panel, made under its parent at (x, y) the first time it is asked for.
struct LazyTaskPanel
{
    LazyTaskPanel() = default;
    LazyTaskPanel(const LazyTaskPanel&) = delete;
    LazyTaskPanel& operator=(const LazyTaskPanel&) = delete;

    CWidgetTaskPanel* get();

    int32_t x = 0;
    int32_t y = 0;
    CWidgetTaskPanel* panel = nullptr;
    QWidget* parent = nullptr;
};

// GUI thread only.
class CWWidgetDailyTask : public QWidget
{
    Q_OBJECT
public:
    enum StaleTab : uint32_t { StaleFirst = 1u << 0, StaleSecond = 1u << 1 };

    struct Form
    {
        QWidget* container = nullptr;
        QWidget* widget = nullptr;
        QRadioButton* r1 = nullptr;
        QRadioButton* r2 = nullptr;
        QRadioButton* r3 = nullptr;
        CWSimpleButton* close = nullptr;
        QLabel* label = nullptr;
        QWidget* notask = nullptr;
    };

    explicit CWWidgetDailyTask(QWidget* parent = nullptr);
    ~CWWidgetDailyTask() override;

    // Called each time the page becomes the current menu page.
    void requestTasks();
    // A Data::TaskPacket.
    void setTasks(const boost::shared_ptr<void>& packet);

    const Form& form() const { return *ui_; }
    // The tab's panel, or null before its first use (tab 0 or 1).
    CWidgetTaskPanel* panel(int tab) const { return tab == 0 ? first_.panel : tab == 1 ? second_.panel : nullptr; }
    uint32_t staleTabs() const { return staleTabs_; }

public slots:
    void slR1Clicked();
    void slR2Clicked();
    void slR3Clicked();

private:
    void showTab(int tab);

    std::unique_ptr<Form> ui_;
    LazyTaskPanel first_;
    LazyTaskPanel second_;
    boost::shared_ptr<void> packet_;
    uint32_t staleTabs_ = 0;
};
