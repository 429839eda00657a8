/*
 * Shows one word's orbit map or, in its place, a spinner or a short note. The constructor fills in
 * the sources, connects their change signals and calls ask(), which fetches the current value,
 * starts a coroutine to wait for a graph that is not ready, and ends in show(). show() works from
 * the stored value and picks the face to display, so it runs again when the graph settles or the
 * translation changes. The shared m_alive flag keeps a wait that outlasts the panel from calling
 * back into it.
 */
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"

#include "features/lexicon/application/lexeme_orbit.h"
#include "features/lexicon/application/selected_lexeme_orbit.h"
#include "features/lexicon/domain/root_family_rows.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_stack.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kOrbitPanelRadius = 16;

// "Open in Lexicon" as a text button with its icon, in the primary colour.
class OpenInLexicon : public PaintedPressable
{
public:
    explicit OpenInLexicon(QWidget *parent)
        : PaintedPressable(parent)
    {
        // Fixed both ways, so the layout keeps the button at its size hint instead of stretching
        // it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, label());
    }

    static QString label() { return QStringLiteral("Open in Lexicon"); }
    QSize sizeHint() const override
    {
        // Must measure with the same font that paintEvent draws with. The extra 40 covers the 28
        // pixels left of the text and a margin: for a text 100 wide the button is 140, and the
        // text rectangle of width() - 30 is 110, so nothing is cut.
        return QSize(int(std::ceil(QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(label()))) + 40, 34);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (pressed()) {
            painter.fillRect(rect(), toQColor(AppColors::primary().withOpacity(0.12)));
        }
        const QColor primary = toQColor(AppColors::primary());
        MaterialIcons::paint(painter, QRectF(6, 0, 16, height()), QStringLiteral("open_in_new"), primary, 16);
        painter.setFont(fontPx(13, QFont::DemiBold));
        painter.setPen(primary);
        painter.drawText(QRectF(28, 0, width() - 30, height()), Qt::AlignLeft | Qt::AlignVCenter, label());
    }
};

// Waits for the graph to settle, then runs the callback if the panel still exists. The parameters
// are taken by value because the coroutine outlives the call that started it and needs its own
// hold on the future and the flag.
Task<> awaitOrbit(SharedFuture<std::optional<OrbitGraph>> graph, std::shared_ptr<bool> alive, std::function<void()> then)
{
    try {
        co_await graph;
    } catch (...) {
        // The outcome is read from the future.
    }
    // Tested only after the wait, since the panel may be destroyed during it, and the callback
    // uses the panel's pointer.
    if (*alive) {
        then();
    }
}

} // namespace

LexemeOrbitPanelDeps LexemeOrbitPanelDeps::resolved(LexemeOrbitPanelDeps deps, const std::optional<QString> &strongId)
{
    // A caller with its own value function gets its deps back unchanged: a null valueChanges or
    // translations stays null, and the panel then does not watch it.
    if (deps.value) {
        return deps;
    }
    if (strongId) {
        // The lambda is kept in the deps and called later, so it captures its own copy of the id,
        // not the reference parameter.
        const QString id = *strongId;
        deps.value = [id] { return AppStores::instance().lexemeOrbitForProvider().lexemeOrbitFor(id); };
        deps.valueChanges = &AppStores::instance().lexemeOrbitForProvider();
    } else {
        deps.value = [] { return AppStores::instance().lexemeOrbitProvider().value(); };
        deps.valueChanges = &AppStores::instance().lexemeOrbitProvider();
    }
    if (!deps.translations) {
        deps.translations = &AppStores::instance().translations();
    }
    return deps;
}

LexemeOrbitPanel::LexemeOrbitPanel(std::optional<QString> strongId, bool embedded, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_strongId(std::move(strongId))
    , m_embedded(embedded)
    , m_deps(std::move(deps))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // The sources are resolved before anything is connected, and the column exists before ask(),
    // because show() adds its widgets to it.
    m_deps = Deps::resolved(std::move(m_deps), m_strongId);
    if (m_deps.valueChanges) {
        // The provider says "ask again" when the translation, the sources or the word change.
        connect(m_deps.valueChanges, SIGNAL(changed()), this, SLOT(ask()));
    }
    if (m_deps.translations) {
        connect(m_deps.translations, &TranslationStore::changed, this, &LexemeOrbitPanel::show);
    }
    ask();
}

// A waiting awaitOrbit shares this flag and reads false after the wait, so it skips its call to
// show().
LexemeOrbitPanel::~LexemeOrbitPanel()
{
    *m_alive = false;
}

QString LexemeOrbitPanel::rootNote(bool embedded)
{
    return embedded ? QStringLiteral("The Lexicon page has every verse and form.")
                    : QStringLiteral("The map shows its top renderings and neighbours; the Data tab has them all.");
}

QString LexemeOrbitPanel::note() const
{
    // isHidden() tells whether the label itself was hidden, so the answer also holds while the
    // panel is not yet on screen; isVisible() would be false then.
    return m_note && !m_note->isHidden() ? m_note->text() : QString();
}

bool LexemeOrbitPanel::loading() const
{
    return m_spinner && !m_spinner->isHidden();
}

void LexemeOrbitPanel::ask()
{
    std::shared_ptr<const LexemeOrbitValue> value = m_deps.value ? m_deps.value() : nullptr;
    // The same value again changes nothing, so the map is left alone. A null value passes through,
    // so that show() puts up the empty text.
    if (value && value == m_value) {
        return;
    }
    m_value = std::move(value);
    // The wait calls show(), not ask(). If another value has replaced this one by the time its
    // graph settles, show() simply draws the face of the current value.
    if (m_value && !m_value->graph.isReady()) {
        fireAndForget(awaitOrbit(m_value->graph, m_alive, [this] { show(); }), QStringLiteral("[LexemeOrbitPanel]"));
    }
    show();
}

void LexemeOrbitPanel::show()
{
    // The note, spinner and map are created on first use and afterwards only shown or hidden. An
    // empty text hides the note, so it takes no room in the column.
    const auto setNote = [this](const QString &text) {
        if (!m_note) {
            m_note = new QLabel(this);
            m_note->setAlignment(Qt::AlignCenter);
            m_note->setWordWrap(true);
            m_note->setFont(fontPx(13));
            setTextColor(m_note, AppColors::textMuted());
            m_column->addWidget(m_note);
        }
        m_note->setText(text);
        m_note->setVisible(!text.isEmpty());
    };
    const auto loadingFace = [this](bool on) {
        if (on && !m_spinner) {
            m_spinner = new CircularProgress(28, 3, this);
            m_column->addWidget(m_spinner, 0, Qt::AlignHCenter);
        }
        if (m_spinner) {
            m_spinner->setVisible(on);
        }
    };
    const auto mapFace = [this](bool on) {
        if (m_stack) {
            m_stack->setVisible(on);
        }
        if (m_open) {
            m_open->setVisible(on);
        }
    };
    if (!m_value) {
        loadingFace(false);
        mapFace(false);
        setNote(emptyText());
        return;
    }
    // The state is read in this order: done, then error, then value. The value is dereferenced
    // only once the graph has settled without an error.
    const auto state = m_value->graph.state();
    if (!state->done()) {
        mapFace(false);
        setNote(QString());
        loadingFace(true);
        return;
    }
    loadingFace(false);
    if (state->error) {
        mapFace(false);
        setNote(failedText());
        return;
    }
    const std::optional<OrbitGraph> &graph = *state->value;
    // A graph with a single node has no neighbour to draw, so it gets the empty text; two nodes
    // are the least that make a map.
    if (!graph || graph->nodes().size() < 2) {
        mapFace(false);
        setNote(emptyText());
        return;
    }
    setNote(QString());
    // When only the translation changes, m_value is the same, so the stored graph is reused. The
    // weak pointer does not keep an old value alive, and once that value is gone lock() gives
    // null, which cannot equal the non-null m_value here.
    if (!m_graph || m_graphValue.lock() != m_value) {
        // One graph object per value: the same value keeps the same map, trail and focus.
        m_graph = std::make_shared<const OrbitGraph>(*graph);
        m_graphValue = m_value;
        if (m_stack) {
            m_stack->clearSelection();
        }
    }
    if (!m_stack) {
        m_stack = new OrbitMapStack(OrbitMapStackOptions{kOrbitPanelRadius, AppColors::background(), nullptr, {}, {}}, this);
        m_stack->mapFrame()->setFixedHeight(m_embedded ? kEmbeddedMapHeight : kPageMapHeight);
        m_column->addWidget(m_stack);
        // The button needs an id for its route, so an embedded panel that follows the selected
        // word has none.
        if (m_embedded && m_strongId) {
            auto *open = new OpenInLexicon(this);
            const QString route = RootFamilyRows::lexemeRoute(*m_strongId);
            open->setOnTap([open, route] {
                // The router is looked up at the tap, from the button's place in the widget tree
                // at that moment; without one the tap does nothing.
                AppRouter *router = routerOf(open);
                if (!router) {
                    return;
                }
                const std::optional<QRectF> origin = pushOriginRect(open);
                router->push(route, origin ? QVariant(*origin) : QVariant());
            });
            m_open = open;
            m_column->addWidget(open, 0, Qt::AlignRight);
        }
    }
    mapFace(true);
    m_stack->showGraph(
        m_graph, m_deps.translations ? std::optional<QString>(m_deps.translations->translationId()) : std::nullopt, rootNote(m_embedded));
}
