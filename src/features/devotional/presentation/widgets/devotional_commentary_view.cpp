/*
 * Pages through the commentaries on one verse, merging two sources that can arrive at different
 * times. A new verse, a change in the study, translation or profile store, and the catalogue's
 * answer all lead to refresh, which works out the entries and the state to show and calls rebuild
 * only when either differs from what is on screen. When the verse's key changes, refresh also
 * starts loadStreamed, which stores its answer and calls refresh again. m_key ties the two
 * together, marking which answer is still wanted.
 */
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"

#include "features/devotional/application/devotional_commentary_rules.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "services/bible/bible_text_source.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/feature_views/commentaries_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

constexpr double kCommentaryCardRadius = 16;

} // namespace

DevotionalCommentaryPage::DevotionalCommentaryPage(const CommentaryEntry &entry, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 10);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(10);
    m_avatar = new DevotionalCommentaryAvatar(entry.portrait, this);
    top->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(2);
    m_author = plainTextLabel(entry.author, fontPx(15, QFont::Bold), AppColors::text(), this);
    m_kicker = plainTextLabel(devotionalCommentaryKicker(entry.category, entry.work.value_or(QString())), fontPx(10.5, QFont::Bold),
        AppColors::textMuted(), this);
    // A long work's title wraps rather than running past the card.
    m_kicker->setWordWrap(true);
    names->addWidget(m_author);
    names->addWidget(m_kicker);
    top->addLayout(names, 1);
    column->addLayout(top);
    // The prose widget sanitises the commentary and makes its references tappable.
    if (QWidget *prose = ViewFactory<CommentaryProseView>::make(entry.text, 15.0, 1.5, AppColors::textSecondary())) {
        prose->setParent(this);
        column->addWidget(prose, 1);
    } else {
        // With no prose widget the stretch takes its place, so the portrait and names stay at the
        // top of the card.
        column->addStretch(1);
    }
}

QString DevotionalCommentaryPage::authorText() const
{
    return m_author->text();
}

QString DevotionalCommentaryPage::kickerText() const
{
    return m_kicker->text();
}

void DevotionalCommentaryPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    CardDecoration decoration;
    decoration.color = AppColors::background().withOpacity(0.35);
    decoration.overlay = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = kCommentaryCardRadius;
    // The rectangle is inset by half the border's width, so a stroke centred on its edge stays
    // inside the widget: a page of 300 by 200 gives a card of 299 by 199 starting at 0.5, 0.5.
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration);
}

// Dependencies left unset are filled in before the connections and the first refresh, which use
// them without a check. Only the ticker may stay null; it is passed on as it is.
DevotionalCommentaryView::DevotionalCommentaryView(QString bookId, int chapter, int verse, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_verse(verse)
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    if (!m_deps.study || !m_deps.translation || !m_deps.profiles) {
        AppStores &stores = AppStores::instance();
        if (!m_deps.study) {
            m_deps.study = &stores.study();
        }
        if (!m_deps.translation) {
            m_deps.translation = &stores.devotionalTranslationIdProvider();
        }
        if (!m_deps.profiles) {
            m_deps.profiles = &stores.devotionalProfile();
        }
    }
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.catalog) {
        m_deps.catalog = [](QString bookName, QString bookId, int chapter, int verse) {
            return CommentaryCatalogService::instance().catalogCommentariesForVerse(std::move(bookName), std::move(bookId), chapter, verse);
        };
    }
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    // Connected before hydration starts, so a change the study store signals while it reads
    // already reaches refresh.
    connect(m_deps.study, &BibleStudyStore::changed, this, &DevotionalCommentaryView::refresh);
    connect(m_deps.translation, &DevotionalTranslationIdProvider::changed, this, &DevotionalCommentaryView::refresh);
    connect(m_deps.profiles, &DevotionalProfileStore::changed, this, &DevotionalCommentaryView::refresh);
    if (!m_deps.study->commentariesHydrated()) {
        fireAndForget(m_deps.study->hydrateCommentaries(), QStringLiteral("DevotionalCommentaryView"));
    }
    refresh();
}

DevotionalCommentaryView::~DevotionalCommentaryView() = default;

QString DevotionalCommentaryView::emptyText() const
{
    return m_empty ? m_empty->text() : QString();
}

// Only stores the place; refresh notices the new key and starts the load. Setting the same verse
// again gives the same key, so the catalogue is not asked twice.
void DevotionalCommentaryView::setVerse(QString bookId, int chapter, int verse)
{
    m_bookId = std::move(bookId);
    m_chapter = chapter;
    m_verse = verse;
    refresh();
}

void DevotionalCommentaryView::setCurrentPage(int page)
{
    if (m_pager && page >= 0 && page < m_pager->count()) {
        m_pager->jumpToPage(page);
    }
    m_page = page;
    if (m_footer) {
        m_footer->setIndex(page);
    }
}

void DevotionalCommentaryView::refresh()
{
    std::optional<BibleBookMeta> book;
    try {
        book = devotionalCommentaryBook(m_deps.text->getBibleIndex(m_deps.translation->translationId()), m_bookId);
    } catch (const std::exception &) {
        // The translation's index is not loaded: the verse cannot be named yet.
    }
    // Until the index yields the book, the given id stands in for its name as well, and the
    // lookups below go ahead with it.
    const QString bookName = book ? book->name : m_bookId;
    const QString bookId = book ? book->id : m_bookId;
    // The key is made of book, chapter and verse, not of the translation, so changing translation
    // alone does not ask the catalogue again as long as the book's id stays the same.
    const QString key = devotionalCommentaryKey(bookId, m_chapter, m_verse);
    if (key != m_key) {
        // The key and the loading state are set before the load starts, because loadStreamed
        // compares its key with m_key and calls back into refresh, which would otherwise start
        // another load.
        m_key = key;
        m_catalogue.clear();
        m_loading = true;
        fireAndForget(loadStreamed(key, bookName, bookId, m_chapter, m_verse), QStringLiteral("DevotionalCommentaryView"));
    }
    // Installed entries come first, so the cut below drops catalogue entries before them. With 1
    // installed entry, 3 from the catalogue and a limit of 2, the installed one and the first of
    // the catalogue remain.
    QList<CommentaryEntry> entries = m_deps.study->getCommentariesForVerse(bookName, m_chapter, m_verse);
    entries.append(m_catalogue);
    const int kept = devotionalCommentaryKeptCount(m_deps.profiles->profile().familiarity, int(entries.size()));
    entries = entries.mid(0, kept);
    const bool waiting = m_loading || !m_deps.study->commentariesHydrated();
    // Entries win over waiting: installed commentaries show at once while the catalogue is still
    // being asked. The spinner is for having nothing yet, and the empty lines for having nothing
    // once both sources are done.
    const Shown shown = !entries.isEmpty() ? Shown::pages : waiting ? Shown::spinner : Shown::empty;
    m_page = devotionalCommentaryPage(m_page, int(entries.size()));
    // Leaves the pager alone when nothing visible changed, for instance when 2 installed entries
    // already fill a limit of 2 and the catalogue's answer is cut off entirely. The first call
    // always gets past this, since m_shown starts as nothing, a state never computed above.
    if (shown == m_shown && entries == m_kept) {
        return;
    }
    m_kept = std::move(entries);
    m_shown = shown;
    rebuild();
}

// Builds the view anew from m_shown, m_kept and m_page, which refresh has set beforehand. The
// pointers are nulled along with the old widgets because showsSpinner, emptyText and the pager and
// footer accessors report the state through them.
void DevotionalCommentaryView::rebuild()
{
    clearLayoutWidgets(m_column);
    m_spinner = nullptr;
    m_empty = nullptr;
    m_pager = nullptr;
    m_footer = nullptr;
    // The controller is a child object and not an item of the column, so clearing the layout does
    // not reach it. It goes after the pager and footer that were using it.
    delete m_controller;
    m_controller = nullptr;
    if (m_shown != Shown::pages) {
        if (m_shown == Shown::spinner) {
            m_spinner = new CircularProgress(28, 3, this, m_deps.ticker);
            m_column->addWidget(m_spinner, 1, Qt::AlignCenter);
        } else {
            m_empty
                = plainTextLabel(QStringLiteral("No commentary for this verse yet.\nDownload a commentary in the Library to see it here."),
                    fontPx(14), AppColors::textMuted(), this, true);
            m_empty->setAlignment(Qt::AlignCenter);
            m_column->addWidget(m_empty, 1);
        }
        Q_EMIT rebuilt();
        return;
    }
    QList<PageView::PageBuilder> builders;
    for (const CommentaryEntry &entry : std::as_const(m_kept)) {
        // Each builder holds its own copy of the entry, so a page can be made at any later time
        // without depending on m_kept, which refresh replaces.
        builders.append([entry] { return new DevotionalCommentaryPage(entry); });
    }
    m_controller = new PageController(m_page, this);
    m_pager = new PageView(std::move(builders), m_page, this, m_deps.ticker);
    m_controller->attach(m_pager);
    m_column->addWidget(m_pager, 1);
    m_footer = new PagerNavFooter(m_controller, m_page, int(m_kept.size()), this);
    if (const std::optional<QString> label = devotionalCommentarySourceLabel(int(m_kept.size()))) {
        m_footer->setPositionLabel(*label);
    }
    m_footer->setTooltips(QStringLiteral("Previous commentary"), QStringLiteral("Next commentary"));
    m_column->addWidget(m_footer);
    connect(m_pager, &PageView::pageChanged, this, [this](int page) {
        // Remembering the swiped page lets the next rebuild open the pager there, for instance
        // when the catalogue's entries join the installed ones.
        m_page = page;
        if (m_footer) {
            m_footer->setIndex(page);
        }
    });
    Q_EMIT rebuilt();
}

// Asks the catalogue for one verse and ends in refresh, whether entries, a timeout or an exception
// came back. The key and place are passed by value, since the view's own fields may change during
// the wait.
Task<> DevotionalCommentaryView::loadStreamed(QString key, QString bookName, QString bookId, int chapter, int verse)
{
    // Taken before the first suspension: after the wait the view may be gone, so from there on
    // members are reached only through self, once it has been checked.
    QPointer<DevotionalCommentaryView> self(this);
    Scheduler &scheduler = *m_deps.scheduler;
    std::optional<QList<CommentaryEntry>> result;
    try {
        // A catalogue that never answers ends in the empty lines rather than a spinner.
        result = co_await withTimeout(
            scheduler, std::chrono::milliseconds(kCatalogLimit), m_deps.catalog(std::move(bookName), std::move(bookId), chapter, verse));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalCommentaryView] catalogue failed: ") + QString::fromUtf8(error.what()));
    }
    // If the reader moved from verse 3 to verse 4 during the wait, the answer for 3 is dropped
    // here. m_loading is left alone, because it now belongs to the load for verse 4.
    if (!self || self->m_key != key) {
        co_return;
    }
    if (!result) {
        debugPrint(QStringLiteral("[DevotionalCommentaryView] catalogue gave no answer for ") + key);
    }
    // No answer counts as an empty list. Since m_key stays as it is, later refreshes do not ask
    // again until the key changes.
    self->m_catalogue = result.value_or(QList<CommentaryEntry>());
    self->m_loading = false;
    self->refresh();
}
