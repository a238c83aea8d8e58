/*
 * Passes a reward to an inner picture widget and centres that widget in this one.
 */
#include "UI/Toolkit/CWidgetRewardImage.h"

#include "UI/Toolkit/CWidgetInternalImage.h"
#include "Products/IProduct.h"

const char* getImageAttribute(const IProduct* product)
{
    return product ? product->getAttribute("image") : nullptr;
}

CWidgetRewardImage::CWidgetRewardImage(QWidget* parent) : QWidget(parent), image_(new CWidgetInternalImage(this)) {}

CWidgetRewardImage::~CWidgetRewardImage() = default;

void CWidgetRewardImage::setReward(const Data::SubTask* reward, bool large)
{
    image_->setReward(reward, large);
    // Uses the picture's size after setReward: 40 wide in a widget 100 wide gives x = 30.
    image_->move((width() - image_->width()) / 2, (height() - image_->height()) / 2);
}

void CWidgetRewardImage::clearImage()
{
    image_->clearImage();
}
