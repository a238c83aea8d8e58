#pragma once
// The artifact introduction dialog over the main pages. Its content joins with the artifact pages'
// own work; the close signal and the donation answer are in place.
#include <QWidget>
#include <boost/shared_ptr.hpp>

class Artifact;

// GUI thread.
class CWDialogArtifactIntro : public QWidget
{
    Q_OBJECT
public:
    explicit CWDialogArtifactIntro(QWidget* parent = nullptr);

    void setArtifact(const Artifact* artifact);
    const Artifact* artifact() const { return artifact_; }

signals:
    void closeSig();

public slots:
    void onDonateResponse(boost::shared_ptr<void> answer);

private:
    const Artifact* artifact_ = nullptr;
};
