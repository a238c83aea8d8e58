#pragma once
// One 110 x 130 card of the artifact grid: the artifact's picture with a gold (owned) or grey
// (not owned) border, its name and the number held. The picture grows while hovered.
#include <QWidget>

#include <memory>

class Artifact;
class QLabel;
class QPropertyAnimation;

// GUI thread.
class CWWidgetArtifactCard : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container = nullptr;
        QWidget* wgtArtifact = nullptr;
        QLabel* mask = nullptr;
        QLabel* lblName = nullptr;
        QLabel* lblCount = nullptr;
    };

    explicit CWWidgetArtifactCard(QWidget* parent = nullptr);
    ~CWWidgetArtifactCard() override;

    void setArtifact(const Artifact* artifact);
    const Artifact* artifact() const { return artifact_; }
    const Form& form() const { return *ui_; }

signals:
    void enter();
    void leave();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void animate(bool grow);

    std::unique_ptr<Form> ui_;
    const Artifact* artifact_ = nullptr;
    std::unique_ptr<QPropertyAnimation> pictureAnimation_;
    std::unique_ptr<QPropertyAnimation> nameAnimation_;
};
