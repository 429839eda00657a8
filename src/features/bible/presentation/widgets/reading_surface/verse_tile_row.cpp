/*
 * Lays out and paints one verse as a tile, with optional parts stacked from top to bottom: a lead
 * notice, a title, the tile with its number or drop cap, and a parallel block. The constructor
 * builds the flow of items once; layoutContent() then fixes the rectangles and origins that
 * painting, hit tests and accessibility read, so it must run before them. Changes of look, marks,
 * word presses and the landing flash request repaints and no new layout. Points are in content
 * coordinates and are shifted by m_flowOrigin before the flow is asked.
 */
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"

#include "features/bible/presentation/widgets/marks/verse_mark_tokens.h"
#include "features/bible/presentation/widgets/word_study/verse_word_items.h"
#include "features/bible/presentation/widgets/word_study/word_press_looks.h"
#include "features/bible/presentation/widgets/word_study/word_token_registry.h"
#include "services/lifecycle/startup_marks.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/drop_cap_layout.h"
#include "shared/verse_text/verse_tokens.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/text_line_layout.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {

QColor transparentOf(const QColor &colour)
{
    // Keeps the red, green and blue values, so a blend to or from this colour is a change of alpha
    // alone.
    QColor clear = colour;
    clear.setAlpha(0);
    return clear;
}

} // namespace

namespace {

// The superscription's lines at `width`, each `SuperscriptionLook::kLineHeight` times the
// font size apart, the extra room shared above and below in the font's ratio.
void layOutTitle(QTextLayout &layout, const QFont &font, double width, double top)
{
    const QFontMetricsF metrics(font);
    const double natural = metrics.ascent() + metrics.descent();
    const double step = SuperscriptionLook::kLineHeight * fontPxOf(font);
    // With ascent 15, descent 5 and a step of 28, the text takes 28 × 15 / 20 = 21 down to the
    // baseline, so 6 goes above each line and 2 below it.
    const double lead = natural > 0 ? step * metrics.ascent() / natural - metrics.ascent() : 0.0;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layOutEvenLines(layout, width, top, step, lead);
}

} // namespace

// Lays the title out just to count its lines; text, font, width and line height must match those
// in paint(), or the tile would be placed over the title or away from it.
double BibleVerseSuperscription::height(const QString &title, const QFont &font, double width, bool mid)
{
    QTextLayout layout(shownText(title), font);
    layOutTitle(layout, font, width, 0);
    return SuperscriptionLook::spaceAbove(mid) + layout.lineCount() * SuperscriptionLook::kLineHeight * fontPxOf(font) + kBelow;
}

void BibleVerseSuperscription::paint(
    QPainter &painter, const QString &title, const QFont &font, const QColor &textColour, double width, bool mid)
{
    QColor colour = textColour;
    // Multiplies the colour's own alpha, so a text colour that is already translucent becomes
    // fainter still.
    colour.setAlphaF(textColour.alphaF() * SuperscriptionLook::kOpacity);
    QTextLayout layout(shownText(title), font);
    layOutTitle(layout, font, width, SuperscriptionLook::spaceAbove(mid));
    painter.save();
    painter.setPen(colour);
    layout.draw(&painter, QPointF());
    painter.restore();
}

VerseTileRow::VerseTileRow(const Frame &frame, std::shared_ptr<const VerseTileStyle> style, VerseTileContent content, AnchorKey key,
    VerseTileCallbacks callbacks, VerseTileLook look)
    : ReaderColumnRow(frame)
    , m_style(std::move(style))
    , m_content(std::move(content))
    , m_key(std::move(key))
    , m_callbacks(std::move(callbacks))
    , m_look(look)
    , m_fillFrom(targetFill(look))
    , m_borderFrom(targetBorder(look))
{
    // The flow comes first: followMarkAnimation() writes to it, and followPressLooks() returns
    // early unless buildFlow() has made m_wordStyler.
    buildFlow();
    followMarkAnimation();
    followPressLooks();
    m_content.landing.follow([this] { requestRepaint(); });
}

VerseTileRow::~VerseTileRow()
{
    // These connections have no context object and capture `this`, so Qt would go on calling a
    // destroyed row if they were left. m_content.landing drops its own.
    QObject::disconnect(m_markTicks);
    QObject::disconnect(m_flashTicks);
    QObject::disconnect(m_pressTicks);
}

void VerseTileRow::followPressLooks()
{
    WordPressLooks *looks = m_content.pressLooks;
    if (!looks || !m_content.words || !m_wordStyler) {
        return;
    }
    m_pressTicks = QObject::connect(looks, &WordPressLooks::verseChanged, [this](const QString &verseId) {
        if (verseId != m_content.words->verseId || !m_content.pressLooks) {
            return;
        }
        // Restyles the existing items in place. Just a repaint follows, so a press look must not
        // alter an item's width.
        restyleVerseWords(m_flow, *m_wordStyler, *m_content.words, m_tokenItems, *m_content.pressLooks);
        requestRepaint();
    });
}

void VerseTileRow::followMarkAnimation()
{
    const AnimationController *animation = m_content.markAnimation;
    // Ticks matter only with a selected span; a verse without one skips the connection and is not
    // repainted on the animation's frames.
    const bool animated = std::any_of(m_content.marks.begin(), m_content.marks.end(), [](const VerseMarkDecoration &decoration) {
        return std::any_of(decoration.spans.begin(), decoration.spans.end(), [](const VerseMarkSpanInfo &span) { return span.selected; });
    });
    if (!animation || !animated) {
        return;
    }
    m_flow.setMarkAnimation(animation);
    m_markTicks = QObject::connect(animation, &AnimationController::valueChanged, [this](double) { requestRepaint(); });
}

QString VerseTileRow::omittedWording(int verse, const std::optional<QString> &note)
{
    // A note made of blanks counts as no note and gets the stock sentence.
    if (note && !note->trimmed().isEmpty()) {
        return note->trimmed();
    }
    return QStringLiteral("This translation does not include verse %1.").arg(verse);
}

void VerseTileRow::buildFlow()
{
    QList<FlowItem> items;
    const QStringList tokens = splitVerseTokens(m_content.text);
    // none_of is true for an empty list, so a verse that yields no tokens counts as omitted too.
    const bool omitted = std::none_of(tokens.begin(), tokens.end(), [](const QString &token) { return isVerseWordToken(token); });
    if (omitted) {
        // Split at single spaces so the wording wraps word by word like verse text.
        const QStringList words = omittedWording(m_content.verse, m_content.note).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const double space = m_style->omitted->runs().advance(QStringLiteral(" "));
        for (int i = 0; i < words.size(); ++i) {
            if (i > 0) {
                items.append(FlowItem::space(space));
            }
            items.append(FlowItem::token(words[i], m_style->omitted));
        }
    } else if (m_content.words && !m_content.words->tokens.isEmpty()) {
        const InteractiveVersePlan &plan = *m_content.words;
        // Made in this branch alone; its presence later tells followPressLooks() that there are
        // word items to restyle.
        m_wordStyler = std::make_unique<VerseWordStyler>(m_style->text);
        const bool pilcrow = plan.pilcrow && m_style->pilcrow;
        if (pilcrow) {
            items.append(versePilcrowItems(m_style->pilcrow, false));
        }
        m_tokenItems = appendVerseWordItems(plan, *m_wordStyler, m_style->text->runs().advance(QStringLiteral(" ")), pilcrow, items);
        for (int i = 0; i < plan.tokens.size(); ++i) {
            // Parallel to the plan's tokens, with -1 for a token that has no key, so an index
            // means the same in both lists.
            m_keyedItems.append(plan.tokens[i].keyId ? m_tokenItems[i] : -1);
        }
        m_wordHandle = std::make_unique<WordFlowHandle>(this, [this](int item) -> std::optional<QRectF> {
            const QRectF rect = m_flow.itemRect(item);
            if (rect.isNull()) {
                return std::nullopt;
            }
            // itemRect() is relative to the flow, so the flow's origin and then the content's
            // corner are added to reach the row. Both are read when asked, which keeps the answer
            // right after a new layout.
            return rect.translated(m_flowOrigin + contentRect().topLeft());
        });
        if (m_callbacks.registerWords) {
            m_callbacks.registerWords(m_wordHandle.get(), m_keyedItems);
        }
        if (!m_content.lines.isEmpty()) {
            // A line that starts on the first word starts at its pilcrow.
            std::map<int, int> starts;
            for (const auto &[token, level] : m_content.lines.lineStarts) {
                if (token >= 0 && token < m_tokenItems.size()) {
                    // If the pilcrow takes item 0 and the first word item 1, a start at token 0 is
                    // stored as 0, while one at token 5 keeps m_tokenItems[5].
                    starts[token == 0 && pilcrow ? 0 : m_tokenItems[token]] = level;
                }
            }
            m_flow.setIndent(m_content.lines.indent);
            m_flow.setLevelIndent(m_content.lines.levelIndent);
            m_flow.setLineStarts(starts);
        }
    } else {
        bool previousWasText = false;
        VerseMarkTokenStyler styler(m_style->text);
        for (int i = 0; i < tokens.size(); ++i) {
            const QString &token = tokens[i];
            if (isVerseWhiteSpaceToken(token)) {
                items.append(FlowItem::space(m_style->text->runs().advance(QStringLiteral(" "))));
                // For the tokens “Lord”, “,”, space, “and” the glue flags are false, true, none,
                // false: the comma is glued and the space breaks the chain.
                previousWasText = false;
            } else {
                // Punctuation that touches a word stays on its line.
                items.append(FlowItem::token(token, m_style->text, i).glued(LineGlue{previousWasText, false}));
                previousWasText = true;
            }
            // Marks are keyed by token index. Each token appends exactly one item, so items.last()
            // belongs to token i, and a mark can cover spaces as well as words.
            if (auto decoration = m_content.marks.constFind(i); decoration != m_content.marks.constEnd()) {
                styler.apply(items.last(), *decoration);
            }
        }
    }
    if (m_content.landingFlash) {
        for (FlowItem &item : items) {
            item.landingFlash = m_content.landingFlash;
        }
        if (m_content.landingFlash->opacity) {
            m_flashTicks = QObject::connect(
                m_content.landingFlash->opacity, &AnimationController::valueChanged, [this](double) { requestRepaint(); });
        }
    }
    m_flow.setItems(std::move(items));
    m_flow.setDirection(m_style->direction);
    if (m_content.dropCapChapter) {
        // Set at line height 1 and fitted by height, as the prose opening is.
        const double height = DropCapGeometry::numeralHeightFor(m_style->textSize, m_style->lineHeight);
        m_numeralFont = m_style->numeralFont;
        m_numeralFont.setWeight(QFont::DemiBold);
        // The size must be set before the digits are measured, since their width decides how far
        // the verse text is pushed aside.
        setFontPx(m_numeralFont, height);
        const double text = QFontMetricsF(m_numeralFont).horizontalAdvance(QString::number(*m_content.dropCapChapter));
        m_dropCap
            = DropCapGeometry{text + 2 * DropCapGeometry::kInnerSpace, height, dropCapIndentFloor(*m_style), dropCapBelowIndent(*m_style)};
        m_flow.setEdge(m_dropCap.edgeFunction(), m_dropCap.widestEdge());
    }
}

// Lines below the numeral start where the text of an ordinary tile does: past the gutter and gap
// with numbers on, at 0 without.
double VerseTileRow::dropCapBelowIndent(const VerseTileStyle &style)
{
    return style.verseNumbers ? style.gutter + kGutterGap : 0.0;
}

double VerseTileRow::dropCapIndentFloor(const VerseTileStyle &style)
{
    // At text size 20 the floor is 27 more than the indent of the lines below.
    return dropCapBelowIndent(style) + 1.35 * style.textSize;
}

double VerseTileRow::titleBlockHeight(double width) const
{
    return m_content.title ? BibleVerseSuperscription::height(*m_content.title, m_style->titleFont, width, m_content.verse != 1) : 0.0;
}

// Builds the notice and reports the height it takes, or null and 0 without a notice.
// layoutContent() keeps just the height and paintContent() builds it again, so both must pass the
// same width.
std::unique_ptr<QTextLayout> VerseTileRow::noticeLayout(double width, double *height) const
{
    *height = 0.0;
    if (!m_content.leadNotice) {
        return nullptr;
    }
    QFont font = m_style->omitted->font();
    // 16 px gives 14.08, rounded to 14; 12 px gives 10.56, rounded to 11, which is also the least
    // allowed.
    font.setPixelSize(std::max(11, int(std::lround(fontPxOf(font) * 0.88))));
    auto layout = std::make_unique<QTextLayout>(*m_content.leadNotice, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    const double step = 1.45 * fontPxOf(font);
    const double lead = (step - QFontMetricsF(font).height()) / 2.0;
    // 4 above the first line and 10 after the last: three lines with a step of 20 give 4 + 60 + 10
    // = 74.
    double y = 4.0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(1.0, width - 2 * kPadX));
        line.setPosition(QPointF(kPadX, y + lead));
        y += step;
    }
    layout->endLayout();
    *height = y + 10.0;
    return layout;
}

double VerseTileRow::layoutContent(double width)
{
    // A row the list kept aside and lays out again answers for its words once more.
    if (m_wordHandle && m_callbacks.registerWords) {
        m_callbacks.registerWords(m_wordHandle.get(), m_keyedItems);
    }
    noticeLayout(width, &m_noticeHeight);
    m_titleHeight = m_noticeHeight + titleBlockHeight(width);
    const bool dropCap = m_content.dropCapChapter.has_value();
    // The drop cap's flow takes the whole width: its edge keeps the number column free.
    const double numbers = m_style->verseNumbers && !dropCap ? m_style->gutter + kGutterGap : 0.0;
    const double textWidth = std::max(1.0, width - 2 * kPadX - numbers);
    // Either way this call positions the flow; with a drop cap its height then goes through the
    // geometry, which knows the numeral's.
    const double textHeight = dropCap ? m_dropCap.height(m_flow.layout(textWidth)) : m_flow.layout(textWidth);
    // A short verse still gets a tile tall enough for its number box.
    const double inner = std::max(m_style->verseNumbers && !dropCap ? kNumberBoxHeight : 0.0, textHeight);
    m_tile = QRectF(0, m_titleHeight, width, inner + 2 * kPadY);
    const bool rtl = m_style->direction == Qt::RightToLeft;
    // From right to left the number column is on the right, so the text starts at the padding;
    // otherwise it starts past the column.
    m_flowOrigin = QPointF(kPadX + (numbers > 0 && !rtl ? numbers : 0.0), m_tile.top() + kPadY);
    m_numeral = dropCap
        ? QRectF(m_flowOrigin.x() + m_dropCap.numeralX(textWidth, rtl), m_flowOrigin.y(), m_dropCap.numeralWidth, m_dropCap.numeralHeight)
        : QRectF();
    double parallel = 0.0;
    if (m_content.parallel) {
        // Under the tile's own gutter and text, so the label sits beneath the verse number.
        m_parallelOrigin = QPointF(kPadX, m_tile.bottom());
        parallel = m_content.parallel->layout(std::max(1.0, width - 2 * kPadX));
    }
    m_parallelHeight = parallel;
    // m_titleHeight already includes the notice, so the notice is not added again.
    return m_titleHeight + m_tile.height() + parallel + kTileGap;
}

QList<RowAccessibleNode> VerseTileRow::contentAccessibleNodes() const
{
    // The omitted wording is spoken as it is shown, behind the verse number.
    const QString text = m_content.text.trimmed().isEmpty() ? omittedWording(m_content.verse, m_content.note) : m_content.text;
    QList<RowAccessibleNode> nodes;
    if (m_content.leadNotice) {
        nodes.append({*m_content.leadNotice, QRectF(0, 0, m_tile.width(), m_noticeHeight)});
    }
    nodes.append({QString::number(m_content.verse) + QLatin1Char(' ') + text, m_tile});
    if (m_content.parallel) {
        nodes.append(
            {m_content.parallel->content().accessibleText, QRectF(m_parallelOrigin, QSizeF(m_tile.width() - 2 * kPadX, m_parallelHeight))});
    }
    return nodes;
}

QColor VerseTileRow::targetFill(VerseTileLook look)
{
    switch (look) {
    case VerseTileLook::pressed:
        return toQColor(AppColors::surface());
    case VerseTileLook::audioActive:
        return toQColor(AppColors::primary().withOpacity(0.12));
    case VerseTileLook::plain:
        break;
    }
    // Plain is the surface colour at alpha 0, so a press fades it in without a change of hue.
    return transparentOf(toQColor(AppColors::surface()));
}

QColor VerseTileRow::targetBorder(VerseTileLook look)
{
    const QColor border = toQColor(AppColors::border());
    return look == VerseTileLook::pressed ? border : transparentOf(border);
}

QColor VerseTileRow::fillColour() const
{
    // Before the first change of look there is no controller; 1.0 then yields the target colour
    // itself.
    const double t = m_fill ? m_fill->value() : 1.0;
    return lerpQColor(m_fillFrom, targetFill(m_look), t);
}

QColor VerseTileRow::borderColour() const
{
    const double t = m_fill ? m_fill->value() : 1.0;
    return lerpQColor(m_borderFrom, targetBorder(m_look), t);
}

void VerseTileRow::setLook(VerseTileLook look)
{
    if (look == m_look) {
        return;
    }
    // Order matters: the colours on screen are taken while m_look and the animation still describe
    // the old look, so a press released halfway fades from the half-mixed colour without a jump.
    m_fillFrom = fillColour();
    m_borderFrom = borderColour();
    m_look = look;
    if (!m_fill) {
        m_fill = std::make_unique<AnimationController>(
            m_style->ticker ? *m_style->ticker : TickerProvider::system(), std::chrono::milliseconds(kFillMs));
        QObject::connect(m_fill.get(), &AnimationController::valueChanged, [this](double) { requestRepaint(); });
    }
    m_fill->setValue(0.0);
    MotionPolicy::animate(*m_fill, 1.0, std::chrono::milliseconds(kFillMs), Curves::easeOut());
    requestRepaint();
}

void VerseTileRow::paintContent(QPainter &painter, double width)
{
    StartupMarks::instance().chapterTextPainted();
    painter.setRenderHint(QPainter::Antialiasing);
    double noticeHeight = 0.0;
    if (const std::unique_ptr<QTextLayout> notice = noticeLayout(width, &noticeHeight)) {
        painter.save();
        painter.setPen(toQColor(AppColors::textMuted()));
        notice->draw(&painter, QPointF());
        painter.restore();
    }
    if (m_content.title) {
        painter.save();
        painter.translate(0, noticeHeight);
        BibleVerseSuperscription::paint(
            painter, *m_content.title, m_style->titleFont, toQColor(AppColors::text()), width, m_content.verse != 1);
        painter.restore();
    }
    // Painted before the fill, so a pressed or playing look lies over the wash.
    m_content.landing.paint(painter, {m_tile.adjusted(0.5, 0.5, -0.5, -0.5)}, kTileRadius);
    const QColor fill = fillColour();
    const QColor border = borderColour();
    if (fill.alpha() > 0 || border.alpha() > 0) {
        QPainterPath tile;
        // Half a pixel in, a 1-wide stroke stays within m_tile instead of spilling over its edge.
        tile.addRoundedRect(m_tile.adjusted(0.5, 0.5, -0.5, -0.5), kTileRadius, kTileRadius);
        painter.fillPath(tile, fill);
        if (border.alpha() > 0) {
            painter.setPen(QPen(border, 1));
            painter.drawPath(tile);
        }
    }
    const bool rtl = m_style->direction == Qt::RightToLeft;
    if (m_content.dropCapChapter) {
        if (m_content.dropCapAudioColour) {
            QPainterPath box;
            box.addRoundedRect(m_numeral, DropCapGeometry::kRadius, DropCapGeometry::kRadius);
            painter.fillPath(box, *m_content.dropCapAudioColour);
        }
        painter.setFont(m_numeralFont);
        painter.setPen(m_content.dropCapAudioColour ? m_style->numeralOnHighlight : m_style->numeralColour);
        // A line box one font size tall shares the font's ascent and descent in their ratio.
        const QFontMetricsF metrics(m_numeralFont);
        const double natural = metrics.ascent() + metrics.descent();
        // With a box of 60, ascent 54 and descent 18, the baseline is at 60 × 54 / 72 = 45.
        const double baseline = natural > 0 ? m_numeral.height() * metrics.ascent() / natural : m_numeral.height();
        painter.drawText(QPointF(m_numeral.left() + DropCapGeometry::kInnerSpace, m_numeral.top() + baseline),
            QString::number(*m_content.dropCapChapter));
        // The bookmark is asked for at paint time, so a changed bookmark needs a repaint and no
        // rebuild.
        if (const std::optional<int> bookmark = m_content.bookmark ? m_content.bookmark(m_content.verse) : std::nullopt) {
            paintDropCapBookmarkFlag(painter, m_numeral, rtl, *bookmark);
        }
    } else if (m_style->verseNumbers) {
        const double gutterLeft = rtl ? width - kPadX - m_style->gutter : kPadX;
        const QRectF numberBox(gutterLeft, m_tile.top() + kPadY, m_style->gutter, kNumberBoxHeight);
        painter.setFont(m_style->numberFont);
        painter.setPen(toQColor(m_look == VerseTileLook::audioActive ? AppColors::background() : AppColors::textMuted()));
        const std::optional<int> bookmark = m_content.bookmark ? m_content.bookmark(m_content.verse) : std::nullopt;
        // The playing look wins: its pill takes the place of the ribbon and the digits keep the
        // colour chosen above.
        if (bookmark && m_look != VerseTileLook::audioActive) {
            const QFontMetricsF metrics(m_style->numberFont);
            const double digitsWidth = metrics.horizontalAdvance(QString::number(m_content.verse));
            const double textHeight = metrics.ascent() + metrics.descent();
            paintVerseNumberRibbon(painter,
                QRectF(numberBox.center().x() - digitsWidth / 2, numberBox.center().y() - textHeight / 2, digitsWidth, textHeight),
                *bookmark);
            painter.setPen(verseNumberOnRibbon(*bookmark));
        }
        if (m_look == VerseTileLook::audioActive) {
            const QString digits = QString::number(m_content.verse);
            const double digitsWidth = QFontMetricsF(m_style->numberFont).horizontalAdvance(digits);
            // 5 added on each side and a fixed height of 20: digits 16 wide get a 26 × 20 pill,
            // whose radius of 10 makes the ends half circles.
            const QRectF pill(numberBox.center().x() - digitsWidth / 2 - 5, numberBox.center().y() - 10, digitsWidth + 10, 20);
            QPainterPath path;
            path.addRoundedRect(pill, 10, 10);
            painter.fillPath(path, toQColor(AppColors::primary()));
        }
        // TextDontClip lets a number wider than the gutter show whole.
        painter.drawText(numberBox, Qt::AlignCenter | Qt::TextDontClip, QString::number(m_content.verse));
    }
    if (m_content.words) {
        paintVerseWordsUnder(painter, m_flow, m_flowOrigin, *m_content.words, m_tokenItems, m_content.pressLooks);
    }
    m_flow.paint(painter, m_flowOrigin);
    if (m_content.words) {
        paintVerseWordsOver(painter, m_flow, m_flowOrigin, *m_content.words, m_tokenItems, m_content.pressLooks);
    }
    if (m_content.parallel) {
        m_content.parallel->paint(painter, m_parallelOrigin);
    }
}

std::optional<double> VerseTileRow::contentLineTopAt(double y) const
{
    // Into the flow's coordinates for the lookup and back for the answer.
    const std::optional<double> top = m_flow.lineTopAt(y - m_flowOrigin.y());
    return top ? std::optional<double>(*top + m_flowOrigin.y()) : std::nullopt;
}

bool VerseTileRow::contentActionAt(QPointF point) const
{
    // The notice, the title and the parallel block lie outside m_tile, so no action is offered
    // there.
    return m_tile.contains(point);
}

const InteractiveVerseToken *VerseTileRow::wordAt(QPointF point) const
{
    if (!m_content.words) {
        return nullptr;
    }
    return verseWordAtPoint(*m_content.words, m_tokenItems, m_flow, point - m_flowOrigin);
}

bool VerseTileRow::contentLongPressAt(QPointF point) const
{
    // Asked as a press starts: the word under it is the one the press is for.
    return m_wordPress.startsAt(point);
}

void VerseTileRow::contentLongPress(QPointF point)
{
    m_wordPress.hold(point, m_callbacks.wordGesture);
}

QString VerseTileRow::contentPressIdentity() const
{
    return m_wordPress.identity();
}

// Gives the centre of the word with this identity, in content coordinates, or nothing if the verse
// has no such word.
std::optional<QPointF> VerseTileRow::contentPressPointFor(const QString &identity) const
{
    if (!m_content.words) {
        return std::nullopt;
    }
    const std::optional<QPointF> centre = verseWordCentre(*m_content.words, m_tokenItems, m_flow, identity);
    return centre ? std::optional<QPointF>(*centre + m_flowOrigin) : std::nullopt;
}

void VerseTileRow::contentTap(QPointF point)
{
    // A word takes the tap ahead of the tile. Without a wordGesture callback the tap falls through
    // to tapUp, so the verse still reacts.
    if (const InteractiveVerseToken *word = wordAt(point); word && m_callbacks.wordGesture) {
        m_callbacks.wordGesture(*word->gesture, WordGestureKind::tap);
        return;
    }
    if (m_tile.contains(point) && m_callbacks.tapUp) {
        m_callbacks.tapUp(m_content.verse);
    }
}

// press() and release() get no point: they act on the word remembered when contentLongPressAt()
// was asked, so that call must come first. When either returns true, tapDown and pressEnded are
// skipped.
void VerseTileRow::contentPressed(bool pressed)
{
    // A press on a word is the word's, not the tile's.
    if (pressed ? m_wordPress.press(m_callbacks.wordGesture) : m_wordPress.release(m_callbacks.wordGesture)) {
        return;
    }
    if (pressed) {
        if (m_callbacks.tapDown) {
            m_callbacks.tapDown(m_content.verse);
        }
    } else if (m_callbacks.pressEnded) {
        m_callbacks.pressEnded(m_content.verse);
    }
}
