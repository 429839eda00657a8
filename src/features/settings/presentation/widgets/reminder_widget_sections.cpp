/*
 * Builds the two settings sections for the home-screen widget and the reminders, and runs their
 * changes as coroutines. A row's callback starts a task with fireAndForget; the task may open a
 * sheet, a picker or a permission prompt, then writes to a store and, where the widget is
 * affected, asks for a rebuild. Stores and sections travel as guarded pointers, since either can
 * be destroyed while a task waits, and they are tested again after a wait before they are used.
 * The rows show the values read at construction and are not updated here.
 */
#include "features/settings/presentation/widgets/reminder_widget_sections.h"

#include "features/settings/application/catechism_sources.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/application/reminder_widget_rules.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/time_picker_dialog.h"
#include "utils/async.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using WidgetStore = QPointer<WidgetPreferencesStore>;
using ReminderStore = QPointer<ReminderPreferencesStore>;
using MinutesSetter = Task<> (ReminderPreferencesStore::*)(int);
using FlagSetter = Task<> (ReminderPreferencesStore::*)(bool);

// Passed to every fireAndForget call below, so both sections share one log name.
const QString kReminderLog = QStringLiteral("ReminderWidgetSettings");

// The last step of each change that affects the widget. It ends quietly when either store is gone
// or the services carry no repush function, so callers need no check of their own. The parameters
// are taken by value because a coroutine keeps its own copies, whereas a reference could dangle
// after the first wait.
Task<> repush(WidgetStore widget, ReminderStore reminders, ReminderWidgetServices services)
{
    if (!widget || !reminders || !services.repushWidget) {
        co_return;
    }
    auto push = services.repushWidget(*widget, *reminders);
    co_await push;
}

// One option sheet of the widget settings: a choice is stored, then the widget rebuilt.
Task<> pickWidgetOption(
    QPointer<QWidget> context, WidgetStore widget, ReminderStore reminders, ReminderWidgetServices services, QString kind)
{
    // The sheet needs a living context, and the current choice is read from the store, so without
    // either there is nothing to open.
    if (!context || !widget) {
        co_return;
    }
    QList<OptionSheetOption<QString>> options;
    QString current;
    QString title;
    OptionSheetExtras<QString> extras;
    // The kind picks the sheet here and the setter after the choice. Both chains must test the
    // same strings in step: anything other than "content" and "translation" counts as the
    // catechism source in both.
    if (kind == QLatin1String("content")) {
        title = QStringLiteral("Widget content");
        // Each option is its label followed by the value the sheet hands back; here that value is
        // the stored name of the content type.
        options = {{QStringLiteral("Verse of the Day"), widgetContentTypeName(WidgetContentType::votd)},
            {QStringLiteral("Catechism Q&A"), widgetContentTypeName(WidgetContentType::catechism)}};
        current = widgetContentTypeName(widget->contentType());
    } else if (kind == QLatin1String("translation")) {
        title = QStringLiteral("Widget translation");
        for (const WidgetTranslationOption &option : widgetTranslations()) {
            options.append({option.label, option.id});
        }
        current = widget->translationId();
    } else {
        title = QStringLiteral("Catechism source");
        // Maps a source id to its kind, because the sheet passes only the id to the grouping
        // function. The lambda below captures the map by value, so it stays valid after this block
        // ends.
        QHash<QString, QString> kinds;
        for (const CatechismSource &source : catechismSourceOptions()) {
            options.append({source.title, source.id});
            kinds.insert(source.id, source.kind);
        }
        current = widget->catechismSourceId();
        // An id the map does not have gets the empty kind, so "Confessions & more".
        extras.groupOf = [kinds](const QString &id) { return catechismSourceGroup(kinds.value(id)); };
    }
    auto sheet = showOptionSheet<QString>(context, options, current, title, extras);
    const std::optional<QString> chosen = co_await sheet;
    // An empty result means no choice was made. The store is tested again because it may have been
    // destroyed while the sheet was open.
    if (!chosen || !widget) {
        co_return;
    }
    if (kind == QLatin1String("content")) {
        // Turns the chosen name back into the type; a name other than the catechism one falls to
        // votd.
        const WidgetContentType type
            = *chosen == widgetContentTypeName(WidgetContentType::catechism) ? WidgetContentType::catechism : WidgetContentType::votd;
        auto set = widget->setContentType(type);
        co_await set;
    } else if (kind == QLatin1String("translation")) {
        auto set = widget->setTranslationId(*chosen);
        co_await set;
    } else {
        auto set = widget->setCatechismSourceId(*chosen);
        co_await set;
    }
    // Reached after any of the three writes, so the rebuild sees the new value. Picking the
    // current option again also writes and pushes.
    auto push = repush(widget, reminders, services);
    co_await push;
}

// Serves both switches of the widget section: lordsDay selects which flag receives the value. With
// lordsDay true and value false, the Lord's Day view is turned off and the widget itself stays as
// it was.
Task<> setWidgetFlag(WidgetStore widget, ReminderStore reminders, ReminderWidgetServices services, bool lordsDay, bool value)
{
    if (!widget) {
        co_return;
    }
    auto set = lordsDay ? widget->setLordsDayDisplay(value) : widget->setEnabled(value);
    co_await set;
    auto push = repush(widget, reminders, services);
    co_await push;
}

// Switching on is the only direction that goes through the permission request. The section is used
// just as the context of the refusal notice; the write goes through the store, so a grant is still
// recorded if the section has gone in the meantime.
Task<> setRemindersEnabled(QPointer<QWidget> section, ReminderStore reminders, ReminderWidgetServices services, bool value)
{
    if (!reminders) {
        co_return;
    }
    // Switching off needs no permission and returns before the request.
    if (!value) {
        auto set = reminders->setEnabled(false);
        co_await set;
        co_return;
    }
    // Starts as refused: if the services have no request function, the task takes the same path as
    // a refusal and reminders stay off.
    bool granted = false;
    if (services.requestPermission) {
        auto asking = services.requestPermission();
        granted = co_await asking;
    }
    if (granted) {
        // The store may have been destroyed while the prompt was open, so it is tested again; a
        // grant without a store ends with nothing written and no notice.
        if (reminders) {
            auto set = reminders->setEnabled(true);
            co_await set;
        }
        co_return;
    }
    // Refused: the store keeps reminders off, so the switch shows off again.
    if (section) {
        auto notice = showNotificationPermissionNotice(section);
        co_await notice;
    }
}

// Shared by the six kinds, which differ only in the setter passed in. The picker opens at the
// minutes the row was built with, not at a value read afresh. No rebuild of the widget follows, as
// the reminder times are not pushed to it.
Task<> pickReminderTime(QPointer<QWidget> context, ReminderStore reminders, int minutes, MinutesSetter setter)
{
    if (!context) {
        co_return;
    }
    auto picker = showTimePicker(context, reminderTimeOf(minutes));
    const std::optional<QTime> picked = co_await picker;
    if (!picked || !reminders) {
        co_return;
    }
    // The inner parentheses are needed: a call binds tighter than the member-pointer operator.
    auto set = ((*reminders).*setter)(reminderMinutesOf(*picked));
    co_await set;
}

// Changes a reminder setting that the widget depends on too, so unlike the reminder times it ends
// with a repush. If only the widget store is gone, the window is still stored and the repush does
// nothing.
Task<> pickLordsDayWindow(QPointer<QWidget> context, ReminderStore reminders, WidgetStore widget, ReminderWidgetServices services)
{
    if (!context || !reminders) {
        co_return;
    }
    const QList<OptionSheetOption<QString>> options{{QStringLiteral("Sunday — midnight to midnight"), kLordsDayChoiceSunday},
        {QStringLiteral("Saturday evening to Sunday evening"), kLordsDayChoiceEvening},
        {QStringLiteral("Off — no Lord's Day view"), kLordsDayChoiceOff}};
    // The stored window is converted to one of the three choice ids to mark the current option;
    // the chosen id is converted back before it is written.
    auto sheet
        = showOptionSheet<QString>(context, options, lordsDayChoiceOf(reminders->lordsDayWindow()), QStringLiteral("Lord's Day window"));
    const std::optional<QString> chosen = co_await sheet;
    if (!chosen || !reminders) {
        co_return;
    }
    auto set = reminders->setLordsDayWindow(lordsDayWindowOf(*chosen));
    co_await set;
    auto push = repush(widget, reminders, services);
    co_await push;
}

// Creating the layout with the section as parent also installs it, so call this once per section,
// before any row is added.
QVBoxLayout *sectionColumnReminder(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

// ---- WidgetsSettingsSection ----

WidgetsSettingsSection::WidgetsSettingsSection(
    WidgetPreferencesStore &widget, ReminderPreferencesStore &reminders, ReminderWidgetServices services, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WidgetsSettingsSection"));
    QVBoxLayout *column = sectionColumnReminder(this);
    const WidgetStore widgetStore(&widget);
    const ReminderStore reminderStore(&reminders);
    // Guarded, because a sheet opened from a row can outlast the section when the owner builds it
    // again.
    QPointer<QWidget> self(this);
    // Makes the tap callback for one kind of sheet. The captured pointer refers to a string
    // literal, which lives as long as the program; a pointer into a temporary string would dangle
    // by the time of the tap.
    const auto pick = [self, widgetStore, reminderStore, services](const char *kind) {
        return [self, widgetStore, reminderStore, services, kind] {
            fireAndForget(pickWidgetOption(self, widgetStore, reminderStore, services, QString::fromLatin1(kind)), kReminderLog);
        };
    };

    // The false in the callback selects the widget's enabled flag in setWidgetFlag; the Lord's Day
    // row passes true there.
    m_show = new SettingsToggleRow({QStringLiteral("Show Widget"), QStringLiteral("widgets"), {}, widget.enabled(),
                                       [widgetStore, reminderStore, services](bool on) {
                                           fireAndForget(setWidgetFlag(widgetStore, reminderStore, services, false, on), kReminderLog);
                                       }},
        this);
    column->addWidget(m_show);

    m_content = new SettingsRow({QStringLiteral("Content"), QStringLiteral("article"), widgetContentBadge(widget.contentType()),
                                    widgetContentSubtitle(widget.contentType()), nullptr, true, pick("content")},
        this);
    column->addWidget(m_content);

    m_translation = new SettingsRow({QStringLiteral("Translation"), QStringLiteral("language"), widget.translationId().toUpper(),
                                        widgetTranslationLabel(widget.translationId()), nullptr, true, pick("translation")},
        this);
    column->addWidget(m_translation);

    m_catechism = new SettingsRow({QStringLiteral("Catechism Source"), QStringLiteral("menu_book"), {},
                                      catechismSourceLabel(widget.catechismSourceId()), nullptr, true, pick("catechism")},
        this);
    column->addWidget(m_catechism);

    m_lordsDay = new SettingsToggleRow({QStringLiteral("Show Lord's Day view"), QStringLiteral("event"), {}, widget.lordsDayDisplay(),
                                           [widgetStore, reminderStore, services](bool on) {
                                               fireAndForget(setWidgetFlag(widgetStore, reminderStore, services, true, on), kReminderLog);
                                           }},
        this);
    column->addWidget(m_lordsDay);
}

// ---- RemindersSettingsSection ----

RemindersSettingsSection::RemindersSettingsSection(
    ReminderPreferencesStore &reminders, WidgetPreferencesStore &widget, ReminderWidgetServices services, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RemindersSettingsSection"));
    QVBoxLayout *column = sectionColumnReminder(this);
    const WidgetStore widgetStore(&widget);
    const ReminderStore reminderStore(&reminders);
    QPointer<QWidget> self(this);

    auto *intro = new QLabel(QStringLiteral("A daily verse, devotional, hymn, letter, catechism question, or passage analysis as a "
                                            "notification — quiet on the Lord's Day if you choose."),
        this);
    intro->setObjectName(QStringLiteral("RemindersIntro"));
    intro->setWordWrap(true);
    intro->setFont(fontPx(12));
    setTextColor(intro, AppColors::textMuted());
    column->addWidget(intro);
    column->addSpacing(6);

    m_enable = new SettingsToggleRow({QStringLiteral("Enable Reminders"), {}, {}, reminders.enabled(),
                                         [self, reminderStore, services](bool on) {
                                             fireAndForget(setRemindersEnabled(self, reminderStore, services, on), kReminderLog);
                                         }},
        this);
    column->addWidget(m_enable);

    // One line per reminder kind ties the labels and current values to the matching setters. A new
    // kind needs just another line, but both setters must belong to it, since the compiler accepts
    // those of a different kind.
    const struct
    {
        const char *toggle;
        bool on;
        FlagSetter setFlag;
        const char *time;
        int minutes;
        MinutesSetter setMinutes;
    } kinds[] = {
        {"Daily Reading", reminders.votdEnabled(), &ReminderPreferencesStore::setVotdEnabled, "Reading Time", reminders.votdMinutes(),
            &ReminderPreferencesStore::setVotdMinutes},
        {"Daily Devotional", reminders.devotionalEnabled(), &ReminderPreferencesStore::setDevotionalEnabled, "Devotional Time",
            reminders.devotionalMinutes(), &ReminderPreferencesStore::setDevotionalMinutes},
        {"Hymn of the Day", reminders.hymnEnabled(), &ReminderPreferencesStore::setHymnEnabled, "Hymn Time", reminders.hymnMinutes(),
            &ReminderPreferencesStore::setHymnMinutes},
        {"Letter of the Day", reminders.letterEnabled(), &ReminderPreferencesStore::setLetterEnabled, "Letter Time",
            reminders.letterMinutes(), &ReminderPreferencesStore::setLetterMinutes},
        {"Daily Catechism", reminders.catechismEnabled(), &ReminderPreferencesStore::setCatechismEnabled, "Catechism Time",
            reminders.catechismMinutes(), &ReminderPreferencesStore::setCatechismMinutes},
        {"Analysis of the Day", reminders.analysisEnabled(), &ReminderPreferencesStore::setAnalysisEnabled, "Analysis Time",
            reminders.analysisMinutes(), &ReminderPreferencesStore::setAnalysisMinutes},
    };
    for (const auto &kind : kinds) {
        Kind views;
        // Copied for the callback, as the table ends with the constructor.
        const FlagSetter setFlag = kind.setFlag;
        views.toggle = new SettingsToggleRow({QString::fromUtf8(kind.toggle), {}, {}, kind.on,
                                                 [reminderStore, setFlag](bool on) {
                                                     if (reminderStore) {
                                                         // The task is created and started in one go, with no
                                                         // widget repush: a kind's switch affects the
                                                         // reminders alone.
                                                         fireAndForget(((*reminderStore).*setFlag)(on), kReminderLog);
                                                     }
                                                 }},
            this);
        // Fixed at construction for both the label and the picker's starting time, so the two
        // agree until the row is built again.
        const int minutes = kind.minutes;
        const MinutesSetter setMinutes = kind.setMinutes;
        views.time = new SettingsRow({QString::fromUtf8(kind.time), {}, {}, {}, settingsTrailingText(reminderTimeLabel(minutes)), true,
                                         [self, reminderStore, minutes, setMinutes] {
                                             fireAndForget(pickReminderTime(self, reminderStore, minutes, setMinutes), kReminderLog);
                                         }},
            this);
        column->addWidget(views.toggle);
        column->addWidget(views.time);
        // Kept in table order, so the index of an entry is its position on screen.
        m_kinds << views;
    }

    m_window = new SettingsRow(
        {QStringLiteral("Lord's Day Window"), {}, {}, {}, settingsTrailingText(lordsDayWindowText(reminders.lordsDayWindow())), true,
            [self, reminderStore, widgetStore, services] {
                fireAndForget(pickLordsDayWindow(self, reminderStore, widgetStore, services), kReminderLog);
            }},
        this);
    column->addWidget(m_window);

    // Writes the reminder store only; the widget is not asked to rebuild, unlike after a change of
    // the window above.
    m_quiet = new SettingsToggleRow({QStringLiteral("Quiet on the Lord's Day"), {}, {}, reminders.suppressOnLordsDay(),
                                        [reminderStore](bool on) {
                                            if (reminderStore) {
                                                fireAndForget(reminderStore->setSuppressOnLordsDay(on), kReminderLog);
                                            }
                                        }},
        this);
    column->addWidget(m_quiet);
}
