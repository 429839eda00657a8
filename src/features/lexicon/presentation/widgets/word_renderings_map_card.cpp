#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"

#include "features/bible/presentation/widgets/word_renderings_graph.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The root families for the card's third tab; a failed index is no family tab.
QCoro::Task<> loadRootFamilies(QPointer<QObject> guard, std::function<QCoro::Task<std::shared_ptr<const RootFamilyIndex>>()> read,
    std::function<void(const std::shared_ptr<const RootFamilyIndex> &)> apply)
{
    std::shared_ptr<const RootFamilyIndex> index;
    try {
        auto loading = read();
        index = co_await loading;
    } catch (...) { }
    if (guard) {
        apply(index);
    }
}

QCoro::Task<> loadOccurrences(QPointer<QObject> guard, WordRenderingsMapDeps deps, WordStudyResult result,
    std::function<void(std::optional<QList<WordStudyOccurrence>>)> apply)
{
    std::optional<QList<WordStudyOccurrence>> occurrences;
    try {
        auto loading = deps.occurrences(result);
        occurrences = co_await loading;
    } catch (...) { }
    if (guard) {
        apply(std::move(occurrences));
    }
}

// The small coloured circle that opens every row, level with its first line.
class RowDot final : public QWidget
{
public:
    explicit RowDot(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(10, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawEllipse(QRectF(1, 5, 8, 8));
    }
};

// The heading in small bold spaced capitals with its subtitle on the same line.
QWidget *sectionLabel(const QString &heading, const QString &subtitle, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 2);
    layout->setSpacing(8);
    QLabel *head = plainLabel(heading, 10.5, toQColor(AppColors::textMuted()), row, 700);
    QFont font = head->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    head->setFont(font);
    layout->addWidget(head, 0, Qt::AlignBaseline);
    QLabel *sub = plainLabel(subtitle, 12, toQColor(AppColors::textMuted()), row);
    sub->setMinimumWidth(0);
    layout->addWidget(sub, 1, Qt::AlignBaseline);
    return row;
}

// The node's label (semi-bold) taking the free width, then its detail (muted).
QWidget *headLine(const QString &label, const QString &detail, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(plainLabel(label, 14, toQColor(AppColors::text()), row, 600), 1);
    layout->addWidget(plainLabel(detail, 13, toQColor(AppColors::textMuted()), row));
    return row;
}

QWidget *dottedRow(QWidget *content, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new RowDot(row), 0, Qt::AlignTop);
    content->setParent(row);
    layout->addWidget(content, 1);
    return row;
}

} // namespace

// ---- Verse chip ----

ConnectionVerseChip::ConnectionVerseChip(ConnectionVerse verse, std::function<void(const ConnectionVerse &)> onOpen, QWidget *parent)
    : PressableBase(parent)
    , m_verse(std::move(verse))
{
    setAccessibleName(m_verse.label);
    if (onOpen) {
        setOnTap([this, onOpen] { onOpen(m_verse); });
    }
}

QSize ConnectionVerseChip::sizeHint() const
{
    QFont font = fontPx(12);
    font.setWeight(QFont::DemiBold);
    return QSize(int(QFontMetricsF(font).horizontalAdvance(m_verse.label)) + 20, 24);
}

void ConnectionVerseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QFont font = fontPx(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(rect(), Qt::AlignCenter, m_verse.label);
}

// ---- Connections ----

QString LexemeConnectionsTab::introText()
{
    return QStringLiteral("Its renderings and their verses, the other originals your Bible calls by the same name, and the words "
                          "around it. Tap anything to go to it.");
}

LexemeConnectionsTab::LexemeConnectionsTab(WordStudyResult result, WordRenderingsMapDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_result(std::move(result))
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    QLabel *intro = plainLabel(introText(), 13, toQColor(AppColors::textSecondary()), this);
    intro->setWordWrap(true);
    m_column->addWidget(intro);
    if (!m_deps.occurrences) {
        show(m_result.occurrences);
        return;
    }
    m_spinner = new CircularProgress(24, 2.5, this);
    m_column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    std::function<void(std::optional<QList<WordStudyOccurrence>>)> apply
        = [this](std::optional<QList<WordStudyOccurrence>> occurrences) { show(occurrences); };
    fireAndForget(loadOccurrences(QPointer<QObject>(this), m_deps, m_result, std::move(apply)), QStringLiteral("WordStudy"));
}

QList<ConnectionVerseChip *> LexemeConnectionsTab::verseChips() const
{
    return findChildren<ConnectionVerseChip *>();
}

void LexemeConnectionsTab::show(const std::optional<QList<WordStudyOccurrence>> &occurrences)
{
    delete m_spinner;
    m_spinner = nullptr;
    // Rows added under a shown tab would otherwise wait a turn for the layout to show them.
    const auto shown = qScopeGuard([this] {
        if (isVisible()) {
            for (QWidget *row : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                row->show();
            }
        }
        updateGeometry();
    });
    const WordStudyConnections connections
        = occurrences ? WordStudyConnections::fromWordStudy(m_result, *occurrences) : WordStudyConnections();
    if (!occurrences || connections.isEmpty()) {
        m_note = occurrences ? emptyText() : failedText();
        QLabel *note = plainLabel(m_note, 13, toQColor(AppColors::textMuted()), this);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        m_column->addWidget(note);
        return;
    }
    m_column->addWidget(sectionLabel(QStringLiteral("RENDERINGS"), QStringLiteral("in your Bible"), this));
    for (const WordStudyRendering &rendering : connections.renderings) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(headLine(rendering.label(), rendering.detail(), content));
        if (!rendering.verses.isEmpty()) {
            auto *chips = new QWidget(content);
            // At most two chips: they fit on one line.
            auto *flow = new QHBoxLayout(chips);
            flow->setContentsMargins(0, 0, 0, 0);
            flow->setSpacing(6);
            for (const ConnectionVerse &verse : rendering.verses) {
                flow->addWidget(new ConnectionVerseChip(verse, m_deps.openVerse, chips));
            }
            flow->addStretch(1);
            column->addWidget(chips);
        }
        m_column->addWidget(dottedRow(content, this));
    }
    if (connections.otherRenderings) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(headLine(connections.otherRenderings->label(), connections.otherRenderings->detail(), content));
        QLabel *lines
            = plainLabel(connections.otherRenderings->lines().join(QLatin1Char(' ')), 13, toQColor(AppColors::textSecondary()), content);
        lines->setWordWrap(true);
        // At most three lines.
        lines->setMaximumHeight(lines->fontMetrics().lineSpacing() * 3);
        column->addWidget(lines);
        m_column->addWidget(dottedRow(content, this));
    }
}

// ---- Card ----

WordRenderingsMapCard::WordRenderingsMapCard(
    WordStudyResult result, std::optional<QString> strongId, WordRenderingsMapDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_result(std::move(result))
    , m_strongId(strongId && !strongId->isEmpty() ? strongId : std::nullopt)
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    if (!m_strongId) {
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->addWidget(WordRenderingsGraph::fromWordStudy(m_result));
        return;
    }
    m_column->setContentsMargins(12, 12, 12, 12);
    m_column->setSpacing(10);
    buildTabs();
    showTab();
    auto load = m_deps.rootFamilies ? m_deps.rootFamilies : [] { return RootFamilyIndex::load(); };
    fireAndForget(loadRootFamilies(QPointer<QObject>(this), std::move(load),
                      [this](const std::shared_ptr<const RootFamilyIndex> &index) { takeFamilies(index); }),
        QStringLiteral("[WordRenderingsMapCard] root families"));
}

void WordRenderingsMapCard::takeFamilies(const std::shared_ptr<const RootFamilyIndex> &index)
{
    const RootFamily *family = index && m_strongId ? index->familyFor(*m_strongId) : nullptr;
    if (!family) {
        return;
    }
    m_family = std::shared_ptr<const RootFamily>(index, family);
    buildTabs();
    showTab();
}

void WordRenderingsMapCard::buildTabs()
{
    QList<SegmentedTabFace> faces{SegmentedTabFace{QStringLiteral("Renderings"), {}, QStringLiteral("Top Renderings tab")},
        SegmentedTabFace{QStringLiteral("Connections"), {}, QStringLiteral("Connections tab")}};
    if (m_family) {
        faces.append(SegmentedTabFace{QStringLiteral("Root family"), {}, QStringLiteral("Root family tab")});
    }
    auto *tabs = new SegmentedTabsView(
        faces, int(shownTab()), [this](int index) { selectTab(Tab(index)); }, this);
    if (m_tabs) {
        m_column->replaceWidget(m_tabs, tabs);
        m_tabs->hide();
        m_tabs->deleteLater();
    } else {
        m_column->addWidget(tabs);
    }
    m_tabs = tabs;
}

void WordRenderingsMapCard::selectTab(Tab tab)
{
    if (!m_tabs || tab == m_tab) {
        return;
    }
    m_tab = tab;
    m_tabs->setSelectedIndex(int(shownTab()));
    showTab();
}

void WordRenderingsMapCard::showTab()
{
    const Tab shown = shownTab();
    if (m_content && m_contentTab == shown) {
        return;
    }
    m_contentTab = shown;
    // The tap that chose the tab is still being delivered to the bar, not to this content.
    delete m_content;
    m_connections = nullptr;
    if (shown == Tab::connections) {
        m_connections = new LexemeConnectionsTab(m_result, m_deps, this);
        m_connections->setObjectName(QStringLiteral("connections-") + *m_strongId);
        m_content = m_connections;
    } else if (shown == Tab::family) {
        auto *family = new RootFamilyTab(m_family, *m_strongId, 300, nullptr, this);
        family->setObjectName(QStringLiteral("family-") + *m_strongId);
        m_content = family;
    } else {
        WordRenderingsGraph *graph = WordRenderingsGraph::fromWordStudy(m_result, false);
        graph->setParent(this);
        m_content = graph;
    }
    m_column->addWidget(m_content);
    if (isVisible()) {
        m_content->show();
    }
    updateGeometry();
}

void WordRenderingsMapCard::paintEvent(QPaintEvent *)
{
    if (!m_tabs) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), wordRenderingsCardDecoration());
}
