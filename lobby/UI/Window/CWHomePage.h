#pragma once
// The lobby's home page: the operator's web page under a title bar in the main area. Its address
// is filled with the player's account id, level and self-assessment value, and a new
// self-assessment value reloads it.
#include <QWidget>
#include <boost/signals2/connection.hpp>
#include <memory>

class QLobbyWebView;

// GUI thread.
class CWHomePage : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* title = nullptr;
        QWidget* titleText = nullptr;
        QWidget* titleBg = nullptr;
        QLobbyWebView* webView = nullptr; // made when the page is first wanted
    };

    explicit CWHomePage(QWidget* parent = nullptr);
    ~CWHomePage() override;

    void setHomePageVisible(bool visible);
    void loadHomePage();
    bool isLoaded() const { return loaded_; }
    const Form& form() const { return *ui_; }

public slots:
    void onHomePageLoaded(bool ok);

private:
    QLobbyWebView* webView();

    std::unique_ptr<Form> ui_;
    bool loaded_ = false;
    boost::signals2::scoped_connection counterChanged_;
};
