/*
 * Shows a text with its mentions drawn as links and opens them on a click. A scan runs for each
 * new text: it finds passage and confession links at once, then starts two coroutines whose
 * results come back through addScanned. buildSpans turns the collected links into non-overlapping
 * spans and refills the document from them. Painting, measuring and hit-testing share that one
 * document, so each first sets the layout width it needs. A generation number and an alive flag
 * keep late results from touching a newer text or a destroyed view.
 */
#include "features/study/presentation/widgets/analysis/analysis_linked_text.h"

#include "features/study/presentation/widgets/analysis/analysis_close_popup.h"
#include "models/detected_verse.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

struct AnalysisLinkedTextScan
{
    static Task<> lexemes(
        QPointer<AnalysisLinkedText> view, std::shared_ptr<bool> alive, int generation, QString text, AnalysisLinkDeps deps)
    {
        auto finding = analysisLexemeLinks(std::move(text), std::move(deps));
        QList<AnalysisLink> found = co_await finding;
        // The QPointer clears only once the base class is being destroyed, while the flag turns
        // false as the view's own destructor starts; being shared, the flag can still be read
        // after the view has gone.
        if (view && *alive) {
            view->addScanned(generation, std::move(found));
        }
    }

    static Task<> theologians(
        QPointer<AnalysisLinkedText> view, std::shared_ptr<bool> alive, int generation, QString text, AnalysisLinkDeps deps)
    {
        auto finding = analysisTheologianLinks(std::move(text), std::move(deps));
        QList<AnalysisLink> found = co_await finding;
        if (view && *alive) {
            view->addScanned(generation, std::move(found));
        }
    }
};

AnalysisLinkedText::AnalysisLinkedText(const QString &text, const QFont &font, const QColor &color, QWidget *parent, AnalysisLinkDeps deps)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(400), parent)
    , m_text(text)
    , m_font(font)
    , m_color(color)
    , m_deps(std::move(deps))
    , m_document(std::make_unique<QTextDocument>())
    , m_alive(std::make_shared<bool>(true))
{
    setObjectName(QStringLiteral("AnalysisLinkedText"));
    // Without tracking, move events come only while a button is held, and the hand cursor would
    // not show on hover.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_document->setDocumentMargin(0);
    scan();
}

AnalysisLinkedText::~AnalysisLinkedText()
{
    *m_alive = false;
}

void AnalysisLinkedText::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    scan();
}

void AnalysisLinkedText::setStyle(const QFont &font, const QColor &color)
{
    m_font = font;
    m_color = color;
    buildSpans();
}

void AnalysisLinkedText::scan()
{
    // Setting a new text while scan 1 runs makes this 2, so addScanned drops what scan 1 brings.
    const int generation = ++m_generation;
    m_links = analysisPassageLinks(m_text) + analysisConfessionLinks(m_text);
    buildSpans();
    // Set before the scans start, so one that finishes at once counts down from 2.
    m_pending = 2;
    fireAndForget(AnalysisLinkedTextScan::lexemes(this, m_alive, generation, m_text, m_deps), QStringLiteral("AnalysisLinkedText"));
    fireAndForget(AnalysisLinkedTextScan::theologians(this, m_alive, generation, m_text, m_deps), QStringLiteral("AnalysisLinkedText"));
}

void AnalysisLinkedText::addScanned(int generation, QList<AnalysisLink> found)
{
    // A stale result leaves m_pending alone too, because the count already belongs to the newer
    // scan.
    if (generation != m_generation) {
        return;
    }
    --m_pending;
    if (found.isEmpty()) {
        return;
    }
    m_links += found;
    buildSpans();
    Q_EMIT linksChanged();
}

void AnalysisLinkedText::buildSpans()
{
    m_spans.clear();
    QList<AnalysisLink> ordered = m_links;
    // Equal starts keep the list's order, so a passage beats a confession at one offset.
    std::stable_sort(ordered.begin(), ordered.end(), [](const AnalysisLink &a, const AnalysisLink &b) { return a.start < b.start; });
    // Links are taken greedily by start, with exclusive ends: of 0-10, 5-12 and 10-14, the second
    // is skipped for starting before 10 and the third is kept. A skipped link does not move
    // cursorAt.
    qsizetype cursorAt = 0;
    for (const AnalysisLink &link : ordered) {
        if (link.start < cursorAt || link.end > m_text.size()) {
            continue;
        }
        m_spans.append(link);
        cursorAt = link.end;
    }

    // Plain runs with formats: the text is never read as markup.
    m_document->clear();
    m_document->setDefaultFont(m_font);
    QTextCursor cursor(m_document.get());
    QTextCharFormat plain;
    plain.setForeground(m_color);
    plain.setFont(m_font);
    QTextCharFormat linked = plain;
    const QColor primary = toQColor(AppColors::primary());
    QColor underline = primary;
    underline.setAlphaF(0.4f);
    linked.setForeground(primary);
    linked.setFontWeight(QFont::Bold);
    linked.setFontUnderline(true);
    linked.setUnderlineColor(underline);
    // Runs go in whole and in order, since linkAt compares document positions with these offsets
    // into the text.
    qsizetype at = 0;
    for (const AnalysisLink &span : std::as_const(m_spans)) {
        cursor.insertText(m_text.mid(at, span.start - at), plain);
        cursor.insertText(m_text.mid(span.start, span.end - span.start), linked);
        at = span.end;
    }
    cursor.insertText(m_text.mid(at), plain);
    m_document->setTextWidth(width() > 0 ? width() : 400);
    updateGeometry();
    update();
}

int AnalysisLinkedText::heightForWidth(int width) const
{
    // A layout may ask about widths other than the real one, and this leaves the document at the
    // asked width; that is why paintEvent and linkAt set it again.
    m_document->setTextWidth(width);
    return int(std::ceil(m_document->size().height()));
}

void AnalysisLinkedText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_document->setTextWidth(width());
}

void AnalysisLinkedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_document->setTextWidth(width());
    m_document->drawContents(&painter, QRectF(rect()));
}

// The result points into m_spans and is valid until the next buildSpans.
const AnalysisLink *AnalysisLinkedText::linkAt(const QPointF &pos) const
{
    m_document->setTextWidth(width());
    const int position = m_document->documentLayout()->hitTest(pos, Qt::ExactHit);
    if (position < 0) {
        return nullptr;
    }
    for (const AnalysisLink &span : m_spans) {
        if (position >= span.start && position < span.end) {
            return &span;
        }
    }
    return nullptr;
}

void AnalysisLinkedText::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(linkAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void AnalysisLinkedText::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this widget receive the release, which is what opens the link.
    if (event->button() == Qt::LeftButton && linkAt(event->position())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AnalysisLinkedText::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (const AnalysisLink *link = linkAt(event->position())) {
            event->accept();
            // Passes a copy, as opening can close the sheet and delete the view that owns the
            // span.
            open(AnalysisLink(*link));
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void AnalysisLinkedText::open(const AnalysisLink &link)
{
    if (link.kind == AnalysisLinkKind::passage) {
        QPointer<AnalysisLinkedText> self(this);
        // The view's dismissal runs after the sheet has navigated.
        std::function<void()> onNavigated = [self] {
            if (self) {
                self->dismissEnclosingSheet();
            }
        };
        fireAndForget(ViewFactory<VerseActionsSheetView>::make(this, link.verse, std::function<void()>(), m_router, std::move(onNavigated)),
            QStringLiteral("AnalysisLinkedText"));
        return;
    }
    // With no route there is nothing to open, so the enclosing sheet stays as well.
    if (link.route.isEmpty()) {
        return;
    }
    // The router first: closing the sheet deletes this view.
    AppRouter *router = m_router ? m_router : routerOf(this);
    // Copied because the link may belong to this view; after the dismissal only locals are used.
    const QString route = link.route;
    dismissEnclosingSheet();
    if (router) {
        router->push(route);
    }
}

void AnalysisLinkedText::dismissEnclosingSheet()
{
    analysisCloseEnclosingPopup(this);
}
