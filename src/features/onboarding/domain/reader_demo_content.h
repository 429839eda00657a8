#pragma once

#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>

// The constant content of the reader demo ("Everything connects"): John 3:16 as tappable
// tokens, the six words' lexicon entries with their renderings, the nine source tabs of
// the verse with their cards, and the rule of the word and verse scopes.

// --- Scope ----------------------------------------------------------------------------

enum class WordVerseScope { word, verse };

// What the demo shows: the scope and the last word chosen (kept in verse mode).
struct DemoScopeState
{
    WordVerseScope scope = WordVerseScope::word;
    QString key = QStringLiteral("world");

    bool operator==(const DemoScopeState &) const = default;
};

// A tap on a word: a keyed word opens its entry in word mode; any other word turns to
// verse mode keeping the last word.
DemoScopeState demoTapWord(const DemoScopeState &state, const std::optional<QString> &key);
// "Word": back to the last word. "Verse": the verse's sources. The active one changes
// nothing.
DemoScopeState demoTapWordSegment(const DemoScopeState &state);
DemoScopeState demoTapVerseSegment(const DemoScopeState &state);

// --- Verse ----------------------------------------------------------------------------

// One word of the verse as shown, with its lexicon key when it is underlined.
struct DemoVerseToken
{
    QString text;
    std::optional<QString> key;
};

// John 3:16 (KJV) in 25 tokens, six of them keyed.
const QList<DemoVerseToken> &demoVerseTokens();

// --- Lexicon --------------------------------------------------------------------------

struct DemoRendering
{
    Color colour;
    QString text;
    int count = 0;
};

struct DemoLexEntry
{
    QString key;
    QString word;
    QString lemma;
    QString transliteration;
    QString strongs;
    QString gloss;
    int occurrences = 0;
    QList<DemoRendering> renderings;
};

// The colour of rendering `index`, fixed by position.
Color demoRenderingColour(int index);
// The six entries in order: loved, world, begotten, son, believeth, life.
const QList<DemoLexEntry> &demoLexicon();
// The entry of `key`, or none.
const DemoLexEntry *demoLexEntry(const QString &key);
// A rendering bar's fill: its count over the largest count of its entry.
double demoRenderingFraction(int count, int largest);
// "The word \"<word>\" in John 3:16".
QString demoLexiconHeaderLine(const DemoLexEntry &entry);

// --- Source tabs ----------------------------------------------------------------------

// The live view a tab's first card carries instead of its body.
enum class DemoEmbed { none, referenceMap, hymn, weights, topics };

struct DemoSourceRecord
{
    QString name;
    std::optional<QString> work;
    QString body;
    std::optional<QString> avatarUrl;
};

struct DemoFeature
{
    QString icon;
    QString label;
    QString body;
    DemoEmbed embed = DemoEmbed::none;
    std::optional<QString> avatarUrl;
    std::optional<QString> author;
    std::optional<QString> work;
    QList<DemoSourceRecord> further;
};

// The nine tabs in grid order; the commentator's portrait under `storageBase`.
QList<DemoFeature> demoFeatures(const QString &storageBase);
// The tab's cards: the first made from the tab (its author, else its label), then the
// further ones.
QList<DemoSourceRecord> demoSourceCards(const DemoFeature &feature);
// "Source: " and the work.
QString demoSourceLine(const DemoSourceRecord &record);

// --- Weights and topics ---------------------------------------------------------------

struct DemoSense
{
    QString name;
    int percent = 0;
    Color colour;
};

const QList<DemoSense> &demoSenses();
// love, atonement, grace, faith.
const QStringList &demoVerseTopics();
