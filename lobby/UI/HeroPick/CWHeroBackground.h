#pragma once
// The hero introduction's full-window background: the hero's or a skin's movie in a Flash view.
// Without a Flash plug-in beside the program (Linux) the page loads and nothing plays.
#include <QWidget>

class FlashView;
class HeroProduct;
class SkinProduct;

// GUI thread.
class CWHeroBackground : public QWidget
{
    Q_OBJECT
public:
    explicit CWHeroBackground(QWidget* parent = nullptr);
    ~CWHeroBackground() override;

    // The default skin's movie; null unloads the movie.
    void setHero(const HeroProduct* hero);
    // The skin's own movie; null unloads the movie.
    void setSkin(const SkinProduct* skin);

    FlashView* flashView() const { return bg_; }

private:
    FlashView* bg_ = nullptr;
};
