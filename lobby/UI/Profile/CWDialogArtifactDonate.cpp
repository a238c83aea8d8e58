#include "UI/Profile/CWDialogArtifactDonate.h"

CWDialogArtifactDonate::CWDialogArtifactDonate(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWDialogArtifactDonate");
}

void CWDialogArtifactDonate::setArtifact(const Artifact* artifact)
{
    artifact_ = artifact;
}

void CWDialogArtifactDonate::onDonateResponse(boost::shared_ptr<void>)
{
}
