#pragma once
// A daily task's reward as one picture, centred in the widget.
#include <QWidget>

class CWidgetInternalImage;
class IProduct;

namespace Data {
struct SubTask;
} // namespace Data

// The product's "image" attribute, or null (also for a null product).
const char* getImageAttribute(const IProduct* product);

// GUI thread only.
class CWidgetRewardImage : public QWidget
{
public:
    explicit CWidgetRewardImage(QWidget* parent = nullptr);
    ~CWidgetRewardImage() override;

    // Shows the reward and centres the picture.
    void setReward(const Data::SubTask* reward, bool large);
    void clearImage();

    CWidgetInternalImage* image() const { return image_; }

private:
    CWidgetInternalImage* image_;
};
