/*
 * Shows one trivia question and turns taps or key presses on its option rows into calls to the
 * caller's onPick. The view never changes the pick itself: the caller answers through setInputs,
 * which runs refreshLooks for texts, colours and rows, then rebuildAnswers for the keyword card
 * and answer panel. That order matters, because the card and panel are inserted at a position
 * counted from the rows. When the view does its own scrolling, a single answers column moves
 * between the one-column layout and the bottom fold pane, whichever is shown.
 */
#include "features/paths/presentation/widgets/trivia_question_view.h"

#include "shared/widgets/duo_fold_split.h"
#include "shared/widgets/feature_views/living_scene_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

constexpr double kOptionBorder = 1.5;
constexpr double kOptionRadius = 12;
constexpr int kOptionPadX = 14;
constexpr int kOptionPadY = 13;
constexpr int kOptionGap = 10;
constexpr int kChipPadX = 8;
constexpr int kChipPadY = 3;
constexpr int kChipGap = 8;
constexpr int kPaneMinHeight = 160;

QFont triviaOptionFont()
{
    return fontPx(15, QFont::Medium);
}

QFont triviaChipFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

QFont triviaSourceFont()
{
    return fontPx(13, QFont::DemiBold);
}

// The content follows the viewport's width and the horizontal bar is off, so long text has to wrap
// instead of scrolling sideways.
QScrollArea *triviaScrollColumn(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // QScrollArea::setWidget switches the content's background fill on, so the fills are turned
    // off after it; done earlier, the content would again paint over what lies behind the view.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    return scroll;
}

// A pane of the fold split that builds its content the first time it is shown: the Linux
// desktop never splits, so these stay empty there.
class TriviaLazyPane : public QWidget
{
public:
    TriviaLazyPane(std::function<QWidget *()> build, std::function<void(QWidget *)> shown = {})
        : m_build(std::move(build))
        , m_shown(std::move(shown))
    { }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The build function is dropped after its first use, so the content is made once, while
        // the shown callback runs on every show and has to tolerate repeats. Building comes first
        // because the callback may use what the build created.
        QWidget::showEvent(event);
        if (m_build) {
            auto *layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_build());
            m_build = nullptr;
        }
        if (m_shown) {
            m_shown(this);
        }
    }

private:
    std::function<QWidget *()> m_build;
    std::function<void(QWidget *)> m_shown;
};

} // namespace

TriviaSourceLine::TriviaSourceLine(QWidget *parent)
    : QWidget(parent)
{
    // The height stays at the size hint, so a taller parent gives its spare room to other items.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TriviaSourceLine::set(const QString &chip, const QString &text, const TriviaQuestionColors &colors, TriviaDifficulty difficulty)
{
    m_chip = chip;
    m_text = text;
    m_chipInk = colors.difficultyColor(difficulty);
    m_chipFill = colors.chipFill(difficulty);
    m_textInk = colors.sourceText;
    // Both texts are painted, not held in child labels, so the accessible name is what carries
    // them to a screen reader.
    setAccessibleName(chip + QStringLiteral(", ") + text);
    updateGeometry();
    update();
}

QSize TriviaSourceLine::sizeHint() const
{
    const QFontMetricsF chip(triviaChipFont());
    const QFontMetricsF source(triviaSourceFont());
    const double width = chip.horizontalAdvance(m_chip) + 2 * kChipPadX + kChipGap + source.horizontalAdvance(m_text);
    const double height = std::max(chip.height() + 2 * kChipPadY, source.height());
    // toSize rounds to the nearest integer and could cut a fraction off: 100.4 becomes 100, and
    // the extra pixel makes it 101.
    return QSizeF(width, height).toSize() + QSize(1, 1);
}

void TriviaSourceLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF chip(triviaChipFont());
    const QRectF chipBox(
        0, (height() - chip.height() - 2 * kChipPadY) / 2, chip.horizontalAdvance(m_chip) + 2 * kChipPadX, chip.height() + 2 * kChipPadY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_chipFill));
    painter.drawRoundedRect(chipBox, 6, 6);
    painter.setFont(triviaChipFont());
    painter.setPen(toQColor(m_chipInk));
    painter.drawText(chipBox, Qt::AlignCenter | Qt::TextSingleLine, m_chip);
    painter.setFont(triviaSourceFont());
    painter.setPen(toQColor(m_textInk));
    // The text gets what the chip leaves over, and only the text is shortened with an ellipsis
    // when the line is too narrow; the chip keeps its full width.
    const QRectF textBox(chipBox.right() + kChipGap, 0, width() - chipBox.right() - kChipGap, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(triviaSourceFont()).elidedText(m_text, Qt::ElideRight, textBox.width()));
}

// The lettered text is made from m_option because the parameter has already been moved from; this
// relies on m_option being declared before m_text. Taps report the bare option, not the lettered
// text.
TriviaOptionRow::TriviaOptionRow(int index, QString option, QWidget *parent)
    : QWidget(parent)
    , m_option(std::move(option))
    , m_text(triviaOptionText(index, m_option))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(m_text);
}

// Does nothing when state, look and tappability are all unchanged, which spares a repaint on each
// rebuild by the caller. The text layout is left alone, since none of the three affects it.
void TriviaOptionRow::setLook(TriviaOptionState state, const TriviaOptionLook &look, bool tappable)
{
    if (state == m_state && look == m_look && tappable == m_tappable) {
        return;
    }
    m_state = state;
    m_look = look;
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

// Text and font are fixed for the row's life, so the width is the only key of the cached layout.
// It is const with mutable members because size queries need the height before the first paint.
void TriviaOptionRow::layOut(int width) const
{
    if (m_layout && m_laidWidth == width) {
        return;
    }
    m_laidWidth = width;
    m_layout = std::make_unique<QTextLayout>(m_text, triviaOptionFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    // A width of 320 leaves 320 - 28 = 292 for the text. Below 29 the result would be zero or
    // negative, so it is held at 1.
    const double lineWidth = std::max(1, width - 2 * kOptionPadX);
    double y = 0;
    m_layout->beginLayout();
    while (true) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout->endLayout();
    // Rounded up so that a fractional last line is not cut off.
    m_textHeight = int(std::ceil(y));
}

int TriviaOptionRow::heightForWidth(int width) const
{
    layOut(width);
    return m_textHeight + 2 * kOptionPadY;
}

// Answers for the last width laid out, or for 320 before there is one, so asking for the hint does
// not throw away a layout that is still valid.
QSize TriviaOptionRow::sizeHint() const
{
    const int width = m_laidWidth > 0 ? m_laidWidth : 320;
    return {width, heightForWidth(width)};
}

// Room for one line and the side padding only, so the row can become narrow and wrap, even inside
// a word.
QSize TriviaOptionRow::minimumSizeHint() const
{
    return {2 * kOptionPadX, QFontMetrics(triviaOptionFont()).height() + 2 * kOptionPadY};
}

void TriviaOptionRow::paintEvent(QPaintEvent *)
{
    layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so the box is pulled in by half its width, 0.75, to keep
    // the whole 1.5 stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(kOptionBorder / 2, kOptionBorder / 2, -kOptionBorder / 2, -kOptionBorder / 2);
    painter.setPen(QPen(toQColor(m_look.border), kOptionBorder));
    painter.setBrush(toQColor(m_look.fill));
    painter.drawRoundedRect(box, kOptionRadius, kOptionRadius);
    painter.setPen(toQColor(m_look.text));
    m_layout->draw(&painter, QPointF(kOptionPadX, (height() - m_textHeight) / 2.0));
}

void TriviaOptionRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed even after the pointer has left it; the
    // rectangle check lets a user slide off the row to cancel.
    if (m_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped(m_option);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TriviaOptionRow::keyPressEvent(QKeyEvent *event)
{
    if (m_tappable && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT tapped(m_option);
        return;
    }
    QWidget::keyPressEvent(event);
}

TriviaQuestionView::TriviaQuestionView(TriviaQuestionViewInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *single = buildSingle();
    if (!m_inputs.ownScrolling) {
        // Inside a view that scrolls it the card is one column at its full height, never
        // split around a fold.
        layout->addWidget(single);
        refreshLooks();
        rebuildAnswers(std::nullopt);
        return;
    }
    // The fold panes are built only when a fold shows them; the one answers column (rows,
    // card and panel) moves to whichever layout is shown, so that nothing is built twice.
    auto *top = new TriviaLazyPane([this] {
        auto *column = new QWidget;
        auto *v = new QVBoxLayout(column);
        auto *source = new TriviaSourceLine;
        source->set(m_source->chipText(), m_source->text(), colors(), m_inputs.question.difficulty);
        v->addWidget(source);
        v->addSpacing(16);
        v->addWidget(plainTextLabel(m_inputs.question.question, fontPx(24, QFont::Bold), colors().text, column, true));
        v->addStretch();
        return triviaScrollColumn(column);
    });
    // The build makes m_bottomHost before the shown callback reads it. Adding the answers column
    // to this layout takes it out of the single one, and the index check skips the move when it is
    // already here.
    auto *bottom = new TriviaLazyPane(
        [this] {
            auto *column = new QWidget;
            auto *v = new QVBoxLayout(column);
            v->setContentsMargins(0, 8, 0, 0);
            m_bottomHost = new QVBoxLayout;
            v->addLayout(m_bottomHost);
            v->addStretch();
            return triviaScrollColumn(column);
        },
        [this](QWidget *) {
            if (m_bottomHost->indexOf(m_answersColumn) < 0) {
                m_bottomHost->addWidget(m_answersColumn);
            }
        });
    auto *singleHost = new TriviaLazyPane([single] { return single; },
        [this](QWidget *) {
            // After the source line, its gap, the question and its gap.
            if (m_singleHost->indexOf(m_answersColumn) < 0) {
                // While the column is away the closing stretch sits at index 4; inserting there
                // pushes it to 5 and keeps the column above it.
                m_singleHost->insertWidget(4, m_answersColumn);
            }
            // Placing the column under its pane styles it again, and the application's
            // style sheet then gives its labels back the colours they had when first
            // styled: the question would lose the scene's ink it was given meanwhile.
            refreshLooks();
        });
    top->setMinimumHeight(kPaneMinHeight);
    bottom->setMinimumHeight(kPaneMinHeight);
    layout->addWidget(new DuoFoldSplit(singleHost, top, bottom, this));
    refreshLooks();
    rebuildAnswers(std::nullopt);
}

TriviaQuestionView::~TriviaQuestionView() = default;

// Creates the widgets and layouts that refreshLooks and rebuildAnswers fill afterwards. The gaps
// are layout items of their own, so adding or removing one shifts the index at which the answers
// column is put back.
QWidget *TriviaQuestionView::buildSingle()
{
    auto *column = new QWidget;
    m_singleHost = new QVBoxLayout(column);
    m_singleHost->setContentsMargins(0, 0, 0, 0);
    m_singleHost->setSpacing(0);
    m_source = new TriviaSourceLine(column);
    m_singleHost->addWidget(m_source);
    m_singleHost->addSpacing(12);
    m_questionLabel = plainTextLabel(m_inputs.question.question, fontPx(18, QFont::Bold), colors().text, column, true);
    m_singleHost->addWidget(m_questionLabel);
    m_singleHost->addSpacing(18);
    m_answersColumn = new QWidget(column);
    m_answers = new QVBoxLayout(m_answersColumn);
    m_answers->setContentsMargins(0, 0, 0, 0);
    m_answers->setSpacing(0);
    m_singleHost->addWidget(m_answersColumn);
    m_singleHost->addStretch();
    return m_inputs.ownScrolling ? triviaScrollColumn(column) : column;
}

bool TriviaQuestionView::answered() const
{
    return triviaQuestionAnswered(m_inputs.revealed, m_inputs.picked);
}

// Worked out anew on each call, so a changed palette or foreground takes effect at the next
// refreshLooks. The foreground is held by pointer and must live as long as the inputs that carry
// it.
TriviaQuestionColors TriviaQuestionView::colors() const
{
    return TriviaQuestionColors::of(m_inputs.foreground, AppColors::current());
}

// Uses the display order: an answer at index 1 gives B, and a missing one passes -1 on.
QString TriviaQuestionView::answerLetter() const
{
    return triviaOptionLetter(int(m_inputs.options.indexOf(m_inputs.question.answer)));
}

void TriviaQuestionView::setInputs(TriviaQuestionViewInputs inputs)
{
    const QString previousId = m_inputs.question.id;
    const QStringList previousOptions = m_inputs.options;
    m_inputs = std::move(inputs);
    // A row fixes its option and letter when constructed, so any difference, even in order, drops
    // all rows, and the empty list makes refreshLooks build new ones. Equal options keep their
    // rows, even for another question.
    if (previousOptions != m_inputs.options) {
        for (TriviaOptionRow *row : std::as_const(m_rows)) {
            delete row;
        }
        m_rows.clear();
    }
    m_questionLabel->setText(m_inputs.question.question);
    refreshLooks();
    rebuildAnswers(previousId);
}

void TriviaQuestionView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) {
        // The chip's language is the scope's above the new parent.
        refreshLooks();
    }
}

void TriviaQuestionView::refreshLooks()
{
    const TriviaQuestionColors c = colors();
    const TriviaQuestion &q = m_inputs.question;
    m_source->set(triviaDifficultyLabel(q.difficulty, StudyLanguageScope::of(this)).toUpper(),
        m_inputs.bookName + QLatin1Char(' ') + QString::number(q.chapter), c, q.difficulty);
    setTextColor(m_questionLabel, c.text);

    if (m_rows.isEmpty()) {
        for (int i = 0; i < m_inputs.options.size(); ++i) {
            auto *row = new TriviaOptionRow(i, m_inputs.options[i]);
            // The callback is looked up at the time of the tap, so one replaced through setInputs
            // works without connecting again.
            connect(row, &TriviaOptionRow::tapped, this, [this](const QString &option) {
                if (m_inputs.onPick) {
                    m_inputs.onPick(option);
                }
            });
            // Each row takes an even index and its gap the next one: row 0 at 0 and 1, row 1 at 2
            // and 3. Inserting by index keeps rows above a card or panel that is already in the
            // column.
            m_answers->insertWidget(int(m_rows.size()) * 2, row);
            m_answers->insertSpacing(int(m_rows.size()) * 2 + 1, kOptionGap);
            m_rows.append(row);
        }
    }
    const bool isAnswered = answered();
    for (TriviaOptionRow *row : std::as_const(m_rows)) {
        const TriviaOptionState state = triviaOptionState(row->option(), q.answer, m_inputs.picked, isAnswered);
        row->setLook(state, c.look(state), !isAnswered);
    }
}

// Needs the rows in place. With no previous id nothing counts as the same question. A card or
// panel that is kept retains the values it was built with.
void TriviaQuestionView::rebuildAnswers(const std::optional<QString> &previousId)
{
    const TriviaQuestion &q = m_inputs.question;
    const bool sameQuestion = previousId && *previousId == q.id;
    const bool isAnswered = answered();
    // An absent pick never equals the answer, so a question revealed without a pick counts as not
    // correct.
    const bool correct = m_inputs.picked == q.answer;

    const bool wantCard = isAnswered && m_inputs.keyword;
    // Deleting the card clears its QPointer, so the test further down sees none and can build one
    // for the new question.
    if (m_card && (!wantCard || !sameQuestion)) {
        delete m_card;
    }
    // Four options fill indexes 0 to 7 with rows and gaps, so the card goes to 8.
    const int afterRows = int(m_rows.size()) * 2;
    if (wantCard && !m_card) {
        m_card = ViewFactory<KeywordRevealView>::make(*m_inputs.keyword, m_inputs.keywordReference.value_or(QString()), correct,
            answerLetter(), m_inputs.foreground != nullptr, m_inputs.ticker);
        // The factory may return nothing; the question then shows without a card.
        if (m_card) {
            m_card->setObjectName(q.id + QStringLiteral("#keyword"));
            m_answers->insertWidget(afterRows, m_card);
        }
    }

    const bool wantPanel = isAnswered && m_inputs.showAnswerPanel;
    if (m_panel && (!wantPanel || !sameQuestion)) {
        delete m_panel;
    }
    if (wantPanel && !m_panel) {
        m_panel = new TriviaAnswerPanel(correct, q.answer, q.explanation, q.reference(m_inputs.bookName), m_inputs.loadVerses);
        m_panel->setObjectName(q.id);
        // The panel follows the card: with four options it goes to 9, or to 8 when there is no
        // card.
        m_answers->insertWidget(afterRows + (m_card ? 1 : 0), m_panel);
    }
}
