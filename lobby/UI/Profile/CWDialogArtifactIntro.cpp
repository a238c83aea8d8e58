#include "UI/Profile/CWDialogArtifactIntro.h"

CWDialogArtifactIntro::CWDialogArtifactIntro(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWDialogArtifactIntro");
}

void CWDialogArtifactIntro::setArtifact(const Artifact* artifact)
{
    artifact_ = artifact;
}

void CWDialogArtifactIntro::onDonateResponse(boost::shared_ptr<void>)
{
}
