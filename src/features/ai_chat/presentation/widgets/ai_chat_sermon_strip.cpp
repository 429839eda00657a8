/*
 * Shows sermon suggestions as painted cards in a row that moves one page at a time, with dots
 * below when there is more than one. setSuggestions rebuilds the cards, and place() derives their
 * geometry from the strip's width and the current page; resizing, the wheel and the arrow keys all
 * end up there. Each card loads its own thumbnail in a coroutine and draws a placeholder until it
 * arrives. A card measures its text against the Summarize button, which the strip positions, so
 * place() has to run before the text gets its proper room.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"

#include "features/ai_chat/application/assistant_card_texts.h"
#include "features/journal/domain/youtube_links.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWheelEvent>

namespace {

constexpr int kSermonStripHeight = 96;
// A page is narrower than the strip so that the next card peeks in. At a width of 400 a page is
// 368: the first card spans 16 to 364 and the second starts at 376, showing 24 px.
constexpr double kSermonPageShare = 0.92;
constexpr int kSermonFirstInset = 16;
constexpr int kSermonInset = 8;
constexpr int kSermonRightInset = 4;
constexpr int kSermonDotsHeight = 5;
constexpr int kSermonDotsGap = 6;
constexpr QRectF kSermonThumb(12, 14, 64, 36);

// A pill or round button of the card, painted.
class SermonCardButton : public QAbstractButton
{
public:
    // Comes in two forms: a text pill sized to its label, or a 28 px icon button when the label is
    // empty. The icon form has no text to announce, so its accessible name and tooltip fall back
    // to "Dismiss".
    SermonCardButton(const QString &label, const QString &icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setText(label);
        setAccessibleName(label.isEmpty() ? QStringLiteral("Dismiss") : label);
        setToolTip(accessibleName());
        setCursor(Qt::PointingHandCursor);
        setFont(fontPx(12, QFont::Bold));
        if (label.isEmpty()) {
            setFixedSize(28, 28);
        } else {
            // The 24 added to the rounded-up text width leaves 12 px at each end of the pill.
            setFixedSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(label))) + 24, 28);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // An icon wins over the label: it is drawn alone and the pill is skipped.
        if (!m_icon.isEmpty()) {
            MaterialIcons::paint(painter, QRectF(rect()).adjusted(5, 5, -5, -5), m_icon, toQColor(AppColors::textMuted()), 18);
            return;
        }
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setPen(toQColor(legibleOn(AppColors::primary())));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QString m_icon;
};

} // namespace

// Fetches a card's picture through a guarded pointer, so the card may be deleted while the request
// is running. A failed fetch or a null image changes nothing and the placeholder stays.
class AiChatSermonThumbnailLoad
{
public:
    static Task<> run(QPointer<AiChatSermonCard> card, SermonThumbnailFetch fetch, QString url)
    {
        auto fetching = fetch(std::move(url));
        const std::optional<QImage> image = co_await fetching;
        // The strip may have been rebuilt meanwhile: only a living card shows it.
        if (card && image && !image->isNull()) {
            card->m_thumbnail = *image;
            card->update();
        }
    }
};

AiChatSermonCard::AiChatSermonCard(
    SermonSuggestion suggestion, std::function<void()> accept, std::function<void()> dismiss, QWidget *parent, SermonThumbnailFetch fetch)
    : QWidget(parent)
    , m_suggestion(std::move(suggestion))
    , m_summarize(new SermonCardButton(QStringLiteral("Summarize"), {}, this))
    , m_dismiss(new SermonCardButton({}, QStringLiteral("close"), this))
{
    setObjectName(QStringLiteral("AiChatSermonCard"));
    setAccessibleName(QStringLiteral("Teaching on ") + m_suggestion.label + QStringLiteral(": ") + m_suggestion.sermon.title);
    connect(m_summarize, &QAbstractButton::clicked, this, [accept] {
        if (accept) {
            accept();
        }
    });
    connect(m_dismiss, &QAbstractButton::clicked, this, [dismiss] {
        if (dismiss) {
            dismiss();
        }
    });
    // The address is built only from an id the link reader accepted.
    const std::optional<QString> url = youtubeThumbnailUrl(m_suggestion.sermon.url, QStringLiteral("mqdefault"));
    // Without an address no fetch is started. A fetch function passed in takes the place of the
    // app's own.
    if (url) {
        fireAndForget(AiChatSermonThumbnailLoad::run(QPointer<AiChatSermonCard>(this), fetch ? fetch : appSermonThumbnailFetch(), *url),
            QStringLiteral("AiChatSermonCard"));
    }
}

void AiChatSermonCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 14);

    QPainterPath thumb;
    thumb.addRoundedRect(kSermonThumb, 8, 8);
    // The rounded clip is for the thumbnail only; without the restore below it would also cut off
    // all the text that follows.
    painter.save();
    painter.setClipPath(thumb);
    if (m_thumbnail.isNull()) {
        painter.fillRect(kSermonThumb, toQColor(AppColors::surfaceLight()));
        // The insets turn the 64 by 36 box into a centred 24 by 24 square for the icon.
        MaterialIcons::paint(
            painter, kSermonThumb.adjusted(20, 6, -20, -6), QStringLiteral("play_circle"), toQColor(AppColors::textMuted()), 22);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(kSermonThumb, m_thumbnail);
    }
    painter.restore();

    const double left = kSermonThumb.right() + 10;
    // The text ends 8 px before the Summarize button. On a card 348 wide with a button 90 wide,
    // the button sits at 222, so text runs from 86 to 214 and room is 128.
    const double right = m_summarize->x() - 8;
    const double room = std::max(0.0, right - left);
    double top = 10;
    const QFont teaching = fontPx(10.5, QFont::Bold);
    painter.setFont(teaching);
    painter.setPen(toQColor(AppColors::primary()));
    const QFontMetricsF teachingMetrics(teaching);
    painter.drawText(QRectF(left, top, room, teachingMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        teachingMetrics.elidedText(QStringLiteral("Teaching on ") + m_suggestion.label, Qt::ElideRight, room));
    top += teachingMetrics.height() + 2;
    const QFont title = fontPx(13, QFont::DemiBold);
    painter.setFont(title);
    painter.setPen(toQColor(AppColors::text()));
    const QFontMetricsF titleMetrics(title);
    // The title may take two lines. It is elided against twice the room less one average
    // character, so 128 px of room and 7 px characters give a limit of 249.
    const QRectF titleBox(left, top, room, titleMetrics.lineSpacing() * 2);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        titleMetrics.elidedText(m_suggestion.sermon.title, Qt::ElideRight, room * 2 - titleMetrics.averageCharWidth()));
    // Advances by both lines even for a short title, which keeps the byline at the same height on
    // every card.
    top += titleBox.height();
    const QString byline = m_suggestion.sermon.byline();
    if (!byline.isEmpty()) {
        const QFont small = fontPx(11);
        painter.setFont(small);
        painter.setPen(toQColor(AppColors::textMuted()));
        const QFontMetricsF smallMetrics(small);
        painter.drawText(QRectF(left, top, room, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            smallMetrics.elidedText(byline, Qt::ElideRight, room));
    }
}

AiChatSermonStrip::AiChatSermonStrip(SuggestionAction accept, SuggestionAction dismiss, QWidget *parent, SermonThumbnailFetch fetch)
    : QWidget(parent)
    , m_accept(std::move(accept))
    , m_dismiss(std::move(dismiss))
    , m_fetch(std::move(fetch))
{
    setObjectName(QStringLiteral("AiChatSermonStrip"));
    // Tab focus lets the strip receive the arrow keys, while a click on it does not take the
    // focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Replaces all the cards, even those whose suggestion is unchanged, so thumbnails are requested
// again. The page index is not reset; place() reads it through currentDot(), which checks it
// against the new count.
void AiChatSermonStrip::setSuggestions(const QList<SermonSuggestion> &suggestions)
{
    m_suggestions = suggestions;
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const SermonSuggestion &suggestion : suggestions) {
        // The callbacks hold their own copy of the suggestion, so they don't depend on the list
        // that was passed in.
        auto *card = new AiChatSermonCard(
            suggestion,
            [this, suggestion] {
                if (m_accept) {
                    m_accept(suggestion);
                }
            },
            [this, suggestion] {
                if (m_dismiss) {
                    m_dismiss(suggestion);
                }
            },
            this, m_fetch);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        card->show();
        m_cards.append(card);
    }
    // The hint depends on the number of suggestions, so the list must be stored before this line.
    setFixedHeight(sizeHint().height());
    place();
    update();
}

void AiChatSermonStrip::setPageIndex(int index)
{
    const int clamped = sermonStripCurrentDot(index, int(m_suggestions.size()));
    if (clamped != m_index) {
        m_index = clamped;
        place();
        update();
    }
}

// A single suggestion has nothing to page through, so it counts as zero dots and takes no height
// for them.
int AiChatSermonStrip::dotCount() const
{
    return m_suggestions.size() > 1 ? int(m_suggestions.size()) : 0;
}

int AiChatSermonStrip::currentDot() const
{
    return sermonStripCurrentDot(m_index, int(m_suggestions.size()));
}

QSize AiChatSermonStrip::sizeHint() const
{
    // With no dots the height is 96; from two suggestions on it is 96 + 6 + 5 + 4 = 111.
    return QSize(360, kSermonStripHeight + (dotCount() > 0 ? kSermonDotsGap + kSermonDotsHeight + 4 : 0));
}

void AiChatSermonStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Lays every card out relative to the current page, including those outside the view. At a width
// of 400 with the second page current, the first card starts at -352 and the second at 8.
void AiChatSermonStrip::place()
{
    const double page = width() * kSermonPageShare;
    const int shown = currentDot();
    for (int i = 0; i < m_cards.size(); ++i) {
        const int inset = i == 0 ? kSermonFirstInset : kSermonInset;
        const double x = (i - shown) * page;
        m_cards[i]->setGeometry(int(std::round(x + inset)), 0, int(std::round(page - inset - kSermonRightInset)), kSermonStripHeight);
    }
    for (AiChatSermonCard *card : std::as_const(m_cards)) {
        // The buttons sit at the card's right end, the text fills what is left.
        card->summarizeButton()->move(card->width() - card->summarizeButton()->width() - 36, (kSermonStripHeight - 28) / 2);
        // The dismiss button is 28 wide and ends 4 px from the card's edge. The Summarize button
        // ends 36 px from it, which leaves 4 px between the two.
        card->dismissButton()->move(card->width() - 32, 6);
    }
}

void AiChatSermonStrip::paintEvent(QPaintEvent *)
{
    const int dots = dotCount();
    if (dots == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int current = currentDot();
    const double gap = 4;
    // The current dot is 12 wide and the others 5, with gaps of 4. Three dots make 2 * 9 + 12 =
    // 30, so on a strip 400 wide they start at 185.
    double total = (dots - 1) * (5 + gap) + 12;
    double x = (width() - total) / 2;
    const double y = kSermonStripHeight + kSermonDotsGap;
    for (int i = 0; i < dots; ++i) {
        const double w = i == current ? 12 : 5;
        painter.setBrush(toQColor(i == current ? AppColors::primary() : AppColors::border()));
        painter.drawRoundedRect(QRectF(x, y, w, kSermonDotsHeight), 2.5, 2.5);
        x += w + gap;
    }
}

void AiChatSermonStrip::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Only a mainly horizontal movement turns the page: (-120, 30) counts as -120 and goes
    // forward, while (-10, -120) counts as 0. Ignoring the latter passes it on, so the view around
    // the strip can still scroll.
    const int sideways = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : 0;
    if (sideways == 0) {
        event->ignore();
        return;
    }
    // One event moves one page whatever its size. It is accepted even when the index can't move
    // further, so the parent does not react to it.
    setPageIndex(m_index + (sideways < 0 ? 1 : -1));
    event->accept();
}

void AiChatSermonStrip::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Right) {
        setPageIndex(m_index + 1);
    } else if (event->key() == Qt::Key_Left) {
        setPageIndex(m_index - 1);
    } else {
        // Keys other than the two arrows go to the base class, which leaves them unhandled for the
        // parent.
        QWidget::keyPressEvent(event);
    }
}
