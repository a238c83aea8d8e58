#pragma once
// The web page of one internet cafe in a large pop-up over the lobby (menu page 6).
#include <QWidget>

#include <string>

class QLabel;
class QLobbyWebView;
class CWSimpleButton;

// GUI thread.
class CWNetBarInfoPopup : public QWidget
{
    Q_OBJECT
public:
    explicit CWNetBarInfoPopup(QWidget* parent = nullptr);
    ~CWNetBarInfoPopup() override;

    // Ignores an id of 0 or less; the same net bar again only loads a page not loaded yet.
    void showNetBarInfo(int netBarId, const std::string& userId);

    int netBarId() const { return netBarId_; }

    struct Form
    {
        QLobbyWebView* webViewOverview;
        CWSimpleButton* btnClose;
        QWidget* head;
        QLabel* label;
    };
    const Form& form() const { return ui_; }

private:
    Form ui_;
    int netBarId_ = 0;
};
