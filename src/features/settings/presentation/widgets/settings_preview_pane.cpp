/*
 * Draws a small, inert sample of the reader from the reading preferences: a header, an optional
 * chronology rail and passage heading, the text, and optional edge tabs. The pane turns the store
 * into a plan and builds its parts from it. Font changes are passed on to the existing heading and
 * body, while any other change makes followFont refuse. The rail and the heading wait for the
 * chronology index through ChronologyReady, which starts a load at most once per index and calls
 * their rebuild when it succeeds. Views from the factories may be null, and each part then does
 * without them.
 */
#include "features/settings/presentation/widgets/settings_preview_pane.h"

#include "features/bible/domain/reader_chrome/reader_tab_label.h"
#include "features/chronology/application/chronology_index.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/feature_views/chronology_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/reader_lead_in_painter.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/scroll_more_hint.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Indexes whose load the sample has started this run: an index with no data stays
// unloaded, and the sample is rebuilt on every slider step.
QSet<const ChronologyIndex *> &previewLoadsStarted()
{
    static QSet<const ChronologyIndex *> started;
    return started;
}

// Runs the rebuild only if the view still exists and the load really brought data. The index is
// held as a plain pointer, so it must outlive the load.
Task<> previewLoadThenRebuild(QPointer<QWidget> view, ChronologyIndex *index, std::function<void()> rebuild)
{
    co_await index->ensureLoaded();
    if (view && index->isLoaded() && rebuild) {
        rebuild();
    }
}

} // namespace

// Decides whether a view needs a callback at all. A null index stands for the shared instance. If
// the index is loaded, or its load was already started this run, nothing more is started and the
// rebuild is dropped.
ChronologyReady::ChronologyReady(QWidget *view, const ChronologyIndex *index, std::function<void()> rebuild)
    : m_index(index ? index : &ChronologyIndex::instance())
{
    if (m_index->isLoaded() || previewLoadsStarted().contains(m_index)) {
        return;
    }
    previewLoadsStarted().insert(m_index);
    // The index loads through its own const-free API; the pane only reads it.
    auto *loading = const_cast<ChronologyIndex *>(m_index);
    // A load that ends at once (the index was read by another view in the meantime) must not
    // call back into a view still being constructed: its own constructor reads the index next.
    auto armed = std::make_shared<bool>(false);
    // The flag is shared because the callback can outlive this constructor. If the load ends
    // inside this call, the flag is still false and the callback does nothing; if it ends later,
    // the flag is true and the view is rebuilt.
    fireAndForget(previewLoadThenRebuild(QPointer<QWidget>(view), loading,
                      [armed, rebuild = std::move(rebuild)] {
                          if (*armed) {
                              rebuild();
                          }
                      }),
        QStringLiteral("SettingsPreviewPane"));
    *armed = true;
}

// An index that is not loaded gives an empty result, so callers treat it like a verse without a
// pericope.
std::optional<Pericope> ChronologyReady::pericopeFor(const QString &bookId, int chapter, int verse) const
{
    if (!m_index->isLoaded()) {
        return std::nullopt;
    }
    return m_index->forVerse(bookId, chapter, verse);
}

// Header.

SettingsPreviewHeader::SettingsPreviewHeader(const QString &bookName, int chapter, int verse, bool showVerse, QWidget *parent)
    : QWidget(parent)
    , m_bookName(bookName)
    , m_showVerse(showVerse)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The reference gets the same font as the book name, so the two match in the header.
    m_reference
        = ViewFactory<ReaderPreviewReferenceView>::make(chapter, verse, showVerse, nameFont(), toQColor(AppColors::textMuted()), 18.0);
    if (m_reference) {
        m_reference->setParent(this);
    }
    // Must follow the creation of the reference, because sizeHint takes the taller of the name and
    // the reference.
    setFixedHeight(sizeHint().height());
}

// Used for measuring, placing and painting the name. These must share one font, or the reference
// would no longer sit right after the text.
QFont SettingsPreviewHeader::nameFont() const
{
    QFont font = fontPx(16, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return font;
}

QSize SettingsPreviewHeader::sizeHint() const
{
    double height = QFontMetricsF(nameFont()).height();
    if (m_reference) {
        height = std::max<double>(height, m_reference->sizeHint().height());
    }
    return {320, int(std::ceil(height)) + kPadTop + kPadBottom};
}

// Places the reference 8 px after the name but never lets a long name push it out. With 280 px
// inside the padding and a reference 60 px wide, the name may take 212: a name of 90 puts the
// reference at 98, one of 250 is held to 212 and the reference ends exactly at 280.
void SettingsPreviewHeader::resizeEvent(QResizeEvent *)
{
    if (!m_reference) {
        return;
    }
    const QSize want = m_reference->sizeHint();
    const double inner = width() - kPadLeft - kPadRight;
    const double name = std::min(QFontMetricsF(nameFont()).horizontalAdvance(m_bookName), std::max(0.0, inner - want.width() - 8));
    const int x = int(std::round(kPadLeft + name + 8));
    const int y = kPadTop + (height() - kPadTop - kPadBottom - want.height()) / 2;
    m_reference->setGeometry(x, y, want.width(), want.height());
}

void SettingsPreviewHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(nameFont());
    painter.setPen(toQColor(AppColors::text()));
    // Reserves the same width plus 8 px gap as resizeEvent, so a name that is too long is elided
    // before it reaches the reference.
    const double reserve = m_reference ? m_reference->sizeHint().width() + 8 : 0;
    const QRectF box(kPadLeft, kPadTop, std::max(0.0, width() - kPadLeft - kPadRight - reserve), height() - kPadTop - kPadBottom);
    painter.drawText(
        box, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(painter.font()).elidedText(m_bookName, Qt::ElideRight, box.width()));
}

// Edge tabs.

SettingsPreviewTabs::SettingsPreviewTabs(const QString &bookId, const QString &bookName, int chapter, QWidget *parent)
    : QWidget(parent)
    , m_activeLabel(readerTabLabel(bookId, chapter))
    , m_activeTitle(bookName + QLatin1Char(' ') + QString::number(chapter))
    , m_idleLabel(readerTabLabel(QStringLiteral("psalms"), 23))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
    // Decoration only: screen readers skip it.
    setAccessibleDescription(QString());
    setFocusPolicy(Qt::NoFocus);
    // Adopts a piece and makes it inert; a null from a factory is skipped and leaves no entry.
    const auto add = [this](QWidget *piece) {
        if (!piece) {
            return;
        }
        piece->setParent(this);
        piece->setAttribute(Qt::WA_TransparentForMouseEvents);
        piece->setFocusPolicy(Qt::NoFocus);
        m_pieces.append(piece);
    };
    // The order matters: pieceHeight tells the tabs from the button by index, and placeIn stacks
    // the pieces from top to bottom in this order.
    add(ViewFactory<ReaderPreviewEdgeTabView>::make(m_activeLabel, m_activeTitle, true));
    add(ViewFactory<ReaderPreviewEdgeTabView>::make(m_idleLabel, QStringLiteral("Psalms 23"), false));
    add(ViewFactory<ReaderPreviewNewTabView>::make());
}

double SettingsPreviewTabs::pieceHeight(int index) const
{
    // The two tabs are as long as the active one; the button keeps its own height.
    return index < 2 ? SettingsPreviewPlan::kActiveTabWidth : m_pieces[index]->sizeHint().height();
}

// Gaps count only between pieces, so three pieces have two gaps.
double SettingsPreviewTabs::naturalHeight() const
{
    double height = 0;
    for (int i = 0; i < int(m_pieces.size()); ++i) {
        height += pieceHeight(i) + (i > 0 ? SettingsPreviewPlan::kTabsGap : 0);
    }
    return height;
}

// Scales the stack to the area, then positions it. With a natural height of 300 and room for 240
// the scale is 0.8 and the stack fills the room; with room for 400 it stays at 300, and the
// alignment shares out the 100 left over, where −1 would put it at the top and 0 would leave 50
// above.
void SettingsPreviewTabs::placeIn(const QRect &area)
{
    const double inset = SettingsPreviewPlan::kTabsInset;
    const double room = std::max(0.0, area.height() - 2 * inset);
    const double natural = naturalHeight();
    // Only ever shrinks, and an empty stack keeps scale 1, which avoids a division by zero.
    m_scale = natural > room && natural > 0 ? room / natural : 1.0;
    const double shown = natural * m_scale;
    const double width = SettingsPreviewPlan::kTabsWidth;
    // Alignment −1 is the top edge, 0 the centre.
    const double top = area.top() + inset + (room - shown) * (1 + SettingsPreviewPlan::kTabsAlignment) / 2;
    // QRect::right() is the last pixel inside, so 1 is added to reach the edge: an area 360 wide
    // from 0 has right() 359.
    setGeometry(int(std::round(area.right() + 1 - width)), int(std::round(top)), int(width), int(std::ceil(shown)));
    double y = 0;
    for (int i = 0; i < int(m_pieces.size()); ++i) {
        QWidget *piece = m_pieces[i];
        const double h = pieceHeight(i) * m_scale;
        const double w = width * m_scale;
        // Narrowed pieces are pushed right, so they keep touching the edge of the pane.
        piece->setGeometry(int(std::round(width - w)), int(std::round(y)), int(std::round(w)), int(std::round(h)));
        // The running position stays unrounded, so rounding errors do not add up from piece to
        // piece.
        y += h + SettingsPreviewPlan::kTabsGap * m_scale;
    }
}

// Left empty because the pieces are child widgets that paint themselves.
void SettingsPreviewTabs::paintEvent(QPaintEvent *)
{ }

// Rail.

SettingsPreviewRail::SettingsPreviewRail(const QString &bookId, int chapter, int verse, const ChronologyIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_bookId(bookId)
    , m_chapter(chapter)
    , m_verse(verse)
    , m_ready(this, index, [this] { rebuild(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The layout must exist before the first rebuild, which adds the rail to it.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Runs once at construction and again when a load started by this view succeeds. Without loaded
// eras or a rail view, the widget shrinks to its empty height.
void SettingsPreviewRail::rebuild()
{
    // Deleting the old view also takes it out of the layout. The pointer is cleared at once
    // because the early returns below would otherwise leave it dangling.
    delete m_rail;
    m_rail = nullptr;
    const ChronologyIndex &index = m_ready.index();
    if (!index.isLoaded() || index.eras().isEmpty()) {
        setFixedHeight(int(SettingsPreviewPlan::kEmptyRailHeight));
        return;
    }
    m_rail = ViewFactory<ChronologyPreviewRailView>::make(&index, m_ready.pericopeFor(m_bookId, m_chapter, m_verse));
    if (!m_rail) {
        setFixedHeight(int(SettingsPreviewPlan::kEmptyRailHeight));
        return;
    }
    layout()->addWidget(m_rail);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedHeight(m_rail->sizeHint().height());
}

// Passage heading.

SettingsPreviewHeading::SettingsPreviewHeading(
    const QString &bookId, int chapter, int verse, QFont readingFont, double textSize, const ChronologyIndex *index, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320), parent)
    , m_bookId(bookId)
    , m_chapter(chapter)
    , m_verse(verse)
    , m_font(std::move(readingFont))
    , m_size(textSize)
    , m_ready(this, index, [this] { rebuild(); })
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag the layout would not ask heightForWidth, and a heading that wraps would
    // get the wrong height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    rebuild();
}

// Without a pericope there is no painter and the widget hides, so it takes no room in the sample.
// updateGeometry makes the layout ask for the height again, since a new font or pericope can
// change it.
void SettingsPreviewHeading::rebuild()
{
    const std::optional<Pericope> pericope = m_ready.pericopeFor(m_bookId, m_chapter, m_verse);
    m_painter = pericope ? ViewFactory<PericopeHeadingView>::make(*pericope, m_font, m_size) : nullptr;
    setVisible(m_painter != nullptr);
    updateGeometry();
    update();
}

void SettingsPreviewHeading::setReadingFont(QFont readingFont, double textSize)
{
    m_font = std::move(readingFont);
    m_size = textSize;
    rebuild();
}

// Rounds up so that the last line is not cut: a painted height of 41.2 gives 42.
int SettingsPreviewHeading::heightForWidth(int width) const
{
    return m_painter ? int(std::ceil(m_painter->height(width))) : 0;
}

void SettingsPreviewHeading::paintEvent(QPaintEvent *)
{
    if (!m_painter) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter->paint(painter, QPointF(0, 0), width());
}

// The pane.

SettingsPreviewPane::SettingsPreviewPane(ReadingPreferencesStore &store, const ChronologyIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_plan(settingsPreviewPlan(store))
    , m_look(lookBesidesFont(store))
{
    setObjectName(QStringLiteral("settings-preview-pane"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(SettingsPreviewPlan::kFrameHeight));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new SettingsPreviewHeader(kPreviewBookName, kPreviewChapter, kPreviewVerse, m_plan.headerShowsVerse, this);
    column->addWidget(m_header);
    if (m_plan.showRail) {
        m_rail = new SettingsPreviewRail(kPreviewBookId, kPreviewChapter, kPreviewVerse, index, this);
        column->addWidget(m_rail);
    }

    m_sampleArea = new QWidget(this);
    column->addWidget(m_sampleArea, 1);
    // Created without a parent; the scroll area takes ownership in setWidget below.
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *sample = new QVBoxLayout(content);
    sample->setContentsMargins(int(SettingsPreviewPlan::kPadLeft), int(SettingsPreviewPlan::kPadTop), int(SettingsPreviewPlan::kPadRight),
        int(SettingsPreviewPlan::kPadBottom));
    sample->setSpacing(0);
    if (m_plan.showHeading) {
        QFont reading = applyReadingFont(m_plan.fontFamily, fontPx(m_plan.fontSize), m_plan.fontWeight);
        m_heading = new SettingsPreviewHeading(kPreviewBookId, kPreviewChapter, kPreviewVerse, reading, m_plan.fontSize, index, content);
        sample->addWidget(m_heading);
    }
    m_body = new SettingsPreviewBody(m_plan, content);
    sample->addWidget(m_body);
    // Takes up the spare height, so a short sample stays at the top.
    sample->addStretch(1);

    m_scroll = plainScrollArea(nullptr);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    m_scroll->setWidget(content);
    m_hint = new ScrollMoreHint(m_scroll, SettingsPreviewPlan::kFadeHeight, m_sampleArea);
    auto *areaLayout = new QVBoxLayout(m_sampleArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(m_hint);

    // The tabs lie over the sample and belong to no layout, so resizeEvent places them. They are
    // raised to stay above the scroll area, which fills the same space.
    if (m_plan.showTabs) {
        m_tabs = new SettingsPreviewTabs(kPreviewBookId, kPreviewBookName, kPreviewChapter, m_sampleArea);
        m_tabs->raise();
    }
}

// Makes a string that changes whenever a non-font setting does: the theme id, a bar, then one
// digit per switch, so theme "a" with only justified text on gives "a|1000000000000". A new
// preference that alters the sample must be added here, or followFont would accept the change and
// keep the old look.
QString SettingsPreviewPane::lookBesidesFont(const ReadingPreferencesStore &store)
{
    QString look = store.themeId() + QLatin1Char('|');
    for (bool on : {store.justifyText(), store.passageHeadings(), store.chronologyRail(), store.verseByVerse(), store.pilcrows(),
             store.redLetters(), store.verseNumbers(), store.chapterDropCap(), store.plateMarks(), store.poetryLines(), store.headerVerse(),
             store.readerTabs(), store.footnotes()}) {
        look += on ? QLatin1Char('1') : QLatin1Char('0');
    }
    return look;
}

// Tries to apply a change to the existing parts. False means something besides the font differs
// and nothing was touched, so the caller needs a new pane; true means the heading and the body
// have taken the new plan. This spares a full rebuild when only the font changes.
bool SettingsPreviewPane::followFont(const ReadingPreferencesStore &store)
{
    if (lookBesidesFont(store) != m_look) {
        return false;
    }
    m_plan = settingsPreviewPlan(store);
    if (m_heading) {
        m_heading->setReadingFont(applyReadingFont(m_plan.fontFamily, fontPx(m_plan.fontSize), m_plan.fontWeight), m_plan.fontSize);
    }
    m_body->setPlan(m_plan);
    return true;
}

QSize SettingsPreviewPane::sizeHint() const
{
    return {360, int(SettingsPreviewPlan::kFrameHeight)};
}

QSize SettingsPreviewPane::minimumSizeHint() const
{
    return {120, 0};
}

void SettingsPreviewPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_tabs) {
        // Lays out the children now; otherwise the sample area could still have its old size when
        // the tabs are placed by it.
        layout()->activate();
        m_tabs->placeIn(m_sampleArea->rect());
        m_tabs->raise();
    }
    // Content is clipped to the rounded box.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), SettingsPreviewPlan::kCornerRadius, SettingsPreviewPlan::kCornerRadius);
    // The mask cuts off the child widgets at the corners too, which clipping in paintEvent would
    // not do.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void SettingsPreviewPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half-pixel inset keeps an outline drawn along the edge inside the widget: a box 360 wide
    // is drawn from 0.5 to 359.5.
    paintCardDecoration(
        painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(SettingsPreviewPlan::kCornerRadius));
}
