/*
 * Turns one day and its steps into a numbered column of stops and keeps that column current while
 * the stop providers answer. A new day, a new done test, a request to refresh and a provider's
 * change signal lead to the same step: the values are read into a list of contents, which is
 * compared with the list on screen. A difference goes on to the layout, which swaps single views
 * while the kinds of stop keep their places and otherwise makes the whole column anew. Until a day
 * has been given, nothing is read from the providers and no stop is shown.
 */
#include "features/devotional/presentation/widgets/devotional_walk.h"

#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/presentation/widgets/devotional_walk_stop.h"
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"
#include "l10n/devotional_strings.h"
#include "l10n/paths_strings.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/feature_views/paths_views.h"
#include "shared/widgets/view_factory.h"

#include <QVBoxLayout>

#include <utility>

namespace {

// A provider's value as the walk counts it: the last answer, which a reload or a later
// failure leaves standing; nothing before the first answer.
template<typename T>
const std::optional<T> &walkAnswer(const DevotionalStopValue<T> &value)
{
    return value.value;
}

// A stop that gives way goes on the next turn of the event loop: the change may come from
// inside one of its own handlers (a tap that marks the step done).
void retireWalkStop(QWidget *stop)
{
    // The retired view is still a child of the walk until its deletion runs; without hiding it, it
    // could stay painted over or beside its replacement.
    stop->hide();
    stop->deleteLater();
}

} // namespace

// What one stop shows; two equal ones need no new view.
struct DevotionalWalk::StopContent
{
    enum class Kind { scripture, commentary, quote, hymn, collect, paths };

    // The default kind makes a plain StopContent{} the closing stop, which needs no further data.
    Kind kind = Kind::paths;
    // Of the optionals below, those belonging to the kind are filled and the rest stay empty.
    // stopChild dereferences them by kind without testing, so whoever sets a kind must set its
    // values too.
    std::optional<DevotionalStep> step;
    bool done = false;
    std::optional<DevotionalWalkCommentary> commentary;
    std::optional<DevotionalWalkAnchor> anchor;
    std::optional<DevotionalWalkQuote> quote;
    std::optional<DevotionalWalkHymn> hymn;
    std::optional<DevotionalCollect> collect;

    // Compares all fields, so a field added here takes part in the decision whether a view is made
    // again.
    bool operator==(const StopContent &) const = default;
};

// What the walk has on screen. It is defined here because it holds StopContent, which the header
// only declares.
struct DevotionalWalk::Shown
{
    // Read once at construction; the labels keep this language for the life of the walk.
    bool spanish = false;
    // Matches m_stops index for index once a layout has finished.
    QList<StopContent> contents;
    // What the next layout shows.
    QList<StopContent> next;
    // How many stop views have been made.
    int stopViews = 0;
};

DevotionalWalk::DevotionalWalk(QWidget *parent)
    : DevotionalWalk(Deps{}, parent)
{ }

DevotionalWalk::DevotionalWalk(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_shown(std::make_unique<Shown>())
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_shown->spanish = DevotionalStrings::of(this).isSpanish();
    // The app's stores are touched here only when a provider is missing, so a walk that is given
    // all four does not reach for them in its constructor.
    if (!m_deps.commentary || !m_deps.quotes || !m_deps.hymns || !m_deps.collects) {
        AppStores &stores = AppStores::instance();
        if (!m_deps.commentary) {
            m_deps.commentary = &stores.devotionalCommentaryProvider();
        }
        if (!m_deps.quotes) {
            m_deps.quotes = &stores.devotionalQuoteProvider();
        }
        if (!m_deps.hymns) {
            m_deps.hymns = &stores.devotionalDayHymnProvider();
        }
        if (!m_deps.collects) {
            m_deps.collects = &stores.devotionalCollectProvider();
        }
    }
    if (!m_deps.pathsCard) {
        m_deps.pathsCard = [](QWidget *parent) { return ViewFactory<PathsDevotionalCardView>::make(parent); };
    }
    watchProviders();
}

// Defined where Shown is complete, as the unique_ptr must be able to delete it; a default in the
// header would not compile.
DevotionalWalk::~DevotionalWalk() = default;

// Derives all that depends on the day (key, Scripture step, anchor) before it asks for a rebuild,
// so the read never mixes two days.
void DevotionalWalk::setDay(const QDate &date, const QList<DevotionalStep> &steps)
{
    // The flag matters for the first call: an invalid date with no steps would equal the initial
    // members and otherwise be taken for a repeat.
    if (m_dayGiven && date == m_date && steps == m_steps) {
        return;
    }
    m_dayGiven = true;
    m_date = date;
    m_dayKey = devotionalDateKey(date);
    m_steps = steps;
    m_scripture.reset();
    for (const DevotionalStep &step : m_steps) {
        if (step.kind == DevotionalStepKind::scripture) {
            m_scripture = step;
            break;
        }
    }
    m_anchor.reset();
    if (m_scripture) {
        // An absent link and an empty one are treated alike: the anchor is then taken from the
        // step's route.
        const bool linked = m_scripture->sourceLink && !m_scripture->sourceLink->isEmpty();
        m_anchor = devotionalAnchorOf(linked ? *m_scripture->sourceLink : m_scripture->route);
    }
    rebuildIfChanged();
}

void DevotionalWalk::setIsStepDone(std::function<bool(const QString &stepId)> isStepDone)
{
    // Two functions cannot be compared, so the new test is simply run; a view is made again only
    // if its answer differs from the flag shown.
    m_isStepDone = std::move(isStepDone);
    rebuildIfChanged();
}

void DevotionalWalk::setOnOpen(std::function<void(const DevotionalStep &step)> onOpen)
{
    // The hero calls through this member, so a new action needs no new view.
    m_onOpen = std::move(onOpen);
}

void DevotionalWalk::refreshDone()
{
    rebuildIfChanged();
}

QStringList DevotionalWalk::stopLabels() const
{
    QStringList labels;
    for (const DevotionalWalkStop *stop : m_stops) {
        labels.append(stop->labelText());
    }
    return labels;
}

int DevotionalWalk::stopViewCount() const
{
    return m_shown->stopViews;
}

void DevotionalWalk::watchProviders()
{
    // Commentary is keyed by verse, not by day, so its signal is matched against the anchor;
    // answers for other verses are ignored.
    connect(m_deps.commentary, &DevotionalCommentaryProvider::changed, this, [this](const DevotionalWalkAnchor &anchor) {
        if (m_anchor && anchor == *m_anchor) {
            rebuildIfChanged();
        }
    });
    // Today means the day shown, whatever the calendar says.
    const auto ofToday = [this](const QString &dayKey) {
        if (m_dayGiven && dayKey == m_dayKey) {
            rebuildIfChanged();
        }
    };
    connect(m_deps.quotes, &DevotionalQuoteProvider::changed, this, ofToday);
    connect(m_deps.hymns, &DevotionalDayHymnProvider::changed, this, ofToday);
    connect(m_deps.collects, &DevotionalCollectProvider::changed, this, ofToday);
}

// Collects the contents in their fixed order and lays them out if they differ from those shown. A
// value without an answer adds no entry, which is how the numbers close up.
void DevotionalWalk::rebuildIfChanged()
{
    if (!m_dayGiven || m_reading) {
        return;
    }
    // A value that is already there answers its first read at once, and its change signal
    // then comes while the values are being read; that read sees it anyway.
    m_reading = true;
    QList<StopContent> contents;
    if (m_scripture) {
        StopContent hero;
        hero.kind = StopContent::Kind::scripture;
        hero.step = m_scripture;
        // Without a done test the left side is false and the step counts as not done.
        hero.done = m_isStepDone && m_isStepDone(m_scripture->id);
        contents.append(std::move(hero));
    }
    if (m_anchor) {
        if (const auto &commentary = walkAnswer(m_deps.commentary->value(*m_anchor))) {
            StopContent stop;
            stop.kind = StopContent::Kind::commentary;
            stop.commentary = commentary;
            stop.anchor = m_anchor;
            contents.append(std::move(stop));
        }
    }
    if (const auto &quote = walkAnswer(m_deps.quotes->value(m_dayKey))) {
        StopContent stop;
        stop.kind = StopContent::Kind::quote;
        stop.quote = quote;
        contents.append(std::move(stop));
    }
    if (const auto &hymn = walkAnswer(m_deps.hymns->value(m_dayKey))) {
        StopContent stop;
        stop.kind = StopContent::Kind::hymn;
        stop.hymn = hymn;
        contents.append(std::move(stop));
    }
    if (const std::optional<DevotionalCollect> collect = m_deps.collects->value(m_dayKey).collect) {
        StopContent stop;
        stop.kind = StopContent::Kind::collect;
        stop.collect = collect;
        contents.append(std::move(stop));
    }
    // Appended unconditionally, so the list is never empty and the stop marked as last is the one
    // with the paths card.
    contents.append(StopContent{});
    m_reading = false;
    // A provider that signals again with an equal value ends here, and the views keep their state.
    if (m_buildCount > 0 && contents == m_shown->contents) {
        return;
    }
    m_shown->next = std::move(contents);
    rebuild();
}

// Brings the views in line with the pending contents, then makes those the shown ones.
void DevotionalWalk::rebuild()
{
    QList<StopContent> next = std::move(m_shown->next);
    m_shown->next.clear();
    // A reference to the old list, needed for the comparisons below; the list may be replaced only
    // after the loop.
    const QList<StopContent> &before = m_shown->contents;
    // The same stops in the same places keep their numbers: only a stop whose content
    // changed gets a new view (the hero once its step is done).
    bool samePlaces = before.size() == next.size() && qsizetype(m_stops.size()) == next.size();
    for (qsizetype i = 0; samePlaces && i < next.size(); ++i) {
        samePlaces = before.at(i).kind == next.at(i).kind;
    }
    // A stop's number is fixed when it is made. If Scripture, quote, paths becomes Scripture,
    // commentary, quote, paths, the sizes 3 and 4 differ and the quote moves from 2 to 3, so all
    // four are made new.
    if (!samePlaces) {
        for (DevotionalWalkStop *stop : std::as_const(m_stops)) {
            m_column->removeWidget(stop);
            retireWalkStop(stop);
        }
        m_stops.clear();
    }
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (samePlaces && before.at(i) == next.at(i)) {
            continue;
        }
        const StopContent &content = next.at(i);
        auto *stop = new DevotionalWalkStop(int(i) + 1, stopLabel(content), stopChild(content), content.done, i + 1 == next.size(), this);
        ++m_shown->stopViews;
        if (samePlaces) {
            DevotionalWalkStop *old = m_stops.at(i);
            // replaceWidget hands back the old layout item, which the caller owns. Deleting that
            // item leaves the old widget alive for the deferred deletion.
            delete m_column->replaceWidget(old, stop);
            retireWalkStop(old);
            m_stops[i] = stop;
        } else {
            m_column->addWidget(stop);
            m_stops.append(stop);
        }
    }
    m_shown->contents = std::move(next);
    ++m_buildCount;
}

QString DevotionalWalk::stopLabel(const StopContent &content) const
{
    const bool es = m_shown->spanish;
    switch (content.kind) {
    case StopContent::Kind::scripture:
        return es ? QStringLiteral("Escritura") : QStringLiteral("Scripture");
    case StopContent::Kind::commentary:
        return es ? QStringLiteral("De los comentaristas") : QStringLiteral("From the commentators");
    case StopContent::Kind::quote:
        return es ? QStringLiteral("Cita del día") : QStringLiteral("Quote of the day");
    case StopContent::Kind::hymn:
        return es ? QStringLiteral("Himno del día") : QStringLiteral("Hymn of the day");
    case StopContent::Kind::collect:
        return es ? QStringLiteral("Una oración para terminar") : QStringLiteral("A prayer to close");
    case StopContent::Kind::paths:
        break;
    }
    return PathsStrings::forLanguage(es ? StudyLanguage::es : StudyLanguage::en).goDeeper;
}

// Makes the view under a stop's label. It is a child of the walk at first; the DevotionalWalkStop
// that receives it becomes its parent.
QWidget *DevotionalWalk::stopChild(const StopContent &content)
{
    switch (content.kind) {
    case StopContent::Kind::scripture: {
        // Copied because the tap handler lives as long as the view, while the content belongs to a
        // list that later layouts replace.
        const DevotionalStep step = *content.step;
        return new DevotionalScriptureHero(
            step, content.done,
            [this, step] {
                if (m_onOpen) {
                    m_onOpen(step);
                }
            },
            this);
    }
    case StopContent::Kind::commentary:
        return new DevotionalCommentaryStop(*content.commentary, *content.anchor, this);
    case StopContent::Kind::quote:
        return new DevotionalQuoteStop(*content.quote, this);
    case StopContent::Kind::hymn:
        // A null playback is passed on as it is; the hymn stop then picks the app's store when it
        // is tapped.
        return new DevotionalHymnStop(*content.hymn, this, m_deps.playback);
    case StopContent::Kind::collect:
        return new DevotionalCollectStop(content.collect->collect, content.collect->work, content.collect->modernLabel, this);
    case StopContent::Kind::paths:
        break;
    }
    return m_deps.pathsCard(this);
}
