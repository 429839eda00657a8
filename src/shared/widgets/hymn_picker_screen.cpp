/*
 * Lets the user choose one hymn on a page whose general list handling comes from the base class.
 * The overrides supply what is particular to hymns: loading the library, narrowing it to the
 * search text and building a card for one result. Row numbers are positions in the filtered list,
 * not in the library, so cards, titles and the answer must all use that same list. `pick` wraps
 * the page in a coroutine that pushes it and waits for the result.
 */
#include "shared/widgets/hymn_picker_screen.h"

#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/state/scroll_paging.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/picker_page_push.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One hymn of the picker: its title and, when it has one, its author, on the surface
// colour with the stained-glass overlay.
class HymnPickerCard : public QAbstractButton
{
public:
    HymnPickerCard(const Hymn &hymn, QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("HymnPickerCard"));
        setAccessibleName(hymn.title);
        setCursor(Qt::PointingHandCursor);
        // The overridden paint handler never draws this text; the labels below show the title.
        setText(hymn.title);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(0);
        QLabel *title = plainTextLabel(hymn.title, fontPx(15, QFont::Bold), AppColors::text(), this, true);
        // The labels cover much of the button, so they let the mouse through and the card reacts
        // as one surface.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(title);
        // An author that is present but empty counts as none, so neither the line nor its gap is
        // added.
        if (hymn.author && !hymn.author->isEmpty()) {
            column->addSpacing(4);
            QLabel *author = plainTextLabel(*hymn.author, fontPx(12), AppColors::textMuted(), this, true);
            author->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(author);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintCardDecoration(painter, QRectF(rect()), stainedGlassSurfaceDecoration(12));
    }
};

} // namespace

HymnPickerScreen::HymnPickerScreen(QString caption, Deps deps, QWidget *parent)
    : InstalledPickPage(Look{QStringLiteral("HymnPickerScreen"), QStringLiteral("Pick a Hymn"), QStringLiteral("Search hymns…"), 20,
                            kNoHymnalsInstalled, kNoHymnsMatchFilter, kHymnListPaging, kHymnSearchDebounce},
        std::move(caption), deps.scheduler ? *deps.scheduler : Scheduler::system(), parent)
    , m_hymns(deps.hymns ? deps.hymns : &HymnDataService::instance())
    , m_storage(deps.storage ? deps.storage : &HymnStorageService::instance())
{
    connect(m_storage, &HymnStorageService::changed, this, &HymnPickerScreen::reload);
    // Called from this body and not left to the base constructor, because virtual calls made
    // during base construction do not reach the overrides of this class. The stores are already
    // set by now, and `fetch` depends on that.
    startLoading();
}

// Splits loading from storing: after the wait it changes no member, but returns a closure that
// puts the library in place when the caller runs it. The closure holds a plain `this`, so it may
// run only while the page exists. Its result is true when the library has at least one hymn.
Task<std::function<bool()>> HymnPickerScreen::fetch()
{
    HymnDataService *hymns = m_hymns;
    auto loading = hymns->load();
    HymnLibrary library = co_await loading;
    // `mutable` lets the closure move its library out, which makes it good for one call only.
    co_return [this, library = std::move(library)]() mutable {
        m_library = std::move(library);
        return !m_library->hymns.isEmpty();
    };
}

// Filters the full library afresh each time, so deleting letters from the query brings hymns back.
// Before the first load there is no library and the count is 0. Replacing the list makes row
// numbers from an earlier filter meaningless.
int HymnPickerScreen::refilter()
{
    m_filtered = m_library ? filterPickerHymns(m_library->hymns, query()) : QList<Hymn>();
    return int(m_filtered.size());
}

QWidget *HymnPickerScreen::makeCard(int index, QWidget *parent)
{
    auto *card = new HymnPickerCard(m_filtered.at(index), parent);
    // The card remembers its position, not its hymn, and the hymn is looked up at the click. A
    // card must therefore not outlive the filter result it was built from.
    connect(card, &QAbstractButton::clicked, this, [this, index] { choose(index); });
    return card;
}

QStringList HymnPickerScreen::shownTitles() const
{
    return shownTitlesOf(m_filtered);
}

void HymnPickerScreen::choose(int row)
{
    answer(m_filtered, row, m_onChosen);
}

Task<std::optional<Hymn>> HymnPickerScreen::pick(QWidget *context, QString caption, HymnDataService *hymns)
{
    Navigator *navigator = popupNavigator(context);
    // Without a navigator no page is created, and the answer is the same as for a page left
    // without a choice.
    if (!navigator) {
        co_return std::nullopt;
    }
    auto picking = pushPickerPage<Hymn>(navigator, new HymnPickerScreen(std::move(caption), Deps{hymns, nullptr, nullptr}));
    co_return co_await picking;
}
