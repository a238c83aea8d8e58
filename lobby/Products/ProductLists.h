#pragma once
// The seven product lists. Each instance() makes its list on the first call, loads it on every
// call (a no-op after the first) and keeps it until exit.
#include "Products/IProducts.h"

class HeroProduct;
class SkinProduct;

// Heroes in section order, found by section key, id and "client" text.
class HeroProducts : public IProducts
{
public:
    static HeroProducts* instance();
    void applyStoreEntry(const StoreEntry& entry) override;
    void load() override;
    // Copies each entry's four proficiency texts into its hero (a Data::UserHeroProficiency).
    void applyProficiency(const boost::shared_ptr<void>& record);
};

// Slot <hero orderNo> holds the hero's default skin (found under the hero's section key); other
// skins are found by id and along their hero's chain.
class SkinProducts : public IProducts
{
public:
    static SkinProducts* instance();
    void applyStoreEntry(const StoreEntry& entry) override;
    // Skins owned on their own: default skins are not counted.
    int ownedCount() const override;
    void load() override;
};

// Slot <orderNo> holds the icon; found by id and key.
class IconProducts : public IProducts
{
public:
    static IconProducts* instance();
    void applyStoreEntry(const StoreEntry& entry) override;
    // Owned or privilege icons.
    int ownedCount() const override;
    void load() override;
};

class Artifacts : public IProducts
{
public:
    static Artifacts* instance();
    // Sets the held count only.
    void applyStoreEntry(const StoreEntry& entry) override;
    // The held counts of the owned artifacts, summed.
    int ownedCount() const override;
    void load() override;
    // The artifacts of one kind number in list order; every artifact for 0.
    void collectByType(int value, std::vector<IProduct*>& out) const;
};

class Messagers : public IProducts
{
public:
    static Messagers* instance();
    void applyStoreEntry(const StoreEntry& entry) override;
    void load() override;
};

class AdditionalCardProducts : public IProducts
{
public:
    static AdditionalCardProducts* instance();
    void applyStoreEntry(const StoreEntry&) override {}
    void load() override;
};

class ExperienceCardProducts : public IProducts
{
public:
    static ExperienceCardProducts* instance();
    void applyStoreEntry(const StoreEntry&) override {}
    void load() override;
};
