#pragma once
// The purchase dialog of the store. Its layout by product joins with the store's own work; the
// product and the result state are kept.
#include <QWidget>
#include <functional>

class IProduct;

// GUI thread.
class CWWidgetPurchaseDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetPurchaseDialog(QWidget* parent = nullptr);

    // A null product only stores it.
    void setProduct(const IProduct* product, std::function<void()> callback, int flag);
    // -1 the failure state, any other value the success state.
    void onPurchaseResult(int result);

    const IProduct* product() const { return product_; }
    int lastResult() const { return lastResult_; }

private:
    const IProduct* product_ = nullptr;
    int lastResult_ = 0;
};
