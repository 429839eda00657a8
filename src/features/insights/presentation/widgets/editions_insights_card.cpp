/*
 * Builds insights cards that depend on a chapter's verse numbers. The derived constructor calls
 * start, which asks for the numbers when a chapter is in scope and builds the card at once; a list
 * still pending triggers a second build when it settles. Each build runs through rebuild, which
 * picks the card texts and then ends either in a note or in showVerses, where the derived card
 * puts its section in the body.
 */
#include "features/insights/presentation/widgets/editions_insights_card.h"

#include "features/insights/application/insights_providers.h"
#include "shared/providers/app_stores.h"

namespace {

// The future is taken by value so that it lives in the coroutine's frame while the scan is
// awaited. A null scan gives an empty list.
Task<QList<int>> chapterVersesOf(SharedFuture<BookTermScan::Ptr> scanning, int chapter)
{
    const BookTermScan::Ptr scan = co_await scanning;
    co_return scan ? scan->versesIn(chapter) : QList<int>();
}

} // namespace

InsightsChapterVerses insightsChapterVersesFromTermScan(InsightsProviders *providers)
{
    return [providers](const QString &bookId, int chapter) {
        // Resolved at each call, so with null providers the app's stores are first touched when a
        // chapter is asked for. A given pointer has to outlive the returned function.
        InsightsProviders &source = providers ? *providers : AppStores::instance().insights();
        SharedFuture<BookTermScan::Ptr> scanning = source.bookTermScanProvider(bookId);
        return share(chapterVersesOf(std::move(scanning), chapter));
    };
}

InsightsChapterVersesCard::InsightsChapterVersesCard(
    const QString &title, Texts texts, const InsightsScope &scope, const QString &translationId, const QString &caption, QWidget *parent)
    : InsightsCard(title, nullptr, {}, parent)
    , m_scope(scope)
    , m_translationId(translationId)
    , m_texts(std::move(texts))
{
    // Replaces whatever caption came in with texts.
    m_texts.chapterTexts.caption = caption;
}

void InsightsChapterVersesCard::start(InsightsChapterVerses chapterVerses)
{
    if (m_scope.chapter) {
        m_verses = chapterVerses(m_scope.bookId, *m_scope.chapter);
        // A list that is already there needs only the build below.
        if (!m_verses->isReady()) {
            whenSettled(this, *m_verses, [this] { rebuild(); });
        }
    }
    rebuild();
}

void InsightsChapterVersesCard::showNote(const QString &note)
{
    m_noteText = note;
    setBody(new InsightsCardNote(m_noteText));
}

void InsightsChapterVersesCard::rebuild()
{
    // Runs ahead of the early returns, so a build that ends in a note leaves no pointer to an
    // earlier section.
    dropSection();
    m_noteText.clear();
    if (!m_scope.chapter) {
        setTexts({QStringLiteral("chapter scope"), m_texts.bookSource, std::nullopt});
        showNote(m_texts.bookNote);
        return;
    }
    setTexts(m_texts.chapterTexts);
    const QList<int> verses = m_verses ? settledValue(*m_verses).value_or(QList<int>()) : QList<int>();
    if (verses.isEmpty()) {
        // Nothing is asked for without verses: the key of what the card shows could not be
        // read.
        showNote(QStringLiteral("No verse list for this chapter."));
        return;
    }
    showVerses(verses);
}

EditionsInsightsCard::EditionsInsightsCard(
    const InsightsScope &scope, const QString &translationId, const QString &caption, Deps deps, QWidget *parent)
    : InsightsChapterVersesCard(QStringLiteral("Editions"),
        {QStringLiteral("Switch to a chapter to compare how the Greek and Hebrew editions read its verses."),
            QStringLiteral("TR · Byzantine · SBLGNT · SR — from the Library"),
            {std::nullopt, QStringLiteral("Editions compared · scrolls by what they preserve · on demand"),
                QStringLiteral("Tap an edition")}},
        scope, translationId, caption, parent)
    , m_deps(std::move(deps))
{
    // Called from this body because the build reaches the overrides here, and showVerses reads
    // m_deps.
    start(m_deps.chapterVerses ? m_deps.chapterVerses : insightsChapterVersesFromTermScan(m_deps.section.providers));
}

void EditionsInsightsCard::showVerses(const QList<int> &verses)
{
    m_section = new EditionWitnessesSection(m_scope.bookId, *m_scope.chapter, verses, m_translationId, m_deps.section);
    setBody(m_section);
}
