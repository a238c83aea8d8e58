#pragma once
// The hero introduction's story tab: the hero's story web page ("hero_story") over its frame.
#include <QWidget>

class HeroProduct;
class QLobbyWebView;

// GUI thread.
class CWHeroIntroBackground : public QWidget
{
    Q_OBJECT
public:
    explicit CWHeroIntroBackground(QWidget* parent = nullptr);
    ~CWHeroIntroBackground() override;

    // A null hero is ignored.
    void showHeroStory(const HeroProduct* hero);

    // Null until the first story is shown.
    QLobbyWebView* webView() const { return webView_; }

private:
    QWidget* bg_ = nullptr;
    QLobbyWebView* webView_ = nullptr;
};
