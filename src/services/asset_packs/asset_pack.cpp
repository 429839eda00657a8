/*
 * Holds the catalogue of downloadable packs and answers which pack an asset path belongs to. Both
 * lookups walk the one list in order and hand back a copy of the first match, or none; packFor
 * relies on covers, which joins the prefix test with the pack's optional filter. The two lexicon
 * packs share a prefix, so their filters are exact opposites and a path below it falls to just one
 * of them.
 */
#include "services/asset_packs/asset_pack.h"

namespace {

// The complement of the dictionary list, not a list of its own: a new file below assets/lexicons/
// that is not named there falls to the index pack without a change here.
bool isNotLexiconDefinitionFile(const QString &path)
{
    return !isLexiconDefinitionFile(path);
}

} // namespace

bool AssetPack::covers(const QString &path) const
{
    // The prefix is tested first, so the filter is asked just about paths below it; a null filter
    // takes the whole prefix.
    return path.startsWith(assetPrefix) && (!includes || includes(path));
}

bool isLexiconDefinitionFile(const QString &assetPath)
{
    static const QStringList names = {
        QStringLiteral("greek-backup.json"),
        QStringLiteral("greek-primary.json"),
        QStringLiteral("hebrew-backup.json"),
        QStringLiteral("hebrew-bdb.json"),
        QStringLiteral("hebrew-primary.json"),
    };
    // Section -1 is the text after the last slash, so assets/lexicons/greek-primary.json is
    // compared as greek-primary.json. The folder is not looked at here; covers has tested it by
    // then.
    return names.contains(assetPath.section(QLatin1Char('/'), -1));
}

const QList<AssetPack> &assetPacks()
{
    static const QList<AssetPack> packs = {
        {QStringLiteral("tagged-corpus"), QStringLiteral("Tagged Greek & Hebrew text"),
            QStringLiteral("word study and the Lexicon concordance"),
            QStringLiteral("The tagged original text behind word study and the concordance."), QStringLiteral("assets/tagged_text/"),
            nullptr, 27232370, false, QStringLiteral("assets/tagged_text/TAGNT_1-john.json")},
        {QStringLiteral("lexicon-indexes"), QStringLiteral("Lexicon indexes"),
            QStringLiteral("the Lexicon charts, canon strip and word finder"),
            QStringLiteral("Counts, charts, the canon strip and the word finder."), QStringLiteral("assets/lexicons/"),
            isNotLexiconDefinitionFile, 10870069, false, QStringLiteral("assets/lexicons/lexeme_index.json")},
        {QStringLiteral("lexicon-definitions"), QStringLiteral("Greek & Hebrew dictionaries"), QStringLiteral("offline lexicon definitions"),
            QStringLiteral("Strong's Greek and Hebrew definitions with Abbott-Smith, Brown-Driver-Briggs and Tyndale's brief Hebrew "
                           "lexicon."),
            QStringLiteral("assets/lexicons/"), isLexiconDefinitionFile, 26260829, false,
            QStringLiteral("assets/lexicons/greek-primary.json")},
        {QStringLiteral("word-study-sources"), QStringLiteral("Word-study source text"),
            QStringLiteral("mapping English words back to the original text"),
            QStringLiteral("The tagged KJV, BSB and WEB that map English words to the originals."),
            QStringLiteral("assets/bible/sources/"), nullptr, 49043625, false,
            QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm")},
        {QStringLiteral("plates"), QStringLiteral("Bible illustrations"), QStringLiteral("artwork beside the passages that inspired it"),
            QStringLiteral("Artwork and historical maps beside the passages they depict."), QStringLiteral("assets/plates/"), nullptr,
            25520886, true, QStringLiteral("assets/plates/index.json")},
    };
    return packs;
}

std::optional<AssetPack> packById(const QString &id)
{
    for (const AssetPack &pack : assetPacks()) {
        if (pack.id == id) {
            return pack;
        }
    }
    return std::nullopt;
}

std::optional<AssetPack> packFor(const QString &assetPath)
{
    for (const AssetPack &pack : assetPacks()) {
        // For assets/lexicons/greek-primary.json the index pack's filter says no and the loop goes
        // on to the definitions pack.
        if (pack.covers(assetPath)) {
            return pack;
        }
    }
    return std::nullopt;
}
