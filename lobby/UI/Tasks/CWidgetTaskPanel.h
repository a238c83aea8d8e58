#pragma once
// One tab of the daily-task page: up to five task cards per page, up to six page buttons, and
// for the daily tasks the finished/receivable counter.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;
class QRadioButton;
class CWidgetAlignCenter;
class CWWidgetDetailedTask;

namespace Data {
struct Task;
} // namespace Data

// GUI thread only.
class CWidgetTaskPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCards = 5;
    static constexpr int kPages = 6;

    struct Form
    {
        CWidgetAlignCenter* task = nullptr;
        QHBoxLayout* tasklay = nullptr;
        CWWidgetDetailedTask* t[kCards] = {};
        CWidgetAlignCenter* tabs = nullptr;
        QHBoxLayout* tabslay = nullptr;
        QRadioButton* s[kPages] = {};
        QWidget* state = nullptr;
        QLabel* stitle = nullptr;
        QLabel* svalue = nullptr;
    };

    explicit CWidgetTaskPanel(QWidget* parent = nullptr);
    ~CWidgetTaskPanel() override;

    // `packet` owns the groups; the panel keeps it alive while it lists them.
    void setTaskGroups(const std::vector<const Data::Task*>& groups, int32_t finished, int32_t receivable,
                       const boost::shared_ptr<void>& packet = boost::shared_ptr<void>());
    void clear();
    void updatePageButtons();
    void showPage(int32_t start);

    bool isEmpty() const { return groups_.empty(); }
    const std::vector<const Data::Task*>& groups() const { return groups_; }
    const Form& form() const { return *ui_; }

private slots:
    void s1Clicked();
    void s2Clicked();
    void s3Clicked();
    void s4Clicked();
    void s5Clicked();
    void s6Clicked();

private:
    std::unique_ptr<Form> ui_;
    std::vector<const Data::Task*> groups_;
    boost::shared_ptr<void> packet_;
};
