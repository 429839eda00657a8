/*
 * Builds the body of a comparison of commentators on one passage, before, during and after it is
 * made, as lists of ConsensusPiece: a view, the space above it and its alignment. consensusIntro
 * and consensusResult return such lists; placeConsensusPieces puts a list into a column and
 * deletes the widgets that are no longer in it. consensusResult can run repeatedly while the reply
 * streams, and the views it can use again travel from run to run in a ConsensusBodyKeep. New views
 * have no parent until they are placed. ConsensusSplitLayout hosts the pieces beside a side column
 * with the close button and the senses.
 */
#include "features/bible/presentation/widgets/commentary/consensus_result_body.h"

#include "features/bible/presentation/widgets/commentary/consensus_loading_cards.h"
#include "features/bible/presentation/widgets/commentary/consensus_rose.h"
#include "features/bible/presentation/widgets/commentary/consensus_sense_chip.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/commentary/commentator_lookup.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/commentary_summary_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_chrome.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <type_traits>

namespace {

// The line limit given to the body labels, set far above what these texts need so that they wrap
// in full and are not cut with an ellipsis.
constexpr int kTextLines = 1000;

const QString kConsensusIntroText = QStringLiteral(
    "Sorts each commentator\u2019s reading of this passage into the senses of Scripture \u2014 literal, historical, poetic, symbolic, "
    "typological, allegorical, prophetic \u2014 charts them on one wheel, and lists where they agree and where they part ways. Each "
    "voice is judged only by its own words on the passage.");
const QString kConsensusClosingNote = QStringLiteral(
    "AI summary of the excerpts shown on the Commentaries tab \u2014 read the commentators themselves before relying on it.");

QColor bodyAlpha(Color color, double alpha)
{
    QColor c = toQColor(color);
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

// Wrapped plain text at a line height of `lineHeight`.
ElidedTextLabel *consensusBodyText(
    const QString &text, double px, Color color, double lineHeight = 1.45, QFont::Weight weight = QFont::Normal)
{
    auto *label = new ElidedTextLabel(text, fontPx(px, weight), toQColor(color), kTextLines, lineHeight);
    // Fixed in height, so a column with room to spare gives it to its stretches and not to the
    // text.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// The compare button: an icon and a bold label on the primary colour, at least 64 × 44.
class ConsensusFilledButton : public PressableBase
{
public:
    ConsensusFilledButton(QString label, std::function<void()> onTap, QWidget *parent = nullptr)
        : PressableBase(parent)
        , m_label(std::move(label))
    {
        setObjectName(QStringLiteral("consensus-compare-button"));
        // An empty `onTap` is how a caller asks for a disabled button; paintEvent then greys it.
        // The test has to come before the move below, after which the content of `onTap` is
        // unspecified.
        setEnabled(bool(onTap));
        if (onTap) {
            setOnTap(std::move(onTap));
        }
        markAsSemanticButton(this, m_label);
        const QFontMetricsF metrics(fontPx(14, QFont::DemiBold));
        // 20 px at the left, an 18 px icon, an 8 px gap, the label and 24 px at the right: a label
        // 150 px wide gives 220. paintEvent draws the label from 46, the sum of the first three,
        // so the two have to change together.
        setFixedSize(std::max(64, int(std::ceil(20 + 18 + 8 + metrics.horizontalAdvance(m_label) + 24))), 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color fill = isEnabled() ? AppColors::primary() : AppColors::textMuted().withAlpha(0x1f);
        const Color ink = isEnabled() ? legibleOn(AppColors::primary()) : AppColors::textMuted();
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(fill));
        // Half the height as radius makes the ends full half circles, 22 px at the fixed height of
        // 44.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        MaterialIcons::paint(painter, QRectF(20, 0, 18, height()), QStringLiteral("auto_awesome"), toQColor(ink), 18);
        painter.setFont(fontPx(14, QFont::DemiBold));
        painter.setPen(toQColor(ink));
        painter.drawText(QRectF(20 + 18 + 8, 0, width() - 46, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    QString m_label;
};

// An outlined stadium in the primary colour with an optional icon.
class ConsensusOutlinedButton : public PressableBase
{
public:
    ConsensusOutlinedButton(QString label, QString icon, int padY, std::function<void()> onTap, QWidget *parent = nullptr)
        : PressableBase(parent)
        , m_label(std::move(label))
        , m_icon(std::move(icon))
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, m_label);
        const QFontMetricsF metrics(fontPx(14, QFont::DemiBold));
        // The icon takes 16 px and a gap of 8, the same 24 by which paintEvent shifts the label.
        // Without an icon neither is reserved and the label starts at 16.
        const double iconRoom = m_icon.isEmpty() ? 0 : 16 + 8;
        setFixedSize(int(std::ceil(16 + iconRoom + metrics.horizontalAdvance(m_label) + 16)), int(std::ceil(padY * 2 + metrics.height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = toQColor(AppColors::primary());
        // Half a pixel in on each side, so that the 1 px pen, which is centred on the path, covers
        // whole pixels and is not clipped at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(ink, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        double left = 16;
        if (!m_icon.isEmpty()) {
            MaterialIcons::paint(painter, QRectF(left, 0, 16, height()), m_icon, ink, 16);
            left += 24;
        }
        painter.setFont(fontPx(14, QFont::DemiBold));
        painter.setPen(ink);
        painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    QString m_label;
    QString m_icon;
};

// A round avatar that opens a commentator's chapter summary.
class ConsensusDoorButton : public PressableBase
{
public:
    ConsensusDoorButton(ConsensusAvatar *avatar, QWidget *parent)
        : PressableBase(parent)
    {
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        avatar->setParent(this);
        // Presses pass through the picture to the button beneath it; otherwise the avatar, which
        // covers the button, would be the widget that gets them.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->addWidget(avatar);
    }
};

// One sense of the side column: dot, label and count, tinted while chosen.
class ConsensusSenseItem : public ConsensusSenseChip
{
public:
    ConsensusSenseItem(ConsensusLegendChip chip, ConsensusSenseSelect onSelect, TickerProvider *ticker, QWidget *parent = nullptr)
        : ConsensusSenseChip(std::move(onSelect), ticker, parent)
    {
        setObjectName(QStringLiteral("consensus-sense-item"));
        setFixedHeight(30);
        showChip(chip, nameOf(chip), true);
        update();
    }

    void setChip(ConsensusLegendChip chip)
    {
        // The name is read before the chip is moved. Inside one call the order of evaluating
        // arguments is unspecified, so nameOf could otherwise see a chip that has already been
        // emptied.
        const QString name = nameOf(chip);
        showChip(std::move(chip), name);
        update();
    }

protected:
    void paintChip(QPainter &painter, Color color, double s, const QRectF &box) override
    {
        // `s` is how far the chosen look has come, and both alphas follow it: at 0.5 the border is
        // drawn at 0.45 and the fill at 0.09 of the colour's alpha. At 0 the box is not drawn.
        if (s > 0) {
            painter.setPen(QPen(bodyAlpha(color, 0.9 * s), 1));
            painter.setBrush(bodyAlpha(color, 0.18 * s));
            painter.drawRoundedRect(box, 8, 8);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(bodyAlpha(color, chip().empty ? 0.3 : 1));
        painter.drawEllipse(QRectF(8, height() / 2.0 - 4, 8, 8));
        const Color ink = chip().empty ? AppColors::textMuted() : AppColors::text();
        const QFont countFont = fontPx(11, QFont::DemiBold);
        const QString count = QString::number(chip().count);
        const double countWidth = QFontMetricsF(countFont).horizontalAdvance(count);
        const double labelLeft = 8 + 8 + 5;
        // The count is measured first and the label gets what remains, so a long label is elided
        // and the number stays whole. At a width of 110 with a 7 px count the label gets 110 - 21
        // - 4 - 7 - 8 = 70, and the count starts at 95 with 8 px free at the right. The lower
        // bound of 0 covers an item too narrow for both.
        const double labelWidth = std::max(0.0, width() - labelLeft - 4 - countWidth - 8);
        const QFont labelFont = fontPx(12, QFont::Bold);
        painter.setFont(labelFont);
        painter.setPen(toQColor(ink));
        painter.drawText(QRectF(labelLeft, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(labelFont).elidedText(chip().label, Qt::ElideRight, labelWidth));
        painter.setFont(countFont);
        painter.drawText(QRectF(labelLeft + labelWidth + 4, 0, countWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, count);
    }

private:
    static QString nameOf(const ConsensusLegendChip &chip) { return chip.label + QStringLiteral(", ") + QString::number(chip.count); }
};

// Puts pieces into a new host without a parent, which the caller must add to a layout. A kept view
// that still sits in an earlier host is moved into this one by the placing, so it no longer
// depends on the old host's life.
QWidget *stretchedColumn(const QList<ConsensusPiece> &pieces)
{
    auto *host = new QWidget;
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    placeConsensusPieces(column, pieces);
    return host;
}

} // namespace

// The count for each sense key. Without a comparison the senses are entered with 0 and not left
// out, so the introduction's wheel receives the same set of keys as an empty result would need.
ConsensusSenseCounts consensusSenseCounts(const std::optional<CommentaryConsensus> &consensus)
{
    ConsensusSenseCounts counts;
    if (consensus) {
        for (const auto &[key, count] : consensus->senseCounts()) {
            counts.insert(key, count);
        }
        return counts;
    }
    for (const ConsensusSense &sense : consensusSenses()) {
        counts.insert(sense.key, 0);
    }
    return counts;
}

// Replaces the content of `column` with `pieces`, keeping widgets that are in both. It can be
// called again on the same column: old spacings are removed with the rest, so they do not add up.
void placeConsensusPieces(QVBoxLayout *column, const QList<ConsensusPiece> &pieces)
{
    QSet<QWidget *> kept;
    for (const ConsensusPiece &piece : pieces) {
        kept.insert(piece.view);
    }
    QList<QWidget *> gone;
    // takeAt gives up the layout item only. Deleting the item leaves its widget alive and still a
    // child of the column's host, so a kept view can be added again below; spacings are items
    // without a widget and simply go.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget(); widget && !kept.contains(widget)) {
            gone.append(widget);
        }
        delete item;
    }
    // The new pieces are placed before the old widgets are deleted. A kept card may still be a
    // descendant of an old wide row that is about to go, and addWidget gives it a new parent in
    // time; deleting first would destroy the card with the row.
    for (const ConsensusPiece &piece : pieces) {
        // A piece without a view is skipped together with its spacing, so it leaves no gap.
        if (!piece.view) {
            continue;
        }
        if (piece.above > 0) {
            column->addSpacing(piece.above);
        }
        column->addWidget(piece.view, 0, piece.alignment);
    }
    // Owners rebuild after the event in hand (QueuedRebuild), never under a tap on a view
    // that goes, so it can go at once and a kept pointer to it never outlives it.
    qDeleteAll(gone);
}

// ---- Section label ----

ConsensusSectionLabel::ConsensusSectionLabel(const QString &label, const QString &icon, QWidget *parent)
    : PaintedTextWidget(label.toUpper(), parent)
{
    setObjectName(QStringLiteral("consensus-section-label"));
    auto *row = new QHBoxLayout(this);
    // The label carries its own 18 px above and 8 px below, which is why consensusResult appends
    // section labels without a space of their own.
    row->setContentsMargins(0, 18, 0, 8);
    row->setSpacing(0);
    row->addWidget(new MaterialGlyph(icon, AppColors::textMuted(), 14, this));
    row->addSpacing(6);
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    row->addWidget(plainTextLabel(m_text, font, AppColors::textMuted(), this), 1);
}

// ---- Agreement card ----

namespace {

QWidget *agreementHeader(const QString &point)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new MaterialGlyph(QStringLiteral("check_circle"), AppColors::primary(), 16, header), 0, Qt::AlignTop);
    row->addWidget(consensusBodyText(point, 14, AppColors::text(), 1.4), 1);
    return header;
}

QWidget *agreementVoices(const ConsensusAgreement &agreement, const QList<CommentaryVoice> &voices, const ConsensusVoiceLookup &senseOf)
{
    auto *host = new QWidget;
    auto *column = new QVBoxLayout(host);
    column->setSpacing(0);
    // Without voices the host has no margins and no child, so it adds no height under the point.
    // The card's constructor leaves out the pill in the same case.
    if (agreement.voices.isEmpty()) {
        column->setContentsMargins(0, 0, 0, 0);
        return host;
    }
    // The 24 px at the left are the header's 16 px icon and its 8 px spacing, so the faces start
    // under the text of the point. The opened body uses the same indent.
    column->setContentsMargins(24, 8, 0, 0);
    column->addWidget(new ConsensusVoiceStack(agreement.voices, voices, senseOf, host), 0, Qt::AlignLeft);
    return host;
}

} // namespace

// The header and the faces are made at once, the body only when the card opens. The body's lambda
// therefore copies the agreement, the voices and both lookups: it runs after this constructor has
// returned, when the referenced arguments may no longer exist.
ConsensusAgreementCard::ConsensusAgreementCard(const ConsensusAgreement &agreement, const QList<CommentaryVoice> &voices,
    const ConsensusVoiceLookup &senseOf, const ConsensusVoiceLookup &readingOf, bool open, QWidget *parent, TickerProvider *ticker)
    : ConsensusExpandableCard(
        Parts{consensusPointsCardDecoration(), agreementHeader(agreement.point), agreementVoices(agreement, voices, senseOf),
            [agreement, voices, senseOf, readingOf]() -> QWidget * {
                auto *host = new QWidget;
                auto *column = new QVBoxLayout(host);
                column->setContentsMargins(24, 0, 0, 0);
                column->addWidget(
                    new ConsensusEvidenceList(agreement.voices, agreement.quotes, agreement.point, voices, senseOf, readingOf, host));
                return host;
            },
            agreement.voices.isEmpty() ? std::nullopt : std::optional<QString>(ConsensusExpandableCard::kPillLabel), agreement.point, open},
        parent, ticker)
{
    setObjectName(QStringLiteral("ConsensusAgreementCard"));
}

// ---- Voice door ----

ConsensusVoiceDoor::ConsensusVoiceDoor(const CommentaryVoice &voice, ChapterScope scope, QWidget *parent, ConsensusDoorDeps deps)
    : QWidget(parent)
    , m_voice(voice)
    , m_scope(std::move(scope))
    , m_deps(deps)
{
    setObjectName(QStringLiteral("ConsensusVoiceDoor"));
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The directory can change while the door is on screen, so a voice that is unknown now may get
    // its button later, and the other way round. With `this` as context the connection ends with
    // the door.
    connect(&commentatorDirectoryProvider(), &CommentatorDirectoryProvider::changed, this, [this] { build(); });
    build();
}

// Looks the voice's author up in the directory and shows either a button that opens the chapter
// summary or, for an author who is not found, the bare avatar.
void ConsensusVoiceDoor::build()
{
    const std::optional<Commentator> known = commentatorNamed(commentatorDirectoryProvider().current(), m_voice.author);
    const std::optional<QString> id = known ? std::optional<QString>(known->id) : std::nullopt;
    // A change of the directory that leaves this voice's id alone keeps the present widget. The
    // count is tested too because an unknown author has no id, which could equal the value
    // m_commentatorId starts with; the first build would then be skipped and the door stay empty.
    if (id == m_commentatorId && layout()->count() > 0) {
        return;
    }
    m_commentatorId = id;
    // The widget deleted here may be the one m_button points to, so both branches below set
    // m_button again.
    while (QLayoutItem *item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *avatar = new ConsensusAvatar(m_voice, std::nullopt, 28);
    if (!known) {
        m_button = nullptr;
        avatar->setParent(this);
        layout()->addWidget(avatar);
        return;
    }
    auto *button = new ConsensusDoorButton(avatar, this);
    markAsSemanticButton(button, QStringLiteral("Summarize ") + known->name + QStringLiteral(" on all of ") + m_scope.label());
    button->setToolTip(button->accessibleName());
    QPointer<ConsensusVoiceDoor> self(this);
    // Copied out of `known`, which is local to this call, while the handler runs on a later tap.
    // The door itself is reached through the QPointer and the tap does nothing once it is gone.
    const QString commentatorId = known->id;
    button->setOnTap([self, commentatorId] {
        if (self) {
            ViewFactory<ChapterSummaryOpenView>::make(
                self.data(), self->m_scope.bookId, self->m_scope.chapter, commentatorId, self->m_deps.summaries, self->m_deps.navigator);
        }
    });
    m_button = button;
    layout()->addWidget(button);
}

// ---- Side column ----

ConsensusSenseColumn::ConsensusSenseColumn(
    ConsensusSenseCounts counts, std::optional<QString> selected, ConsensusSenseSelect onSelect, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    for (const ConsensusLegendChip &chip : consensusLegendChips(counts, selected)) {
        m_items.append(new ConsensusSenseItem(chip, onSelect, ticker));
    }
    auto *frame = new DuoSheetColumnFrame(m_items, this);
    frame->setObjectName(QStringLiteral("consensus-sense-column"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(frame);
    setObjectName(QStringLiteral("ConsensusSenseColumn"));
}

// Updates the items in place, pairing chips and items by position. This relies on
// consensusLegendChips giving the senses in the same order as when the items were made; the double
// bound keeps the loop inside both lists if their lengths differ.
void ConsensusSenseColumn::setData(ConsensusSenseCounts counts, std::optional<QString> selected)
{
    const QList<ConsensusLegendChip> chips = consensusLegendChips(counts, selected);
    for (int i = 0; i < chips.size() && i < m_items.size(); ++i) {
        // The cast holds because the constructor puts only ConsensusSenseItem objects into the
        // list.
        static_cast<ConsensusSenseItem *>(m_items[i])->setChip(chips[i]);
    }
}

// ---- Split layout ----

ConsensusSplitLayout::ConsensusSplitLayout(
    QWidget *header, std::function<void()> onClose, ConsensusSenseSelect onSelect, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("ConsensusSplitLayout"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_list = plainScrollArea(this);
    auto *inner = new QWidget;
    auto *list = new QVBoxLayout(inner);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    if (header) {
        list->addWidget(header);
    }
    auto *contentHost = new QWidget(inner);
    m_content = new QVBoxLayout(contentHost);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    list->addWidget(contentHost);
    // Takes the height that is left over, so short content stays at the top of the scroll area and
    // is not spread over it.
    list->addStretch(1);
    m_list->setWidget(inner);
    // This has to follow setWidget, because QScrollArea turns the background fill of its widget on
    // there; set earlier, it would be overridden.
    inner->setAutoFillBackground(false);
    row->addWidget(m_list, 1);
    row->addSpacing(12);
    auto *side = new QWidget(this);
    side->setFixedWidth(120);
    m_side = new QVBoxLayout(side);
    m_side->setContentsMargins(0, 0, 0, 0);
    m_side->setSpacing(0);
    m_close = new SheetCloseButton(std::move(onClose), side);
    m_side->addWidget(m_close, 0, Qt::AlignRight);
    // Holds the close button at the top while no senses are shown. The button must stay at index 0
    // of this column, since setSenses clears what comes after it.
    m_side->addStretch(1);
    row->addWidget(side);
}

void ConsensusSplitLayout::setContent(const QList<ConsensusPiece> &content)
{
    placeConsensusPieces(m_content, content);
}

// Shows, updates or removes the side column of senses. Repeated calls with the same `show` are
// fine: hiding twice does nothing, and showing twice passes the new counts and choice to the
// existing column.
void ConsensusSplitLayout::setSenses(bool show, const ConsensusSenseCounts &counts, const std::optional<QString> &selected)
{
    if (!show) {
        if (m_senses) {
            m_side->removeWidget(m_senses);
            delete m_senses;
            m_senses = nullptr;
            // The sense column filled the rest of the height, so a stretch takes over that task
            // and the close button stays at the top.
            m_side->addStretch(1);
        }
        return;
    }
    if (m_senses) {
        m_senses->setData(counts, selected);
        return;
    }
    // The close button, then the column filling the rest.
    while (m_side->count() > 1) {
        // Removes what follows the close button. After a show and a hide that is the 12 px spacing
        // and the stretch put back by the hide; without this loop a second show would add another
        // spacing and share the height with the old stretch.
        delete m_side->takeAt(1);
    }
    m_side->addSpacing(12);
    m_senses = new ConsensusSenseColumn(counts, selected, m_onSelect, nullptr, m_ticker);
    m_side->addWidget(m_senses, 1);
}

// ---- Introduction ----

QList<ConsensusPiece> consensusIntro(const ConsensusIntroInputs &inputs)
{
    QList<ConsensusPiece> pieces;
    pieces.append({consensusBodyText(kConsensusIntroText, 13, AppColors::textMuted()), 4});
    const int n = int(inputs.voices.size());
    // The wheel is drawn with zero counts and no chosen sense, as a preview of the chart the
    // result will fill.
    pieces.append({new CommentaryConsensusRose(consensusSenseCounts(std::nullopt), n, std::nullopt, 180, nullptr, inputs.ticker), 18,
        Qt::AlignHCenter});
    auto *faces = new WrapRow(4, 4);
    faces->setObjectName(QStringLiteral("consensus-intro-voices"));
    faces->setCentred(true);
    for (const CommentaryVoice &voice : inputs.voices) {
        // A door needs a chapter to open a summary of, so without a scope the plain avatars are
        // shown.
        if (inputs.scope) {
            faces->add(new ConsensusVoiceDoor(voice, *inputs.scope, nullptr, inputs.doorDeps));
        } else {
            faces->add(new ConsensusAvatar(voice, std::nullopt, 28));
        }
    }
    pieces.append({faces, 14});
    // `voices` holds those that take part and `allVoices` is the full number: 12 and 15 give "The
    // first 12 of 15 voices fit in one comparison." With equal numbers the line is left out.
    if (n < inputs.allVoices) {
        auto *fit = consensusBodyText(
            QStringLiteral("The first %1 of %2 voices fit in one comparison.").arg(n).arg(inputs.allVoices), 12, AppColors::textMuted());
        fit->setCentred(true);
        fit->setObjectName(QStringLiteral("consensus-intro-fit"));
        pieces.append({fit, 6});
    }
    // A notice takes the place of the compare button, its ring and the caption; the function
    // returns early when there is none.
    if (!inputs.notice) {
        // A comparison needs at least two voices. Below that the button gets an empty function,
        // which disables it, and the ring stands still.
        const bool enabled = n >= 2;
        auto *button = new ConsensusFilledButton(
            QStringLiteral("Compare %1 commentators").arg(n), enabled ? inputs.onCompare : std::function<void()>());
        AnimatedGradientBorder::Options ring;
        ring.radius = 60;
        ring.width = 2.2;
        ring.glow = 5;
        // 35 percent of the text colour's own alpha, rounded: 255 gives 89.
        ring.edgeColor = AppColors::text().withAlpha(std::uint8_t(std::lround(AppColors::text().a * 0.35)));
        ring.colors = rainbowRingColors();
        ring.period = std::chrono::milliseconds(3600);
        ring.animate = enabled;
        auto *border = new AnimatedGradientBorder(button, ring, nullptr, inputs.ticker);
        border->setObjectName(QStringLiteral("consensus-compare-ring"));
        pieces.append({border, 18, Qt::AlignHCenter});
        auto *caption
            = consensusBodyText(QStringLiteral("The comparison is kept on this device once it is made."), 11, AppColors::textMuted());
        caption->setCentred(true);
        pieces.append({caption, 6});
        if (inputs.doors) {
            pieces.append({inputs.doors, 12});
        }
        return pieces;
    }
    auto *notice = consensusBodyText(*inputs.notice, 13, AppColors::text());
    notice->setObjectName(QStringLiteral("consensus-intro-notice"));
    pieces.append({notice, 18});
    if (inputs.onGenerateAnalysis) {
        auto *generate = new ConsensusOutlinedButton(
            QStringLiteral("Generate analysis"), QStringLiteral("auto_awesome"), 12, inputs.onGenerateAnalysis);
        generate->setObjectName(QStringLiteral("consensus-generate-analysis"));
        pieces.append({generate, 12, Qt::AlignLeft});
    }
    if (inputs.doors) {
        pieces.append({inputs.doors, 14});
    }
    return pieces;
}

// ---- Result ----

QList<ConsensusPiece> consensusResult(const ConsensusResultInputs &inputs, ConsensusBodyKeep *keep)
{
    // Without a `keep` the scratch one starts empty, so each view is made new and no card's open
    // state is carried over.
    ConsensusBodyKeep scratch;
    ConsensusBodyKeep &kept = keep ? *keep : scratch;
    // Cards and rows show the voices' names, pictures and words, so other voices make them stale
    // even where the points and readings are equal. They are only forgotten here; the old widgets
    // go when the new pieces are placed. The wheel and legend stay, as they take new data through
    // setData.
    if (kept.voices != inputs.voices) {
        kept.cards.clear();
        kept.rows.clear();
        kept.voices = inputs.voices;
    }

    // Readings by voice number for the two lookups. If a number comes twice, the later reading is
    // the one they answer with.
    QMap<int, ConsensusVoiceReading> readings;
    if (inputs.consensus) {
        for (const ConsensusVoiceReading &reading : inputs.consensus->voices) {
            readings.insert(reading.id, reading);
        }
    }
    // Both lookups capture the map by value because the cards hold on to them and call them when
    // opened, long after this function has returned. A voice without a reading, or with a reading
    // that names no sense, has no first sense.
    const ConsensusVoiceLookup senseOf = [readings](int voice) -> std::optional<QString> {
        const auto found = readings.constFind(voice);
        return found == readings.constEnd() || found->senses.isEmpty() ? std::nullopt : std::optional<QString>(found->senses.first());
    };
    const ConsensusVoiceLookup readingOf = [readings](int voice) -> std::optional<QString> {
        const auto found = readings.constFind(voice);
        return found == readings.constEnd() ? std::nullopt : std::optional<QString>(found->reading);
    };
    const ConsensusSenseCounts counts = consensusSenseCounts(inputs.consensus);
    // With a chosen sense a voice is listed if that sense is anywhere in its reading, not just
    // first. A reading with literal and prophetic is listed under both, while senseOf answers
    // literal for it.
    QList<ConsensusVoiceReading> listed;
    if (inputs.consensus) {
        for (const ConsensusVoiceReading &reading : inputs.consensus->voices) {
            if (!inputs.sense || reading.senses.contains(*inputs.sense)) {
                listed.append(reading);
            }
        }
    }
    const int total = int(inputs.voices.size());

    QList<ConsensusPiece> head;
    if (inputs.running) {
        auto *bar = new LinearProgressBar(nullptr, inputs.ticker);
        bar->setObjectName(QStringLiteral("consensus-progress"));
        bar->setMinimumHeight(2);
        bar->setFixedHeight(2);
        head.append({bar, 4});
    }
    if (inputs.consensus && !inputs.consensus->summary.isEmpty()) {
        auto *summary = consensusBodyText(inputs.consensus->summary, 14, AppColors::text());
        summary->setObjectName(QStringLiteral("consensus-summary"));
        head.append({summary, 10});
    }

    QList<ConsensusPiece> chart;
    if (kept.rose) {
        kept.rose->setData(counts, total, inputs.sense);
    } else {
        kept.rose = new CommentaryConsensusRose(counts, total, inputs.sense, 220, nullptr, inputs.ticker);
    }
    chart.append({kept.rose, 16, Qt::AlignHCenter});
    // In the split layout the side column lists the senses, so the legend is left out of the
    // pieces and one kept from an earlier run is deleted.
    if (!inputs.split) {
        if (kept.legend) {
            kept.legend->setData(counts, inputs.sense);
        } else {
            kept.legend = new ConsensusSenseLegend(counts, inputs.sense, inputs.onSelect, nullptr, inputs.ticker);
        }
        chart.append({kept.legend, 12});
    } else if (kept.legend) {
        delete kept.legend;
    }
    if (inputs.doors) {
        chart.append({inputs.doors, 14});
    }

    QList<ConsensusPiece> sections;
    QMap<QString, ConsensusBodyKeep::Card> cards;
    // Returns the view for one point, made again only when its content differs from the kept one.
    // `card.view` is what goes into the column, either the reveal around the card or the card
    // itself; `card.card` is the card inside, which knows whether it is open. The key is the
    // point's position, so agree-0 is compared with the agree-0 of the run before.
    const auto cardFor = [&](const QString &key, const auto &value, auto make) -> QWidget * {
        ConsensusBodyKeep::Card card = kept.cards.value(key);
        using Value = std::decay_t<decltype(value)>;
        bool same = false;
        // Agreements and disagreements share this code but are stored in separate fields, so the
        // type of the value picks the field to compare. The test of `card.view` covers a first run
        // and a view that has since been deleted.
        if constexpr (std::is_same_v<Value, ConsensusAgreement>) {
            same = card.view && card.agreement == value;
        } else {
            same = card.view && card.disagreement == value;
        }
        if (!same) {
            // Read from the old card before `card` is reset below, so a point the reader has
            // opened stays open when its text grows. The replaced widget is not deleted here; it
            // falls out of the column when the pieces are placed.
            const bool open = card.card && card.card->isOpen();
            // Shown once: a card whose content grows while the reply streams is built again
            // in place, without a second reveal.
            const bool revealed = bool(card.view);
            ConsensusExpandableCard *built = make(open);
            built->setObjectName(key);
            card = {};
            card.card = built;
            card.view = revealed ? static_cast<QWidget *>(built) : new AnalysisReveal(built, {}, nullptr, inputs.ticker);
            if constexpr (std::is_same_v<Value, ConsensusAgreement>) {
                card.agreement = value;
            } else {
                card.disagreement = value;
            }
        }
        cards.insert(key, card);
        return card.view;
    };

    const QList<ConsensusAgreement> agreements = inputs.consensus ? inputs.consensus->agreements : QList<ConsensusAgreement>();
    // While the comparison runs, the heading stands with two placeholder cards until the first
    // agreement arrives. Once it has ended without one, the whole section is left out.
    if (inputs.running || !agreements.isEmpty()) {
        sections.append({new ConsensusSectionLabel(QStringLiteral("Where they agree"), QStringLiteral("handshake"))});
        for (int i = 0; i < agreements.size(); ++i) {
            sections.append({cardFor(QStringLiteral("agree-%1").arg(i), agreements[i], [&](bool open) {
                return new ConsensusAgreementCard(agreements[i], inputs.voices, senseOf, readingOf, open, nullptr, inputs.ticker);
            })});
        }
        if (agreements.isEmpty()) {
            sections.append({new ConsensusLoadingCards(2, ConsensusSketch::agreement, nullptr, inputs.ticker)});
        }
    }
    const QList<ConsensusDisagreement> disagreements = inputs.consensus ? inputs.consensus->disagreements : QList<ConsensusDisagreement>();
    if (inputs.running || !disagreements.isEmpty()) {
        sections.append({new ConsensusSectionLabel(QStringLiteral("Where they differ"), QStringLiteral("call_split"))});
        for (int i = 0; i < disagreements.size(); ++i) {
            sections.append({cardFor(QStringLiteral("differ-%1").arg(i), disagreements[i], [&](bool open) {
                return new ConsensusDisagreementCard(disagreements[i], inputs.voices, senseOf, readingOf, open, nullptr, inputs.ticker);
            })});
        }
        if (disagreements.isEmpty()) {
            sections.append({new ConsensusLoadingCards(1, ConsensusSketch::disagreement, nullptr, inputs.ticker)});
        }
    } else if (inputs.consensus) {
        sections.append({new ConsensusSectionLabel(QStringLiteral("Where they differ"), QStringLiteral("call_split"))});
        auto *none
            = consensusBodyText(QStringLiteral("No real disagreement among these voices on this passage."), 13, AppColors::textMuted());
        none->setObjectName(QStringLiteral("consensus-no-disagreement"));
        sections.append({none});
    }
    // Deletes cards whose key was not used in this run: after three agreements and now two,
    // agree-2 goes. A view that is already gone reads as null, and deleting null does nothing.
    for (auto it = kept.cards.cbegin(); it != kept.cards.cend(); ++it) {
        if (!cards.contains(it.key())) {
            delete it->view.data();
        }
    }
    kept.cards = cards;

    QMap<int, ConsensusBodyKeep::Row> rows;
    if (!listed.isEmpty()) {
        const QString label
            = inputs.sense ? consensusSenseLabel(*inputs.sense) + QStringLiteral(" readings") : QStringLiteral("Each voice");
        sections.append({new ConsensusSectionLabel(label, QStringLiteral("person"))});
        for (const ConsensusVoiceReading &reading : listed) {
            // Voice numbers start at 1, so reading 5 belongs to voices[4]. With five voices,
            // numbers such as 0 or 6 are skipped, since they would index outside the list.
            if (reading.id < 1 || reading.id > total) {
                continue;
            }
            ConsensusBodyKeep::Row row = kept.rows.value(reading.id);
            // A row is used again only while its reading is unchanged; a replaced one leaves the
            // column when the pieces are placed.
            if (!row.view || row.reading != reading) {
                row.view = new ConsensusReadingRow(inputs.voices[reading.id - 1], reading);
                row.reading = reading;
            }
            rows.insert(reading.id, row);
            sections.append({row.view});
        }
    } else if (inputs.running && !inputs.sense) {
        sections.append({new ConsensusSectionLabel(QStringLiteral("Each voice"), QStringLiteral("person"))});
        // At least one and at most four placeholders: 12 voices give 4, none gives 1.
        sections.append({new ConsensusLoadingCards(std::clamp(total, 1, 4), ConsensusSketch::reading, nullptr, inputs.ticker)});
    }
    // Rows that the chosen sense filters out are deleted too, and are made again when the choice
    // is lifted.
    for (auto it = kept.rows.cbegin(); it != kept.rows.cend(); ++it) {
        if (!rows.contains(it.key())) {
            delete it->view.data();
        }
    }
    kept.rows = rows;

    QList<ConsensusPiece> pieces = head;
    if (inputs.wide) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("consensus-wide-row"));
        auto *box = new QHBoxLayout(row);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        // The kept wheel, cards and rows move into new hosts here, while the wide row of the run
        // before still stands in the column. That row is deleted later, by the placing, and no
        // longer takes them with it.
        QWidget *chartColumn = stretchedColumn(chart);
        // Wide enough for the 220 px wheel; the sections get the rest of the width after a 28 px
        // gap.
        chartColumn->setFixedWidth(300);
        box->addWidget(chartColumn, 0, Qt::AlignTop);
        box->addSpacing(28);
        box->addWidget(stretchedColumn(sections), 1, Qt::AlignTop);
        pieces.append({row});
    } else {
        pieces += chart;
        pieces += sections;
    }
    auto *note = consensusBodyText(kConsensusClosingNote, 11, AppColors::textMuted());
    note->setObjectName(QStringLiteral("consensus-closing-note"));
    pieces.append({note, 8});
    return pieces;
}

// ---- Failure ----

QWidget *consensusFailure(const QString &message, QWidget *doors, std::function<void()> onRetry, const QString &retryLabel, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("consensus-failure"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MaterialGlyph(QStringLiteral("error_outline"), AppColors::textMuted(), 28, card), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto *text = consensusBodyText(message, 13, AppColors::textMuted());
    text->setCentred(true);
    text->setObjectName(QStringLiteral("consensus-failure-message"));
    column->addWidget(text);
    column->addSpacing(12);
    auto *retry = new ConsensusOutlinedButton(retryLabel, QString(), 8, std::move(onRetry), card);
    retry->setObjectName(QStringLiteral("consensus-retry"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    if (doors) {
        column->addSpacing(14);
        // Adding the doors makes the card their parent, so they are deleted with the card unless
        // they are moved to another parent first.
        column->addWidget(doors);
    }
    return card;
}
