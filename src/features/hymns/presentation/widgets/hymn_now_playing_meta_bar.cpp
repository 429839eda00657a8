/*
 * Shows a hymn's history chip, Scripture references and topics in one row, and loads the last two
 * in a coroutine. A new hymn id empties the row at once and starts a run that does the two loads
 * one after the other; each catches its own exceptions, so a failure in one leaves the results of
 * the other. The results are applied only if the bar still exists and still holds that id, and
 * loaded() follows. A click on a reference chip comes back through the bar to openReference, which
 * does nothing without a navigator.
 */
#include "features/hymns/presentation/widgets/hymn_now_playing_meta_bar.h"

#include "data/default_topics.h"
#include "features/hymns/application/hymn_now_playing_rules.h"
#include "features/hymns/presentation/widgets/hymn_topic_pill.h"
#include "services/bible/bible_reference_parser.h"
#include "services/hymns/hymn_data_service.h"
#include "services/topics/topic_associations_service.h"
#include "shared/navigation/bible_route.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/history_backlink.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A reference: an open book and "John 3:16" in a stadium tinted with the primary colour.
class HymnRefChip : public QAbstractButton
{
public:
    HymnRefChip(const QString &label, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The text width rounded up plus 42 px: 30 before the text (12 of margin, the 13 px icon, a 5
    // px gap) and 12 after it, as paintEvent places them. Text 58.3 px wide gives 59 + 42 = 101.
    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(font12()).horizontalAdvance(text()))) + 24 + 18, 30); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel, so that the 1 px border falls on whole pixels and is not cut
        // at the widget's edge.
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.5)), 1));
        painter.setBrush(toQColor(AppColors::primary().withOpacity(isDown() ? 0.26 : 0.16)));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        MaterialIcons::paint(
            painter, QRectF(12, (height() - 13) / 2.0, 13, 13), QStringLiteral("menu_book"), toQColor(AppColors::primary()), 13);
        painter.setFont(font12());
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(30, 0, width() - 42, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    // Used for both measuring and drawing; if the two differed, the text would no longer fit the
    // width from sizeHint.
    static QFont font12()
    {
        QFont font = fontPx(12.5, QFont::Bold);
        return font;
    }
};

} // namespace

// The two loads of one hymn id, applied together while it is still the current one.
struct HymnMetaBarLoad
{
    // The bar must be alive when the body starts, since its deps are read at once. The loads then
    // use the local pointers alone, because the bar may be deleted during a wait.
    static Task<> run(QPointer<HymnNowPlayingMetaBar> bar, QString hymnId)
    {
        TopicAssociationsService *associations = bar->m_deps.topics ? bar->m_deps.topics : &TopicAssociationsService::instance();
        HymnDataService *library = bar->m_deps.library ? bar->m_deps.library : &HymnDataService::instance();
        QList<Topic> topics;
        try {
            co_await associations->ensureLoaded();
            if (const auto &map = associations->hymnTopicIds(); map && map->contains(hymnId)) {
                // Topics come out in the order of the hymn's id list, and an id that no built-in
                // topic has is dropped.
                for (const QString &id : map->value(hymnId)) {
                    for (const Topic &topic : defaultTopics()) {
                        if (topic.id == id) {
                            topics << topic;
                            break;
                        }
                    }
                }
            }
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("HymnNowPlayingMetaBar topic load failed: ") + errorMessage(error));
            // Drops what was gathered before the failure, so a failed load gives no topics rather
            // than some of them.
            topics.clear();
        }
        QList<HymnScriptureRef> references;
        try {
            const HymnLibrary installed = co_await library->load();
            references = HymnNowPlaying::referencesOf(installed.scriptureRefs, hymnId);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("HymnNowPlayingMetaBar ref load failed: ") + errorMessage(error));
            references.clear();
        }
        // If the hymn changed from A to B during the loads, the results for A are dropped here and
        // the run for B fills the row.
        if (bar && bar->m_hymnId == hymnId) {
            bar->apply(hymnId, std::move(topics), std::move(references));
        }
    }
};

HymnNowPlayingMeta::HymnNowPlayingMeta(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = plainScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 30 px of a reference chip plus the row's margins of 2 px above and below.
    scroll->setFixedHeight(34);
    m_row = new QWidget(scroll);
    m_chips = new QHBoxLayout(m_row);
    m_chips->setContentsMargins(20, 2, 20, 2);
    m_chips->setSpacing(6);
    // Keeps the chips at the left; setContent inserts them before this stretch.
    m_chips->addStretch();
    setPlainScrollContent(scroll, m_row);
    column->addWidget(scroll);
    setVisible(false);
}

void HymnNowPlayingMeta::setContent(
    QList<Topic> topics, QList<HymnScriptureRef> references, std::function<void(const HymnScriptureRef &)> onOpen)
{
    m_topics = std::move(topics);
    m_references = std::move(references);
    // chips() returns a list of its own, so the loop is not disturbed when a deleted chip leaves
    // the layout.
    for (QWidget *chip : chips()) {
        delete chip;
    }
    // Only the stretch is left in the layout, so counting from 0 puts the chips before it: two
    // references take 0 and 1, and the first topic takes 2.
    int at = 0;
    for (const HymnScriptureRef &ref : m_references) {
        auto *chip = new HymnRefChip(HymnNowPlaying::referenceLabel(ref), m_row);
        // The handler holds its own copies of the callback and the reference, so it does not
        // depend on m_references, which the next setContent replaces.
        connect(chip, &QAbstractButton::clicked, this, [onOpen, ref] {
            if (onOpen) {
                onOpen(ref);
            }
        });
        m_chips->insertWidget(at++, chip);
    }
    for (const Topic &topic : m_topics) {
        m_chips->insertWidget(at++, new HymnTopicPill(topic, m_row));
    }
    setVisible(!isEmpty());
}

QList<QWidget *> HymnNowPlayingMeta::chips() const
{
    QList<QWidget *> found;
    for (int i = 0; i < m_chips->count(); ++i) {
        // The stretch is a layout item without a widget and is skipped.
        if (QWidget *chip = m_chips->itemAt(i)->widget()) {
            found << chip;
        }
    }
    return found;
}

HymnNowPlayingMetaBar::HymnNowPlayingMetaBar(std::optional<QString> hymnId, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_meta = new HymnNowPlayingMeta(this);
    m_row->addWidget(m_meta, 1);
    column->addLayout(m_row);
    setHymnId(hymnId);
}

void HymnNowPlayingMetaBar::setHymnId(const std::optional<QString> &hymnId)
{
    // An equal id returns early, but a null one does not: the constructor calls this while
    // m_hymnId is still null, and that call has to go on to make the backlink.
    if (hymnId == m_hymnId && hymnId) {
        return;
    }
    m_hymnId = hymnId;
    // The hymn's story, before its references; it looks nothing up without a hymn.
    if (m_backlink) {
        m_row->removeWidget(m_backlink);
        delete m_backlink;
    }
    m_backlink = historyBacklinkFor(HistoryBacklinkSubject::hymn, hymnId, this);
    m_row->insertWidget(0, m_backlink, 0, Qt::AlignVCenter);
    // Cleared before the load starts, so the chips of the last hymn do not stand beside the new
    // one while it loads.
    m_meta->setContent({}, {}, {});
    if (hymnId && !hymnId->isEmpty()) {
        fireAndForget(HymnMetaBarLoad::run(QPointer<HymnNowPlayingMetaBar>(this), *hymnId), QStringLiteral("HymnNowPlayingMetaBar"));
    }
}

void HymnNowPlayingMetaBar::apply(const QString &, QList<Topic> topics, QList<HymnScriptureRef> references)
{
    // The callback is kept by the chips' click handlers, so it holds the bar weakly and tests it
    // before use.
    QPointer<HymnNowPlayingMetaBar> self(this);
    m_meta->setContent(std::move(topics), std::move(references), [self](const HymnScriptureRef &ref) {
        if (self) {
            self->openReference(ref);
        }
    });
    // Sent also when a load failed or both lists are empty: it tells that the loads have ended,
    // not that there is something to show.
    Q_EMIT loaded();
}

void HymnNowPlayingMetaBar::openReference(const HymnScriptureRef &ref)
{
    if (!m_deps.navigator) {
        return;
    }
    const QString book = BibleReferenceParser::bookIdFromName(ref.bookId).value_or(ref.bookId.toLower());
    BibleAtOptions options;
    // John 3:16 opens at verse 16 and flashes it; John 3 without a verse opens at verse 1 with no
    // flash.
    options.flash = ref.verseStart.has_value();
    openBibleAt(*m_deps.navigator, book, ref.chapterStart, ref.verseStart.value_or(1), options);
}
