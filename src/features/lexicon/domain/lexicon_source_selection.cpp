/*
 * Covers which dictionary of a lexeme page is selected, and how its codes and ids are read.
 * LexiconSourceSelection tracks the choice while entry lists arrive, and the gender lookup reads a
 * noun's gender out of dictionary entries. normalizeStrongId gives Strong's ids one form, which
 * the dossier and the word-study route rely on before they look anything up. The dossier joins
 * corpus statistics with a dictionary entry, and either may be absent.
 */
#include "features/lexicon/domain/lexicon_source_selection.h"

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_dossier.h"
#include "services/word_study/lexicon_service.h"

#include "utils/clock.h"

#include <QRegularExpression>
#include <QSet>

// The opening time is taken here, once, and starts the settle window that apply measures against.
LexiconSourceSelection::LexiconSourceSelection(const Clock *clock)
    : m_clock(clock ? *clock : Clock::system())
    , m_openedAtUs(m_clock.nowUs())
{ }

// Takes in a new list of entries. The first list selects the wanted source if it is present, else
// the first entry; later lists can move the selection to their first entry while the page settles.
// An empty list changes nothing.
void LexiconSourceSelection::apply(const QList<LexiconEntryRecord> &entries, bool firstList, const std::optional<QString> &initialId)
{
    if (entries.isEmpty()) {
        return;
    }
    if (firstList) {
        if (initialId) {
            for (const LexiconEntryRecord &entry : entries) {
                if (entry.sourceId == *initialId) {
                    m_selectedId = *initialId;
                    return;
                }
            }
        }
        m_selectedId = entries.first().sourceId;
        return;
    }
    // A later list may move the selection only if the reader has not chosen, no extra is selected
    // and the window has not run out, so the page does not switch under someone reading.
    if (!m_manual && !m_selectedExtra && m_clock.nowUs() - m_openedAtUs <= kSettleWindowUs) {
        m_selectedId = entries.first().sourceId;
    }
}

// Finds the tab of the selection, with the extras numbered after the entries: with three entries,
// the second extra is 4. An extra that is gone falls back to the selected source, and a missing
// source to tab 0.
int LexiconSourceSelection::indexIn(const QList<LexiconEntryRecord> &entries, const QStringList &extras) const
{
    if (m_selectedExtra) {
        const int extra = int(extras.indexOf(*m_selectedExtra));
        if (extra >= 0) {
            return int(entries.size()) + extra;
        }
    }
    if (m_selectedId) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).sourceId == *m_selectedId) {
                return i;
            }
        }
    }
    return 0;
}

void LexiconSourceSelection::selectIndex(int index, const QList<LexiconEntryRecord> &entries, const QStringList &extras)
{
    // Set even for an index out of range, so any call ends the automatic reselection in apply.
    m_manual = true;
    if (index >= 0 && index < entries.size()) {
        m_selectedId = entries.at(index).sourceId;
        m_selectedExtra.reset();
        return;
    }
    // The reverse of the numbering in indexIn: index 4 with three entries is extra 1. The selected
    // source is left as it was, so indexIn can return to it if the extra disappears.
    const int extra = index - int(entries.size());
    if (extra >= 0 && extra < extras.size()) {
        m_selectedExtra = extras.at(extra);
    } else {
        m_selectedExtra.reset();
    }
}

namespace LexicalGenderLookup {

// Asks the "hebrew-bdb" definition first and turns to the morphology code of "hebrew-primary" only
// when the definition names no gender. A head with both genders ends the search with no answer, so
// the code cannot overrule it. The first entry of each source counts.
std::optional<LexicalGender> fromEntries(const QList<LexiconEntryRecord> &entries)
{
    const LexiconEntryRecord *bdb = nullptr;
    const LexiconEntryRecord *primary = nullptr;
    for (const LexiconEntryRecord &entry : entries) {
        if (!bdb && entry.sourceId == QLatin1String("hebrew-bdb")) {
            bdb = &entry;
        }
        if (!primary && entry.sourceId == QLatin1String("hebrew-primary")) {
            primary = &entry;
        }
    }
    switch (bdbHead(bdb ? bdb->definition : std::nullopt)) {
    case BdbHeadGender::masculine:
        return LexicalGender::masculine;
    case BdbHeadGender::feminine:
        return LexicalGender::feminine;
    case BdbHeadGender::both:
        return std::nullopt;
    case BdbHeadGender::none:
        break;
    }
    return primary ? fromTbesh(primary->morphology) : std::nullopt;
}

// Reads the gender from the opening of a definition by collecting the letters "m" and "f" that
// follow a noun marker. "n.m. & f." yields "m" from the marker and "f" from the joined part, so
// the result is both.
BdbHeadGender bdbHead(const std::optional<QString> &definition)
{
    if (!definition || definition->isEmpty()) {
        return BdbHeadGender::none;
    }
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression marker(QStringLiteral(R"(\bn\.\s*\[?\s*(m|f)\b)"));
    static const QRegularExpression second(QStringLiteral(R"((?:&|\bet\b|\band\b|,)\s*(?:\([^)]*\)\s*)?\[?(m|f)\.)"));
    QString text = *definition;
    // Tags go before the text is cut, so markup neither uses up the 160 characters nor separates
    // "n." from its letter. The ampersand is decoded because the joining pattern looks for a bare
    // "&".
    text.remove(tag);
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    const QString head = text.left(160);
    QSet<QString> letters;
    QRegularExpressionMatchIterator it = marker.globalMatch(head);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        letters.insert(match.captured(1));
        // Looks just 30 characters past the marker, so a letter further on is not taken for a
        // second gender.
        const QRegularExpressionMatch joined = second.match(head.mid(match.capturedEnd(), 30));
        if (joined.hasMatch()) {
            letters.insert(joined.captured(1));
        }
    }
    if (letters.isEmpty()) {
        return BdbHeadGender::none;
    }
    // The patterns capture nothing but "m" and "f", so two members mean both genders.
    if (letters.size() == 2) {
        return BdbHeadGender::both;
    }
    return letters.contains(QStringLiteral("m")) ? BdbHeadGender::masculine : BdbHeadGender::feminine;
}

// Reads a code such as "H:N-M" as masculine and "H:N-F" as feminine. The code has to start with H
// or A, a colon and a lone N, and the gender has to be a whole part between hyphens or at the end.
// A missing code acts like an empty one and gives none.
std::optional<LexicalGender> fromTbesh(const std::optional<QString> &code)
{
    const QString upper = code.value_or(QString()).trimmed().toUpper();
    static const QRegularExpression noun(QStringLiteral("^[HA]:N(-|$)"));
    static const QRegularExpression masculine(QStringLiteral("-M(-|$)"));
    static const QRegularExpression feminine(QStringLiteral("-F(-|$)"));
    if (!noun.match(upper).hasMatch() || upper.contains(QLatin1String("M/F")) || upper.contains(QLatin1String("F/M"))) {
        return std::nullopt;
    }
    if (masculine.match(upper).hasMatch()) {
        return LexicalGender::masculine;
    }
    if (feminine.match(upper).hasMatch()) {
        return LexicalGender::feminine;
    }
    return std::nullopt;
}

} // namespace LexicalGenderLookup

// Gives an id one form: a capital prefix and at least four digits. "g846", " G 0846" and "846"
// with fallback "G" all give "G0846". An id without digits, with a second letter or with any other
// character gives an empty string, which callers take as not an id.
QString normalizeStrongId(const QString &raw, QChar fallbackPrefix)
{
    // One pass without a pattern: every Strong's id a page shows or a tagged word carries
    // comes through here.
    QChar prefix;
    int digits = 0;
    qint64 value = 0;
    for (const QChar c : raw) {
        if (c.isSpace()) {
            continue;
        }
        const QChar upper = c.toUpper();
        // The prefix is accepted once and before the first digit; a later letter reaches the digit
        // test and is refused.
        if (digits == 0 && prefix.isNull() && (upper == QLatin1Char('G') || upper == QLatin1Char('H'))) {
            prefix = upper;
            continue;
        }
        // Leading zeros count as digits too, so "G000846" has six and is refused. The limit also
        // keeps the value far from overflow.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || ++digits > 5) {
            return QString();
        }
        value = value * 10 + (c.unicode() - '0');
    }
    if (digits == 0) {
        return QString();
    }
    // Padding does not cut, so a five-digit number keeps all its digits.
    return (prefix.isNull() ? fallbackPrefix.toUpper() : prefix) + QString::number(value).rightJustified(4, QLatin1Char('0'));
}

namespace LexiconExplorerService {

// Drops leading zeros for display: "G0846" becomes "G846", and "G0000" keeps one digit as "G0".
// Text of another form, a lower-case prefix included, is returned unchanged.
QString displayStrong(const QString &strongNumber)
{
    // Anchored at the very end: "$" alone would also take a text ending in a line break.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("([GH])0*([0-9]+)")));
    const QRegularExpressionMatch match = form.match(strongNumber);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : strongNumber;
}

QString normalizeStrong(const QString &strongNumber, QChar fallbackPrefix)
{
    return normalizeStrongId(strongNumber, fallbackPrefix);
}

Task<LexemeDossier> dossier(QString strongNumber, QStringList preferredSourceIds, LexemeDossierSources sources)
{
    const QString normal = normalizeStrong(strongNumber);
    if (normal.isEmpty()) {
        // An id that cannot be read keeps its raw text and skips both the index and the
        // dictionaries.
        co_return LexemeDossier{strongNumber, std::nullopt, std::nullopt};
    }
    auto indexing = sources.index ? sources.index() : LexemeIndex::load();
    const std::shared_ptr<const LexemeIndex> index = co_await indexing;
    // Without an index or a matching corpus the statistics stay empty, but the dictionary entry is
    // still looked up.
    const LexemeCorpus *corpus = index ? index->corpusFor(normal) : nullptr;
    const std::optional<LexemeRecord> record = corpus ? corpus->record(normal) : std::nullopt;
    LexiconService &lexicons = sources.lexicons ? *sources.lexicons : LexiconService::instance();
    auto looking = lexicons.lookupByStrong(normal, preferredSourceIds);
    std::optional<LexiconEntryRecord> entry = co_await looking;
    std::optional<LexemeStats> stats;
    if (corpus && record) {
        stats = LexemeStats::from(*corpus, *record);
    }
    co_return LexemeDossier{normal, std::move(entry), std::move(stats)};
}

// Returns the normalised id as the route, or none for Latin, a missing number or one that cannot
// be read.
std::optional<QString> routeForWordStudy(bool latin, const std::optional<QString> &strongNumber)
{
    if (latin || !strongNumber) {
        return std::nullopt;
    }
    const QString key = normalizeStrong(*strongNumber);
    return key.isEmpty() ? std::nullopt : std::optional<QString>(key);
}

} // namespace LexiconExplorerService

namespace GreekEditions {

// Compares the source id without regard to case; a source that is not listed has no value.
std::optional<int> behind(const QString &sourceId)
{
    const QString id = sourceId.toLower();
    if (id == QLatin1String("kjv")) {
        return 64;
    }
    if (id == QLatin1String("web")) {
        return 128;
    }
    if (id == QLatin1String("bsb")) {
        return 1;
    }
    return std::nullopt;
}

} // namespace GreekEditions

// Returns the label of the first test that fits, so the order of the tests counts; an empty or
// unknown code gives an empty label.
QString shortPosLabel(const std::optional<QString> &code)
{
    const QString upper = code.value_or(QString()).toUpper();
    if (upper.isEmpty()) {
        return QString();
    }
    if (upper.contains(QLatin1String("N-"))) {
        return QStringLiteral("n.");
    }
    if (upper.contains(QLatin1String(":V"))) {
        return QStringLiteral("v.");
    }
    // An adverb code such as "G:ADV" also contains ":A", so it has to be ruled out here to reach
    // its own test below.
    if (upper.contains(QLatin1String(":A")) && !upper.contains(QLatin1String("ADV"))) {
        return QStringLiteral("adj.");
    }
    if (upper.contains(QLatin1String("ADV"))) {
        return QStringLiteral("adv.");
    }
    if (upper.contains(QLatin1String(":PREP"))) {
        return QStringLiteral("prep.");
    }
    if (upper.contains(QLatin1String("CONJ"))) {
        return QStringLiteral("conj.");
    }
    return QString();
}
