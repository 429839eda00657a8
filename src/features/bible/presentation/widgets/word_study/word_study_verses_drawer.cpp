/*
 * Shows the verses a studied word occurs in and handles a tap on one of them.
 * showWordStudyVersesDrawer pushes a popup route whose content sets up a header, a count line and
 * a scroll area once, then refills the scrolled column in rebuild() when the model reports a
 * change. The filter, the division and the page of verses live in the model: the widgets pass taps
 * and scroll positions to it and read the result back. A tapped card leads to openVerse, which
 * starts the trail, closes the model, emits closeRequested and then runs the reader's callbacks,
 * in that order. The route's placement callback slides the content in from the right edge.
 */
#include "features/bible/presentation/widgets/word_study/word_study_verses_drawer.h"

#include "features/bible/domain/word_study/verse_highlight.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/bible_canon.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/canon_distribution_card.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/text_line_layout.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>

namespace {

// Used in both the measuring and the painting of a verse card, which must agree: a card 400 wide
// wraps its text at 400 - 2 * 14 = 372.
constexpr double kCardPad = 14.0;
constexpr double kDrawerCardRadius = 16.0;
constexpr double kDrawerReferenceGap = 6.0;
constexpr int kDrawerTransitionMs = 220;

QColor qc(const Color &color)
{
    return toQColor(color);
}

// The weight is on Qt's numeric scale, where 400 is normal and 700 bold, so the plain number can
// be cast to the enum.
QFont cardFont(double px, int weight)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The verse text with its highlighted stretches, laid out to `width`; the height it takes.
double layoutVerse(QTextLayout &layout, const WordStudyOccurrence &occurrence, double width)
{
    // heightForWidth measures with this function and paintEvent draws with it. Given the same
    // width, both get the same line breaks, so a font or spacing changed here stays in step in the
    // two places.
    const QFont base = cardFont(13, 400);
    QFont strong = base;
    strong.setWeight(QFont::ExtraBold);
    layout.setText(occurrence.text);
    layout.setFont(base);
    QList<QTextLayout::FormatRange> formats;
    // The spans' start and length index into the very string given to setText. Trimming or
    // rewriting the text for one of the two would shift the highlights.
    for (const HighlightSpan &span : highlightSpans(occurrence.renderings, occurrence.text)) {
        QTextLayout::FormatRange range;
        range.start = span.start;
        range.length = span.length;
        range.format.setFont(span.highlighted ? strong : base);
        range.format.setForeground(qc(span.highlighted ? AppColors::text() : AppColors::textSecondary()));
        formats.append(range);
    }
    // Set before the lines are laid out, because extra-bold glyphs are wider and change where a
    // line wraps.
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // Lines are 1.35 font heights apart and the extra space is split evenly above and below the
    // glyphs. With a font height of 20 the step is 27 and the lead 3.5.
    const double step = QFontMetricsF(base).height() * 1.35;
    const double lead = (step - QFontMetricsF(base).height()) / 2;
    return layOutEvenLines(layout, width, 0.0, step, lead);
}

// "Distribution", a small spinner and "Counting verses across the canon…" on the
// stained-glass card.
QWidget *distributionLoadingCard(QWidget *parent)
{
    auto *card = new DecoratedBox(gradientCardDecoration(18, std::nullopt, false), parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(plainLabel(QStringLiteral("Distribution"), 14, qc(AppColors::text()), card, 700));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new CircularProgress(14, 2, card));
    // The stretch of 1 gives the label the rest of the row, which keeps the spinner at its left
    // end.
    row->addWidget(plainLabel(QStringLiteral("Counting verses across the canon…"), 12, qc(AppColors::textMuted()), card, 500), 1);
    column->addLayout(row);
    return card;
}

// Serves two places in rebuild(): the first load, with a caption, and the foot of a list that has
// more verses to come, without one. An empty caption adds no label, so no blank line or spacing is
// left under the spinner.
QWidget *centredSpinner(double size, const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(8);
    column->addWidget(new CircularProgress(size, 2.5, box), 0, Qt::AlignHCenter);
    if (!caption.isEmpty()) {
        auto *label = plainLabel(caption, 12, qc(AppColors::textMuted()), box);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
    return box;
}

// The header's rounded label: a search glyph, the Strong's number and the lemma.
class DrawerTitleChip : public QWidget
{
public:
    DrawerTitleChip(std::optional<QString> strong, QString lemma, QWidget *parent)
        : QWidget(parent)
        , m_strong(std::move(strong))
        , m_lemma(std::move(lemma))
    {
        setObjectName(QStringLiteral("WordStudyDrawerTitle"));
        // The chip takes the width the Cancel button leaves in the header, while its height stays
        // at the 36 of the size hint.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The text is painted, not held in a label, so the name is set by hand. Trimming removes
        // the joining space when the number or the lemma is missing: "G25" with no lemma stays
        // "G25".
        setAccessibleName(QStringList{m_strong.value_or(QString()), m_lemma}.join(QLatin1Char(' ')).trimmed());
    }
    QSize sizeHint() const override { return QSize(200, 36); }
    QSize minimumSizeHint() const override { return QSize(60, 36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the one-pixel outline on the pixels and keeps it inside the
        // widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(qc(AppColors::border()), 1));
        painter.setBrush(qc(AppColors::surfaceLight()));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // x is the running left edge. The glyph starts at 12, the next item at 12 + 16 + 8 = 36,
        // and the lemma moves further right by the number's width plus 8, or stays at 36 when
        // there is no number.
        double x = 12;
        MaterialIcons::paint(painter, QRectF(x, (height() - 16) / 2.0, 16, 16), QStringLiteral("search"), qc(AppColors::textMuted()), 16);
        x += 16 + 8;
        if (m_strong) {
            const QFont font = cardFont(13, 700);
            painter.setFont(font);
            painter.setPen(qc(AppColors::text()));
            const QFontMetricsF metrics(font);
            // Drawing at a point places the baseline, not the top, hence the added ascent. In a
            // chip 36 high, a font of height 16 and ascent 13 has its baseline at 10 + 13 = 23.
            painter.drawText(QPointF(x, (height() - metrics.height()) / 2 + metrics.ascent()), *m_strong);
            x += metrics.horizontalAdvance(*m_strong) + 8;
        }
        if (!m_lemma.isEmpty()) {
            const QFont font = cardFont(14, 400);
            const QFontMetricsF metrics(font);
            painter.setFont(font);
            painter.setPen(qc(AppColors::textSecondary()));
            // The lemma gets the space left after x, less 12 at the right end: 200 wide with x at
            // 70 leaves 118. The lower bound of 0 covers a narrow chip, where the number may
            // already reach past that end.
            painter.drawText(QPointF(x, (height() - metrics.height()) / 2 + metrics.ascent()),
                metrics.elidedText(m_lemma, Qt::ElideRight, std::max(0.0, width() - x - 12)));
        }
    }

private:
    std::optional<QString> m_strong;
    QString m_lemma;
};

} // namespace

// ---- card ------------------------------------------------------------------------------

WordStudyVerseCard::WordStudyVerseCard(WordStudyOccurrence occurrence, std::function<void()> onTap, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(400), parent)
    , m_occurrence(std::move(occurrence))
    , m_onTap(std::move(onTap))
{
    // Qt's layouts ask a widget without a layout of its own for heightForWidth only when its size
    // policy says so. Without the flag the card would not grow as its text wraps.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    // Lets Tab as well as a click focus the card, which keyPressEvent and the focus ring depend
    // on.
    setFocusPolicy(Qt::StrongFocus);
    // The reference and the text are painted and have no child labels, so assistive tools get them
    // from this name.
    setAccessibleName(reference() + QStringLiteral(", ") + m_occurrence.text);
}

// Gives the form "John 3:16". The painted heading and the accessible name both use it.
QString WordStudyVerseCard::reference() const
{
    return m_occurrence.bookName + QLatin1Char(' ') + QString::number(m_occurrence.chapter) + QLatin1Char(':')
        + QString::number(m_occurrence.verse);
}

QStringList WordStudyVerseCard::highlightedWords() const
{
    // Runs the same split as layoutVerse, so the words match what is drawn extra-bold. They are
    // not deduplicated: two highlighted spans with the same word give two entries.
    QStringList words;
    for (const HighlightSpan &span : highlightSpans(m_occurrence.renderings, m_occurrence.text)) {
        if (span.highlighted) {
            words.append(m_occurrence.text.mid(span.start, span.length));
        }
    }
    return words;
}

int WordStudyVerseCard::heightForWidth(int width) const
{
    QTextLayout layout;
    // The sum below follows paintEvent from top to bottom: padding, reference line, gap, text,
    // padding. With a reference line of 16 and a text of 43.2 it is 28 + 16 + 6 + 43.2 = 93.2,
    // rounded up to 94 so that the last line is not cut.
    const double text = layoutVerse(layout, m_occurrence, width - 2 * kCardPad);
    return int(std::ceil(2 * kCardPad + QFontMetricsF(cardFont(13, 600)).height() + kDrawerReferenceGap + text));
}

void WordStudyVerseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    CardDecoration decoration = gradientCardDecoration(kDrawerCardRadius, std::nullopt, false);
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration);
    const QFont referenceFont = cardFont(13, 600);
    const QFontMetricsF metrics(referenceFont);
    painter.setFont(referenceFont);
    painter.setPen(qc(AppColors::primary()));
    painter.drawText(QPointF(kCardPad, kCardPad + metrics.ascent()), reference());
    QTextLayout layout;
    layoutVerse(layout, m_occurrence, width() - 2 * kCardPad);
    // The text starts below the padding, the reference line and the gap, the same offsets
    // heightForWidth adds up.
    layout.draw(&painter, QPointF(kCardPad, kCardPad + metrics.height() + kDrawerReferenceGap));
    // Painted last so that the ring lies over the card. The inset of 1 keeps the two-pixel pen
    // inside the widget, and the cleared brush keeps the shape from filling over the text.
    if (hasFocus()) {
        painter.setPen(QPen(qc(AppColors::primary()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kDrawerCardRadius, kDrawerCardRadius);
    }
}

void WordStudyVerseCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release and only while the pointer is still over the card, so dragging off it
    // cancels the tap. Other buttons, and a card without a callback, fall through to the base
    // class.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        // The callback can close the drawer this card sits in, so the handler returns right after
        // it.
        runGuarded(m_onTap, QStringLiteral("WordStudyVerseCard"));
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void WordStudyVerseCard::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter are separate keys in Qt. Other keys go to the base class,
    // which ignores them so that they travel on to the parent widgets.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        runGuarded(m_onTap, QStringLiteral("WordStudyVerseCard"));
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- content ---------------------------------------------------------------------------

WordStudyVersesDrawerContent::WordStudyVersesDrawerContent(
    WordStudyResult result, QString translationId, WordStudyVersesDrawerDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_model(new WordStudyVersesDrawerModel(std::move(result), std::move(translationId), m_deps.reads, this))
{
    // m_deps is declared before m_model, so the model takes its reads from the stored member,
    // after the argument has been moved from. The filled background hides the reader behind the
    // drawer.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qc(AppColors::surface()));
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    const WordStudyResult &shown = m_model->result();
    // A missing entry and a missing lemma both end as an empty string, which the chip leaves out.
    const QString lemma = shown.lexiconEntry ? shown.lexiconEntry->lemma.value_or(QString()).trimmed() : QString();
    // Shown as the trail and the lexicon show it ("G25"), whatever the data stores.
    std::optional<QString> strong;
    if (shown.strongNumber) {
        strong = LexiconExplorerService::displayStrong(*shown.strongNumber);
    }
    header->addWidget(new DrawerTitleChip(strong, lemma, this), 1);
    auto *cancel = new QToolButton(this);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setAutoRaise(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(cardFont(14, 600));
    QPalette cancelPalette = cancel->palette();
    cancelPalette.setColor(QPalette::ButtonText, qc(AppColors::primary()));
    cancel->setPalette(cancelPalette);
    // The button just asks. Whoever shows the content connects to closeRequested and takes the
    // popup down, so Cancel and a tapped verse close by the same path.
    connect(cancel, &QToolButton::clicked, this, [this] { Q_EMIT closeRequested(); });
    header->addWidget(cancel);
    column->addLayout(header);

    m_count = plainLabel(QString(), 13, qc(AppColors::textMuted()), this);
    column->addWidget(m_count);

    m_scroll = plainScrollArea(this);
    m_column = new QWidget;
    m_column->setAutoFillBackground(false);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 4, 0, 24);
    m_columnLayout->setSpacing(10);
    // The column was created without a parent, and the scroll area takes ownership of it here. Its
    // layout is already set, as QScrollArea needs for sizing it.
    m_scroll->setWidget(m_column);
    column->addWidget(m_scroll, 1);

    QScrollBar *bar = m_scroll->verticalScrollBar();
    // The maximum goes along with the value so that the model can tell how near the end the list
    // is.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { m_model->onScroll(value, bar->maximum()); });
    connect(m_model, &WordStudyVersesDrawerModel::changed, this, [this] { rebuild(); });
    // rebuild() keeps the scroll position, so a move back to the top needs this signal of its own.
    connect(m_model, &WordStudyVersesDrawerModel::jumpToTop, this, [this] { m_scroll->verticalScrollBar()->setValue(0); });
    // Started last: a change reported at once would run rebuild(), which needs the connections,
    // the count label and the column layout in place.
    m_model->start();
}

WordStudyVersesDrawerContent::~WordStudyVersesDrawerContent()
{
    // Covers a drawer destroyed without a close request. The model is a child of this widget and
    // still exists here. On the usual path close() has already been called, so it must tolerate
    // repeated calls.
    m_model->close();
}

void WordStudyVersesDrawerContent::closeDrawer()
{
    // Runs before the popup starts to close, so answers that arrive while the drawer slides out
    // have no effect.
    m_model->close();
}

QString WordStudyVersesDrawerContent::countLine() const
{
    // Read back from the label, so it is the line of the last rebuild, which may be behind the
    // model.
    return m_count->text();
}

QList<WordStudyVerseCard *> WordStudyVersesDrawerContent::cards() const
{
    QList<WordStudyVerseCard *> shown;
    // The pointers turn null when Qt deletes a card, and those entries are left out.
    for (const QPointer<WordStudyVerseCard> &card : m_cards) {
        if (card) {
            shown.append(card);
        }
    }
    return shown;
}

void WordStudyVersesDrawerContent::rebuild()
{
    m_count->setText(m_model->countLine());
    // Read before the column is emptied, because the bar's range, and with it the value, can
    // shrink once the content is gone.
    const int keep = m_scroll->verticalScrollBar()->value();
    m_cards.clear();
    // The old widgets are deleted later, not here: the change may come from a tap inside one of
    // them, on a division or a book, whose handler is still running.
    clearLayoutLater(m_columnLayout);
    WordStudyVersesDrawerModel &model = *m_model;
    // Counts and verses arrive independently, so the loading card can stand above a list of verses
    // that is already filled.
    if (!model.counts()) {
        m_columnLayout->addWidget(distributionLoadingCard(m_column));
    } else {
        const CanonDistribution distribution = model.distribution();
        CanonDistributionCard::Options options;
        options.distribution = distribution;
        options.selectedDivision = model.selectedDivision();
        options.selectedBookId = model.bookFilter();
        // The cards' callbacks hold a guarded pointer, so a tap that comes after the model is gone
        // does nothing.
        QPointer<WordStudyVersesDrawerModel> guard(m_model);
        options.onDivision = [guard](BibleCanonDivision division) {
            if (guard) {
                guard->tapDivision(division);
            }
        };
        options.onClear = [guard] {
            if (guard) {
                guard->clearFilter();
            }
        };
        m_columnLayout->addWidget(new CanonDistributionCard(options, m_column));
        // The books appear while a division is selected, with counts taken from the same
        // distribution as the card above.
        if (model.selectedDivision()) {
            CanonDivisionBooksCard::Options books;
            books.division = *model.selectedDivision();
            books.counts = distribution.booksOf(*model.selectedDivision());
            books.displayNames = model.bookNames();
            books.selectedBookId = model.bookFilter();
            books.onBook = [guard](const QString &bookId) {
                if (guard) {
                    guard->tapBook(bookId);
                }
            };
            m_columnLayout->addWidget(new CanonDivisionBooksCard(books, m_column));
        }
    }
    m_columnLayout->addWidget(plainLabel(QStringLiteral("Verses"), 13, qc(AppColors::text()), m_column, 600));
    if (model.isLoading()) {
        m_columnLayout->addWidget(centredSpinner(28, QStringLiteral("Loading verses…"), m_column));
    } else {
        const QList<WordStudyOccurrence> visible = model.visible();
        if (visible.isEmpty()) {
            m_columnLayout->addWidget(plainLabel(WordStudyVersesDrawerModel::emptyText(), 12, qc(AppColors::textMuted()), m_column));
        }
        QPointer<WordStudyVersesDrawerContent> self(this);
        // Each callback copies its occurrence, since the list is local to this call and the cards
        // live on after it.
        for (const WordStudyOccurrence &occurrence : visible) {
            auto *card = new WordStudyVerseCard(
                occurrence,
                [self, occurrence] {
                    if (self) {
                        self->openVerse(occurrence);
                    }
                },
                m_column);
            m_cards.append(card);
            m_columnLayout->addWidget(card);
        }
        // The spinner marks that another page can follow as the list nears its end. Once nothing
        // remains, the closing line takes its place, unless it is empty.
        if (model.moreRemain()) {
            m_columnLayout->addWidget(centredSpinner(20, QString(), m_column));
        } else if (const QString closing = model.closingLine(); !closing.isEmpty()) {
            auto *label = plainLabel(closing, 12, qc(AppColors::textMuted()), m_column);
            label->setAlignment(Qt::AlignHCenter);
            m_columnLayout->addWidget(label);
        }
    }
    // Takes up the spare height, so a short list stays at the top and its cards are not spread
    // out.
    m_columnLayout->addStretch(1);
    // Puts the reader back where they were when a page was added. The bar limits the value to the
    // range it has at this moment, and a changed value goes through onScroll again.
    m_scroll->verticalScrollBar()->setValue(keep);
}

void WordStudyVersesDrawerContent::openVerse(const WordStudyOccurrence &occurrence)
{
    const WordStudyResult result = m_model->result();
    const std::optional<QString> filter = m_model->bookFilter();
    const QString translationId = m_model->translationId();
    // The reader's origin word is optional: without a callback the trail starts with none.
    const std::optional<WordStudyTrailOrigin> origin = m_deps.origin ? m_deps.origin() : std::nullopt;
    WordStudyTrailStart start = wordStudyTrailFor(filter, result, occurrence, origin, m_deps.reads.withDefaults().ensureFullOccurrences,
        [](const QString &bookId) { return BibleCanon::instance().nameOf(bookId); });
    ConcordanceTrailStore *trail = m_deps.trail ? m_deps.trail : &AppStores::instance().trail();
    trail->start(start.trail, start.verses, start.startIndex, start.loader);
    // Everything below may delete this drawer: copy what is still needed first.
    const WordStudyVersesDrawerDeps deps = m_deps;
    m_model->close();
    // The connected handler closes the popup, so neither m_deps nor m_model is used past this
    // line. The callbacks and the translation come from the local copies.
    Q_EMIT closeRequested();
    if (deps.closeWordStudyChrome) {
        deps.closeWordStudyChrome();
    }
    if (deps.navigate) {
        // Navigation comes last, after the trail is stored and the word-study chrome is closed.
        // The flash query is appended to the location so that the verse is marked on arrival.
        deps.navigate(wordStudyVerseLocation(occurrence, translationId) + verseLandingFlashQuery());
    }
}

// ---- opening ---------------------------------------------------------------------------

double wordStudyVersesDrawerWidth(double windowWidth)
{
    // A window 400 wide gets a drawer of 344, which leaves 56 of the reader uncovered. One 1000
    // wide gets 480 and leaves 520.
    return windowWidth >= 600 ? 480.0 : 0.86 * windowWidth;
}

Task<> showWordStudyVersesDrawer(QWidget *context, WordStudyResult full, QString translationId, WordStudyVersesDrawerDeps deps)
{
    // Without a context or a navigator nothing is shown and the task completes at once.
    Navigator *navigator = context ? popupNavigator(context) : nullptr;
    if (!navigator) {
        co_return;
    }
    PopupRoute::Options options = modalPopupOptions(std::chrono::milliseconds(kDrawerTransitionMs));
    options.barrierLabel = QStringLiteral("Close verses");
    auto *route = new PopupRoute(
        [full, translationId, deps](PopupRoute &) {
            auto *content = new WordStudyVersesDrawerContent(full, translationId, deps);
            // The content is also the connection's context object, so the connection ends with it.
            // The model is closed before the popup, which stops late answers from rebuilding a
            // drawer that is sliding out.
            QObject::connect(content, &WordStudyVersesDrawerContent::closeRequested, content, [content] {
                content->closeDrawer();
                closePopup(content);
            });
            return content;
        },
        withMotion(options));
    // Set before the push, so the route has its placement from the start.
    route->setPlacement([](PopupRoute &popup, QWidget *content, const QSize &area) {
        // A route without an animation counts as fully open.
        const double value = popup.animation() ? popup.animation()->value() : 1.0;
        const double shown = Curves::easeOutCubic().transform(std::clamp(value, 0.0, 1.0));
        const int width = int(std::lround(wordStudyVersesDrawerWidth(area.width())));
        // At 0 the drawer lies just past the right edge, at 1 it is flush with it. In an area 1000
        // wide with a drawer of 480, x runs from 1000 through 760 at half way to 520.
        const int x = int(std::lround(area.width() - width * shown));
        content->setGeometry(x, 0, width, area.height());
    });
    navigator->push(route);
    // Suspends until the route is popped, so a caller can await the closing of the drawer.
    co_await awaitPopup<bool>(route);
}
