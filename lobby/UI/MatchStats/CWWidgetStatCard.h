#pragma once
// One player's row on the post-match statistics page: avatar, identity badge, hero and level with
// proficiency stars, the six items, kills/deaths/assists and gold. The holder creates the card of
// its side and forwards the page's calls to it.
#include <QImage>
#include <QWidget>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "UI/Toolkit/UserIdentifierInfo.h"

class CWDialogProficiencyTips;
class CWFlickeringBackground;
class CWWidgetHeroProficiencyStar;
class CWWidgetUserIdentifier;
class QClickableLabel;
class QLabel;

// Item pictures decoded once per key and size until cleared (a page load clears them).
class ItemTextureCache
{
public:
    // False when the key has no texture that decodes.
    bool get(const std::string& key, int size, QImage& image);
    void clear() { images_.clear(); }
    int decodes() const { return decodes_; }

private:
    std::map<std::pair<std::string, int>, QImage> images_; // a null image: no texture
    int decodes_ = 0;
};

class IStatCard
{
public:
    virtual ~IStatCard();
    virtual void hideCard() = 0;
    virtual void showCard() = 0;
    virtual void setSelf(bool self) = 0;
    virtual void setHeroName(const QString& name) = 0;
    virtual void setLevel(const QString& level) = 0;
    virtual void setHero(const std::string& heroKey, const std::string& proficiency) = 0;
    virtual void setItems(const std::vector<std::string>& items) = 0;
    virtual void clearItems() = 0;
    virtual void setBattleScore(int kills, int deaths, int assists, const std::string& gold) = 0;
    virtual void setClickable(bool clickable) = 0;
    virtual void setIdentifierInfo(const UserIdentifierInfo& info) = 0;
    virtual void setFirstTeam(bool firstTeam) = 0;
};

// The parts both cards share: items, score, badge and the click to the profile. GUI thread.
class CWStatCardBase : public QWidget, public IStatCard
{
    Q_OBJECT
public:
    void setHeroName(const QString& name) override;
    void setItems(const std::vector<std::string>& items) override;
    void setBattleScore(int kills, int deaths, int assists, const std::string& gold) override;
    void setClickable(bool clickable) override { clickable_ = clickable; }
    void setIdentifierInfo(const UserIdentifierInfo& info) override;
    void setFirstTeam(bool firstTeam) override { firstTeam_ = firstTeam; }

    // Not owned; without one every item decodes on its own.
    void setTextureCache(ItemTextureCache* cache) { textures_ = cache; }
    bool isClickable() const { return clickable_; }
    std::string nickname() const { return nickname_; }
    QLabel* itemLabel(int index) const { return itemLabels_[index]; }
    QWidget* child(const char* name) const;

public slots:
    void onShowUserData();

protected:
    CWStatCardBase(QWidget* parent, int itemSize, bool emptyKeyShowsDefault);
    // After the form: the badge's clicks and the avatar's.
    void connectClicks();

    std::vector<QLabel*> itemLabels_;
    bool clickable_ = true;
    bool firstTeam_ = false;
    std::string nickname_;
    QLabel* hero_ = nullptr;
    QLabel* achievement_ = nullptr;
    QLabel* gold_ = nullptr;
    CWWidgetUserIdentifier* identifier_ = nullptr;
    QClickableLabel* avatarLabel_ = nullptr;
    CWDialogProficiencyTips* avatarTip_ = nullptr;

private:
    int itemSize_;
    bool emptyKeyShowsDefault_;
    ItemTextureCache* textures_ = nullptr;
};

// GUI thread.
class CWWidgetLeftStatCard : public CWStatCardBase
{
    Q_OBJECT
public:
    explicit CWWidgetLeftStatCard(QWidget* parent = nullptr);
    ~CWWidgetLeftStatCard() override;

    void hideCard() override;
    void showCard() override;
    void setSelf(bool self) override;
    void setLevel(const QString& level) override;
    void setHero(const std::string& heroKey, const std::string& proficiency) override;
    void clearItems() override;

    QString nicknameStyleSheet() const { return nicknameStyle_; }

private:
    QWidget* container_;
    QLabel* lblMask_;
    CWFlickeringBackground* wgtBg_;
    QWidget* levelContainer_;
    CWWidgetHeroProficiencyStar* proficiency_;
    QLabel* lblLevel_;
    QString nicknameStyle_;
};

// GUI thread.
class CWWidgetRightStatCard : public CWStatCardBase
{
    Q_OBJECT
public:
    explicit CWWidgetRightStatCard(QWidget* parent = nullptr);
    ~CWWidgetRightStatCard() override;

    void hideCard() override;
    void showCard() override;
    void setSelf(bool self) override;
    void setLevel(const QString& level) override;
    void setHero(const std::string& heroKey, const std::string& proficiency) override;
    void clearItems() override;

public slots:
    void createLargeAvatarTips();
    void moveLargeAvatarTips();
    void deleteLargeAvatarTips();

private:
    QWidget* widget_;
    QLabel* level_;
};

// GUI thread.
class CWWidgetStatCard : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetStatCard(QWidget* parent = nullptr, int side = 0);

    // 0 the left card, 1 the right one; any other side makes none.
    void setSide(int side);
    IStatCard* card() const { return card_; }
    void setTextureCache(ItemTextureCache* cache);

    void hideCard();
    void showCard();
    void setSelf(bool self);
    void setHeroName(const QString& name);
    void setLevel(const QString& level);
    void setHero(const std::string& heroKey, const std::string& proficiency);
    void setItems(const std::vector<std::string>& items);
    void clearItems();
    void setBattleScore(int kills, int deaths, int assists, const std::string& gold);
    void setClickable(bool clickable);
    void setIdentifierInfo(const UserIdentifierInfo& info);
    void setFirstTeam(bool firstTeam);

private:
    IStatCard* card_ = nullptr;
    int side_;
};
