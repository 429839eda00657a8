// The reader's keys beyond scrolling: the places jumped between (Alt+Left, Alt+Right),
// the chapter steps (Left, Right), the go-to keys (Ctrl+L, "/") and the order Tab takes.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/widgets/reader_scroll_view.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

void BibleScreenState::noteRoutePlace(const QString &translationId, const QString &bookId, int chapter, std::optional<int> verse)
{
    const ReaderPlace routed{translationId, bookId, chapter, verse.value_or(1)};
    const QString location = m_routeLocation.isEmpty() ? m_deps.router->location() : m_routeLocation;
    const bool quiet = !m_quietLocation.isEmpty() && location == m_quietLocation;
    if (quiet) {
        m_quietLocation.clear();
    }
    // Another chapter or verse; the same place in another translation is no jump.
    const bool moved = m_routePlace
        && (m_routePlace->bookId != routed.bookId || m_routePlace->chapter != routed.chapter || m_routePlace->verse != routed.verse);
    if (moved && !quiet) {
        if (const std::optional<ReaderPlace> left = readingPlaceNow()) {
            m_jumps.jumped(*left);
        }
    }
    m_routePlace = routed;
}

std::optional<ReaderPlace> BibleScreenState::readingPlaceNow() const
{
    if (!m_loadedTranslationId || !m_requestedBookId || !m_requestedChapter) {
        return std::nullopt;
    }
    ReaderPlace place;
    place.translationId = *m_loadedTranslationId;
    place.bookId = displayBookId().value_or(*m_requestedBookId);
    place.chapter = continuousDisplayChapter().value_or(*m_requestedChapter);
    place.verse = headerVerse(m_continuousDisplayLine.value_or(*m_requestedChapter)).value_or(m_routeVerse.value_or(1));
    return place;
}

void BibleScreenState::goQuietly(const QString &location)
{
    m_quietLocation = location;
    m_deps.router->go(location);
}

bool BibleScreenState::stepThroughJumps(bool back)
{
    const std::optional<ReaderPlace> here = readingPlaceNow();
    if (!here) {
        return false;
    }
    const std::optional<ReaderPlace> target = back ? m_jumps.back(*here) : m_jumps.forward(*here);
    if (!target) {
        return false;
    }
    BibleAtOptions options;
    options.translationId = target->translationId;
    // Every jump to a verse flashes it on landing, a step through the history too.
    options.flash = true;
    goQuietly(bibleAtLocation(target->bookId, target->chapter, target->verse, options));
    return true;
}

bool BibleScreenState::stepChapter(int direction)
{
    const std::function<void()> &step = direction < 0 ? m_previousChapter : m_nextChapter;
    if (!step || m_page != Page::content) {
        return false;
    }
    step();
    return true;
}

void BibleScreenState::openGoTo()
{
    openPassagePicker(std::nullopt, false, true);
}

void BibleScreenState::orderTabStops()
{
    // From the text Tab goes to the header (the drawer button, the place, the translation),
    // then along the chapter bar from left to right and to the tabs at the edge. What is
    // hidden (the listen pill's controls while nothing plays) is passed over.
    QList<QWidget *> stops{m_list, m_drawerToggle, m_reference, m_pill};
    // The bar is one row, read by x; the edge tabs one column, read by y.
    for (const auto &[group, across] : {std::pair<QWidget *, bool>{m_controlBar, true}, {m_tabsColumn, false}}) {
        if (!group) {
            continue;
        }
        QList<QWidget *> pieces;
        for (QWidget *piece : group->findChildren<QWidget *>()) {
            if (piece->focusPolicy() & Qt::TabFocus) {
                pieces.append(piece);
            }
        }
        std::stable_sort(pieces.begin(), pieces.end(), [group, across](const QWidget *a, const QWidget *b) {
            const QPoint at = a->mapTo(group, QPoint(0, 0));
            const QPoint bt = b->mapTo(group, QPoint(0, 0));
            return across ? at.x() < bt.x() : at.y() < bt.y();
        });
        stops.append(pieces);
    }
    QWidget *previous = nullptr;
    for (QWidget *stop : std::as_const(stops)) {
        if (!stop) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, stop);
        }
        previous = stop;
    }
}

namespace {

// Tab, without Shift or a command key, pressed in the text.
class TabFromTextWatcher : public QObject
{
public:
    TabFromTextWatcher(QObject *parent, std::function<bool()> onTab)
        : QObject(parent)
        , m_onTab(std::move(onTab))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                && m_onTab()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_onTab;
};

} // namespace

void BibleScreenState::watchTabFromText()
{
    m_list->installEventFilter(new TabFromTextWatcher(this, [this] { return tabFromText(); }));
}

bool BibleScreenState::tabFromText()
{
    orderTabStops();
    for (QWidget *stop : {static_cast<QWidget *>(m_drawerToggle), static_cast<QWidget *>(m_reference), static_cast<QWidget *>(m_pill)}) {
        if (stop && stop->isVisible() && stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus)) {
            stop->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}
