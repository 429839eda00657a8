// The passage picker's state, its stages' frame and the dialog that zooms or slides it in.

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"

#include "features/bible/domain/reader_chrome/passage_picker_geometry.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"
#include "services/bible/bible_text_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/scroll_bar_run.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Picker = PassagePickerGeometry;

namespace {

constexpr double kPickerFrameRadius = 24.0;
// The zoom takes 380 ms and the slide 220 ms; showBiblePassagePicker picks one of them for the
// route when it builds the popup options.
constexpr int kPickerZoomMs = 380;
constexpr int kPickerSlideMs = 220;
constexpr auto kPickerFlightMs = std::chrono::milliseconds(360);

// The sheet the picker hangs in: the surface colour, square top corners and bottom ones
// rounded 24; it follows the route's animation with a zoom out of the origin or a slide.
class PickerFrame : public QWidget
{
public:
    // The route is kept by reference because place() reads its animation again at each call, so
    // the route has to outlive this frame.
    PickerFrame(BiblePassagePickerPanel *panel, PopupRoute &route, std::optional<QPointF> origin)
        : m_panel(panel)
        , m_route(route)
        , m_origin(origin)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the panel to the layout makes this frame its parent. The height callback in
        // showBiblePassagePicker counts on that when it casts the panel's parent back to
        // PickerFrame.
        layout->addWidget(panel);
        // m_zoom exists only when an origin was given; place() uses it to tell a zoom from a
        // slide.
        if (m_origin) {
            m_zoom = new TransformEffect(this);
            setGraphicsEffect(m_zoom);
        }
    }

    // Puts the sheet at the top centre of `area` for the route's animation value.
    void place(const QSize &area)
    {
        const QMarginsF insets = safeAreaInsets(parentWidget());
        const int top = int(insets.top());
        // Capped at 720 and narrowed by the side insets: an area 1000 wide without insets gives a
        // sheet of 720 with its left edge at 140.
        const int width = std::min(BiblePassagePickerPanel::kMaxWidth, area.width() - int(insets.left() + insets.right()));
        const int limit = int(std::floor(area.height() * Picker::kFrameHeightShare));
        const int height = std::min(limit, m_panel->preferredHeight(width, area.height()));
        // A route without an animation counts as fully open, so the sheet is then placed at rest.
        const double t = m_route.animation() ? std::clamp(m_route.animation()->value(), 0.0, 1.0) : 1.0;
        const bool closing = m_route.animation() && m_route.animation()->status() == AnimationStatus::Reverse;
        const int left = (area.width() - width) / 2;
        if (m_zoom) {
            setGeometry(left, top, width, height);
            const Picker::ZoomFrame frame = Picker::zoomFrame(t, closing);
            // The alignment of the origin in the window, as a point of this sheet.
            const QPointF alignment = Picker::zoomAlignment(*m_origin, QSizeF(area));
            // An alignment runs from -1 to 1 across the area, so 0 in an area 1000 wide is x =
            // 500.
            const QPointF point((alignment.x() + 1) / 2 * area.width(), (alignment.y() + 1) / 2 * area.height());
            // The anchor is a fraction of the sheet, not of the area: with left 140 and width 720,
            // x = 500 gives (500 - 140) / 720 = 0.5. An origin beside the sheet gives a value
            // below 0 or above 1. The tests for zero size avoid a division by zero.
            m_zoom->setAnchor(QPointF(width > 0 ? (point.x() - left) / width : 0.5, height > 0 ? (point.y() - top) / height : 0.0));
            m_zoom->setScale(frame.scale);
            m_zoom->setOpacity(frame.opacity);
        } else {
            const double shown = Curves::easeOutCubic().transform(t);
            // At 0 the sheet is lifted by its height plus the top inset, which puts its bottom
            // edge at y = 0, just out of view: top 20 and height 600 give y = -600. At 1 the lift
            // is 0 and it rests at the inset.
            setGeometry(left, top + int(std::round(-(1.0 - shown) * (height + top))), width, height);
        }
    }

protected:
    // A press on the sheet's own background is not one on the barrier.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QPainterPath path;
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        path.lineTo(r.right(), r.bottom() - kPickerFrameRadius);
        // The corner itself is the control point, so the curve leaves the side 24 above it and
        // meets the bottom edge 24 in from it.
        path.quadTo(r.bottomRight(), QPointF(r.right() - kPickerFrameRadius, r.bottom()));
        path.lineTo(r.left() + kPickerFrameRadius, r.bottom());
        path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - kPickerFrameRadius));
        path.closeSubpath();
        painter.fillPath(path, toQColor(AppColors::surface()));
    }

private:
    BiblePassagePickerPanel *m_panel;
    PopupRoute &m_route;
    std::optional<QPointF> m_origin;
    TransformEffect *m_zoom = nullptr;
};

} // namespace

BiblePassagePickerPanel::BiblePassagePickerPanel(BiblePassagePickerDeps deps, std::optional<QString> currentBookId,
    std::optional<int> currentChapter, int currentVerse, bool newTab, std::function<void(const QString &)> openBookOverview,
    QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_currentBook(std::move(currentBookId))
    , m_currentChapter(currentChapter)
    , m_currentVerse(currentVerse)
    , m_newTab(newTab)
    , m_openBookOverview(std::move(openBookOverview))
{
    // Without a text source or a loaded translation both book lists stay empty and hasBooks()
    // answers false.
    if (m_deps.text && m_deps.text->isBibleLoaded(m_deps.translationId)) {
        try {
            QList<BibleBookMeta> books = m_deps.text->getBibleIndex(m_deps.translationId).books;
            // The sort is stable, so books with an equal order keep the sequence of the index.
            std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
            for (const BibleBookMeta &meta : books) {
                const Book entry{meta.id, meta.name, meta.testament, meta.order};
                // A book whose testament is neither "OT" nor "NT" goes into neither list, so
                // book() does not find it and selectBook ignores it.
                if (meta.testament == QLatin1String("OT")) {
                    m_oldBooks.append(entry);
                } else if (meta.testament == QLatin1String("NT")) {
                    m_newBooks.append(entry);
                }
            }
        } catch (const std::exception &error) {
            debugPrint(
                QStringLiteral("[PassagePicker] no book list for %1: %2").arg(m_deps.translationId, QString::fromUtf8(error.what())));
        }
    }
    TickerProvider &ticker = m_deps.ticker ? *m_deps.ticker : TickerProvider::system();
    m_flight = new AnimationController(ticker, kPickerFlightMs, this);
    m_scrollRun = new ScrollBarRun(&ticker, this);
    connect(m_flight, &AnimationController::valueChanged, this, [this] { placeFlyingNumber(); });
    // The verse stage opens from the end of the flight, not from the tap, so Completed is the one
    // status that matters here.
    connect(m_flight, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            finishChapterFlight();
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stages = new QStackedWidget(this);
    layout->addWidget(m_stages);
    // The list page has to exist before the first rebuild(), which reads m_scroll and switches the
    // stack to m_listPage.
    m_listPage = buildListStage();
    m_stages->addWidget(m_listPage);

    // The label is a child of the panel outside the layout, since placeFlyingNumber moves it
    // freely over the stages. It lets the mouse through, so it never blocks what lies under it.
    m_flyingLabel = new QLabel(this);
    m_flyingLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_flyingLabel->setAlignment(Qt::AlignCenter);
    m_flyingLabel->hide();
    // This comes last because rebuild() touches the stack, the list page and the flying label.
    rebuild();
}

BiblePassagePickerPanel::~BiblePassagePickerPanel() = default;

BibleSearchView *BiblePassagePickerPanel::searchView() const
{
    return m_search;
}

BiblePlacesView *BiblePassagePickerPanel::placesView() const
{
    return m_places;
}

CellGrid *BiblePassagePickerPanel::inlineChapterGrid() const
{
    return m_inlineChapterGrid;
}

CellGrid *BiblePassagePickerPanel::inlineVerseGrid() const
{
    return m_inlineVerseGrid;
}

CellGrid *BiblePassagePickerPanel::subGrid() const
{
    return m_subGrid;
}

QLabel *BiblePassagePickerPanel::subTitle() const
{
    return m_subTitle;
}

void BiblePassagePickerPanel::updateState(const std::function<void()> &change)
{
    // The change runs at once, before this call returns, so callers may capture their locals by
    // reference. The rebuild then replaces list and sub stage widgets, and grids or titles fetched
    // earlier are out of date afterwards.
    change();
    rebuild();
}

void BiblePassagePickerPanel::rebuild()
{
    switch (m_stage) {
    case Stage::list: {
        QWidget *content = buildBookList();
        // The offset is read before the old content is taken out and set again once the new one is
        // in, so a tap far down the list does not jump to the top. The scroll bar clamps it if the
        // new list is shorter.
        const int offset = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : 0;
        // The old list goes later: a tap in it is what asked for this rebuild.
        if (QWidget *old = m_scroll->takeWidget()) {
            old->hide();
            old->deleteLater();
        }
        setPlainScrollContent(m_scroll, content);
        m_scroll->verticalScrollBar()->setValue(offset);
        m_stages->setCurrentWidget(m_listPage);
        break;
    }
    case Stage::chapters:
    case Stage::verses: {
        QWidget *page = buildSubStage();
        // The new page is made current before the old one is hidden, so the stack does not switch
        // to some other page in between. The old page is deleted later because a click inside it
        // may still be running.
        m_stages->addWidget(page);
        m_stages->setCurrentWidget(page);
        if (m_subPage) {
            m_subPage->hide();
            m_subPage->deleteLater();
        }
        m_subPage = page;
        break;
    }
    case Stage::search:
        // Unlike the sub stages, a search view that is already there is kept through rebuilds, so
        // a state change while searching does not throw away what it holds.
        if (!m_search) {
            m_stages->addWidget(buildSearchStage());
        }
        m_stages->setCurrentWidget(m_search);
        break;
    case Stage::places:
        if (!m_places) {
            m_stages->addWidget(buildPlacesStage());
        }
        m_stages->setCurrentWidget(m_places);
        break;
    }
    // Stages left are made again when they open next.
    if (m_stage != Stage::chapters && m_stage != Stage::verses && m_subPage) {
        m_subPage->hide();
        m_subPage->deleteLater();
        m_subPage = nullptr;
    }
    if (m_stage != Stage::search && m_search) {
        m_search->hide();
        m_search->deleteLater();
        m_search = nullptr;
    }
    if (m_stage != Stage::places && m_places) {
        m_places->hide();
        m_places->deleteLater();
        m_places = nullptr;
    }
    m_flyingLabel->raise();
    // Reported after the pages are swapped, so that preferredHeight measures the new content.
    // During construction no callback is set yet, hence the test.
    if (m_heightChanged) {
        m_heightChanged();
    }
}

void BiblePassagePickerPanel::setStage(Stage stage)
{
    updateState([this, stage] { m_stage = stage; });
}

QWidget *BiblePassagePickerPanel::closeButton(QWidget *parent)
{
    // The button holds a guarded pointer, so a press that arrives after the panel is gone does
    // nothing.
    const QPointer<BiblePassagePickerPanel> self(this);
    return new PickerCloseButton(
        [self] {
            if (self) {
                self->dismiss();
            }
        },
        parent);
}

void BiblePassagePickerPanel::dismiss()
{
    closePopup(this);
}

QString BiblePassagePickerPanel::bookName(const QString &bookId) const
{
    // The index name wins; the fallback derives a name from the id when neither list has the book.
    if (const Book *entry = book(bookId)) {
        return entry->name;
    }
    return Picker::fallbackBookName(bookId);
}

const BiblePassagePickerPanel::Book *BiblePassagePickerPanel::book(const QString &id) const
{
    for (const QList<Book> *books : {&m_oldBooks, &m_newBooks}) {
        for (const Book &entry : *books) {
            if (entry.id == id) {
                // The pointer aims into one of the two lists, so it must not be kept across a
                // change to them.
                return &entry;
            }
        }
    }
    return nullptr;
}

QStringList BiblePassagePickerPanel::bookIds(const QString &testament) const
{
    QStringList ids;
    const QList<Book> &books = testament == QLatin1String("OT") ? m_oldBooks : m_newBooks;
    // Needed because the line above binds the new books for anything but "OT"; an unknown
    // testament has to give an empty list.
    if (testament != QLatin1String("OT") && testament != QLatin1String("NT")) {
        return ids;
    }
    for (const Book &entry : books) {
        ids.append(entry.id);
    }
    return ids;
}

int BiblePassagePickerPanel::preferredHeight(int width, int windowHeight) const
{
    if (m_stage == Stage::search) {
        const QWidget *top = window();
        const double topInset = top ? safeAreaInsets(top).top() : 0.0;
        return int(Picker::searchStageHeight(windowHeight, topInset, 0.0));
    }
    const int limit = int(std::floor(windowHeight * Picker::kFrameHeightShare));
    // Starting from the limit means that a stage whose content cannot be measured takes the full
    // height allowed.
    int wanted = limit;
    if (m_stage == Stage::list && m_scroll && m_scroll->widget()) {
        QWidget *content = m_scroll->widget();
        // The list wraps, so its height depends on the width; it is measured at the panel's width
        // less 32.
        const int listHeight = content->hasHeightForWidth() ? content->heightForWidth(width - 32) : content->sizeHint().height();
        const QMargins margins = m_listPage->layout()->contentsMargins();
        wanted = margins.top() + margins.bottom() + 44 + m_listPage->layout()->spacing() + listHeight;
    } else if ((m_stage == Stage::chapters || m_stage == Stage::verses) && m_subPage) {
        wanted = m_subPage->hasHeightForWidth() ? m_subPage->heightForWidth(width) : m_subPage->sizeHint().height();
    } else if (m_stage == Stage::places) {
        wanted = limit;
    }
    // The limit is applied last and wins over the minimum: a wanted height of 80 becomes 120, but
    // in a window whose limit is 100 the answer is 100.
    return std::min(limit, std::max(120, wanted));
}

QSize BiblePassagePickerPanel::sizeHint() const
{
    // No window height is passed in here, so the hint assumes one of 900.
    return QSize(kMaxWidth, preferredHeight(kMaxWidth, 900));
}

void BiblePassagePickerPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The flight's end points stay as they were; this only puts the label back in place, or hides
    // it when no number is flying.
    placeFlyingNumber();
}

Task<bool> showBiblePassagePicker(QWidget *context, BiblePassagePickerDeps deps, QString bookId, int chapter, int verse,
    std::optional<QRectF> origin, bool newTab, std::function<void(const QString &bookId)> openBookOverview, bool startInSearch)
{
    // Without a context or a navigator nothing is pushed and the answer is false, the same as for
    // a picker closed without a choice.
    Navigator *navigator = context ? popupNavigator(context) : nullptr;
    if (!navigator) {
        co_return false;
    }
    const bool zooms = origin.has_value() && MotionPolicy::animationsEnabled();
    std::optional<QPointF> centre;
    if (zooms) {
        // The origin is in the window's coordinates; the dialog fills the navigator.
        QWidget *window = navigator->window();
        // For a navigator 30 px below the window's top, an origin centred at (200, 130) becomes
        // (200, 100).
        centre = QPointF(navigator->mapFrom(window, origin->center().toPoint()));
    }
    PopupRoute::Options options = modalPopupOptions(std::chrono::milliseconds(zooms ? kPickerZoomMs : kPickerSlideMs));
    options.barrierLabel = QStringLiteral("Close passage picker");
    // An empty book id and a chapter below 1 mean that no place is current, and the verse is
    // raised to at least 1. The panel has no parent until the route's builder wraps it in a frame.
    auto *panel = new BiblePassagePickerPanel(std::move(deps), bookId.isEmpty() ? std::nullopt : std::optional<QString>(bookId),
        chapter > 0 ? std::optional<int>(chapter) : std::nullopt, std::max(1, verse), newTab, std::move(openBookOverview));
    auto *route = new PopupRoute([panel, centre](PopupRoute &route) { return new PickerFrame(panel, route, centre); }, withMotion(options));
    // The cast holds because the builder above returns a PickerFrame.
    route->setPlacement([](PopupRoute &, QWidget *frame, const QSize &area) { static_cast<PickerFrame *>(frame)->place(area); });
    // Guards the steps after the push, and the height callback, against a panel that has been
    // destroyed.
    const QPointer<BiblePassagePickerPanel> guard(panel);
    navigator->push(route);
    if (guard && startInSearch) {
        // After the push, which gives the dialog's barrier the keys.
        guard->openSearch();
        if (BibleSearchView *search = guard->searchView()) {
            search->field()->setFocus(Qt::ShortcutFocusReason);
        }
    }
    if (guard) {
        panel->setOnContentHeightChanged([guard] {
            // The panel's parent is the frame, and the frame's parent is the area it is placed in.
            // Either may be missing while the dialog is being put up or taken down.
            if (guard && guard->parentWidget() && guard->parentWidget()->parentWidget()) {
                static_cast<PickerFrame *>(guard->parentWidget())->place(guard->parentWidget()->parentWidget()->size());
            }
        });
    }
    const std::optional<bool> chosen = co_await awaitPopup<bool>(route);
    // A route that ends without a value counts as no place chosen.
    co_return chosen.value_or(false);
}
