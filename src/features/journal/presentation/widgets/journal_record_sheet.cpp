/*
 * Runs one recording as a modal sheet: building the sheet starts the recorder, a repeating
 * one-second tick redraws the time, and Stop or Cancel ends both recorder and sheet. The buttons
 * call _stop() and _cancel(), which hand the awaited work to the static steps of
 * JournalRecordSheetRun. Those steps reach the sheet through a QPointer, since it can be destroyed
 * during a wait. The outcome travels as the popup's value: a RecordResult after a good stop,
 * nothing otherwise. State changes are shown by rebuild(), which derives the widgets from the
 * stopwatch fields, m_error and m_stopping.
 */
#include "features/journal/presentation/widgets/journal_record_sheet.h"

#include "features/journal/application/journal_audio_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/raised_action_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr Color kRecordRed = Color::rgb(0xE53935);

// The red microphone in its tinted circle.
class RecordMicBadge : public QWidget
{
public:
    explicit RecordMicBadge(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(84, 84);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kRecordRed.withOpacity(0.12)));
        painter.drawEllipse(QRectF(rect()));
        MaterialIcons::paint(painter, QRectF(22, 22, 40, 40), QStringLiteral("mic"), toQColor(kRecordRed), 40);
    }
};

// The outlined button of the sheet's row.
class RecordOutlinedButton : public RaisedActionButton
{
public:
    RecordOutlinedButton(const QString &label, QWidget *parent)
        : RaisedActionButton(label, Style::text, parent)
    { }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base paints first, so the border lies over its background. The box is inset by half
        // the pen's width, which keeps the one-pixel line inside the widget.
        RaisedActionButton::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(isEnabled() ? AppColors::border() : AppColors::border().withOpacity(0.5)), 1));
        painter.setBrush(Qt::NoBrush);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, 12, 12);
    }
};

} // namespace

// The sheet's awaited steps; each checks that the sheet still lives after every wait.
class JournalRecordSheetRun
{
public:
    // The scheduler's clock serves twice, for the recording's name and for the stopwatch. A failed
    // start leaves m_startedUs empty and no tick scheduled, and rebuild() then swaps the controls
    // for the message and Close.
    static Task<> start(QPointer<_JournalRecordSheet> sheet, JournalAudioService *audio, Scheduler *scheduler)
    {
        const QString name = recordingNamePart(scheduler->clock());
        try {
            auto starting = audio->startRecording(name);
            co_await starting;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[JournalRecordSheet] start failed: ") + errorMessage(error));
            if (sheet) {
                sheet->m_error = JournalNewEntries::kRecordStartFailed;
                sheet->rebuild();
            }
            co_return;
        }
        if (!sheet) {
            co_return;
        }
        // Set only once the recorder has started, so the time it took to start is not counted in
        // the length.
        sheet->m_startedUs = scheduler->clock().nowUs();
        sheet->scheduleTick();
        sheet->rebuild();
    }

    // `durationMs` was measured at the press, before these waits, so the time spent stopping and
    // reading does not lengthen it. Each wait is followed by its own check of `sheet`, and a sheet
    // that is gone gets no result.
    static Task<> stop(QPointer<_JournalRecordSheet> sheet, JournalAudioService *audio, qint64 durationMs)
    {
        // Stopping or reading the file may fail: the sheet then closes with nothing, so the
        // user is never left on a sheet without a working button.
        std::optional<QString> path;
        try {
            auto stopping = audio->stopRecording();
            path = co_await stopping;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[JournalRecordSheet] stop failed: ") + errorMessage(error));
            if (sheet) {
                closePopup(sheet);
            }
            co_return;
        }
        if (!sheet) {
            co_return;
        }
        if (!path) {
            closePopup(sheet);
            co_return;
        }
        QByteArray bytes;
        try {
            auto reading = audio->readFile(*path);
            bytes = co_await reading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[JournalRecordSheet] reading the recording failed: ") + errorMessage(error));
            if (sheet) {
                closePopup(sheet);
            }
            co_return;
        }
        if (sheet) {
            closePopup(sheet, QVariant::fromValue(RecordResult{bytes, durationMs}));
        }
    }

    // A failed cancel is only logged: the sheet closes either way, and the caller gets no
    // recording.
    static Task<> cancel(QPointer<_JournalRecordSheet> sheet, JournalAudioService *audio)
    {
        try {
            auto cancelling = audio->cancelRecording();
            co_await cancelling;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[JournalRecordSheet] cancel failed: ") + errorMessage(error));
        }
        if (sheet) {
            closePopup(sheet);
        }
    }
};

// Both panels are built once and kept for the sheet's life; rebuild() shows one of them. The audio
// service and scheduler are held by reference, so ones passed in `deps` must outlive the sheet and
// its pending steps.
_JournalRecordSheet::_JournalRecordSheet(JournalRecordSheetDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_audio(deps.audio ? *deps.audio : JournalAudioService::instance())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
{
    setObjectName(QStringLiteral("JournalRecordSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(0);

    m_controls = new QWidget(this);
    auto *controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(0);
    auto *mic = new RecordMicBadge(m_controls);
    controls->addWidget(mic, 0, Qt::AlignHCenter);
    controls->addSpacing(16);
    m_time = new QLabel(m_controls);
    // Qt 6.4 has no font features to ask for tabular digits; the UI fonts' default
    // digits are of one width already, so the time does not jitter as it runs.
    m_time->setFont(fontPx(34, QFont::Bold));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::text().hex()));
    controls->addWidget(m_time);
    controls->addSpacing(4);
    auto *caption = new QLabel(QStringLiteral("Recording sermon…"), m_controls);
    caption->setFont(fontPx(14));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::textSecondary().hex()));
    controls->addWidget(caption);
    controls->addSpacing(24);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    m_cancel = new RecordOutlinedButton(QStringLiteral("Cancel"), m_controls);
    auto *stop = new RaisedActionButton(QStringLiteral("Stop & Summarize"), RaisedActionButton::Style::raised, m_controls);
    stop->setIconName(QStringLiteral("stop"));
    m_stop = stop;
    row->addWidget(m_cancel, 1);
    row->addWidget(m_stop, 1);
    controls->addLayout(row);
    column->addWidget(m_controls);

    m_failure = new QWidget(this);
    auto *failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(0, 16, 0, 0);
    failure->setSpacing(12);
    m_errorLabel = new QLabel(m_failure);
    m_errorLabel->setFont(fontPx(15));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::text().hex()));
    failure->addWidget(m_errorLabel);
    m_close = new RaisedActionButton(QStringLiteral("Close"), RaisedActionButton::Style::text, m_failure);
    failure->addWidget(m_close, 0, Qt::AlignHCenter);
    column->addWidget(m_failure);

    connect(m_stop, &QAbstractButton::clicked, this, [this] { runGuarded([this] { _stop(); }); });
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { runGuarded([this] { _cancel(); }); });
    connect(m_close, &QAbstractButton::clicked, this, [this] { closePopup(this); });

    rebuild();
    // Comes last because the step calls rebuild() when it ends, and that touches the labels and
    // buttons made above.
    fireAndForget(JournalRecordSheetRun::start(QPointer<_JournalRecordSheet>(this), &m_audio, &m_scheduler),
        QStringLiteral("JournalRecordSheet start"));
}

_JournalRecordSheet::~_JournalRecordSheet()
{
    // The recorder is left as it is: only the buttons stop or discard a recording.
    cancelTick();
}

// Three phases: frozen after Stop, zero until the recorder has started, else the clock's distance
// from the start. Started at 5,000,000 us and read at 12,400,000 us, it formats 7,400,000 us.
QString _JournalRecordSheet::_elapsed() const
{
    if (m_frozenUs) {
        return recordElapsedText(*m_frozenUs);
    }
    if (!m_startedUs) {
        return recordElapsedText(0);
    }
    return recordElapsedText(m_scheduler.clock().nowUs() - *m_startedUs);
}

// Freezes the time, disables both buttons through m_stopping and leaves the rest to the awaited
// step. A second call returns at once, so the recorder is asked to stop once.
void _JournalRecordSheet::_stop()
{
    if (m_stopping) {
        return;
    }
    m_stopping = true;
    cancelTick();
    // One reading serves both the frozen display and the returned length: 7,400,000 us is kept for
    // the label and passed on as 7400 ms. Without a started stopwatch both are 0.
    const qint64 elapsedUs = m_startedUs ? m_scheduler.clock().nowUs() - *m_startedUs : 0;
    m_frozenUs = elapsedUs;
    rebuild();
    fireAndForget(JournalRecordSheetRun::stop(QPointer<_JournalRecordSheet>(this), &m_audio, elapsedUs / 1000),
        QStringLiteral("JournalRecordSheet stop"));
}

void _JournalRecordSheet::_cancel()
{
    cancelTick();
    fireAndForget(
        JournalRecordSheetRun::cancel(QPointer<_JournalRecordSheet>(this), &m_audio), QStringLiteral("JournalRecordSheet cancel"));
}

void _JournalRecordSheet::tick()
{
    // This schedule has fired, so its id is dropped before a new one is stored; each schedule runs
    // once and tick() renews the chain.
    m_tick.reset();
    rebuild();
    scheduleTick();
}

// The shown time comes from the clock and not from counting ticks, so a late tick delays the
// redraw but adds no error.
void _JournalRecordSheet::scheduleTick()
{
    const QPointer<_JournalRecordSheet> self(this);
    m_tick = m_scheduler.schedule(1s, [self] {
        if (self) {
            self->tick();
        }
    });
}

void _JournalRecordSheet::cancelTick()
{
    if (m_tick) {
        m_scheduler.cancel(*m_tick);
        m_tick.reset();
    }
}

// m_error picks the panel: with a message the controls hide and the failure panel shows, and the
// reverse without one. It only reads the state, so callers change the fields first and then call
// it.
void _JournalRecordSheet::rebuild()
{
    m_controls->setVisible(!m_error);
    m_failure->setVisible(bool(m_error));
    m_errorLabel->setText(m_error.value_or(QString()));
    m_time->setText(_elapsed());
    m_cancel->setEnabled(!m_stopping);
    m_stop->setEnabled(!m_stopping);
}

Task<std::optional<RecordResult>> showJournalRecordSheet(QWidget *context, JournalRecordSheetDeps deps)
{
    auto *sheet = new _JournalRecordSheet(deps);
    PopupRoute::Options options = SheetHost::defaultOptions();
    // Barrier, drag and back are shut off one by one here, because a dismissal by any of them
    // would bypass _stop() and _cancel() and leave the recorder running.
    options.barrierDismissible = false;
    SheetShape shape;
    shape.radius = 20;
    shape.fill = AppColors::scaffold();
    shape.dismissOnDrag = false;
    SheetRoute *route = SheetHost::open(context, sheet, options, shape);
    if (route) {
        // Back and Escape: only the sheet's own buttons close it.
        route->addPopVeto(sheet, [] { return false; });
    }
    auto waiting = awaitPopup<RecordResult>(route);
    co_return co_await waiting;
}
