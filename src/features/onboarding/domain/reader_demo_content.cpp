/*
 * Supplies the fixed content of the John 3:16 demo and the small pure functions that work on it. A
 * tapped token carries an optional key; demoTapWord turns it into a new scope state, and that
 * state's key finds a lexicon entry through demoLexEntry. The verse, lexicon, senses and topics
 * are static lists built on first use and handed out by const reference, while the source tabs are
 * rebuilt on each call because one of them depends on the storage base. Token keys and lexicon
 * keys are plain strings that have to stay equal.
 */
#include "features/onboarding/domain/reader_demo_content.h"

#include "features/onboarding/domain/showcase_content.h"

#include <algorithm>

DemoScopeState demoTapWord(const DemoScopeState &state, const std::optional<QString> &key)
{
    // Only the presence of a key counts, not the scope the demo was in. From {word, "world"}, a
    // tap on "For" gives {verse, "world"}, and demoTapWordSegment then leads back to {word,
    // "world"}.
    if (key) {
        return DemoScopeState{WordVerseScope::word, *key};
    }
    return DemoScopeState{WordVerseScope::verse, state.key};
}

DemoScopeState demoTapWordSegment(const DemoScopeState &state)
{
    // The key is carried over untouched, so the entry that reopens is the one chosen before verse
    // mode.
    return DemoScopeState{WordVerseScope::word, state.key};
}

DemoScopeState demoTapVerseSegment(const DemoScopeState &state)
{
    // Keeping the key here is what lets demoTapWordSegment return to the same word later.
    return DemoScopeState{WordVerseScope::verse, state.key};
}

const QList<DemoVerseToken> &demoVerseTokens()
{
    // The lambda runs once, on the first call, so later calls share one list and references to it
    // stay usable.
    static const QList<DemoVerseToken> tokens = [] {
        // The second string is the lexicon key, or null for a plain word. It must equal a key in
        // demoLexicon letter for letter, or demoLexEntry finds nothing. Text and key differ where
        // the verse has punctuation or a capital: "Son," is shown but "son" is looked up.
        const std::pair<const char *, const char *> words[] = {
            {"For", nullptr},
            {"God", nullptr},
            {"so", nullptr},
            {"loved", "loved"},
            {"the", nullptr},
            {"world,", "world"},
            {"that", nullptr},
            {"he", nullptr},
            {"gave", nullptr},
            {"his", nullptr},
            {"only", nullptr},
            {"begotten", "begotten"},
            {"Son,", "son"},
            {"that", nullptr},
            {"whosoever", nullptr},
            {"believeth", "believeth"},
            {"in", nullptr},
            {"him", nullptr},
            {"should", nullptr},
            {"not", nullptr},
            {"perish,", nullptr},
            {"but", nullptr},
            {"have", nullptr},
            {"everlasting", nullptr},
            {"life.", "life"},
        };
        QList<DemoVerseToken> list;
        for (const auto &[text, key] : words) {
            // The null test has to come before the conversion: a null key must become an absent
            // optional, since demoTapWord would treat an empty but present string as a keyed word.
            list.append(DemoVerseToken{QString::fromLatin1(text), key ? std::optional<QString>(QString::fromLatin1(key)) : std::nullopt});
        }
        return list;
    }();
    return tokens;
}

Color demoRenderingColour(int index)
{
    // The clamp below repeats the size of this table, so adding a colour means raising its upper
    // bound of 4 too. An index of 7 gives the fifth colour and -1 the first, which keeps the
    // access inside the array.
    static const std::uint32_t colours[] = {0xFF4A6FA5, 0xFF5BA39A, 0xFFC19A4D, 0xFFB07088, 0xFF8E7CC3};
    return Color::argb(colours[std::clamp(index, 0, 4)]);
}

namespace {

// Builds one lexicon row from literals. The texts go through fromUtf8 because lemmas and
// transliterations hold Greek and accented letters. The renderings start empty and are filled in
// the loop.
DemoLexEntry entry(const char *key, const char *word, const char *lemma, const char *translit, const char *strongs, const char *gloss,
    int occurrences, std::initializer_list<std::pair<const char *, int>> renderings)
{
    DemoLexEntry e{QString::fromUtf8(key), QString::fromUtf8(word), QString::fromUtf8(lemma), QString::fromUtf8(translit),
        QString::fromUtf8(strongs), QString::fromUtf8(gloss), occurrences, {}};
    int i = 0;
    for (const auto &[text, count] : renderings) {
        // The colour follows the position in the list, not the text, so reordering renderings
        // recolours them. No entry lists more than five, so the clamp in demoRenderingColour does
        // not make two bars of one entry share a colour.
        e.renderings.append(DemoRendering{demoRenderingColour(i++), QString::fromUtf8(text), count});
    }
    return e;
}

} // namespace

const QList<DemoLexEntry> &demoLexicon()
{
    // Renderings are written from the highest count down, so the first holds the largest count
    // that demoRenderingFraction needs. The counts need not add up to the occurrences: for "loved"
    // they make 114 of 146.
    static const QList<DemoLexEntry> entries{
        entry("loved", "loved", "ἀγαπάω", "agapaō", "G25", "to love (in a social or moral sense)", 146,
            {{"love", 51}, {"loved", 29}, {"loveth", 20}, {"beloved", 7}, {"ye love", 7}}),
        entry("world", "world", "κόσμος", "kosmos", "G2889", "orderly arrangement; by implication the world, and its inhabitants", 195,
            {{"world", 122}, {"the world", 50}, {"of the world", 9}, {"unto the world", 2}}),
        entry("begotten", "begotten", "μονογενής", "monogenēs", "G3439", "only-born, i.e. sole; the only-begotten", 9,
            {{"begotten", 4}, {"only", 2}, {"only begotten", 1}, {"child", 1}}),
        entry("son", "Son", "υἱός", "huios", "G5207",
            "a \"son\" (sometimes of animals), used very widely of immediate, remote or figuratively, kinship", 390,
            {{"son", 192}, {"the son", 101}, {"children", 27}, {"sons", 23}, {"the children", 19}}),
        entry("believeth", "believeth", "πιστεύω", "pisteuō", "G4100", "to have faith in, rely on; by implication, to entrust", 271,
            {{"believe", 89}, {"believed", 66}, {"believeth", 24}, {"ye believe", 7}, {"believing", 6}}),
        entry("life", "life", "ζωή", "zōē", "G2222", "life (literally or figuratively)", 138,
            {{"life", 121}, {"of life", 7}, {"the life", 3}, {"lifetime", 1}}),
    };
    return entries;
}

const DemoLexEntry *demoLexEntry(const QString &key)
{
    // A linear, case-sensitive search: "son" is found, "Son" is not. The returned pointer refers
    // into the static list, so the caller must not delete it, and it does not dangle when this
    // function returns.
    for (const DemoLexEntry &e : demoLexicon()) {
        if (e.key == key) {
            return &e;
        }
    }
    return nullptr;
}

double demoRenderingFraction(int count, int largest)
{
    // Guards the division for an entry without renderings or with zero counts; the bar is then
    // empty.
    if (largest <= 0) {
        return 0;
    }
    // The cast comes before the division, as two ints would truncate to 0. For "loved", 29 of 51
    // gives about 0.57. The clamp keeps a negative count at 0 and a count above the largest at 1.
    return std::clamp(double(count) / largest, 0.0, 1.0);
}

QString demoLexiconHeaderLine(const DemoLexEntry &entry)
{
    // Takes the displayed word rather than the key, so the entry "son" reads with its capital: The
    // word "Son" in John 3:16.
    return QStringLiteral("The word \"") + entry.word + QStringLiteral("\" in John 3:16");
}

QList<DemoFeature> demoFeatures(const QString &storageBase)
{
    // Decodes as UTF-8 because the texts contain dashes, middle dots and accented letters.
    const auto u = [](const char *text) { return QString::fromUtf8(text); };
    QList<DemoFeature> tabs;

    DemoFeature commentaries;
    commentaries.icon = u("menu_book_outlined");
    commentaries.label = u("Commentaries");
    commentaries.author = u("Matthew Henry");
    commentaries.work = u("Commentary on the Whole Bible");
    // The only image built from the storage base; the other tabs leave avatarUrl unset, and their
    // cards carry none.
    commentaries.avatarUrl = showcasePortraitUrl(storageBase, u("matthew_henry"));
    commentaries.body
        = u("Here is the love of God displayed in its most amazing instance — that he gave his only-begotten Son to die for sinners. Here "
            "is the fountain of all good: the love of God to a fallen, lost, and perishing world. He so loved the world, of sinners and "
            "rebels, as to part with his only Son — whom he loved infinitely — that we who deserved nothing but wrath might be spared. "
            "He gave him: gave him for us, to be made sin and a curse for us; gave him to us, to be all in all to us. Observe the great "
            "design of this gift — that whosoever believeth in him should not perish, but have everlasting life. None are shut out but "
            "those who shut out themselves; whosoever will may come, and shall in no wise be cast out. The whole gospel is summed up in "
            "this verse: the love of God, the gift of the Son, and the great salvation set before all who believe.");
    tabs << commentaries;

    DemoFeature creeds;
    creeds.icon = u("shield_outlined");
    creeds.label = u("Creeds");
    creeds.author = u("Westminster Assembly");
    creeds.work = u("Shorter Catechism · Q.21");
    creeds.body = u("Q. Who is the only Redeemer of God's elect?\nA. The only Redeemer of God's elect is the Lord Jesus Christ, who, "
                    "being the eternal Son of God, became man.");
    // These records become extra cards after the tab's own, in this order. The last field is the
    // portrait, absent here, so this tab yields three cards.
    creeds.further = {
        {u("Westminster Assembly"), u("Confession of Faith · 8.1"),
            u("It pleased God, in his eternal purpose, to choose and ordain the Lord Jesus, his only-begotten Son, to be the Mediator "
              "between God and man."),
            std::nullopt},
        {u("Scots Confession"), u("1560 · Ch. 8, Election"),
            u("That same eternal God and Father, who of mere grace elected us in Christ Jesus his Son before the foundation of the "
              "world, appointed him to be our Head, our Brother, and great Bishop of our souls."),
            std::nullopt},
    };
    tabs << creeds;

    DemoFeature references;
    references.icon = u("link_rounded");
    references.label = u("References");
    // With an embed and no author, work or body, this tab's first card is named after its label
    // and has an empty text.
    references.embed = DemoEmbed::referenceMap;
    tabs << references;

    DemoFeature studies;
    studies.icon = u("auto_stories_outlined");
    studies.label = u("Studies");
    studies.author = u("The Love of God");
    studies.work = u("Study note · John 3");
    studies.body = u("In my \"Love of God\" study, John 3:16 anchors the whole arc — God's initiative (\"so loved\"), the costly gift "
                     "(\"his only begotten Son\"), and the response of faith (\"whosoever believeth\"). Linked on the study map to "
                     "Romans 5:8 and 1 John 4:9.");
    tabs << studies;

    DemoFeature hymns;
    hymns.icon = u("music_note_outlined");
    hymns.label = u("Hymns");
    hymns.author = u("William B. Tappan");
    hymns.work = u("'Tis Midnight · 1822");
    // The body stays empty because the embed takes its place; author and work still name the card.
    hymns.embed = DemoEmbed::hymn;
    tabs << hymns;

    DemoFeature letters;
    letters.icon = u("mail_outlined");
    letters.label = u("Letters");
    letters.author = u("George Whitefield");
    letters.work = u("The Method of Grace");
    letters.body = u("God so loved the world that he gave his Son — this is the foundation of all true holiness. It is the very ground "
                     "on which a sinner stands.");
    letters.further = {
        {u("John Wesley"), u("Letter to a Friend, 1738"),
            u("Here is the whole gospel in a word: God so loved the world — not a few, but the world — that he gave his Son. Free "
              "grace, free for all, is the very heart of it."),
            std::nullopt},
        {u("John Newton"), u("Letter XI"),
            u("What boundless love is here, that God should give his only Son for sinners such as we! Let this verse be your daily "
              "wonder and your sure ground of hope."),
            std::nullopt},
    };
    tabs << letters;

    DemoFeature analyze;
    analyze.icon = u("balance_outlined");
    analyze.label = u("Analyze");
    analyze.work = u("AI reading · senses of Scripture");
    analyze.embed = DemoEmbed::weights;
    tabs << analyze;

    DemoFeature topics;
    topics.icon = u("sell_outlined");
    topics.label = u("Topics");
    // The number is part of the text, so it has to be changed by hand when demoVerseTopics gains
    // or loses an entry.
    topics.work = u("4 topics on this verse");
    topics.embed = DemoEmbed::topics;
    tabs << topics;

    DemoFeature notes;
    // A note being written: the pen over lines.
    notes.icon = u("edit_note");
    notes.label = u("Notes");
    notes.author = u("Your note");
    notes.work = u("Saved to this verse");
    notes.body = u("\"Only Son\" (monogenēs) speaks to the uniqueness of Christ's sonship — worth comparing with John 1:14, \"glory as "
                   "of the only Son from the Father\".");
    tabs << notes;
    return tabs;
}

QList<DemoSourceRecord> demoSourceCards(const DemoFeature &feature)
{
    // The embed is not copied into the record, so whoever draws the first card must read it from
    // the feature itself. The label steps in only when the author is absent, not when it is an
    // empty string.
    QList<DemoSourceRecord> cards{DemoSourceRecord{feature.author.value_or(feature.label), feature.work, feature.body, feature.avatarUrl}};
    cards << feature.further;
    return cards;
}

QString demoSourceLine(const DemoSourceRecord &record)
{
    // A record without a work, such as the first card of the references tab, gives a null string
    // rather than a bare prefix.
    return record.work ? QStringLiteral("Source: ") + *record.work : QString();
}

const QList<DemoSense> &demoSenses()
{
    // The percentages are shares of one whole and add up to 100 (60 + 25 + 15), so changing one
    // means adjusting another.
    static const QList<DemoSense> senses{
        {QStringLiteral("Literal"), 60, Color::argb(0xFF3B82F6)},
        {QStringLiteral("Typological"), 25, Color::argb(0xFFF59E0B)},
        {QStringLiteral("Figurative"), 15, Color::argb(0xFFF97316)},
    };
    return senses;
}

const QStringList &demoVerseTopics()
{
    // Lowercase on purpose of lookup: all four are keys that demoTopicColor knows, and that lookup
    // is case-sensitive.
    static const QStringList topics{QStringLiteral("love"), QStringLiteral("atonement"), QStringLiteral("grace"), QStringLiteral("faith")};
    return topics;
}
