#pragma once
// One reward of a daily task as two labels: what it is and how much (or which product).
#include <QWidget>

#include <memory>

class QLabel;

namespace Data {
struct TaskReward;
} // namespace Data

// GUI thread only.
class CWWidgetTaskReward : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QLabel* l0 = nullptr;
        QLabel* l1 = nullptr;
    };

    explicit CWWidgetTaskReward(QWidget* parent = nullptr);
    ~CWWidgetTaskReward() override;

    // Gold, experience or a store product; an empty slot (any -1) or another type stays empty.
    void setReward(const Data::TaskReward* reward);
    void clear();
    // A product the store does not know, or of a type without a caption, stays empty.
    void setProductReward(int productId, int quantity);

    const Form& form() const { return *ui_; }

private:
    std::unique_ptr<Form> ui_;
};
