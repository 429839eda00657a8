/*
 * Builds and paints a commentator's card: the pressable frame, the header with portrait and name,
 * and the body with its wording toggle, text and source. The body plans its content from the
 * voice, the chosen wording and the open introductions, writes it into a QTextDocument and hands
 * that to a text view. A change of wording or introduction runs this path again from build(). Very
 * long voices take it on a worker, and a generation number discards results that come too late.
 * The header rebuilds its name row when the commentator directory changes. Controls inside the
 * card claim their own presses, so that a tap on them does not also count as a tap on the card.
 */
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"

#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "features/commentaries/presentation/widgets/commentary_prose.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kVoiceCardRadius = 12.0;
constexpr int kVoiceCardPadding = 12;
constexpr std::chrono::milliseconds kVoiceCardBoxMs{160};
constexpr double kVoiceCardTextSize = 14.0;
// A multiple of the font's natural line height; voiceCardProseBlock turns it into 140 percent.
constexpr double kVoiceCardLineHeight = 1.4;
constexpr double kVoiceCardNoteStyleSize = 14.0;
// Above this many characters a card's text is cleaned on a worker: the Treasury of David
// on Psalm 119:1 holds 1.4 million, whose cleaning alone would hold the frame ~100 ms.
constexpr qsizetype kBackgroundPlanCharacters = 131072;

// Counts the raw text of the entries, before any cleaning, because the cleaning is part of the
// work this number is used to move off the UI thread.
qsizetype commentaryVoiceCharacters(const CommentaryVoice &voice)
{
    qsizetype characters = 0;
    for (const CommentaryEntry &entry : voice.entries) {
        characters += entry.text.size();
    }
    return characters;
}

// The spacing is absolute, in pixels added after each letter, so it does not grow with the font
// size.
QFont voiceCardLabelFont(double px, QFont::Weight weight, double spacing)
{
    QFont font = fontPx(px, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// The alpha runs from 0 to 1; the result is translucent and mixes with whatever is painted beneath
// it.
QColor voiceCardPrimary(double alpha)
{
    QColor color = toQColor(AppColors::primary());
    color.setAlphaF(alpha);
    return color;
}

// The copy button: a copy icon of 18 in the muted colour, at least 32 × 32.
class VoiceCopyButton : public PressableBase
{
public:
    VoiceCopyButton(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("CommentaryVoiceCopy"));
        setFixedSize(32, 32);
        setOnTap(std::move(onTap));
        setToolTip(QStringLiteral("Copy commentary"));
        markAsSemanticButton(this, QStringLiteral("Copy commentary"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("content_copy"), toQColor(AppColors::textMuted()), 18);
    }
};

// The footer's link: an open-in-new icon, 4 px, and the host underlined in the primary
// colour; one link for screen readers.
class CitationLink : public PressableBase
{
public:
    CitationLink(QString host, QUrl address, QWidget *parent)
        : PressableBase(parent)
        , m_host(std::move(host))
        , m_address(std::move(address))
    {
        setObjectName(QStringLiteral("CommentaryCitationLink"));
        QFont font = fontPx(12, QFont::DemiBold);
        font.setUnderline(true);
        setFont(font);
        setAccessibleName(QStringLiteral("Open the source at ") + m_host);
        markAsSemanticButton(this, accessibleName());
        const QFontMetrics metrics(font);
        // The width is 2 of margin, the icon's 13, a gap of 4, the host, and 2 of margin. A host
        // 80 wide gives 101; paintEvent starts the text at 19 and gives it width minus 21, which
        // is those 80 again.
        setFixedSize(2 + 13 + 4 + metrics.horizontalAdvance(m_host) + 2, std::max(13, metrics.height()) + 8);
        setOnTap([this] { fireAndForget(openWebLink(m_address.toString()), QStringLiteral("[CommentaryCard] source link")); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = toQColor(AppColors::primary());
        MaterialIcons::paint(painter, QRectF(2, 0, 13, height()), QStringLiteral("open_in_new"), ink, 13);
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(QRectF(19, 0, width() - 21, height()), Qt::AlignVCenter | Qt::AlignLeft, m_host);
    }

private:
    QString m_host;
    QUrl m_address;
};

// The identity of a known commentator: a pressable row (padding 4 by 2, radius 8).
class VoiceIdentityRow : public PressableRow
{
public:
    VoiceIdentityRow(QWidget *child, std::function<void()> onTap, const QString &label, QWidget *parent)
        : PressableRow(child, std::move(onTap), options(label), parent)
    {
        setObjectName(QStringLiteral("CommentaryVoiceLink"));
    }

private:
    // Static because its result is an argument to the base constructor, at a time when this
    // object's own members do not exist yet.
    static Options options(const QString &label)
    {
        Options options;
        options.insets = QMargins(4, 2, 4, 2);
        options.borderRadius = 8;
        options.chevron = false;
        options.semanticLabel = label;
        return options;
    }
};

// A box rounded by `radius` at its top corners, its bottom ones, or both.
QPainterPath voiceCardPanelPath(const QRectF &box, double radius, bool roundTop, bool roundBottom)
{
    // A radius of 0 leaves the arc's rectangle empty, so the neighbouring lines simply meet in a
    // square corner.
    const double top = roundTop ? radius : 0.0;
    const double bottom = roundBottom ? radius : 0.0;
    QPainterPath path;
    path.moveTo(box.left(), box.top() + top);
    // Angles are counted anticlockwise from the right, so starting at 180 and sweeping by -90 goes
    // from the left edge up to the top. The other corners follow clockwise in the same way.
    path.arcTo(QRectF(box.left(), box.top(), 2 * top, 2 * top), 180, -90);
    path.lineTo(box.right() - top, box.top());
    path.arcTo(QRectF(box.right() - 2 * top, box.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(box.right(), box.bottom() - bottom);
    path.arcTo(QRectF(box.right() - 2 * bottom, box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(box.left() + bottom, box.bottom());
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.closeSubpath();
    return path;
}

// Without a direction the block carries none of its own and is left to the document's default text
// option.
QTextBlockFormat voiceCardProseBlock(std::optional<Qt::LayoutDirection> direction)
{
    QTextBlockFormat block;
    block.setLineHeight(kVoiceCardLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    if (direction) {
        block.setLayoutDirection(*direction);
    }
    return block;
}

QTextCharFormat voiceCardLabelFormat(Color color)
{
    QTextCharFormat format;
    // Writes all the font's properties into the format, so the label's size, weight and spacing
    // hold against the document's default font.
    format.setFont(voiceCardLabelFont(11, QFont::Bold, 0.3), QTextCharFormat::FontPropertiesAll);
    format.setForeground(toQColor(color));
    return format;
}

} // namespace

// The card's box: fill, tint and border, around the content with its padding.
class CommentaryVoiceCard::Frame : public QWidget
{
public:
    // The layout adopts the content. The tint is set to 0 before the signal is connected, so
    // building the frame asks for no repaint.
    Frame(QWidget *content, TickerProvider &ticker, QWidget *parent)
        : QWidget(parent)
        , m_tint(ticker, kVoiceCardBoxMs)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(kVoiceCardPadding, kVoiceCardPadding, kVoiceCardPadding, kVoiceCardPadding);
        layout->addWidget(content);
        m_tint.setValue(0.0);
        QObject::connect(&m_tint, &AnimationController::valueChanged, this, [this] { update(); });
    }

    void setTint(double alpha)
    {
        // While the tint is animated, valueChanged repaints the frame; when moveTo returns false,
        // the repaint is requested here.
        if (!PressSurface::moveTo(m_tint, alpha, kVoiceCardBoxMs, Curves::easeOut())) {
            update();
        }
    }
    double tint() const { return m_tint.value(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The tint over the plain card colour, blended in advance and painted opaque.
        const Color fill = lerpColor(plainCardColor(), AppColors::primary(), m_tint.value());
        paintOutlinedBox(painter, box, toQColor(fill), kVoiceCardRadius);
    }

private:
    AnimationController m_tint;
};

// The content ends up inside the frame, and the frame inside the press surface, which reports
// hover and press for the whole card. Expanded or not is fixed for the life of the card.
CommentaryVoiceCard::CommentaryVoiceCard(
    QWidget *content, std::function<void()> onTap, bool expanded, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_content(content)
    , m_expanded(expanded)
{
    setObjectName(QStringLiteral("CommentaryVoiceCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_surface = new PressSurface({}, std::move(onTap), !expanded, this, ticker);
    // The frame takes its ticker by reference, so a null pointer is replaced by the system ticker
    // here.
    m_frame = new Frame(content, ticker ? *ticker : TickerProvider::system(), m_surface);
    m_surface->layout()->addWidget(m_frame);
    layout->addWidget(m_surface);
    if (expanded) {
        m_surface->setCursor(Qt::ArrowCursor);
    }
    // Pressed wins over hovered: 0.07 while the button is down, 0.03 under the pointer, otherwise
    // 0. The connection is made after the frame exists because the handler uses it.
    connect(m_surface, &PressSurface::lookChanged, this,
        [this] { m_frame->setTint(m_surface->pressed() ? 0.07 : (m_surface->hovered() ? 0.03 : 0.0)); });
}

CommentaryVoiceCard::~CommentaryVoiceCard() = default;

// The tint as animated so far, which during a fade differs from the value it is heading for.
double CommentaryVoiceCard::tintAlpha() const
{
    return m_frame->tint();
}

CommentaryVoiceHeader::CommentaryVoiceHeader(const QString &author, const std::optional<QString> &period, QWidget *portrait,
    const QString &bookId, std::function<void()> onCopy, QWidget *parent, AppRouter *router)
    : QWidget(parent)
    , m_author(author)
    , m_period(period)
    , m_portrait(portrait)
    , m_bookId(bookId)
    , m_router(router)
{
    setObjectName(QStringLiteral("CommentaryVoiceHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 12);
    row->setSpacing(8);
    if (portrait) {
        // Kept for the header's life; the identity row holds it while it shows.
        portrait->setParent(this);
    }
    if (onCopy) {
        m_copy = new VoiceCopyButton(std::move(onCopy), this);
        // Claims the press for the button, so copying does not also toggle the card.
        new CommentaryCardTapOwner(m_copy);
        row->addWidget(m_copy, 0, Qt::AlignTop);
    }
    // Runs once the copy button is in the row: build() inserts the identity at index 0, which puts
    // it to the left of the button.
    build();
    // The directory arrives later than the card: the name becomes a link then.
    connect(&commentatorDirectoryProvider(), &CommentatorDirectoryProvider::changed, this, [this] { build(); });
}

QString CommentaryVoiceHeader::pathFor(const QString &commentatorId, const QString &bookId)
{
    return commentatorPagePath(commentatorId, bookId);
}

// Runs from the constructor and again on each change of the directory, replacing the identity
// widget as a whole. The author is matched by the exact name, and the first match counts. A name
// that differs in a single character stays plain text without a link.
void CommentaryVoiceHeader::build()
{
    std::optional<Commentator> found;
    for (const Commentator &commentator : commentatorDirectoryProvider().current().authors()) {
        if (commentator.name == m_author) {
            found = commentator;
            break;
        }
    }
    auto *row = static_cast<QHBoxLayout *>(layout());
    if (m_identity) {
        // The portrait is a child of the identity widget, and deleting that would delete it too.
        // It moves back to the header first, so the next identity can reuse it.
        if (m_portrait) {
            m_portrait->setParent(this);
        }
        delete m_identity;
        m_identity = nullptr;
        // The link, when there was one, is the same widget as the identity just deleted, so its
        // pointer is cleared as well.
        m_link = nullptr;
    }
    auto *identity = new QWidget;
    auto *line = new QHBoxLayout(identity);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    if (m_portrait) {
        m_portrait->setParent(identity);
        line->addWidget(m_portrait, 0, Qt::AlignVCenter);
        // Changing a widget's parent hides it, so the portrait has to be shown again after every
        // move.
        m_portrait->show();
    }
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    auto *name = new ElidedTextLabel(
        m_author, fontPx(15, QFont::Bold), toQColor(found ? AppColors::primary() : AppColors::text()), 1, 1.25, identity);
    name->setObjectName(QStringLiteral("CommentaryVoiceAuthor"));
    names->addWidget(name);
    // A missing period and one of mere spaces both come out empty here, and neither leaves a blank
    // second line.
    const QString period = m_period.value_or(QString()).trimmed();
    if (!period.isEmpty()) {
        auto *when = new ElidedTextLabel(period, fontPx(11.5), toQColor(AppColors::textMuted()), 1, 1.2, identity);
        when->setObjectName(QStringLiteral("CommentaryVoicePeriod"));
        names->addWidget(when);
    }
    line->addLayout(names, 1);
    if (found) {
        m_path = pathFor(found->id, m_bookId);
        // The tap handler checks that the header still exists and looks for the router at the time
        // of the tap: the one passed in, or else the one routerOf finds.
        QPointer<CommentaryVoiceHeader> self(this);
        const QString path = *m_path;
        auto *link = new VoiceIdentityRow(
            identity,
            [self, path] {
                if (!self) {
                    return;
                }
                if (AppRouter *router = self->m_router ? self->m_router.data() : routerOf(self)) {
                    router->push(path);
                }
            },
            m_author + QStringLiteral(". Open their page."), this);
        new CommentaryCardTapOwner(link);
        m_identity = link;
        m_link = link;
    } else {
        m_path.reset();
        // Matches the 4 pixels at the sides of the link row, so the name does not shift sideways
        // when it becomes a link.
        identity->setContentsMargins(4, 0, 4, 0);
        m_identity = identity;
    }
    // With a stretch of 1 the identity takes the free width, and the copy button stays at the
    // right edge.
    row->insertWidget(0, m_identity, 1);
}

// A heading is a single inline object in the text, not a widget. Its title, open state and entry
// number travel in the character format, so drawing it needs nothing beyond the document.
QTextCharFormat CommentaryIntroHeading::format(const QString &title, bool open, int entry)
{
    QTextCharFormat format;
    format.setObjectType(CommentaryCardDocument::kIntroObjectType);
    format.setProperty(CommentaryCardDocument::kIntroEntryProperty, entry);
    format.setProperty(CommentaryCardDocument::kIntroOpenProperty, open);
    format.setProperty(CommentaryCardDocument::kIntroTitleProperty, title);
    return format;
}

QString CommentaryIntroHeading::hint(bool open)
{
    return open ? QStringLiteral("hide") : QStringLiteral("tap to read");
}

void CommentaryIntroHeading::registerOn(QTextDocument &document)
{
    // The document owns the handler and deletes it with itself. Handlers belong to a document's
    // layout, so each new document needs its own registration.
    auto *handler = new CommentaryIntroHeading(&document);
    document.documentLayout()->registerHandler(CommentaryCardDocument::kIntroObjectType, handler);
}

// The text width is not positive until a view has set one; 300 stands in for it then.
QSizeF CommentaryIntroHeading::intrinsicSize(QTextDocument *document, int, const QTextFormat &)
{
    // As wide as the text, so the band stands on a line of its own.
    const double width = document->textWidth() > 0 ? document->textWidth() - 2 * document->documentMargin() : 300.0;
    // One pixel less than the line keeps the object from overflowing it: a text width of 320
    // without margins gives a band of 319. The lower limit of 60 holds in very narrow views.
    return QSizeF(std::max(60.0, width - 1), kHeight);
}

void CommentaryIntroHeading::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format)
{
    const bool open = format.boolProperty(CommentaryCardDocument::kIntroOpenProperty);
    const QString title = format.stringProperty(CommentaryCardDocument::kIntroTitleProperty);
    // The painter is shared with the text drawn around this object, so its pen, brush, font and
    // hints are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, open ? 0.0 : -0.5);
    // Open, the band's bottom meets its body's top.
    const QPainterPath path = voiceCardPanelPath(box, 10.0, true, !open);
    painter->setPen(QPen(voiceCardPrimary(0.35), 1));
    painter->setBrush(voiceCardPrimary(open ? 0.10 : 0.06));
    painter->drawPath(path);
    const QColor ink = toQColor(AppColors::primary());
    const QRectF inner = rect.adjusted(10, 9, -10, -9);
    MaterialIcons::paint(*painter, QRectF(inner.left(), inner.top(), 18, inner.height()),
        open ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"), ink, 18);
    const QFont hintFont = fontPx(11, QFont::DemiBold);
    const QString hintText = hint(open);
    const double hintWidth = QFontMetricsF(hintFont).horizontalAdvance(hintText);
    painter->setFont(hintFont);
    painter->setPen(voiceCardPrimary(0.85));
    painter->drawText(
        QRectF(inner.right() - hintWidth, inner.top(), hintWidth, inner.height()), Qt::AlignVCenter | Qt::AlignRight, hintText);
    const QFont titleFont = voiceCardLabelFont(11, QFont::Bold, 0.3);
    // What is left after the 18 px icon, a gap of 6, the hint and a gap of 8 before it. With a
    // band of 320, the inner box is 300; a hint of 60 leaves 208 for the title.
    const QRectF titleBox(inner.left() + 18 + 6, inner.top(), inner.width() - 18 - 6 - 8 - hintWidth, inner.height());
    painter->setFont(titleFont);
    painter->setPen(ink);
    // Upper-cased before it is elided, because capitals are wider and the cut must be measured on
    // what is drawn.
    painter->drawText(
        titleBox, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(titleFont).elidedText(title.toUpper(), Qt::ElideRight, titleBox.width()));
    painter->restore();
}

// The margins are the inner padding of the panel that paintBackgrounds draws behind the block, so
// its numbers depend on these. The property at the end is how that method recognises the block.
QTextBlockFormat CommentaryIntroBody::blockFormat(const QTextBlockFormat &prose)
{
    QTextBlockFormat format = prose;
    format.setLeftMargin(10);
    format.setRightMargin(10);
    format.setTopMargin(10);
    format.setBottomMargin(12);
    format.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
    format.setProperty(CommentaryCardDocument::kIntroBodyProperty, true);
    return format;
}

QTextCharFormat CommentaryIntroBody::charFormat(const QTextCharFormat &base)
{
    QTextCharFormat format = base;
    format.setForeground(toQColor(AppColors::textSecondary()));
    return format;
}

void CommentaryIntroBody::paintBackgrounds(QPainter &painter, const QTextDocument &document, const QRectF &clip)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Passes over ordinary text and blocks that have no lines yet, since those have no
        // geometry to put a panel around.
        if (!block.blockFormat().boolProperty(CommentaryCardDocument::kIntroBodyProperty) || !block.layout()
            || block.layout()->lineCount() == 0) {
            continue;
        }
        const QTextLayout *layout = block.layout();
        const QPointF origin = layout->position();
        const QTextLine first = layout->lineAt(0);
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        const double width = document.textWidth() > 0 ? document.textWidth() - 2 * document.documentMargin() : 0.0;
        // The box reaches 10 above the first line and 12 below the last, the block's own margins,
        // which makes 22 in all. Lines from 200 to 300 give a panel from 190 to 312.
        const QRectF box(
            document.documentMargin() + 0.5, origin.y() + first.y() - 10, width - 2, last.y() + last.height() - first.y() + 22);
        // Blocks follow each other down the page, so once a panel starts below the visible part
        // the later ones do too. Together with the next check, this keeps painting cheap in a long
        // text.
        if (box.top() > clip.bottom()) {
            break;
        }
        if (box.bottom() < clip.top()) {
            continue;
        }
        // Square at the top, where it joins the open heading's square lower edge; together they
        // look like one box.
        const QPainterPath path = voiceCardPanelPath(box, 10.0, false, true);
        painter.setPen(QPen(voiceCardPrimary(0.35), 1));
        painter.setBrush(voiceCardPrimary(0.05));
        painter.drawPath(path);
    }
}

CommentaryVariantSegment::CommentaryVariantSegment(
    const QString &label, bool selected, const QString &icon, const QString &semanticLabel, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    setObjectName(QStringLiteral("CommentaryVariantSegment"));
    setText(label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    // The font follows the selection given at construction and sizeHint measures with it, so a
    // different selection calls for a new segment, not a later setChecked.
    setFont(voiceCardLabelFont(11, selected ? QFont::Bold : QFont::DemiBold, 0.2));
    setAccessibleName(semanticLabel.isEmpty() ? label : semanticLabel);
    // The toggle decides the selection: a click reports, it never flips the state itself.
    connect(this, &QAbstractButton::clicked, this, [this, selected] { setChecked(selected); });
}

QSize CommentaryVariantSegment::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int iconPart = m_icon.isEmpty() ? 0 : 12 + 5;
    // A label 40 wide gives 64 without an icon, from 12 at each side, and 81 with one, from 12 for
    // the icon and 5 of gap. paintEvent walks through the same numbers.
    return QSize(12 + iconPart + metrics.horizontalAdvance(text()) + 12, std::max(12, metrics.height()) + 12);
}

void CommentaryVariantSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(selected ? voiceCardPrimary(0.55) : toQColor(AppColors::border()), 1));
    painter.setBrush(selected ? voiceCardPrimary(0.14) : QColor(Qt::transparent));
    // The radius is half the height, capped at 20, so the ends are round at ordinary font sizes.
    painter.drawRoundedRect(box, std::min(20.0, box.height() / 2), std::min(20.0, box.height() / 2));
    const QColor ink = selected ? toQColor(AppColors::primary()) : toQColor(AppColors::textMuted());
    double x = 12;
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, 0, 12, height()), m_icon, ink, 12);
        x += 12 + 5;
    }
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// The toggle keeps no selection that it changes itself: it reports the wording clicked, and the
// owner builds another toggle with the new value.
CommentaryVariantToggle::CommentaryVariantToggle(CommentaryTranslationVariant value,
    std::function<void(CommentaryTranslationVariant)> onChanged, const QString &originalLabel, const QString &modernLabel, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentaryVariantToggle"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 10);
    row->setSpacing(6);
    m_modern = new CommentaryVariantSegment(
        QStringLiteral("Modern"), value == CommentaryTranslationVariant::modern, QStringLiteral("auto_awesome"), modernLabel, this);
    m_original = new CommentaryVariantSegment(originalLabel, value == CommentaryTranslationVariant::original, QString(), QString(), this);
    // Makes one click handler per wording, each with its own copy of the callback, so none refers
    // to this constructor's parameters later.
    const auto report = [onChanged](CommentaryTranslationVariant variant) {
        return [onChanged, variant] {
            if (onChanged) {
                onChanged(variant);
            }
        };
    };
    // The segment's own handler was connected earlier and so runs first, putting the checked state
    // back before the click is reported. A click on the wording already chosen is reported too.
    connect(m_modern, &QAbstractButton::clicked, this, report(CommentaryTranslationVariant::modern));
    connect(m_original, &QAbstractButton::clicked, this, report(CommentaryTranslationVariant::original));
    // Each segment takes its own press, so each claims it from the card.
    new CommentaryCardTapOwner(m_modern);
    new CommentaryCardTapOwner(m_original);
    row->addWidget(m_modern);
    row->addWidget(m_original);
    row->addStretch(1);
}

// The plan made from the citation and address settles everything shown here: the text, whether it
// is still pending, and whether there is a link with its host name.
CommentaryCitationFooter::CommentaryCitationFooter(
    const std::optional<QString> &citation, const std::optional<QString> &url, QWidget *parent)
    : QWidget(parent)
    , m_plan(commentaryCitationPlan(citation, url))
{
    setObjectName(QStringLiteral("CommentaryCitationFooter"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 14, 0, 0);
    column->setSpacing(0);
    auto *rule = hairlineRule(this, AppColors::border());
    column->addWidget(rule);
    column->addSpacing(8);
    column->addWidget(plainTextLabel(QStringLiteral("SOURCE"), voiceCardLabelFont(11, QFont::Bold, 0.4), AppColors::textMuted(), this));
    column->addSpacing(3);
    QFont citationFont = fontPx(11.5);
    // Italics set a pending citation apart from a settled one.
    citationFont.setItalic(m_plan.pending);
    auto *text = plainTextLabel(m_plan.citation, citationFont, AppColors::textMuted(), this, true);
    text->setObjectName(QStringLiteral("CommentaryCitationText"));
    column->addWidget(text);
    // Without a usable link in the plan, the footer ends with the citation and m_link is not
    // assigned here.
    if (m_plan.link) {
        column->addSpacing(2);
        m_link = new CitationLink(m_plan.hostLabel, *m_plan.link, this);
        new CommentaryCardTapOwner(m_link);
        column->addWidget(m_link, 0, Qt::AlignLeft);
    }
}

QString CommentaryCitationFooter::hostLabel(const QUrl &address)
{
    return commentarySourceHostLabel(address);
}

// Leaves the answer to the layout, which counts the margins and the wrapped citation, so an owner
// can reserve the right height at its own width.
int CommentaryCitationFooter::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

CommentaryVoiceBody::CommentaryVoiceBody(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("CommentaryVoiceBody"));
    // Restored before build(), which reads both values. This is how a card made anew by the sheet
    // comes back in the same wording with the same introductions open.
    if (m_inputs.memory) {
        m_variant = m_inputs.memory->variant(m_inputs.voice);
        m_openIntros = m_inputs.memory->openIntros(m_inputs.voice);
    }
    // The column has to exist before build(), because showContent takes it from layout() without a
    // check.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    build();
}

CommentaryVoiceBody::~CommentaryVoiceBody()
{
    m_glossMarks.dispose();
}

void CommentaryVoiceBody::setVariant(CommentaryTranslationVariant variant)
{
    m_variant = variant;
    // Stored before the rebuild, so a new card for this voice starts with the wording just chosen.
    remember();
    build();
}

void CommentaryVoiceBody::toggleIntro(int entry)
{
    // Worked out before the set changes, since the question of expanding further down depends on
    // what the tap did. The entry number identifies the introduction within the voice.
    const bool opening = !m_openIntros.contains(entry);
    if (opening) {
        m_openIntros.insert(entry);
    } else {
        m_openIntros.remove(entry);
    }
    remember();
    build();
    // Comes last because the owner may replace the whole card in reply. By then the open
    // introduction is remembered, and nothing of this object is used after the call. Closing one
    // leaves the card's size alone.
    if (opening && !m_inputs.expanded && m_inputs.onToggleExpanded) {
        // The introduction just opened needs the room.
        m_inputs.onToggleExpanded();
    }
}

void CommentaryVoiceBody::startOver()
{
    // A card already in its starting state is left as it is; the pager calls this for every other
    // built card on each page change, and a rebuild there would be wasted. The memory is not
    // updated by this method.
    if (m_variant == CommentaryTranslationVariant::modern && m_openIntros.isEmpty()) {
        return;
    }
    m_variant = CommentaryTranslationVariant::modern;
    m_openIntros.clear();
    build();
}

void CommentaryVoiceBody::remember()
{
    if (m_inputs.memory) {
        m_inputs.memory->remember(m_inputs.voice, m_variant, m_openIntros);
    }
}

// Also runs on a worker, so it works from its arguments and touches no widget or member. The
// caller owns the document, and the marks are filled in as prose is written.
std::unique_ptr<QTextDocument> CommentaryVoiceBody::documentFor(const CommentaryCardContent &content, CommentaryGlossMarks &marks)
{
    auto document = std::make_unique<QTextDocument>();
    // Nobody undoes anything in this text, so the cursor's many insertions are not recorded.
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    const std::optional<Qt::LayoutDirection> direction = content.textDirection;
    QTextOption option = document->defaultTextOption();
    // Breaks between words where possible, and inside a word too long for the line, so the text
    // needs no sideways scrolling.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (direction) {
        option.setTextDirection(*direction);
    }
    document->setDefaultTextOption(option);
    const QFont font = fontPx(kVoiceCardTextSize);
    document->setDefaultFont(font);

    QTextCharFormat base;
    base.setFont(font, QTextCharFormat::FontPropertiesAll);
    base.setForeground(toQColor(AppColors::textSecondary()));
    const QTextBlockFormat prose = voiceCardProseBlock(direction);
    QTextBlockFormat heading = prose;
    // A heading's line holds the painted band alone; the 140 percent of prose would add empty
    // space to it.
    heading.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(document.get());
    // A new document already has one empty block, so that one is formatted in place; inserting a
    // block here would leave a blank line at the top.
    cursor.setBlockFormat(prose);
    cursor.setBlockCharFormat(base);
    using Kind = CommentaryCardRun::Kind;
    for (const CommentaryCardRun &run : content.runs) {
        switch (run.kind) {
        case Kind::entryBreak:
            // Two blocks: the first ends the entry before and stays empty as a blank line, the
            // second is where the next entry begins.
            cursor.insertBlock(prose, base);
            cursor.insertBlock(prose, base);
            break;
        case Kind::verseLabel:
            cursor.insertText(run.text, voiceCardLabelFormat(AppColors::textSecondary()));
            cursor.insertBlock(prose, base);
            break;
        case Kind::workLabel:
            cursor.insertText(run.text, voiceCardLabelFormat(AppColors::textMuted()));
            cursor.insertBlock(prose, base);
            break;
        case Kind::introHeading:
            // A block's length includes its end mark, so 1 means empty. An empty block, such as
            // the one a label leaves behind, is reused for the heading; text before it gets a new
            // block.
            if (cursor.block().length() > 1) {
                cursor.insertBlock(prose, base);
            }
            cursor.setBlockFormat(heading);
            cursor.insertText(
                QString(QChar::ObjectReplacementCharacter), CommentaryIntroHeading::format(run.text, run.open, run.entryIndex));
            break;
        case Kind::introBody: {
            QString text = run.text;
            // insertText starts a new block at every newline, and each would get its own panel and
            // margins. Line separators keep the whole introduction in one block with one panel.
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertBlock(CommentaryIntroBody::blockFormat(prose), CommentaryIntroBody::charFormat(base));
            cursor.insertText(text, CommentaryIntroBody::charFormat(base));
            break;
        }
        case Kind::prose:
            commentaryProseSpans(cursor, run.text, marks, base, kVoiceCardNoteStyleSize);
            break;
        }
    }
    return document;
}

void CommentaryVoiceBody::build()
{
    // Content kept from an earlier plan with the same voice, wording and open introductions. It is
    // used in the background path; a short voice is planned afresh each time.
    const std::shared_ptr<const CommentaryCardContent> kept
        = m_inputs.memory ? m_inputs.memory->content(m_inputs.voice, m_variant, m_openIntros) : nullptr;
    // Counted up on every build, so the result of a worker still running no longer matches and is
    // dropped.
    ++m_planGeneration;
    // Exactly 131072 characters are still handled here and now; the worker starts with one more.
    if (commentaryVoiceCharacters(m_inputs.voice) > kBackgroundPlanCharacters) {
        planInBackground(kept);
        return;
    }
    // Assigned before showContent, which reads the toggle, the text direction and the footer's
    // link from it.
    m_content = commentaryCardContent(m_inputs.voice, m_variant, m_openIntros, m_inputs.sanitize);
    // Every build marks each glossary term at its first occurrence in the card again.
    m_glossMarks.reset();
    showContent(documentFor(m_content, m_glossMarks));
}

namespace {

// A long card's text as a worker prepares it: the content, its document (not laid out)
// and the glossary marks the document's anchors name.
struct CommentaryCardPrepared
{
    CommentaryCardContent content;
    // Shared only to pass the worker's result along; the shown body takes it over.
    std::shared_ptr<std::unique_ptr<QTextDocument>> document;
    CommentaryGlossMarks marks;
};

} // namespace

void CommentaryVoiceBody::planInBackground(std::shared_ptr<const CommentaryCardContent> kept)
{
    // The card's frame and header show at once; the text follows when it is ready. The
    // document is filled on the worker too (it is laid out only once it is shown), so the
    // loop is never held by a text of a million characters.
    clearViews();
    // The worker gets copies and no pointer to this widget, which may be deleted while it runs.
    // The UI thread is looked up here, since it has to be known before the work leaves it.
    std::function<CommentaryCardPrepared()> work
        = [voice = m_inputs.voice, variant = m_variant, open = m_openIntros, sanitize = m_inputs.sanitize, kept, ui = thread()] {
              CommentaryCardPrepared prepared;
              // Kept content saves the cleaning, but the document is still filled anew, because
              // each body takes over its own.
              prepared.content = kept ? *kept : commentaryCardContent(voice, variant, open, sanitize);
              std::unique_ptr<QTextDocument> document = documentFor(prepared.content, prepared.marks);
              // A QObject can be moved to another thread only from the one it lives in, so the
              // worker has to do this before handing the document over.
              document->moveToThread(ui);
              prepared.document = std::make_shared<std::unique_ptr<QTextDocument>>(std::move(document));
              return prepared;
          };
    // What the coroutine needs comes in as parameters, not captures: parameters are copied into
    // its frame, while the captures would disappear with the temporary lambda at the first wait.
    fireAndForget(
        [](QPointer<CommentaryVoiceBody> self, quint64 generation, std::function<CommentaryCardPrepared()> work) -> Task<> {
            auto planning = runInBackground(std::move(work));
            CommentaryCardPrepared prepared = co_await planning;
            // A later build (another wording, an introduction) replaced this one.
            if (!self || self->m_planGeneration != generation) {
                co_return;
            }
            self->m_content = std::move(prepared.content);
            // Content and marks are in place before showContent, which reads the one and passes
            // the address of the other to the new view.
            self->m_glossMarks = std::move(prepared.marks);
            // The generation matched, so the wording and open introductions still are those the
            // content was planned for, and it is stored under the right key.
            self->keepContent();
            self->showContent(std::move(*prepared.document));
        }(QPointer<CommentaryVoiceBody>(this), m_planGeneration, std::move(work)),
        QStringLiteral("[CommentaryCard] text plan"));
}

// Stores a shared copy that is not changed afterwards, so a worker can go on reading it
// independently of m_content. Without a memory nothing is kept.
void CommentaryVoiceBody::keepContent()
{
    if (m_inputs.memory) {
        m_inputs.memory->keepContent(m_inputs.voice, m_variant, m_openIntros, std::make_shared<const CommentaryCardContent>(m_content));
    }
}

void CommentaryVoiceBody::clearViews()
{
    // The toggle can be deleted at once because its clicks arrive through the event queue. The
    // body calls toggleIntro directly from its own code, so it must outlive the call: it is hidden
    // now and deleted later.
    delete m_toggle;
    m_toggle = nullptr;
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
}

void CommentaryVoiceBody::showContent(std::unique_ptr<QTextDocument> document)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    // The body a rebuild replaces stood at the width the new one will get.
    const int textWidth = m_body ? m_body->width() : 0;
    // Follows the reading of the width, which needs the old body. In the background path that body
    // was cleared earlier, so the width passed on is 0.
    clearViews();
    // The layout is made only now, on this thread: made before the text went in, it would
    // have laid the text out as it came. Without a page size it lays nothing out yet: the
    // text view lays the text out at its own width once it holds the document, and
    // laying it out here first would shape every line once more.
    document->setPageSize(QSizeF(0, 0));
    // Done before the text view lays the document out; without the handler the layout would have
    // no size for the introduction headings.
    CommentaryIntroHeading::registerOn(*document);
    if (m_content.showsVariantToggle) {
        QPointer<CommentaryVoiceBody> self(this);
        m_toggle = new CommentaryVariantToggle(
            m_variant,
            [self](CommentaryTranslationVariant variant) {
                if (!self) {
                    return;
                }
                // The toggle is rebuilt with the body: leave its click first.
                QMetaObject::invokeMethod(
                    self,
                    [self, variant] {
                        if (self) {
                            self->setVariant(variant);
                        }
                    },
                    Qt::QueuedConnection);
            },
            m_content.originalLabel, QStringLiteral("Modern, AI translation"), this);
        column->addWidget(m_toggle);
    }
    CommentaryCardBody::Inputs body;
    // The document moves into the inputs here, so it cannot be touched through this variable any
    // more.
    body.document = std::move(document);
    body.glossMarks = &m_glossMarks;
    body.expanded = m_inputs.expanded;
    // The citation comes from the voice, the address from the planned content; without a link in
    // the plan the footer gets no address.
    body.footer = new CommentaryCitationFooter(
        m_inputs.voice.source, m_content.footer.link ? std::optional<QString>(m_content.footer.link->toString()) : std::nullopt);
    body.onToggleExpanded = m_inputs.onToggleExpanded;
    QPointer<CommentaryVoiceBody> self(this);
    body.onIntroToggle = [self](int entry) {
        if (self) {
            self->toggleIntro(entry);
        }
    };
    // Draws the panels of open introductions behind their text, in the document's own coordinates.
    body.paintUnderText = CommentaryIntroBody::paintBackgrounds;
    body.scheduler = m_inputs.scheduler;
    body.textWidth = textWidth;
    m_body = new CommentaryCardBody(std::move(body), this);
    // Set just when the content states a direction; otherwise the body keeps the layout direction
    // it inherits.
    if (m_content.textDirection) {
        m_body->setLayoutDirection(*m_content.textDirection);
    }
    column->addWidget(m_body, 1);
    // Comes after the new body is in the column. Whoever watched the former text view has to
    // switch now, since clearViews has already marked its body for deletion.
    Q_EMIT textViewChanged(m_body->textView());
}
