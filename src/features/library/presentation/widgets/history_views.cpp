#include "features/library/presentation/widgets/history_views.h"

#include "features/library/domain/library_history_queries.h"
#include "features/library/presentation/widgets/history_library_rows.h"
#include "features/library/presentation/widgets/library_text_styles.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHistoryNarrowContemporaries = 8;
constexpr int kHistoryWideContemporaries = 12;

QString historyEventYear(const HistoryEvent &event)
{
    return (event.circa ? QStringLiteral("c. ") : QString()) + QString::number(event.year);
}

// A tappable line of the history pages: a name and a caption.
class HistoryNameRow : public QWidget
{
public:
    HistoryNameRow(const QString &name, const QString &caption, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 6, 0, 6);
        column->setSpacing(2);
        column->addWidget(plainTextLabel(name, fontPx(15, QFont::DemiBold), AppColors::text(), this, true));
        if (!caption.isEmpty()) {
            column->addWidget(plainTextLabel(caption, fontPx(13), AppColors::textSecondary(), this, true));
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            m_onTap();
        }
    }

private:
    std::function<void()> m_onTap;
};

// An era's people painted as one list of name and caption rows (the 19th century holds
// hundreds), each row opening its entry's page.
class HistoryPeopleList : public QWidget
{
public:
    static constexpr int kRowHeight = 50;

    HistoryPeopleList(QList<HistoryEntry> people, QWidget *parent)
        : QWidget(parent)
        , m_people(std::move(people))
        , m_nameFont(fontPx(15, QFont::DemiBold))
        , m_captionFont(fontPx(13))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(int(m_people.size()) * kRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const int first = std::max(0, event->rect().top() / kRowHeight);
        const int last = std::min(int(m_people.size()) - 1, event->rect().bottom() / kRowHeight);
        for (int i = first; i <= last; ++i) {
            const HistoryEntry &person = m_people.at(i);
            const int top = i * kRowHeight;
            painter.setFont(m_nameFont);
            painter.setPen(toQColor(AppColors::text()));
            painter.drawText(QRect(0, top + 6, width(), 22), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                QFontMetrics(m_nameFont).elidedText(person.name, Qt::ElideRight, width()));
            painter.setFont(m_captionFont);
            painter.setPen(toQColor(AppColors::textSecondary()));
            painter.drawText(QRect(0, top + 28, width(), 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                QFontMetrics(m_captionFont).elidedText(person.caption(), Qt::ElideRight, width()));
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int row = int(event->position().y()) / kRowHeight;
        if (event->button() == Qt::LeftButton && row >= 0 && row < m_people.size() && rect().contains(event->position().toPoint())) {
            pushHistoryRoute(this, m_people.at(row).route());
        }
    }

private:
    QList<HistoryEntry> m_people;
    QFont m_nameFont;
    QFont m_captionFont;
};

QWidget *historySection(const QString &title, QWidget *parent, QVBoxLayout *&body)
{
    auto *section = new QWidget(parent);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionTitleLabel(title, section));
    body = new QVBoxLayout;
    body->setSpacing(4);
    column->addLayout(body);
    return section;
}

std::function<void()> historyOpen(QWidget *context, const QString &route)
{
    return [view = QPointer<QWidget>(context), route] {
        if (view) {
            pushHistoryRoute(view, route);
        }
    };
}

} // namespace

void pushHistoryRoute(QWidget *context, const QString &route)
{
    if (AppRouter *router = routerOf(context)) {
        router->push(route);
    }
}

HistoryBacklinkChip::HistoryBacklinkChip(const HistoryEntry &entry, QWidget *parent)
    : LabeledPill(
        QStringLiteral("history_edu"), labelFor(entry), [this] { pushHistoryRoute(this, m_route); }, parent)
    , m_route(entry.route())
{
    setObjectName(QStringLiteral("historyBacklinkChip"));
}

QString HistoryBacklinkChip::labelFor(const HistoryEntry &entry)
{
    switch (entry.kind) {
    case HistoryKind::hymn:
        return QStringLiteral("The hymn\u2019s story");
    case HistoryKind::creed:
        return QStringLiteral("Its history");
    case HistoryKind::person:
        break;
    }
    return entry.isPerson ? QStringLiteral("Their story") : QStringLiteral("Its story");
}

HistoryLibraryRow::HistoryLibraryRow(
    const QString &icon, const QString &title, std::function<void()> onOpen, bool onDevice, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_subtitle(subtitle)
    , m_onDevice(onDevice)
    , m_onOpen(std::move(onOpen))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(new MaterialGlyph(icon, onDevice ? AppColors::primary() : AppColors::textSecondary(), 22, this), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(title, fontPx(15, QFont::DemiBold), AppColors::text(), this, true));
    const QString line = !subtitle.isEmpty()
        ? subtitle
        : (onDevice ? QStringLiteral("On this device") : QStringLiteral("Not on this device \u00b7 reads online"));
    texts->addWidget(
        plainTextLabel(line, fontPx(13), onDevice && subtitle.isEmpty() ? AppColors::primary() : AppColors::textSecondary(), this, true));
    row->addLayout(texts, 1);
    row->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 20, this), 0, Qt::AlignVCenter);
}

void HistoryLibraryRow::open()
{
    if (m_onOpen) {
        m_onOpen();
    }
}

void HistoryLibraryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(m_onDevice ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void HistoryLibraryRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        open();
    }
}

HistoryWorkRow::HistoryWorkRow(const HistoryEntry &entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(entry)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(entry.name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    row->addWidget(plainTextLabel(QString::number(entry.anchor), fontPx(12, QFont::Bold), AppColors::textMuted(), this), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(plainTextLabel(entry.name, fontPx(14, QFont::DemiBold), AppColors::text(), this, true));
    if (const QString caption = entry.caption(); !caption.isEmpty()) {
        texts->addWidget(plainTextLabel(caption, fontPx(12), AppColors::textSecondary(), this, true));
    }
    row->addLayout(texts, 1);
}

void HistoryWorkRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        pushHistoryRoute(this, m_entry.route());
    }
}

HistoryMissing::HistoryMissing(bool loading, QWidget *parent)
    : QWidget(parent)
    , m_loading(loading)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 40, 20, 40);
    if (loading) {
        column->addWidget(new CircularProgress(32, 3, this), 0, Qt::AlignHCenter | Qt::AlignTop);
    } else {
        column->addWidget(
            plainTextLabel(QStringLiteral("This story is not in the library yet."), fontPx(15), AppColors::textSecondary(), this, true), 0,
            Qt::AlignHCenter | Qt::AlignTop);
    }
    column->addStretch(1);
}

HistoryEntryBody::HistoryEntryBody(const LibraryHistory &history, const HistoryEntry &entry, bool wide, QWidget *parent)
    : QWidget(parent)
    , m_wide(wide)
    , m_contemporaries(history.contemporaries(entry, wide ? kHistoryWideContemporaries : kHistoryNarrowContemporaries))
{
    auto *story = new QVBoxLayout;
    story->setSpacing(20);
    // Identity.
    auto *identity = new QVBoxLayout;
    identity->setSpacing(4);
    identity->addWidget(plainTextLabel(entry.name, fontPx(26, QFont::ExtraBold), AppColors::text(), this, true));
    if (const QString caption = entry.caption(); !caption.isEmpty()) {
        identity->addWidget(plainTextLabel(caption, fontPx(14), AppColors::textSecondary(), this, true));
    }
    const HistoryEra &era = eraOfYear(entry.anchor);
    identity->addWidget(
        plainTextLabel(era.name + QStringLiteral(" \u00b7 ") + era.span, fontPx(12, QFont::Bold), AppColors::primary(), this));
    if (!entry.summary.isEmpty()) {
        identity->addSpacing(6);
        identity->addWidget(plainTextLabel(entry.summary, fontPx(15), AppColors::text(), this, true));
    }
    story->addLayout(identity);

    if (!entry.events.isEmpty()) {
        QVBoxLayout *events = nullptr;
        story->addWidget(historySection(entry.isPerson ? QStringLiteral("Life") : QStringLiteral("Through time"), this, events));
        for (const HistoryEvent &event : entry.events) {
            auto *line = new QHBoxLayout;
            line->setSpacing(12);
            QLabel *year = plainTextLabel(historyEventYear(event), fontPx(14, QFont::Bold), AppColors::primary(), this);
            year->setMinimumWidth(64);
            line->addWidget(year, 0, Qt::AlignTop);
            line->addWidget(plainTextLabel(event.text, fontPx(14), AppColors::text(), this, true), 1);
            events->addLayout(line);
        }
    }

    auto *side = wide ? new QVBoxLayout : story;
    side->setSpacing(20);
    auto *rows = new HistoryLibraryRows(entry, {}, this);
    if (!rows->isEmpty()) {
        QVBoxLayout *library = nullptr;
        side->addWidget(historySection(QStringLiteral("In your library"), this, library));
        library->addWidget(rows);
    } else {
        rows->hide();
    }
    if (!m_contemporaries.isEmpty()) {
        QVBoxLayout *people = nullptr;
        side->addWidget(historySection(QStringLiteral("Living at the time"), this, people));
        for (const HistoryEntry &person : m_contemporaries) {
            people->addWidget(new HistoryNameRow(person.name, person.caption(), historyOpen(this, person.route()), this));
        }
    }
    if (!entry.sources.isEmpty()) {
        QVBoxLayout *sources = nullptr;
        story->addWidget(historySection(QStringLiteral("Sources"), this, sources));
        for (const HistorySource &source : entry.sources) {
            sources->addWidget(new HistoryNameRow(
                source.title, source.url, [url = source.url] { fireAndForget(openWebLink(url), QStringLiteral("LibraryHistory: source")); },
                this));
        }
    }
    story->addStretch(1);
    if (wide) {
        side->addStretch(1);
        auto *columns = new QHBoxLayout(this);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(32);
        columns->addLayout(story, 3);
        columns->addLayout(side, 2);
    } else {
        setLayout(story);
        story->setContentsMargins(0, 0, 0, 0);
    }
}

TimelineEraContent::TimelineEraContent(const LibraryHistory &history, const HistoryEra &era, bool desktop, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("timelineEraContent_") + era.id);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    auto *heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(plainTextLabel(era.name, fontPx(24, QFont::ExtraBold), AppColors::text(), this, true));
    heading->addWidget(
        plainTextLabel(era.span + QStringLiteral(" \u00b7 ") + era.blurb, fontPx(14), AppColors::textSecondary(), this, true));
    column->addLayout(heading);

    const QList<HistoryEntry> people = history.inEra(HistoryKind::person, era);
    const QList<HistoryEntry> creeds = history.inEra(HistoryKind::creed, era);
    const QList<HistoryEntry> hymns = history.inEra(HistoryKind::hymn, era);
    if (people.isEmpty() && creeds.isEmpty() && hymns.isEmpty()) {
        column->addWidget(plainTextLabel(
            QStringLiteral("Nothing on the shelves from these years yet."), fontPx(15), AppColors::textSecondary(), this, true));
        column->addStretch(1);
        return;
    }
    if (!people.isEmpty()) {
        QVBoxLayout *list = nullptr;
        column->addWidget(historySection(QStringLiteral("People"), this, list));
        auto *painted = new HistoryPeopleList(people, this);
        painted->setAccessibleName(QStringLiteral("People"));
        list->addWidget(painted);
    }
    QList<QWidget *> works;
    if (!creeds.isEmpty()) {
        works.append(new TimelineWorkList(QStringLiteral("Creeds"), creeds, this));
    }
    if (!hymns.isEmpty()) {
        works.append(new TimelineWorkList(QStringLiteral("Hymns"), hymns, this));
    }
    if (desktop && works.size() == 2) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        for (QWidget *work : works) {
            row->addWidget(work, 1, Qt::AlignTop);
        }
        column->addLayout(row);
    } else {
        for (QWidget *work : works) {
            column->addWidget(work);
        }
    }
    column->addStretch(1);
}

namespace {

// One era pill of the tabs.
class TimelineEraPill : public KitChip
{
public:
    TimelineEraPill(const QString &label, bool current, std::function<void()> onTap, QWidget *parent)
        : KitChip(std::move(onTap), parent)
        , m_current(current)
    {
        setText(label);
        setAccessibleName(label);
        setFont(fontPx(13, QFont::Bold));
        setTappable(true);
    }
    QSize sizeHint() const override { return QSize(QFontMetrics(font()).horizontalAdvance(text()) + 28, 34); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(m_current ? AppColors::primary() : AppColors::border()), 1));
        painter.setBrush(m_current ? toQColor(AppColors::primary()) : toQColor(AppColors::surface()));
        painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        painter.setPen(toQColor(m_current ? AppColors::background() : AppColors::text()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_current;
};

} // namespace

TimelineEraTabs::TimelineEraTabs(const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(48);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 7, 20, 7);
    row->setSpacing(8);
    for (const HistoryEra &era : historyEras()) {
        row->addWidget(new TimelineEraPill(
            era.shortName, era.id == current.id, [onSelect, era] { onSelect(era); }, this));
    }
    row->addStretch(1);
}

TimelineEraRail::TimelineEraRail(
    const LibraryHistory &history, const HistoryEra &current, std::function<void(const HistoryEra &)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 8, 12);
    column->setSpacing(6);
    for (const HistoryEra &era : historyEras()) {
        const qsizetype count = history.inEra(HistoryKind::person, era).size() + history.inEra(HistoryKind::creed, era).size()
            + history.inEra(HistoryKind::hymn, era).size();
        auto *pill = new TimelineEraPill(
            era.name + QStringLiteral("  \u00b7  ") + QString::number(count), era.id == current.id, [onSelect, era] { onSelect(era); },
            this);
        pill->setMinimumHeight(40);
        column->addWidget(pill);
        column->addWidget(
            plainTextLabel(era.span + QStringLiteral(" \u00b7 ") + era.blurb, fontPx(12), AppColors::textMuted(), this, true));
    }
    column->addStretch(1);
}

TimelineWorkList::TimelineWorkList(const QString &title, QList<HistoryEntry> entries, QWidget *parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("timelineWorkList_") + title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 8, 6);
    column->setSpacing(0);
    column->addWidget(plainTextLabel(title + QStringLiteral(" \u00b7 ") + QString::number(m_entries.size()), fontPx(16, QFont::ExtraBold),
        AppColors::text(), this, true));
    column->addSpacing(4);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    for (qsizetype i = 0; i < m_entries.size() && i < kShortCount; ++i) {
        m_rows->addWidget(new HistoryWorkRow(m_entries.at(i), this));
    }
    if (m_entries.size() > kShortCount) {
        m_showAll = new KitTextButton(
            QStringLiteral("Show all ") + QString::number(m_entries.size()), QString(), 0, [this] { expand(); }, this);
        column->addWidget(m_showAll, 0, Qt::AlignLeft);
    }
}

void TimelineWorkList::expand()
{
    if (m_expanded) {
        return;
    }
    m_expanded = true;
    for (qsizetype i = kShortCount; i < m_entries.size(); ++i) {
        m_rows->addWidget(new HistoryWorkRow(m_entries.at(i), this));
    }
    if (m_showAll) {
        m_showAll->hide();
        m_showAll->deleteLater();
        m_showAll = nullptr;
    }
}

int TimelineWorkList::shownCount() const
{
    return m_rows->count();
}

void TimelineWorkList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()), gradientCardDecoration(16, std::nullopt, false));
}
