/*
 * Opens a verse's page in the browser after working out its address in the background. A tap runs
 * open, which marks the link busy and starts openTask; that fetches verse counts, resolves the
 * address, opens it and hands the outcome to finish. The busy flag links the steps: it blocks
 * further taps, swaps the icon for the ring and is cleared by finish. The task works on copies and
 * a guarded pointer, because the link can be destroyed while it waits.
 */
#include "features/bible/presentation/widgets/translation/translation_tips_link.h"

#include "features/bible/application/translation/translation_tips.h"
#include "services/bible/bible_json_service.h"
#include "services/network/app_network_access.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

constexpr double kHeight = 26;
constexpr double kPadLeft = 9;
// The icon and the ring share this slot, so swapping one for the other does not move the text.
constexpr double kTipsIcon = 13;
constexpr double kTipsGap = 5;
constexpr double kPadRight = 11;

const QString kLabel = QStringLiteral("Translation TIPs");

// The id is taken by value: a coroutine keeps its parameters in its own frame, so the string
// outlives the caller's while the service is awaited.
Task<QList<int>> appKjvVerseCounts(QString bookId)
{
    co_return co_await BibleJsonService::instance().getChapterVerseCounts(bookId, QStringLiteral("kjv"));
}

} // namespace

TranslationTipsLink::TranslationTipsLink(Inputs inputs, TranslationTipsLinkDeps deps, QWidget *parent)
    : KitChip([this] { open(); }, parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
{
    // Gaps in the dependencies are filled once here, which lets openTask use the counts function,
    // network and scheduler without null checks.
    if (!m_deps.kjvVerseCounts) {
        m_deps.kjvVerseCounts = [](QString bookId) { return appKjvVerseCounts(std::move(bookId)); };
    }
    if (!m_deps.network) {
        // The process's, not the link's own: a sheet may close while a request is out.
        m_deps.network = &AppNetworkAccessManager::shared();
    }
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    setObjectName(QStringLiteral("TranslationTipsLink"));
    setText(kLabel);
    QFont font = fontPx(12, this->font());
    font.setWeight(QFont::Bold);
    setFont(font);
    // Reads, for example, "Open Translation Insights & Perspectives for John 3:16 on" followed by
    // the site's host.
    setAccessibleName(QStringLiteral("Open Translation Insights & Perspectives for %1 %2:%3 on %4")
                          .arg(m_inputs.bookName)
                          .arg(m_inputs.chapter)
                          .arg(m_inputs.verse)
                          .arg(m_inputs.site.host()));
    m_ring = new CircularProgress(kTipsIcon - 1, 1.6, this, m_deps.ticker);
    // A click on the ring has to fall through to the link beneath it.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->hide();
}

QSize TranslationTipsLink::sizeHint() const
{
    return QSize(
        int(std::ceil(kPadLeft + kTipsIcon + kTipsGap + QFontMetricsF(font()).horizontalAdvance(kLabel) + kPadRight)), int(kHeight));
}

void TranslationTipsLink::resizeEvent(QResizeEvent *event)
{
    KitChip::resizeEvent(event);
    // No layout manages the ring, so it is placed on each resize. At a height of 26 the slot
    // starts at y 6.5, and toAlignedRect widens it to whole pixels, from 6 to 20.
    m_ring->setGeometry(QRectF(kPadLeft, (height() - kTipsIcon) / 2, kTipsIcon, kTipsIcon).toAlignedRect());
}

void TranslationTipsLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The ink goes down first so that the outline, icon and text stay on top of it.
    paintInk(painter, box, box.height() / 2, primary);
    QColor outline = primary;
    outline.setAlphaF(0.5);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (!m_busy) {
        MaterialIcons::paint(painter, QRectF(kPadLeft, 0, kTipsIcon, height()), QStringLiteral("open_in_new"), primary, kTipsIcon);
    }
    painter.setFont(font());
    painter.setPen(primary);
    painter.drawText(QRectF(rect()).adjusted(kPadLeft + kTipsIcon + kTipsGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, kLabel);
}

void TranslationTipsLink::open()
{
    if (m_busy) {
        return;
    }
    // The busy state is set before the task starts: a task that finished without waiting would
    // call finish inside this call, and setting the flag afterwards would leave the link busy for
    // good.
    m_busy = true;
    m_ring->show();
    update();
    fireAndForget(openTask(QPointer<TranslationTipsLink>(this), m_inputs, m_deps), QStringLiteral("TranslationTipsLink"));
}

Task<> TranslationTipsLink::openTask(QPointer<TranslationTipsLink> self, Inputs inputs, TranslationTipsLinkDeps deps)
{
    // Stays empty when the counts cannot be had; the address is then resolved without them instead
    // of giving up.
    QList<int> counts;
    try {
        auto reading = deps.kjvVerseCounts(inputs.bookId);
        counts = co_await reading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TranslationTipsLink] verse counts of %1: %2").arg(inputs.bookId, QString::fromUtf8(error.what())));
    }
    // A link that went away during the first wait ends the task here, before an address is looked
    // up or a browser opened.
    if (!self) {
        co_return;
    }
    bool opened = false;
    try {
        auto resolving = TranslationTips::resolve(
            TranslationTips::Deps{deps.network, deps.scheduler}, inputs.site, inputs.bookName, inputs.chapter, inputs.verse, counts);
        const QUrl address = co_await resolving;
        // Stays false when resolving or opening throws, so both kinds of failure reach finish as
        // "not opened".
        opened = openExternalLinkReporting(address);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TranslationTipsLink] not opened: ") + QString::fromUtf8(error.what()));
    }
    if (self) {
        self->finish(opened);
    }
}

void TranslationTipsLink::finish(bool opened)
{
    // Cleared on success and failure alike, so the link can be tapped again, even while the
    // message below is still showing.
    m_busy = false;
    m_ring->hide();
    update();
    if (!opened) {
        SnackSpec spec;
        spec.text = QStringLiteral("Couldn't open %1.").arg(m_inputs.site.host());
        spec.duration = SnackDuration::standard;
        fireAndForget(SnackHost::show(this, std::move(spec)), QStringLiteral("TranslationTipsLink"));
    }
}
