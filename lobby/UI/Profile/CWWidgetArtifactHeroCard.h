#pragma once
// A small hero card of the artifact introduction: the hero's symbol picture.
#include <QWidget>

class HeroProduct;

// GUI thread.
class CWWidgetArtifactHeroCard : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetArtifactHeroCard(QWidget* parent = nullptr);
    ~CWWidgetArtifactHeroCard() override;

    void setHero(const HeroProduct* hero);
    const HeroProduct* hero() const { return hero_; }
    QWidget* container() const { return container_; }

signals:
    void enter();
    void leave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* container_;
    const HeroProduct* hero_ = nullptr;
};
