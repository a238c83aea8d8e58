#pragma once
// The ranking list menu page: the master server's ranking web page under a title strip. Its
// address carries the login cookie, so it is built once and never logged.
#include <QWidget>
#include <memory>

class QLabel;
class QLobbyWebView;
class CWSimpleButton;

// GUI thread.
class CWWidgetRankingList : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QLobbyWebView* webView = nullptr;
        QWidget* head = nullptr;
        QLabel* label = nullptr;
        CWSimpleButton* close = nullptr;
    };

    explicit CWWidgetRankingList(QWidget* parent = nullptr);
    ~CWWidgetRankingList() override;

    // First call: builds the address and loads it; later calls load it only when it is stale.
    void showRanking();
    const Form& form() const { return *ui_; }

private:
    std::unique_ptr<Form> ui_;
    bool firstShow_ = true;
};
