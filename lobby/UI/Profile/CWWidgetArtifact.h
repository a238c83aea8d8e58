#pragma once
// The player-data page's artifact tab: the artifact grid and the exchange page under two tabs.
#include <QWidget>

#include <memory>

class CWWidgetArtifactExchange;
class CWWidgetArtifactPage;
class QLabel;
class QRadioButton;
class QStackedWidget;

// GUI thread.
class CWWidgetArtifact : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container = nullptr;
        QStackedWidget* stackedWidget = nullptr;
        QWidget* widget = nullptr;
        QRadioButton* btnArtifact = nullptr;
        QRadioButton* btnExchange = nullptr;
        QLabel* lblRightBg = nullptr;
        QLabel* lblLeftBg = nullptr;
    };

    explicit CWWidgetArtifact(QWidget* parent = nullptr);
    ~CWWidgetArtifact() override;

    // Shows the artifact grid's tab and refreshes it.
    void showArtifactPage();
    void setVisible(bool visible) override;

    CWWidgetArtifactPage* artifactPage() const { return artifactPage_; }
    CWWidgetArtifactExchange* exchangePage() const { return exchangePage_; }
    const Form& form() const { return *ui_; }

public slots:
    void onBtnArtifact(bool checked);
    void onBtnExchange(bool checked);

private:
    void setupForm();
    void selectArtifactPage();

    std::unique_ptr<Form> ui_;
    CWWidgetArtifactPage* artifactPage_ = nullptr;
    CWWidgetArtifactExchange* exchangePage_ = nullptr;
};
