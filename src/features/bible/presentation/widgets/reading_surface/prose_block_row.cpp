/*
 * Builds, lays out, paints and answers presses for a row of verses that run on in one text flow,
 * with an optional heading, lead-in block and drop-cap numeral. `buildFlow` turns the verses into
 * flow items and records which verse, number, marker or word each item index stands for; painting
 * and hit tests go through those indices to get from geometry back to verses. `layoutContent` sets
 * the flow's top and the lead's rectangle, which painting, anchors and presses then rely on. Flow
 * geometry is relative to the flow, so methods add or subtract `m_flowTop` at the border.
 * Animations and picture loads reach the row through connections that ask for a repaint or a new
 * layout.
 */
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"

#include "features/bible/presentation/widgets/marks/verse_mark_tokens.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "features/bible/presentation/widgets/word_study/verse_word_items.h"
#include "features/bible/presentation/widgets/word_study/word_press_looks.h"
#include "features/bible/presentation/widgets/word_study/word_token_registry.h"
#include "services/lifecycle/startup_marks.h"
#include "shared/platform/motion_policy.h"
#include "shared/verse_text/drop_cap_layout.h"
#include "shared/verse_text/verse_tokens.h"
#include "shared/widgets/feature_views/chronology_views.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/view_factory.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include "shared/widgets/text_run_cache.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

ProseBlockRow::ProseBlockRow(
    const Frame &frame, std::shared_ptr<const ProseRowStyle> style, ProseRowContent content, ProseRowCallbacks callbacks)
    : ReaderColumnRow(frame)
    , m_style(std::move(style))
    , m_content(std::move(content))
    , m_callbacks(std::move(callbacks))
{
    buildFlow();
    for (ProseRowVerse &verse : m_content.verses) {
        verse.landing.follow([this] { requestRepaint(); });
    }
    if (m_content.lead) {
        switch (m_content.lead->kind) {
        case ProseLeadIn::Kind::title:
            break;
        case ProseLeadIn::Kind::pericope:
            // `leadHeight` and `paintLead` treat a null view as no height and nothing to draw, for
            // this and the other lead views.
            m_pericopeHeading = ViewFactory<PericopeHeadingView>::make(m_content.lead->pericope, m_style->text->font(), m_style->textSize);
            break;
        case ProseLeadIn::Kind::era:
            m_eraCard = ViewFactory<EraGatewayCardView>::make(m_content.lead->era);
            break;
        case ProseLeadIn::Kind::plates:
            m_plateBlock
                = ViewFactory<InlinePlateBlockView>::make(m_content.lead->plates, m_content.plateMotion, qGuiApp->devicePixelRatio());
            if (m_content.plateMotion) {
                // The block grows and folds: the row's height follows it.
                m_plateTicks = QObject::connect(m_content.plateMotion.get(), &ReaderPlateMotion::changed, [this] { requestRelayout(); });
            }
            // A picture that arrives fills its box; the row keeps its height.
            m_plateArrivals = QObject::connect(&PictureLoader::instance(), &PictureLoader::changed, [this] { requestRepaint(); });
            break;
        }
    }
}

// These connections use lambdas holding a bare `this` with no context object, so Qt will not drop
// them when the row goes. Senders such as the shared picture loader outlive the row and would call
// into freed memory. The numeral fade needs no entry because the row owns that controller.
ProseBlockRow::~ProseBlockRow()
{
    QObject::disconnect(m_markTicks);
    QObject::disconnect(m_flashTicks);
    QObject::disconnect(m_plateTicks);
    QObject::disconnect(m_plateArrivals);
    QObject::disconnect(m_pressTicks);
}

namespace {

// Room on each side of the artwork marker in the running text.
constexpr double kPlateMarkSideSpace = 3.0;

// Blends each channel, alpha included, from `from` at t = 0 to `to` at t = 1. Alpha 0 to 255 at t
// = 0.5 rounds to 128.
QColor mixed(const QColor &from, const QColor &to, double t)
{
    auto lerp = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(lerp(from.red(), to.red()), lerp(from.green(), to.green()), lerp(from.blue(), to.blue()), lerp(from.alpha(), to.alpha()));
}

} // namespace

void ProseBlockRow::setAudioColour(std::optional<QColor> colour)
{
    if (colour == m_content.audioColour) {
        return;
    }
    // Both colours are sampled before `audioColour` changes, because `numeralFill` and
    // `numeralTextColour` read it. A change in the middle of a fade therefore starts from what is
    // on screen instead of jumping.
    m_numeralFillFrom = numeralFill();
    m_numeralTextFrom = numeralTextColour();
    m_content.audioColour = colour;
    // Created on the first change only; until then the colour getters return their target
    // directly, so a row that never changes colour carries no controller.
    if (!m_numeralFade) {
        m_numeralFade = std::make_unique<AnimationController>(
            m_style->ticker ? *m_style->ticker : TickerProvider::system(), std::chrono::milliseconds(kNumeralFillMs));
        QObject::connect(m_numeralFade.get(), &AnimationController::valueChanged, [this](double) { requestRepaint(); });
    }
    // The restart has to follow the sampling above, since the value is part of the colours
    // sampled.
    m_numeralFade->setValue(0.0);
    MotionPolicy::animate(*m_numeralFade, 1.0, std::chrono::milliseconds(kNumeralFillMs), Curves::easeOut());
    requestRepaint();
}

// Without an audio colour the target is the numeral's own colour at alpha 0, so fading out ends in
// nothing drawn.
QColor ProseBlockRow::numeralFill() const
{
    QColor target = m_content.audioColour.value_or(m_style->numeralColour);
    if (!m_content.audioColour) {
        target.setAlpha(0);
    }
    if (!m_numeralFade) {
        return target;
    }
    QColor from = m_numeralFillFrom;
    if (from.alpha() == 0) {
        // From nothing the hue is the target's: only the alpha moves.
        from = target;
        from.setAlpha(0);
    }
    return mixed(from, target, m_numeralFade->value());
}

QColor ProseBlockRow::numeralTextColour() const
{
    const QColor target = m_content.audioColour ? m_style->numeralOnHighlight : m_style->numeralColour;
    return m_numeralFade ? mixed(m_numeralTextFrom, target, m_numeralFade->value()) : target;
}

// Run once by the constructor: it adds to `m_itemVerse` and the index maps without clearing them.
// The item list is put together completely before it goes to the flow, and its order must not
// change afterwards, because the recorded indices are positions in it.
void ProseBlockRow::buildFlow()
{
    const ProseRowStyle &style = *m_style;
    QList<FlowItem> items;
    std::optional<QMap<int, int>> runStarts;
    const double space = style.text->runs().advance(QStringLiteral(" "));
    VerseMarkTokenStyler styler(style.text);
    m_wordStyler = std::make_unique<VerseWordStyler>(style.text);
    VerseWordStyler &wordStyler = *m_wordStyler;
    bool animated = false;
    // One list per verse. It stays empty for a verse that takes the plain token path, which is how
    // `registerWords` knows to skip it.
    m_verseTokenItems = QList<QList<int>>(m_content.verses.size());
    // Keeps `m_itemVerse` parallel to `items`: entry i names the verse of item i. An item added
    // any other way has to be matched there too.
    auto append = [&](FlowItem item, int verse) {
        items.append(std::move(item));
        m_itemVerse.append(verse);
    };
    // The artwork marker rides after the verse's last word, on its line.
    auto appendMarker = [&](const ProseRowVerse &verse) {
        if (!verse.plateMarker) {
            return;
        }
        const QSizeF chip = ViewFactory<PlateMarkChipView>::make(style.textSize);
        const bool active = *verse.plateMarker;
        // Taken before the append, so the size is the marker's own index.
        m_markerItems.insert(verse.number, int(items.size()));
        // The item is as tall as a text line and wider than the chip by 3 on each side, so a chip
        // 14 wide takes 20. The chip is centred in that height when painted. `active` is captured
        // by value, so the glyph keeps the state it was built with.
        append(FlowItem::glyph(QSizeF(chip.width() + 2 * kPlateMarkSideSpace, style.text->height()),
                   [chip, active](QPainter &painter, const QRectF &rect) {
                       ViewFactory<PlateMarkGlyphView>::make(&painter,
                           QRectF(QPointF(rect.left() + kPlateMarkSideSpace, rect.center().y() - chip.height() / 2.0), chip), active);
                   })
                   .glued(LineGlue{true, false}),
            verse.number);
    };

    for (int v = 0; v < m_content.verses.size(); ++v) {
        const ProseRowVerse &verse = m_content.verses[v];
        // The drop cap stands in the place of the first verse's number, so that verse gets no
        // number item; `paintBookmarks` has a separate branch for it.
        const bool opening = m_content.dropCap && v == 0;
        if (!items.isEmpty()) {
            // The gap closes the verse before it: a press just past a verse's last word is
            // meant for that verse (the next one's number keeps its own padding).
            append(FlowItem::space(kVerseGap), m_itemVerse.last());
        }
        if (verse.targetKey) {
            append(FlowItem::anchorItem(*verse.targetKey), verse.number);
        }
        // Anchors are items like any other and take up an index, so they have to be in place
        // before the indices below are read.
        append(FlowItem::anchorItem(verse.anchor), verse.number);

        const QStringList tokens = splitVerseTokens(verse.text);
        // `none_of` is true for an empty list, so an empty text counts as omitted, just like one
        // that holds only punctuation.
        const bool omitted = std::none_of(tokens.begin(), tokens.end(), [](const QString &token) { return isVerseWordToken(token); });
        // The number stands glued before the verse's first token, so the two never part.
        int numberItem = -1;
        if (!opening && style.verseNumbers) {
            numberItem = int(items.size());
            m_numberItems.insert(verse.number, numberItem);
            FlowItem number = FlowItem::token(QString::number(verse.number), style.number);
            // At an indented line start (a poem's gutter) the number hangs in front of it, so
            // the words keep their line.
            number.leadWidth = style.number->runs().advance(number.text) + kNumberGap;
            m_numberLeadItems.insert(numberItem, verse.number);
            append(std::move(number), verse.number);
            // An unpainted spacer of zero height, glued to the number so that the gap cannot end
            // up on another line.
            append(FlowItem::glyph(QSizeF(kNumberGap, 0.0), {}).glued(LineGlue{true, false}), verse.number);
        }
        int pilcrowItem = -1;
        if (!omitted && verse.words && verse.words->pilcrow && style.pilcrow) {
            pilcrowItem = int(items.size());
            // The pilcrow is filed under the verse as well, so `verseNumberAt` takes a press on it
            // as a press on the number.
            m_numberLeadItems.insert(pilcrowItem, verse.number);
            for (FlowItem &item : versePilcrowItems(style.pilcrow, numberItem >= 0)) {
                append(std::move(item), verse.number);
            }
        }
        // The number, else the pilcrow, leads the verse's first word.
        const int leadItem = numberItem >= 0 ? numberItem : pilcrowItem;
        if (omitted) {
            // An omitted verse shows its wording in place of its text. The `continue` below also
            // skips line starts, marks and the artwork marker.
            const QStringList words = omittedVerseWording(verse.number, verse.note).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const double omittedSpace = style.omitted->runs().advance(QStringLiteral(" "));
            for (int i = 0; i < words.size(); ++i) {
                if (i > 0) {
                    append(FlowItem::space(omittedSpace), verse.number);
                }
                append(FlowItem::token(words[i], style.omitted).glued(LineGlue{i == 0 && numberItem >= 0, false}), verse.number);
            }
            continue;
        }
        // Index of the verse's first token. Line starts count in tokens, so they need one item per
        // token after this point. With the number at 5, its gap at 6 and `base` 7, a line starting
        // on token 3 maps to item 10 and one starting on token 0 maps to item 5.
        const int base = int(items.size());
        if (verse.lineStarts && !verse.lineStarts->isEmpty()) {
            if (!runStarts) {
                runStarts = QMap<int, int>();
            }
            for (auto it = verse.lineStarts->constBegin(); it != verse.lineStarts->constEnd(); ++it) {
                // A line that starts on the verse's first token starts at its number.
                const int at = it.key() == 0 && leadItem >= 0 ? leadItem : base + it.key();
                runStarts->insert(at, it.value());
            }
        }
        // Word data is matched to the text by position, so it is used only when both have the same
        // number of tokens. Otherwise the verse falls through to the plain path, without word
        // presses.
        if (verse.words && verse.words->tokens.size() == tokens.size()) {
            m_verseTokenItems[v] = appendVerseWordItems(*verse.words, wordStyler, space, leadItem >= 0, items);
            if (leadItem >= 0 && verse.words->leadBanded) {
                // Items from the lead up to `base` are the number, its gap and the pilcrow; they
                // take the band's colour so that it covers them along with the words.
                for (int lead = leadItem; lead < base; ++lead) {
                    items[lead].selectionColor = selectionBandFill();
                }
            }
            // `appendVerseWordItems` adds to `items` directly and bypasses `append`, so the verse
            // list catches up here. Without this, every later item would be credited to the wrong
            // verse.
            while (m_itemVerse.size() < items.size()) {
                m_itemVerse.append(verse.number);
            }
            // On this path the marks are read only to learn whether a selected span needs the
            // animation; `styler` is not applied.
            for (const VerseMarkDecoration &decoration : verse.marks) {
                animated = animated || std::any_of(decoration.spans.begin(), decoration.spans.end(), [](const VerseMarkSpanInfo &span) {
                    return span.selected;
                });
            }
            appendMarker(verse);
            continue;
        }
        // Starting as true glues the first token to the number's gap, so number, gap and word hold
        // together as one chain.
        bool previousWasText = numberItem >= 0;
        for (int t = 0; t < tokens.size(); ++t) {
            const QString &token = tokens[t];
            if (isVerseWhiteSpaceToken(token)) {
                append(FlowItem::space(space), verse.number);
                previousWasText = false;
            } else {
                // Punctuation that touches a word stays on its line.
                append(FlowItem::token(token, style.text).glued(LineGlue{previousWasText, false}), verse.number);
                previousWasText = true;
            }
            // Marks are keyed by token index, blanks included, so a mark can run on across the
            // spaces between its words. Exactly one item was added for this token, which makes
            // `items.last()` the right one.
            if (auto decoration = verse.marks.constFind(t); decoration != verse.marks.constEnd()) {
                styler.apply(items.last(), *decoration);
                animated = animated || std::any_of(decoration->spans.begin(), decoration->spans.end(), [](const VerseMarkSpanInfo &span) {
                    return span.selected;
                });
            }
        }
        appendMarker(verse);
    }
    const AnimationController *flash = nullptr;
    for (const ProseRowVerse &verse : std::as_const(m_content.verses)) {
        if (!verse.landingFlash) {
            continue;
        }
        // The gap after a verse belongs to it but never glows (spacers are left out).
        for (int i = 0; i < items.size(); ++i) {
            if (m_itemVerse[i] == verse.number) {
                items[i].landingFlash = verse.landingFlash;
            }
        }
        flash = verse.landingFlash->opacity;
    }
    if (flash) {
        m_flashTicks = QObject::connect(flash, &AnimationController::valueChanged, [this](double) { requestRepaint(); });
    }
    // The list is moved away here; from now on the recorded indices address `m_flow.items()`.
    m_flow.setItems(std::move(items));
    m_flow.setDirection(style.direction);
    m_flow.setJustify(m_content.justify);
    registerWords();
    if (WordPressLooks *looks = m_content.pressLooks) {
        // Restyles just the verse whose look changed, in place, and asks for a repaint rather than
        // a layout. A verse may be split over several entries, so the loop does not stop at the
        // first match.
        m_pressTicks = QObject::connect(looks, &WordPressLooks::verseChanged, [this](const QString &verseId) {
            if (!m_content.pressLooks) {
                return;
            }
            for (int v = 0; v < m_content.verses.size(); ++v) {
                const std::shared_ptr<const InteractiveVersePlan> &words = m_content.verses[v].words;
                if (words && words->verseId == verseId) {
                    restyleVerseWords(m_flow, *m_wordStyler, *words, m_verseTokenItems[v], *m_content.pressLooks);
                    requestRepaint();
                }
            }
        });
    }
    // Connected only when some span is selected, so a row without a selection does not repaint on
    // each tick.
    if (animated && m_content.markAnimation) {
        m_flow.setMarkAnimation(m_content.markAnimation);
        m_markTicks = QObject::connect(m_content.markAnimation, &AnimationController::valueChanged, [this](double) { requestRepaint(); });
    }
    // `runStarts` is still unset when no verse brought line starts. Its keys are positions in the
    // whole flow, not within a verse.
    m_lines = verseFlowLines(runStarts, m_content.lines);
    if (m_lines) {
        m_flow.setIndent(m_lines->indent);
        m_flow.setLineStarts(m_lines->lineStarts);
        m_flow.setLevelIndent(m_lines->levelIndent);
        m_flow.setGutter(m_lines->gutter);
    }

    if (m_content.dropCap) {
        // The numeral is set at line height 1 and fitted by height: its font size is the
        // numeral height, two reading lines.
        const double height = DropCapGeometry::numeralHeightFor(style.textSize, style.lineHeight);
        m_numeralFont = style.numeralFont;
        // Weight and size both change the advance, so they are set before the numeral is measured.
        m_numeralFont.setWeight(QFont::DemiBold);
        setFontPx(m_numeralFont, height);
        const double text = QFontMetricsF(m_numeralFont).horizontalAdvance(QString::number(m_content.chapter));
        m_dropCap = DropCapGeometry{text + 2 * DropCapGeometry::kInnerSpace, height, 0.0, 0.0};
        // Only the size is settled here; `layoutContent` moves the box into place once the width
        // is known.
        m_numeral = QRectF(0, 0, m_dropCap.numeralWidth, height);
        m_flow.setEdge(m_dropCap.edgeFunction(), m_dropCap.widestEdge());
    }
}

// The distance from the row's top to the flow: first-row space, heading, then lead. `paintContent`
// adds up the same parts as it draws, so a change to one must be made in the other.
double ProseBlockRow::headingHeight(double width) const
{
    double height = m_content.first ? kFirstTop : 0.0;
    if (m_content.heading) {
        height += BibleVerseSuperscription::height(*m_content.heading, m_style->titleFont, width, false);
    }
    return height + leadHeight(width);
}

double ProseBlockRow::leadHeight(double width) const
{
    if (!m_content.lead) {
        return 0.0;
    }
    switch (m_content.lead->kind) {
    case ProseLeadIn::Kind::title:
        return BibleVerseSuperscription::height(m_content.lead->title, m_style->titleFont, width, true);
    case ProseLeadIn::Kind::pericope:
        return m_pericopeHeading ? m_pericopeHeading->height(width) : 0.0;
    case ProseLeadIn::Kind::era:
        return m_eraCard ? m_eraCard->height(width) : 0.0;
    case ProseLeadIn::Kind::plates:
        return m_plateBlock ? m_plateBlock->height(width) : 0.0;
    }
    return 0.0;
}

// Needs a lead: unlike `leadHeight` it does not test for one, and `paintContent` checks before
// calling. Titles are painted from the painter's origin, hence the translate; the views take their
// position as a point.
void ProseBlockRow::paintLead(QPainter &painter, double top, double width) const
{
    switch (m_content.lead->kind) {
    case ProseLeadIn::Kind::title:
        painter.save();
        painter.translate(0, top);
        BibleVerseSuperscription::paint(painter, m_content.lead->title, m_style->titleFont, m_style->titleColour, width, true);
        painter.restore();
        break;
    case ProseLeadIn::Kind::pericope:
        if (m_pericopeHeading) {
            m_pericopeHeading->paint(painter, QPointF(0, top), width);
        }
        break;
    case ProseLeadIn::Kind::era:
        if (m_eraCard) {
            m_eraCard->paint(painter, QPointF(0, top), width);
        }
        break;
    case ProseLeadIn::Kind::plates:
        if (m_plateBlock) {
            m_plateBlock->paint(painter, QPointF(0, top), width);
        }
        break;
    }
}

// Works from `m_leadRect`, so it is meaningful only after a layout. Only an era card and an
// unfolded plate block offer a button; anything else gives an empty rectangle, which the callers
// test for.
QRectF ProseBlockRow::leadButtonRect() const
{
    if (m_eraCard) {
        return m_eraCard->buttonRect(m_leadRect.width()).translated(m_leadRect.topLeft());
    }
    if (m_plateBlock && m_content.lead->expanded) {
        const QRectF button = m_plateBlock->buttonRect(m_leadRect.width()).translated(m_leadRect.topLeft());
        // Only while the button is inside the unfolded part.
        return m_leadRect.contains(button.center()) ? button : QRectF();
    }
    return {};
}

QRectF ProseBlockRow::plateMarkerRect(int verse) const
{
    const auto found = m_markerItems.constFind(verse);
    if (found == m_markerItems.constEnd()) {
        return {};
    }
    return m_flow.itemRect(*found).translated(0, m_flowTop);
}

QString ProseBlockRow::plateMarkerToolTip(QPointF point) const
{
    // The point arrives in row coordinates and `plateMarkerAt` expects content coordinates, hence
    // the subtraction.
    const std::optional<int> verse = plateMarkerAt(point - contentRect().topLeft());
    for (const ProseRowVerse &entry : m_content.verses) {
        if (verse && entry.number == *verse && entry.plateMarker) {
            return *entry.plateMarker ? QStringLiteral("Hide the artwork") : QStringLiteral("Show artwork for this passage");
        }
    }
    return {};
}

// Tests the marker's whole item, so the space on each side and the full line height can be pressed
// too.
std::optional<int> ProseBlockRow::plateMarkerAt(QPointF point) const
{
    for (auto it = m_markerItems.constBegin(); it != m_markerItems.constEnd(); ++it) {
        if (plateMarkerRect(it.key()).contains(point)) {
            return it.key();
        }
    }
    return std::nullopt;
}

// The flow's top is settled first because the lead and the numeral are placed from it. The return
// value adds the closing space, which differs for the last row.
double ProseBlockRow::layoutContent(double width)
{
    // A row the list kept aside and lays out again answers for its words once more.
    if (m_wordHandle) {
        registerWords();
    }
    m_flowTop = headingHeight(width);
    // The lead ends where the flow begins: with a flow top of 60 and a lead 25 high it spans 35 to
    // 60.
    m_leadRect = m_content.lead ? QRectF(0, m_flowTop - leadHeight(width), width, leadHeight(width)) : QRectF();
    double flow = m_flow.items().isEmpty() ? 0.0 : m_flow.layout(width);
    if (m_content.dropCap) {
        flow = m_dropCap.height(flow);
        // Recomputed on each layout, since the numeral's place depends on the width and the
        // reading direction.
        m_numeral.moveTo(m_dropCap.numeralX(width, m_style->direction == Qt::RightToLeft), m_flowTop);
    }
    return m_flowTop + flow + (m_content.last ? kLastBottom : kBlockGap);
}

// The order is the layering: heading, lead and numeral, then the landing wash, word backgrounds
// and bookmark ribbons, then the text, and last whatever belongs on top of it. Moving a step past
// `m_flow.paint` would put it over the words.
void ProseBlockRow::paintContent(QPainter &painter, double width)
{
    StartupMarks::instance().chapterTextPainted();
    painter.setRenderHint(QPainter::Antialiasing);
    double y = m_content.first ? kFirstTop : 0.0;
    auto paintTitle = [&](const QString &title, bool mid) {
        painter.save();
        painter.translate(0, y);
        BibleVerseSuperscription::paint(painter, title, m_style->titleFont, m_style->titleColour, width, mid);
        painter.restore();
        y += BibleVerseSuperscription::height(title, m_style->titleFont, width, mid);
    };
    if (m_content.heading) {
        paintTitle(*m_content.heading, false);
    }
    if (m_content.lead) {
        // `y` has by now reached the top of `m_leadRect`, so the lead is drawn where presses look
        // for it.
        paintLead(painter, y, width);
    }
    if (m_content.dropCap) {
        if (const QColor fill = numeralFill(); fill.alpha() > 0) {
            QPainterPath box;
            box.addRoundedRect(m_numeral, DropCapGeometry::kRadius, DropCapGeometry::kRadius);
            painter.fillPath(box, fill);
        }
        painter.setFont(m_numeralFont);
        painter.setPen(numeralTextColour());
        // A line box one font size tall shares the font's ascent and descent in their ratio.
        const QFontMetricsF metrics(m_numeralFont);
        const double natural = metrics.ascent() + metrics.descent();
        // Example: ascent 45 and descent 15 in a box 48 high put the baseline at 48 × 45 / 60 =
        // 36. Metrics that add up to zero put it on the box's bottom edge instead of dividing by
        // zero.
        const double baseline = natural > 0 ? m_numeral.height() * metrics.ascent() / natural : m_numeral.height();
        painter.drawText(
            QPointF(m_numeral.left() + DropCapGeometry::kInnerSpace, m_numeral.top() + baseline), QString::number(m_content.chapter));
    }
    paintLandingWash(painter);
    for (int v = 0; v < m_content.verses.size(); ++v) {
        if (m_content.verses[v].words) {
            paintVerseWordsUnder(
                painter, m_flow, QPointF(0, m_flowTop), *m_content.verses[v].words, m_verseTokenItems[v], m_content.pressLooks);
        }
    }
    paintBookmarks(painter, false);
    m_flow.paint(painter, QPointF(0, m_flowTop));
    for (int v = 0; v < m_content.verses.size(); ++v) {
        if (m_content.verses[v].words) {
            paintVerseWordsOver(
                painter, m_flow, QPointF(0, m_flowTop), *m_content.verses[v].words, m_verseTokenItems[v], m_content.pressLooks);
        }
    }
    paintBookmarks(painter, true);
}

// Called twice per paint. The first pass, under the text, draws the ribbons; the second, over it,
// draws the numbers again in a colour that suits the ribbon. `bookmark` gives a colour index for a
// verse number, or nothing when the verse has no bookmark.
void ProseBlockRow::paintBookmarks(QPainter &painter, bool over) const
{
    if (!m_content.bookmark || m_content.verses.isEmpty()) {
        return;
    }
    if (!over && m_content.dropCap) {
        // Under a drop cap the first verse has no entry in `m_numberItems`, so the loop below
        // would miss its bookmark.
        if (const std::optional<int> color = m_content.bookmark(m_content.verses.first().number)) {
            paintDropCapBookmarkFlag(painter, m_numeral, m_style->direction == Qt::RightToLeft, *color);
        }
    }
    for (auto it = m_numberItems.constBegin(); it != m_numberItems.constEnd(); ++it) {
        const std::optional<int> color = m_content.bookmark(it.key());
        if (!color) {
            continue;
        }
        const FlowItem &item = m_flow.items().at(it.value());
        const QRectF box = m_flow.itemRect(it.value()).translated(0, m_flowTop);
        if (!over) {
            // The ribbon fits the number's font rather than the line box: with the box at 100, a
            // baseline of 20 and an ascent of 14 it starts at 106.
            const double top = box.top() + item.style->baseline() - QFontMetricsF(item.style->font()).ascent();
            paintVerseNumberRibbon(painter, QRectF(box.left(), top, box.width(), QFontMetricsF(item.style->font()).height()), *color);
            continue;
        }
        // The number again, readable on its ribbon.
        const TextRun &run = item.style->runs().shaped(item.text);
        painter.setPen(verseNumberOnRibbon(*color));
        const QPointF baseline(box.left(), box.top() + item.style->baseline() - run.glyphBaseline);
        if (run.glyphs) {
            for (const QGlyphRun &glyphs : *run.glyphs) {
                painter.drawGlyphRun(baseline, glyphs);
            }
        }
    }
}

// Tells the callback where each verse's words are. The handle is made once and owned by the row.
// It looks up an item's rectangle when asked, so the answer follows the latest layout, and gives
// nothing for an item with a null rectangle.
void ProseBlockRow::registerWords()
{
    if (!m_callbacks.registerWords) {
        return;
    }
    if (!m_wordHandle) {
        m_wordHandle = std::make_unique<WordFlowHandle>(this, [this](int item) -> std::optional<QRectF> {
            const QRectF rect = m_flow.itemRect(item);
            if (rect.isNull()) {
                return std::nullopt;
            }
            return rect.translated(contentRect().topLeft() + QPointF(0, m_flowTop));
        });
    }
    for (int v = 0; v < m_content.verses.size(); ++v) {
        const ProseRowVerse &verse = m_content.verses[v];
        if (!verse.words || m_verseTokenItems[v].isEmpty()) {
            continue;
        }
        QList<int> keyed;
        for (int i = 0; i < verse.words->tokens.size(); ++i) {
            // Kept parallel to the verse's tokens, with -1 where a token has no key: items 7, 8
            // and 9 with the middle one unkeyed give 7, -1, 9.
            keyed.append(verse.words->tokens[i].keyId ? m_verseTokenItems[v][i] : -1);
        }
        m_callbacks.registerWords(verse.words->verseId, m_wordHandle.get(), keyed);
    }
}

// Takes a content point and tries the verses in order; the first word hit wins. The pointer leads
// into the verse's own word data and is null when no word is there.
const InteractiveVerseToken *ProseBlockRow::wordAt(QPointF point) const
{
    const QPointF local = point - QPointF(0, m_flowTop);
    for (int v = 0; v < m_content.verses.size(); ++v) {
        const ProseRowVerse &verse = m_content.verses[v];
        if (!verse.words) {
            continue;
        }
        if (const InteractiveVerseToken *word = verseWordAtPoint(*verse.words, m_verseTokenItems[v], m_flow, local)) {
            return word;
        }
    }
    return nullptr;
}

bool ProseBlockRow::contentLongPressAt(QPointF point) const
{
    // Asked as a press starts: the word under it is the one the press is for.
    const bool word = m_wordPress.startsAt(point);
    return m_callbacks.wordGesture && word;
}

void ProseBlockRow::contentLongPress(QPointF point)
{
    m_wordPress.hold(point, m_callbacks.wordGesture);
}

QString ProseBlockRow::contentPressIdentity() const
{
    return m_wordPress.identity();
}

// Finds a word by its identity instead of its place, so a press can be located again after the
// flow has moved. The centre comes back in content coordinates.
std::optional<QPointF> ProseBlockRow::contentPressPointFor(const QString &identity) const
{
    for (int v = 0; v < m_content.verses.size(); ++v) {
        const ProseRowVerse &verse = m_content.verses[v];
        if (!verse.words) {
            continue;
        }
        if (const std::optional<QPointF> centre = verseWordCentre(*verse.words, m_verseTokenItems[v], m_flow, identity)) {
            return *centre + QPointF(0, m_flowTop);
        }
    }
    return std::nullopt;
}

void ProseBlockRow::contentPressed(bool pressed)
{
    if (pressed) {
        m_wordPress.press(m_callbacks.wordGesture);
    } else {
        m_wordPress.release(m_callbacks.wordGesture);
    }
}

// With a flow top of 50, a `y` of 130 is asked as 80; a line top of 72 comes back as 122.
std::optional<double> ProseBlockRow::contentLineTopAt(double y) const
{
    const std::optional<double> top = m_flow.lineTopAt(y - m_flowTop);
    return top ? std::optional<double>(*top + m_flowTop) : std::nullopt;
}

QList<RowAnchor> ProseBlockRow::contentAnchors() const
{
    QList<RowAnchor> anchors = m_flow.anchors(m_flowTop);
    if (m_content.leadKey && m_content.lead) {
        // The lead lies above the flow, so its anchor goes in front to keep the list in order from
        // top to bottom.
        anchors.prepend(RowAnchor{*m_content.leadKey, m_leadRect.top()});
    }
    return anchors;
}

// The gap after a verse was filed under that verse in `buildFlow`, so a point on it gives the
// verse before. The range check guards the lookup in `m_itemVerse`.
std::optional<int> ProseBlockRow::verseAt(QPointF point) const
{
    const std::optional<int> item = m_flow.hitTest(point - QPointF(0, m_flowTop));
    if (!item || *item < 0 || *item >= m_itemVerse.size()) {
        return std::nullopt;
    }
    return m_itemVerse[*item];
}

// Says whether a tap here would do something. The targets are tried in the order `contentTap`
// uses, and the two must stay in step. The button and the numeral answer for themselves even when
// their callback is unset, so such a point does not fall through to the verse.
bool ProseBlockRow::contentActionAt(QPointF point) const
{
    if (const QRectF button = leadButtonRect(); !button.isEmpty() && button.contains(point)) {
        return bool(m_eraCard ? m_callbacks.openEra : m_callbacks.hideArtwork);
    }
    if (m_callbacks.plateTap && plateMarkerAt(point)) {
        return true;
    }
    if (m_plateBlock && m_content.lead->expanded && m_callbacks.artworkContext && m_leadRect.contains(point)) {
        return true;
    }
    if (m_content.dropCap && m_numeral.contains(point)) {
        return bool(m_callbacks.numeralTap);
    }
    return m_callbacks.verseTap && verseAt(point).has_value();
}

// The box is widened by 2 on the left and by the number's gap on the right, which makes a small
// number easier to hit.
std::optional<int> ProseBlockRow::verseNumberAt(QPointF point) const
{
    static constexpr double kPadBefore = 2.0;
    for (auto it = m_numberLeadItems.constBegin(); it != m_numberLeadItems.constEnd(); ++it) {
        const QRectF box = m_flow.itemRect(it.key()).translated(0, m_flowTop);
        if (!box.isNull() && box.adjusted(-kPadBefore, 0, kNumberGap, 0).contains(point)) {
            return it.value();
        }
    }
    return std::nullopt;
}

// The first target that matches takes the tap, so small targets come before the verse that
// contains them. The button and the numeral swallow the tap even without a callback. A number or
// word without one passes it on, so a tap on it can still reach `verseTap`.
void ProseBlockRow::contentTap(QPointF point)
{
    if (const QRectF button = leadButtonRect(); !button.isEmpty() && button.contains(point)) {
        const std::function<void()> &action = m_eraCard ? m_callbacks.openEra : m_callbacks.hideArtwork;
        if (action) {
            action();
        }
        return;
    }
    if (const std::optional<int> verse = plateMarkerAt(point); verse && m_callbacks.plateTap) {
        m_callbacks.plateTap(*verse);
        return;
    }
    if (m_plateBlock && m_content.lead->expanded && m_callbacks.artworkContext && m_leadRect.contains(point)) {
        // A picture opens the viewer, a passage chip the reader there; the rest does nothing.
        m_plateBlock->press(point - m_leadRect.topLeft(), m_leadRect.width(), m_callbacks.artworkContext());
        return;
    }
    if (m_content.dropCap && m_numeral.contains(point)) {
        if (m_callbacks.numeralTap) {
            m_callbacks.numeralTap();
        }
        return;
    }
    if (const std::optional<int> verse = verseNumberAt(point); verse && m_callbacks.numberTap) {
        m_callbacks.numberTap(*verse);
        return;
    }
    if (const InteractiveVerseToken *word = wordAt(point); word && m_callbacks.wordGesture) {
        m_callbacks.wordGesture(*word->gesture, WordGestureKind::tap);
        return;
    }
    if (const std::optional<int> verse = verseAt(point); verse && m_callbacks.verseTap) {
        m_callbacks.verseTap(*verse);
    }
}

void ProseBlockRow::paintLandingWash(QPainter &painter) const
{
    for (const ProseRowVerse &verse : m_content.verses) {
        // A fully transparent wash is skipped before any rectangles are gathered, which spares the
        // walk over all items below.
        if (verse.landing.colour().alpha() == 0) {
            continue;
        }
        // One band per line the verse runs on, a little wider than its words.
        QList<QRectF> bands;
        for (int i = 0; i < m_itemVerse.size(); ++i) {
            if (m_itemVerse[i] != verse.number) {
                continue;
            }
            const QRectF item = m_flow.itemRect(i).translated(0, m_flowTop);
            if (item.isEmpty()) {
                continue;
            }
            // Items come in flow order, so those on one line follow each other and only the last
            // band needs comparing. Tops of 100, 100.4 and 128 give two bands, the first joined
            // from two items.
            if (!bands.isEmpty() && std::abs(bands.last().top() - item.top()) < 1.0) {
                bands.last() = bands.last().united(item);
            } else {
                bands.append(item);
            }
        }
        // Widened only after joining, so the extra 3 on each side is added once per line and not
        // once per word.
        for (QRectF &band : bands) {
            band.adjust(-3, 0, 3, 0);
        }
        verse.landing.paint(painter, bands, 4.0);
    }
}
