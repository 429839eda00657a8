/*
 * Stacks the reader's page, a layer of floating aids and an app bar for a narrow window, and moves
 * the bar as the page scrolls. Every pixel change of the page arrives in onPixels(), which updates
 * how much of the bar is hidden, places the bar and, for the user's own scrolling, switches the
 * bottom navigation. The page is taken over on construction, and takePage() has to release it if
 * it is to outlive this widget.
 */
#include "features/letters/presentation/screens/reader/letter_reader_mobile_scaffold.h"

#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "shared/state/app_colors.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reader_scroll_view.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// The app bar: the back arrow and "Letter" in bold, on the background colour.
class LetterReaderAppBar final : public QWidget
{
public:
    // An empty onBack means no arrow; a spacer then keeps the title off the edge.
    LetterReaderAppBar(std::function<void()> onBack, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("letterReaderAppBar"));
        setFixedHeight(LetterReaderMobileScaffold::kAppBarHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 0, 16, 0);
        row->setSpacing(4);
        if (onBack) {
            auto *back = new BackIconButton(this);
            QObject::connect(back, &BackIconButton::clicked, this, [onBack] { onBack(); });
            row->addWidget(back);
        } else {
            row->addSpacing(12);
        }
        auto *title = new QLabel(QStringLiteral("Letter"), this);
        title->setTextFormat(Qt::PlainText);
        title->setFont(fontPx(20, QFont::Bold));
        setTextColor(title, AppColors::text());
        row->addWidget(title, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The bar lies over the page, so it must be filled or the text would show through.
        painter.fillRect(rect(), toQColor(AppColors::background()));
    }
};

} // namespace

LetterReaderMobileScaffold::LetterReaderMobileScaffold(ReaderScrollView *page, std::optional<std::vector<LetterAnchorRef>> anchors,
    std::function<void()> onUserScroll, std::function<void()> onBack, BottomNavVisibilityStore *navStore, QWidget *parent,
    TickerProvider *ticker, QWidget *listenButton)
    : QWidget(parent)
    , m_page(page)
    , m_appBar(new LetterReaderAppBar(std::move(onBack), this))
    , m_aids(new LetterPageAidsLayer(this))
    , m_navStore(navStore)
    , m_onUserScroll(std::move(onUserScroll))
{
    m_listen = listenButton;
    setObjectName(QStringLiteral("LetterReaderMobileScaffold"));
    m_page->setParent(this);
    // setParent() hides a widget, so it has to be shown again; the same goes for the listen button
    // below.
    m_page->show();
    // The order of the two calls matters: the aids go above the page, then the bar above both.
    m_aids->raise();
    m_appBar->raise();
    if (anchors && !anchors->empty()) {
        m_scroller = new LetterQuickScroller(m_page, *anchors, m_aids, ticker);
        if (anchors->size() > 1) {
            m_contents = new LetterIndexFab(m_page, *anchors, m_aids);
        }
    }
    m_backToTop = new LetterBackToTopFab(m_page, 44, 16, m_aids, ticker);
    m_anchorCount = anchors ? anchors->size() : 0;
    if (m_listen) {
        m_listen->setParent(m_aids);
        m_listen->show();
    }
    // Starting from the page's present position keeps the first change from counting as a jump
    // from zero.
    m_lastPixels = m_page->pixels();
    connect(m_page, &ReaderScrollView::pixelsChanged, this, &LetterReaderMobileScaffold::onPixels);
}

LetterReaderMobileScaffold::~LetterReaderMobileScaffold()
{
    // Leaving the page shows the bottom navigation again, after the frame.
    QPointer<BottomNavVisibilityStore> store = m_navStore;
    // The callback runs after this object is gone, so it captures the store and not `this`. The
    // QPointer turns null if the store goes first.
    FrameScheduler::instance().postFrame([store] {
        if (store) {
            store->setVisible(true);
        }
    });
}

// Cuts the signals to this widget and the parent link, so destroying the scaffold no longer
// deletes the page. The caller has to give it a new owner.
ReaderScrollView *LetterReaderMobileScaffold::takePage()
{
    disconnect(m_page, nullptr, this, nullptr);
    m_page->setParent(nullptr);
    return m_page;
}

void LetterReaderMobileScaffold::onPixels(double pixels)
{
    const double delta = pixels - m_lastPixels;
    m_lastPixels = pixels;
    if (delta == 0.0) {
        return;
    }
    // Any scrolling caused by the user moves the bar and the navigation, but only a drag runs
    // m_onUserScroll.
    const bool byUser = m_page->activeCause() && isUserScrollCause(*m_page->activeCause());
    if (m_page->activeCause() == ScrollCause::drag && m_onUserScroll) {
        m_onUserScroll();
    }
    // Scrolling down by 20 and then 50 hides 20 and then 56, the bar's full height. Scrolling up
    // by code matters only near the top: arriving at 30 leaves at most 30 hidden, so the bar moves
    // with the content there.
    if (delta > 0) {
        // The bar scrolls away with the content.
        m_barHidden = std::min<double>(kAppBarHeight, m_barHidden + delta);
    } else if (byUser || pixels < kAppBarHeight) {
        // It floats back fully as soon as the reader scrolls up.
        m_barHidden = std::min<double>(m_barHidden, std::max(0.0, pixels));
        if (byUser) {
            m_barHidden = 0.0;
        }
    }
    placeBar();
    // Scrolling started by code leaves the navigation as it is.
    if (byUser && m_navStore) {
        m_navStore->setVisible(delta < 0);
    }
}

void LetterReaderMobileScaffold::placeBar()
{
    m_appBar->setGeometry(0, -int(std::round(m_barHidden)), width(), kAppBarHeight);
}

void LetterReaderMobileScaffold::placeListenButton()
{
    if (!m_listen) {
        return;
    }
    const int left = listenLeftInset(m_anchorCount);
    const QSize hint = m_listen->sizeHint();
    // At least 100 stays free on the right. With a layer 360 wide and a left inset of 138, a
    // button that wants 150 gets 122; in a very narrow layer the width stops at 0.
    const int width = std::max(0, std::min(hint.width(), m_aids->width() - left - 100));
    m_listen->setGeometry(left, m_aids->height() - kListenBottom - hint.height(), width, hint.height());
}

void LetterReaderMobileScaffold::resizeEvent(QResizeEvent *)
{
    m_page->setGeometry(rect());
    // Below the app bar's place: the scroller's track and the floating buttons never pass
    // under the bar, shown or floating back.
    m_aids->setGeometry(rect().adjusted(0, kAppBarHeight, 0, 0));
    // The listen button is placed from the aids layer's size, so that layer must have its geometry
    // first.
    placeBar();
    placeListenButton();
}

void LetterReaderMobileScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}
