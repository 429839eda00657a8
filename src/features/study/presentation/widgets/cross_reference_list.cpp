/*
 * Loads the cross references of a verse and shows those the user has not linked yet, as a column
 * of cards or, in the desktop shell, as a grid. A coroutine brings the result back with the
 * generation it was started under, so an answer for an earlier verse is dropped. One rebuild turns
 * the loaded references, the links in the study store and the fold state into widgets; store
 * changes, new arguments and the toggle all lead back to it. A tap on a card pushes the
 * add-reference location onto the router.
 */
#include "features/study/presentation/widgets/cross_reference_list.h"

#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kXrefCellMaxWidth = 480;
constexpr int kXrefCellHeight = 120;
constexpr int kXrefGap = 8;

// The "Connect" pill.
class XrefConnectBadge : public QWidget
{
public:
    explicit XrefConnectBadge(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const double text = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("Connect"));
        // Sums the offsets paintEvent() draws at: 10 margin, 14 icon, 4 gap, the text, 10 margin,
        // so the text starts at 28. Rounding up keeps a fractional text width from being cut.
        setFixedSize(int(std::ceil(10 + 14 + 4 + text + 10)), 26);
    }

    // Hides QWidget::font(), so the width measured in the constructor and the text painted later
    // use the same font.
    QFont font() const { return fontPx(12, QFont::Bold); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF box(rect());
        paintFilledBox(painter, box, toQColor(AppColors::primary()), box.height() / 2);
        const QColor ink = toQColor(AppColors::background());
        MaterialIcons::paint(painter, QRectF(10, (height() - 14) / 2.0, 14, 14), QStringLiteral("add_link"), ink, 14);
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Connect"));
    }
};

// Cells of equal width, as many across as fit at most 480 wide, each 120 high and 8 apart.
class XrefCellGrid : public QWidget
{
public:
    explicit XrefCellGrid(QWidget *parent)
        : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Meant for filling the grid before it is shown: a cell gets its place only in resizeEvent(),
    // and a child given to a visible parent stays hidden until show().
    void add(QWidget *cell)
    {
        cell->setParent(this);
        m_cells.append(cell);
        updateGeometry();
    }

    // Rounds up, so one more column starts just past each multiple of 488: a width of 488 gives 1
    // column, 489 gives 2 and 1000 gives 3. The lower bound of 1 keeps the divisions by the column
    // count valid at width 0.
    static int columnsFor(double width) { return std::max(1, int(std::ceil(width / (kXrefCellMaxWidth + kXrefGap)))); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int columns = columnsFor(width);
        // Division rounded up: 7 cells in 2 columns give (7 + 1) / 2 = 4 rows, thus 4 * 120 + 3 *
        // 8 = 504. An empty grid answers 0, where the formula alone would give -8.
        const int rows = (int(m_cells.size()) + columns - 1) / columns;
        return rows == 0 ? 0 : rows * kXrefCellHeight + (rows - 1) * kXrefGap;
    }
    QSize sizeHint() const override { return QSize(480, heightForWidth(480)); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int columns = columnsFor(width());
        // At 489 wide, two cells get (489 - 8) / 2 = 240.5 each; the width is floored to 240 and
        // the second cell starts at 248.5 rounded to 249, so it ends exactly at 489.
        const double cell = (width() - (columns - 1) * kXrefGap) / double(columns);
        for (int i = 0; i < m_cells.size(); ++i) {
            const int row = i / columns;
            const int column = i % columns;
            m_cells[i]->setGeometry(QRect(
                int(std::round(column * (cell + kXrefGap))), row * (kXrefCellHeight + kXrefGap), int(std::floor(cell)), kXrefCellHeight));
        }
    }

private:
    QList<QWidget *> m_cells;
};

} // namespace

// --- row -------------------------------------------------------------------------------

CrossReferenceRow::CrossReferenceRow(const ResolvedXref &xref, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<PressableBase>(HeightForWidthSizes::preferred(360), parent)
    , m_xref(xref)
    , m_scale(new AnimationController(ticker ? *ticker : TickerProvider::system(), 90ms,
          AnimationController::Options{.lowerBound = 0.97, .upperBound = 1.0, .value = 1.0}, this))
    , m_effect(new TransformEffect(this))
{
    setObjectName(QStringLiteral("CrossReferenceRow"));
    setGraphicsEffect(m_effect);
    connect(m_scale, &AnimationController::valueChanged, this, [this](double value) { m_effect->setScale(value); });
    markAsSemanticButton(this, xref.label() + QStringLiteral(". Connect"));
    setOnTap(std::move(onTap));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 12, 12);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    QLabel *label = pickerLabel(xref.label(), 13, QFont::Bold, AppColors::primary(), this);
    label->setFont(fontPx(13.5, QFont::Bold));
    top->addWidget(label);
    if (xref.xref.votes > 0) {
        auto *trend = new QLabel(this);
        trend->setPixmap(MaterialIcons::icon(QStringLiteral("trending_up"), toQColor(AppColors::textMuted()), 13).pixmap(13, 13));
        top->addSpacing(4);
        top->addWidget(trend);
        top->addWidget(pickerLabel(QString::number(xref.xref.votes), 11, QFont::Normal, AppColors::textMuted(), this));
    }
    top->addStretch(1);
    top->addWidget(new XrefConnectBadge(this), 0, Qt::AlignTop);
    column->addLayout(top);
    // The class gives m_content no initial value and heightForWidth() tests it, so null has to be
    // stored for a reference without text.
    m_content = nullptr;
    if (!xref.text.isEmpty()) {
        auto *text = new ElidedTextLabel(xref.text, fontPx(13), toQColor(AppColors::textSecondary()), 3, 1.3, this);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(text);
        m_content = text;
    }
    // Takes up the spare height in a grid cell, whose 120 is fixed whatever the text needs, so the
    // content stays at the top.
    column->addStretch(1);
    for (QLabel *child : findChildren<QLabel *>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Repeats the margins and spacing set in the constructor, so the two must change together: 12
// above, the badge's 26 as the height of the top line, 12 below, then 4 of spacing and the text.
// The text gets the width less the side margins 14 + 12: at 360 it is measured at 334, and a text
// 40 high makes the card 50 + 4 + 40 = 94.
int CrossReferenceRow::heightForWidth(int width) const
{
    int height = 12 + 26 + 12;
    if (m_content) {
        height += 4 + m_content->heightForWidth(std::max(0, width - 26));
    }
    return height;
}

void CrossReferenceRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintCardDecoration(painter, box, gradientCardDecoration(12, std::nullopt, false));
    if (m_pressed || underMouse()) {
        QColor ink = toQColor(AppColors::primary());
        ink.setAlphaF(m_pressed ? 0.18F : 0.06F);
        QPainterPath shape;
        shape.addRoundedRect(box, 12, 12);
        painter.fillPath(shape, ink);
    }
}

void CrossReferenceRow::setPressed(bool pressed)
{
    if (pressed == m_pressed) {
        return;
    }
    m_pressed = pressed;
    MotionPolicy::animate(*m_scale, pressed ? 0.97 : 1.0, 90ms, Curves::easeOut());
    update();
}

void CrossReferenceRow::tapDown()
{
    setPressed(true);
}

void CrossReferenceRow::tapReleased()
{
    setPressed(false);
}

// --- list ------------------------------------------------------------------------------

Task<> crossReferenceListRunLoad(QPointer<CrossReferenceList> list, int generation, CrossReferenceListArgs args, QString translation,
    CrossReferenceService *service, BibleTextSource *text)
{
    // Stays empty if the load throws, which loaded() takes as a finished load without references.
    // The arguments come by value because the coroutine can outlive the call that started it;
    // service and text are bare pointers and have to live until the load ends.
    std::optional<CrossReferenceListLoad> result;
    try {
        auto loading = loadCrossReferenceList(args, translation, service, text);
        result = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[CrossReferences] list of %1 %2:%3 failed: %4")
                       .arg(args.book)
                       .arg(args.chapter)
                       .arg(args.verse)
                       .arg(errorMessage(error)));
    }
    // The list may have been destroyed while the load was suspended; the QPointer is then null and
    // the result is dropped. A failed load is delivered too, since otherwise the spinner would
    // turn for good.
    if (list) {
        list->loaded(generation, std::move(result));
    }
}

CrossReferenceList::CrossReferenceList(CrossReferenceListArgs args, CrossReferenceViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_deps(deps)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CrossReferenceList"));
    // As tall as what it shows, never stretched.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (BibleStudyStore *study = store()) {
        // Connected to rebuild(), not load(): a new link changes only which of the loaded
        // references are filtered out.
        connect(study, &BibleStudyStore::changed, this, &CrossReferenceList::rebuild);
    }
    load();
}

BibleStudyStore *CrossReferenceList::store() const
{
    return m_deps.store ? m_deps.store : &AppStores::instance().study();
}

void CrossReferenceList::setArgs(CrossReferenceListArgs args)
{
    // Compared before m_args is replaced. A change of passage or range alone moves the source that
    // linkedKeys() checks, so filtering the loaded references again is enough.
    const bool verseChanged = args.book != m_args.book || args.chapter != m_args.chapter || args.verse != m_args.verse;
    m_args = std::move(args);
    if (verseChanged) {
        m_showAll = false;
        load();
    } else {
        rebuild();
    }
}

void CrossReferenceList::load()
{
    // Numbers this load so that an older one can be told apart: when verse 3 starts load 1 and
    // verse 4 starts load 2 before the first answers, loaded(1, ...) finds m_generation at 2 and
    // does nothing.
    const int generation = ++m_generation;
    m_loading = true;
    m_bookId.reset();
    m_loaded.clear();
    rebuild();
    TranslationStore &translations = m_deps.translations ? *m_deps.translations : AppStores::instance().translations();
    fireAndForget(crossReferenceListRunLoad(
                      QPointer<CrossReferenceList>(this), generation, m_args, translations.translationId(), m_deps.service, m_deps.text),
        QStringLiteral("[CrossReferences] list"));
}

void CrossReferenceList::loaded(int generation, std::optional<CrossReferenceListLoad> result)
{
    // An outdated answer must not even clear m_loading, because the newer load is still running or
    // has already delivered its own result.
    if (generation != m_generation) {
        return;
    }
    m_loading = false;
    if (result) {
        m_bookId = result->bookId;
        m_loaded = std::move(result->references);
    }
    rebuild();
}

QStringList CrossReferenceList::linkedKeys() const
{
    const BibleStudyStore *study = store();
    if (!study) {
        return {};
    }
    // A passage given in the arguments is the source. Without one, it is the passage found for the
    // range by book id, which only a successful load supplies. A missing bound falls back to the
    // verse: verse 16 without a range looks for 16 to 16. With no source nothing counts as linked,
    // so the loaded references are not filtered by links.
    std::optional<QString> source = m_args.passageId;
    if (!source && m_bookId) {
        source = study->passageIdForRange(
            *m_bookId, m_args.chapter, m_args.rangeStart.value_or(m_args.verse), m_args.rangeEnd.value_or(m_args.verse));
    }
    return source ? linkedTargetKeys(*study, *source) : QStringList();
}

QList<ResolvedXref> CrossReferenceList::unlinked() const
{
    return unlinkedCrossReferences(m_loaded, linkedKeys());
}

void CrossReferenceList::rebuild()
{
    // The toggle's click arrives here from inside the button's own signal, so the old widgets may
    // not be destroyed on the spot. The pointers and texts that described them are reset too, and
    // the early returns below leave those empty.
    clearLayoutLater(m_column);
    m_rows.clear();
    m_header.clear();
    m_toggle.reset();
    m_desktop = useDesktopShell(this);

    if (m_loading) {
        auto *spinner = new QWidget(this);
        auto *row = new QHBoxLayout(spinner);
        row->setContentsMargins(0, 16, 0, 16);
        row->addStretch(1);
        row->addWidget(new CircularProgress(20, 2.2, spinner, m_deps.ticker));
        row->addStretch(1);
        m_column->addWidget(spinner);
        return;
    }
    const QList<ResolvedXref> references = unlinked();
    if (references.isEmpty()) {
        // Nothing at all: no header, no footer, no room taken.
        updateGeometry();
        return;
    }

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 8);
    headerRow->setSpacing(6);
    auto *icon = new QLabel(header);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("link"), toQColor(AppColors::textMuted()), 14).pixmap(14, 14));
    headerRow->addWidget(icon);
    m_header = QStringLiteral("CROSS-REFERENCES · ") + QString::number(references.size());
    QLabel *title = pickerLabel(m_header, 11, QFont::Bold, AppColors::textMuted(), header);
    QFont titleFont = title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    title->setFont(titleFont);
    headerRow->addWidget(title, 1);
    m_column->addWidget(header);

    // Folded, with the limit of 6, 9 references give min(9, 6) = 6 rows; unfolded, all 9.
    const qsizetype shown = m_showAll ? references.size() : std::min<qsizetype>(references.size(), kCrossReferenceListCollapsedRows);
    XrefCellGrid *grid = m_desktop ? new XrefCellGrid(this) : nullptr;
    for (qsizetype i = 0; i < shown; ++i) {
        // A copy for the tap handler: references is a local list that is gone by the time a card
        // is tapped.
        const CrossReference xref = references[i].xref;
        auto *row = new CrossReferenceRow(
            references[i], [this, xref] { open(xref); }, nullptr, m_deps.ticker);
        m_rows.append(row);
        if (grid) {
            grid->add(row);
        } else {
            row->setParent(this);
            m_column->addWidget(row);
            m_column->addSpacing(8);
        }
    }
    if (grid) {
        m_column->addWidget(grid);
        m_column->addSpacing(8);
    }
    if (references.size() > kCrossReferenceListCollapsedRows) {
        m_toggle = m_showAll ? QStringLiteral("Show less") : QStringLiteral("Show all ") + QString::number(references.size());
        auto *button = new QPushButton(*m_toggle, this);
        button->setObjectName(QStringLiteral("crossReferenceToggle"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(fontPx(12.5, QFont::DemiBold));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
        button->setPalette(palette);
        connect(button, &QPushButton::clicked, this, [this] { toggleShowAll(); });
        m_column->addWidget(button, 0, Qt::AlignLeft);
    }
    QLabel *credit = pickerLabel(crossReferenceCreditLine(), 10, QFont::Normal, AppColors::textMuted(), this);
    m_column->addSpacing(4);
    m_column->addWidget(credit);
}

QList<CrossReferenceRow *> CrossReferenceList::rows() const
{
    return m_rows;
}

QString CrossReferenceList::headerText() const
{
    return m_header;
}

std::optional<QString> CrossReferenceList::toggleText() const
{
    return m_toggle;
}

void CrossReferenceList::toggleShowAll()
{
    m_showAll = !m_showAll;
    rebuild();
}

QString CrossReferenceList::creditText() const
{
    return crossReferenceCreditLine();
}

void CrossReferenceList::open(const CrossReference &xref)
{
    AppRouter *router = m_deps.router ? m_deps.router : routerOf(this);
    if (!router) {
        debugPrint(QStringLiteral("[CrossReferences] no router to open the add-reference screen"));
        return;
    }
    router->push(crossReferenceAddLocation(xref, m_args, m_bookId));
}

void CrossReferenceList::resizeEvent(QResizeEvent *)
{
    // Rebuilds only when the shell kind has flipped, not at each resize; rebuild() stores the new
    // kind, so the resize that follows from it does not start another. While loading, the spinner
    // is the same in both, and the rebuild after loading picks the layout anyway.
    if (!m_loading && useDesktopShell(this) != m_desktop) {
        rebuild();
    }
}
