/*
 * Shows one chapter passage in two forms: a view embedded in a devotional step and a full-page
 * reader opened from it. Both start an asynchronous chapter load, then rebuild picks a spinner, an
 * unavailable message or the verse list, and runs once more when the load settles if neither
 * message nor list is there yet. The embedded view reloads when the translation provider reports
 * another id; the reader keeps the id it started with. Scrolling the list drives a tracker, which
 * feeds the progress bar. Dependencies are completed once and handed on to the reader.
 */
#include "features/devotional/presentation/widgets/devotional_passage_view.h"

#include "features/bible/application/reader_chrome/reader_control_bar_model.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/devotional/application/devotional_passage_focus.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_verse_sheet.h"
#include "l10n/devotional_strings.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

namespace {

constexpr double kPassageBarHeight = 5;

QString passageUnavailableWords(bool spanish)
{
    return spanish ? QStringLiteral("Pasaje no disponible.") : QStringLiteral("Passage unavailable.");
}

QLabel *passageUnavailableLabel(bool spanish, QWidget *parent)
{
    QLabel *label = plainTextLabel(passageUnavailableWords(spanish), fontPx(15), AppColors::textMuted(), parent, true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Fills what the caller left out with the process's.
DevotionalPassageDeps withPassageDefaults(DevotionalPassageDeps deps)
{
    // Only empty slots are filled, so running this again on completed dependencies changes
    // nothing. That happens when the embedded view passes its own set to the reader, whose
    // constructor calls this too.
    if (!deps.text) {
        deps.text = &BibleTextSource::app();
    }
    if (!deps.translation || !deps.underlines || !deps.translations) {
        AppStores &stores = AppStores::instance();
        if (!deps.translation) {
            deps.translation = &stores.devotionalTranslationIdProvider();
        }
        if (!deps.underlines) {
            deps.underlines = &stores.underlines();
        }
        if (!deps.translations) {
            deps.translations = &stores.translations();
        }
    }
    // Has to come after the stores are resolved; earlier, the list could be given a null underline
    // store.
    if (!deps.list.underlines) {
        deps.list.underlines = deps.underlines;
    }
    if (!deps.openVerseSheet) {
        deps.openVerseSheet = [](QWidget *context, QString bookId, int chapter, int verse) {
            fireAndForget(showDevotionalVerseSheet(context, std::move(bookId), chapter, verse), QStringLiteral("DevotionalPassageView"));
        };
    }
    if (!deps.chooseTranslation) {
        deps.chooseTranslation = [](QWidget *anchor, QString currentId) {
            return ViewFactory<TranslationDropdownView>::make(anchor, std::move(currentId), true);
        };
    }
    if (!deps.applyTranslation) {
        // Copies the translations and text pointers at this moment, so both must already be filled
        // in above.
        deps.applyTranslation = [store = deps.translations, text = deps.text](QWidget *context, QString id) {
            return ViewFactory<TranslationChoiceView>::make(context, store, text, std::move(id));
        };
    }
    if (!deps.desktopShell) {
        deps.desktopShell = [](const QWidget *view) { return useDesktopShell(view); };
    }
    return deps;
}

// Whatever the load answered: a failed load counts as an empty chapter.
QList<BibleVerseData> loadedPassageVerses(const SharedFuture<QList<BibleVerseData>> &future)
{
    return settledValue(future).value_or(QList<BibleVerseData>());
}

QWidget *makeUnderlinePill(LexiconUnderlineStore *store, const QString &bookId)
{
    // The factory's result may be null, and both callers test it before placing the pill.
    return ViewFactory<LexiconUnderlinePillView>::make(store, lexiconLetterFor(bookId));
}

} // namespace

DevotionalPassageProgress::DevotionalPassageProgress(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DevotionalPassageProgress::setProgress(double progress)
{
    // Clamping comes before the comparison, so repeated values beyond the end, such as 1.2 and
    // then 1.3, both become 1 and cause no second repaint.
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == m_progress) {
        return;
    }
    m_progress = progress;
    update();
}

void DevotionalPassageProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving in by half a pixel puts the 1-wide outline on pixel centres and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    // Centres the bar vertically: in a box 17 high, (17 - 5) / 2 = 6 is left above and below. The
    // 4 at each end keeps it off the rounded frame.
    const QRectF track = box.adjusted(4, (box.height() - kPassageBarHeight) / 2, -4, -(box.height() - kPassageBarHeight) / 2);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, kPassageBarHeight / 2, kPassageBarHeight / 2);
    painter.fillPath(trackPath, toQColor(AppColors::border().withOpacity(0.35)));
    // At zero no fill is drawn at all. Otherwise the width is proportional: 0.25 of a track 200
    // wide fills 50.
    if (m_progress > 0) {
        QRectF fill = track;
        fill.setWidth(track.width() * m_progress);
        QPainterPath fillPath;
        fillPath.addRoundedRect(fill, kPassageBarHeight / 2, kPassageBarHeight / 2);
        painter.fillPath(fillPath, toQColor(AppColors::accent()));
    }
}

DevotionalPassageProgressTracker::DevotionalPassageProgressTracker(DevotionalPassageProgress *bar, QObject *parent)
    : QObject(parent)
    , m_bar(bar)
{ }

void DevotionalPassageProgressTracker::reset()
{
    m_progress = 0.0;
    if (m_bar) {
        m_bar->setProgress(0.0);
    }
}

void DevotionalPassageProgressTracker::track(DevotionalVerseList *list)
{
    // Drops the connections to the earlier list first, so only the current list can move the bar.
    // The progress reached so far is kept; reset is the method that clears it.
    if (m_list) {
        disconnect(m_list, nullptr, this, nullptr);
    }
    m_list = list;
    if (!list) {
        return;
    }
    connect(list, &ReaderScrollView::pixelsChanged, this, &DevotionalPassageProgressTracker::recompute);
    // Once after the first frame of the load: a passage that fits fills the bar.
    FrameScheduler::instance().postFrame(this, [this] { recompute(); });
}

void DevotionalPassageProgressTracker::recompute()
{
    // A hidden list is skipped, so its position does not count as progress.
    if (!m_list || !m_list->isVisible()) {
        return;
    }
    // Layout is brought up to date before the position and the scroll extent are read, since the
    // progress is worked out from both.
    m_list->ensureLayout();
    // An empty result means there is nothing to change, and both the stored progress and the bar
    // stay as they are.
    if (const std::optional<double> next = devotionalProgressUpdate(m_progress, m_list->pixels(), m_list->maxScrollExtent())) {
        m_progress = *next;
        if (m_bar) {
            m_bar->setProgress(m_progress);
        }
    }
}

DevotionalPassageView::DevotionalPassageView(
    QString book, int chapter, std::optional<int> focusStart, std::optional<int> focusEnd, QString headerLabel, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_chapter(chapter)
    , m_focusStart(focusStart)
    , m_focusEnd(focusEnd)
    , m_headerLabel(std::move(headerLabel))
    , m_deps(withPassageDefaults(std::move(deps)))
    , m_column(new QVBoxLayout(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The coordinator has to exist before versesFor runs below, because that call tells it which
    // translation, book and chapter are shown.
    if (!m_deps.withoutListening) {
        BibleListenCoordinationDeps listening;
        if (m_deps.listening) {
            listening = *m_deps.listening;
        } else {
            AppStores &stores = AppStores::instance();
            listening.audio = &stores.audio();
            listening.listen = &stores.listen();
            listening.cursor = &stores.audioCursor();
            listening.clips = &stores.verseClips();
        }
        if (!listening.bookMeta) {
            // A lookup that throws is turned into an empty result, so the coordinator gets "not
            // known" and no exception from this callback.
            listening.bookMeta = [text = m_deps.text](QString bookId, QString translationId) -> std::optional<BibleBookMeta> {
                try {
                    return text->getBookMeta(bookId, translationId);
                } catch (const std::exception &) {
                    return std::nullopt; // the translation's index is not loaded yet
                }
            };
        }
        // Parented to the view, so one coordinator serves every rebuild and goes away with the
        // view.
        m_coordination = new BibleListenCoordination(std::move(listening), this);
    }
    // This first load also emits rebuilt, but inside the constructor, before an outside caller can
    // connect. Such a caller should read the current state after construction instead of waiting
    // for the signal.
    versesFor(m_deps.translation->translationId());
    connect(m_deps.translation, &DevotionalTranslationIdProvider::changed, this, [this] {
        // The provider's signal does not by itself mean another id, so the two are compared before
        // a reload.
        if (m_deps.translation->translationId() != m_translationId) {
            versesFor(m_deps.translation->translationId());
        }
    });
    connect(m_deps.underlines, &LexiconUnderlineStore::changed, this, [this] {
        // The hint exists only in a built passage, and only if the factory supplied one. It is
        // shown or hidden in place, which leaves the list and its scroll position alone.
        if (m_hint) {
            m_hint->setVisible(m_deps.underlines->isHintShowing());
        }
    });
}

DevotionalPassageView::~DevotionalPassageView() = default;

void DevotionalPassageView::versesFor(const QString &translationId)
{
    // The same id is ignored once a load has been started, whatever became of that load; a failed
    // chapter is therefore not requested again through this path.
    if (m_future && translationId == m_translationId) {
        return;
    }
    m_translationId = translationId;
    ++m_loads;
    if (m_coordination) {
        m_coordination->setPlace(m_translationId, m_book, m_chapter, {});
    }
    // The future must be set before rebuild, which dereferences it when the synchronous lookup
    // finds nothing.
    m_future = share(m_deps.text->getChapterVerses(m_book, m_chapter, m_translationId));
    rebuild();
    // If rebuild already produced a list or the message there is nothing to wait for.
    if (!m_list && !m_unavailable) {
        whenSettled(this, *m_future, [this, translationId] {
            // An answer for a translation that has since been replaced is ignored. After a quick
            // change from A to B and back to A, the first load of A passes the id test, but
            // rebuild reads the current future, so it shows verses only if they are really there.
            if (translationId == m_translationId && !m_list && !m_unavailable) {
                rebuild();
            }
        });
    }
}

bool DevotionalPassageView::isLoading() const
{
    return !m_list && !m_unavailable;
}

QString DevotionalPassageView::unavailableText() const
{
    return m_unavailable ? m_unavailable->text() : QString();
}

double DevotionalPassageView::progress() const
{
    return m_progress ? m_progress->progress() : 0.0;
}

void DevotionalPassageView::rebuild()
{
    // The widgets of the last build go first, then the pointers to them are cleared, because
    // isLoading, the hint handler and the settle callback decide by whether these are null.
    clearLayoutWidgets(m_column);
    m_body = nullptr;
    m_unavailable = nullptr;
    m_header = nullptr;
    m_pill = nullptr;
    m_underlinePill = nullptr;
    m_hint = nullptr;
    m_listen = nullptr;
    m_bar = nullptr;
    m_list = nullptr;
    // The tracker is a child of the view and not a widget in the column, so clearing the column
    // does not remove it. The next passage gets a new one.
    delete m_progress;
    m_progress = nullptr;
    const bool spanish = DevotionalStrings::of(this).isSpanish();
    // The synchronous lookup is tried first, so a chapter already at hand appears without a
    // spinner. The future is consulted only when that gives nothing.
    std::optional<QList<BibleVerseData>> verses = m_deps.text->getChapterVersesSync(m_book, m_chapter, m_translationId);
    if (!verses && m_future->isReady()) {
        verses = loadedPassageVerses(*m_future);
    }
    // Three outcomes are kept apart: no value means still loading, an empty list means unavailable
    // (a failed load ends here too), and anything else is shown.
    if (!verses) {
        m_column->addWidget(new CircularProgress(36, 3, this, m_deps.list.ticker), 1, Qt::AlignCenter);
    } else if (verses->isEmpty()) {
        m_unavailable = passageUnavailableLabel(spanish, this);
        m_column->addWidget(m_unavailable, 1);
    } else {
        m_body = passage(*verses);
        m_column->addWidget(m_body, 1);
    }
    // Emitted for the spinner and the message as well, so a listener has to check isLoading before
    // it counts on a list.
    Q_EMIT rebuilt();
}

// Builds the loaded state from top to bottom, storing the parts in members as it goes, and returns
// the container for rebuild to place.
QWidget *DevotionalPassageView::passage(const QList<BibleVerseData> &verses)
{
    const bool spanish = DevotionalStrings::of(this).isSpanish();
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header: the step header with the translation pill and the expand button.
    auto *trailing = new QWidget;
    auto *trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(4);
    QPointer<DevotionalPassageView> self(this);
    // The callback holds a guarded pointer, so a pill that reports after the view is gone does
    // nothing.
    m_pill = ViewFactory<TranslationPillView>::make(m_translationId, [self](QWidget *pill) {
        if (self) {
            fireAndForget(self->pickTranslation(pill), QStringLiteral("DevotionalPassageView"));
        }
    });
    if (m_pill) {
        trailingRow->addWidget(m_pill, 0, Qt::AlignVCenter);
    }
    auto *expand = new RoundIconButton(
        QStringLiteral("open_in_full"), spanish ? QStringLiteral("Ampliar") : QStringLiteral("Expand"), 18, AppColors::textSecondary(),
        [this] { openReader(); }, trailing);
    expand->setFixedSize(34, 34);
    trailingRow->addWidget(expand, 0, Qt::AlignVCenter);
    m_header = new DevotionalStepHeader(m_headerLabel, trailing, std::nullopt, body);
    column->addWidget(m_header);
    column->addSpacing(10);

    m_hint = ViewFactory<LexiconUnderlineHintBandView>::make([store = m_deps.underlines] { store->dismissHint(); });
    if (m_hint) {
        // Parent first, then visibility: a widget without a parent would open as a window of its
        // own when made visible.
        m_hint->setParent(body);
        m_hint->setVisible(m_deps.underlines->isHintShowing());
        column->addWidget(m_hint);
    }

    // The control row: listen, underlines, progress.
    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(0);
    // Passing openReader as the expand action means that a tap on the idle pill switches listening
    // on and then opens the full reader.
    m_listen = new DevotionalListenButton(
        m_translationId, m_book, m_chapter, [this] { openReader(); }, body, m_deps.listen);
    controls->addWidget(m_listen, 0, Qt::AlignVCenter);
    m_underlinePill = makeUnderlinePill(m_deps.underlines, m_book);
    if (m_underlinePill) {
        m_underlinePill->setParent(body);
        controls->addWidget(m_underlinePill, 0, Qt::AlignVCenter);
    }
    controls->addSpacing(10);
    m_bar = new DevotionalPassageProgress(body);
    // The only stretching item in the row, so the bar takes the width the buttons leave over.
    controls->addWidget(m_bar, 1, Qt::AlignVCenter);
    column->addLayout(controls);
    column->addSpacing(8);

    // The list receives the chapter after focusVerses has applied the optional focus range, while
    // a tapped verse is opened with this view's own book and chapter.
    m_list = new DevotionalVerseList(
        focusVerses(verses, m_focusStart, m_focusEnd), [this](int verse) { m_deps.openVerseSheet(this, m_book, m_chapter, verse); }, 16,
        m_translationId, m_book, m_chapter, body, m_deps.list);
    column->addWidget(m_list, 1);
    // Needs both the bar and the list, so it comes last; tracking also schedules the first
    // measurement.
    m_progress = new DevotionalPassageProgressTracker(m_bar, this);
    m_progress->track(m_list);
    return body;
}

void DevotionalPassageView::openReader()
{
    // Hands over the completed dependencies, so the reader works with the same stores and
    // callbacks as this view. It reads the translation id from the provider itself.
    fireAndForget(
        showDevotionalPassageReader(this, m_book, m_chapter, m_focusStart, m_focusEnd, m_deps), QStringLiteral("DevotionalPassageView"));
}

Task<> DevotionalPassageView::pickTranslation(QWidget *pill)
{
    // The view and the pill are guarded separately because either may disappear while the chooser
    // is open; a rebuild, for one, replaces the pill and leaves the view in place.
    QPointer<DevotionalPassageView> self(this);
    QPointer<QWidget> anchor(pill);
    const std::optional<QString> answer = co_await m_deps.chooseTranslation(pill, m_translationId);
    // No answer leaves the translation as it is.
    if (!self || !answer) {
        co_return;
    }
    // This answer is a command and not a translation id, so it is handled before anything is
    // applied.
    if (*answer == QStringLiteral("::copyrights")) {
        if (!anchor) {
            co_return;
        }
        // A supplied push takes precedence; otherwise the router is found from the pill, which is
        // why the pill must still exist.
        if (self->m_deps.push) {
            self->m_deps.push(QStringLiteral("/settings/legal"));
        } else if (AppRouter *router = routerOf(anchor)) {
            router->push(QStringLiteral("/settings/legal"));
        }
        co_return;
    }
    // The id is passed on in lower case. m_translationId is not changed here: the view reloads
    // only when the translation provider signals a different id.
    co_await self->m_deps.applyTranslation(self, answer->toLower());
}

// The translation id and the future are initialised from m_deps, so the class must declare m_deps
// ahead of both; members are initialised in declaration order, whatever order this list has.
DevotionalPassageReader::DevotionalPassageReader(
    QString book, int chapter, std::optional<int> focusStart, std::optional<int> focusEnd, QWidget *parent, DevotionalPassageDeps deps)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_chapter(chapter)
    , m_focusStart(focusStart)
    , m_focusEnd(focusEnd)
    , m_deps(withPassageDefaults(std::move(deps)))
    // Read once: the reader keeps its translation while it is open.
    , m_translationId(m_deps.translation->translationId())
    , m_future(share(m_deps.text->getChapterVerses(m_book, m_chapter, m_translationId)))
{
    // The page paints its own background, so the screen beneath does not show through between the
    // verses.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    setPalette(palette);
    const bool spanish = DevotionalStrings::of(this).isSpanish();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(0);

    m_headerRow = new QWidget(this);
    auto *header = new QHBoxLayout(m_headerRow);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto *close = new RoundIconButton(
        QStringLiteral("close"), spanish ? QStringLiteral("Cerrar") : QStringLiteral("Close"), 22, AppColors::textSecondary(),
        [this] { Q_EMIT closeRequested(); }, m_headerRow);
    header->addWidget(close, 0, Qt::AlignVCenter);
    m_title = plainTextLabel(QString(), fontPx(18, QFont::ExtraBold), AppColors::text(), m_headerRow);
    // Ignoring the text's own width lets a long title shrink to the space left over, so it does
    // not widen the header row.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    header->addSpacing(12);
    // The expand action is empty because the full reader is already open; a tap on the idle pill
    // only switches listening on.
    m_listen = new DevotionalListenButton(m_translationId, m_book, m_chapter, {}, m_headerRow, m_deps.listen);
    header->addWidget(m_listen, 0, Qt::AlignVCenter);
    if (QWidget *pill = makeUnderlinePill(m_deps.underlines, m_book)) {
        pill->setParent(m_headerRow);
        header->addWidget(pill, 0, Qt::AlignVCenter);
    }
    column->addWidget(m_headerRow);
    column->addSpacing(10);
    m_bar = new DevotionalPassageProgress(this);
    column->addWidget(m_bar);
    column->addSpacing(14);
    // Created once, and before rebuild, which hands it the list. Header, bar and tracker survive a
    // rebuild; only the body column is refilled.
    m_progress = new DevotionalPassageProgressTracker(m_bar, this);

    m_body = new QWidget(this);
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body, 1);
    rebuild();
    if (!m_list && !m_unavailable) {
        // No id comparison is needed here, unlike in the embedded view, because the reader's
        // translation does not change.
        whenSettled(this, m_future, [this] {
            if (!m_list && !m_unavailable) {
                rebuild();
            }
        });
    }
}

void DevotionalPassageReader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The desktop shell decides by the window's width, known once shown.
    const bool desktop = m_deps.desktopShell(this);
    // Runs at each show, so the spacer is added once on a narrow window and taken out if the page
    // is later shown on a desktop-wide one. Testing m_trailing prevents a second spacer.
    if (!desktop && !m_trailing) {
        m_trailing = new QWidget(m_headerRow);
        m_trailing->setFixedSize(kNarrowTrailingSpace, 1);
        static_cast<QHBoxLayout *>(m_headerRow->layout())->addWidget(m_trailing);
    } else if (desktop && m_trailing) {
        // Deleting the widget also takes it out of the header's layout; the pointer is cleared so
        // that a later narrow show can add it again.
        delete m_trailing;
        m_trailing = nullptr;
    }
}

QString DevotionalPassageReader::titleText() const
{
    return m_title->text();
}

bool DevotionalPassageReader::isLoading() const
{
    return !m_list && !m_unavailable;
}

QString DevotionalPassageReader::unavailableText() const
{
    return m_unavailable ? m_unavailable->text() : QString();
}

double DevotionalPassageReader::progress() const
{
    // Needs no null test: the tracker is made in the constructor and kept, whereas the embedded
    // view has one only while a passage is built.
    return m_progress->progress();
}

void DevotionalPassageReader::rebuild()
{
    // Named again with each build: the translation's index may arrive with the chapter.
    QString bookName = m_book;
    try {
        // Both an empty answer and an exception leave the id in place. With the name "Juan" and
        // chapter 3 the title becomes "Juan 3".
        if (const std::optional<BibleBookMeta> meta = m_deps.text->getBookMeta(m_book, m_translationId)) {
            bookName = meta->name;
        }
    } catch (const std::exception &) {
        // The index is not loaded: the book's id stands in for its name.
    }
    m_title->setText(bookName + QLatin1Char(' ') + QString::number(m_chapter));
    // Empties the body only, then clears the two pointers that isLoading and the settle callback
    // depend on.
    clearLayoutWidgets(m_bodyColumn);
    m_unavailable = nullptr;
    m_list = nullptr;
    std::optional<QList<BibleVerseData>> verses = m_deps.text->getChapterVersesSync(m_book, m_chapter, m_translationId);
    if (!verses && m_future.isReady()) {
        verses = loadedPassageVerses(m_future);
    }
    if (!verses) {
        m_bodyColumn->addWidget(new CircularProgress(36, 3, m_body, m_deps.list.ticker), 1, Qt::AlignCenter);
    } else if (verses->isEmpty()) {
        m_unavailable = passageUnavailableLabel(DevotionalStrings::of(this).isSpanish(), m_body);
        m_bodyColumn->addWidget(m_unavailable, 1);
    } else {
        // No verse tap here: a tap only seeks narration.
        m_list = new DevotionalVerseList(
            focusVerses(*verses, m_focusStart, m_focusEnd), {}, 19, m_translationId, m_book, m_chapter, m_body, m_deps.list);
        m_bodyColumn->addWidget(m_list, 1);
        // The list is handed to the existing tracker, which connects to its scrolling and measures
        // it after the next frame.
        m_progress->track(m_list);
    }
    Q_EMIT rebuilt();
}

Task<> showDevotionalPassageReader(
    QWidget *context, QString bookId, int chapter, std::optional<int> focusStart, std::optional<int> focusEnd, DevotionalPassageDeps deps)
{
    Navigator *navigator = Navigator::of(context);
    // Without a navigator there is nowhere to show the page, so the task ends after a log line and
    // before a reader is created.
    if (!navigator) {
        debugPrint(QStringLiteral("[DevotionalPassageView] no navigator for the reader"));
        co_return;
    }
    // Built under a holder in the opener's language: the reader picks its texts as it is made.
    QWidget holder;
    StudyLanguageScope::carry(context, &holder);
    auto *reader = new DevotionalPassageReader(std::move(bookId), chapter, focusStart, focusEnd, &holder, std::move(deps));
    StudyLanguageScope::carry(context, reader);
    // Must be detached before the coroutine ends: the holder is a local object, and destroying it
    // would delete a reader still parented to it. The language is carried onto the reader itself
    // first, since it can no longer be found through the holder.
    reader->setParent(nullptr);
    PageRoute *route = buildSlideUpPage(reader);
    QPointer<Navigator> held(navigator);
    // The navigator is the receiver, so Qt drops the connection if it is destroyed. Testing canPop
    // keeps a close request from popping when nothing can be popped.
    QObject::connect(reader, &DevotionalPassageReader::closeRequested, navigator, [held] {
        if (held && held->canPop()) {
            held->pop();
        }
    });
    SharedFuture<QVariant> closed = navigator->push(route);
    // The task lasts until the future returned by push settles, so a caller can await it to
    // continue after the page.
    co_await closed;
}
