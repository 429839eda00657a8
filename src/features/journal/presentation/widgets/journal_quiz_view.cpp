/*
 * Shows an entry's quiz as a playable round, or a message with an optional button that has one
 * written. JournalQuizView decodes the quiz stored in the entry and puts either a
 * JournalQuizPlayer or the message in its body. The player keeps the round in m_state; pick, next
 * and retake change that state and then rebuild the whole body from it, so the widgets hold no
 * progress of their own. _generate drafts a quiz through the ingest service, writes it to the
 * store and rebuilds the view, which then finds a quiz to play.
 */
#include "features/journal/presentation/widgets/journal_quiz_view.h"

#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_entry_page_views.h"
#include "shared/platform/haptics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/duo_fold_split.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kLeastPaneHeight = 160;

QString quizCss(Color color)
{
    // HexArgb keeps the alpha channel, which the panel's 8 % background tint needs; the plain
    // colour name would drop it.
    return toQColor(color).name(QColor::HexArgb);
}

QLabel *quizCentredLabel(const QString &text, double px, Color color, QWidget *parent, int weight = 400)
{
    QLabel *label = plainLabel(text, px, toQColor(color), parent, weight);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

// ---- JournalQuizTile ----

JournalQuizTile::JournalQuizTile(const QString &text, Color ink, Color border, bool takesTaps, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_border(border)
    , m_takesTaps(takesTaps)
{
    setObjectName(QStringLiteral("JournalQuizTile"));
    setAccessibleName(text);
    // A tile that takes no taps also leaves the tab order and shows the ordinary cursor, so it
    // does not look active.
    setFocusPolicy(takesTaps ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(takesTaps ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto *inside = new QHBoxLayout(this);
    inside->setContentsMargins(14, 12, 14, 12);
    // Backend text: plain, never markup.
    QLabel *label = plainLabel(text, 15, toQColor(ink), this, 500);
    // Lets presses on the text fall through to the tile, which handles the mouse itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(label);
}

// Mouse and keyboard both come through here, so this one test silences an answered tile for
// either.
void JournalQuizTile::click()
{
    if (m_takesTaps) {
        Q_EMIT clicked();
    }
}

void JournalQuizTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(m_border), 1.5));
    painter.setBrush(toQColor(AppColors::surface()));
    // Inset by 0.75, half the pen's width of 1.5, so the border is not cut off at the widget's
    // edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
}

void JournalQuizTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tile does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        click();
    }
}

void JournalQuizTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    // Other keys go to the base class, so that the parents still get a chance to handle them.
    QWidget::keyPressEvent(event);
}

// ---- JournalQuizWhyPanel ----

JournalQuizWhyPanel::JournalQuizWhyPanel(const JournalQuizQuestion &question, bool right, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalQuizWhyPanel"));
    // A QWidget subclass paints a style sheet's background and border only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground);
    const Color tone = Color::argb(right ? kRight : kWrong);
    // The rule names the panel's object name; without that selector the labels inside would get
    // the border and tint as well.
    setStyleSheet(QStringLiteral("#JournalQuizWhyPanel { border: 1.5px solid %1; border-radius: 14px; background: %2; }")
                      .arg(quizCss(tone), quizCss(tone.withOpacity(0.08))));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new MaterialGlyph(right ? QStringLiteral("check_circle") : QStringLiteral("cancel"), tone, 20, this));
    m_verdict = plainLabel(right ? QStringLiteral("Correct") : QStringLiteral("Not quite"), 15, toQColor(tone), this, 700);
    head->addWidget(m_verdict, 1);
    column->addLayout(head);
    // An empty explanation or reference adds no row, and so no stray spacing either.
    if (!question.explanation.isEmpty()) {
        column->addWidget(plainLabel(question.explanation, 14, toQColor(AppColors::text()), this));
    }
    if (!question.ref.isEmpty()) {
        column->addWidget(plainLabel(question.ref, 14, toQColor(AppColors::primary()), this, 700));
    }
}

// ---- JournalQuizResults ----

JournalQuizResults::JournalQuizResults(int score, int questions, std::function<void()> onRetake, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalQuizResults"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    // This stretch and the one at the end share the spare height equally, which centres the
    // results vertically.
    column->addStretch(1);
    m_score = quizCentredLabel(QStringLiteral("%1 / %2").arg(score).arg(questions), 44, AppColors::text(), this, 800);
    column->addWidget(m_score);
    m_verdict = quizCentredLabel(journalQuizVerdict(score, questions), 16, AppColors::textSecondary(), this);
    column->addWidget(m_verdict);
    m_retake = journalPageButton(kJournalQuizRetakeText, true, std::move(onRetake), this);
    column->addWidget(m_retake, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// ---- JournalQuizPlayer ----

JournalQuizPlayer::JournalQuizPlayer(JournalQuiz quiz, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(quiz))
    , m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("JournalQuizPlayer"));
    m_root->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// `place` is the position on screen, not the option's index in the question. A pick that the state
// refuses, or one after the last question, gives neither haptic feedback nor a rebuild.
void JournalQuizPlayer::pick(int place)
{
    if (m_state.finished() || !m_state.pick(place)) {
        return;
    }
    Haptics::selectionClick();
    rebuild();
}

void JournalQuizPlayer::next()
{
    // A question cannot be skipped: without a pick the call has no effect.
    if (!m_state.picked()) {
        return;
    }
    m_state.next();
    rebuild();
}

void JournalQuizPlayer::retake()
{
    m_state.retake();
    rebuild();
}

// Builds the page for the current question and fills m_header, m_tiles and, once answered, m_why
// and m_next. rebuild must have cleared these first, since the tiles are appended to the list. The
// widget returned has no parent yet; the caller hands it to the split.
QWidget *JournalQuizPlayer::questionColumn()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(20, 12, 20, 16);
    layout->setSpacing(12);
    m_header = plainLabel(m_state.header(), 13, toQColor(AppColors::textSecondary()), column, 600);
    layout->addWidget(m_header);

    QScrollArea *scroll = plainScrollArea(column);
    auto *content = new QWidget;
    auto *items = new QVBoxLayout(content);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(10);
    // Backend text: shown as plain text, never as markup.
    items->addWidget(plainLabel(m_state.question().question, 19, toQColor(AppColors::text()), content, 700));
    const JournalQuizQuestion &question = m_state.question();
    const std::optional<int> picked = m_state.picked();
    const Color right = Color::argb(JournalQuizWhyPanel::kRight);
    const Color wrong = Color::argb(JournalQuizWhyPanel::kWrong);
    for (int place = 0; place < m_state.shownOrder().size(); ++place) {
        // Translates the screen position to the option's index. With a shown order of 2, 0, 1 and
        // an answer of 0, the tile at place 1 is the right one. Colours compare the index, while
        // the tap passes on the place.
        const int option = m_state.shownOrder().at(place);
        Color ink = AppColors::text();
        Color border = AppColors::border();
        // The answer is tested first, so a right pick gets only the right colour. After a wrong
        // pick two tiles are coloured: the answer as right and the picked one as wrong.
        if (picked && option == question.answer) {
            ink = border = right;
        } else if (picked && option == *picked) {
            ink = border = wrong;
        }
        // Once something is picked the new tiles take no taps, so the answer cannot be changed.
        auto *tile = new JournalQuizTile(m_state.tileText(place), ink, border, !picked, content);
        connect(tile, &JournalQuizTile::clicked, this, [this, place] { pick(place); });
        m_tiles.append(tile);
        items->addWidget(tile);
    }
    if (picked) {
        m_why = new JournalQuizWhyPanel(question, m_state.pickedRight(), content);
        items->addWidget(m_why);
    }
    items->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    // Sits below the scroll area instead of in it, so the button stays visible however long the
    // explanation is.
    if (picked) {
        m_next = journalPageButton(
            m_state.nextText(), true, [this] { next(); }, column);
        m_next->setMinimumHeight(46);
        layout->addWidget(m_next);
    }
    return column;
}

void JournalQuizPlayer::rebuild()
{
    // A rebuild is often started by a tile or button inside the old body, whose signal is still
    // being delivered. Deleting that body at once would destroy the sender in the middle of its
    // own call, so it is hidden now and deleted later by the event loop.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the old body and would dangle once it is deleted. Those the new page does
    // not set stay null.
    m_header = nullptr;
    m_tiles.clear();
    m_why = nullptr;
    m_next = nullptr;
    m_results = nullptr;
    if (m_state.finished()) {
        m_results = new JournalQuizResults(
            m_state.score(), int(m_state.quiz().questions.size()), [this] { retake(); }, this);
        m_body = m_results;
    } else {
        // A window on this desktop has no fold, so the split always shows the one column;
        // its pane views stay empty.
        m_body = new DuoFoldSplit(questionColumn(), new QWidget, new QWidget, this);
        // Keeps the question page from being squeezed below 160 px when the space is short.
        m_body->setMinimumHeight(kLeastPaneHeight);
    }
    m_root->addWidget(m_body);
}

// ---- JournalQuizView ----

JournalQuizView::JournalQuizView(JournalStore &store, JournalEntry entry, JournalIngestService *service, QWidget *parent)
    : QWidget(parent)
    , m_store(&store)
    , m_entry(std::move(entry))
    , m_service(service)
    , m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("JournalQuizView"));
    m_root->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void JournalQuizView::setEntry(JournalEntry entry)
{
    m_entry = std::move(entry);
    rebuild();
}

// Chooses the body from the entry as it is now: a player if its quiz decodes, otherwise the
// message for the current tab state. It runs after each change of entry and at both ends of a
// generation.
void JournalQuizView::rebuild()
{
    const std::optional<JournalQuiz> quiz = JournalQuiz::decode(m_entry.quiz);
    const QString key = journalQuizPlayerKey(m_entry.id);
    // Compares the quiz by content as well as the key. An update that changes only other parts of
    // the entry keeps the player with its score, while a new quiz for the same entry starts a new
    // round.
    if (quiz && m_player && key == m_playerKey && quiz == m_playerQuiz) {
        // The same entry and quiz: the round under way goes on.
        return;
    }
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_player = nullptr;
    m_title = nullptr;
    m_errorLabel = nullptr;
    m_generate = nullptr;
    if (quiz) {
        m_player = new JournalQuizPlayer(*quiz, this);
        m_playerKey = key;
        m_playerQuiz = quiz;
        m_body = m_player;
        m_root->addWidget(m_body);
        return;
    }
    // Forgets the last player, so that a quiz arriving later is not taken for one already on show.
    m_playerKey.clear();
    m_playerQuiz.reset();
    const JournalQuizTabState tab = state();
    const JournalQuizTabMessage message = journalQuizTabMessage(tab);
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(12);
    column->addStretch(1);
    if (tab == JournalQuizTabState::generating) {
        column->addWidget(new CircularProgress(36, 3, body), 0, Qt::AlignHCenter);
    } else {
        column->addWidget(new MaterialGlyph(message.icon, AppColors::textMuted(), 48, body), 0, Qt::AlignHCenter);
    }
    m_title = quizCentredLabel(message.title, 18, AppColors::text(), body, 700);
    column->addWidget(m_title);
    column->addWidget(quizCentredLabel(message.body, 14, AppColors::textSecondary(), body));
    if (!m_error.isEmpty()) {
        m_errorLabel = quizCentredLabel(m_error, 13, Color::argb(kErrorColor), body);
        m_errorLabel->setObjectName(QStringLiteral("JournalQuizError"));
        column->addWidget(m_errorLabel);
    }
    // Without an action text there is no button, and m_generate stays null.
    if (!message.action.isEmpty()) {
        m_generate = journalPageButton(
            message.action, true, [this] { fireAndForget(_generate(), QStringLiteral("[JournalQuizView] generate")); }, body);
        column->addWidget(m_generate, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    m_body = body;
    m_root->addWidget(m_body);
}

// Has a quiz written for the entry and stores it. The view may be destroyed, or given another
// entry, during either await, so the steps after them work on locals until `self` has been
// checked.
Task<> JournalQuizView::_generate()
{
    // One generation at a time: a second call returns before it reaches the service.
    if (m_generating) {
        co_return;
    }
    const QPointer<JournalQuizView> self(this);
    m_generating = true;
    m_error.clear();
    rebuild();
    JournalIngestService &service = m_service ? *m_service : JournalIngestService::instance();
    // Id and store are copied into the coroutine's frame, because the code after the await may run
    // when the view's members no longer exist.
    const QString id = m_entry.id;
    const QPointer<JournalStore> store = m_store;
    std::exception_ptr failure;
    std::optional<QString> written;
    try {
        // An entry without a transcript is sent as an empty text.
        auto drafting = service.quiz(m_entry.transcript.value_or(QString()));
        const JournalQuiz quiz = co_await drafting;
        // The entry may have gone while the quiz was written: it is not made again.
        const std::optional<JournalEntry> current = store ? store->byId(id) : std::nullopt;
        if (current) {
            // Starts from the store's current copy rather than m_entry, so changes made to the
            // entry while the quiz was being drafted are not overwritten.
            JournalEntry updated = *current;
            updated.quiz = quiz.encode();
            written = updated.quiz;
            auto writing = store->updateEntry(updated);
            co_await writing;
        }
    } catch (...) {
        // Held until the check below, since turning it into a message writes to a member of the
        // view.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    m_generating = false;
    // If the view has moved on to another entry meanwhile, the quiz belongs only in the store and
    // must not be put into the entry now shown.
    if (written && m_entry.id == id) {
        m_entry.quiz = written;
    }
    if (failure) {
        m_error = journalQuizErrorText(failure);
    }
    // Replaces the message with the player if a quiz is now there. If the draft failed, the
    // message returns with the error text under it.
    rebuild();
}
