/*
 * Lists the bookmarked confession documents and, grouped by document, the bookmarked sections,
 * narrowed by a search text. The screen holds the loaded catalog and the query; a change of
 * either, or of the reader store, asks for a rebuild, which makes a new body and swaps it into the
 * slot under the search pill. A body is laid out once in its constructor from the values it is
 * given. Taps travel back through callbacks to the screen, which pushes a route. Until the catalog
 * is there, the slot shows a progress indicator.
 */
#include "features/confessions/presentation/screens/confession_saved_screen.h"

#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confessions_browse.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_section_label.h"
#include "services/confessions/confession_library_service.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// ---- Body ------------------------------------------------------------------------------

QString ConfessionSavedScreenBody::noMatchTitle(const QString &query)
{
    return QStringLiteral("No saved sections match “") + query + QStringLiteral("”.");
}

QWidget *ConfessionSavedScreenBody::_count(int count)
{
    return new ConfessionCountBadge(count);
}

QWidget *ConfessionSavedScreenBody::_empty(const QString &title, const std::optional<QString> &line)
{
    // The title is also kept in a member, which is written only here, so it tells which empty
    // message a body shows.
    m_emptyTitle = title;
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("ConfessionSavedEmpty"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 48, 0, 0);
    column->setSpacing(10);
    column->addWidget(new MaterialGlyph(QStringLiteral("bookmark_border"), AppColors::textMuted(), 32, box), 0, Qt::AlignHCenter);
    QLabel *heading = plainTextLabel(title, fontPx(15, QFont::DemiBold), AppColors::text(), box, true);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    // Without a second line no label is made, so no blank row or spacing is left under the
    // heading.
    if (line) {
        QLabel *second = plainTextLabel(*line, fontPx(13), AppColors::textMuted(), box, true);
        second->setAlignment(Qt::AlignHCenter);
        column->addWidget(second);
    }
    return box;
}

QWidget *ConfessionSavedScreenBody::_groupHeader(const ConfessionSavedGroup &group)
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("ConfessionSavedGroupHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 4, 0, 10);
    row->setSpacing(8);
    auto *title = new ElidedTextLabel(group.document.meta.title, fontPx(13, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, header);
    // With the Ignored policy a long title does not widen the row. It gets what the count badge
    // leaves over and is elided to that width.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title, 1, Qt::AlignVCenter);
    // The group comes from the filtered list, so during a search the badge counts the matches and
    // not everything saved in the document.
    row->addWidget(_count(int(group.sections.size())), 0, Qt::AlignVCenter);
    return header;
}

// Ends in one of three layouts: nothing saved, no match for the query, or the lists. The filter
// works on its own result, so groups still holds all saved sections when the body tells the first
// case from the second.
ConfessionSavedScreenBody::ConfessionSavedScreenBody(QList<ConfessionDocument> documents, QList<ConfessionSavedGroup> groups, QString query,
    ConfessionOpenDocument onOpenDocument, ConfessionOpenSection onOpenSection, QWidget *parent)
    : QWidget(parent)
    , m_filtered(_filtered(groups, query))
{
    setObjectName(QStringLiteral("ConfessionSavedScreenBody"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int total = confessionSavedSectionCount(m_filtered);
    // Tested before the query: with nothing saved at all, this message shows even while a search
    // text is entered.
    if (documents.isEmpty() && groups.isEmpty()) {
        column->addWidget(_empty(kNothingSaved, kNothingSavedLine));
        return;
    }
    // Saved documents do not count here, since a search covers sections only. With two saved
    // documents and a query that matches no section, the no-match message appears; with an empty
    // query the same two documents are listed.
    if (!query.isEmpty() && total == 0) {
        column->addWidget(_empty(noMatchTitle(query), std::nullopt));
        return;
    }
    column->addSpacing(20);
    // The documents part is left out during a search, and m_documents is assigned only in this
    // branch.
    if (!documents.isEmpty() && query.isEmpty()) {
        m_documents = new QWidget(this);
        m_documents->setObjectName(QStringLiteral("ConfessionSavedDocuments"));
        auto *part = new QVBoxLayout(m_documents);
        part->setContentsMargins(0, 0, 0, 0);
        part->setSpacing(0);
        part->addWidget(new ConfessionsSectionLabel(QStringLiteral("Documents"), nullptr, true, m_documents));
        part->addSpacing(14);
        for (const ConfessionDocument &document : documents) {
            ConfessionEmblemCard::Fields fields;
            fields.document = document;
            // The tap runs long after this constructor has returned and its list is gone, so the
            // closure keeps its own copy of the document.
            fields.onTap = [onOpenDocument, document] {
                if (onOpenDocument) {
                    onOpenDocument(document);
                }
            };
            fields.margin = QMargins(0, 0, 0, 12);
            auto *card = new ConfessionEmblemCard(std::move(fields), m_documents);
            m_documentCards.append(card);
            part->addWidget(card);
        }
        part->addSpacing(12);
        column->addWidget(m_documents);
    }
    // Set only when the lists are shown; both early returns leave it untouched. The heading below
    // appears even for a total of 0, as when only documents are saved.
    m_sectionsCount = total;
    column->addWidget(new ConfessionsSectionLabel(QStringLiteral("Sections"), _count(total), true, this));
    column->addSpacing(14);
    for (const ConfessionSavedGroup &group : m_filtered) {
        column->addWidget(_groupHeader(group));
        for (const ConfessionSection &section : group.sections) {
            // Both the document and the section are captured by value, because m_filtered's
            // elements are only referred to by the loop and the card calls back later.
            const ConfessionDocument document = group.document;
            auto *card = new ConfessionSavedSectionCard(
                document, section,
                [onOpenSection, document, section] {
                    if (onOpenSection) {
                        onOpenSection(document, section);
                    }
                },
                QMargins(0, 0, 0, 12), false, this);
            // Cards are collected in the order they appear, running on across the groups.
            m_sectionCards.append(card);
            column->addWidget(card);
        }
    }
}

// ---- Screen ----------------------------------------------------------------------------

ConfessionSavedScreen::ConfessionSavedScreen(ConfessionSavedScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("ConfessionSavedScreen"));
    // The defaults are filled in before anything uses them: the first rebuild and the connection
    // need the reader, and load needs the loader.
    if (!m_deps.loadCatalog) {
        m_deps.loadCatalog = [] { return ConfessionLibraryService::instance().loadCatalog(); };
    }
    if (!m_deps.reader) {
        m_deps.reader = &AppStores::instance().confessionReader();
    }
    m_column = plainScrollColumn(this);
    m_column->setContentsMargins(20, 8, 20, 32);
    m_column->setSpacing(0);
    QWidget *content = m_column->parentWidget();
    m_column->addWidget(new PageHeader(QStringLiteral("Saved"), 28, nullptr, nullptr, content));
    ConfessionsSearchPillSpec pill;
    pill.hint = kHint;
    // m_pill is still unset while this closure is made; it is read only when the text changes,
    // after the pill exists.
    pill.onChangeQuery = [this](const QString &text) {
        m_query = text;
        m_pill->setQuery(text);
        m_rebuild.request();
    };
    // The query and the pill are reset here explicitly, so the outcome does not depend on whether
    // clearing the field also reports a changed text.
    pill.onClearQuery = [this] {
        m_pill->field()->clear();
        m_query.clear();
        m_pill->setQuery(QString());
        m_rebuild.request();
    };
    m_pill = new ConfessionsSearchPill(std::move(pill), content);
    m_column->addWidget(m_pill);
    // An empty placeholder: rebuild swaps a widget that is already in the column, so one has to be
    // there before its first run.
    m_slot = new QWidget(content);
    m_column->addWidget(m_slot);
    m_column->addStretch(1);

    connect(m_deps.reader, &ConfessionReaderStore::changed, this, [this] { m_rebuild.request(); });
    // Called directly and not requested, so the slot holds the progress indicator before loading
    // starts.
    rebuild();
    fireAndForget(load(), QStringLiteral("[ConfessionSaved] load"));
}

Task<> ConfessionSavedScreen::load()
{
    // The screen can be closed while the catalog loads. After the wait only self is used, and the
    // loader is copied into a local so that it outlives the screen's m_deps.
    QPointer<ConfessionSavedScreen> self(this);
    auto loader = m_deps.loadCatalog;
    std::optional<QList<ConfessionDocument>> documents;
    try {
        auto loading = loader();
        documents = co_await loading;
    } catch (const std::exception &error) {
        // The progress indicator stays: there is nothing to list without the documents.
        debugPrint(QStringLiteral("[ConfessionSaved] load failed: %1").arg(errorMessage(error)));
    }
    // A failed load leaves the optional empty and ends here. A catalog that loaded with no
    // documents is still a value, so it goes on and the body says that nothing is saved.
    if (!self || !documents) {
        co_return;
    }
    self->m_documents = std::move(documents);
    self->m_rebuild.request();
}

AppRouter *ConfessionSavedScreen::router() const
{
    // A router handed in wins over the one found from the widget. The result can be null, and a
    // tap then does nothing.
    return m_deps.router ? m_deps.router : routerOf(this);
}

ConfessionSavedScreenBody *ConfessionSavedScreen::body() const
{
    // Null while the progress indicator is showing. Since m_slot already points to the new widget
    // after a rebuild, an old body waiting for deletion is not found.
    return m_slot ? m_slot->findChild<ConfessionSavedScreenBody *>() : nullptr;
}

void ConfessionSavedScreen::_openDocument(const ConfessionDocument &document)
{
    if (AppRouter *to = router()) {
        to->push(confessionDocumentLocation(document.meta.id));
    }
}

void ConfessionSavedScreen::_openSection(const ConfessionDocument &document, const ConfessionSection &section)
{
    if (AppRouter *to = router()) {
        to->push(confessionSectionLocation(document.meta.id, section.id, QString()));
    }
}

void ConfessionSavedScreen::rebuild()
{
    m_rebuild.ran();
    // Made without a parent; the layout adopts it when it takes the old slot's place below.
    auto *next = new QWidget;
    next->setObjectName(QStringLiteral("ConfessionSavedSlot"));
    auto *column = new QVBoxLayout(next);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_documents) {
        column->addSpacing(60);
        column->addWidget(new CircularProgress(36, 3, next), 0, Qt::AlignHCenter);
    } else {
        const ConfessionReaderStore *reader = m_deps.reader;
        const QList<ConfessionDocument> saved
            = _savedDocuments(*m_documents, [reader](const QString &id) { return reader->isDocumentBookmarked(id); });
        const QPointer<ConfessionSavedScreen> self(this);
        // The body gets the trimmed query while m_query keeps the text as typed: " grace "
        // searches for "grace", and spaces alone count as no search.
        column->addWidget(new ConfessionSavedScreenBody(
            saved, _groups(*m_documents, reader->sectionBookmarks()), m_query.trimmed(),
            [self](const ConfessionDocument &document) {
                if (self) {
                    self->_openDocument(document);
                }
            },
            [self](const ConfessionDocument &document, const ConfessionSection &section) {
                if (self) {
                    self->_openSection(document, section);
                }
            },
            next));
    }
    QWidget *old = m_slot;
    // replaceWidget hands back the layout item of the old widget, which the caller owns. Deleting
    // that item frees only the item; the widget is dealt with below.
    delete m_column->replaceWidget(old, next);
    m_slot = next;
    // Hidden at once so that it does not show beside the new slot, but deleted only from the event
    // loop, because a card inside it may still be handling the event that led to this rebuild.
    old->hide();
    old->deleteLater();
}

void registerConfessionSavedScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ConfessionSavedScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        // Only the router is set. The catalog loader and the reader store stay empty here, and the
        // screen's constructor puts in the shared ones.
        ConfessionSavedScreenDeps deps;
        deps.router = &router;
        return new ConfessionSavedScreen(deps);
    });
}
