#pragma once
// Reading of the game-data section files: a wrapper over a RapidXML document (or one of its
// elements), the generic list reader and one section reader per record type. Every value sits in
// an attribute; element text is never read. GUI thread only, like everything of the loader.
#include "DataResLoader/GameDataRecords.h"

#include <rapidxml/rapidxml.hpp>

#include <map>
#include <string>

class GameDataXmlNodeRef;

class GameDataXmlDocument
{
public:
    // No document: makes one and owns it. No node: makes an element called name in the document.
    GameDataXmlDocument(rapidxml::xml_document<char>* document, rapidxml::xml_node<char>* node,
                        const std::string& name);
    ~GameDataXmlDocument();
    GameDataXmlDocument(const GameDataXmlDocument&) = delete;
    GameDataXmlDocument& operator=(const GameDataXmlDocument&) = delete;

    // Parses buffer in place; it must hold a zero byte at buffer[size] (the parser reads up to
    // the first zero). On success the node becomes the first top-level element named like the
    // wrapper, or null when there is none. False for text that is not well-formed XML or nests
    // deeper than the reader allows.
    bool parse(char* buffer, int size);

    GameDataXmlNodeRef operator[](const char* name);

    rapidxml::xml_document<char>* document() const { return document_; }
    rapidxml::xml_node<char>* node() const { return node_; }

private:
    rapidxml::xml_document<char>* document_;
    rapidxml::xml_node<char>* node_;
    std::string name_;
    bool ownsDocument_;
};

// A name under a wrapper: read as an attribute of that name, or as the wrapper's child elements
// of that name.
class GameDataXmlNodeRef
{
public:
    GameDataXmlNodeRef(GameDataXmlDocument& owner, const char* name) : owner_(owner), name_(name ? name : "") {}

    // The first attribute of the name; absent leaves target unchanged.
    void read(std::string& target) const;
    void read(std::wstring& target) const;

    GameDataXmlDocument& owner() const { return owner_; }
    const std::string& name() const { return name_; }

private:
    GameDataXmlDocument& owner_;
    std::string name_;
};

// The map key of an attribute value: UTF-8 decoded to UTF-16 units, each cut to its low 8 bits.
std::string gameDataKeyText(const char* utf8, std::size_t size);

// Section readers: parse buffer (buffer[size] == 0), find the root element named sectionName and
// read its records. False when the text is not well-formed (map untouched); true otherwise, also
// when the root is missing.
bool readAccountIconSection(char* buffer, int size, std::map<std::string, AccountIconInfo>& map, const char* sectionName);
bool readHeroRelatedSection(char* buffer, int size, std::map<std::string, HeroRelatedInfo>& map, const char* sectionName);
bool readFunStatSection(char* buffer, int size, std::map<std::string, FunStatInfo>& map, const char* sectionName);
bool readZuSection(char* buffer, int size, std::map<std::string, ZuItemInfo>& map, const char* sectionName);
bool readTutorialQuestionSection(char* buffer, int size, std::map<std::string, TutorialQuestionInfo>& map,
                                 const char* sectionName);
bool readArtifactSection(char* buffer, int size, std::map<std::string, ArtifactInfo>& map, const char* sectionName);
bool readMessagerSection(char* buffer, int size, std::map<std::string, MessagerInfo>& map, const char* sectionName);
bool readAdditionalCardSection(char* buffer, int size, std::map<std::string, AdditionalCardInfo>& map,
                               const char* sectionName);
bool readExperienceCardSection(char* buffer, int size, std::map<std::string, ExperienceCardInfo>& map,
                               const char* sectionName);
