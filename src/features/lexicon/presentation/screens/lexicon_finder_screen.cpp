/*
 * Connects a search field, mode chips and a result area to one LexiconFinderModel. Typing, the
 * return key and chip taps go to the model; its changed signal leads back to refresh(), which
 * updates the field's hint, the chips and the progress bar and then replaces the result view if
 * its inputs differ. Text set by the program takes the same path as typing, because setFieldText()
 * writes to the field and the field reports the change. The model is a child of the screen and
 * lives as long as the views that point into its data.
 */
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"

#include "features/lexicon/domain/lexicon_search_normalize.h"
#include "features/lexicon/domain/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/finder_result_views.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One way into the finder: its label in a stadium, tinted, outlined and bold in primary
// while it is the mode.
class FinderModeChip : public KitChip
{
public:
    FinderModeChip(const QString &label, bool chosen, std::function<void()> onTap, QWidget *parent = nullptr)
        : KitChip(std::move(onTap), parent)
        , m_chosen(chosen)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(false);
        setFont(fontPx(14, chosen ? QFont::Bold : QFont::Medium));
    }

    bool chosen() const { return m_chosen; }

    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        // The constructor picks its font by the same rule, so a change of weight or size has to be
        // made in both places.
        setFont(fontPx(14, chosen ? QFont::Bold : QFont::Medium));
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        // Bold is measured whether or not the chip is chosen, so choosing another mode does not
        // move the chips along the row. The 32 is the padding of both sides together.
        const QFontMetricsF metrics(fontPx(14, QFont::Bold));
        return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 32, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = toQColor(AppColors::primary());
        QColor fill = primary;
        fill.setAlphaF(m_chosen ? 0.12 : 0);
        paintStadiumChip(painter, QPen(m_chosen ? primary : toQColor(AppColors::border()), 1),
            m_chosen ? QBrush(fill) : QBrush(toQColor(AppColors::surface())), primary, m_chosen ? primary : toQColor(AppColors::text()));
    }

private:
    bool m_chosen;
};

// The field's box: a rounded outline on the surface colour with the search glyph first.
class FinderFieldBox : public QWidget
{
public:
    explicit FinderFieldBox(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFixedHeight(44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inward puts the 1 pixel outline on whole pixels and inside the widget,
        // where it is not clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // focusWidget() remembers the last child that was given focus even after it loses it, so
        // hasFocus() has to be asked as well.
        const bool focused = focusWidget() && focusWidget()->hasFocus() && isAncestorOf(focusWidget());
        painter.setPen(QPen(toQColor(focused ? AppColors::primary() : AppColors::border()), focused ? 1.5 : 1));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(box, 12, 12);
        // The glyph covers x = 12 to 32; the box's row layout starts at 40 to leave it free.
        MaterialIcons::paint(
            painter, QRectF(12, (height() - 20) / 2.0, 20, 20), QStringLiteral("search"), toQColor(AppColors::textMuted()), 20);
    }
};

} // namespace

// What the body shows was built from; the body is built again only when it changes.
struct LexiconFinderScreen::BodyInputs
{
    FinderMode mode = FinderMode::english;
    // Index and copy are compared by address, not by content: a different object causes a rebuild,
    // a change inside the same object does not.
    const void *index = nullptr;
    const void *copy = nullptr;
    FinderEnglishResult english;
    QString query;
    QList<FinderLemma> hits;
    bool offer = false;
    std::optional<FinderReferenceStep> step;
    std::optional<FinderVerseResult> verse;
    bool searched = false;
    QString bookName;

    bool operator==(const BodyInputs &) const = default;
};

LexiconFinderScreen::LexiconFinderScreen(FinderMode initialMode, const QString &initialQuery, LexiconFinderScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("LexiconFinderScreen"));
    // Has to be set before the model is made from these deps. The function looks up the
    // translation each time it is called, so a later change of translation is seen.
    if (!m_deps.model.translationId) {
        m_deps.model.translationId = [] { return AppStores::instance().translations().translationId(); };
    }
    m_model = new LexiconFinderModel(m_deps.model, initialMode, this);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    // The bar: back, then the field.
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    barRow->setSpacing(8);
    m_back = new BackIconButton(bar);
    connect(m_back, &QAbstractButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this)) {
            navigator->maybePop();
        }
    });
    barRow->addWidget(m_back, 0, Qt::AlignVCenter);
    auto *box = new FinderFieldBox(bar);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(40, 0, 4, 0);
    boxRow->setSpacing(4);
    m_field = new QLineEdit(box);
    m_field->setObjectName(QStringLiteral("finder-field"));
    makeBareLineEdit(m_field);
    m_field->setFont(fontPx(16));
    // No autocorrection or suggestions: Greek and Hebrew in Latin letters are no typos.
    m_field->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    setBareFieldColors(m_field);
    boxRow->addWidget(m_field, 1);
    // The clear button empties the field, whose change reaches the model as typing does.
    m_clear = new SearchClearButton(m_field, {}, 18, box);
    boxRow->addWidget(m_clear, 0, Qt::AlignVCenter);
    barRow->addWidget(box, 1);
    m_column->addWidget(bar);
    // Connected before the initial query is written further down; otherwise that text would never
    // reach the model.
    connect(m_field, &QLineEdit::textChanged, m_model, &LexiconFinderModel::textEdited);
    connect(m_field, &QLineEdit::returnPressed, m_model, &LexiconFinderModel::submit);
    connect(m_field, &QLineEdit::textChanged, box, qOverload<>(&QWidget::update));

    // The modes, scrolling sideways when the window is narrow.
    auto *modes = plainScrollArea(this);
    modes->setObjectName(QStringLiteral("finder-modes"));
    modes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    modes->setFixedHeight(52);
    auto *chipsRow = new QWidget;
    auto *chips = new QHBoxLayout(chipsRow);
    chips->setContentsMargins(16, 4, 16, 12);
    chips->setSpacing(8);
    // Chips are appended in the order of FinderModes::all(), and refresh() matches them to modes
    // by index alone.
    for (const FinderMode mode : FinderModes::all()) {
        auto *chip = new FinderModeChip(FinderModes::label(mode), mode == m_model->mode(), [this, mode] { m_model->setMode(mode); });
        m_chips.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    modes->setWidget(chipsRow);
    // Must follow setWidget(), which turns the background fill on for the widget it is given.
    chipsRow->setAutoFillBackground(false);
    m_column->addWidget(modes);

    m_progress = new LinearProgressBar(this);
    m_progress->setFixedHeight(2);
    m_progress->setProgress(std::nullopt);
    m_column->addWidget(m_progress);
    // Keeps the body from moving as the bar comes and goes.
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);

    connect(m_model, &LexiconFinderModel::changed, this, &LexiconFinderScreen::refresh);
    connect(m_model, &LexiconFinderModel::fieldTextSet, this, &LexiconFinderScreen::setFieldText);
    // Builds the first body, since no changed signal has arrived yet.
    refresh();
    // A query is written and submitted. Without one, a mode other than English is still submitted,
    // while the plain default start waits for typing.
    if (!initialQuery.isEmpty()) {
        setFieldText(initialQuery);
        m_model->submit();
    } else if (initialMode != FinderMode::english) {
        m_model->submit();
    }
}

// Defined here because the unique_ptr member needs the complete BodyInputs to delete it, and the
// header only declares that type.
LexiconFinderScreen::~LexiconFinderScreen() = default;

bool LexiconFinderScreen::open(QWidget *from, FinderMode mode, const QString &query, LexiconFinderScreenDeps deps)
{
    Navigator *navigator = from ? Navigator::of(from) : nullptr;
    if (!navigator) {
        return false;
    }
    if (!deps.router) {
        // The page sits on the navigator, above the router's pages: remember the router.
        deps.router = routerOf(from);
    }
    PageRoute *route = buildSlideUpPage(new LexiconFinderScreen(mode, query, std::move(deps)));
    route->setName(QStringLiteral("/lexicon/finder"));
    navigator->push(route);
    return true;
}

void LexiconFinderScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is taken on the first show only, so coming back from a word's page does not pull it
    // into the field again.
    if (!m_focused) {
        m_focused = true;
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

void LexiconFinderScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

// Used for the initial query and for the model's fieldTextSet. QLineEdit emits textChanged only
// when the text differs, so writing the same text again does not start another round through the
// model.
void LexiconFinderScreen::setFieldText(const QString &text)
{
    // The field reports the change to the model itself.
    m_field->setText(text);
    m_field->setCursorPosition(int(text.size()));
}

// Runs on each change of the model, so it must stay cheap when nothing visible changed. Field
// hint, chips and progress bar are updated every time; the body is compared first, because a
// rebuild would lose its scroll position and state.
void LexiconFinderScreen::refresh()
{
    const FinderMode mode = m_model->mode();
    m_field->setPlaceholderText(FinderModes::hint(mode));
    m_field->setAccessibleName(FinderModes::hint(mode));
    for (int i = 0; i < m_chips.size(); ++i) {
        static_cast<FinderModeChip *>(m_chips[i])->setChosen(FinderModes::all().at(i) == mode);
    }
    m_progress->setVisible(m_model->isLoading());

    BodyInputs inputs;
    inputs.mode = mode;
    inputs.index = &m_model->index();
    inputs.copy = &m_model->copy();
    const QString query = m_model->query().trimmed();
    switch (mode) {
    case FinderMode::english:
        inputs.english = m_model->englishResult();
        break;
    case FinderMode::original:
        inputs.query = query;
        inputs.hits = m_model->originalHits();
        inputs.offer = m_model->offersEnglish();
        break;
    case FinderMode::verse:
        inputs.step = m_model->referenceStep();
        // While a reference is being typed, only the step is recorded. Query, verse and book name
        // stay empty, so a keystroke that leaves the step equal does not touch the body.
        if (!inputs.step) {
            inputs.query = query;
            inputs.verse = m_model->verseResult();
            inputs.searched = m_model->hasSearched();
            inputs.bookName = inputs.verse ? m_model->bookName(inputs.verse->bookId) : QString();
        }
        break;
    }
    // m_body is a QPointer, so a body deleted elsewhere reads as null and is built again even when
    // the inputs are equal.
    if (m_shown && *m_shown == inputs && m_body) {
        return;
    }
    // Stored before the views are built, because verseBody() and the offer check below read from
    // m_shown.
    m_shown = std::make_unique<BodyInputs>(std::move(inputs));

    const FinderOpen onOpen = [this](const QString &id) { openLexeme(id); };
    switch (mode) {
    case FinderMode::english:
        showBody(new FinderEnglishView(m_model->englishResult(), m_model->index(), m_model->copy(), onOpen));
        break;
    case FinderMode::original: {
        FinderOriginalView::Inputs view{query, m_model->originalHits(), &m_model->index(), &m_model->copy(), {}, onOpen};
        // The callback is set only when there is an offer; otherwise the view receives an empty
        // function.
        if (m_shown->offer) {
            view.onSwitchToEnglish = [this] { m_model->switchToEnglish(); };
        }
        showBody(new FinderOriginalView(std::move(view)));
        break;
    }
    case FinderMode::verse:
        // Null means that the steps view on screen has already taken the new step, so it must not
        // be replaced.
        if (QWidget *body = verseBody()) {
            showBody(body);
        }
        break;
    }
}

void LexiconFinderScreen::showBody(QWidget *body)
{
    // The old view is retired while m_body still points to it; assigning the new one first would
    // lose it.
    retireLaidContent(m_column, m_body);
    m_body = body;
    // The views are created without a parent; addWidget() makes this screen their parent, and the
    // stretch of 1 gives them the height left below the progress bar.
    m_column->addWidget(body, 1);
    body->show();
}

void LexiconFinderScreen::openLexeme(const QString &strongId)
{
    // The router remembered by open() comes first, and the one above the screen is the fallback.
    // Without either, a tap on a result does nothing.
    AppRouter *router = m_deps.router ? m_deps.router : routerOf(this);
    if (!router) {
        return;
    }
    // The id enters the location as one path segment, whatever it holds.
    router->push(LexiconThemeTexts::wordLocation(strongId));
}
