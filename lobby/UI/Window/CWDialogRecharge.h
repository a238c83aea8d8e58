#pragma once
// The recharge page: the operator's recharge web page in a frame over the dimmed window, with a
// close button that asks the hub to close it. Built once; every opening reloads the page.
#include <QUrl>
#include <QWidget>
#include <memory>

class QWebView;
class CWSimpleButton;

// GUI thread.
class CWDialogRecharge : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* bg = nullptr;
        QWebView* webView = nullptr;
        CWSimpleButton* close = nullptr;
    };

    explicit CWDialogRecharge(QWidget* parent = nullptr);
    ~CWDialogRecharge() override;

    void reloadPage();
    const QUrl& rechargeUrl() const { return rechargeUrl_; }
    const Form& form() const { return *ui_; }

private:
    std::unique_ptr<Form> ui_;
    QUrl rechargeUrl_;
};
