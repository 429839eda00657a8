/*
 * Turns typing, Enter, mode changes and reference picks into searches and keeps what they return
 * for the view. These paths meet in run(), which reads the field's text, waits for the search of
 * the current mode, stores the answer in that mode's own member and emits changed(). The
 * constructor also starts three independent loads (index, copy, books) that report the same way.
 * Every coroutine here that waits can outlive the model, so it checks a QPointer before it touches
 * members again.
 */
#include "features/lexicon/application/lexicon_finder_model.h"

#include "features/lexicon/domain/lexicon_search_normalize.h"
#include "services/bible_canon.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QPointer>

namespace {

// The switch has no default case, so a compiler can warn when a mode is added; "original" doubles
// as the value after it.
QString finderModeName(FinderMode mode)
{
    switch (mode) {
    case FinderMode::english:
        return QStringLiteral("english");
    case FinderMode::verse:
        return QStringLiteral("verse");
    case FinderMode::original:
        break;
    }
    return QStringLiteral("original");
}

} // namespace

LexiconFinderModel::LexiconFinderModel(LexiconFinderModelDeps deps, FinderMode mode, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_mode(mode)
{
    // The functions and the scheduler are used later without a check, so each one left empty has
    // to be filled here.
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    if (!m_deps.original) {
        m_deps.original = [](QString text) { return LexiconFinderService::instance().original(std::move(text)); };
    }
    if (!m_deps.english) {
        m_deps.english = [](QString text, QString translation) {
            return LexiconFinderService::instance().english(std::move(text), std::move(translation));
        };
    }
    if (!m_deps.verse) {
        m_deps.verse = [](QString text, QString translation) {
            return LexiconFinderService::instance().verse(std::move(text), std::move(translation));
        };
    }
    if (!m_deps.translationId) {
        m_deps.translationId = [] { return QString(); };
    }
    if (!m_deps.books) {
        m_deps.books = [] { return BibleCanon::instance().books(); };
    }
    if (!m_deps.index) {
        m_deps.index = &LexemeIndex::load;
    }
    if (!m_deps.copy) {
        m_deps.copy = &LexemeCopy::load;
    }
    // Built after the scheduler default is set, since it dereferences that pointer.
    m_debounce = std::make_unique<DebouncedCall>(*m_deps.scheduler, kTypingPause, [this] { runNow(); });
    // None is waited for: each value shows when it comes.
    fireAndForget(loadIndex(), QStringLiteral("[LexiconFinder] lemma index"));
    fireAndForget(loadCopy(), QStringLiteral("[LexiconFinder] lexeme copy"));
    fireAndForget(loadBooks(), QStringLiteral("[LexiconFinder] books"));
}

LexiconFinderModel::~LexiconFinderModel() = default;

// Before the load ends this refers to a shared empty index that is never filled, so a caller
// should ask again after changed() rather than keep the reference. copy() works the same way.
const LexemeIndex &LexiconFinderModel::index() const
{
    static const LexemeIndex empty;
    return m_index ? *m_index : empty;
}

const LexemeCopy &LexiconFinderModel::copy() const
{
    static const LexemeCopy empty;
    return m_copy ? *m_copy : empty;
}

QString LexiconFinderModel::bookName(const QString &bookId) const
{
    for (const CanonBook &book : m_books) {
        if (book.id == bookId) {
            return book.name;
        }
    }
    return BibleCanon::instance().nameOf(bookId);
}

void LexiconFinderModel::textEdited(const QString &text)
{
    // Needed in verse mode too, where no new delay is started: a pause still running from typing
    // in another mode would otherwise start a search in the middle of typing a reference.
    m_debounce->cancel();
    m_text = text;
    if (m_mode == FinderMode::verse) {
        setVerseQuery(text);
        return;
    }
    // Unlike in verse mode, the last result and m_searched stay as they are until the delayed
    // search ends.
    m_query = text;
    Q_EMIT changed();
    m_debounce->trigger();
}

void LexiconFinderModel::submit()
{
    // Without this, a pause still running would search the same text a second time.
    m_debounce->cancel();
    runNow();
}

void LexiconFinderModel::setMode(FinderMode mode)
{
    if (mode == m_mode) {
        return;
    }
    // The results of the other modes are kept; only the searched flag is cleared, and the field's
    // text is searched again in the new mode.
    m_mode = mode;
    m_searched = false;
    Q_EMIT changed();
    runNow();
}

// Has no early return, unlike setMode(): it searches again even when the mode is English already.
void LexiconFinderModel::switchToEnglish()
{
    m_mode = FinderMode::english;
    m_searched = false;
    Q_EMIT changed();
    runNow();
}

bool LexiconFinderModel::offersEnglish() const
{
    return m_searched && LexiconSearchNormalize::looksEnglish(m_query);
}

void LexiconFinderModel::pickReference(const QString &text, bool open)
{
    // The field's own change report comes back through textEdited: in verse mode it only
    // sets the query again.
    m_text = text;
    Q_EMIT fieldTextSet(text);
    // Sets the query directly, so it is right even when no field answers the signal. It comes
    // before the search, because it clears the verse and the flag that the search will set.
    setVerseQuery(text);
    if (open) {
        runNow();
    }
}

std::optional<FinderReferenceStep> LexiconFinderModel::referenceStep() const
{
    if (m_verse) {
        return std::nullopt;
    }
    return finderReferenceStep(m_query, m_books);
}

void LexiconFinderModel::setVerseQuery(const QString &text)
{
    m_query = text;
    m_verse.reset();
    m_searched = false;
    Q_EMIT changed();
}

void LexiconFinderModel::runNow()
{
    fireAndForget(run(), QStringLiteral("[LexiconFinder] search"));
}

Task<> LexiconFinderModel::run()
{
    const QString text = m_text.trimmed();
    // Blank text counts as no search: it clears the results of all three modes and leaves the
    // counter alone.
    if (text.isEmpty()) {
        m_searched = false;
        m_english = FinderEnglishResult{};
        m_original.clear();
        m_verse.reset();
        Q_EMIT changed();
        co_return;
    }
    // Copied before the wait because the user may switch modes meanwhile: a search begun in
    // original mode must store its hits there, even if English is showing when it ends.
    const FinderMode mode = m_mode;
    const QString translation = m_deps.translationId();
    m_loading = true;
    ++m_searches;
    Q_EMIT changed();
    const QPointer<LexiconFinderModel> self(this);
    // Answers go to locals first, since the model may be gone when the wait ends; members are
    // written only after the check of `self`.
    std::optional<FinderEnglishResult> english;
    std::optional<QList<FinderLemma>> original;
    // The outer optional says whether the search returned at all, the inner one whether it found a
    // verse. value_or(std::nullopt) below turns both kinds of absence into no verse.
    std::optional<std::optional<FinderVerseResult>> verse;
    std::optional<QString> failure;
    try {
        switch (mode) {
        case FinderMode::original:
            original = co_await m_deps.original(text);
            break;
        case FinderMode::verse:
            verse = co_await m_deps.verse(text, translation);
            break;
        case FinderMode::english:
            english = co_await m_deps.english(text, translation);
            break;
        }
    } catch (const std::exception &error) {
        failure = errorMessage(error);
    }
    if (!self) {
        // The finder closed while it searched.
        co_return;
    }
    if (failure) {
        // The message, never the text searched for.
        debugPrint(QStringLiteral("[LexiconFinder] %1 search failed: %2").arg(finderModeName(mode), *failure));
    }
    switch (mode) {
    case FinderMode::original:
        m_original = original.value_or(QList<FinderLemma>{});
        break;
    case FinderMode::verse:
        m_verse = verse.value_or(std::nullopt);
        break;
    case FinderMode::english:
        // After a failure the result still carries the lower-cased text as its query, with no hits
        // in any group.
        m_english = english.value_or(FinderEnglishResult{text.toLower(), {}, {}, {}});
        break;
    }
    m_loading = false;
    m_searched = true;
    Q_EMIT changed();
}

// An exception leaves through the caller's fireAndForget and m_index stays null, so index() goes
// on answering the empty one. The two loads below follow the same pattern.
Task<> LexiconFinderModel::loadIndex()
{
    const QPointer<LexiconFinderModel> self(this);
    std::shared_ptr<const LexemeIndex> index = co_await m_deps.index();
    if (self) {
        m_index = std::move(index);
        Q_EMIT changed();
    }
}

Task<> LexiconFinderModel::loadCopy()
{
    const QPointer<LexiconFinderModel> self(this);
    std::shared_ptr<const LexemeCopy> copy = co_await m_deps.copy();
    if (self) {
        m_copy = std::move(copy);
        Q_EMIT changed();
    }
}

Task<> LexiconFinderModel::loadBooks()
{
    const QPointer<LexiconFinderModel> self(this);
    QList<CanonBook> books = co_await m_deps.books();
    if (self) {
        m_books = std::move(books);
        // bookName() and referenceStep() both read this list, so their answers can change here
        // without any typing.
        Q_EMIT changed();
    }
}
