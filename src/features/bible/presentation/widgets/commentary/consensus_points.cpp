/*
 * Builds the pieces of a finished comparison: avatars, voice stacks, quotes with their sources,
 * expandable cards and reading rows. Voices are passed around as 1-based numbers into one list,
 * and lookups turn a number into a sense or a reading. A disagreement card shows its sides with
 * voice stacks while closed and creates the evidence lists when it opens. The expandable card runs
 * two controllers, one turning the arrow and one moving the body's height, and showBody has to
 * measure the old height before it swaps the bodies.
 */
#include "features/bible/presentation/widgets/commentary/consensus_points.h"

#include "features/bible/application/commentary/commentary_card_content.h"
#include "features/bible/domain/consensus_view_geometry.h"
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "features/bible/presentation/widgets/commentary/commentator_pictures.h"
#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "features/bible/presentation/widgets/reader_chrome/about_library_sources.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/app_paths.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr std::chrono::milliseconds kPointsCardBox{160};
constexpr std::chrono::milliseconds kPointsCardOpen{220};

// Scales the alpha the colour already has instead of replacing it, so translucent theme colours
// stay in proportion.
QColor pointsAlpha(Color color, double alpha)
{
    QColor painted = toQColor(color);
    painted.setAlphaF(painted.alphaF() * alpha);
    return painted;
}

QFont pointsFont(double px, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    QFont font = fontPx(px, weight);
    font.setItalic(italic);
    return font;
}

QVBoxLayout *pointsColumn(QWidget *owner, int spacing = 0)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace

// Fill, border and 12 px corners are the ones paintSketchCard uses for the loading sketches, so a
// card replaces its sketch without a change of shape.
ConsensusCardDecoration consensusPointsCardDecoration()
{
    return ConsensusCardDecoration{AppColors::background(), AppColors::border(), 12};
}

// ---- Avatar ----

ConsensusAvatar::ConsensusAvatar(const CommentaryVoice &voice, std::optional<QString> sense, double diameter, QWidget *parent)
    : QWidget(parent)
    , m_portrait(voice.portrait)
    , m_sense(std::move(sense))
    , m_diameter(diameter)
    , m_initials(consensusInitials(voice.author))
{
    // Rounded up so that a fractional diameter is not cut off at the right and bottom.
    setFixedSize(int(std::ceil(diameter)), int(std::ceil(diameter)));
    setToolTip(voice.author);
    setAccessibleName(voice.author);
    // A remote picture may arrive after the first paint, so the avatar repaints on the loader's
    // signal. The slot does not look at which picture came; paintEvent asks the loader again.
    if (m_portrait && m_portrait->startsWith(QStringLiteral("http"))) {
        connect(&CommentatorPictures::instance(), &CommentatorPictures::arrived, this, qOverload<>(&QWidget::update));
    }
}

int ConsensusAvatar::decodeCount()
{
    // The count belongs to the shared loader, so it covers every portrait decoded there and not
    // just this avatar's.
    return CommentatorPictures::instance().decodes();
}

bool ConsensusAvatar::showsPicture() const
{
    // Asks for twice the diameter, 68 px for a 34 px avatar, to stay sharp on dense screens.
    // paintEvent asks for the same size, so both get the same answer.
    return m_portrait && !m_portrait->isEmpty()
        && !CommentatorPictures::instance().picture(*m_portrait, int(std::lround(2 * m_diameter))).isNull();
}

Color ConsensusAvatar::ringColor() const
{
    return m_sense ? interpretiveSenseColor(*m_sense) : AppColors::border();
}

QSize ConsensusAvatar::sizeHint() const
{
    return QSize(int(std::ceil(m_diameter)), int(std::ceil(m_diameter)));
}

void ConsensusAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The ring is a full disc in the sense's colour; the lighter disc drawn over it, 1.5 px
    // smaller on each side, leaves just the rim visible.
    const QRectF ring(0, 0, m_diameter, m_diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(ringColor()));
    painter.drawEllipse(ring);
    const QRectF inner = ring.adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath circle;
    circle.addEllipse(inner);
    painter.fillPath(circle, toQColor(AppColors::surfaceLight()));
    const QImage picture = m_portrait && !m_portrait->isEmpty()
        ? CommentatorPictures::instance().picture(*m_portrait, int(std::lround(2 * m_diameter)))
        : QImage();
    // The picture is clipped to the inner circle so that its corners do not cover the ring.
    // Returning here keeps the initials from being drawn over it; a null picture falls through to
    // them.
    if (!picture.isNull()) {
        painter.setClipPath(circle);
        painter.drawImage(inner, picture);
        return;
    }
    // The initials scale with the avatar: a diameter of 26 gives text of 9.36 px.
    painter.setFont(pointsFont(0.36 * m_diameter, QFont::Bold));
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(inner, Qt::AlignCenter, m_initials);
}

// ---- Voice stack ----

ConsensusVoiceStack::ConsensusVoiceStack(
    const QList<int> &voiceNumbers, const QList<CommentaryVoice> &voices, const ConsensusVoiceLookup &senseOf, QWidget *parent)
    : QWidget(parent)
{
    const ConsensusStackLayout layout = ConsensusStackLayout::of(int(voiceNumbers.size()));
    QStringList authors;
    for (qsizetype k = 0; k < voiceNumbers.size(); ++k) {
        const int number = voiceNumbers[k];
        // Voice numbers count from 1, so number 3 reads voices[2]. Numbers outside the list are
        // skipped, which keeps the index below in range.
        if (number < 1 || number > voices.size()) {
            continue;
        }
        const CommentaryVoice &voice = voices[number - 1];
        // Collected before the check on layout.shown, so the accessible label is built from the
        // hidden authors too, not just from those with an avatar.
        authors.append(voice.author);
        if (k < layout.shown) {
            // The lookup may be an empty function, and calling an empty std::function throws,
            // hence the test.
            auto *avatar = new ConsensusAvatar(voice, senseOf ? senseOf(number) : std::nullopt, ConsensusStackLayout::kDiameter, this);
            avatar->move(int(ConsensusStackLayout::avatarLeft(int(k))), 0);
            m_avatars.append(avatar);
        }
    }
    // Later avatars lie over earlier ones: children paint in order of creation.
    m_width = layout.width;
    if (layout.more > 0) {
        m_more = QStringLiteral("+%1").arg(layout.more);
    }
    setAccessibleName(consensusStackLabel(authors));
    // sizeHint reads m_width and m_more, so both must be set before this line.
    setFixedSize(sizeHint());
}

QSize ConsensusVoiceStack::sizeHint() const
{
    // The 4 px are added only when there is a "+N" text; a stack without one is as wide as its
    // layout.
    const double more = m_more.isEmpty() ? 0 : QFontMetricsF(pointsFont(11)).horizontalAdvance(m_more) + 4;
    return QSize(int(std::ceil(m_width + more)), int(ConsensusStackLayout::kDiameter));
}

void ConsensusVoiceStack::paintEvent(QPaintEvent *)
{
    if (m_more.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setFont(pointsFont(11));
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(m_width, 0, width() - m_width, height()), Qt::AlignLeft | Qt::AlignVCenter, m_more);
}

// ---- Source line ----

ConsensusSourceLine::ConsensusSourceLine(const CommentaryVoice &voice, QWidget *parent)
    : QWidget(parent)
{
    const CommentaryCitationPlan plan = commentaryCitationPlan(voice.source, std::nullopt);
    m_pending = plan.pending;
    // A pending source shows a fixed text instead of a citation, in italics so that it does not
    // read as one.
    m_citation = m_pending ? kPendingCitation : plan.citation;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(6);
    auto *text = plainTextLabel(m_citation, pointsFont(10.5, QFont::Normal, m_pending), AppColors::textMuted(), this);
    text->setMinimumWidth(0);
    // The label's text changes as it is elided. With a width hint that followed the text, each cut
    // would alter the layout again; Ignored makes the row alone decide the width.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // One line, cut with an ellipsis as the width allows.
    text->setToolTip(m_citation);
    text->setWordWrap(false);
    row->addWidget(text, 1);
    if (const std::optional<QUrl> address = commentarySourceUri(voice)) {
        auto *link = new ConsensusSourceLink(*address, this);
        // A tap on the link opens it, not the card around it.
        new CommentaryCardTapOwner(link);
        row->addWidget(link, 0);
        m_link = link;
    }
    // The label elides as it is resized.
    class Elider : public QObject
    {
    public:
        // The label is the parent, so the filter is deleted together with the label it points to.
        Elider(QLabel *label, QString full)
            : QObject(label)
            , m_label(label)
            , m_full(std::move(full))
        {
            label->installEventFilter(this);
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Resize) {
                // The cut is made from the full citation, not from the text on show, so the words
                // come back when the label gets wider.
                const QString shown = m_label->fontMetrics().elidedText(m_full, Qt::ElideRight, m_label->width());
                // An unchanged text is not set again, which spares the label a needless update
                // during a resize.
                if (shown != m_label->text()) {
                    m_label->setText(shown);
                }
            }
            // Returning false lets the label handle the resize itself as well.
            return false;
        }

    private:
        QLabel *m_label;
        QString m_full;
    };
    new Elider(text, m_citation);
}

// ---- Quote ----

ConsensusQuote::ConsensusQuote(const ConsensusEvidence &evidence, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320), parent)
{
    const QString &excerpt = evidence.excerpt;
    // Both ends are clamped to the excerpt before it is cut. For an excerpt of 10 characters and a
    // highlight from 4 to 25, the end becomes 10 and the runs are 4 characters, 6 characters and
    // an empty one.
    const int start = std::clamp(evidence.highlightStart, 0, int(excerpt.size()));
    const int end = std::clamp(evidence.highlightEnd, 0, int(excerpt.size()));
    if (start < end) {
        m_runs = {excerpt.left(start), excerpt.mid(start, end - start), excerpt.mid(end)};
    } else {
        // An empty or reversed highlight gives a single run, and the number of runs is how layOut
        // knows whether there is something to mark.
        m_runs = {excerpt};
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString ConsensusQuote::text() const
{
    return m_runs.join(QString());
}

// Lays the quote out for measuring and for painting alike. heightForWidth and paintEvent must both
// go through here, or the text could need more lines than the widget has room for. Returns the
// total height: three lines give 56.55, which heightForWidth rounds up to 57.
double ConsensusQuote::layOut(QTextLayout &layout, double width) const
{
    const QFont font = pointsFont(13);
    layout.setText(text());
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    if (m_runs.size() == 3) {
        QTextLayout::FormatRange highlighted;
        // The highlight starts where the first run ends, since text() joins the runs without a
        // separator.
        highlighted.start = int(m_runs[0].size());
        highlighted.length = int(m_runs[1].size());
        highlighted.format.setFontWeight(QFont::DemiBold);
        highlighted.format.setForeground(toQColor(AppColors::text()));
        highlighted.format.setBackground(toQColor(textHighlightColor(AppColors::primary(), 0.22)));
        layout.setFormats({highlighted});
    }
    // Line height 1.45 of the 13 px text.
    const double lineHeight = 13 * 1.45;
    // The text is indented by 12 px: 2 for the rule at the left and 10 of space. The lower bound
    // of 1 keeps the line width positive in a widget narrower than that.
    const double lineWidth = std::max(1.0, width - 12);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(12, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
    }
    layout.endLayout();
    return y;
}

int ConsensusQuote::heightForWidth(int width) const
{
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

void ConsensusQuote::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, 2, height()), pointsAlpha(AppColors::primary(), 0.6));
    QTextLayout layout;
    layOut(layout, width());
    // This pen colours the text outside the highlight; the highlighted run carries its own
    // foreground.
    painter.setPen(toQColor(AppColors::textSecondary()));
    layout.draw(&painter, QPointF(0, 0));
}

// ---- Evidence ----

ConsensusEvidenceRow::ConsensusEvidenceRow(const CommentaryVoice &voice, std::optional<QString> sense, std::optional<QString> reading,
    std::optional<ConsensusEvidence> evidence, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new ConsensusAvatar(voice, std::move(sense), 26, this), 0, Qt::AlignTop);
    auto *columnHost = new QWidget(this);
    auto *column = pointsColumn(columnHost);
    auto *name = new QWidget(columnHost);
    auto *nameRow = new QHBoxLayout(name);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(0);
    auto *author = plainTextLabel(voice.author, pointsFont(13, QFont::Bold), AppColors::text(), name);
    // shownTexts finds labels by this object name, so a new label in the row has to carry it to be
    // reported.
    author->setObjectName(QStringLiteral("evidence-text"));
    nameRow->addWidget(author);
    const QString period = voice.period.value_or(QString());
    if (!period.isEmpty()) {
        auto *periodLabel = plainTextLabel(QStringLiteral("  ") + period, pointsFont(11), AppColors::textMuted(), name);
        periodLabel->setObjectName(QStringLiteral("evidence-text"));
        nameRow->addWidget(periodLabel, 0, Qt::AlignBaseline);
    }
    nameRow->addStretch(1);
    column->addWidget(name);
    column->addSpacing(4);
    const auto note = [&](const QString &text) {
        auto *label = plainTextLabel(text, pointsFont(11), AppColors::textMuted(), columnHost, true);
        label->setObjectName(QStringLiteral("evidence-text"));
        return label;
    };
    // Three cases: without evidence the voice's reading stands in for a quote, with a note that
    // says so; without a reading either, only a note is left; with evidence the quote is shown,
    // and a note is added when the match is not exact.
    if (!evidence) {
        if (reading && !reading->isEmpty()) {
            auto *readingLabel
                = plainTextLabel(*reading, pointsFont(13, QFont::Normal, true), AppColors::textSecondary(), columnHost, true);
            readingLabel->setObjectName(QStringLiteral("evidence-text"));
            column->addWidget(readingLabel);
            column->addSpacing(3);
            column->addWidget(note(kReadByComparison));
        } else {
            column->addWidget(note(kNoLine));
        }
    } else {
        auto *quote = new ConsensusQuote(*evidence, columnHost);
        quote->setObjectName(QStringLiteral("evidence-quote"));
        column->addWidget(quote);
        if (!evidence->exact) {
            column->addSpacing(3);
            column->addWidget(note(kClosestLine));
        }
    }
    column->addWidget(new ConsensusSourceLine(voice, columnHost));
    row->addWidget(columnHost, 1);
}

QStringList ConsensusEvidenceRow::shownTexts() const
{
    QStringList texts;
    // The search is recursive and also meets the label inside ConsensusSourceLine. That label
    // lacks the object name, so its possibly shortened text is passed over and the full citation
    // is taken from the source line itself.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(child); label && label->objectName() == QLatin1String("evidence-text")) {
            texts.append(label->text());
        } else if (auto *quote = qobject_cast<ConsensusQuote *>(child)) {
            texts.append(quote->text());
        } else if (auto *source = qobject_cast<ConsensusSourceLine *>(child)) {
            texts.append(source->citation());
        }
    }
    return texts;
}

ConsensusEvidenceList::ConsensusEvidenceList(const QList<int> &voiceNumbers, const ConsensusQuotes &quotes, const QString &claim,
    const QList<CommentaryVoice> &voices, const ConsensusVoiceLookup &senseOf, const ConsensusVoiceLookup &readingOf, QWidget *parent)
    : QWidget(parent)
{
    auto *column = pointsColumn(this, 10);
    for (const int number : voiceNumbers) {
        if (number < 1 || number > voices.size()) {
            continue;
        }
        const CommentaryVoice &voice = voices[number - 1];
        // value() would return an empty string for a missing number. The contains test turns that
        // case into no quote at all, which consensusEvidenceFor can tell apart from an empty one.
        const std::optional<QString> quote = quotes.contains(number) ? std::optional<QString>(quotes.value(number)) : std::nullopt;
        auto *row = new ConsensusEvidenceRow(voice, senseOf ? senseOf(number) : std::nullopt, readingOf ? readingOf(number) : std::nullopt,
            consensusEvidenceFor(voice, claim, quote), this);
        column->addWidget(row);
        // Skipped numbers leave no gap here, so a row's index need not match its place in
        // voiceNumbers.
        m_rows.append(row);
    }
}

// ---- Expandable card ----

class ConsensusExpandableCard::Frame : public QWidget
{
public:
    Frame(ConsensusCardDecoration decoration, TickerProvider &ticker, QWidget *parent)
        : QWidget(parent)
        , m_decoration(decoration)
        , m_tint(ticker, kPointsCardBox)
    {
        m_tint.setValue(0);
        QObject::connect(&m_tint, &AnimationController::valueChanged, this, [this] { update(); });
    }

    void setTint(double alpha)
    {
        // When moveTo returns false the frame asks for a repaint itself, so that the new tint is
        // shown without relying on an animation step.
        if (!PressSurface::moveTo(m_tint, alpha, kPointsCardBox, Curves::easeOut())) {
            update();
        }
    }
    double tint() const { return m_tint.value(); }
    void setDisc(double open)
    {
        m_disc = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The tint is used directly as the mixing amount: 0.06 moves the fill 6 % of the way from
        // the card's colour to the primary one.
        const Color fill = lerpColor(m_decoration.fill, AppColors::primary(), m_tint.value());
        painter.setPen(QPen(toQColor(m_decoration.border), 1));
        painter.setBrush(toQColor(fill));
        painter.drawRoundedRect(box, m_decoration.radius, m_decoration.radius);
        // The disc at the top right, its arrow turning half a turn as the card opens.
        const QRectF disc(width() - 12 - 24, 12, 24, 24);
        painter.setPen(Qt::NoPen);
        // The disc's alpha grows from 0.10 closed to 0.16 open, in step with the turn.
        painter.setBrush(pointsAlpha(AppColors::primary(), 0.10 + 0.06 * m_disc));
        painter.drawEllipse(disc);
        painter.save();
        painter.translate(disc.center());
        // The origin has been moved to the disc's centre, so the arrow turns on the spot: 90
        // degrees at half open, 180 when open.
        painter.rotate(180 * m_disc);
        MaterialIcons::paint(painter, QRectF(-9, -9, 18, 18), QStringLiteral("expand_more"), toQColor(AppColors::primary()), 18);
        painter.restore();
    }

private:
    ConsensusCardDecoration m_decoration;
    AnimationController m_tint;
    double m_disc = 0;
};

namespace {

// The pill under a closed card's body: "In their words" and an arrow.
class PointsPill : public QWidget
{
public:
    PointsPill(QString label, QWidget *parent)
        : QWidget(parent)
        , m_label(std::move(label))
    {
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(pointsFont(11, QFont::DemiBold));
        // 9 px of space, the label, a 14 px arrow and 5 px at the end, so a label of 60 px gives a
        // pill of 88. The height is never less than the arrow's 14 px plus 3 above and below.
        return QSize(
            int(std::ceil(9 + metrics.horizontalAdvance(m_label) + 14 + 5)), int(std::ceil(3 + std::max(metrics.height(), 14.0) + 3)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A radius of half the height makes the ends fully round.
        paintFilledBox(painter, QRectF(rect()), pointsAlpha(AppColors::primary(), 0.08), height() / 2.0);
        painter.setFont(pointsFont(11, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::primary()));
        const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(m_label);
        painter.drawText(QRectF(9, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
        MaterialIcons::paint(painter, QRectF(9 + textWidth, (height() - 14) / 2.0, 14, 14), QStringLiteral("expand_more"),
            toQColor(AppColors::primary()), 14);
    }

private:
    QString m_label;
};

} // namespace

// The argument is moved into m_parts first, so m_open has to read m_parts.open and m_parts has to
// be declared before m_open. A null ticker falls back to the system's frames.
ConsensusExpandableCard::ConsensusExpandableCard(Parts parts, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_open(m_parts.open)
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_turn = new AnimationController(frames, kPointsCardOpen, this);
    m_height = new AnimationController(frames, kPointsCardOpen, this);
    auto *outer = pointsColumn(this);
    // The 8 px below a card lie outside the press surface, so they neither react to presses nor
    // take the tint.
    outer->setContentsMargins(0, 0, 0, 8);
    QPointer<ConsensusExpandableCard> self(this);
    m_surface = new PressSurface(
        {},
        [self] {
            if (self) {
                self->toggle();
            }
        },
        true, this, ticker);
    m_frame = new Frame(m_parts.decoration, frames, m_surface);
    m_surface->layout()->addWidget(m_frame);
    outer->addWidget(m_surface);
    // Pressed wins over hovered, as a pressed card is usually hovered too.
    connect(m_surface, &PressSurface::lookChanged, this,
        [this] { m_frame->setTint(m_surface->pressed() ? 0.06 : (m_surface->hovered() ? 0.03 : 0.0)); });

    auto *column = pointsColumn(m_frame);
    column->setContentsMargins(12, 12, 12, 12);
    m_headerRow = new QWidget(m_frame);
    auto *headerLayout = new QHBoxLayout(m_headerRow);
    // The disc covers the last 24 px inside the 12 px padding; a margin of 30 keeps the header 6
    // px clear of it.
    headerLayout->setContentsMargins(0, 0, 30, 0);
    if (m_parts.header) {
        headerLayout->addWidget(m_parts.header);
    }
    // The header carries the button role and the card's name, and showBody keeps its expanded
    // state up to date.
    markAsSemanticButton(m_headerRow, m_parts.name);
    column->addWidget(m_headerRow);

    m_bodyBox = new QWidget(m_frame);
    pointsColumn(m_bodyBox);
    column->addWidget(m_bodyBox);
    m_collapsedRow = new QWidget(m_bodyBox);
    auto *collapsedLayout = new QHBoxLayout(m_collapsedRow);
    collapsedLayout->setContentsMargins(0, 0, 0, 0);
    collapsedLayout->setSpacing(8);
    if (m_parts.collapsed) {
        collapsedLayout->addWidget(m_parts.collapsed, 1);
    } else {
        // Without a collapsed body the stretch takes its place, so the pill still sits at the
        // right.
        collapsedLayout->addStretch(1);
    }
    if (m_parts.pill) {
        auto *pill = new PointsPill(*m_parts.pill, m_collapsedRow);
        pill->setContentsMargins(0, 8, 0, 0);
        collapsedLayout->addWidget(pill, 0, Qt::AlignBottom);
    }
    m_bodyBox->layout()->addWidget(m_collapsedRow);

    connect(m_turn, &AnimationController::valueChanged, this, [this](double value) { m_frame->setDisc(value); });
    // One step of the resize. The target is read afresh each time, so a body whose size hint
    // changes during the run is still met at the end. Going from 100 to 300, an eased value of 0.8
    // gives 260.
    connect(m_height, &AnimationController::valueChanged, this, [this](double value) {
        const double target = m_bodyBox->layout()->sizeHint().height();
        const double eased = Curves::easeOutCubic().transform(value);
        m_bodyBox->setFixedHeight(int(std::lround(m_heightFrom + (target - m_heightFrom) * eased)));
        // setFixedHeight pins both limits. They are released at the end so that the body can grow
        // or shrink later, for instance when its text wraps at another width.
        if (value >= 1) {
            m_bodyBox->setMinimumHeight(0);
            m_bodyBox->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    });
    m_turn->setValue(m_open ? 1 : 0);
    // Comes last because showBody uses the header, the body box, the collapsed row and m_height.
    // For a card that starts open it also creates the expanded body.
    showBody(false);
}

ConsensusExpandableCard::~ConsensusExpandableCard() = default;

QWidget *ConsensusExpandableCard::body() const
{
    return m_open ? m_expandedBody : m_collapsedRow;
}

double ConsensusExpandableCard::turn() const
{
    return m_turn->value();
}

double ConsensusExpandableCard::tint() const
{
    return m_frame->tint();
}

bool ConsensusExpandableCard::isResizing() const
{
    return m_height->isAnimating();
}

void ConsensusExpandableCard::setOpen(bool open)
{
    // Beyond saving work, this keeps showBody from creating a second expanded body while one is
    // already in place.
    if (open == m_open) {
        return;
    }
    m_open = open;
    // The result of moveTo decides whether the height is animated as well, so arrow and body
    // either both move or both jump.
    showBody(PressSurface::moveTo(*m_turn, m_open ? 1 : 0, kPointsCardOpen, Curves::easeOutCubic()));
    // Emitted after the swap, so a listener that calls body() gets the new one.
    Q_EMIT openChanged(m_open);
}

void ConsensusExpandableCard::showBody(bool animate)
{
    // Measured before the bodies are swapped, as this is where the resize starts. During a running
    // resize it is the height reached so far, so a quick second tap turns back from there.
    m_heightFrom = m_bodyBox->height();
    if (m_open) {
        // The expanded body is created anew at each opening and dropped at closing, so state kept
        // inside its widgets does not survive. Without a factory an empty widget stands in.
        m_expandedBody = m_parts.expanded ? m_parts.expanded() : new QWidget;
        m_expandedBody->setParent(m_bodyBox);
        m_bodyBox->layout()->addWidget(m_expandedBody);
        m_collapsedRow->hide();
        m_expandedBody->show();
    } else {
        if (m_expandedBody) {
            // deleteLater waits for the event loop. Hiding the widget first takes it out of the
            // layout's size hint, which the resize uses as its target.
            m_expandedBody->hide();
            m_expandedBody->deleteLater();
            m_expandedBody = nullptr;
        }
        m_collapsedRow->show();
    }
    setSemanticButtonExpanded(m_headerRow, m_open);
    m_headerRow->setAccessibleDescription(m_open ? kHideHint : kShowHint);
    if (animate && isVisible()) {
        m_height->stop();
        m_height->setValue(0);
        // The run is linear because the valueChanged handler does the easing; a curve here would
        // be applied twice.
        m_height->animateTo(1, PressSurface::motion(kPointsCardOpen), Curves::linear());
    } else {
        m_height->stop();
        // A resize stopped halfway would leave the box pinned at that height, so the limits are
        // released on this path too.
        m_bodyBox->setMinimumHeight(0);
        m_bodyBox->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// ---- Disagreement card ----

namespace {

// The header is returned without a parent; it gets one when the card adds it to its header layout.
QWidget *disagreementHeader(const QString &question)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    class SplitIcon : public QWidget
    {
    public:
        // One pixel taller than the icon, which is drawn 1 px down to sit level with the first
        // line of the question.
        SplitIcon() { setFixedSize(16, 17); }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            MaterialIcons::paint(painter, QRectF(0, 1, 16, 16), QStringLiteral("call_split"), toQColor(AppColors::textMuted()), 16);
        }
    };
    row->addWidget(new SplitIcon, 0, Qt::AlignTop);
    row->addWidget(plainTextLabel(question, pointsFont(14, QFont::Bold), AppColors::text(), header, true), 1);
    return header;
}

// One side: its view over a 2 px rule, then who holds it.
class DisagreementSide : public QWidget
{
public:
    DisagreementSide(const ConsensusSide &side, bool open, const QList<CommentaryVoice> &voices, const ConsensusVoiceLookup &senseOf,
        const ConsensusVoiceLookup &readingOf, QWidget *parent)
        : QWidget(parent)
    {
        auto *column = pointsColumn(this);
        // The left margin is 24 px up to the rule, 2 for the rule and 10 of space. The 24 equal
        // the header's 16 px icon and its 8 px gap, so the rule starts below the question's first
        // letter.
        column->setContentsMargins(24 + 2 + 10, 8, 0, 0);
        column->addWidget(plainTextLabel(side.view, pointsFont(13), AppColors::text(), this, true));
        // A side that no voice holds shows just its view, with neither a stack nor an evidence
        // list.
        if (side.voices.isEmpty()) {
            return;
        }
        if (open) {
            column->addSpacing(8);
            column->addWidget(new ConsensusEvidenceList(side.voices, side.quotes, side.view, voices, senseOf, readingOf, this));
        } else {
            column->addSpacing(6);
            column->addWidget(new ConsensusVoiceStack(side.voices, voices, senseOf, this), 0, Qt::AlignLeft);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Starts 8 px down, at the top margin, so the rules of two sides in a row are separated by
        // a gap.
        painter.fillRect(QRectF(24, 8, 2, height() - 8), toQColor(AppColors::border()));
    }
};

// Serves both states of the card, so the sides keep their order when it opens. readingOf matters
// only for the open form, where the evidence list uses it.
QWidget *disagreementSides(const ConsensusDisagreement &disagreement, bool open, const QList<CommentaryVoice> &voices,
    const ConsensusVoiceLookup &senseOf, const ConsensusVoiceLookup &readingOf)
{
    auto *sides = new QWidget;
    auto *column = pointsColumn(sides);
    for (const ConsensusSide &side : disagreement.sides) {
        column->addWidget(new DisagreementSide(side, open, voices, senseOf, readingOf, sides));
    }
    return sides;
}

} // namespace

// The closed sides are built at once, the open ones by a lambda at each opening. That lambda holds
// copies of the disagreement, the voices and both lookups, because it runs long after the
// constructor's references may have ended. The question is both the header's text and the
// accessible name.
ConsensusDisagreementCard::ConsensusDisagreementCard(const ConsensusDisagreement &disagreement, const QList<CommentaryVoice> &voices,
    const ConsensusVoiceLookup &senseOf, const ConsensusVoiceLookup &readingOf, bool open, QWidget *parent, TickerProvider *ticker)
    : ConsensusExpandableCard(
        Parts{consensusPointsCardDecoration(), disagreementHeader(disagreement.question),
            disagreementSides(disagreement, false, voices, senseOf, readingOf),
            [disagreement, voices, senseOf, readingOf] { return disagreementSides(disagreement, true, voices, senseOf, readingOf); },
            ConsensusExpandableCard::kPillLabel, disagreement.question, open},
        parent, ticker)
{ }

// ---- Reading row ----

ConsensusReadingRow::ConsensusReadingRow(const CommentaryVoice &voice, const ConsensusVoiceReading &reading, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 12);
    row->setSpacing(10);
    // The ring can show just one colour, so the first sense sets it; the tags below name them all.
    // Without senses the ring takes the border colour.
    m_avatar
        = new ConsensusAvatar(voice, reading.senses.isEmpty() ? std::nullopt : std::optional<QString>(reading.senses.first()), 34, this);
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    auto *columnHost = new QWidget(this);
    auto *column = pointsColumn(columnHost);
    auto *nameLine = new WrapRow(4, 4, columnHost);
    nameLine->setLineAlignment(Qt::AlignVCenter);
    nameLine->add(plainTextLabel(voice.author, pointsFont(14, QFont::Bold), AppColors::text(), nullptr));
    const QString period = voice.period.value_or(QString());
    if (!period.isEmpty()) {
        nameLine->add(plainTextLabel(QStringLiteral(" ") + period, pointsFont(11), AppColors::textMuted(), nullptr));
    }
    if (const std::optional<QUrl> address = commentarySourceUri(voice)) {
        nameLine->add(new ConsensusSourceLink(*address));
    }
    column->addWidget(nameLine);
    if (!reading.senses.isEmpty()) {
        column->addSpacing(4);
        auto *tags = new WrapRow(4, 4, columnHost);
        for (const QString &sense : reading.senses) {
            const QString label = consensusSenseLabel(sense);
            // Keeps the labels as shown, in the order of the senses.
            m_tags.append(label);
            auto *tag = plainTextLabel(label, pointsFont(11, QFont::DemiBold), AppColors::text(), nullptr);
            tag->setContentsMargins(6, 1, 6, 1);
            tag->setAutoFillBackground(false);
            const QColor fill = pointsAlpha(interpretiveSenseColor(sense), 0.14);
            // HexArgb writes the alpha into the colour's name; the default format would drop it
            // and make the tag's fill opaque.
            tag->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border-radius: 4px; }").arg(fill.name(QColor::HexArgb)));
            tags->add(tag);
        }
        column->addWidget(tags);
    }
    // An empty reading adds neither the label nor the space above it, and m_showsText is not set.
    if (!reading.reading.isEmpty()) {
        m_showsText = true;
        column->addSpacing(4);
        column->addWidget(plainTextLabel(reading.reading, pointsFont(13), AppColors::textMuted(), columnHost, true));
    }
    row->addWidget(columnHost, 1);
}
