/*
 * Shows one chip for whatever entry its lookup finds in the history, and shrinks to nothing when
 * there is none. The static makers differ in the lookup and the padding they pass; the constructor
 * then ties rebuild() to the provider's change signal and runs it once, so a history already
 * loaded shows without waiting for a signal. rebuild() sets the widget's size limits from whether
 * a chip exists.
 */
#include "features/library/presentation/widgets/history_backlink.h"

#include "features/library/application/library_history_service.h"
#include "features/library/presentation/widgets/history_views.h"
#include "models/letters/letter_author_slug.h"
#include "shared/providers/app_stores.h"

#include <QHBoxLayout>

HistoryBacklink::HistoryBacklink(Lookup lookup, QMargins padding, LibraryHistoryProvider *provider, QWidget *parent)
    : QWidget(parent)
    , m_lookup(std::move(lookup))
    , m_padding(padding)
    , m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("historyBacklink"));
    m_row->setContentsMargins(0, 0, 0, 0);
    // Returning here leaves m_provider null, which is sound because rebuild() is neither called
    // nor connected without a lookup.
    if (!m_lookup) {
        setFixedSize(0, 0);
        return;
    }
    m_provider = provider ? provider : &AppStores::instance().libraryHistoryProvider();
    connect(m_provider, &LibraryHistoryProvider::changed, this, &HistoryBacklink::rebuild);
    rebuild();
}

HistoryBacklink *HistoryBacklink::creed(const QString &documentId, QWidget *parent, LibraryHistoryProvider *provider)
{
    return new HistoryBacklink([documentId](const LibraryHistory &history) { return history.find(HistoryKind::creed, documentId); },
        QMargins(0, 8, 0, 0), provider, parent);
}

HistoryBacklink *HistoryBacklink::hymn(const std::optional<QString> &hymnId, QWidget *parent, LibraryHistoryProvider *provider)
{
    // Without a hymn id the lookup stays empty, and the constructor takes its early way out.
    Lookup lookup;
    if (hymnId) {
        lookup = [id = *hymnId](const LibraryHistory &history) { return history.find(HistoryKind::hymn, id); };
    }
    return new HistoryBacklink(std::move(lookup), QMargins(0, 0, 6, 0), provider, parent);
}

HistoryBacklink *HistoryBacklink::commentary(const QString &commentatorId, QWidget *parent, LibraryHistoryProvider *provider)
{
    return new HistoryBacklink([commentatorId](const LibraryHistory &history) { return history.forCommentary(commentatorId); },
        QMargins(0, 8, 0, 0), provider, parent);
}

HistoryBacklink *HistoryBacklink::letterAuthor(const QString &authorSlug, QWidget *parent, LibraryHistoryProvider *provider)
{
    return new HistoryBacklink(
        [authorSlug](const LibraryHistory &history) -> std::optional<HistoryEntry> {
            // People are compared by slug, since the caller has the slug and not the author's
            // name. The first match in the history's order wins, and people without a letters
            // author are passed over.
            for (const HistoryEntry &person : history.people) {
                if (person.lettersAuthor && letterAuthorSlug(*person.lettersAuthor) == authorSlug) {
                    return person;
                }
            }
            return std::nullopt;
        },
        QMargins(0, 10, 0, 0), provider, parent);
}

void HistoryBacklink::rebuild()
{
    if (m_chip) {
        m_row->removeWidget(m_chip);
        delete m_chip;
        m_chip = nullptr;
    }
    const LibraryHistory &history = m_provider->current();
    std::optional<HistoryEntry> entry;
    // An empty history is not searched and does not count as a lookup.
    if (!history.isEmpty()) {
        ++m_lookups;
        entry = m_lookup(history);
    }
    if (!entry) {
        // The padding goes too, so that a missing chip leaves no gap on the page.
        m_row->setContentsMargins(0, 0, 0, 0);
        setFixedSize(0, 0);
        updateGeometry();
        return;
    }
    m_row->setContentsMargins(m_padding);
    m_chip = new HistoryBacklinkChip(*entry, this);
    m_row->addWidget(m_chip, 0, Qt::AlignLeft);
    m_row->addStretch(1);
    // Lifts the zero size fixed by an earlier rebuild without an entry; otherwise the new chip
    // would have no room.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // sizeHint() measures m_chip, so the chip must be set by now. The width stays free for the
    // layout.
    setFixedHeight(sizeHint().height());
    updateGeometry();
}

QSize HistoryBacklink::sizeHint() const
{
    if (!m_chip) {
        return QSize(0, 0);
    }
    const QSize chip = m_chip->sizeHint();
    // A chip of 120 by 28 on a creed's page, with 8 above it, gives 120 by 36.
    return QSize(chip.width() + m_padding.left() + m_padding.right(), chip.height() + m_padding.top() + m_padding.bottom());
}
