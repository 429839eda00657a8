/*
 * Builds the card for one map node as a column of child widgets and paints the rounded boxes
 * behind the card, its relation strip and its action button. The card's rebuild asks
 * orbitCardContent for plain data and turns it into a fresh body widget, so a refresh replaces the
 * body as a whole. Topic cards run it again whenever the study store reports a change. Verse text
 * arrives later through a coroutine, which hands its result back with the number it was started
 * under. Taps end in runAction, which reads the current content and navigates through the router.
 */
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kOrbitCardDefaultTranslation = QStringLiteral("kjv");

// Serves as log text and as the verse's identity when setInputs looks for a change, so payloads
// with equal label, chapter and verse count as the same verse. Label John, chapter 3, verse 16
// gives "John 3:16".
QString orbitVerseReference(const OrbitVersePayload &payload)
{
    return QStringLiteral("%1 %2:%3").arg(payload.bookLabel).arg(payload.chapter).arg(payload.verse);
}

QFont orbitSerifItalic(double px)
{
    QFont font(QStringLiteral("Noto Serif"));
    font.setStyleHint(QFont::Serif);
    font.setItalic(true);
    return fontPx(px, font);
}

// The kind's label in small spaced capitals after its dot, in the node's colour.
class OrbitCardKindHeader : public QWidget
{
public:
    OrbitCardKindHeader(const QString &label, Color color, QWidget *parent)
        : QWidget(parent)
        , m_label(label)
        , m_color(color)
    {
        // Rounded up so that a fractional font height does not cut the letters; the width is left
        // to the layout.
        setFixedHeight(int(std::ceil(QFontMetricsF(labelFont()).height())));
        setAccessibleName(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The dot is 8 px wide and centred on the height, and the label starts at 14, which leaves
        // 6 px between them.
        paintFilledEllipse(painter, QRectF(0, height() / 2.0 - 4, 8, 8), toQColor(m_color));
        painter.setPen(toQColor(m_color));
        painter.setFont(labelFont());
        painter.drawText(QRectF(14, 0, width() - 14, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    static QFont labelFont()
    {
        QFont font = fontPx(11, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        return font;
    }

    QString m_label;
    Color m_color;
};

} // namespace

// The load of one verse; its answer reaches the view only while the view exists and
// still shows the load's inputs.
struct OrbitVerseTextLoad
{
    // The payload and translation are taken by value because the coroutine's frame must own them
    // while it is suspended; references could dangle by the time it resumes. The source is a plain
    // pointer and has to outlive the load.
    static Task<> run(
        QPointer<OrbitVerseText> view, quint64 generation, BibleTextSource *source, OrbitVersePayload payload, QString translation)
    {
        QString text;
        try {
            auto load = source->getVerse(payload.bookId, payload.chapter, payload.verse, translation);
            text = co_await load;
        } catch (const std::exception &error) {
            // A failed read is logged and leaves the text empty, so it goes on to finishLoad like
            // an empty verse and the gap stays.
            debugPrint(QStringLiteral("[OrbitVerseText] %1 in %2 not read: %3")
                           .arg(orbitVerseReference(payload), translation, QString::fromUtf8(error.what())));
        }
        // Checked after the wait, since the view may have been destroyed while the load was
        // suspended; the QPointer is null then.
        if (view) {
            view->finishLoad(generation, text);
        }
    }
};

OrbitVerseText::OrbitVerseText(
    const OrbitVersePayload &payload, const std::optional<QString> &translationId, BibleTextSource *source, QWidget *parent)
    : QWidget(parent)
    , m_source(source ? source : &BibleTextSource::app())
    , m_label(new ElidedTextLabel(QString(), fontPx(15), toQColor(AppColors::text()), 5, 1.4, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_label->hide();
    // Keeps the gap's height while the label is hidden and the layout has nothing to show.
    setMinimumHeight(kGap);
    setInputs(payload, translationId);
}

void OrbitVerseText::setInputs(const OrbitVersePayload &payload, const std::optional<QString> &translationId)
{
    const QString reference = orbitVerseReference(payload);
    const QString translation = translationId.value_or(kOrbitCardDefaultTranslation);
    // The load count lets the constructor's call through; after that, equal inputs keep the text
    // or the load already under way.
    if (m_loads > 0 && reference == m_reference && translation == m_translation) {
        return;
    }
    m_reference = reference;
    m_translation = translation;
    ++m_loads;
    // Cleared before the new load starts, so the previous verse's words never stand under the new
    // reference.
    m_label->hide();
    m_label->setText(QString());
    // Each load carries its own number. If load 1 is still running when the inputs change, load 2
    // raises m_generation to 2, and the late answer of load 1 is dropped in finishLoad because 1
    // no longer matches.
    fireAndForget(OrbitVerseTextLoad::run(QPointer<OrbitVerseText>(this), ++m_generation, m_source, payload, translation),
        QStringLiteral("orbit verse text"));
}

QString OrbitVerseText::text() const
{
    // Asks whether the label itself was hidden, not whether it is on screen, so the text is also
    // reported while the surrounding card is not shown.
    return m_label->isHidden() ? QString() : m_label->text();
}

void OrbitVerseText::finishLoad(quint64 generation, const QString &text)
{
    if (generation != m_generation) {
        return;
    }
    // Text of nothing but whitespace becomes empty here and keeps the label hidden.
    const QString shown = text.trimmed();
    m_label->setText(shown);
    m_label->setVisible(!shown.isEmpty());
    updateGeometry();
}

OrbitRelationLine::OrbitRelationLine(const OrbitRelation &relation, QWidget *parent)
    : QWidget(parent)
    , m_color(orbitNodeColor(relation.from))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("subdirectory_arrow_right"), toQColor(m_color), 16).pixmap(16, 16));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *from = new ElidedTextLabel(
        QStringLiteral("From ") + relation.from.label, fontPx(13, QFont::Bold), toQColor(AppColors::text()), 2, 1.3, this);
    column->addWidget(from);
    // Without an edge label the strip is just its "From" line, with no empty row below.
    if (!relation.edgeLabel.isEmpty()) {
        column->addWidget(new ElidedTextLabel(relation.edgeLabel, fontPx(12), toQColor(AppColors::textMuted()), 3, 1.3, this));
    }
    row->addLayout(column, 1);
}

void OrbitRelationLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset centres the 1-px outline on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_color.withOpacity(0.3)), 1.0));
    painter.setBrush(toQColor(m_color.withOpacity(0.08)));
    painter.drawRoundedRect(box, 10, 10);
}

OrbitCardActionButton::OrbitCardActionButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    // Measured once, after m_label is set; the label has no setter, so the size stays right for
    // the button's life.
    setFixedSize(sizeHint());
}

QSize OrbitCardActionButton::sizeHint() const
{
    const double text = QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(m_label);
    // Leaves 16 px on each side of the text. A label 80.3 px wide gives 81 + 32 = 113 px. The font
    // here has to match the one in paintEvent, or the label would no longer fit its pill.
    return QSize(int(std::ceil(text)) + 32, 34);
}

void OrbitCardActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Color primary = AppColors::primary();
    painter.setPen(QPen(toQColor(primary), 1.0));
    painter.setBrush(pressed() ? QBrush(toQColor(primary.withOpacity(0.12))) : QBrush(Qt::NoBrush));
    // Half the height as radius makes full round ends: the 34-px button has a 33-px box and a
    // radius of 16.5.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(toQColor(primary));
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

OrbitNodeCard::OrbitNodeCard(const OrbitNode &node, const std::optional<QString> &translationId, bool centre,
    const std::optional<QString> &footnote, const std::optional<OrbitRelation> &relation, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_node(node)
    , m_translation(translationId)
    , m_centre(centre)
    , m_footnote(footnote)
    , m_relation(relation)
    , m_deps(deps)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (std::holds_alternative<OrbitTopicPayload>(m_node.payload)) {
        // The app's store is looked up for topic nodes only, and before the first rebuild, which
        // reads the topic from it.
        if (!m_deps.study) {
            m_deps.study = &AppStores::instance().study();
        }
        // The topic's name and description follow edits made elsewhere.
        connect(m_deps.study, &BibleStudyStore::changed, this, &OrbitNodeCard::rebuild);
    }
    rebuild();
}

void OrbitNodeCard::rebuild()
{
    // Stays empty for other kinds of node and for a topic the store does not hold;
    // orbitCardContent then works without a stored topic.
    std::optional<Topic> stored;
    if (const auto *topic = std::get_if<OrbitTopicPayload>(&m_node.payload); topic && m_deps.study) {
        for (const Topic &candidate : m_deps.study->currentSnapshot().topics) {
            if (candidate.id == topic->topicId) {
                stored = candidate;
                break;
            }
        }
    }
    m_content = orbitCardContent(m_node, m_centre, m_footnote, stored);

    // A rebuild can come from the card's own action (a store edit it caused), so the old
    // body goes once that has returned.
    if (m_body) {
        // Taken out of the layout and hidden at once, so that the old and new bodies are not laid
        // out together while the deletion is pending.
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    // The old button goes with the old body, so the pointer is reset here and stays null when the
    // new content has no action.
    m_action = nullptr;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(6);
    if (m_relation) {
        column->addWidget(new OrbitRelationLine(*m_relation, m_body));
        column->addSpacing(4);
    }
    column->addWidget(new OrbitCardKindHeader(m_content.kindLabel, m_content.color, m_body));
    const QColor text = toQColor(AppColors::text());
    const QColor secondary = toQColor(AppColors::textSecondary());
    if (!m_content.title.isEmpty()) {
        if (m_content.rightToLeft) {
            // This title wraps over as many lines as it needs, while the one in the other branch
            // is cut after three.
            auto *title = new QLabel(m_content.title, m_body);
            title->setFont(fontPx(18, QFont::Bold));
            title->setWordWrap(true);
            title->setLayoutDirection(Qt::RightToLeft);
            title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setTextColor(title, text);
            column->addWidget(title);
        } else {
            column->addWidget(
                new ElidedTextLabel(m_content.title, fontPx(m_content.largeTitle ? 18 : 16.5, QFont::Bold), text, 3, 1.3, m_body));
        }
    }
    for (const OrbitCardBlock &block : m_content.blocks) {
        // The style picks font and colour; the line limit of meta, body and hymn lines comes from
        // the block itself.
        switch (block.style) {
        case OrbitCardBlock::Style::meta:
            column->addWidget(new ElidedTextLabel(block.text, fontPx(12.5), secondary, block.maxLines, 1.4, m_body));
            break;
        case OrbitCardBlock::Style::body:
            column->addWidget(new ElidedTextLabel(block.text, fontPx(13.5), text, block.maxLines, 1.4, m_body));
            break;
        case OrbitCardBlock::Style::hymnLine:
            column->addWidget(new ElidedTextLabel(block.text, orbitSerifItalic(15.5), text, block.maxLines, 1.4, m_body));
            break;
        case OrbitCardBlock::Style::verseText:
            if (const auto *verse = std::get_if<OrbitVersePayload>(&m_node.payload)) {
                if (m_verse) {
                    // Kept across rebuilds, so that its text is not loaded again.
                    m_verse->setParent(m_body);
                    m_verse->setInputs(*verse, m_translation);
                    m_verse->show();
                } else {
                    m_verse = new OrbitVerseText(*verse, m_translation, m_deps.text, m_body);
                }
                column->addWidget(m_verse);
            }
            break;
        }
    }
    if (m_content.action) {
        column->addSpacing(6);
        m_action = new OrbitCardActionButton(
            m_content.action->label, [this] { runAction(); }, m_body);
        column->addWidget(m_action, 0, Qt::AlignLeft);
    }
    m_layout->addWidget(m_body);
    // A child added to a parent that is already visible needs an explicit show, which is the case
    // when a store change rebuilds the card on screen.
    m_body->show();
    updateGeometry();
}

QStringList OrbitNodeCard::shownTexts() const
{
    QStringList texts;
    if (!m_body) {
        return texts;
    }
    // Direct children only, so the labels nested in the relation strip and in the verse view are
    // left out; the kind header paints its own text and is not a label.
    for (QWidget *child : m_body->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *label = qobject_cast<ElidedTextLabel *>(child)) {
            texts.append(label->text());
        } else if (auto *plain = qobject_cast<QLabel *>(child)) {
            texts.append(plain->text());
        }
    }
    return texts;
}

AppRouter *OrbitNodeCard::router() const
{
    // Resolved at each call, so without a given router the lookup starts from where the card sits
    // in the widget tree at that moment.
    return m_deps.router ? m_deps.router : routerOf(this);
}

void OrbitNodeCard::runAction()
{
    if (!m_content.action) {
        return;
    }
    AppRouter *target = router();
    if (!target) {
        // Without a router the tap does nothing but leave this log line.
        debugPrint(QStringLiteral("[OrbitNodeCard] no router for ") + m_content.action->route);
        return;
    }
    const QString location = m_content.action->location();
    if (m_content.action->replace) {
        target->go(location);
    } else {
        target->push(location);
    }
}

void OrbitNodeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, 14, 14);
}
