/*
 * Shows one verse as a wrapping row of words and, below it, the lexicon entry of the word that is
 * open. The view starts loading the verse at construction and builds its body from whatever has
 * settled: a spinner, a notice, or the row with its lower part. A click travels from the row's hit
 * test through its tap callback to the lookup, whose shared future then fills the lower part. The
 * row keeps one cached layout, used for painting, hit testing and sizing alike, and changes to the
 * tokens or the selection invalidate it.
 */
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "services/bible/bible_text_source.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kWordSize = 20;
// Both the height of each token's box and the step from one line to the next, so boxes of
// neighbouring lines touch without overlapping.
constexpr double kLineHeight = 36;
// The tint around the selected word reaches this far beyond its letters.
constexpr double kChipPadX = 4;
constexpr double kChipPadY = 3;
constexpr double kChipRadius = 6;
constexpr double kUnderlineWidth = 1.5;

} // namespace

DevotionalWordRow::DevotionalWordRow(QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
{
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not appear on plain hovering.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts consult heightForWidth() only when the size policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void DevotionalWordRow::setTokens(QList<DevotionalWordToken> tokens)
{
    m_tokens = std::move(tokens);
    // No real width equals -1, so the next layOut() measures again even if the row keeps its size.
    m_laidOutWidth = -1;
    updateGeometry();
    update();
}

void DevotionalWordRow::setSelectedKey(const QString &key)
{
    // Tapping the word that is already selected costs no new layout or repaint.
    if (key == m_selectedKey) {
        return;
    }
    m_selectedKey = key;
    // The selected word is set in a heavier weight, so the flow may change.
    m_laidOutWidth = -1;
    updateGeometry();
    update();
}

QFont DevotionalWordRow::fontFor(int index) const
{
    const DevotionalWordToken &token = m_tokens[index];
    if (!token.studiable) {
        return fontPx(kWordSize, font());
    }
    // The key includes the occurrence, so when a word appears twice in the verse only the chosen
    // one turns heavier.
    return fontPx(kWordSize, token.selectionKey() == m_selectedKey ? QFont::ExtraBold : QFont::Bold, font());
}

// Places tokens left to right and caches the boxes by width. For example, at width 100 with a
// space of 5, three tokens 40 wide go as follows: the first starts at 4, the second at 49 and ends
// at 89, within the limit of 96; the third would end at 134, so it wraps to x 4, y 36, and the
// height is 72.
double DevotionalWordRow::layOut(double width) const
{
    if (width == m_laidOutWidth) {
        return m_laidOutHeight;
    }
    m_rects.clear();
    m_rects.reserve(m_tokens.size());
    const QFontMetricsF plain(fontPx(kWordSize, font()));
    const QFontMetricsF bold(fontPx(kWordSize, QFont::Bold, font()));
    const QFontMetricsF heavy(fontPx(kWordSize, QFont::ExtraBold, font()));
    const double space = plain.horizontalAdvance(QLatin1Char(' '));
    // Lines start and end one chip padding inside the row, which leaves room for the tint around a
    // word at either edge.
    double x = kChipPadX;
    double y = 0;
    for (const DevotionalWordToken &token : m_tokens) {
        // These weights must match fontFor(), or the painted words would not fit the boxes
        // measured here.
        const QFontMetricsF &metrics = !token.studiable ? plain : token.selectionKey() == m_selectedKey ? heavy : bold;
        const double advance = metrics.horizontalAdvance(token.text);
        // The first test keeps a word wider than the row on the line it starts; otherwise it would
        // wrap and leave an empty line above.
        if (x > kChipPadX && x + advance > width - kChipPadX) {
            x = kChipPadX;
            y += kLineHeight;
        }
        m_rects.append(QRectF(x, y, advance, kLineHeight));
        x += advance + space;
    }
    m_laidOutWidth = width;
    m_laidOutHeight = m_tokens.isEmpty() ? 0 : y + kLineHeight;
    return m_laidOutHeight;
}

// The reference points into the cache, so a later layout at another width changes what it shows.
const QList<QRectF> &DevotionalWordRow::tokenRects() const
{
    layOut(width());
    return m_rects;
}

std::optional<int> DevotionalWordRow::tokenAt(const QPointF &point) const
{
    const QList<QRectF> &rects = tokenRects();
    for (int i = 0; i < rects.size(); ++i) {
        // The hit area grows sideways by the chip padding. Where two widened boxes overlap, the
        // token with the lower index wins.
        if (m_tokens[i].studiable && rects[i].adjusted(-kChipPadX, 0, kChipPadX, 0).contains(point)) {
            return i;
        }
    }
    return std::nullopt;
}

int DevotionalWordRow::heightForWidth(int width) const
{
    // Measured on a copy so that a layout pass at another width keeps the painted flow.
    const double saved = m_laidOutWidth;
    const QList<QRectF> rects = m_rects;
    const double savedHeight = m_laidOutHeight;
    const int height = int(std::ceil(layOut(width)));
    // If nothing was laid out before, this restores -1, and the next paint measures at the real
    // width.
    if (saved != width) {
        m_rects = rects;
        m_laidOutWidth = saved;
        m_laidOutHeight = savedHeight;
    }
    return height;
}

QSize DevotionalWordRow::minimumSizeHint() const
{
    // A minimum width of zero lets the row become narrower than its words, which then wrap.
    return QSize(0, int(kLineHeight));
}

void DevotionalWordRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut(width());
}

void DevotionalWordRow::paintEvent(QPaintEvent *)
{
    const QList<QRectF> &rects = tokenRects();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    const QColor text = toQColor(AppColors::text());
    for (int i = 0; i < m_tokens.size(); ++i) {
        const DevotionalWordToken &token = m_tokens[i];
        const QRectF &box = rects[i];
        const QFont font = fontFor(i);
        const QFontMetricsF metrics(font);
        // Centres the text between its ascent and descent. With a box 36 high at top 0, ascent 18
        // and descent 5, the baseline is 24.5 and the letters span 6.5 to 29.5.
        const double baseline = box.top() + (box.height() + metrics.ascent() - metrics.descent()) / 2;
        if (token.studiable && token.selectionKey() == m_selectedKey) {
            const QRectF chip(box.left() - kChipPadX, baseline - metrics.ascent() - kChipPadY, box.width() + 2 * kChipPadX,
                metrics.ascent() + metrics.descent() + 2 * kChipPadY);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary().withOpacity(0.22)));
            painter.drawRoundedRect(chip, kChipRadius, kChipRadius);
        }
        painter.setFont(font);
        painter.setPen(token.studiable ? primary : text);
        painter.drawText(QPointF(box.left(), baseline), token.text);
        if (token.studiable) {
            // Keeps the line at least 2 pixels below the baseline, even for fonts that report a
            // closer underline.
            const double underline = baseline + std::max(2.0, metrics.underlinePos());
            painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.5)), kUnderlineWidth));
            painter.drawLine(QPointF(box.left(), underline), QPointF(box.right(), underline));
        }
    }
}

void DevotionalWordRow::mousePressEvent(QMouseEvent *event)
{
    // Remembers the pressed token for the release to compare with. Other presses go to the base
    // class, which ignores them so that the parent can handle them.
    m_pressed = event->button() == Qt::LeftButton ? tokenAt(event->position()) : std::nullopt;
    if (!m_pressed) {
        QWidget::mousePressEvent(event);
    }
}

void DevotionalWordRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before anything else, so each press yields at most one tap. Dragging off the word
    // before letting go cancels it.
    const std::optional<int> pressed = std::exchange(m_pressed, std::nullopt);
    if (pressed && tokenAt(event->position()) == pressed && m_onTap) {
        m_onTap(*pressed);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DevotionalWordRow::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(tokenAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

DevotionalWordStudyView::DevotionalWordStudyView(QString book, int chapter, int verse, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_chapter(chapter)
    , m_verse(verse)
    , m_deps(deps.wordStudy)
    , m_profiles(deps.wordStudy.profiles ? *deps.wordStudy.profiles : AppStores::instance().devotionalProfile())
    , m_translationId(deps.translationId ? *deps.translationId : AppStores::instance().devotionalTranslationIdProvider().translationId())
{
    // openWord() and the load below dereference this pointer, so the default has to be filled in
    // first.
    if (!m_deps.wordStudy) {
        m_deps.wordStudy = &WordStudyService::instance();
    }
    m_deps.profiles = &m_profiles;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_column = plainScrollColumn(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);
    m_column->setAlignment(Qt::AlignTop);

    BibleTextSource &text = deps.text ? *deps.text : BibleTextSource::app();
    // Shared because the result is read again on every rebuild, not just once when it arrives.
    m_load = share(loadDevotionalWordStudyData(text, *m_deps.wordStudy, m_book, m_chapter, m_verse, m_translationId));
    whenSettled(this, m_load, [this] { onLoaded(); });
    // The hint and the renderings follow the reader's familiarity at once.
    connect(&m_profiles, &DevotionalProfileStore::changed, this, &DevotionalWordStudyView::rebuild);
    rebuild();
}

QString DevotionalWordStudyView::unavailableText() const
{
    return m_unavailable ? m_unavailable->text() : QString();
}

QString DevotionalWordStudyView::hintText() const
{
    return m_hint ? m_hint->text() : QString();
}

void DevotionalWordStudyView::onLoaded()
{
    // The row exists only after this rebuild, and choosing the first word needs its tokens. After
    // a failed load or a blank verse there is no row, and nothing opens.
    rebuild();
    if (const std::optional<DevotionalWordStudyData> data = settledValue(m_load); data && m_row) {
        if (const std::optional<int> first = devotionalAutoSelectIndex(m_row->tokens(), m_opened.has_value(), data->alignment.isEmpty())) {
            openWord(*first);
        }
    }
}

void DevotionalWordStudyView::openWord(int index)
{
    if (!m_row || index < 0 || index >= m_row->tokens().size()) {
        return;
    }
    const DevotionalWordToken token = m_row->tokens()[index];
    const WordLookup lookup = m_deps.wordStudy->lookupWord(m_book, m_chapter, token.text, token.occurrence, m_translationId, m_verse);
    // Replacing the future makes it the one that counts; callbacks of earlier lookups compare
    // their state with it.
    m_opened = lookup.full;
    m_selectedKey = token.selectionKey();
    m_row->setSelectedKey(m_selectedKey);
    // Only the latest lookup is shown: an earlier one settling later changes nothing.
    whenSettled(this, lookup.full, [this, opened = lookup.full] {
        if (m_opened && m_opened->state() == opened.state()) {
            rebuildRenderings();
        }
    });
    // Shows the spinner at once, or the entry itself if the lookup has already settled.
    rebuildRenderings();
}

// Discards the whole body and builds it anew. The opened lookup and the selected key are kept, so
// a profile change leaves the same word open. Every path ends with one rebuilt() signal, the last
// through rebuildRenderings().
void DevotionalWordStudyView::rebuild()
{
    QWidget *content = m_column->parentWidget();
    clearLayoutWidgets(m_column);
    // These pointers refer to widgets just cleared, and the accessors use null to mean "not
    // shown".
    m_unavailable = nullptr;
    m_hint = nullptr;
    m_row = nullptr;
    m_renderings = nullptr;
    m_renderingsColumn = nullptr;
    m_renderingsSpinner = nullptr;
    m_header = nullptr;
    m_graph = nullptr;

    if (!m_load.isReady()) {
        m_column->addStretch(1);
        m_column->addWidget(new CircularProgress(36, 3, content), 0, Qt::AlignHCenter);
        m_column->addStretch(1);
        Q_EMIT rebuilt();
        return;
    }
    const std::optional<DevotionalWordStudyData> data = settledValue(m_load);
    // A load that settled without a value and a text of nothing but white space get the same
    // notice.
    if (!data || data->text.trimmed().isEmpty()) {
        m_column->addStretch(1);
        m_unavailable = plainTextLabel(QStringLiteral("Verse unavailable."), fontPx(15), AppColors::textMuted(), content, true);
        m_unavailable->setAlignment(Qt::AlignCenter);
        m_column->addWidget(m_unavailable);
        m_column->addStretch(1);
        Q_EMIT rebuilt();
        return;
    }
    if (!data->alignment.isEmpty()) {
        m_hint
            = plainTextLabel(devotionalWordStudyHint(m_profiles.profile().familiarity), fontPx(14), AppColors::textMuted(), content, true);
        m_column->addWidget(m_hint);
    }
    m_row = new DevotionalWordRow(content);
    m_row->setTokens(devotionalWordTokens(data->text, data->alignment));
    // The row is new after each rebuild, so the selection has to be handed to it again.
    m_row->setSelectedKey(m_selectedKey);
    m_row->setOnTap([this](int index) { openWord(index); });
    m_column->addWidget(m_row);
    m_renderings = new QWidget(content);
    m_renderingsColumn = new QVBoxLayout(m_renderings);
    m_renderingsColumn->setContentsMargins(0, 6, 0, 0);
    m_renderingsColumn->setSpacing(16);
    m_column->addWidget(m_renderings);
    m_column->addStretch(1);
    rebuildRenderings();
}

// Rebuilds only the part below the row. A tap arrives here from the row's own mouse handler, so
// the row must stay in place while this runs.
void DevotionalWordStudyView::rebuildRenderings()
{
    // There is no column while the verse loads or is unavailable, but listeners are still told.
    if (!m_renderingsColumn) {
        Q_EMIT rebuilt();
        return;
    }
    clearLayoutWidgets(m_renderingsColumn);
    m_renderingsSpinner = nullptr;
    m_header = nullptr;
    m_graph = nullptr;
    if (m_opened) {
        if (const std::optional<WordStudyResult> full = settledValue(*m_opened)) {
            m_header = new DevotionalLexiconHeader(*full, m_renderings);
            m_renderingsColumn->addWidget(m_header);
            if (devotionalShowsRenderings(m_profiles.profile().familiarity)) {
                m_graph = ViewFactory<WordRenderingsGraphView>::make(*full);
                // The factory may supply no view, in which case the header stands alone.
                if (m_graph) {
                    m_graph->setParent(m_renderings);
                    m_renderingsColumn->addWidget(m_graph);
                }
            }
        } else {
            // A failed full lookup keeps the spinner: there is nothing else to show for it.
            m_renderingsSpinner = new CircularProgress(32, 3, m_renderings);
            m_renderingsColumn->addWidget(m_renderingsSpinner, 0, Qt::AlignHCenter);
        }
    }
    Q_EMIT rebuilt();
}
