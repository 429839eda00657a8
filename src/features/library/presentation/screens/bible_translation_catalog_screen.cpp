/*
 * Lists the translations offered for download, grouped under headings, with the download store as
 * the only source of what is shown. The constructor creates every row and heading once; after that
 * followStore() only shows or hides them and refreshes the count, at the start and on each store
 * change. Pressing a row's download goes straight to the store, whose change signal brings the
 * result back to the page. When no row is offered, a message takes the place of the list.
 */
#include "features/library/presentation/screens/bible_translation_catalog_screen.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/screen_factory.h"
#include "utils/async.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The text itself is upper-cased, so groupLabels() returns it in that form too.
QLabel *translationGroupLabel(const QString &title, QWidget *parent)
{
    QFont font = fontPx(12, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    auto *label = plainTextLabel(title.toUpper(), font, AppColors::textMuted(), parent);
    label->setObjectName(QStringLiteral("TranslationGroupLabel"));
    label->setContentsMargins(20, 18, 20, 4);
    return label;
}

} // namespace

// m_store must be declared before m_header, because the header's first subtitle already reads the
// count from it. A store passed in is kept by reference and has to outlive the page.
BibleTranslationCatalogScreen::BibleTranslationCatalogScreen(BibleTranslationCatalogScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_store(deps.store ? *deps.store : AppStores::instance().downloads())
    , m_header(new CatalogBrowseHeader(QStringLiteral("Bible Translations"), subtitleFor(m_store.downloadedCount()), this))
{
    setObjectName(QStringLiteral("BibleTranslationCatalogScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(translationOfflineNote(this));

    // An empty list passed by the caller is respected and gives a page with no groups; only an
    // absent one falls back to the translation table.
    const QList<TranslationGroup> groups = groupTranslations(deps.translations.value_or(downloadableBibleTranslations()));
    m_empty
        = plainTextLabel(QStringLiteral("No downloadable translations are available yet."), fontPx(15), AppColors::textMuted(), this, true);
    m_empty->setObjectName(QStringLiteral("CatalogMessage"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(20, 20, 20, 20);
    column->addWidget(m_empty, 1);
    // Without groups there is no scroll body and m_body stays null, which followStore() allows
    // for.
    if (!groups.isEmpty()) {
        auto *body = new QWidget(this);
        m_body = body;
        QVBoxLayout *list = plainScrollColumn(body);
        QWidget *content = list->parentWidget();
        list->setContentsMargins(0, 0, 0, 24);
        list->setSpacing(0);
        // The row callbacks outlive this constructor, so each one copies the store's address and
        // its own id instead of referring to the loop's variables.
        BibleDownloadStore *store = &m_store;
        for (const TranslationGroup &group : groups) {
            QLabel *label = translationGroupLabel(group.title, content);
            list->addWidget(label);
            QList<BibleTranslationRow *> rows;
            for (const BibleTranslation *translation : group.translations) {
                const QString id = translation->id;
                auto *row = new BibleTranslationRow(
                    *translation, m_store,
                    [store, id] { fireAndForget(store->download(id), QStringLiteral("[BibleTranslationCatalog] download")); }, deps.ticker,
                    content);
                rows.append(row);
                list->addWidget(row);
            }
            // Remembers which rows belong to which heading, so that followStore() can hide a
            // heading along with its last visible row.
            m_groups.append(Group{label, rows});
        }
        // Takes up the spare height, so a short list stays at the top instead of spreading out.
        list->addStretch(1);
        column->addWidget(body, 1);
    }
    connect(&m_store, &BibleDownloadStore::changed, this, [this] { runGuarded([this] { followStore(); }); });
    // The signal reports only later changes, so the first state has to be applied by hand.
    followStore();
}

// Works from rows up to headings and then to the page. Rows are hidden and not deleted, so one the
// store lists later reappears in its old place.
void BibleTranslationCatalogScreen::followStore()
{
    m_header->setSubtitle(subtitleFor(m_store.downloadedCount()));
    // Only packs the backend holds are offered (a download of any other would only fail);
    // one on the device, downloading or failed stays listed.
    bool any = false;
    for (const Group &group : std::as_const(m_groups)) {
        bool shown = false;
        for (BibleTranslationRow *row : group.rows) {
            const QString &id = row->translationId();
            const bool offered = m_store.isListed(id);
            // Every row is set, even after one in the group has been found visible. With two rows
            // offered as false and true, the first hides, the second shows and the heading stays.
            row->setVisible(offered);
            shown = shown || offered;
        }
        group.label->setVisible(shown);
        any = any || shown;
    }
    // The list and the message both stretch to fill the same column, so exactly one is visible at
    // a time. With no body, `any` is false and the message shows.
    if (m_body) {
        m_body->setVisible(any);
    }
    m_empty->setVisible(!any);
}

QString BibleTranslationCatalogScreen::subtitleFor(int downloadedCount)
{
    // The wording is the same for every count: 0 gives "0 downloaded to this device".
    return QString::number(downloadedCount) + QStringLiteral(" downloaded to this device");
}

QStringList BibleTranslationCatalogScreen::groupLabels() const
{
    QStringList labels;
    for (const Group &group : m_groups) {
        // isHidden() reflects what followStore() set on the label itself. isVisible() would also
        // be false while the page as a whole isn't on screen.
        if (!group.label->isHidden()) {
            labels.append(group.label->text());
        }
    }
    return labels;
}

// Goes through the groups in the order they were built, and skips rows by their own hidden flag,
// so the answer holds before the page is first shown.
QList<BibleTranslationRow *> BibleTranslationCatalogScreen::rows() const
{
    QList<BibleTranslationRow *> shown;
    for (const Group &group : m_groups) {
        for (BibleTranslationRow *row : group.rows) {
            if (!row->isHidden()) {
                shown.append(row);
            }
        }
    }
    return shown;
}

void registerBibleTranslationCatalogScreen(ScreenFactory &screens)
{
    // No deps are passed, so the route's page uses the app's download store and the full table of
    // downloadable translations.
    screens.registerScreen(QStringLiteral("BibleTranslationCatalogScreen"),
        [](const RouteMatch &, AppRouter &) -> QWidget * { return new BibleTranslationCatalogScreen(); });
}
