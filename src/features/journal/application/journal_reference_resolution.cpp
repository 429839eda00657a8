/*
 * Links a journal entry's citations, topics and lexemes to letters, study topics and lexicon
 * lemmas. Citations go through CitationLetterIndex, which compares author tokens first and reads
 * titles only for letters by a matching author. Topics are compared as sets of significant words,
 * and lexemes by looking the word up and choosing a lemma that fits the language. Topics and
 * lexemes without a match stay in the result with an empty match, so results keep the order and
 * count of the input.
 */
#include "features/journal/application/journal_reference_resolution.h"

#include "features/lexicon/application/lexicon_finder_service.h"

#include <QUrl>

namespace {

// Encoding covers "/" as well, so an id stays one segment of the route: "a/b" becomes "a%2Fb".
QString journalRouteSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// ASCII whitespace, as "\\s" matches it in the patterns the names are split and read with.
bool journalAsciiSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// The digits of the first "(?:letter|epistle)\s+(\d+)" in a normalised text, found by a
// scan: every citation walks every letter, so this runs thousands of times a build.
std::optional<QString> journalLetterNumber(QStringView text)
{
    const qsizetype size = text.size();
    // A keyword without whitespace and digits after it does not end the search: "letter to epistle
    // 12" fails at "letter" and gives "12" from "epistle". No word boundary is asked for, so
    // "newsletter 5" gives "5". The digits stay text, so "07" and "7" are different numbers.
    for (qsizetype pos = 0; pos < size; ++pos) {
        qsizetype at = -1;
        if (text.sliced(pos).startsWith(u"letter")) {
            at = pos + 6;
        } else if (text.sliced(pos).startsWith(u"epistle")) {
            at = pos + 7;
        } else {
            continue;
        }
        const qsizetype spaces = at;
        while (at < size && journalAsciiSpace(text[at].unicode())) {
            ++at;
        }
        if (at == spaces) {
            continue;
        }
        const qsizetype digits = at;
        while (at < size && text[at].unicode() >= u'0' && text[at].unicode() <= u'9') {
            ++at;
        }
        if (at > digits) {
            return text.sliced(digits, at - digits).toString();
        }
    }
    return std::nullopt;
}

bool journalContainsAll(const QStringList &haystack, const QStringList &needles)
{
    // Empty `needles` give true, so callers must deal with empty lists themselves. For two lists
    // of equal size without duplicates, true means that they hold the same words.
    for (const QString &needle : needles) {
        if (!haystack.contains(needle)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The link lives until the program ends, so the returned reference stays valid.
const CitationLink &CitationLink::none()
{
    static const CitationLink link;
    return link;
}

std::optional<QString> ResolvedJournalTopic::route() const
{
    if (!match) {
        return std::nullopt;
    }
    return QStringLiteral("/topics/") + journalRouteSegment(match->id);
}

std::optional<QString> ResolvedJournalLexeme::route() const
{
    if (!lemma) {
        return std::nullopt;
    }
    return QStringLiteral("/lexicon/") + journalRouteSegment(lemma->id);
}

QString _norm(const QString &text)
{
    // Characters are replaced one for one and runs of spaces are kept: "St. Paul" becomes "st
    // paul" with two spaces. Texts compared with each other must therefore both pass through here.
    QString out = text.toLower();
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        const bool keep = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || ch.isSpace();
        if (!keep) {
            ch = QLatin1Char(' ');
        }
    }
    return out;
}

QStringList _nameTokens(const QString &text)
{
    // The normalised text split at runs of whitespace, written as one scan: after `_norm`
    // only a–z, 0–9 and whitespace remain, and only ASCII whitespace separates.
    const QString lower = text.toLower();
    QStringList tokens;
    QString token;
    auto close = [&] {
        // Tokens of one or two characters and repeats are dropped, so "John of Avila" gives "john"
        // and "avila". A name made only of initials gives no tokens at all.
        if (token.size() > 2 && !tokens.contains(token)) {
            tokens.append(token);
        }
        token.clear();
    };
    for (const QChar ch : lower) {
        const char16_t c = ch.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || (ch.isSpace() && !journalAsciiSpace(c))) {
            token.append(ch);
        } else {
            close();
        }
    }
    close();
    return tokens;
}

bool _tokensAlike(const QString &a, const QString &b)
{
    if (a == b) {
        return true;
    }
    // "augustine" and "augustinus" share "augus" and count as alike; "john" and "johnson" do not,
    // because "john" is shorter than five letters.
    return a.size() >= 5 && b.size() >= 5 && QStringView(a).left(5) == QStringView(b).left(5);
}

bool _sameAuthor(const QStringList &a, const QStringList &b)
{
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    // The order of arguments matters: "paul" against "paul apostle" matches here, but the reverse
    // fails both this test and the size check below.
    if (journalContainsAll(b, a)) {
        return true;
    }
    if (a.size() != b.size()) {
        return false;
    }
    // Each token of `b` can be used once. Being alike splits tokens into separate groups, by
    // equality or by the first five letters, so taking the first free partner cannot block a
    // pairing that another choice would allow.
    QList<bool> paired(b.size(), false);
    for (const QString &token : a) {
        bool found = false;
        for (qsizetype i = 0; i < b.size(); ++i) {
            if (!paired[i] && _tokensAlike(token, b[i])) {
                paired[i] = true;
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// `m_read` is sized from `m_letters`, as the parameter has been moved from; members initialise in
// declaration order, so `m_letters` must be declared first. Letters, cached reads and folded
// authors share one index.
CitationLetterIndex::CitationLetterIndex(QList<Letter> letters)
    : m_letters(std::move(letters))
    , m_read(m_letters.size())
{
    // Folded once: the probe below compares every author with every citation's writer.
    m_foldedAuthors.reserve(m_letters.size());
    for (const Letter &letter : m_letters) {
        m_foldedAuthors.append(letter.author.toCaseFolded());
    }
}

const CitationLetterIndex::Read &CitationLetterIndex::read(qsizetype i, bool titles) const
{
    // Fills the cache on first use, even though the method is const, so concurrent calls on one
    // index need a lock around them.
    Read &read = m_read[i];
    const Letter &letter = m_letters.at(i);
    if (!read.tokens) {
        read.tokens = _nameTokens(letter.author);
    }
    // `title` stands for all three title fields: they must be set together, or a later call would
    // take unset ones as read.
    if (titles && !read.title) {
        read.title = _norm(letter.title).trimmed();
        read.shortTitle = _norm(letter.shortTitle.value_or(QString())).trimmed();
        read.number = journalLetterNumber(*read.title + QLatin1Char(' ') + read.shortTitle);
    }
    return read;
}

// Tries for a letter first, then for an author. Among letters by a matching author, the first in
// list order whose title or number fits ends the search. Otherwise the link is to a letter whose
// author has exactly the citation's tokens, then to the first with a matching author, else none.
CitationLink CitationLetterIndex::resolve(const JournalCitation &citation) const
{
    const QStringList citationTokens = _nameTokens(citation.author);
    if (citationTokens.isEmpty()) {
        return CitationLink::none();
    }
    const QString work = _norm(citation.work).trimmed();
    const std::optional<QString> number = work.isEmpty() ? std::nullopt : journalLetterNumber(work);

    // Any author that names the citation's writer holds the first token's first five
    // letters (or the whole of a shorter one) as they stand: an author without them is
    // passed over before it is normalised, which leaves the answer as it was.
    const QString probe = citationTokens.first().left(5).toCaseFolded();

    const Letter *exactAuthor = nullptr;
    const Letter *firstSameAuthor = nullptr;
    for (qsizetype i = 0; i < m_letters.size(); ++i) {
        const Letter &letter = m_letters.at(i);
        if (!m_foldedAuthors.at(i).contains(probe)) {
            continue;
        }
        const QStringList &letterTokens = *read(i, false).tokens;
        if (!_sameAuthor(citationTokens, letterTokens)) {
            continue;
        }
        if (!exactAuthor && citationTokens.size() == letterTokens.size() && journalContainsAll(letterTokens, citationTokens)) {
            exactAuthor = &letter;
        }
        if (!firstSameAuthor) {
            firstSameAuthor = &letter;
        }
        // Without a work only the author can be linked, so the titles are left unread.
        if (work.isEmpty()) {
            continue;
        }
        const Read &titles = read(i, true);
        if (titles.title->contains(work) || titles.shortTitle.contains(work)) {
            return CitationLink{CitationLinkKind::letter, letter};
        }
        // `number` must be tested first, because two empty optionals compare equal and would link
        // letters that have no number. "Letter 12" finds a letter titled "Epistle 12" here,
        // although neither title contains the other.
        if (number && titles.number == number) {
            return CitationLink{CitationLinkKind::letter, letter};
        }
    }
    if (exactAuthor) {
        return CitationLink{CitationLinkKind::author, *exactAuthor};
    }
    if (firstSameAuthor) {
        return CitationLink{CitationLinkKind::author, *firstSameAuthor};
    }
    return CitationLink::none();
}

// Copies the list and builds a new index on each call; for many citations, one shared
// CitationLetterIndex reuses the cached reads.
CitationLink resolveCitationLink(const JournalCitation &citation, const QList<Letter> &letters)
{
    return CitationLetterIndex(letters).resolve(citation);
}

QStringList _significantWords(const QString &text)
{
    static const QStringList skipped = {QStringLiteral("the"), QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("of"),
        QStringLiteral("with"), QStringLiteral("in")};
    QString cleaned = text.toLower();
    for (QChar &ch : cleaned) {
        const char16_t c = ch.unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ')) {
            ch = QLatin1Char(' ');
        }
    }
    QStringList words;
    for (QString piece : cleaned.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Skipped words are tested before the final "s" is cut.
        if (skipped.contains(piece)) {
            continue;
        }
        // A plain cut, not a true singular: "prayers" becomes "prayer", but "jesus" becomes
        // "jesu". Matching still works because journal topics and study topics both pass through
        // here.
        if (piece.endsWith(QLatin1Char('s'))) {
            piece.chop(1);
        }
        if (!words.contains(piece)) {
            words.append(piece);
        }
    }
    return words;
}

// An exact word set wins at once. Otherwise an entry qualifies when its words contain all of the
// topic's or the topic's contain all of the entry's, and the entry with the most words wins; a tie
// keeps the earlier one. For "prayer", "fasting" and "joy", the entry "prayer", "fasting" beats
// the entry "prayer".
std::optional<Topic> matchFor(const QStringList &words, const QList<JournalTopicIndexEntry> &index)
{
    if (words.isEmpty()) {
        return std::nullopt;
    }
    const JournalTopicIndexEntry *best = nullptr;
    qsizetype bestCount = 0;
    bool bestExact = false;
    for (const JournalTopicIndexEntry &entry : index) {
        if (bestExact) {
            break;
        }
        const bool coversWords = journalContainsAll(entry.words, words);
        const bool exact = entry.words.size() == words.size() && coversWords;
        const bool candidate = exact || coversWords || journalContainsAll(words, entry.words);
        if (!candidate) {
            continue;
        }
        if (exact) {
            best = &entry;
            bestCount = entry.words.size();
            bestExact = true;
        } else if (entry.words.size() > bestCount) {
            best = &entry;
            bestCount = entry.words.size();
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return best->topic;
}

QList<ResolvedJournalTopic> resolveJournalTopics(const QList<JournalTopic> &topics, const QList<Topic> &studyTopics)
{
    QList<JournalTopicIndexEntry> index;
    index.reserve(studyTopics.size());
    for (const Topic &topic : studyTopics) {
        // Names without significant words are left out of the index, since an empty set would
        // count as contained in every topic.
        QStringList words = _significantWords(topic.name);
        if (!words.isEmpty()) {
            index.append(JournalTopicIndexEntry{topic, std::move(words)});
        }
    }
    QList<ResolvedJournalTopic> resolved;
    resolved.reserve(topics.size());
    for (const JournalTopic &topic : topics) {
        resolved.append(ResolvedJournalTopic{topic, matchFor(_significantWords(topic.topic), index)});
    }
    return resolved;
}

std::optional<FinderLemma> _resolve(const JournalLexeme &lexeme, const QList<FinderLemma> &lemmas)
{
    // Needed before `first()` below, which requires a non-empty list.
    if (lemmas.isEmpty()) {
        return std::nullopt;
    }
    switch (lexeme.language) {
    case LexemeLanguage::unknown:
        return lemmas.first();
    case LexemeLanguage::greek:
        for (const FinderLemma &lemma : lemmas) {
            // An id starting with "H" marks a Hebrew or Aramaic lemma and any other id counts as
            // Greek. The finder's order decides between several that fit; if none fits, there is
            // no fallback to the other language.
            if (!lemma.id.startsWith(QLatin1Char('H'))) {
                return lemma;
            }
        }
        return std::nullopt;
    case LexemeLanguage::hebrew:
    case LexemeLanguage::aramaic:
        for (const FinderLemma &lemma : lemmas) {
            if (lemma.id.startsWith(QLatin1Char('H'))) {
                return lemma;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The parameters are taken by value so that the coroutine holds them itself while it is suspended;
// references could outlive the caller's objects. An empty finder is replaced by the lexicon
// service.
Task<QList<ResolvedJournalLexeme>> resolveJournalLexemes(QList<JournalLexeme> lexemes, JournalLemmaFinder finder)
{
    if (!finder) {
        finder = [](QString word) { return LexiconFinderService::instance().original(std::move(word)); };
    }
    QList<ResolvedJournalLexeme> resolved;
    resolved.reserve(lexemes.size());
    for (const JournalLexeme &lexeme : lexemes) {
        auto looking = finder(lexeme.word);
        // Lookups run one after another, each awaited before the next starts, which keeps the
        // results in the order of `lexemes`.
        const QList<FinderLemma> lemmas = co_await looking;
        resolved.append(ResolvedJournalLexeme{lexeme, _resolve(lexeme, lemmas)});
    }
    co_return resolved;
}
