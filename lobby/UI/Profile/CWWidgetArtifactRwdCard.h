#pragma once
// The animated card of the level-up reward window: the closed mystery box, or the artifact that
// came out of it.
#include "UI/Toolkit/CWWidgetAnimatedCard.h"

#include <boost/shared_ptr.hpp>

namespace Data {
struct LevelRewards;
}

// GUI thread.
class CWWidgetArtifactRwdCard : public CWWidgetAnimatedCard
{
    Q_OBJECT
public:
    explicit CWWidgetArtifactRwdCard(QWidget* parent = nullptr);
    ~CWWidgetArtifactRwdCard() override;

    // Keeps the record; the face shows the box for a first entry of id 0, else that artifact's
    // large picture (an unknown artifact leaves the face as it was).
    void setRewards(boost::shared_ptr<Data::LevelRewards> rewards);
    const boost::shared_ptr<Data::LevelRewards>& rewards() const { return rewards_; }

private:
    boost::shared_ptr<Data::LevelRewards> rewards_;
};
