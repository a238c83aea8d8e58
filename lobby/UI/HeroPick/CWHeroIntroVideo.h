#pragma once
// The hero introduction's video tab: the hero's video web page ("hero_video"), which offers a
// pauseVideo() script the layer calls when it closes.
#include <QWidget>

class HeroProduct;
class QLobbyWebView;

// GUI thread.
class CWHeroIntroVideo : public QWidget
{
    Q_OBJECT
public:
    explicit CWHeroIntroVideo(QWidget* parent = nullptr);
    ~CWHeroIntroVideo() override;

    // A null hero is ignored.
    void setHero(const HeroProduct* hero);
    void pauseVideo();

    // Null until the first hero is set.
    QLobbyWebView* webView() const { return webView_; }
    const HeroProduct* hero() const { return hero_; }

private:
    QWidget* bg_ = nullptr;
    QLobbyWebView* webView_ = nullptr;
    const HeroProduct* hero_ = nullptr;
};
