/*
 * Builds the word map of an analysis: a legend, a card for the tapped node, and the view that
 * hands both to an orbit map panel. AnalysisOrbitView shares ownership of the graph and the spec
 * and gives the panel a card builder, which makes an AnalysisOrbitCard from the node, close action
 * and relation in the scope it receives. The card looks the node's id up in the spec and fills a
 * passage, dimension or phrase body, or falls back to the node's label. Legend and card read the
 * spec during construction and keep no pointer to it, so a changed spec needs new widgets.
 */
#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"

#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/reference_result_display.h"
#include "features/study/presentation/widgets/analysis/analysis_close_popup.h"
#include "features/study/presentation/widgets/analysis/analysis_runs_text.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "services/bible/reference_format.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Fixed colours for the two passage entries; the dimension entries take theirs from the spec.
const Color kOrbitLegendPassage = Color::argb(0xFF7B6EF6);
const Color kOrbitLegendReference = Color::argb(0xFFE2B93B);

// An 8-px dot and a label.
QWidget *orbitLegendEntry(const QString &label, Color color, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *line = new QHBoxLayout(entry);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto *dot = new QLabel(entry);
    dot->setFixedSize(8, 8);
    // HexArgb keeps the alpha channel in the style sheet, and a radius of 4 on an 8 px square
    // makes a full circle.
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(toQColor(color).name(QColor::HexArgb)));
    line->addWidget(dot, 0, Qt::AlignVCenter);
    line->addWidget(plainTextLabel(label, fontPx(12), AppColors::textSecondary(), entry));
    // Must follow both addWidget calls: the size hint is read once and frozen, so a child added
    // later would not be counted.
    entry->setFixedSize(entry->sizeHint());
    return entry;
}

// Just 1 takes the singular: 0 gives "0 phrases", 1 gives "1 phrase", 3 gives "3 phrases".
QString orbitCount(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
}

QLabel *orbitMutedLine(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, fontPx(12), AppColors::textMuted(), parent, true);
}

// The text with its own lines cut to `lines` and an ellipsis.
QLabel *orbitClampedText(const QString &text, int lines, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, fontPx(13), AppColors::textSecondary(), parent, true);
    // The limit is a height taken from the label's own font, so the font has to be set first. With
    // a line spacing of 16 px, 4 lines allow up to 64 px.
    const QFontMetrics metrics(label->font());
    label->setMaximumHeight(metrics.lineSpacing() * lines);
    return label;
}

} // namespace

std::optional<QString> analysisReadInBibleLocation(const AnalysisOrbitPassage &passage)
{
    // Chapter and verse just have to be present, while the book id must also be non-empty. The
    // check also guards the dereferences below.
    if (!passage.bookId || passage.bookId->isEmpty() || !passage.chapter || !passage.verse) {
        return std::nullopt;
    }
    // A stored block may come from another device: the values are encoded, never spliced.
    QUrlQuery query;
    // addQueryItem accepts text that is already percent-encoded, so the id is encoded first: "a&b"
    // goes in as "a%26b", and FullyEncoded leaves it like that in the result.
    query.addQueryItem(QStringLiteral("book"), QString::fromLatin1(QUrl::toPercentEncoding(*passage.bookId)));
    query.addQueryItem(QStringLiteral("chapter"), QString::number(*passage.chapter));
    query.addQueryItem(QStringLiteral("verse"), QString::number(*passage.verse));
    // The flash text is appended as it is after the verse value, so it has to be something that
    // can continue a query string.
    return QStringLiteral("/bible?") + query.toString(QUrl::FullyEncoded) + verseLandingFlashQuery();
}

// --- AnalysisOrbitLegend --------------------------------------------------------------

AnalysisOrbitLegend::AnalysisOrbitLegend(const AnalysisOrbitSpec &spec, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisOrbitLegend"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new WrapRow(12, 4, this);
    // Label list and visible entries are filled by this one lambda, so labels() has the same order
    // as the row.
    const auto add = [&](const QString &label, Color color) {
        m_labels.append(label);
        row->add(orbitLegendEntry(label, color, row));
    };
    // The order is centre role, then "Reference", then the dimensions as the spec lists them. A
    // spec with passages and two dimensions gives four entries; without passages it gives three.
    add(spec.center.role, kOrbitLegendPassage);
    if (!spec.passages.isEmpty()) {
        add(QStringLiteral("Reference"), kOrbitLegendReference);
    }
    for (const ReferenceWeightDimension &dimension : spec.dimensions) {
        // colorFor may be unset, and then each dimension gets the primary colour. The card's
        // colorOf falls back in the same way.
        add(dimension.label, spec.colorFor ? spec.colorFor(dimension.key) : AppColors::primary());
    }
    column->addWidget(row);
}

// --- AnalysisOrbitCard ----------------------------------------------------------------

AnalysisOrbitCard::AnalysisOrbitCard(const OrbitNode &node, const AnalysisOrbitSpec &spec, std::function<void()> close,
    const std::optional<OrbitRelation> &relation, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisOrbitCard"));
    const Color color = orbitNodeColor(node);
    // Captures spec by reference, so this function must not be stored anywhere that outlives the
    // constructor.
    const RwColorOf colorOf = [&spec](const QString &key) { return spec.colorFor ? spec.colorFor(key) : AppColors::primary(); };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    // Added before anything else, which puts the relation line above the header.
    if (relation) {
        column->addWidget(new OrbitRelationLine(*relation, this));
    }
    // The branches below are tried in the order passage, dimension, phrase, and the first one
    // present decides the card. They hold references into this local record, so nothing that runs
    // after the constructor may use them.
    const AnalysisOrbitRecord record = analysisOrbitRecord(spec, node.id);
    // Body widgets are collected here and laid out at the end, because header and title come first
    // in the column but get their text from the branches.
    QList<QWidget *> body;
    if (record.passage) {
        const AnalysisOrbitPassage &passage = *record.passage;
        const bool centre = passage.id == spec.center.id;
        // The centre shows its role alone; another passage adds its type after a dot when it has
        // one.
        m_eyebrow = !centre && !passage.type.isEmpty() ? passage.role + QStringLiteral(" · ") + passage.type : passage.role;
        m_title = passage.ref;
        if (!passage.text.isEmpty()) {
            // The tinted passage text is not added to m_lines, which holds the plain body lines.
            body.append(new AnalysisRunsText(
                passage.text, rwSpans(passage.text, passage.highlights, colorOf), fontPx(14), toQColor(AppColors::text()), 1.5, this));
        }
        if (!passage.summary.isEmpty()) {
            body.append(orbitClampedText(passage.summary, 4, this));
            m_lines.append(passage.summary);
        }
        // Counts the phrases that belong to this passage by id. Phrases that merely list it in
        // carriedBy are not counted.
        int phrases = 0;
        for (const AnalysisOrbitPhrase &phrase : spec.phrases) {
            phrases += phrase.passageId == passage.id ? 1 : 0;
        }
        const QString count = phrases > 0
            ? orbitCount(phrases, "phrase", "phrases") + QStringLiteral(" on the map — tap one to see what it carries.")
            : QStringLiteral("No phrase of this passage is on the map.");
        body.append(orbitMutedLine(count, this));
        m_lines.append(count);
        // The centre never gets the button, and neither does a passage without a full location;
        // m_read then stays null.
        if (!centre) {
            if (const std::optional<QString> location = analysisReadInBibleLocation(passage)) {
                auto *read = new QPushButton(QStringLiteral("Read in Bible"), this);
                read->setObjectName(QStringLiteral("AnalysisOrbitReadInBible"));
                read->setCursor(Qt::PointingHandCursor);
                read->setStyleSheet(QStringLiteral(
                    "QPushButton { color: %1; border: 1px solid %1; border-radius: 8px; padding: 6px 12px; background: transparent; }")
                                        .arg(toQColor(AppColors::primary()).name()));
                // A copy of its own for the click handler, since location ends with this block.
                const QString target = *location;
                connect(read, &QPushButton::clicked, this, [this, target] {
                    // The router first: the card goes with the popup it sits in.
                    AppRouter *router = routerOf(this);
                    analysisCloseEnclosingPopup(this);
                    // Without a router the popup still closes and no navigation follows.
                    if (router) {
                        router->go(target);
                    }
                });
                m_read = read;
            }
        }
    } else if (record.dimension) {
        const ReferenceWeightDimension &dimension = *record.dimension;
        m_eyebrow = spec.dimensionNoun;
        m_title = dimension.label;
        // A percent of 40 and a weightNoun of "weight" read "40% of the weight".
        const QString share = QStringLiteral("%1% of the %2").arg(dimension.percent).arg(spec.weightNoun);
        QLabel *pill = plainTextLabel(share, fontPx(12, QFont::Bold), color, this);
        pill->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 10px; padding: 2px 8px;").arg(toQColor(color).name()));
        // The Maximum policy is also a signal: the loop that lays out the body aligns such a
        // widget left, so the pill keeps its own width instead of filling the column.
        pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        body.append(pill);
        m_lines.append(share);
        if (!dimension.note.isEmpty()) {
            body.append(orbitClampedText(dimension.note, 6, this));
            m_lines.append(dimension.note);
        }
        const QList<AnalysisOrbitPhrase> carriers = spec.phrasesOf(dimension.key);
        // A set, so that a passage with several phrases counts once. Three phrases, two of them
        // from the same passage, read "Carried by 3 phrases in 2 passages."
        QSet<QString> passages;
        for (const AnalysisOrbitPhrase &phrase : carriers) {
            passages.insert(phrase.passageId);
        }
        const QString carried = carriers.isEmpty()
            ? QStringLiteral("No phrase on the map carries it.")
            : QStringLiteral("Carried by %1 in %2.")
                  .arg(orbitCount(int(carriers.size()), "phrase", "phrases"), orbitCount(int(passages.size()), "passage", "passages"));
        body.append(orbitMutedLine(carried, this));
        m_lines.append(carried);
    } else if (record.phrase) {
        const AnalysisOrbitPhrase &phrase = *record.phrase;
        m_eyebrow = QStringLiteral("Phrase");
        m_title = QStringLiteral("\u201C%1\u201D").arg(phrase.text);
        QStringList parts;
        // Null when the spec does not know the passage. The "In" part and the passage text further
        // down are then left out.
        const AnalysisOrbitPassage *own = spec.passage(phrase.passageId);
        if (own) {
            parts.append(QStringLiteral("In ") + own->ref);
        }
        const ReferenceWeightDimension *dimension = spec.dimension(phrase.dimension);
        // A dimension key the spec does not know is shown as it stands, so the line has at least
        // this part.
        parts.append(dimension ? dimension->label : phrase.dimension);
        QStringList carriers;
        for (const QString &id : phrase.carriedBy) {
            // Ids that match no passage are skipped, and with no match at all the "Touched by"
            // part is dropped.
            if (const AnalysisOrbitPassage *carrier = spec.passage(id)) {
                carriers.append(abbreviateReferenceLabel(carrier->ref));
            }
        }
        if (!carriers.isEmpty()) {
            parts.append(QStringLiteral("Touched by ") + carriers.join(QStringLiteral(", ")));
        }
        const QString line = parts.join(QStringLiteral(" · "));
        body.append(orbitMutedLine(line, this));
        m_lines.append(line);
        if (own && !own->text.isEmpty()) {
            // The whole passage is shown with a single highlight, the tapped phrase in its
            // dimension's colour, and not with the passage's own highlights.
            auto *text = new AnalysisRunsText(own->text, rwSpans(own->text, {{phrase.text, phrase.dimension}}, colorOf), fontPx(14),
                toQColor(AppColors::text()), 1.5, this);
            // Text of 14 px at line height 1.5 takes 21 px a line, so eight lines are 168 px, and
            // 2 px of slack make 170. The 14 and 1.5 must match the arguments above.
            text->setMaximumHeight(int(14 * 1.5 * 8) + 2);
            body.append(text);
        }
    } else {
        // No eyebrow and no body here; the header still has its dot and the close button.
        m_title = node.label;
    }

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *dot = new QLabel(this);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(toQColor(color).name()));
    header->addWidget(dot, 0, Qt::AlignVCenter);
    QFont eyebrowFont = fontPx(10, QFont::Bold);
    eyebrowFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // The stretch of 1 lets the eyebrow take the free width, which pushes the close button to the
    // right edge.
    header->addWidget(plainTextLabel(m_eyebrow.toUpper(), eyebrowFont, color, this), 1);
    auto *closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("AnalysisOrbitCardClose"));
    closeButton->setToolTip(QStringLiteral("Close"));
    closeButton->setAccessibleName(QStringLiteral("Close"));
    closeButton->setAutoRaise(true);
    closeButton->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textSecondary()), 18));
    // close is moved into the handler, so the constructor must not use the parameter after this.
    // An empty function makes the button do nothing.
    connect(closeButton, &QToolButton::clicked, this, [close = std::move(close)] {
        if (close) {
            close();
        }
    });
    header->addWidget(closeButton);
    column->addLayout(header);
    // A phrase title gets a tinted background from the node's colour, like a marked piece of text.
    if (record.phrase) {
        QLabel *title = plainTextLabel(m_title, fontPx(16, QFont::Bold), AppColors::text(), this, true);
        title->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 4px; padding: 2px 4px;").arg(toQColor(textHighlightColor(color, 0.34)).name()));
        column->addWidget(title);
    } else {
        column->addWidget(plainTextLabel(m_title, fontPx(16, QFont::Bold), AppColors::text(), this, true));
    }
    for (QWidget *view : body) {
        // An empty alignment lets the view fill the column's width, which wrapped text needs.
        column->addWidget(view, 0, view->sizePolicy().horizontalPolicy() == QSizePolicy::Maximum ? Qt::AlignLeft : Qt::Alignment());
    }
    if (m_read) {
        // The column already leaves 8 px between items, so 2 px more make a gap of 10 above the
        // button.
        column->addSpacing(10 - column->spacing());
        column->addWidget(m_read, 0, Qt::AlignLeft);
    }
}

void AnalysisOrbitCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half-pixel inset keeps a 1 px outline on whole pixels inside the widget instead of
    // across its edge.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface().withOpacity(0.97)), 16);
}

// --- AnalysisOrbitView ----------------------------------------------------------------

AnalysisOrbitView::AnalysisOrbitView(
    std::shared_ptr<const OrbitGraph> graph, std::shared_ptr<const AnalysisOrbitSpec> spec, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_graph(std::move(graph))
    , m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("AnalysisOrbitView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Tests the members because the parameters have been moved from. The null checks come first
    // since the size test dereferences the graph. Returning here leaves m_panel null, which is
    // what isEmptyView reports.
    if (!m_graph || !m_spec || m_graph->nodes().size() < 4) {
        column->addWidget(new RwTabEmpty(QStringLiteral("Nothing to map yet — this analysis tinted no phrases."), this));
        return;
    }
    OrbitMapPanel::Options options;
    // The builder runs long after this constructor, so it holds its own share of the spec and does
    // not depend on this view.
    const std::shared_ptr<const AnalysisOrbitSpec> cardSpec = m_spec;
    options.cardBuilder = [cardSpec](QWidget *parent, const OrbitCardScope &scope) -> QWidget * {
        return new AnalysisOrbitCard(scope.node, *cardSpec, scope.close, scope.relation, parent);
    };
    // Made without a parent because the panel that receives it through the options does not exist
    // yet.
    options.header = new AnalysisOrbitLegend(*m_spec);
    options.hint = QStringLiteral("Drag to turn · tap a phrase to see it in context");
    options.height = 360;
    // Null by default and passed on unchanged.
    options.ticker = ticker;
    m_panel = new OrbitMapPanel(m_graph, std::move(options), this);
    column->addWidget(m_panel);
}
