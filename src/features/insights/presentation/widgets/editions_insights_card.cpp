#include "features/insights/presentation/widgets/editions_insights_card.h"

#include "features/insights/application/insights_providers.h"
#include "shared/providers/app_stores.h"

namespace {

QCoro::Task<QList<int>> chapterVersesOf(SharedFuture<BookTermScan::Ptr> scanning, int chapter)
{
    const BookTermScan::Ptr scan = co_await scanning;
    co_return scan ? scan->versesIn(chapter) : QList<int>();
}

} // namespace

InsightsChapterVerses insightsChapterVersesFromTermScan(InsightsProviders *providers)
{
    return [providers](const QString &bookId, int chapter) {
        InsightsProviders &source = providers ? *providers : AppStores::instance().insights();
        SharedFuture<BookTermScan::Ptr> scanning = source.bookTermScanProvider(bookId);
        return share(chapterVersesOf(std::move(scanning), chapter));
    };
}

EditionsInsightsCard::EditionsInsightsCard(
    const InsightsScope &scope, const QString &translationId, const QString &caption, Deps deps, QWidget *parent)
    : InsightsCard(QStringLiteral("Editions"), nullptr, {}, parent)
    , m_scope(scope)
    , m_translationId(translationId)
    , m_caption(caption)
    , m_deps(std::move(deps))
{
    if (!m_deps.chapterVerses) {
        m_deps.chapterVerses = insightsChapterVersesFromTermScan(m_deps.section.providers);
    }
    if (m_scope.chapter) {
        m_verses = m_deps.chapterVerses(m_scope.bookId, *m_scope.chapter);
        if (!m_verses->isReady()) {
            whenSettled(this, *m_verses, [this] { rebuild(); });
        }
    }
    rebuild();
}

void EditionsInsightsCard::rebuild()
{
    m_section = nullptr;
    m_noteText.clear();
    if (!m_scope.chapter) {
        m_noteText = QStringLiteral("Switch to a chapter to compare how the Greek and Hebrew editions read its verses.");
        setTexts({QStringLiteral("chapter scope"), QStringLiteral("TR · Byzantine · SBLGNT · SR — from the Library"), std::nullopt});
        setBody(new InsightsCardNote(m_noteText));
        return;
    }
    setTexts(
        {m_caption, QStringLiteral("Editions compared · scrolls by what they preserve · on demand"), QStringLiteral("Tap an edition")});
    const QList<int> verses = m_verses ? settledValue(*m_verses).value_or(QList<int>()) : QList<int>();
    if (verses.isEmpty()) {
        m_noteText = QStringLiteral("No verse list for this chapter.");
        setBody(new InsightsCardNote(m_noteText));
        return;
    }
    m_section = new EditionWitnessesSection(m_scope.bookId, *m_scope.chapter, verses, m_translationId, m_deps.section);
    setBody(m_section);
}
