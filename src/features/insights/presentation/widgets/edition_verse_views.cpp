/*
 * Builds the card for the selected node of a verse graph, along with the two text views it uses:
 * the source verse and its aligned English, both cut into plain and tinted spans that one helper
 * turns into HTML. The card's constructor chooses its content by the type of the node's payload,
 * collects parentless widgets in a list and hands that list to an OrbitCardFrame at the end. Texts
 * and chips are recorded in members as the list grows, so the accessors report them in body order.
 * The graph may be null, in which case node lookups fail quietly and the verse views are left out.
 */
#include "features/insights/presentation/widgets/edition_verse_views.h"

#include "features/insights/domain/edition_verse_orbit.h"
#include "features/insights/domain/edition_witness_rows.h"
#include "features/insights/presentation/widgets/edition_map_views.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Passed for both gaps of the chip row, so chips keep the same distance sideways and between
// lines.
constexpr double kVerseChipGap = 6;

// The spans as one rich paragraph: the tinted ones on their opaque tint, weight 600.
QString spansHtml(const QList<EditionVerseSpan> &spans, double lineHeight, bool rtl)
{
    // The factor becomes a whole percentage for the style: 1.6 gives 160 and 1.55 gives 155.
    QString html = QStringLiteral("<div dir=\"%1\" style=\"line-height:%2%\">")
                       .arg(rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"))
                       .arg(int(lineHeight * 100));
    for (const EditionVerseSpan &span : spans) {
        // Escaped because the label parses rich text: an angle bracket or ampersand in the verse
        // would otherwise be read as markup.
        const QString text = span.text.toHtmlEscaped();
        if (span.tint) {
            // Colour and text go in through one arg call, so a percent sign followed by a digit in
            // the verse is not taken for a placeholder.
            html += QStringLiteral("<span style=\"background-color:%1; font-weight:600\">%2</span>")
                        .arg(cssColor(editionTintBackground(*span.tint)), text);
        } else {
            html += text;
        }
    }
    return html + QStringLiteral("</div>");
}

QLabel *richLabel(const QString &html, double px, bool rtl, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(fontPx(px));
    setTextColor(label, AppColors::text());
    label->setText(html);
    // In a right-to-left layout Qt mirrors AlignRight to the left edge; AlignAbsolute keeps the
    // text on the physical right.
    if (rtl) {
        label->setLayoutDirection(Qt::RightToLeft);
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    }
    return label;
}

} // namespace

// Mixes 30 % of the unit's colour into the surface: a channel of 255 on the surface and 55 in the
// unit gives 195. The unit's own alpha is dropped first, so a translucent unit colour does not
// make the tint translucent.
Color editionTintBackground(Color unitColor)
{
    return lerpColor(AppColors::surface(), unitColor.withOpacity(1.0), 0.3);
}

EditionTintedVerse::EditionTintedVerse(
    const QString &text, const OrbitGraph &graph, bool rtl, std::optional<int> unitIndex, QWidget *parent)
    : QWidget(parent)
{
    // End of the text already copied into spans. The walk relies on ranges that ascend without
    // overlap and whose end is exclusive: with ten characters and one range from 3 to 6, the spans
    // are 0 to 3 plain, 3 to 6 tinted and 6 to 10 plain.
    int cursor = 0;
    for (const EditionTintRange &range : editionTintRanges(text, graph, unitIndex)) {
        if (range.start > cursor) {
            m_spans.append({text.mid(cursor, range.start - cursor), std::nullopt});
        }
        m_spans.append({text.mid(range.start, range.end - range.start), range.color});
        cursor = range.end;
    }
    // Takes what follows the last range. Without ranges this is the whole verse as one plain span,
    // and an empty verse gets no span.
    if (cursor < text.size()) {
        m_spans.append({text.mid(cursor), std::nullopt});
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(richLabel(spansHtml(m_spans, 1.6, rtl), 15.5, rtl, this));
}

EditionEnglishVerse::EditionEnglishVerse(
    const EditionVerseEnglish &english, const OrbitGraph &graph, std::optional<int> unitIndex, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(3);
    // Without an alignment the widget collapses to zero size and leaves its spans and caption
    // empty, so a caller can add it without checking first.
    if (!english.alignment) {
        column->setContentsMargins(0, 0, 0, 0);
        setFixedSize(0, 0);
        return;
    }
    // Keyed by the token's position in the English list; a token missing from the map stays plain.
    const QHash<int, Color> colors = editionEnglishTokenColors(english, graph, unitIndex);
    const QList<AlignedEnglishToken> &tokens = english.alignment->english;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const auto found = colors.constFind(int(i));
        const std::optional<Color> tint = found == colors.constEnd() ? std::nullopt : std::optional<Color>(*found);
        // Neighbours with an equal tint share a span, which gives a phrase one unbroken
        // background: tints A, A, none, B become three spans. Token texts are joined as they are,
        // so spacing has to come with the tokens.
        if (!m_spans.isEmpty() && m_spans.back().tint == tint) {
            m_spans.back().text += tokens.at(i).text;
        } else {
            m_spans.append({tokens.at(i).text, tint});
        }
    }
    m_caption = EditionVerseOrbitTexts::englishCaption(*english.alignment);
    column->addWidget(richLabel(spansHtml(m_spans, 1.55, false), 14.5, false, this));
    column->addWidget(plainTextLabel(m_caption, fontPx(10.5), AppColors::textMuted(), this, true));
}

EditionVerseOrbitCard::EditionVerseOrbitCard(const OrbitCardScope &scope, std::shared_ptr<const OrbitGraph> graph, bool rtl,
    std::shared_ptr<const EditionVerseEnglish> english, EditionVerseOrbitCardDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_graph(std::move(graph))
    , m_deps(deps)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> body;
    QString kind;
    const OrbitNode &node = scope.node;
    const QString baseLabel = [this] {
        const OrbitNode *root = m_graph ? m_graph->byId(QStringLiteral("v")) : nullptr;
        const auto verse = root ? orbitHostPayloadAs<EditionVersePayload>(root->payload) : nullptr;
        return verse ? verse->baseLabel : QString();
    }();
    // A reading's card shows the verse too, but the text is held by the root node, so it is
    // fetched from there. It is empty if the graph, the root or a verse payload is missing, and
    // the reading card then leaves out the tinted verse.
    const QString rootText = [this] {
        const OrbitNode *root = m_graph ? m_graph->byId(QStringLiteral("v")) : nullptr;
        const auto verse = root ? orbitHostPayloadAs<EditionVersePayload>(root->payload) : nullptr;
        return verse ? verse->text : QString();
    }();

    // The first payload type that matches decides the card. A node with none of the four types
    // falls through to the last branch, which shows its label and leaves the kind empty.
    if (const auto verse = orbitHostPayloadAs<EditionVersePayload>(node.payload)) {
        kind = QStringLiteral("Verse · ") + verse->baseLabel;
        addText(body, verse->reference, 16.5, QFont::Bold, AppColors::text());
        if (!verse->text.isEmpty() && m_graph) {
            m_tinted = new EditionTintedVerse(verse->text, *m_graph, rtl);
            body.append(m_tinted);
        }
        if (english && m_graph) {
            m_english = new EditionEnglishVerse(*english, *m_graph);
            body.append(m_english);
        }
        const QString meta = EditionVerseOrbitTexts::verseMeta(*verse);
        body.append(new EditionMapMeta(meta));
        m_texts.append(meta);
    } else if (const auto unit = orbitHostPayloadAs<EditionUnitPayload>(node.payload)) {
        // The stored index starts at zero, so unit 0 is titled "Variation unit 1".
        kind = QStringLiteral("Variation unit %1").arg(unit->index + 1);
        addText(body, unit->unit.base, 19, QFont::DemiBold, AppColors::text(), rtl);
        for (const QString &id : unit->readingIds) {
            // The unit holds ids, not readings. An id that is not in the graph, or whose node
            // carries another payload, gets no row.
            const OrbitNode *readingNode = m_graph ? m_graph->byId(id) : nullptr;
            const auto reading = readingNode ? orbitHostPayloadAs<EditionReadingPayload>(readingNode->payload) : nullptr;
            if (!reading) {
                continue;
            }
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 2, 0, 2);
            line->setSpacing(8);
            const QString display = editionReadingDisplay(reading->text);
            QLabel *text = plainTextLabel(display, fontPx(14.5), AppColors::text(), row, true);
            if (rtl) {
                text->setLayoutDirection(Qt::RightToLeft);
                text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            }
            // The reading takes the free width and wraps, while the sigla keep their natural width
            // on the right.
            line->addWidget(text, 1);
            // For a base reading carried by A and B this gives "base · A B"; other readings show
            // the sigla alone.
            const QString sigla = (reading->isBase ? QStringLiteral("base · ") : QString()) + reading->witnesses.join(QLatin1Char(' '));
            QLabel *who
                = plainTextLabel(sigla, fontPx(11, QFont::Bold), reading->isBase ? AppColors::primary() : AppColors::textSecondary(), row);
            who->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line->addWidget(who, 0);
            body.append(row);
            m_texts.append(display + QStringLiteral(" | ") + sigla);
        }
        if (unit->verdict) {
            addText(body, *unit->verdict, 13.5, QFont::Normal, AppColors::text());
        }
        addChips(body, scope, unit->readingIds);
    } else if (const auto reading = orbitHostPayloadAs<EditionReadingPayload>(node.payload)) {
        kind = QStringLiteral("Reading");
        addText(body, editionReadingDisplay(reading->text), 19, QFont::DemiBold, AppColors::text(), rtl);
        addText(body, EditionVerseOrbitTexts::readingSentence(*reading), 13.5, QFont::Normal, AppColors::text());
        const QString carried = QStringLiteral("Carried by ") + reading->witnesses.join(QStringLiteral(", "));
        body.append(new EditionMapMeta(carried));
        m_texts.append(carried);
        if (!rootText.isEmpty() && m_graph) {
            // Passing the unit's index limits the tint to the words this reading concerns; the
            // verse card omits it and tints the words of all units.
            m_tinted = new EditionTintedVerse(rootText, *m_graph, rtl, reading->unitIndex);
            body.append(m_tinted);
        }
        if (english && m_graph) {
            m_english = new EditionEnglishVerse(*english, *m_graph, reading->unitIndex);
            body.append(m_english);
        }
        QStringList witnesses;
        // Witness nodes are found in the graph under the siglum with a "w:" prefix, so siglum A
        // becomes the id "w:A".
        for (const QString &siglum : reading->witnesses) {
            witnesses << QStringLiteral("w:") + siglum;
        }
        addChips(body, scope, witnesses);
    } else if (const auto witness = orbitHostPayloadAs<EditionWitnessPayload>(node.payload)) {
        kind = QStringLiteral("Witness");
        const std::optional<ApparatusWitnessProfile> profile = apparatusWitnessProfile(witness->siglum);
        addText(body, profile ? profile->name : witness->siglum, 16.5, QFont::Bold, AppColors::text());
        if (profile) {
            QStringList parts;
            // Empty parts are dropped before joining, so no separator is left at either end.
            for (const QString &part : {profile->date, profile->description}) {
                if (!part.isEmpty()) {
                    parts << part;
                }
            }
            const QString meta = parts.join(QStringLiteral(" · "));
            body.append(new EditionMapMeta(meta));
            m_texts.append(meta);
        }
        addText(body, EditionVerseOrbitTexts::witnessSentence(*witness), 13.5, QFont::Normal, AppColors::text());
        addChips(body, scope, witness->readingIds);
        if (profile && profile->editionId) {
            // The id is copied because the profile is local to this constructor. The router is
            // looked up on the press, when the card has its place in the widget tree, which need
            // not be so during construction.
            m_about = new OrbitCardActionButton(QStringLiteral("About this edition"), [this, id = *profile->editionId] {
                const QString location = QStringLiteral("/edition/") + id;
                if (AppRouter *target = router()) {
                    target->push(location);
                } else {
                    debugPrint(QStringLiteral("[EditionVerseOrbitCard] no router for ") + location);
                }
            });
        }
    } else {
        // The kind stays empty here, and so does the chip row.
        addText(body, node.label, 16.5, QFont::Bold, AppColors::text());
    }
    m_frame = new OrbitCardFrame({orbitNodeColor(node), kind, scope.close, scope.relation}, body, m_about, this);
    outer->addWidget(m_frame);
}

QString EditionVerseOrbitCard::kindLabel() const
{
    return m_frame->kindLabel();
}

// Adds the label to the body and its text to m_texts together, which keeps shownTexts() in step
// with the card. The label has no parent yet, so the body list must reach the frame.
QLabel *EditionVerseOrbitCard::addText(QList<QWidget *> &body, const QString &text, double px, int weight, Color color, bool rtl)
{
    QLabel *label = plainTextLabel(text, fontPx(px, QFont::Weight(weight)), color, nullptr, true);
    if (rtl) {
        label->setLayoutDirection(Qt::RightToLeft);
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    }
    body.append(label);
    m_texts.append(text);
    return label;
}

// Turns node ids into chips that move the selection to their node, in the order of the ids; an id
// without a node in the graph is passed over.
void EditionVerseOrbitCard::addChips(QList<QWidget *> &body, const OrbitCardScope &scope, const QStringList &ids)
{
    auto *wrap = new WrapRow(kVerseChipGap, kVerseChipGap);
    for (const QString &id : ids) {
        const OrbitNode *node = m_graph ? m_graph->byId(id) : nullptr;
        if (!node) {
            continue;
        }
        // Copied into the chip's handler, because scope is a reference that may be gone when the
        // chip is pressed.
        const std::function<void(const QString &)> focus = scope.focus;
        auto *chip = new EditionMapChip(node->label, orbitNodeColor(*node), [focus, id] {
            if (focus) {
                focus(id);
            }
        });
        wrap->add(chip);
        m_chips.append(chip);
    }
    // A row without chips is deleted by hand, since it has no parent that would do it, and the
    // body is spared an empty widget.
    if (m_chips.isEmpty() || wrap->items().isEmpty()) {
        delete wrap;
        return;
    }
    body.append(wrap);
}

// A router given in the deps takes precedence over the one found from the card's place in the
// widget tree.
AppRouter *EditionVerseOrbitCard::router() const
{
    return m_deps.router ? m_deps.router : routerOf(this);
}
