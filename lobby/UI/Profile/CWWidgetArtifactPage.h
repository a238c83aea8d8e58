#pragma once
// The artifact grid of the player data: the store's artifacts by mythology category, owned ones
// first, optionally followed by those the player lacks. A click on a card asks for the artifact's
// introduction.
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"

#include <boost/shared_ptr.hpp>
#include <memory>
#include <vector>

class Artifact;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTableWidget;

// Mythology categories of the artifacts; 0 filters nothing.
enum ArtifactCategory
{
    ArtifactAll = 0,
    ArtifactZodiac = 1,
    ArtifactGreece = 2,
    ArtifactNorthEurope = 3,
    ArtifactEgypt = 4,
    ArtifactBible = 5,
    ArtifactFantasy = 6
};

// GUI thread.
class CWWidgetArtifactPage : public CWidgetProductListBase
{
    Q_OBJECT
public:
    static const int kColumns = 9;
    static const int kColumnWidth = 127;
    static const int kRowHeight = 132;

    struct Form
    {
        QLabel* bg = nullptr;
        QWidget* options = nullptr;
        QRadioButton* btnAllType = nullptr;
        QRadioButton* btnZodiac = nullptr;
        QRadioButton* btnGreece = nullptr;
        QRadioButton* bntNEUR = nullptr;
        QRadioButton* btnEgypt = nullptr;
        QRadioButton* btnBible = nullptr;
        QRadioButton* btnFantasy = nullptr;
        QTableWidget* tableArtifact = nullptr;
        QCheckBox* btnOwned = nullptr;
    };

    explicit CWWidgetArtifactPage(QWidget* parent = nullptr);
    ~CWWidgetArtifactPage() override;

    // Rebuilds the grid from the store.
    void refresh();
    void reset() override { refresh(); }
    void reload() override { refresh(); }

    int category() const { return category_; }
    bool showNotOwned() const { return showNotOwned_; }
    const std::vector<const Artifact*>& ownedArtifacts() const { return owned_; }
    const std::vector<const Artifact*>& notOwnedArtifacts() const { return notOwned_; }
    const std::vector<QRadioButton*>& categoryButtons() const { return categoryButtons_; }
    const Form& form() const { return *ui_; }

public slots:
    void onOptionClicked(bool checked);
    void onBtnOwned(bool checked);
    void onDonateResponse(boost::shared_ptr<void> what);
    void clickCell(int row, int column);
    void onEnterCell();
    void onLeaveCell();

private:
    void setupForm();

    std::unique_ptr<Form> ui_;
    std::vector<QRadioButton*> categoryButtons_;
    int32_t category_ = ArtifactAll;
    bool showNotOwned_ = false;
    std::vector<const Artifact*> owned_;
    std::vector<const Artifact*> notOwned_;
};
