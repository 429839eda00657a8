/*
 * Lays out the installed content as sections, each in a holder widget of its own, in one column or
 * two. makeSection() builds a section from its source; rebuild() makes them all with a new body,
 * and rebuildSection() swaps one inside its holder. Work asked for while the view is hidden is
 * only noted in m_dirty, and showEvent() catches up with one full rebuild. m_holders and
 * m_sections are indexed by the value of Section, and m_columnSlots holds such indexes, so the
 * three must stay in step.
 */
#include "features/library/presentation/screens/library_installed_view.h"

#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/presentation/widgets/library_installed_kit.h"
#include "features/library/presentation/widgets/library_installed_sections.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/shell_window.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

// Fills a copy, so the caller's struct stays as it was. Pointers already set are kept, so a second
// call changes nothing: the library screen resolves its sources and this view's constructor does
// so again.
LibraryInstalledSources LibraryInstalledSources::resolved() const
{
    LibraryInstalledSources out = *this;
    if (!out.downloads) {
        out.downloads = &AppStores::instance().downloads();
    }
    if (!out.bibleAudio) {
        out.bibleAudio = &BibleAudioStorageService::instance();
    }
    if (!out.commentaries) {
        out.commentaries = &CommentaryStorageService::instance();
    }
    if (!out.confessions) {
        out.confessions = &ConfessionStorageService::instance();
    }
    if (!out.letters) {
        out.letters = &LetterStorageService::instance();
    }
    if (!out.hymns) {
        out.hymns = &HymnStorageService::instance();
    }
    if (!out.assetPacks) {
        out.assetPacks = &AppStores::instance().assetPacks();
    }
    if (!out.directory) {
        out.directory = &commentatorDirectoryProvider();
    }
    return out;
}

LibraryInstalledView::LibraryInstalledView(
    QSet<QString> removing, LibraryRemovalHandlers handlers, LibraryInstalledSources sources, QWidget *parent)
    : QWidget(parent)
    , m_removing(std::move(removing))
    , m_handlers(std::move(handlers))
    , m_sources(sources.resolved())
{
    setObjectName(QStringLiteral("LibraryInstalledView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // m_sources is already resolved here, so downloads is set even if the caller left it out. It
    // is the only source the view itself connects to.
    connect(m_sources.downloads, &BibleDownloadStore::changed, this, [this] { rebuildSection(Section::translations); });
}

void LibraryInstalledView::setRemoving(QSet<QString> removing)
{
    m_removing = std::move(removing);
    // The set is handed to the sections when they are made, so a new set shows only after they are
    // made again.
    rebuild();
}

QList<QList<QWidget *>> LibraryInstalledView::columns() const
{
    QList<QList<QWidget *>> columns;
    for (const QList<int> &members : m_columnSlots) {
        QList<QWidget *> column;
        for (const int index : members) {
            // Looked up at the time of the call, so a section replaced by rebuildSection() appears
            // as its new widget. Before the first build there are no columns and the result is
            // empty.
            column.append(m_sections.value(index));
        }
        columns.append(column);
    }
    return columns;
}

QWidget *LibraryInstalledView::makeSection(Section section, QWidget *holder)
{
    switch (section) {
    case Section::translations:
        return makeInstalledTranslationsSection(this, *m_sources.downloads, m_removing, m_handlers.translation);
    case Section::bibleAudio:
        return makeInstalledBibleAudioSection(this, m_sources.bibleAudio->manifest(), m_removing, m_handlers.bibleAudio);
    case Section::commentaries:
        // Made in its place, so that its rows measure this window from the start.
        return new LibraryInstalledCommentariesSection(
            m_sources.commentaries->manifest(), m_removing, m_handlers.commentary, m_sources.directory, holder);
    case Section::creeds:
        return makeInstalledCreedsSection(this, m_sources.confessions->manifest(), m_removing, m_handlers.confession);
    case Section::letters:
        return makeInstalledLettersSection(this, m_sources.letters->manifest(), m_removing, m_handlers.letterCollection);
    case Section::hymns: {
        const QList<HymnalManifestEntry> hymnals = m_sources.hymns->manifest();
        return makeInstalledHymnsSection(this, hymnals, m_removing, m_handlers.hymnal);
    }
    case Section::lexicon:
        break;
    }
    // Reached for lexicon, whose section gets neither the removal set nor a handler. Standing
    // after the switch, it also gives every path a return value.
    return new LibraryLexiconSection(m_sources.assetPacks, holder);
}

void LibraryInstalledView::rebuildSection(Section section)
{
    const int index = int(section);
    // A hidden view, or one that already owes a full rebuild, needs no single section: the next
    // show makes them all. Before the first build m_holders is empty, so the index test also keeps
    // at() in range.
    if (!isVisible() || m_dirty || index >= m_holders.size()) {
        m_dirty = true;
        return;
    }
    QWidget *holder = m_holders.at(index);
    QWidget *made = makeSection(section, holder);
    if (QWidget *old = m_sections.value(index)) {
        holder->layout()->removeWidget(old);
        old->hide();
        // Deleted later, not now, because the change may have begun in a row of this very section,
        // whose code could still be running.
        old->deleteLater();
    }
    holder->layout()->addWidget(made);
    // Without this, columns() and the next swap would reach for the widget just retired.
    m_sections[index] = made;
}

void LibraryInstalledView::rebuild()
{
    m_rebuildQueue.ran();
    // Built once shown, when the window's width says which layout it takes.
    if (!isVisible()) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    m_desktop = useDesktopShell(this);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("LibraryInstalledBody"));

    // One holder per section, so that a section is made again in its place.
    QList<QWidget *> holders;
    QList<QWidget *> sections;
    for (int i = 0; i < kSectionCount; ++i) {
        auto *holder = new QWidget(body);
        auto *slot = new QVBoxLayout(holder);
        slot->setContentsMargins(0, 0, 0, 0);
        // Section's values run from 0 to 6 without a gap, so the cast is valid; a new section
        // needs kSectionCount and both column lists changed too.
        QWidget *section = makeSection(Section(i), holder);
        slot->addWidget(section);
        holders.append(holder);
        sections.append(section);
    }

    if (m_desktop) {
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kColumnGap);
        // Sections 1, 3, 5 and 7 in the first column, 2, 4 and 6 in the second.
        m_columnSlots = {{0, 2, 4, 6}, {1, 3, 5}};
        for (const QList<int> &members : m_columnSlots) {
            auto *column = new QVBoxLayout;
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(kSectionGap);
            for (const int index : members) {
                column->addWidget(holders.at(index));
            }
            column->addStretch(1);
            row->addLayout(column, 1);
        }
    } else {
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kSectionGap);
        m_columnSlots = {{0, 1, 2, 3, 4, 5, 6}};
        for (QWidget *holder : holders) {
            column->addWidget(holder);
        }
    }
    m_holders = holders;
    m_sections = sections;

    retireLaidContent(layout(), m_body);
    m_body = body;
    layout()->addWidget(body);
}

void LibraryInstalledView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (useDesktopShell(this) != m_desktop) {
        // Not inside the resize: the new body lays out on the next turn.
        m_rebuildQueue.request();
    }
}

void LibraryInstalledView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // While hidden, the view may have missed both content changes and a crossing of the desktop
    // width. isVisible() is already true inside a show event, so rebuild() goes ahead.
    if (m_dirty || useDesktopShell(this) != m_desktop) {
        rebuild();
    }
}
