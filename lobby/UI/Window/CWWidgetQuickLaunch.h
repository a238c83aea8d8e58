#pragma once
// The lobby home page of the main pages: a frame holding the home web page at its fixed place.
#include <QWidget>
#include <memory>

class CWHomePage;

// GUI thread.
class CWWidgetQuickLaunch : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        CWHomePage* homePage = nullptr;
    };

    explicit CWWidgetQuickLaunch(QWidget* parent = nullptr);
    ~CWWidgetQuickLaunch() override;

    void showHomePage();
    const Form& form() const { return *ui_; }

private:
    std::unique_ptr<Form> ui_;
};
