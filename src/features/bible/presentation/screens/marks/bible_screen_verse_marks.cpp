// The reader's marks on the verse words: selection and its pulse, the decorations a verse
// is built with, and saving and removing marks from the editor.

#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/presentation/screens/bible_screen_state_updates.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_mark_decorations.h"
#include "shared/verse_text/verse_tokens.h"
#include "utils/animation_controller.h"

#include <QPointer>

#include <algorithm>

namespace {

// Book "gen", chapter 1, verse 11 gives "gen:1:11"; the colons keep it apart from chapter 11,
// verse 1, "gen:11:1".
QString verseKey(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

} // namespace

// A verse's tokens as built. It lives as long as a pointer from noteBuiltVerse() is held, since
// m_visible keeps only weak references.
struct BibleScreenVerseMarks::VisibleVerse
{
    QList<VerseMarkToken> tokens;
};

BibleScreenVerseMarks::BibleScreenVerseMarks(
    BibleScreenStateUpdates &reader, BibleStudyStore &study, TickerProvider &ticker, BibleTelemetry &telemetry)
    : m_reader(reader)
    , m_study(study)
    , m_ticker(ticker)
    , m_telemetry(telemetry)
{
    // Decorations are computed from the store's marks, so every store change moves the revision
    // on.
    connect(&m_study, &BibleStudyStore::changed, this, [this] { bump(); });
}

BibleScreenVerseMarks::~BibleScreenVerseMarks() = default;

void BibleScreenVerseMarks::bump()
{
    ++m_revision;
    Q_EMIT changed();
}

void BibleScreenVerseMarks::setSelectedMark(const std::optional<QString> &id)
{
    if (id == m_selectedMarkId) {
        return;
    }
    m_reader.updateState([this, id] {
        m_selectedMarkId = id;
        // A previewed motion belongs to the mark it was tried on, so a change of selection drops
        // it.
        m_motionPreview.reset();
        ++m_revision;
    });
    if (!id) {
        if (m_pulse) {
            // The controller is stopped but kept, and the next selection starts it again.
            m_pulse->stop();
        }
        return;
    }
    if (!m_pulse) {
        m_pulse = std::make_unique<AnimationController>(m_ticker, std::chrono::milliseconds(kPulseMs));
    }
    m_pulse->repeat();
}

std::optional<Markup> BibleScreenVerseMarks::markToEditForVerse(
    const QString &bookId, int chapter, const std::optional<Markup> &mark, int verse) const
{
    // The leading :: is needed: the bare name would find this member, not the free function.
    return ::markToEditForVerse(m_study.getReaderMarksForChapter(bookId, chapter), mark, verse);
}

void BibleScreenVerseMarks::selectMarkCoveringVerse(const QString &bookId, int chapter, const std::optional<Markup> &mark, int verse)
{
    // When no mark is found, the present selection stays.
    if (const std::optional<Markup> found = markToEditForVerse(bookId, chapter, mark, verse)) {
        setSelectedMark(found->id);
    }
}

void BibleScreenVerseMarks::recordChapterVerseCount(const QString &bookId, int chapter, int count)
{
    // Moves the revision only when record() reports true, and neither emits changed() nor asks the
    // reader for an update.
    if (m_counts.record(bookId, chapter, count)) {
        ++m_revision;
    }
}

int BibleScreenVerseMarks::chapterVerseCountFor(const QString &bookId, int chapter) const
{
    return m_counts.countFor(bookId, chapter);
}

// Reads the theme and the selection afresh on each call, so a look kept across a change of either
// is out of date.
VerseMarkLook BibleScreenVerseMarks::look() const
{
    VerseMarkLook look;
    look.washOpacity = markWashOpacity(AppColors::isDark());
    look.selectedMarkId = m_selectedMarkId;
    look.motionPreview = m_motionPreview;
    look.background = AppColors::background();
    return look;
}

QMap<int, VerseMarkDecoration> BibleScreenVerseMarks::verseMarkDecorations(const QString &bookId, int chapter,
    const QList<VerseMarkToken> &tokens, const QString &translationId, int verse, const VerseMarkMetricsSource &metrics) const
{
    const QList<Markup> marks = m_study.getReaderMarksForChapter(bookId, chapter);
    if (marks.isEmpty()) {
        return {};
    }
    // The scope points at the local marks and the caller's tokens, so it must not outlive this
    // call.
    VerseMarkScope scope{&marks, translationId, verse, chapterVerseCountFor(bookId, chapter), &tokens};
    return ::verseMarkDecorations(scope, look(), metrics);
}

QList<Markup> BibleScreenVerseMarks::marksAtToken(
    const QString &bookId, int chapter, int tokenIndex, const QList<VerseMarkToken> &tokens, const QString &translationId, int verse) const
{
    const QList<Markup> marks = m_study.getReaderMarksForChapter(bookId, chapter);
    VerseMarkScope scope{&marks, translationId, verse, chapterVerseCountFor(bookId, chapter), &tokens};
    return ::marksAtToken(scope, look(), tokenIndex);
}

std::shared_ptr<const void> BibleScreenVerseMarks::noteBuiltVerse(
    const QString &bookId, int chapter, int verse, QList<VerseMarkToken> tokens)
{
    auto built = std::make_shared<const VisibleVerse>(VisibleVerse{std::move(tokens)});
    // Building a verse again replaces its entry: lookups then follow the newer build, even if the
    // older pointer is still held.
    m_visible.insert(verseKey(bookId, chapter, verse), built);
    return built;
}

void BibleScreenVerseMarks::forgetReleasedVerses()
{
    // Expired entries already count as not visible in visibleTokens(); removing them only keeps
    // the hash from growing as the reader scrolls.
    m_visible.removeIf([](QHash<QString, std::weak_ptr<const VisibleVerse>>::iterator entry) { return entry->expired(); });
}

std::optional<QList<VerseMarkToken>> BibleScreenVerseMarks::visibleTokens(const QString &bookId, int chapter, int verse) const
{
    const auto found = m_visible.constFind(verseKey(bookId, chapter, verse));
    if (found == m_visible.constEnd()) {
        return std::nullopt;
    }
    if (const std::shared_ptr<const VisibleVerse> built = found->lock()) {
        return built->tokens;
    }
    return std::nullopt;
}

// None means the verse is not on screen, 0 that it is there without words; buildMarkSelection()
// refuses both.
std::optional<int> BibleScreenVerseMarks::renderedWordCount(const QString &bookId, int chapter, int verse) const
{
    const std::optional<QList<VerseMarkToken>> tokens = visibleTokens(bookId, chapter, verse);
    if (!tokens) {
        return std::nullopt;
    }
    return int(std::count_if(tokens->begin(), tokens->end(), [](const VerseMarkToken &token) { return token.isWord; }));
}

std::optional<int> BibleScreenVerseMarks::wordIndexForToken(const QString &bookId, int chapter, int tokenIndex, int verse) const
{
    const std::optional<QList<VerseMarkToken>> tokens = visibleTokens(bookId, chapter, verse);
    if (!tokens || tokenIndex < 0 || tokenIndex >= tokens->size() || !tokens->at(tokenIndex).isWord) {
        return std::nullopt;
    }
    // Counts the words before the token. With isWord flags true, false, true, false, true, token 4
    // has two words before it and is word 2; token 3 is no word and gives none.
    return int(std::count_if(tokens->begin(), tokens->begin() + tokenIndex, [](const VerseMarkToken &token) { return token.isWord; }));
}

// The start word applies to the first verse and the end word to the last; verses between are taken
// whole. For verses 1 to 3 with start 4 and end 1, that is verse 1 from word 4 on, all of verse 2,
// and words 0 and 1 of verse 3. Verses that are not on screen or have no words are skipped, so the
// quote can be shorter than the range.
QString BibleScreenVerseMarks::markQuoteFor(
    const QString &bookId, int chapter, std::optional<int> endWord, std::optional<int> startWord, int lastVerse, int firstVerse) const
{
    QStringList pieces;
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        const std::optional<QList<VerseMarkToken>> tokens = visibleTokens(bookId, chapter, verse);
        if (!tokens) {
            continue;
        }
        const QList<int> words = wordTokensOf(*tokens);
        if (words.isEmpty()) {
            continue;
        }
        const int count = int(words.size());
        const int first = verse == firstVerse ? startWord.value_or(0) : 0;
        if (first < 0 || first >= count) {
            continue;
        }
        // The check above keeps first within the verse, which std::clamp needs for its bounds to
        // be in order. An end before the start in the same verse gives one word: start 3, end 1 of
        // 5 words makes last 3.
        const int last = std::clamp(verse == lastVerse ? endWord.value_or(count - 1) : count - 1, first, count - 1);
        const int end = markEndTokenIndex([&tokens](int i) { return tokens->at(i).isWord; }, words[last],
            [&tokens](int i) { return tokens->at(i).text; }, int(tokens->size()));
        QString piece;
        // Walks tokens, not words, so the spacing and punctuation between the words stay in the
        // quote.
        for (int i = words[first]; i <= end; ++i) {
            piece += tokens->at(i).text;
        }
        pieces.append(piece.trimmed());
    }
    return pieces.join(QLatin1Char(' '));
}

std::optional<TextSelection> BibleScreenVerseMarks::buildMarkSelection(
    const QString &bookId, int chapter, std::optional<int> endWord, std::optional<int> startWord, int lastVerse, int firstVerse) const
{
    QList<int> counts;
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        const std::optional<int> count = renderedWordCount(bookId, chapter, verse);
        // One verse without a word count rejects the whole range, so a saved selection never has a
        // gap in its counts.
        if (!count || *count <= 0) {
            return std::nullopt;
        }
        counts.append(*count);
    }
    if (counts.isEmpty()) {
        return std::nullopt;
    }
    // Every count is above 0 here, so the upper bounds are never negative. Start word 9 in a verse
    // of 7 words becomes 6; unclamped, markQuoteFor() would skip that verse.
    const int start = std::clamp(startWord.value_or(0), 0, counts.first() - 1);
    const int end = std::clamp(endWord.value_or(counts.last() - 1), 0, counts.last() - 1);
    TextSelection selection;
    selection.text = markQuoteFor(bookId, chapter, end, start, lastVerse, firstVerse);
    // These offsets run over the quote itself, not the verse; the word indexes below say where it
    // stands in the text.
    selection.startIndex = 0;
    selection.endIndex = int(selection.text.size());
    selection.verseIndex = firstVerse;
    selection.verseEndIndex = lastVerse == firstVerse ? std::nullopt : std::optional<int>(lastVerse);
    selection.startWordIndex = start;
    selection.endWordIndex = end;
    selection.verseWordCounts = counts;
    return selection;
}

// Adds a mark when `existing` is empty, else changes only that mark's look and leaves its word
// range alone. Arguments are taken by value because the coroutine may still need them after the
// caller has returned.
Task<> BibleScreenVerseMarks::saveReaderMark(QString bookId, int chapter, MarkDraft draft, std::optional<int> endWord,
    std::optional<Markup> existing, std::optional<int> startWord, QString translationId, int lastVerse, int firstVerse)
{
    m_telemetry.action(QStringLiteral("mark_save"));
    // "No motion" is stored as an absent value, not as the enum's none.
    const std::optional<MarkupAnimation> animation
        = draft.animation == MarkupAnimation::none ? std::nullopt : std::optional<MarkupAnimation>(draft.animation);
    if (!existing) {
        std::optional<TextSelection> selection = buildMarkSelection(bookId, chapter, endWord, startWord, lastVerse, firstVerse);
        if (!selection) {
            co_return;
        }
        BibleStudyStore::ReaderMarkInput input;
        input.bookId = bookId;
        input.chapter = chapter;
        input.chapterVerseCount = chapterVerseCountFor(bookId, chapter);
        input.color = draft.colorHex;
        input.type = draft.type;
        input.animation = animation;
        input.fill = draft.fill;
        input.label = draft.label;
        input.selection = std::move(*selection);
        input.translationId = translationId;
        // The reader may close while the store works, so members are touched after the wait only
        // if this object is still there.
        QPointer<BibleScreenVerseMarks> self(this);
        auto adding = m_study.addReaderMark(std::move(input));
        const Markup added = co_await adding;
        if (self) {
            setSelectedMark(added.id);
        }
        co_return;
    }
    Markup changed = existing->copyWith(
        {.type = draft.type, .color = draft.colorHex, .label = draft.label, .clearLabel = !draft.label.has_value(), .fill = draft.fill});
    // Assigned directly, so that an absent motion also clears the one the mark had.
    changed.animation = animation;
    const QString id = existing->id;
    QPointer<BibleScreenVerseMarks> self(this);
    auto updating = m_study.updateMarkup(id, changed);
    co_await updating;
    if (self) {
        setSelectedMark(id);
        // Needed as well as the selection: when the mark is already selected, setSelectedMark()
        // returns early and leaves the preview in place.
        clearMarkMotionPreview();
    }
}

Task<> BibleScreenVerseMarks::removeReaderMark(QString id)
{
    m_telemetry.action(QStringLiteral("mark_remove"));
    // Deselects before the removal, so the pulse stops and the selection does not point at a mark
    // that is going away.
    if (m_selectedMarkId == id) {
        setSelectedMark(std::nullopt);
    }
    auto removing = m_study.removeMarkup(id);
    co_await removing;
}

void BibleScreenVerseMarks::previewMarkMotion(const QString &id, MarkupAnimation animation)
{
    // Selecting comes first because a change of selection clears the preview; the other way round
    // the new motion would be lost.
    setSelectedMark(id);
    m_reader.updateState([this, animation] {
        m_motionPreview = animation;
        ++m_revision;
    });
}

void BibleScreenVerseMarks::clearMarkMotionPreview()
{
    if (!m_motionPreview) {
        return;
    }
    m_reader.updateState([this] {
        m_motionPreview.reset();
        ++m_revision;
    });
}
