#include "UI/Store/CWWidgetPurchaseDialog.h"

CWWidgetPurchaseDialog::CWWidgetPurchaseDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWWidgetPurchaseDialog");
    hide();
}

void CWWidgetPurchaseDialog::setProduct(const IProduct* product, std::function<void()>, int)
{
    product_ = product;
    if (product)
        show();
}

void CWWidgetPurchaseDialog::onPurchaseResult(int result)
{
    lastResult_ = result;
}
