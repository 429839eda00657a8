/*
 * Shows, under an assistant reply, chips for analyses to run and topics to open. rebuild() derives
 * both from the reply and the study store's topics, drops analyses that have no launch function,
 * and replaces the whole body only when the choice differs. A tap on an analysis goes through
 * runAnalysis() to confirmAndRun(), which awaits a yes before launching; a topic goes to
 * openTopic(), which leaves the chat and then pushes a route. Taps and the confirmation hold the
 * view through a QPointer, as it can be deleted while they wait.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"

#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Used for the ring and again in the analysis face's corner radius, so the two curves stay
// matched.
constexpr double kInsightRingWidth = 1.4;
constexpr int kInsightTextWidth = 250;

// The last colour repeats the first, so the gradient closes on itself without a visible seam.
std::vector<Color> insightRingColors()
{
    return {Color::rgb(0xD9534F), Color::rgb(0xE08A3C), Color::rgb(0xDCBF45), Color::rgb(0x5AA96B), Color::rgb(0x4A93D1),
        Color::rgb(0x6F68C4), Color::rgb(0xAE5FBA), Color::rgb(0xD9534F)};
}

// A pressable face: the whole box takes the tap.
class InsightTapFace : public QWidget
{
public:
    InsightTapFace(std::function<void()> tap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_tap(std::move(tap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release, and only inside the box, so dragging off before letting go
        // cancels it. The callback comes last because it may lead to the removal of the view that
        // holds this face.
        if (rect().contains(event->position().toPoint()) && m_tap) {
            m_tap();
        }
    }

    std::function<void()> m_tap;
};

// The face of an analysis chip: its glyph in the secondary colour, the label and, for the
// synthesis, the labels it runs on.
class InsightAnalysisFace : public InsightTapFace
{
public:
    InsightAnalysisFace(const AssistantAnalysisChip &chip, std::function<void()> tap)
        : InsightTapFace(std::move(tap))
        , m_radius(chip.detail ? 14 : 22)
    {
        setAccessibleName(chip.label);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 7, 14, 7);
        row->setSpacing(7);
        const QString icon = chip.kind == AssistantAnalysisKind::synthesis ? QStringLiteral("hub")
            : chip.kind == AssistantAnalysisKind::compare                  ? QStringLiteral("compare_arrows")
                                                                           : QStringLiteral("auto_awesome");
        auto *glyph = new QLabel(this);
        glyph->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::secondary()), 15).pixmap(15, 15));
        // Beside several lines the glyph stays level with the label at the top; beside a lone
        // label it is centred.
        row->addWidget(glyph, 0, chip.detail ? Qt::AlignTop : Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        QLabel *label = plainTextLabel(chip.label, fontPx(12.5, QFont::DemiBold), AppColors::text(), this);
        label->setMaximumWidth(kInsightTextWidth);
        texts->addWidget(label);
        if (chip.detail) {
            QLabel *detail = plainTextLabel(*chip.detail, fontPx(11), AppColors::textMuted(), this, true);
            detail->setObjectName(QStringLiteral("InsightChipDetail"));
            detail->setMaximumWidth(kInsightTextWidth);
            // At most two lines.
            detail->setMaximumHeight(QFontMetrics(detail->font()).lineSpacing() * 2);
            texts->addWidget(detail);
        }
        row->addLayout(texts);
    }

    double radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The corner is smaller by the ring's width, so that it runs parallel to the ring's outer
        // edge: 22 becomes 20.6 and 14 becomes 12.6.
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surface()), m_radius - kInsightRingWidth);
    }

private:
    double m_radius;
};

// A topic chip: a pill on the primary colour at 10 %, ringed at 50 %, its glyph (a bookmark
// for the user's own topic, else a tag) and its name in bold primary text.
class InsightTopicFace : public InsightTapFace
{
public:
    InsightTopicFace(const Topic &topic, std::function<void()> tap)
        : InsightTapFace(std::move(tap))
        , m_icon(topic.isCustom ? QStringLiteral("bookmark") : QStringLiteral("sell"))
    {
        setAccessibleName(topic.name);
        // The object name is the icon's name, so the two kinds of topic chip can be told apart
        // without reading pixels.
        setObjectName(m_icon);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 6, 12, 6);
        row->setSpacing(5);
        auto *glyph = new QLabel(this);
        glyph->setPixmap(MaterialIcons::icon(m_icon, toQColor(AppColors::primary()), 14).pixmap(14, 14));
        row->addWidget(glyph);
        row->addWidget(plainTextLabel(topic.name, fontPx(12.5, QFont::Bold), AppColors::primary(), this));
    }

    const QString &icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = toQColor(AppColors::primary());
        fill.setAlphaF(0.10);
        QColor ring = toQColor(AppColors::primary());
        ring.setAlphaF(0.5);
        // The half-pixel inset keeps the 1 px ring sharp and inside the widget. Half the height as
        // the radius makes the ends full half circles at whatever height the text needs.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(ring, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    QString m_icon;
};

QWidget *insightSectionHeader(const QString &icon, const QString &title, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    auto *glyph = new QLabel(header);
    glyph->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 13).pixmap(13, 13));
    row->addWidget(glyph);
    QFont font = fontPx(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    row->addWidget(plainTextLabel(title, font, AppColors::textMuted(), header));
    // The stretch takes the spare width, so the glyph and the title stay together at the left.
    row->addStretch(1);
    return header;
}

// "Run this analysis?", the text, "No" and a filled "Yes".
class InsightConfirmDialog : public QWidget
{
public:
    // The dialog starts nothing itself. Its buttons close the popup with false or true, and
    // confirmAnalysis() turns that value into the answer.
    explicit InsightConfirmDialog(const QString &text)
    {
        setObjectName(QStringLiteral("RunAnalysisConfirmation"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 22, 24, 16);
        column->setSpacing(12);
        column->addWidget(plainTextLabel(QStringLiteral("Run this analysis?"), fontPx(18, QFont::DemiBold), AppColors::text(), this));
        QLabel *body = plainTextLabel(text, fontPx(14), AppColors::textSecondary(), this, true);
        body->setObjectName(QStringLiteral("RunAnalysisText"));
        column->addWidget(body);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto *no = new QPushButton(QStringLiteral("No"), this);
        no->setObjectName(QStringLiteral("No"));
        no->setFlat(true);
        no->setCursor(Qt::PointingHandCursor);
        no->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 7px 14px; }")
                              .arg(cssColor(AppColors::textSecondary())));
        connect(no, &QPushButton::clicked, this, [this] { closePopup(this, QVariant::fromValue(false)); });
        auto *yes = new QPushButton(QStringLiteral("Yes"), this);
        yes->setObjectName(QStringLiteral("Yes"));
        yes->setCursor(Qt::PointingHandCursor);
        yes->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 16px; padding: 7px 18px; }")
                .arg(cssColor(AppColors::primary()), cssColor(legibleOn(AppColors::primary()))));
        connect(yes, &QPushButton::clicked, this, [this] { closePopup(this, QVariant::fromValue(true)); });
        for (QPushButton *button : {no, yes}) {
            button->setFont(fontPx(14, QFont::DemiBold));
            buttons->addWidget(button);
        }
        column->addLayout(buttons);
        setMinimumWidth(300);
        setMaximumWidth(440);
    }
};

} // namespace

Task<bool> AiChatInsightChips::confirmAnalysis(QWidget *context, QString text)
{
    auto showing = DialogHost::show<bool>(context, new InsightConfirmDialog(text));
    const std::optional<bool> answer = co_await showing;
    // A dialog closed without either button gives no value, which counts as "No". An analysis
    // therefore needs an explicit "Yes".
    co_return answer.value_or(false);
}

AiChatInsightChips::AiChatInsightChips(QString reply, std::function<void()> leave, AiChatInsightLaunches launches, BibleStudyStore *study,
    QWidget *parent, AppRouter *router, TickerProvider *ticker)
    : QWidget(parent)
    , m_reply(std::move(reply))
    , m_leave(std::move(leave))
    , m_launches(std::move(launches))
    , m_study(study)
    , m_router(router)
    , m_ticker(ticker)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_study) {
        // The topics come from the study store, so a change there can alter the topic chips though
        // the reply stays the same. rebuild() compares first, which makes unrelated store changes
        // cheap.
        connect(m_study, &BibleStudyStore::changed, this, &AiChatInsightChips::rebuild);
    }
    rebuild();
}

// An analysis is offered only if the host supplied a function to launch it. confirmAndRun() calls
// that function without testing it and so relies on this filter; a new kind needs a case in both
// places.
bool AiChatInsightChips::offered(const AssistantAnalysisChip &chip) const
{
    switch (chip.kind) {
    case AssistantAnalysisKind::interpretive:
        return bool(m_launches.interpretive);
    case AssistantAnalysisKind::compare:
        return bool(m_launches.compare);
    case AssistantAnalysisKind::synthesis:
        return bool(m_launches.synthesis);
    }
    return false;
}

void AiChatInsightChips::rebuild()
{
    const QList<Topic> topics = m_study ? m_study->currentSnapshot().topics : QList<Topic>();
    AssistantInsightChoice choice = assistantInsightChoice(m_reply, topics);
    choice.analyses.removeIf([this](const AssistantAnalysisChip &chip) { return !offered(chip); });
    // An equal choice keeps the present widgets, and with them the rings' running animation. The
    // test of m_body makes the first call build even when the choice is empty and equals the
    // initial one.
    if (m_body && choice == m_choice) {
        return;
    }
    m_choice = std::move(choice);
    if (m_body) {
        // Hidden at once, so the old body takes no room in the layout beside the new one, and
        // deleted later, since one of its chips may still be handling the tap that led here.
        m_body->hide();
        m_body->deleteLater();
    }
    // Both lists point into the old body, so they are emptied before the new chips are made.
    m_analysisChips.clear();
    m_topicChips.clear();
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    const QPointer<AiChatInsightChips> self(this);
    if (!m_choice.analyses.isEmpty()) {
        column->addWidget(insightSectionHeader(QStringLiteral("bar_chart"), QStringLiteral("ANALYZE"), m_body));
        column->addSpacing(7);
        auto *chips = new WrapRow(7, 7, m_body);
        for (const AssistantAnalysisChip &chip : m_choice.analyses) {
            // The handler owns a copy of the chip: m_choice is overwritten by the next rebuild,
            // while the old face lives on until its deferred deletion.
            auto *face = new InsightAnalysisFace(chip, [self, chip] {
                if (self) {
                    self->runAnalysis(chip);
                }
            });
            AnimatedGradientBorder::Options ring;
            ring.radius = face->radius();
            ring.width = kInsightRingWidth;
            ring.glow = 0;
            ring.colors = insightRingColors();
            ring.period = std::chrono::milliseconds(3600);
            auto *border = new AnimatedGradientBorder(face, ring, chips, m_ticker);
            chips->add(border);
            // The list holds the border and not the face inside it; rings() casts its entries on
            // that assumption. For topics, which have no animated ring, the face itself is kept.
            m_analysisChips.append(border);
        }
        column->addWidget(chips);
    }
    if (!m_choice.topics.isEmpty()) {
        // The gap separates two sections, so it is left out when the topics stand alone.
        if (!m_choice.analyses.isEmpty()) {
            column->addSpacing(12);
        }
        column->addWidget(insightSectionHeader(QStringLiteral("sell"), QStringLiteral("TOPICS"), m_body));
        column->addSpacing(7);
        auto *chips = new WrapRow(7, 7, m_body);
        for (const Topic &topic : m_choice.topics) {
            auto *face = new InsightTopicFace(topic, [self, topic] {
                if (self) {
                    self->openTopic(topic);
                }
            });
            chips->add(face);
            m_topicChips.append(face);
        }
        column->addWidget(chips);
    }
    // With nothing to offer the whole view hides, so that a parent layout gives it no space. A
    // later store change can bring it back.
    setVisible(!m_choice.isEmpty());
    updateGeometry();
}

QList<AnimatedGradientBorder *> AiChatInsightChips::rings() const
{
    QList<AnimatedGradientBorder *> rings;
    for (QWidget *chip : m_analysisChips) {
        rings.append(static_cast<AnimatedGradientBorder *>(chip));
    }
    return rings;
}

void AiChatInsightChips::runAnalysis(const AssistantAnalysisChip &chip)
{
    fireAndForget(confirmAndRun(this, chip), QStringLiteral("AiChatInsightChips"));
}

// The view and the chip come by value because the coroutine outlives the tap that started it. The
// chip confirmed is thus the chip launched, even if a rebuild replaces the chips while the
// question is open. `self` must be valid on entry, as it is used before the first await.
Task<> AiChatInsightChips::confirmAndRun(QPointer<AiChatInsightChips> self, AssistantAnalysisChip chip)
{
    // A confirm function supplied by the host takes the place of the built-in dialog.
    auto confirming
        = self->m_launches.confirm ? self->m_launches.confirm(self, chip.confirmation) : confirmAnalysis(self, chip.confirmation);
    const bool yes = co_await confirming;
    // The view may have been deleted during the wait, so it is tested again before m_launches is
    // read.
    if (!yes || !self) {
        co_return;
    }
    const AiChatInsightLaunches &launches = self->m_launches;
    switch (chip.kind) {
    case AssistantAnalysisKind::interpretive:
        // value() returns an empty default instead of failing if the chip has fewer passages. This
        // kind uses the first, a comparison the first two, and the synthesis the whole list.
        launches.interpretive(self, chip.passages.value(0));
        break;
    case AssistantAnalysisKind::compare:
        launches.compare(self, chip.passages.value(0), chip.passages.value(1));
        break;
    case AssistantAnalysisKind::synthesis:
        launches.synthesis(self, chip.passages);
        break;
    }
}

// A router passed to the constructor wins over the one found from this widget's place in the tree.
// If neither exists, the chat is still left and nothing is pushed.
void AiChatInsightChips::openTopic(const Topic &topic)
{
    // Taken first: leaving may take this view with it.
    const QPointer<AppRouter> router(m_router ? m_router : static_cast<AppRouter *>(routerOf(this)));
    if (m_leave) {
        m_leave();
    }
    if (router) {
        // Encoding keeps the id a single path segment: "a b/c" becomes "/topics/a%20b%2Fc", where
        // a bare slash would split it in two.
        router->push(QStringLiteral("/topics/") + QString::fromLatin1(QUrl::toPercentEncoding(topic.id)));
    }
}
