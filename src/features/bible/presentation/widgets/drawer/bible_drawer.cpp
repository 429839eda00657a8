// The reader drawer's state: which translation's index it shows, the loads of that index and
// of a book's verse counts, the jump to a verse, and its frame in either mode.

#include "features/bible/presentation/widgets/drawer/bible_drawer.h"

#include "features/auth/application/auth_store.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/presentation/widgets/drawer/drawer_current_location.h"
#include "features/bible/presentation/widgets/drawer/drawer_tab_switch.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/navigation/location_navigator.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/scroll_bar_run.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kDrawerFallbackTranslation = QStringLiteral("kjv");

// Loads the first candidate's index that loads: the translation, then "kjv".
Task<std::optional<QString>> drawerLoadFirstIndex(BibleTextSource *text, QString translationId)
{
    // Without a source the result is the same as when both loads fail.
    if (!text) {
        co_return std::nullopt;
    }
    try {
        auto load = text->loadBibleData(translationId);
        co_await load;
        co_return translationId;
    } catch (const std::exception &) {
        // Swallowed: the fallback is tried next.
    }
    // The fallback itself has just failed, so it is not asked a second time.
    if (translationId == kDrawerFallbackTranslation) {
        co_return std::nullopt;
    }
    try {
        auto fallback = text->loadBibleData(kDrawerFallbackTranslation);
        co_await fallback;
        // Returns the id that did load, not the one asked for, so the caller knows which index to
        // show.
        co_return QString(kDrawerFallbackTranslation);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// The verse counts of the translation's book, else of "kjv", else empty.
Task<QList<int>> drawerLoadCounts(BibleTextSource *text, QString bookId, QString translationId)
{
    if (!text) {
        co_return QList<int>();
    }
    try {
        auto load = text->getChapterVerseCounts(bookId, translationId);
        QList<int> counts = co_await load;
        co_return counts;
    } catch (const std::exception &) {
        // Swallowed: the fallback is tried next.
    }
    if (translationId == kDrawerFallbackTranslation) {
        co_return QList<int>();
    }
    try {
        auto fallback = text->getChapterVerseCounts(bookId, kDrawerFallbackTranslation);
        QList<int> counts = co_await fallback;
        co_return counts;
    } catch (const std::exception &) {
        // A failure here is not reported: the caller gets an empty list, and the book opens
        // without chapters.
        co_return QList<int>();
    }
}

// The parameters are taken by value because they must outlive the caller's frame while the load is
// awaited. The drawer can be destroyed in that time, so it is tested after the await; the text
// source is a plain pointer and has to outlive the load.
Task<> drawerAwaitIndex(
    QPointer<BibleDrawer> drawer, BibleTextSource *text, QString translationId, std::function<void(const std::optional<QString> &)> apply)
{
    auto load = drawerLoadFirstIndex(text, translationId);
    const std::optional<QString> loaded = co_await load;
    if (drawer) {
        apply(loaded);
    }
}

Task<> drawerAwaitCounts(QPointer<BibleDrawer> drawer, BibleTextSource *text, QString bookId, QString translationId,
    std::function<void(const QList<int> &)> apply)
{
    auto load = drawerLoadCounts(text, bookId, translationId);
    const QList<int> counts = co_await load;
    if (drawer) {
        apply(counts);
    }
}

} // namespace

BibleDrawer::BibleDrawer(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    // These defaults come first because the connections and the rebuild below dereference them.
    // The navigator and the preferences have no default and may stay null, so they are tested
    // where they are used.
    if (!m_options.text) {
        m_options.text = &BibleTextSource::app();
    }
    if (!m_options.translations) {
        m_options.translations = &AppStores::instance().translations();
    }
    if (!m_options.location) {
        m_options.location = &AppStores::instance().location();
    }
    if (!m_options.auth) {
        m_options.auth = &AppStores::instance().auth();
    }
    if (!m_options.animation) {
        m_options.animation = &DrawerAnimationStore::instance();
    }
    m_ticker = m_options.ticker ? m_options.ticker : &TickerProvider::system();
    m_scrollRun = new ScrollBarRun(m_ticker, this);

    m_frame = new QVBoxLayout(this);
    m_frame->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    m_frame->addWidget(m_body);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);

    m_booksScroll = plainScrollArea(m_body);
    m_booksScroll->setObjectName(QStringLiteral("drawer-books-list"));
    // The desktop panel leaves m_tabs null, and rebuildBooks reads that to decide whether the tabs
    // or the bare list give way to the status view.
    if (m_options.docked) {
        bodyLayout->addWidget(m_booksScroll);
    } else {
        buildDrawerTabs();
        bodyLayout->addWidget(m_tabs);
        buildDrawerTabDock();
        buildSettingsPanel();
    }
    m_status = new QLabel(m_body);
    m_status->hide();

    // The store can signal without a new translation id; comparing with the followed one avoids a
    // needless rebuild.
    connect(m_options.translations, &TranslationStore::changed, this, [this] {
        if (m_options.translations->translationId() != m_followed) {
            rebuild();
        }
    });
    // Signing in or out changes the name in the docked header and the account link in the
    // settings.
    connect(m_options.auth, &AuthStore::changed, this, [this] { rebuild(); });
    if (m_options.preferences) {
        connect(m_options.preferences, &NavigationPreferencesStore::changed, this, [this] { showDrawerTab(); });
    }
    // Comes last, as it fills the views made above. It also sets m_followed and starts the first
    // index load when that index is not in memory.
    rebuild();
}

BibleDrawer::~BibleDrawer() = default;

void BibleDrawer::updateState(const std::function<void()> &change)
{
    // The change must be complete before the rebuild, which reads the members afresh to make the
    // rows. Several fields changed in one call cost one rebuild.
    change();
    rebuildBooks();
}

void BibleDrawer::rebuild()
{
    // The translation is settled first, because the book rows are made from the m_loaded it leaves
    // behind.
    syncTranslation(m_options.translations->translationId());
    rebuildBooks();
    if (!m_options.docked) {
        buildSettingsPanel();
        buildSettingsRail();
        placeDock();
    }
}

void BibleDrawer::syncTranslation(const QString &translationId)
{
    // An unchanged translation keeps the open book and chapter, so a rebuild after an account
    // change does not close them.
    if (m_followed == translationId) {
        return;
    }
    m_followed = translationId;
    m_expanded.reset();
    m_selectedChapter.reset();
    m_counts.clear();
    m_countsLoading = false;
    // Makes the stamp of a counts request still under way out of date, so its answer cannot fill
    // the new translation's state.
    ++m_countsRequest;
    m_loadFailed = false;
    // An index already in memory is shown in the same pass, without the loading view. The caller
    // does the rebuild; this method only sets the state.
    if (m_options.text->isBibleLoaded(translationId)) {
        m_loaded = translationId;
    } else {
        m_loaded.reset();
        loadIndex(translationId);
    }
}

void BibleDrawer::loadIndex(const QString &translationId)
{
    const QPointer<BibleDrawer> self(this);
    fireAndForget(drawerAwaitIndex(self, m_options.text, translationId,
                      [self, translationId](const std::optional<QString> &loaded) {
                          // A result for a translation no longer followed is dropped.
                          if (!self || self->m_followed != translationId) {
                              return;
                          }
                          self->updateState([&] {
                              // This may be "kjv" while m_followed stays the reader's choice. The
                              // load counts as failed when neither index could be had.
                              self->m_loaded = loaded;
                              self->m_loadFailed = !loaded;
                          });
                      }),
        QStringLiteral("BibleDrawer"));
}

void BibleDrawer::loadChapterCounts(const QString &bookId, const QString &translationId)
{
    // Each request takes a new number. If a book is opened as request 4, closed and opened again
    // as request 6, the answer to 4 still matches the book and the translation, and the stamp
    // alone tells it apart.
    const std::uint64_t stamp = ++m_countsRequest;
    updateState([this] { m_countsLoading = true; });
    const QPointer<BibleDrawer> self(this);
    fireAndForget(drawerAwaitCounts(self, m_options.text, bookId, translationId,
                      [self, bookId, translationId, stamp](const QList<int> &counts) {
                          if (!self || stamp != self->m_countsRequest || self->m_expanded != bookId || self->m_loaded != translationId) {
                              return;
                          }
                          self->updateState([&] {
                              self->m_counts = counts;
                              self->m_countsLoading = false;
                          });
                          // Follows the update because the rebuild replaces the expanded row that
                          // the scroll aims at.
                          self->scrollIntoView();
                      }),
        QStringLiteral("BibleDrawer"));
}

void BibleDrawer::navigateToChapter(const QString &bookId, int chapter, int verse)
{
    BibleAtOptions options;
    // The reader's own translation, even over the "kjv" fallback index.
    options.translationId = m_followed.value_or(kDrawerFallbackTranslation);
    const QString location = bibleAtLocation(bookId, chapter, verse, options);
    if (m_options.navigator) {
        m_options.navigator->go(location, QVariant());
    }
    if (m_options.onNavigated) {
        m_options.onNavigated();
    }
    m_options.animation->closeDrawer();
    // The book is closed before the scroll position is reset, since a rebuild puts back the offset
    // it finds. If the drawer is already hidden, the rebuild waits for the next show and then
    // finds the offset at 0.
    collapseBook();
    // A reveal still running would go on moving the bar after it is set to 0.
    m_scrollRun->stop();
    m_booksScroll->verticalScrollBar()->setValue(0);
}

QString BibleDrawer::resumeRoute(const QString &bookId, int chapter, std::optional<int> verse, const QString &translationId)
{
    if (!verse) {
        return QStringLiteral("/bible");
    }
    BibleAtOptions options;
    options.translationId = translationId;
    return bibleAtLocation(bookId, chapter, *verse, options);
}

DrawerCurrentLocation *BibleDrawer::currentLocation() const
{
    return m_location;
}

void BibleDrawer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDock();
}

void BibleDrawer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Makes up for the rebuilds skipped while hidden; however many there were, one is enough, as
    // it reads the current state.
    if (m_booksStale) {
        rebuildBooks();
    }
}

void BibleDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor surface = toQColor(AppColors::surface());
    if (m_options.docked) {
        QPainterPath card;
        // The half-pixel inset keeps the 1 px border inside the widget: at a width of 300 the
        // outline runs from 0.5 to 299.5.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 28, 28);
        painter.fillPath(card, surface);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(card);
    } else {
        painter.fillRect(rect(), surface);
    }
}
