/*
 * Builds the closing page of a trivia round, once and in the constructor, from a set of inputs.
 * The presentation is derived from the inputs and the colours from the presentation; header and
 * actions then take their colours from that one set. The two blocks are placed inside a scroll
 * area, in an arrangement that depends on whether a scene presentation applies. Optional callbacks
 * decide which buttons exist, and a tap runs the callback handed in by the owner.
 */
#include "features/paths/presentation/widgets/trivia_complete_view.h"

#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/quiz_complete_buttons.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/centred_plain_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Paints one named icon at a fixed 60 px; name and colour are copied in, so a different icon needs
// a new widget.
class CompleteIcon : public QWidget
{
public:
    CompleteIcon(const QString &name, Color color, QWidget *parent)
        : QWidget(parent)
        , m_name(name)
        , m_color(color)
    {
        setFixedSize(60, 60);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, rect(), m_name, toQColor(m_color), 60);
    }

private:
    QString m_name;
    Color m_color;
};

} // namespace

// The initialisers depend on the order in which the members are declared: inputs is moved into
// m_inputs first, m_presentation reads m_inputs, and m_colors reads both. Reordering the fields in
// the class would make them read members that are not yet set.
TriviaCompleteView::TriviaCompleteView(TriviaCompleteViewInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_presentation(triviaCompletePresentation(m_inputs.completion.has_value(), m_inputs.foreground, AppColors::isDark()))
    , m_colors(TriviaCompleteColors::of(m_presentation, m_inputs.foreground, AppColors::current()))
{
    // Read once here; the texts built below keep this language for the life of the view.
    const StudyLanguage language = StudyLanguageScope::of(parent ? parent : this);
    const bool scene = m_presentation != TriviaCompletePresentation::plain;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QScrollArea *area = plainScrollArea(this);
    outer->addWidget(area, 1);
    auto *content = new QWidget;
    auto *centring = new QHBoxLayout(content);
    auto *columnHost = new QWidget(content);
    // The column fills the page up to this width; on a wider page the layout centres it.
    columnHost->setMaximumWidth(kQuizCompleteColumnMaxWidth);
    centring->addWidget(columnHost, 1);
    auto *column = new QVBoxLayout(columnHost);
    column->setSpacing(0);
    // Both blocks start as children of the view and move under columnHost when they are added to
    // its layout below.
    m_header = buildHeader(language);
    m_actions = buildActions(language);
    // Over a scene the single stretch between the blocks pushes them apart, header near the top
    // (12 px margin plus 18 px spacing) and actions at the bottom. Otherwise equal stretches above
    // and below hold the two together in the middle, 24 px apart.
    if (scene) {
        centring->setContentsMargins(12, 12, 12, 8);
        column->setContentsMargins(0, 0, 0, 0);
        column->addSpacing(18);
        column->addWidget(m_header);
        column->addStretch(1);
        column->addWidget(m_actions);
    } else {
        centring->setContentsMargins(20, 16, 20, 16);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        column->addWidget(m_header);
        column->addSpacing(24);
        column->addWidget(m_actions);
        column->addStretch(1);
    }
    setPlainScrollContent(area, content);

    // The strip goes into the outer layout and not into the scrolled content, so it stays at the
    // bottom while the page scrolls. Without the callback no strip is made, the scroll area takes
    // the full height and m_rate stays null.
    if (m_inputs.onRate) {
        // The rate strip under the presentation, 40 px high.
        auto *strip = new QWidget(this);
        strip->setFixedHeight(40);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        m_rate = new QuietLinkButton(triviaCompleteTexts(language).rate, m_colors.quietLink, m_colors.quietShadow, m_inputs.onRate, strip,
            QFont::DemiBold, QStringLiteral("star_border"), m_colors.rateIcon);
        row->addWidget(m_rate, 0, Qt::AlignCenter);
        outer->addWidget(strip);
    }
}

QWidget *TriviaCompleteView::buildHeader(StudyLanguage language)
{
    auto *header = new QWidget(this);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // One flag picks both the icon and its colour: a perfect round gets the trophy in its own
    // fixed colour, another round the check in the colour of the presentation.
    const bool perfect = triviaRoundPerfect(m_inputs.correct, m_inputs.total);
    m_iconName = perfect ? QStringLiteral("emoji_events") : QStringLiteral("check_circle_outline");
    column->addWidget(new CompleteIcon(m_iconName, perfect ? TriviaCompleteColors::kTrophy : m_colors.check, header), 0, Qt::AlignHCenter);
    m_kicker = new PathsKicker(triviaCompleteKicker(m_inputs.isChapter, language), m_colors.kicker, header);
    column->addWidget(m_kicker, 0, Qt::AlignHCenter);
    m_title = centredPlainLabel(m_inputs.title, fontPx(22, QFont::Bold), m_colors.title, header);
    column->addWidget(m_title);
    m_score = centredPlainLabel(
        triviaCompleteScore(m_inputs.correct, m_inputs.total, language), fontPx(34, QFont::ExtraBold), m_colors.score, header);
    column->addWidget(m_score);
    m_judgement = centredPlainLabel(
        triviaCompleteJudgement(m_inputs.correct, m_inputs.total, m_inputs.isChapter, language), fontPx(15), m_colors.title, header);
    column->addWidget(m_judgement);
    return header;
}

QWidget *TriviaCompleteView::buildActions(StudyLanguage language)
{
    const TriviaCompleteTexts texts = triviaCompleteTexts(language);
    // Both parts are needed: a label without a callback, or a callback without a label, counts as
    // no next chapter. The primary button then runs onAgain, and its label is chosen from an empty
    // next label.
    const bool next = m_inputs.onNext && m_inputs.nextLabel;
    auto *actions = new QWidget(this);
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QuizCompleteButton::Look primary;
    primary.fill = m_colors.primaryFill;
    primary.text = m_colors.primaryText;
    primary.weight = QFont::ExtraBold;
    m_primary = new QuizCompleteButton(triviaCompletePrimaryLabel(next ? m_inputs.nextLabel : std::nullopt, m_inputs.isChapter, language),
        primary, next ? m_inputs.onNext : m_inputs.onAgain, actions);
    column->addWidget(m_primary);

    // The 10 px gap is added in here too, so a round without this button leaves no hole; m_review
    // then stays null.
    if (m_inputs.onReviewMissed) {
        QuizCompleteButton::Look review;
        review.fill = m_colors.reviewFill;
        review.border = m_colors.reviewBorder;
        review.text = m_colors.reviewText;
        review.padH = 24;
        review.padV = 12;
        column->addSpacing(10);
        m_review = new QuizCompleteButton(texts.reviewMissed, review, m_inputs.onReviewMissed, actions);
        column->addWidget(m_review);
    }

    column->addSpacing(4);
    auto *quietRow = new QHBoxLayout;
    quietRow->setSpacing(0);
    quietRow->addStretch(1);
    // Appends to m_quiet and to the row together, so the list keeps the order on screen. The links
    // get actions as their parent explicitly, because quietRow belongs to no widget until it is
    // added to the column.
    const auto addQuiet = [&](const QString &label, Color color, std::function<void()> onTap) {
        auto *link = new QuietLinkButton(label, color, m_colors.quietShadow, std::move(onTap), actions);
        m_quiet.append(link);
        quietRow->addWidget(link);
    };
    // Play again is offered here when the primary button leads to the next chapter, giving three
    // entries: play again, separator, done. Without a next chapter the primary button already runs
    // onAgain, so the row holds done alone.
    if (next) {
        addQuiet(texts.playAgain, m_colors.quietLink, m_inputs.onAgain);
        addQuiet(QStringLiteral("·"), m_colors.separator, {});
    }
    addQuiet(texts.done, m_colors.quietLink, m_inputs.onDone);
    quietRow->addStretch(1);
    column->addLayout(quietRow);
    return actions;
}
