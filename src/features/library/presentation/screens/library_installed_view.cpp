#include "features/library/presentation/screens/library_installed_view.h"

#include "features/bible/application/bible_download_store.h"
#include "features/insights/application/commentator_directory_provider.h"
#include "features/library/presentation/widgets/library_installed_kit.h"
#include "features/library/presentation/widgets/library_installed_sections.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/shell_window.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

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
    connect(m_sources.downloads, &BibleDownloadStore::changed, this, &LibraryInstalledView::rebuild);
}

void LibraryInstalledView::setRemoving(QSet<QString> removing)
{
    m_removing = std::move(removing);
    rebuild();
}

QList<QList<QWidget *>> LibraryInstalledView::columns() const
{
    return m_columns;
}

void LibraryInstalledView::rebuild()
{
    m_rebuildQueued = false;
    // Built once shown, when the window's width says which layout it takes.
    if (!isVisible()) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    m_desktop = useDesktopShell(this);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("LibraryInstalledBody"));

    QList<QWidget *> sections;
    // The two kinds that look themselves up are made in their place, so that their rows
    // measure this window from the start.
    sections.append(makeInstalledTranslationsSection(this, *m_sources.downloads, m_removing, m_handlers.translation));
    sections.append(makeInstalledBibleAudioSection(this, m_sources.bibleAudio->manifest(), m_removing, m_handlers.bibleAudio));
    sections.append(new LibraryInstalledCommentariesSection(
        m_sources.commentaries->manifest(), m_removing, m_handlers.commentary, m_sources.directory, body));
    sections.append(makeInstalledCreedsSection(this, m_sources.confessions->manifest(), m_removing, m_handlers.confession));
    sections.append(makeInstalledLettersSection(this, m_sources.letters->manifest(), m_removing, m_handlers.letterCollection));
    const QList<HymnalManifestEntry> hymnals = m_sources.hymns->manifest();
    sections.append(makeInstalledHymnsSection(this, hymnals, m_removing, m_handlers.hymnal));
    sections.append(new LibraryLexiconSection(m_sources.assetPacks, body));

    m_columns.clear();
    if (m_desktop) {
        auto *row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kColumnGap);
        QList<QWidget *> first;
        QList<QWidget *> second;
        for (int i = 0; i < sections.size(); ++i) {
            (i % 2 == 0 ? first : second).append(sections.at(i));
        }
        for (const QList<QWidget *> &members : {first, second}) {
            auto *column = new QVBoxLayout;
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(kSectionGap);
            for (QWidget *section : members) {
                column->addWidget(section);
            }
            column->addStretch(1);
            row->addLayout(column, 1);
        }
        m_columns = {first, second};
    } else {
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kSectionGap);
        for (QWidget *section : sections) {
            column->addWidget(section);
        }
        m_columns = {sections};
    }
    m_sections = sections;

    if (m_body) {
        layout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    layout()->addWidget(body);
}

void LibraryInstalledView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (useDesktopShell(this) != m_desktop && !m_rebuildQueued) {
        // Not inside the resize: the new body lays out on the next turn.
        m_rebuildQueued = true;
        QTimer::singleShot(0, this, [this] {
            if (m_rebuildQueued) {
                rebuild();
            }
        });
    }
}

void LibraryInstalledView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_dirty || useDesktopShell(this) != m_desktop) {
        rebuild();
    }
}
