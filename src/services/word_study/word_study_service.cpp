/*
 * Answers a tap on a verse word with its Strong's number, lexicon entry and place in the verse. A
 * lookup takes one of three routes, chosen by translation: a Latin form lookup, a tagged text, or
 * a source verse parsed from USFM whose tokens are matched against the word. The USFM route goes
 * from the asset listing to a map of books per source, then to a parsed book, then to one verse.
 * Those steps share caches held by the service, which are emptied in part when asset packs change.
 * A quick result is published first, and a second future adds occurrences to a copy of it.
 */
#include "services/word_study/word_study_service.h"

#include "constants/bible_translations.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/lexicon_service.h"
#include "utils/background.h"

#include <algorithm>

namespace {

// A match counts as given only if its token carries a Strong's number. Without one the result is
// downgraded: an xSrc of "none" gives absent, anything else, including an empty xSrc, gives
// untagged.
WordAlignmentOutcome outcomeFor(const UsfmWordToken &token, WordAlignmentOutcome given)
{
    if (!token.strong.isEmpty()) {
        return given;
    }
    return token.xSrc == QLatin1String("none") ? WordAlignmentOutcome::absent : WordAlignmentOutcome::untagged;
}

} // namespace

QString wordAlignmentOutcomeText(WordAlignmentOutcome outcome)
{
    switch (outcome) {
    case WordAlignmentOutcome::exact:
        return QStringLiteral("WordAlignmentOutcome.exact");
    case WordAlignmentOutcome::stem:
        return QStringLiteral("WordAlignmentOutcome.stem");
    case WordAlignmentOutcome::absent:
        return QStringLiteral("WordAlignmentOutcome.absent");
    case WordAlignmentOutcome::untagged:
        return QStringLiteral("WordAlignmentOutcome.untagged");
    case WordAlignmentOutcome::noSource:
        return QStringLiteral("WordAlignmentOutcome.noSource");
    }
    // Reached only for a value outside the listed enumerators; the caller then gets a null string.
    return QString();
}

const QStringList &WordStudyService::vulgateTranslationIds()
{
    // Keep these in lower case: lookupFast lowercases the translation id before it searches the
    // list.
    static const QStringList ids
        = {QStringLiteral("vulgate"), QStringLiteral("vulgj"), QStringLiteral("vulgs"), QStringLiteral("vulgch"), QStringLiteral("vulgcc")};
    return ids;
}

WordStudyService &WordStudyService::instance()
{
    static WordStudyService service;
    return service;
}

WordStudyService::WordStudyService()
    : WordStudyService(WordStudyServiceDeps())
{ }

WordStudyService::WordStudyService(WordStudyServiceDeps deps)
    : m_deps(std::move(deps))
    , m_alive(std::make_shared<bool>(true))
{
    AssetPackChanges *changes = m_deps.packChanges ? m_deps.packChanges : &AssetPackChanges::instance();
    // Passing this as the context object ends the connection when the service is destroyed, so the
    // lambda cannot run on a dead service.
    connect(changes, &AssetPackChanges::changed, this, [this] { forgetEmptySources(); });
}

// readAndParse holds its own reference to this flag and reads it after its wait, so a parse that
// ends after the service is gone leaves the members alone.
WordStudyService::~WordStudyService()
{
    *m_alive = false;
}

// Only the listing and the empty book maps are dropped. A source that already has books keeps its
// map, and parsed books stay as they are.
void WordStudyService::forgetEmptySources()
{
    // A pack may have brought the files of a source that had none: list them again.
    m_sourceFiles.reset();
    for (auto it = m_bookMaps.begin(); it != m_bookMaps.end();) {
        // erase already returns the following iterator, so the loop must not advance a second time
        // after a removal.
        it = it->books.isEmpty() ? m_bookMaps.erase(it) : std::next(it);
    }
}

SharedFuture<QStringList> WordStudyService::sourceFiles()
{
    // All callers share one listing until forgetEmptySources resets it; the next call then starts
    // a new one.
    if (!m_sourceFiles) {
        m_sourceFiles = share(AssetPacks::listFiles(kSourcesPrefix, m_deps.assets));
    }
    return *m_sourceFiles;
}

// ---- Sources ----

Task<WordStudyService::SourceBookMap> WordStudyService::loadSourceBookAssetMap(QString sourceId)
{
    const auto cached = m_bookMaps.constFind(sourceId);
    if (cached != m_bookMaps.constEnd()) {
        co_return SourceBookMap(cached.value());
    }
    // Held by value because a pack change during the wait may reset m_sourceFiles.
    const SharedFuture<QStringList> listing = sourceFiles();
    const QStringList paths = co_await listing;
    // The closing slash keeps a source from claiming the files of another whose id merely begins
    // the same way: "abc/" does not match "abcd/".
    const QString prefix = kSourcesPrefix + sourceId + QLatin1Char('/');
    SourceBookMap map;
    for (const QString &path : paths) {
        if (!path.startsWith(prefix)) {
            continue;
        }
        const std::optional<QString> bookId = UsfmSource::bookIdForFileName(path);
        if (!bookId) {
            continue;
        }
        // A book keeps the place of its first file; the later file is the one read.
        if (!map.pathByBook.contains(*bookId)) {
            map.books.append(*bookId);
        }
        map.pathByBook.insert(*bookId, path);
    }
    // A map with no books is stored too, so a source without files is not searched again until
    // forgetEmptySources removes it.
    m_bookMaps.insert(sourceId, map);
    co_return map;
}

Task<ParsedUsfmFile> WordStudyService::loadParsedUsfm(QString assetPath)
{
    // m_parsed holds weak references: a book is found here only while something else, such as
    // m_keptBooks or a verse pointer, still owns it.
    if (ParsedUsfmFile held = m_parsed.value(assetPath).lock()) {
        co_return held;
    }
    auto inFlight = m_parsing.constFind(assetPath);
    if (inFlight == m_parsing.constEnd()) {
        SharedFuture<ParsedUsfmFile> parse = share(readAndParse(assetPath));
        // A parse that is already finished has run its own m_parsing.remove, so inserting it now
        // would leave an entry that nothing clears and that keeps the book in memory. Only a
        // pending parse is registered, for later callers to join.
        if (!parse.isReady()) {
            inFlight = m_parsing.insert(assetPath, parse);
        } else {
            co_return co_await parse;
        }
    }
    // Copied out of the hash before waiting, since readAndParse removes the entry when it finishes
    // and the iterator would then be invalid.
    const SharedFuture<ParsedUsfmFile> waiting = inFlight.value();
    co_return co_await waiting;
}

Task<ParsedUsfmFile> WordStudyService::readAndParse(QString assetPath)
{
    // The worker gets copies of the path and the asset pointer and never touches the service
    // itself.
    const AssetSource *assets = m_deps.assets;
    const std::shared_ptr<bool> alive = m_alive;
    // Read, decode and parse on the worker: the file's text never reaches the UI loop and
    // is dropped once parsed.
    std::function<ParsedUsfmFile()> work = [assetPath, assets]() -> ParsedUsfmFile {
        const QByteArray bytes = AssetPacks::readBytes(assetPath, assets);
        return std::make_shared<const QList<ParsedUsfmVerse>>(UsfmSource::parseUsfm(QString::fromUtf8(bytes)));
    };
    ParsedUsfmFile file;
    std::exception_ptr failure;
    try {
        auto parsing = runInBackground(std::move(work));
        file = co_await parsing;
    } catch (...) {
        // The exception is kept rather than passed on at once, so that the m_parsing entry is
        // removed on failure as well and a later call can try again.
        failure = std::current_exception();
    }
    // The service may have been destroyed during the wait. From here on members are used only if
    // the flag still holds; the result itself is returned either way.
    if (*alive) {
        m_parsing.remove(assetPath);
        if (!failure) {
            m_parsed.insert(assetPath, file);
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return file;
}

// Gives a null pointer both when the source has no file for the book and when the book lacks the
// verse; lookupFast turns either into an empty token list.
Task<ParsedUsfmVersePtr> WordStudyService::loadVerseFromSource(QString bookId, int chapter, QString sourceId, int verse)
{
    auto listing = loadSourceBookAssetMap(sourceId);
    const SourceBookMap map = co_await listing;
    const QString path = map.pathByBook.value(bookId);
    if (path.isEmpty()) {
        co_return ParsedUsfmVersePtr();
    }
    ParsedUsfmFile file;
    if (const ParsedUsfmFile *kept = m_keptBooks.find(path)) {
        file = *kept;
    } else {
        auto parsing = loadParsedUsfm(path);
        file = co_await parsing;
        // This strong reference keeps the weak entry in m_parsed usable after the caller has let
        // go of the verse.
        m_keptBooks.remember(path, file);
    }
    // A book's verses in file order, a few thousand at most: scanned in microseconds, so
    // no verse is cached apart from its book.
    for (const ParsedUsfmVerse &candidate : *file) {
        if (candidate.chapter == chapter && candidate.verse == verse) {
            // The pointer addresses the verse but shares ownership of the whole book, so the verse
            // stays valid even if the caches drop the book.
            co_return ParsedUsfmVersePtr(file, &candidate);
        }
    }
    co_return ParsedUsfmVersePtr();
}

// ---- Lookup and alignment ----

WordStudyService::AlignedToken WordStudyService::selectAlignedToken(
    const QString &normalizedWord, int occurrenceIndex, const QList<UsfmWordToken> &tokens)
{
    // No tokens means there was nothing to compare with, which is reported apart from absent,
    // where the verse was read but the word not found.
    if (tokens.isEmpty()) {
        return {WordAlignmentOutcome::noSource, -1};
    }
    QList<qsizetype> exact;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).normalized == normalizedWord) {
            exact.append(i);
        }
    }
    if (!exact.isEmpty()) {
        // occurrenceIndex counts from zero and is clamped to the matches found. With two exact
        // matches, index 5 picks the second and -1 the first.
        const qsizetype pick = exact.at(std::clamp<qsizetype>(occurrenceIndex, 0, exact.size() - 1));
        return {outcomeFor(tokens.at(pick), WordAlignmentOutcome::exact), pick};
    }
    // Stem matches ignore occurrenceIndex. The first one with a Strong's number wins; failing
    // that, the first one of all is returned, which outcomeFor then reports as absent or untagged.
    // So the stem outcome always comes with a number.
    qsizetype firstStem = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!stemMatch(tokens.at(i).normalized, normalizedWord)) {
            continue;
        }
        if (firstStem < 0) {
            firstStem = i;
        }
        if (!tokens.at(i).strong.isEmpty()) {
            return {outcomeFor(tokens.at(i), WordAlignmentOutcome::stem), i};
        }
    }
    if (firstStem < 0) {
        return {WordAlignmentOutcome::absent, -1};
    }
    return {outcomeFor(tokens.at(firstStem), WordAlignmentOutcome::stem), firstStem};
}

// One word must begin the other, be at least four characters long and differ by no more than
// three. "love" and "loveth" match (4 and 6), "son" and "sons" do not, as 3 is too short. Equal
// words are refused because selectAlignedToken has handled them as exact matches.
bool WordStudyService::stemMatch(const QString &a, const QString &b)
{
    if (a == b) {
        return false;
    }
    const QString &shorter = a.size() <= b.size() ? a : b;
    const QString &longer = a.size() <= b.size() ? b : a;
    return shorter.size() >= 4 && longer.size() <= shorter.size() + 3 && longer.startsWith(shorter);
}

QString WordStudyService::languageLabelForStrong(const std::optional<QString> &strongNumber)
{
    // The label depends only on the first letter: "G26" is Greek, "H430" is Hebrew, and any other
    // number is Original.
    if (!strongNumber || strongNumber->isEmpty()) {
        return QStringLiteral("Literal");
    }
    if (strongNumber->startsWith(QLatin1Char('G'))) {
        return QStringLiteral("Greek");
    }
    if (strongNumber->startsWith(QLatin1Char('H'))) {
        return QStringLiteral("Hebrew");
    }
    return QStringLiteral("Original");
}

std::optional<WordStudyVerseAlignment> WordStudyService::buildVerseAlignment(
    qsizetype chosen, const QString &sourceId, const QList<UsfmWordToken> &tokens)
{
    // selectAlignedToken signals no match with -1, which ends here as no alignment.
    if (chosen < 0 || chosen >= tokens.size()) {
        return std::nullopt;
    }
    const QString &strong = tokens.at(chosen).strong;
    QHash<QString, int> seen;
    QList<WordStudyAlignedVerseToken> aligned;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const UsfmWordToken &token = tokens.at(i);
        // Counted for every token, before the filter, so the number gives the place among equal
        // words in the verse. In "and the and" the last "and" gets 1 even if the first is not part
        // of the alignment.
        const int occurrence = seen[token.normalized]++;
        // Without a number only the chosen token itself belongs: equal tokens elsewhere in
        // the verse are other words.
        if (strong.isEmpty() ? i == chosen : token.strong == strong) {
            aligned.append(WordStudyAlignedVerseToken{token.normalized, occurrence});
        }
    }
    if (aligned.isEmpty()) {
        return std::nullopt;
    }
    return WordStudyVerseAlignment{sourceId, aligned};
}

// Both futures rest on one run of lookupFast: the full lookup waits for the shared quick result
// instead of searching again.
WordLookup WordStudyService::lookupWord(
    QString bookId, int chapter, QString word, int occurrenceIndex, QString translationId, int verse, QStringList preferredLexiconSourceIds)
{
    SharedFuture<WordStudyResult> fast
        = share(lookupFast(bookId, chapter, word, occurrenceIndex, translationId, verse, preferredLexiconSourceIds));
    SharedFuture<WordStudyResult> full = share(lookupFull(fast));
    return WordLookup{fast, full};
}

Task<WordStudyResult> WordStudyService::lookupFull(SharedFuture<WordStudyResult> fast)
{
    // Works on its own copy, so the enrichment does not alter the result that holders of the quick
    // future see.
    WordStudyResult result = co_await fast;
    auto enriching = enrichWithOccurrences(std::move(result));
    co_return co_await enriching;
}

Task<WordStudyResult> WordStudyService::lookupFast(
    QString bookId, int chapter, QString word, int occurrenceIndex, QString translationId, int verse, QStringList preferred)
{
    WordStudyResult result;
    result.word = word;
    result.normalizedWord = normalizeWord(word);
    result.sourceId = resolveWordStudySource(translationId);
    // A word with nothing left after normalizing would match no token, so it returns before any
    // source is read.
    if (result.normalizedWord.isEmpty()) {
        result.languageLabel = QStringLiteral("Literal");
        co_return result;
    }
    LexiconService &lexicon = m_deps.lexicon ? *m_deps.lexicon : LexiconService::instance();

    if (vulgateTranslationIds().contains(translationId.toLower())) {
        // The Latin lookup gets the word as written, not the normalized form, and the first entry
        // returned is used. No Strong's number or alignment is set on this route.
        auto asking = latin().lookupByForm(word);
        const QList<LexiconEntryRecord> entries = co_await asking;
        if (!entries.isEmpty()) {
            result.lexiconEntry = entries.first();
        }
        result.languageLabel = QStringLiteral("Latin");
        // Replaces the source resolved above, so all the Vulgate ids report the same one.
        result.sourceId = QStringLiteral("vulgate");
        co_return result;
    }

    // A tagged translation is settled here even when no number is found: the result then carries
    // the Literal label and does not go on to the USFM route.
    if (const std::optional<QString> tagged = TaggedTextService::sourceForTranslation(translationId)) {
        TaggedTextService &taggedText = m_deps.taggedText ? *m_deps.taggedText : TaggedTextService::instance();
        auto asking = taggedText.strongForWord(bookId, chapter, result.normalizedWord, occurrenceIndex, *tagged, translationId, verse);
        const std::optional<QString> strong = co_await asking;
        if (strong && !strong->isEmpty()) {
            result.strongNumber = strong;
            auto entry = lexicon.lookupByStrong(*strong, preferred);
            result.lexiconEntry = co_await entry;
        }
        result.languageLabel = languageLabelForStrong(result.strongNumber);
        result.hasStrongNumber = result.strongNumber.has_value();
        co_return result;
    }

    auto reading = loadVerseFromSource(bookId, chapter, result.sourceId, verse);
    const ParsedUsfmVersePtr sourceVerse = co_await reading;
    const QList<UsfmWordToken> tokens = sourceVerse ? sourceVerse->tokens : QList<UsfmWordToken>();
    const AlignedToken chosen = selectAlignedToken(result.normalizedWord, occurrenceIndex, tokens);
    result.alignment = buildVerseAlignment(chosen.index, result.sourceId, tokens);
    result.alignmentOutcome = chosen.outcome;
    // An index can be set although the outcome is absent or untagged. The token's xSrc is still
    // passed on in that case, but no number or entry.
    if (chosen.index >= 0) {
        // The reference stays valid across the lexicon wait below because tokens is a constant
        // local kept in the coroutine's frame.
        const UsfmWordToken &token = tokens.at(chosen.index);
        if (!token.strong.isEmpty()) {
            result.strongNumber = token.strong;
            auto entry = lexicon.lookupByStrong(token.strong, preferred);
            result.lexiconEntry = co_await entry;
        }
        if (chosen.outcome == WordAlignmentOutcome::stem) {
            result.stemMatchedWord = token.surface;
        }
        if (!token.xSrc.isEmpty()) {
            result.xSrc = token.xSrc;
        }
    }
    result.languageLabel = languageLabelForStrong(result.strongNumber);
    result.hasStrongNumber = result.strongNumber.has_value();
    co_return result;
}

// Maps each numbered word of the verse to its Strong's number. Outside the tagged route the key is
// the normalized word, a bar and its zero-based occurrence, and a verse that cannot be found gives
// an empty map.
Task<VerseAlignmentMap> WordStudyService::alignVerseTokens(QString bookId, int chapter, QString translationId, int verse)
{
    if (const std::optional<QString> tagged = TaggedTextService::sourceForTranslation(translationId)) {
        TaggedTextService &taggedText = m_deps.taggedText ? *m_deps.taggedText : TaggedTextService::instance();
        auto asking = taggedText.verseStrongMap(bookId, chapter, *tagged, translationId, verse);
        co_return co_await asking;
    }
    const QString sourceId = resolveWordStudySource(translationId);
    if (sourceId.isEmpty() || !hasWordStudy(translationId)) {
        co_return VerseAlignmentMap();
    }
    auto reading = loadVerseFromSource(bookId, chapter, sourceId, verse);
    const ParsedUsfmVersePtr sourceVerse = co_await reading;
    VerseAlignmentMap map;
    if (sourceVerse) {
        QHash<QString, int> seen;
        for (const UsfmWordToken &token : sourceVerse->tokens) {
            // Tokens without a number are counted as well, or later keys would shift: if the first
            // "and" has no number and the second has one, the only key is "and|1".
            const int occurrence = seen[token.normalized]++;
            if (!token.strong.isEmpty()) {
                map.insert(token.normalized + QLatin1Char('|') + QString::number(occurrence), token.strong);
            }
        }
    }
    co_return map;
}
