#pragma once
// An artifact (type 8): held in counts, given to buddies and exchanged for other products.
#include "Products/IProduct.h"

struct ArtifactInfo;

class Artifact : public IProduct
{
public:
    explicit Artifact(const ArtifactInfo& record);

    // Also drops the held count to 0.
    void reset() override;
    int productType() const override { return ProductTypeArtifact; }
    std::string iconPath() const override;

    const std::string& story() const { return story_; }
    const std::string& largeImage() const { return large_; }  // relative to ".../relic/"
    const std::string& smallImage() const { return small_; }  // relative to the game-data resources
    const std::vector<IProduct*>& requiredBy() const { return requiredBy_; }
    void addRequiredBy(IProduct* product) { requiredBy_.push_back(product); }

private:
    std::string story_;
    std::string large_;
    std::string small_;
    std::vector<IProduct*> requiredBy_;
};
