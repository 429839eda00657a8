/*
 * Builds a saved passage's card in two layers: an inner view that lays out one snapshot of data,
 * and an outer widget that gathers the snapshot from the study store and swaps in a new view on
 * each store change. Data runs one way, from the store through the gathering call into a plain
 * struct and on to the view's constructor, so the view has no update path of its own. Taps travel
 * back through callbacks: the card surface leads to a router push of the last gathered route, and
 * the delete button calls the owner's function. The labels let mouse events through, so a press on
 * them still reaches the card.
 */
#include "features/study/presentation/widgets/passage_card.h"

#include "features/study/application/passage_card_data.h"
#include "features/study/presentation/widgets/study_card_body.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMarginsF>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The notes symbol in the primary colour.
class NotesSymbol : public QWidget
{
public:
    NotesSymbol()
    {
        setFixedSize(28, 28);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The tint is looked up at each paint and not kept in the widget.
        QPainter painter(this);
        paintTintedSvgAsset(painter, QRectF(rect()), QStringLiteral("assets/icons/notes_3.svg"), toQColor(AppColors::primary()));
    }
};

QLabel *referenceLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = fontPx(14);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    setTextColor(label, AppColors::text());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

PassageCardView::PassageCardView(const Data &data, std::function<void()> onOpen, std::function<void()> onDelete, const Clock *clock,
    QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_reference(formatReference(data.passage))
    , m_text(data.passage.text.trimmed())
{
    auto *box = new DecoratedBox(gradientCardDecoration(12, std::nullopt, false));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(0);
    row->addWidget(new NotesSymbol, 0, Qt::AlignTop);
    row->addSpacing(12);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(referenceLabel(m_reference));
    // The text was trimmed in the initializer list, so a passage of blanks counts as empty here
    // and adds neither the label nor the gap of 4 above it.
    if (!m_text.isEmpty()) {
        texts->addSpacing(4);
        auto *text = new ElidedTextLabel(m_text, fontPx(13), toQColor(AppColors::textMuted()), 2, 1.3);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(text);
    }
    top->addLayout(texts, 1);
    top->addSpacing(8);
    top->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 20), 0, Qt::AlignTop);
    // Without a delete callback no button is made and deleteButton() stays null, so callers have
    // to check it.
    if (onDelete) {
        m_delete = new QToolButton;
        m_delete->setFixedSize(32, 32);
        m_delete->setAutoRaise(true);
        m_delete->setIcon(MaterialIcons::icon(QStringLiteral("delete_outline"), toQColor(AppColors::textMuted()), 20));
        m_delete->setIconSize(QSize(20, 20));
        m_delete->setToolTip(QStringLiteral("Delete study"));
        m_delete->setAccessibleName(QStringLiteral("Delete study"));
        m_delete->setCursor(Qt::PointingHandCursor);
        // The lambda holds its own copy of the callback, because the parameter is gone once the
        // constructor returns.
        connect(m_delete, &QToolButton::clicked, this, [onDelete] { onDelete(); });
        top->addWidget(m_delete, 0, Qt::AlignTop);
    }
    right->addLayout(top);
    StudyCardBody::Data summary;
    summary.topics = data.topics;
    summary.references = data.references;
    summary.referenceCount = int(data.references.size());
    summary.noteCount = data.noteCount;
    summary.lastActivity = data.lastActivity;
    summary.weight = data.weight;
    m_body = new StudyCardBody(summary, clock);
    // The attribute covers the summary's child widgets too, so the whole lower part of the card
    // acts as one tap area.
    m_body->setAttribute(Qt::WA_TransparentForMouseEvents);
    right->addWidget(m_body);
    row->addLayout(right, 1);

    m_card = new InteractiveCard(box, std::move(onOpen), 12, nullptr, ticker);
    m_card->setAccessibleName(m_reference);
    // The card's shadows and lift reach beyond it; a parent clips its children, so the view
    // keeps that much room on each side of the card.
    QMarginsF reach(0, 3, 0, 0);
    // The room has to fit the largest shadow of all four hover and press states, since the margins
    // are set once and do not follow the state. A shadow of blur 10, spread 0 and offset (0, 4)
    // needs 10 on the left and right, 3 + 10 - 4 = 9 above and 10 + 4 = 14 below. The 3 is the
    // lift, which counts at the top even when there is no shadow.
    for (bool hovered : {false, true}) {
        for (bool pressed : {false, true}) {
            for (const BoxShadowSpec &shadow : InteractiveCard::shadowsFor(hovered, pressed)) {
                const double grow = shadow.blur + shadow.spread;
                reach.setLeft(std::max(reach.left(), grow - shadow.offset.x()));
                reach.setRight(std::max(reach.right(), grow + shadow.offset.x()));
                reach.setTop(std::max(reach.top(), 3 + grow - shadow.offset.y()));
                reach.setBottom(std::max(reach.bottom(), grow + shadow.offset.y()));
            }
        }
    }
    auto *outer = new QVBoxLayout(this);
    // Layout margins are whole pixels; rounding up (9.2 becomes 10) keeps the edge of a shadow
    // from being cut off.
    outer->setContentsMargins(
        int(std::ceil(reach.left())), int(std::ceil(reach.top())), int(std::ceil(reach.right())), int(std::ceil(reach.bottom())));
    outer->addWidget(m_card);
}

QString PassageCardView::referenceText() const
{
    return m_reference;
}

QString PassageCardView::passageText() const
{
    return m_text;
}

bool PassageCardView::showsText() const
{
    return !m_text.isEmpty();
}

PassageCard::PassageCard(BiblePassage passage, std::optional<QString> mode, std::function<void()> onDelete, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_passage(std::move(passage))
    , m_mode(std::move(mode))
    , m_onDelete(std::move(onDelete))
    , m_deps(deps)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no store there is nothing to listen to and rebuild() returns at once: the layout stays
    // empty, view() is null and route() is empty.
    if (m_deps.store) {
        connect(m_deps.store, &BibleStudyStore::changed, this, &PassageCard::rebuild);
    }
    rebuild();
}

void PassageCard::rebuild()
{
    if (!m_deps.store) {
        return;
    }
    const PassageCardData gathered
        = gatherPassageCard(*m_deps.store, m_passage, m_mode, m_deps.weights ? *m_deps.weights : TopicVerseWeightService::instance());
    // The route is kept in a member because the view's tap handler calls open(), which reads it at
    // the time of the tap.
    m_route = gathered.route;
    PassageCardView::Data data;
    data.passage = m_passage;
    data.topics = gathered.topics;
    data.references = gathered.references;
    data.noteCount = int(gathered.notes.size());
    data.lastActivity = gathered.lastActivity;
    data.weight = gathered.weight;
    // The callback may capture this card because the view becomes its child through the layout and
    // so does not outlive it.
    auto *view = new PassageCardView(
        data, [this] { open(); }, m_onDelete, m_deps.clock, nullptr, m_deps.ticker);
    if (m_view) {
        // replaceWidget() hands back the old layout item, which the caller owns, hence the delete;
        // the old widget itself is not freed by it.
        delete layout()->replaceWidget(m_view, view);
        // The store can change inside the old view's own delete click, which leads straight back
        // here. Deleting the view at once would destroy the button while its signal is still
        // running, so that waits for the event loop.
        m_view->deleteLater();
    } else {
        layout()->addWidget(view);
    }
    m_view = view;
}

void PassageCard::open()
{
    // The parent chain is searched at the time of the tap, when the card has been placed in its
    // page; with no router found the tap does nothing.
    AppRouter *router = m_deps.router ? m_deps.router : routerOf(this);
    if (router) {
        router->push(m_route);
    }
}
