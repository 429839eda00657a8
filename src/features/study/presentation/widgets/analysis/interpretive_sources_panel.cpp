/*
 * Builds a "Sources" list for a passage: groups of source rows in outlined cards, where a row with
 * a detail opens on a click. The outer widget loads asynchronously on its first show, and a
 * rebuild then joins the loaded result with synchronous commentary and hymn lookups into groups.
 * Each rebuild throws away the previous body and makes new group views and tiles, so view pointers
 * taken earlier don't survive it. A generation counter and a weak lifetime token decide whether an
 * answer that arrives late may still touch the widget.
 */
#include "features/study/presentation/widgets/analysis/interpretive_sources_panel.h"

#include "features/study/presentation/widgets/analysis/analysis_runs_text.h"
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/turning_icon.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kSourcesSeparator = QStringLiteral("  \u00B7  ");

} // namespace

// --- InterpretiveSourceRowTile --------------------------------------------------------

InterpretiveSourceRowTile::InterpretiveSourceRowTile(const InterpretiveSourceRow &row, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_row(row)
    , m_header(new QWidget(this))
    , m_open(new AnimationController(ticker ? *ticker : TickerProvider::system(), kOpen, this))
{
    // The animation controller exists even for a row that cannot open, so openness() is valid on
    // every tile; the chevron, detail box, event filter and signal connection are made just for
    // expandable rows.
    setObjectName(QStringLiteral("InterpretiveSourceRowTile"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *line = new QHBoxLayout(m_header);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(8);
    auto *dot = new QLabel(m_header);
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(toQColor(AppColors::primary()).name()));
    line->addWidget(dot, 0, Qt::AlignVCenter);
    const QString text = headerText();
    AnalysisTextRuns runs;
    if (!m_row.subtitle.isEmpty()) {
        // Mutes everything after the title, separator included. With a title of 4 characters, the
        // 5-character separator and a subtitle of 6, the text is 15 long and the run covers 4 to
        // 15.
        runs.append({int(m_row.title.size()), int(text.size()), std::nullopt, false, AppColors::textMuted()});
    }
    line->addWidget(new AnalysisRunsText(text, runs, fontPx(13), toQColor(AppColors::text()), 1.35, m_header), 1);
    column->addWidget(m_header);
    if (isExpandable()) {
        auto *chevron = new TurningIcon(QStringLiteral("keyboard_arrow_down_rounded"), AppColors::textSecondary(), 20, 18, m_header);
        m_chevron = chevron;
        line->addWidget(chevron, 0, Qt::AlignVCenter);
        m_header->setCursor(Qt::PointingHandCursor);
        m_header->installEventFilter(this);
        m_detailBox = new QWidget(this);
        auto *detailColumn = new QVBoxLayout(m_detailBox);
        // The left margin lines the detail up with the header's text: 4 of header margin, 6 of dot
        // and 8 of spacing make 18.
        detailColumn->setContentsMargins(18, 2, 4, 8);
        // The detail is dereferenced without a check here, so isExpandable() must hold only for
        // rows that have one.
        m_detail = plainTextLabel(m_row.detail->trimmed(), fontPx(13), AppColors::textSecondary(), m_detailBox, true);
        detailColumn->addWidget(m_detail);
        column->addWidget(m_detailBox);
        connect(m_open, &AnimationController::valueChanged, this, &InterpretiveSourceRowTile::apply);
        // Called once by hand because no value change has been signalled yet; it puts the chevron
        // and the detail box in step with the controller's starting value.
        apply();
    }
}

QString InterpretiveSourceRowTile::headerText() const
{
    return m_row.subtitle.isEmpty() ? m_row.title : m_row.title + kSourcesSeparator + m_row.subtitle;
}

// The current position of the animation, whereas m_expanded is the state it is heading for; the
// two differ while the row is opening or closing.
double InterpretiveSourceRowTile::openness() const
{
    return m_open->value();
}

void InterpretiveSourceRowTile::toggle()
{
    if (!isExpandable()) {
        return;
    }
    // Flipped before the animation runs, so a second click halfway through turns the row back
    // instead of being ignored.
    m_expanded = !m_expanded;
    if (m_expanded) {
        m_open->animateTo(1.0, kOpen, Curves::easeOutCubic());
    } else {
        m_open->animateBack(0.0, kOpen, Curves::easeOutCubic());
    }
}

// Runs on each animation step and needs m_chevron and m_detailBox, which is why it is connected
// only for expandable rows.
void InterpretiveSourceRowTile::apply()
{
    const double open = m_open->value();
    static_cast<TurningIcon *>(m_chevron)->setTurn(open);
    // Anchored at the top: the detail keeps its height and is cut at the bottom.
    const int full = m_detailBox->layout()->totalHeightForWidth(std::max(1, width()));
    // The full height includes the detail layout's margins. Rounding up keeps at least one pixel
    // while the row is barely open: a full height of 41 at 0.5 gives 20.5, so 21.
    m_detailBox->setFixedHeight(int(std::ceil(full * open)));
    m_detailBox->setVisible(open > 0);
}

bool InterpretiveSourceRowTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press that is dragged off the header and released outside it does not toggle, as with
        // a button.
        if (mouse->button() == Qt::LeftButton && m_header->rect().contains(mouse->position().toPoint())) {
            toggle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- InterpretiveSourceGroupView ------------------------------------------------------

InterpretiveSourceGroupView::InterpretiveSourceGroupView(const InterpretiveSourceGroup &group, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_group(group)
{
    setObjectName(QStringLiteral("InterpretiveSourceGroupView"));
    auto *outer = new QVBoxLayout(this);
    // The gap between groups is this bottom margin, so the layouts that stack the groups use a
    // spacing of 0.
    outer->setContentsMargins(0, 0, 0, 12);
    auto *card = new DecoratedBox(plainOutlinedCardDecoration(14), this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new TurningIcon(group.icon, AppColors::primary(), 18, 16, card));
    header->addWidget(plainTextLabel(group.title, fontPx(14, QFont::Bold), AppColors::text(), card), 1);
    column->addLayout(header);
    column->addSpacing(4);
    for (const InterpretiveSourceRow &row : group.rows) {
        auto *tile = new InterpretiveSourceRowTile(row, card, ticker);
        m_tiles.append(tile);
        column->addWidget(tile);
    }
    // The count is of rows left out of group.rows; at 3 the line reads "+3 more", and at 0 no line
    // is added.
    if (group.more > 0) {
        m_more = QStringLiteral("+%1 more").arg(group.more);
        column->addWidget(plainTextLabel(m_more, fontPx(12), AppColors::textMuted(), card));
    }
    outer->addWidget(card);
}

// --- InterpretiveSources --------------------------------------------------------------

InterpretiveSources::InterpretiveSources(
    InterpretiveSourcesDeps deps, InterpretiveSourcesInput input, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_input(std::move(input))
    , m_ticker(ticker)
    , m_column(new QVBoxLayout(this))
    , m_alive(std::make_shared<bool>(true))
{
    setObjectName(QStringLiteral("InterpretiveSources"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_column->addWidget(new AnalysisSectionLabel(QStringLiteral("Sources"), this));
    rebuild();
}

InterpretiveSources::~InterpretiveSources()
{
    *m_alive = false;
}

// Loads again only for another verse. Any other change, such as the wide flag, just rebuilds, and
// a load under way stays valid because the generation is untouched. Before the first show nothing
// is loaded here, since showEvent() will do it with the input stored by then.
void InterpretiveSources::setInput(const InterpretiveSourcesInput &input)
{
    const bool reload = !input.sameVerse(m_input);
    m_input = input;
    if (reload && m_shownOnce) {
        load();
    } else {
        rebuild();
    }
}

void InterpretiveSources::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows keep what was loaded; the flag also lets setInput() start loads from now on.
    if (!m_shownOnce) {
        m_shownOnce = true;
        load();
    }
}

void InterpretiveSources::load()
{
    // Each load takes a new number and an answer must still match it. If verse A starts load 1 and
    // verse B load 2, A's late answer compares 1 with 2 and cannot replace B's.
    const int generation = ++m_generation;
    ++m_loads;
    m_loading = true;
    // Needs m_loading already set, so that the spinner replaces the previous verse's groups at
    // once.
    rebuild();
    std::weak_ptr<bool> alive = m_alive;
    // The lambda captures nothing: its arguments are copied into the coroutine's frame, while
    // captures would die with the temporary lambda at the first suspension. After the wait, the
    // token must be tested before self is read, because self may be destroyed by then.
    fireAndForget(
        [](InterpretiveSources *self, std::weak_ptr<bool> alive, int generation, InterpretiveSourcesDeps deps,
            InterpretiveSourcesInput input) -> Task<> {
            InterpretiveSourcesLoaded loaded = co_await loadInterpretiveSources(std::move(deps), input.bookId, input.chapter, input.verse);
            // Gone, hidden, or asked again for other inputs meanwhile: this answer is dropped.
            if (alive.expired() || generation != self->m_generation || !self->isVisible()) {
                co_return;
            }
            self->m_loaded = std::move(loaded);
            // Cleared before the rebuild, which would otherwise draw the spinner again.
            self->m_loading = false;
            self->rebuild();
        }(this, alive, generation, m_deps, m_input),
        QStringLiteral("InterpretiveSources"));
}

void InterpretiveSources::rebuild()
{
    // Deletes the old views at once, so the lists below must be emptied with it or they would hold
    // dangling pointers. Don't call rebuild() directly from a handler of a widget inside the body,
    // as that widget would be destroyed while still running.
    delete m_body;
    m_groups.clear();
    m_left.clear();
    m_right.clear();
    m_nothing = false;
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_loading) {
        column->addWidget(new CircularProgress(18, 2, m_body, m_ticker), 0, Qt::AlignLeft);
    } else {
        // Commentaries and hymns are asked again on every build: ones installed meanwhile show.
        const QList<CommentaryEntry> commentaries
            = m_deps.commentaries ? m_deps.commentaries(m_input.book, m_input.chapter, m_input.verse) : QList<CommentaryEntry>();
        // A lookup that is not set counts as one that found nothing.
        const QList<HymnLookupResult> hymns
            = m_deps.hymns ? m_deps.hymns(m_input.book, m_input.chapter, m_input.verse) : QList<HymnLookupResult>();
        const QList<InterpretiveSourceGroup> groups = interpretiveSourceGroups(m_loaded, commentaries, hymns);
        if (groups.isEmpty()) {
            m_nothing = true;
            QLabel *none = plainTextLabel(QStringLiteral("No sources found for this passage in your installed library."), fontPx(13),
                AppColors::textMuted(), m_body, true);
            none->setAlignment(Qt::AlignCenter);
            column->addWidget(none);
        } else if (m_input.wide) {
            auto *grid = new QHBoxLayout;
            grid->setSpacing(12);
            auto *left = new QVBoxLayout;
            auto *right = new QVBoxLayout;
            left->setSpacing(0);
            right->setSpacing(0);
            // Groups alternate between the columns: of five, 0, 2 and 4 go left, 1 and 3 right.
            // m_groups keeps the overall order, while m_left and m_right record the split.
            for (qsizetype i = 0; i < groups.size(); ++i) {
                auto *view = new InterpretiveSourceGroupView(groups.at(i), m_body, m_ticker);
                m_groups.append(view);
                (i % 2 == 0 ? m_left : m_right).append(view);
                (i % 2 == 0 ? left : right)->addWidget(view);
            }
            // The stretches take up the spare height, so the groups of the shorter column stay at
            // the top rather than spreading out.
            left->addStretch(1);
            right->addStretch(1);
            grid->addLayout(left, 1);
            grid->addLayout(right, 1);
            column->addLayout(grid);
        } else {
            for (const InterpretiveSourceGroup &group : groups) {
                auto *view = new InterpretiveSourceGroupView(group, m_body, m_ticker);
                m_groups.append(view);
                column->addWidget(view);
            }
        }
    }
    m_column->addWidget(m_body);
}
