#pragma once
// The artifact introduction over the main window: the artifact's large picture, name, held
// count and story, the heroes it helps to exchange for, and a button to give it to a friend.
#include <QDialog>

#include <boost/shared_ptr.hpp>
#include <memory>

class Artifact;
class CWGeneralButton;
class CWSimpleButton;
class QLabel;
class QTableWidget;

// GUI thread.
class CWDialogArtifactIntro : public QDialog
{
    Q_OBJECT
public:
    struct Form
    {
        QLabel* maskLabel = nullptr;
        QWidget* container = nullptr;
        QWidget* wgtArtifact = nullptr;
        QWidget* wgtBg = nullptr;
        QLabel* lblName = nullptr;
        QLabel* lblCount = nullptr;
        CWGeneralButton* btnDonate = nullptr;
        QWidget* wgtHeroes = nullptr;
        QLabel* lblHeroTitle = nullptr;
        QTableWidget* heroTable = nullptr;
        QWidget* wgtStoryBg = nullptr;
        QLabel* lblGbTitle = nullptr;
        QLabel* lblBgStory = nullptr;
        CWSimpleButton* btnClose = nullptr;
        QLabel* lblTitle = nullptr;
    };

    explicit CWDialogArtifactIntro(QWidget* parent = nullptr);
    ~CWDialogArtifactIntro() override;

    // Fills the dialog; a null artifact leaves it as it was.
    void setArtifact(const Artifact* artifact);
    const Artifact* artifact() const { return artifact_; }
    const Form& form() const { return *ui_; }

signals:
    void closeSig();

public slots:
    void onBtnClose();
    void onBtnDonate();
    void onCellClicked(int row, int column);
    void onEnterCell();
    void onLeaveCell();
    void onDonateResponse(boost::shared_ptr<void> answer);

protected:
    // Escape closes the way the close button does, so the main window lets go of the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupForm();
    void fillHeroTable();
    void showCount();

    std::unique_ptr<Form> ui_;
    const Artifact* artifact_ = nullptr;
};
