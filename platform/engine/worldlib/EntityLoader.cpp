/*
 * Turns the XML text of a single entity into a hero, ability or item definition. The text first
 * passes a nesting check, is then parsed in place, and the root element's name picks the builder.
 * Each builder reads the common part first and then its own attributes, copying values out of the
 * parsed buffer, since that buffer is gone once loading returns. Display texts go into the game's
 * text table, so the game object must exist before anything is loaded. Problems are written to
 * standard error with the source name.
 */
#include "worldlib/EntityLoader.h"

#include "velcore/FileManager.h"
#include "velcore/StringUtils.h"
#include "worldlib/Game.h"
#include "worldlib/HeroDefinition.h"
#include "worldlib/ItemDefinition.h"

#include <rapidxml/rapidxml.hpp>


#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <cstring>
#include <string_view>

namespace
{
// The root counts as level 1, so 32 open elements pass and opening a 33rd is refused.
const int kMaxEntityDepth = 32;

using Node = rapidxml::xml_node<char>;

// Keeps only a reference to the source name, so the string must outlive the reader.
struct Reader
{
    const std::string& source;
    bool ok = true;

    // Reporting does not end the read: the number readers go on with 0 and a modifier with a bad
    // key is skipped, so one run can report several problems in the same entity.
    void fail(const std::string& what)
    {
        std::cerr << "engine: " << source << ": " << what << "\n";
        ok = false;
    }

    // Null means the attribute is absent, while an attribute written as "" gives an empty string;
    // callers use the difference to keep a member's default. The pointer leads into the parsed
    // buffer and is valid only as long as that buffer.
    static const char* attr(const Node* node, const char* name)
    {
        const rapidxml::xml_attribute<char>* a = node->first_attribute(name);
        return a == nullptr ? nullptr : a->value();
    }

    // A text given as an attribute or as a child element of that name (the element wins), as wide
    // text straight from the document.
    static tstring text(const Node* node, const char* name)
    {
        // Up to the first zero, as the text has always been read (a decoded "&#0;" ends it).
        if (const Node* child = node->first_node(name))
            return SingleToWide(child->value(), std::strlen(child->value()));
        const char* a = attr(node, name);
        return a == nullptr ? tstring() : SingleToWide(a, std::strlen(a));
    }

    // The same into a buffer kept for the engine thread: most texts handed to the game's text table
    // are already in it (shared display names and descriptions), and then no block is made at all.
    static const tstring& pooledText(const Node* node, const char* name)
    {
        // One buffer serves all calls, so the returned reference holds its text only until the
        // next call. Use it at once and do not keep two results side by side. It also ties the
        // function to a single thread.
        static tstring buffer;
        buffer.clear();
        const char* s = nullptr;
        if (const Node* child = node->first_node(name))
            s = child->value();
        else
            s = attr(node, name);
        if (s != nullptr)
            AppendSingleToWide(buffer, s, std::strlen(s));
        return buffer;
    }

    // Calls f(begin, end) for each whitespace-separated word, read in place.
    template <class F>
    static void eachWord(const char* s, F f)
    {
        // The string must not be null; the list readers test for that before calling. An empty or
        // blank string makes no call at all.
        while (*s != '\0')
        {
            while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
                ++s;
            const char* start = s;
            while (*s != '\0' && *s != ' ' && *s != '\t' && *s != '\n' && *s != '\r')
                ++s;
            // Trailing whitespace leaves an empty word at the end of the string, which must not be
            // passed on as a value.
            if (s != start)
                f(start, s);
        }
    }

    // Numbers are read in place from the document: a number never spans whitespace, so the
    // conversion stops inside the word and a word is whole when it ends exactly at the word's end.
    float number(const char* word, const char* wordEnd)
    {
        // The conversion sets errno on a range error but does not reset it on success, so an old
        // ERANGE would make a good number look bad.
        errno = 0;
        char* end = nullptr;
        const float v = std::strtof(word, &end);
        // Each test catches a different case: no digits at all, a tail as in "1.5x", a value out
        // of range, and the words "inf" and "nan", which strtof accepts.
        if (end == word || end != wordEnd || errno == ERANGE || !std::isfinite(v))
        {
            fail("bad number \"" + std::string(word, wordEnd) + "\"");
            return 0.0f;
        }
        return v;
    }
    // Here the whole string has to be one number. Leading blanks are skipped by the conversion,
    // but "25 " fails because it stops before the end of the string.
    float number(const char* word) { return number(word, word + std::strlen(word)); }

    uint32_t whole(const char* word, const char* wordEnd)
    {
        errno = 0;
        char* end = nullptr;
        const unsigned long v = std::strtoul(word, &end, 10);
        // strtoul accepts a minus sign and wraps the value round, so "-1" has to be refused by its
        // first character. The comparison with 0xFFFFFFFF matters where unsigned long has 64 bits;
        // with 32 bits, 4294967296 already gives ERANGE.
        if (end == word || end != wordEnd || errno == ERANGE || v > 0xFFFFFFFFul || word[0] == '-')
        {
            fail("bad whole number \"" + std::string(word, wordEnd) + "\"");
            return 0;
        }
        return static_cast<uint32_t>(v);
    }
    uint32_t whole(const char* word) { return whole(word, word + std::strlen(word)); }

    int signedWhole(const char* word, const char* wordEnd)
    {
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(word, &end, 10);
        // The lower limit is written as a subtraction because 2147483648 does not fit a 32-bit
        // long. The comparisons do their work where long has 64 bits and strtol itself accepts
        // more than an int can hold.
        if (end == word || end != wordEnd || errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L)
        {
            fail("bad whole number \"" + std::string(word, wordEnd) + "\"");
            return 0;
        }
        return static_cast<int>(v);
    }
    int signedWhole(const char* word) { return signedWhole(word, word + std::strlen(word)); }

    static size_t wordCount(const char* s)
    {
        size_t n = 0;
        eachWord(s, [&n](const char*, const char*) { ++n; });
        return n;
    }

    // Sized once: a list of four levels would otherwise be allocated three times.
    PerLevel<float> floats(const char* s)
    {
        // A missing attribute gives an empty list. A bad word still takes its place as 0, so "1 2
        // x 4" becomes 1, 2, 0, 4 and the later levels keep their positions.
        PerLevel<float> out;
        if (s != nullptr)
        {
            out.reserve(wordCount(s));
            eachWord(s, [&](const char* b, const char* e) { out.push_back(number(b, e)); });
        }
        return out;
    }
    PerLevel<uint32_t> wholes(const char* s)
    {
        PerLevel<uint32_t> out;
        if (s != nullptr)
            eachWord(s, [&](const char* b, const char* e) { out.push_back(whole(b, e)); });
        return out;
    }
    PerLevel<int> ints(const char* s)
    {
        PerLevel<int> out;
        if (s != nullptr)
            eachWord(s, [&](const char* b, const char* e) { out.push_back(signedWhole(b, e)); });
        return out;
    }
    PerLevel<bool> flags(const char* s)
    {
        // Flags are written as whole numbers and anything but 0 is set: "1 0 2" gives true, false,
        // true. The word "true" is reported as a bad number and reads as false.
        PerLevel<bool> out;
        if (s != nullptr)
            eachWord(s, [&](const char* b, const char* e) { out.push_back(whole(b, e) != 0); });
        return out;
    }
    static PerLevel<tstring> texts(const char* s)
    {
        PerLevel<tstring> out;
        if (s != nullptr)
            eachWord(s, [&](const char* b, const char* e) {
                out.push_back(SingleToWide(b, static_cast<size_t>(e - b)));
            });
        return out;
    }
    float single(const Node* node, const char* name)
    {
        const char* s = attr(node, name);
        return s == nullptr ? 0.0f : number(s);
    }

    // <stat>, <flag> and <whole> children, as the definition's own or as a modifier's changes.
    void readValues(const Node* node, std::map<std::string, PerLevel<float>>& stats,
                    std::map<std::string, PerLevel<float>>* perCharge, std::map<std::string, PerLevel<bool>>& flagMap,
                    std::map<std::string, PerLevel<uint32_t>>& wholeMap)
    {
        // Walks all children, not only the three value tags. Text between elements and elements
        // such as <modifier> come by here too and are passed over without a message; only a value
        // tag lacking its name is reported.
        for (const Node* c = node->first_node(); c != nullptr; c = c->next_sibling())
        {
            const std::string_view tag(c->name(), c->name_size());
            const char* name = attr(c, "name");
            if (name == nullptr)
            {
                if (tag == "stat" || tag == "flag" || tag == "whole")
                    fail("<" + std::string(tag) + "> without a name");
                continue;
            }
            if (tag == "stat")
            {
                // The two attributes are independent: a stat with only "percharge" adds nothing to
                // the plain stats. A name given twice keeps the later list, because assignment
                // replaces the earlier one.
                if (attr(c, "values") != nullptr)
                    stats[name] = floats(attr(c, "values"));
                // A modifier passes null here, so a "percharge" inside a modifier is not read.
                if (perCharge != nullptr && attr(c, "percharge") != nullptr)
                    (*perCharge)[name] = floats(attr(c, "percharge"));
            }
            else if (tag == "flag")
                flagMap[name] = flags(attr(c, "values"));
            else if (tag == "whole")
                wholeMap[name] = wholes(attr(c, "values"));
        }
    }

    void readCommon(const Node* node, IEntityDefinition& def)
    {
        def.m_sName = text(node, "name");
        // Reading continues after this report so that other problems show up as well;
        // LoadEntityText later drops a definition whose name is empty.
        if (def.m_sName.empty())
            fail("entity without a name");
        def.m_uiDisplayName = IGame::s_pGame->AddText(pooledText(node, "displayname"));
        def.m_sEffectDescription = text(node, "effect");
        if (const char* key = attr(node, "modifierkey"))
            def.m_unModifierKey = static_cast<uint16_t>(whole(key));
        readValues(node, def.m_mapStats, &def.m_mapStatsPerCharge, def.m_mapFlags, def.m_mapWhole);
        for (const Node* m = node->first_node("modifier"); m != nullptr; m = m->next_sibling("modifier"))
        {
            const char* key = attr(m, "key");
            // A missing key becomes 0, and whole() also returns 0 for a malformed one, so the
            // single range test below covers both. Zero cannot be a key since it shares no bit
            // with any request.
            const uint32_t k = key == nullptr ? 0 : whole(key);
            if (k == 0 || k > 0xFFFF)
            {
                fail("modifier without a key of 1 to 65535");
                continue;
            }
            // A repeated key finds the entry made earlier and reads on into it: the text is
            // replaced, id and flags change only if given again, and values under new names are
            // added.
            SModifierEntry& entry = def.m_mapModifiers[static_cast<uint16_t>(k)];
            if (const char* id = attr(m, "id"))
                entry.uiModifierID = whole(id);
            entry.sText = text(m, "text");
            if (const char* f = attr(m, "flags"))
                entry.unFlags = static_cast<uint16_t>(whole(f));
            // Presence decides, not content: an effect given as empty text still overrides, which
            // lets a modifier blank out the description.
            if (attr(m, "effect") != nullptr || m->first_node("effect") != nullptr)
            {
                entry.bOverridesEffect = true;
                entry.sEffect = text(m, "effect");
            }
            readValues(m, entry.mapStats, nullptr, entry.mapFlags, entry.mapWhole);
        }
    }

    // Reads what abilities and items have in common; both builders call it after readCommon.
    void readTool(const Node* node, IToolDefinition& def)
    {
        def.m_vIconPath = texts(attr(node, "icon"));
        def.m_uiDescription = IGame::s_pGame->AddText(pooledText(node, "description"));
        def.m_uiContent = IGame::s_pGame->AddText(pooledText(node, "content"));
    }

    std::unique_ptr<IEntityDefinition> hero(const Node* node)
    {
        std::unique_ptr<CHeroDefinition> def(new CHeroDefinition);
        readCommon(node, *def);
        def->m_uiBaseType = CHeroDefinition::s_uiBaseType;
        def->m_sTeam = text(node, "team");
        def->m_vIconPath = texts(attr(node, "icon"));
        def->m_vType = ints(attr(node, "type"));
        def->m_vRange = floats(attr(node, "range"));
        def->m_vMoveSpeed = floats(attr(node, "movespeed"));
        def->m_vArmor = floats(attr(node, "armor"));
        def->m_vMagicArmor = floats(attr(node, "magicarmor"));
        def->m_vAttackDamageMin = floats(attr(node, "attackdamagemin"));
        def->m_vAttackDamageMax = floats(attr(node, "attackdamagemax"));
        def->m_vAttackCooldown = wholes(attr(node, "attackcooldown"));
        // Without the attribute the member keeps its default, whereas the single() values below
        // are set to 0 when absent.
        if (const char* a = attr(node, "attribute"))
            def->m_iPrimaryAttribute = signedWhole(a);
        def->m_fStrength = single(node, "strength");
        def->m_fAgility = single(node, "agility");
        def->m_fIntelligence = single(node, "intelligence");
        def->m_fStrengthPerLevel = single(node, "strengthperlevel");
        def->m_fAgilityPerLevel = single(node, "agilityperlevel");
        def->m_fIntelligencePerLevel = single(node, "intelligenceperlevel");
        // Reads the attributes "ability0" to "ability3", each a whitespace-separated list of
        // names; a missing one leaves that slot's list empty.
        for (int slot = 0; slot < 4; ++slot)
            def->m_vAbility[slot] = texts(attr(node, ("ability" + std::to_string(slot)).c_str()));
        return std::unique_ptr<IEntityDefinition>(def.release());
    }

    std::unique_ptr<IEntityDefinition> ability(const Node* node)
    {
        std::unique_ptr<IToolDefinition> def(new IToolDefinition);
        readCommon(node, *def);
        readTool(node, *def);
        // The type code is a number with mixed digits of radix 2, 14, 11 and 5, lowest first.
        // Adding 308 = 2 * 14 * 11 puts 1 in the last digit, so the code is 6 + 308 = 314.
        def->m_uiBaseType = IToolDefinition::s_uiBaseType + 308;
        return std::unique_ptr<IEntityDefinition>(def.release());
    }

    std::unique_ptr<IEntityDefinition> item(const Node* node)
    {
        std::unique_ptr<CItemDefinition> def(new CItemDefinition);
        readCommon(node, *def);
        readTool(node, *def);
        uint32_t subtype = 0;
        if (const char* s = attr(node, "subtype"))
            subtype = whole(s);
        // The subtype fills the digit of radix 11. A value of 11 would add 11 * 28 = 308 and carry
        // into the next digit, turning the item's 2 there into 3, so the item check would no
        // longer match.
        if (subtype > 10)
        {
            fail("item subtype above 10");
            subtype = 0;
        }
        // For subtype 3 the code is 622 + 84 = 706, whose digits are 0, 3, 3, 2 from the lowest
        // up.
        def->m_uiBaseType = CItemDefinition::s_uiBaseType + subtype * 28;
        def->m_uiCategory = IGame::s_pGame->AddText(pooledText(node, "category"));
        if (const char* c = attr(node, "cost"))
            def->m_uiCost = whole(c);
        if (const char* l = attr(node, "levels"))
            def->m_iLevelCount = signedWhole(l);
        // Each word is one recipe and the commas inside it separate item names: "a,b c" gives a
        // first recipe of a and b and a second of c. A blank after a comma would therefore start a
        // new recipe.
        if (const char* comps = attr(node, "components"))
            eachWord(comps, [&](const char* b, const char* e) {
                tsvector names;
                ExplodeString(names, SingleToWide(b, static_cast<size_t>(e - b)), L",");
                def->m_vComponents.push_back(std::move(names));
            });
        return std::unique_ptr<IEntityDefinition>(def.release());
    }
};
} // namespace

// The parser recurses once per element level; a document nested deeper than any entity needs is refused
// before it can exhaust the stack. Only tags count: brackets in text, comments, CDATA, processing
// instructions, declarations and quoted attribute values do not open or close an element.
static bool nestingWithin(const std::vector<char>& text, int limit)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    // A construct that is never closed moves the scan to the end of the text, which ends the count
    // without a refusal; malformed text is left for the parser to report.
    const auto skipPast = [&](const char* from, const char* terminator) {
        const std::string_view t(terminator);
        const std::string_view rest(from, static_cast<size_t>(end - from));
        const size_t at = rest.find(t);
        return at == std::string_view::npos ? end : from + at + t.size();
    };
    int depth = 0;
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)))) != nullptr)
    {
        ++p;
        if (p == end)
            break;
        if (*p == '/')
        {
            // The rest of a closing tag needs no scan, because the search for the next '<' runs
            // past it.
            --depth;
            continue;
        }
        if (*p == '?')
            p = skipPast(p, "?>");
        else if (end - p >= 3 && p[0] == '!' && p[1] == '-' && p[2] == '-')
            p = skipPast(p + 3, "-->");
        else if (end - p >= 8 && std::memcmp(p, "![CDATA[", 8) == 0)
            p = skipPast(p + 8, "]]>");
        else if (*p == '!')
        {
            // A document type declaration may hold an internal subset in brackets.
            int brackets = 0;
            // Inside the brackets a '>' ends only an inner declaration. In <!DOCTYPE a [<!ELEMENT
            // b (c)>]> the first '>' is passed with one bracket open and the second one ends the
            // loop.
            while (p < end && !(*p == '>' && brackets == 0))
            {
                brackets += (*p == '[') - (*p == ']');
                ++p;
            }
        }
        else
        {
            // To the tag's end, jumping over quoted values; "/>" closes what it opens.
            char last = 0;
            // A '>' inside a quoted value does not end the tag, so stopping there would lose track
            // of where the markup is.
            while (p < end && *p != '>')
            {
                if (*p == '"' || *p == '\'')
                {
                    const char quote = *p++;
                    while (p < end && *p != quote)
                        ++p;
                    if (p == end)
                        break;
                }
                // Holds the last character before '>'. After a quoted value that is the closing
                // quote, so <a b="/"> counts as an opening tag while <a b="x"/> does not.
                last = *p++;
            }
            // For a self-closing tag the first test fails and the depth is not raised, which
            // matters because no closing tag will follow to lower it.
            if (last != '/' && ++depth > limit)
                return false;
        }
    }
    return true;
}

std::unique_ptr<IEntityDefinition> LoadEntityText(std::vector<char> text, const std::string& source)
{
    // Has to come before the parse, since the parser's own recursion is what the limit guards
    // against.
    if (!nestingWithin(text, kMaxEntityDepth))
    {
        std::cerr << "engine: " << source << ": elements nested deeper than " << kMaxEntityDepth << "\n";
        return nullptr;
    }
    // The parser needs a terminating zero and writes into the text as it goes, decoding entities
    // and ending strings in place. That is why the text is taken by value; it must also outlive
    // the document, whose nodes point into it.
    text.push_back('\0');
    rapidxml::xml_document<char> doc;
    try
    {
        doc.parse<0>(text.data());
    }
    catch (const rapidxml::parse_error& e)
    {
        std::cerr << "engine: " << source << ": XML error: " << e.what() << "\n";
        return nullptr;
    }
    // With parse flags 0, declarations, comments and document types make no nodes, so the first
    // node is the root element even when they precede it.
    const Node* root = doc.first_node();
    if (root == nullptr)
    {
        std::cerr << "engine: " << source << ": no entity element\n";
        return nullptr;
    }
    Reader reader{source};
    const std::string kind(root->name(), root->name_size());
    std::unique_ptr<IEntityDefinition> def;
    if (kind == "hero")
        def = reader.hero(root);
    else if (kind == "ability")
        def = reader.ability(root);
    else if (kind == "item")
        def = reader.item(root);
    else
    {
        std::cerr << "engine: " << source << ": unknown entity kind <" << kind << ">\n";
        return nullptr;
    }
    // The missing name was already reported by readCommon, so nothing more is printed here.
    if (def->m_sName.empty())
        return nullptr;
    return def;
}

std::unique_ptr<IEntityDefinition> LoadEntityFile(const std::string& file)
{
    std::vector<char> text;
    const ReadResult read = ReadWholeFile(file, kMaxGameDataFileSize, text);
    // The size limit goes into the message as well as the read, so both calls must be given the
    // same value.
    if (read != ReadResult::Read)
    {
        std::cerr << "engine: cannot read entity file " << file << ": " << ReadProblem(read, kMaxGameDataFileSize) << "\n";
        return nullptr;
    }
    // The file name becomes the source shown in later messages. The buffer is moved, so the parser
    // works on the bytes read and no second copy is made.
    return LoadEntityText(std::move(text), file);
}
