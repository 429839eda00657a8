/*
 * Keeps a word's history section hidden until the lemma index yields a record for the word, then
 * computes its statistics and reveals a compact panel built from them. The constructor starts the
 * load, showIndex decides whether there is anything to show, and fill builds the panel. The
 * statistics have to be stored before fill runs, as it reads them.
 */
#include "features/lexicon/presentation/widgets/word_study_history_section.h"

#include "constants/bible_books.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/content_reveal.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

QString bookName(const QString &bookId)
{
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    // An id missing from the book table is shown as it stands.
    return entry ? entry->englishName : bookId;
}

Task<> loadIndex(
    QPointer<QObject> guard, WordStudyHistorySection::IndexLoad load, std::function<void(const std::shared_ptr<const LexemeIndex> &)> apply)
{
    // Stays null when the load throws, and showIndex then leaves the section hidden.
    std::shared_ptr<const LexemeIndex> index;
    try {
        auto loading = load ? load() : LexemeIndex::load();
        index = co_await loading;
    } catch (...) { }
    if (guard) {
        apply(index);
    }
}

} // namespace

WordStudyHistorySection::WordStudyHistorySection(QString strongId, QString label, IndexLoad load, QWidget *parent)
    : QWidget(parent)
    , m_strongId(std::move(strongId))
    , m_label(std::move(label))
{
    setObjectName(QStringLiteral("wsh-") + m_strongId);
    // Hidden explicitly, so showing the parent does not bring up an empty section before the
    // record is found.
    setVisible(false);
    std::function<void(const std::shared_ptr<const LexemeIndex> &)> apply
        = [this](const std::shared_ptr<const LexemeIndex> &index) { showIndex(index); };
    fireAndForget(loadIndex(QPointer<QObject>(this), std::move(load), std::move(apply)), QStringLiteral("WordStudy"));
}

void WordStudyHistorySection::showIndex(const std::shared_ptr<const LexemeIndex> &index)
{
    const LexemeCorpus *corpus = index ? index->corpusFor(m_strongId) : nullptr;
    const std::optional<LexemeRecord> record = corpus ? corpus->record(m_strongId) : std::nullopt;
    if (!record) {
        // Nothing has been stored or built at this point, so stats() stays empty and panel() null.
        return;
    }
    m_stats = LexemeStats::from(*corpus, *record);
    revealWithContent(*this, [this] { fill(); });
    setAccessibleName(m_label + QStringLiteral(": ") + lexemeSpreadLine(*m_stats));
    if (parentWidget()) {
        // The section goes from no room to a full panel, so the parent is told that its own size
        // hint may have changed.
        parentWidget()->updateGeometry();
    }
}

void WordStudyHistorySection::fill()
{
    // This installs the widget's layout, and a widget takes only one, so fill must run once; the
    // constructor's single load ensures that.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A local copy lets the digest callback own its statistics, without reaching back into this
    // section when the panel calls it.
    const LexemeStats stats = *m_stats;
    m_panel = new LexemeHistoryPanel(
        m_strongId, m_label, true, [stats] { return LexemeInsightDigests::historyRows(stats, bookName); }, LexemeHistoryInsightService(),
        this);
    m_panel->setObjectName(QStringLiteral("wsh-") + m_strongId);
    column->addWidget(m_panel);
}
