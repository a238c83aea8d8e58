#pragma once
// The shop's first page: the store's recommendations as one web page. Its links go to the UI
// signal hub like every lobby web link.
#include <QWidget>

#include <memory>

class QLobbyWebView;

// GUI thread.
class CWWidgetRecommendation : public QWidget
{
    Q_OBJECT
public:
    struct RecommendationForm
    {
        QWidget* container;
        QLobbyWebView* webView;
    };

    explicit CWWidgetRecommendation(QWidget* parent = nullptr);
    ~CWWidgetRecommendation() override;

    // Loads the page the first time; later calls leave it to the web view's own refresh.
    void refresh();
    const RecommendationForm& form() const { return *ui_; }

public slots:
    void showWebNews(bool ok);

private:
    std::unique_ptr<RecommendationForm> ui_;
};
