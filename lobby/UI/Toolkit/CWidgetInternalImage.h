#pragma once
// The picture of a daily task's reward: gold, experience, a store product or the mixed picture.
// The picture is the widget's own style sheet; a trial-card overlay sits in its corner.
#include <QWidget>

namespace Data {
struct SubTask;
struct TaskReward;
} // namespace Data

// GUI thread only.
class CWidgetInternalImage : public QWidget
{
public:
    explicit CWidgetInternalImage(QWidget* parent = nullptr);
    ~CWidgetInternalImage() override;

    void clearImage();
    // 96 x 96, 96 x 140 (tall), 110 x 110 (large) or 116 x 166 (large and tall); top-left kept.
    void setImageSize(bool large, bool tall);
    // The reward part of a task step (its two reward entries).
    void setReward(const Data::SubTask* reward, bool large);
    void showRewardEntry(const Data::TaskReward* entry, bool large);
    void setProductImage(int productId, bool large);

    QWidget* overlay() const { return overlay_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* overlay_;
};
