/*
 * Shows a commentary text in a card, collapsed or expanded, and decides who gets each press. The
 * text view hands its mouse events to the body's text... methods first, and their result says
 * whether QTextBrowser handles the event too. Intro bands and glossary terms are handled here in
 * both states; other presses on a collapsed text are left to the card, while on an expanded one
 * m_rules judges whether a click collapses it. A footer widget lies over the viewport and is moved
 * with the scroll bar, whose range is extended to make room for it.
 */
#include "features/bible/presentation/widgets/commentary/commentary_card_body.h"

#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "features/commentaries/presentation/widgets/commentary_gloss_marks.h"
#include "features/commentaries/presentation/widgets/commentary_gloss_sheet.h"
#include "features/commentaries/presentation/widgets/commentary_prose.h"
#include "shared/widgets/horizontal_drag_area.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

#include <cmath>

// The card's text: a document view whose pointer events go through the body's rules
// first.
class CommentaryCardTextView : public QTextBrowser
{
public:
    explicit CommentaryCardTextView(CommentaryCardBody *body)
        : QTextBrowser(body)
        , m_body(body)
    { }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // True means the base class handles the event as well, for selecting text; on false the
        // body has already accepted or ignored it.
        if (m_body->textPressed(event)) {
            QTextBrowser::mousePressEvent(event);
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_body->textMoved(event)) {
            QTextBrowser::mouseMoveEvent(event);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_body->textReleased(event)) {
            QTextBrowser::mouseReleaseEvent(event);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        m_body->textDoubleClicked(event);
        if (m_body->isExpanded()) {
            QTextBrowser::mouseDoubleClickEvent(event);
        } else {
            // Ignored so that the event goes on to the parent, as a single press on collapsed text
            // does.
            event->ignore();
        }
    }
    void paintEvent(QPaintEvent *event) override
    {
        // Painting is done in document coordinates. Scrolled down by 100, the offset is -100 and a
        // viewport strip from 0 to 50 becomes the clip 100 to 150.
        const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        const QRectF clip = QRectF(event->rect()).translated(-offset);
        // The inner scope ends this painter before the base class opens its own on the same
        // viewport.
        if (m_body->m_paintUnderText) {
            QPainter under(viewport());
            under.setRenderHint(QPainter::Antialiasing);
            under.translate(offset);
            m_body->m_paintUnderText(under, *document(), clip);
        }
        QTextBrowser::paintEvent(event);
        QPainter over(viewport());
        over.translate(offset);
        CommentaryNoteBlock::paintRules(over, *document(), clip);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        // QTextEdit lays the whole text out again on a resize that changes its width, and
        // the first resize of a view (its first show) has no width before it: a text
        // already laid out at the view's width keeps its lines.
        if (!event->oldSize().isValid() && document()->pageSize().width() == viewport()->width()) {
            // Equal old and new sizes tell QTextEdit that the width did not change, so it only
            // adjusts its scroll bars.
            QResizeEvent kept(event->size(), event->size());
            QTextBrowser::resizeEvent(&kept);
        } else {
            QTextBrowser::resizeEvent(event);
        }
        m_body->reserveFooter();
        m_body->placeFooter();
    }
    void scrollContentsBy(int dx, int dy) override
    {
        QTextBrowser::scrollContentsBy(dx, dy);
        // The footer is not part of the document, so each scroll has to place it again.
        m_body->placeFooter();
    }

private:
    CommentaryCardBody *m_body;
};

namespace {

CommentaryCardPressRules::Pointer commentaryCardPointerOf(const QMouseEvent *event)
{
    const QInputDevice *device = event->device();
    // Touch often arrives as mouse events made by the system or by Qt, so the event's source is
    // checked as well as its device.
    const bool touch = (device && device->type() == QInputDevice::DeviceType::TouchScreen)
        || event->source() == Qt::MouseEventSynthesizedBySystem || event->source() == Qt::MouseEventSynthesizedByQt;
    return touch ? CommentaryCardPressRules::Pointer::touch : CommentaryCardPressRules::Pointer::mouse;
}

// The format of the character at `position`, none past the end.
std::optional<QTextCharFormat> commentaryCardFormatAt(QTextDocument *document, int position)
{
    if (position < 0 || position + 1 >= document->characterCount()) {
        return std::nullopt;
    }
    QTextCursor cursor(document);
    // QTextCursor::charFormat() describes the character before the cursor, so the cursor goes one
    // past the wanted one: for character 6 it stands at 7.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

std::function<void()> CommentaryCardTapClaim::of(const QWidget *view)
{
    // Climbs from the view's parent, and the nearest expanded body wins. A collapsed body is
    // passed over, because there the press belongs to the surface around it. With neither above
    // the view the result is empty, so callers must test it before calling.
    for (QWidget *at = view ? view->parentWidget() : nullptr; at; at = at->parentWidget()) {
        if (auto *body = qobject_cast<CommentaryCardBody *>(at); body && body->isExpanded()) {
            // The returned function may be kept longer than the body lives.
            QPointer<CommentaryCardBody> guard(body);
            return [guard] {
                if (guard) {
                    guard->claim();
                }
            };
        }
        if (qobject_cast<PressSurface *>(at)) {
            return PressSurface::claimOf(view);
        }
    }
    return {};
}

CommentaryCardBody::CommentaryCardBody(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_glossMarks(inputs.glossMarks)
    , m_expanded(inputs.expanded)
    , m_onToggleExpanded(std::move(inputs.onToggleExpanded))
    , m_onIntroToggle(std::move(inputs.onIntroToggle))
    , m_paintUnderText(std::move(inputs.paintUnderText))
    , m_scheduler(inputs.scheduler ? inputs.scheduler : &Scheduler::system())
{
    setObjectName(QStringLiteral("CommentaryCardBody"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = new CommentaryCardTextView(this);
    m_text->setObjectName(QStringLiteral("CommentaryCardText"));
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card shows that more lies below with a fade, not a bar.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setAutoFillBackground(false);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setContextMenuPolicy(m_expanded ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    // Selectable only when expanded; glossary terms and bands are handled here, in both.
    m_text->setTextInteractionFlags(m_expanded ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    // The view takes ownership of the document. A missing one is replaced by an empty one, since
    // the code below and the hit tests use it unchecked.
    QTextDocument *document = inputs.document.release();
    if (!document) {
        document = new QTextDocument;
    }
    document->setParent(m_text);
    if (inputs.textWidth > 0) {
        // The body and its view take the width now rather than at their first show, so
        // that the document below is laid out once, at the width it is shown at.
        resize(inputs.textWidth, height());
        m_text->resize(inputs.textWidth, m_text->height());
        // A hidden widget gets its resize event only when it is shown, so one is sent by hand
        // before the document is set.
        QResizeEvent sized(m_text->size(), QSize());
        QCoreApplication::sendEvent(m_text, &sized);
    }
    m_text->setDocument(document);
    layout->addWidget(m_text);
    if (inputs.footer) {
        m_footer = inputs.footer;
        // As a child of the viewport the footer is clipped to the text area and uses its
        // coordinates, which placeFooter() relies on.
        m_footer->setParent(m_text->viewport());
        m_footer->show();
        connect(m_text->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) { textRangeChanged(maximum); });
    }
    // Keeps the press rules informed of the selection, which also changes without a mouse event.
    connect(m_text, &QTextEdit::selectionChanged, this, [this] { m_rules.setHasSelection(!m_text->textCursor().selectedText().isEmpty()); });
    if (!m_expanded) {
        m_text->viewport()->setCursor(Qt::PointingHandCursor);
        // Pulling the collapsed text past its end: a drag shared with the card, which
        // then sees no tap.
        m_pull = new HorizontalDragArea(m_text->viewport(), HorizontalDragArea::Claim::Sharing, this);
        // Takes mostly vertical drags only: a move of (3, 10) is accepted and one of (10, 3) is
        // not.
        m_pull->setAccept([](QPointF delta) { return std::abs(delta.y()) > std::abs(delta.x()); });
        HorizontalDragArea::Handlers handlers;
        // Both starting points, the pointer's and the scroll bar's, are kept so that dragUpdated()
        // works from the whole distance and not from steps.
        handlers.start = [this](QPointF global) {
            m_pullStartY = global.y();
            dragStarted();
        };
        handlers.update = [this](QPointF global) { dragUpdated(global); };
        handlers.end = [this](std::optional<double>) { m_rules.scrollEnded(); };
        m_pull->setHandlers(std::move(handlers));
    }
    // Moves without a button held must reach textMoved() too, for the cursor to change over a band
    // or term.
    m_text->setMouseTracking(true);
}

CommentaryCardBody::~CommentaryCardBody()
{
    // The scheduler is not owned and can outlive this body, so a pending collapse is withdrawn
    // from it.
    cancelCollapse();
}

// Called for a control inside the text that takes a press itself. It marks the press as taken in
// the body's own rules and in the surface outside, so that neither treats it as a tap.
void CommentaryCardBody::claim()
{
    m_rules.claim();
    if (const std::function<void()> outer = PressSurface::claimOf(this)) {
        outer();
    }
    // A control that keeps its press never lets it reach the text: a claim the text did
    // not meet on this press is gone by the next turn of the loop.
    QPointer<CommentaryCardBody> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            // Tested again at this point, because a press that did reach the text has used the
            // claim up by now; otherwise an empty press does so.
            if (self && self->m_rules.claimed()) {
                self->m_rules.pointerDown(QPointF(), 0);
            }
        },
        Qt::QueuedConnection);
}

// Updates the state, the press rules and the timer. Interaction flags, cursor and pull area are
// chosen in the constructor and are not touched here.
void CommentaryCardBody::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_rules.rebuilt(expanded);
    if (!expanded) {
        cancelCollapse();
    }
}

std::optional<int> CommentaryCardBody::introAt(QPointF viewportPos) const
{
    QTextDocument *document = m_text->document();
    // Adds the scroll offset to turn a viewport point into a document point.
    const QPointF at = viewportPos + QPointF(m_text->horizontalScrollBar()->value(), m_text->verticalScrollBar()->value());
    const int position = document->documentLayout()->hitTest(at, Qt::FuzzyHit);
    // The band fills its line: the hit lands before or after its character.
    for (int candidate : {position, position - 1}) {
        const std::optional<QTextCharFormat> format = commentaryCardFormatAt(document, candidate);
        if (!format || format->objectType() != CommentaryCardDocument::kIntroObjectType) {
            continue;
        }
        const QTextBlock block = document->findBlock(candidate);
        // A fuzzy hit returns the nearest position even for a point outside the text, so the
        // band's block must really contain the point.
        if (!document->documentLayout()->blockBoundingRect(block).contains(at)) {
            return std::nullopt;
        }
        return format->intProperty(CommentaryCardDocument::kIntroEntryProperty);
    }
    return std::nullopt;
}

std::optional<QString> CommentaryCardBody::glossAt(QPointF viewportPos) const
{
    if (!m_glossMarks) {
        return std::nullopt;
    }
    const QPointF at = viewportPos + QPointF(m_text->horizontalScrollBar()->value(), m_text->verticalScrollBar()->value());
    const QString anchor = m_text->document()->documentLayout()->anchorAt(at);
    return anchor.isEmpty() ? std::nullopt : m_glossMarks->termForAnchor(anchor);
}

bool CommentaryCardBody::textPressed(QMouseEvent *event)
{
    // Other buttons are left to the view when expanded, where it has a context menu, and go no
    // further when collapsed.
    if (event->button() != Qt::LeftButton) {
        return m_expanded;
    }
    // Any new left press stops a collapse still waiting from an earlier click.
    cancelCollapse();
    m_pressedIntro = introAt(event->position());
    // The band is looked up first, so at most one of the two is set.
    m_pressedGloss = m_pressedIntro ? std::nullopt : glossAt(event->position());
    m_ownedPress = m_pressedIntro || m_pressedGloss;
    if (m_ownedPress) {
        // The document's own control: the press is its, in either state.
        m_rules.claim();
        if (const std::function<void()> outer = PressSurface::claimOf(this)) {
            outer();
        }
        // The press meets the claim made just above, so the claim does not remain for the next
        // press.
        m_rules.pointerDown(event->position(), qint64(event->timestamp()));
        event->accept();
        return false;
    }
    if (!m_expanded) {
        // The card takes the tap and expands the sheet.
        event->ignore();
        return false;
    }
    m_rules.pointerDown(event->position(), qint64(event->timestamp()));
    return true;
}

bool CommentaryCardBody::textMoved(QMouseEvent *event)
{
    const bool overControl = introAt(event->position()) || glossAt(event->position());
    if (m_expanded) {
        m_text->viewport()->setCursor(overControl ? Qt::PointingHandCursor : Qt::IBeamCursor);
    }
    // The base class must not see a drag that began on a band or term, or it could start selecting
    // text.
    if (m_ownedPress) {
        event->accept();
        return false;
    }
    if (!m_expanded) {
        event->ignore();
        return false;
    }
    m_rules.pointerMove(event->position());
    return true;
}

bool CommentaryCardBody::textReleased(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return m_expanded;
    }
    if (m_ownedPress) {
        m_ownedPress = false;
        event->accept();
        // Copied and cleared before acting, so the next press starts clean whatever the action
        // does.
        const std::optional<int> intro = m_pressedIntro;
        const std::optional<QString> gloss = m_pressedGloss;
        m_pressedIntro.reset();
        m_pressedGloss.reset();
        // Counts only if released on the same band: pressing entry 2 and letting go over entry 3
        // does nothing. Terms below follow the same rule.
        if (intro && introAt(event->position()) == intro && m_onIntroToggle) {
            // The toggle rebuilds the body: leave this handler first.
            QPointer<CommentaryCardBody> self(this);
            const int entry = *intro;
            QMetaObject::invokeMethod(
                this,
                [self, entry] {
                    if (self && self->m_onIntroToggle) {
                        self->m_onIntroToggle(entry);
                    }
                },
                Qt::QueuedConnection);
        } else if (gloss && glossAt(event->position()) == gloss) {
            fireAndForget(showCommentaryGlossSheet(this, *gloss), QStringLiteral("[CommentaryCard] gloss sheet"));
        }
        return false;
    }
    if (!m_expanded) {
        event->ignore();
        return false;
    }
    switch (m_rules.pointerUp(qint64(event->timestamp()), commentaryCardPointerOf(event))) {
    case CommentaryCardPressRules::UpAction::none:
        break;
    case CommentaryCardPressRules::UpAction::collapseNow: {
        QPointer<CommentaryCardBody> self(this);
        // Queued so that the base class finishes its own release handling before the callback
        // runs.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self) {
                    self->collapse();
                }
            },
            Qt::QueuedConnection);
        break;
    }
    case CommentaryCardPressRules::UpAction::collapseAfterDelay: {
        QPointer<CommentaryCardBody> self(this);
        // The wait leaves time for a second click, which textDoubleClicked() turns into a
        // cancelled collapse.
        m_collapseTimer = m_scheduler->schedule(std::chrono::milliseconds(CommentaryCardPressRules::kMouseCollapseMs), [self] {
            if (self) {
                // Cleared first, so that cancelCollapse() does not later cancel an id that has
                // already fired.
                self->m_collapseTimer = 0;
                self->collapse();
            }
        });
        break;
    }
    }
    return true;
}

void CommentaryCardBody::textDoubleClicked(QMouseEvent *event)
{
    if (!m_expanded) {
        return;
    }
    // The second press of a double click: it cancels the first click's collapse.
    cancelCollapse();
    // Qt sends a double click in place of the second press, so the rules are told of the press
    // here; the release that follows is judged against it.
    m_rules.pointerDown(event->position(), qint64(event->timestamp()));
}

void CommentaryCardBody::collapse()
{
    // Asked again at this moment, since the call comes late and a selection or a change of state
    // may have come in between.
    if (!isVisible() || !m_rules.collapseAllowed(m_expanded) || !m_onToggleExpanded) {
        return;
    }
    m_onToggleExpanded();
}

void CommentaryCardBody::cancelCollapse()
{
    // Zero stands for no pending collapse, which makes repeated calls harmless.
    if (m_collapseTimer != 0) {
        m_scheduler->cancel(m_collapseTimer);
        m_collapseTimer = 0;
    }
}

void CommentaryCardBody::reserveFooter()
{
    if (!m_footer) {
        return;
    }
    const int width = m_text->viewport()->width();
    // Measuring the footer can be costly, so it is done again only when the width differs from the
    // last one.
    if (width != m_reservedFor) {
        m_reservedFor = width;
        m_footerHeight = m_footer->hasHeightForWidth() ? m_footer->heightForWidth(width) : m_footer->sizeHint().height();
        m_footer->resize(width, m_footerHeight);
    }
    textRangeChanged(m_text->verticalScrollBar()->maximum());
}

void CommentaryCardBody::textRangeChanged(int maximum)
{
    // setMaximum() below emits rangeChanged, which leads back here; the flag stops the extended
    // range from being taken for the text's own.
    if (!m_footer || m_extendingRange) {
        return;
    }
    // The view sets its range to the text's height less its own; the footer is scrolled
    // to below that. The text's height is read from the range while the text is longer
    // than the view: asking the layout for its size would lay out a long text at once.
    const int viewport = m_text->viewport()->height();
    m_textHeight = maximum > 0 ? maximum + viewport : int(std::ceil(m_text->document()->documentLayout()->documentSize().height()));
    m_extendingRange = true;
    // With a maximum of 600, a view 400 high and a footer of 80, the text is 1000 high and the new
    // maximum 680. A text of 250 gives 250 + 80 - 400, held at 0, so nothing scrolls.
    m_text->verticalScrollBar()->setMaximum(std::max(0, m_textHeight + m_footerHeight - viewport));
    m_extendingRange = false;
    placeFooter();
}

void CommentaryCardBody::placeFooter()
{
    if (!m_footer) {
        return;
    }
    // In the same example, scrolled to 680, the footer starts at 320 and ends exactly at the
    // view's bottom edge of 400.
    m_footer->move(0, m_textHeight - m_text->verticalScrollBar()->value());
}

void CommentaryCardBody::dragStarted()
{
    m_pullStartOffset = m_text->verticalScrollBar()->value();
}

void CommentaryCardBody::dragUpdated(QPointF global)
{
    QScrollBar *bar = m_text->verticalScrollBar();
    // Moving the pointer up raises the offset: from 500, a move from y = 300 to y = 200 gives 600.
    const double offset = m_pullStartOffset - (global.y() - m_pullStartY);
    bar->setValue(int(std::round(std::clamp(offset, 0.0, double(bar->maximum())))));
    // The rules get the offset before clamping, since the bar cannot show a pull past the end:
    // with a maximum of 550 it stops there, while 600 tells them the pull is 50 beyond.
    if (m_rules.dragScrolledTo(offset, bar->maximum()) && m_onToggleExpanded) {
        m_onToggleExpanded();
    }
}
