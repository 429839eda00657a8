#include "shared/platform/qt_speech_engine.h"

#include "utils/errors.h"

#include <QCoroSignal>
#include <QMetaEnum>
#include <QTextToSpeech>

#include <algorithm>

QtSpeechEngine::QtSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
{
    // Engines are asked for at the first press, not at start-up: many desktops have none,
    // and starting one can take a moment.
    if (!QTextToSpeech::availableEngines().isEmpty()) {
        m_speech = new QTextToSpeech(this);
    }
    if (!m_speech) {
        return;
    }
    connect(m_speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready && m_active) {
            m_active = false;
            Q_EMIT completed();
        }
    });
    connect(m_speech, &QTextToSpeech::errorOccurred, this, [this](QTextToSpeech::ErrorReason, const QString &message) {
        m_active = false;
        Q_EMIT failed(message);
    });
}

QtSpeechEngine::~QtSpeechEngine() = default;

std::unique_ptr<SpeechEngine> QtSpeechEngine::make()
{
    return std::make_unique<QtSpeechEngine>();
}

QCoro::Task<> QtSpeechEngine::waitUntilReady()
{
    if (!m_speech || m_speech->state() == QTextToSpeech::Error || !m_speech->availableLocales().isEmpty()) {
        co_return;
    }
    co_await qCoro(m_speech, &QTextToSpeech::stateChanged, std::chrono::milliseconds(kReadyLimit));
}

QCoro::Task<> QtSpeechEngine::stop()
{
    if (m_speech && m_speech->state() == QTextToSpeech::Speaking) {
        m_active = false;
        m_speech->stop(QTextToSpeech::BoundaryHint::Immediate);
        Q_EMIT cancelled();
    }
    co_return;
}

QCoro::Task<bool> QtSpeechEngine::isLanguageAvailable(QString tag)
{
    if (!m_speech) {
        co_return false;
    }
    QPointer<QtSpeechEngine> self(this);
    co_await waitUntilReady();
    if (!self || !m_speech) {
        co_return false;
    }
    co_return bestLocale(m_speech->availableLocales(), tag).has_value();
}

void QtSpeechEngine::setLanguage(const QString &tag)
{
    if (!m_speech) {
        throw StateError(QStringLiteral("no speech engine on this device"));
    }
    m_speech->setLocale(bestLocale(m_speech->availableLocales(), tag).value_or(QLocale(tag)));
}

void QtSpeechEngine::setSpeechRate(double rate)
{
    // Qt's rate runs from -1 to 1 with 0 the voice's own pace.
    if (m_speech) {
        m_speech->setRate(std::clamp(rate * 2.0 - 1.0, -1.0, 1.0));
    }
}

void QtSpeechEngine::setVolume(double volume)
{
    if (m_speech) {
        m_speech->setVolume(std::clamp(volume, 0.0, 1.0));
    }
}

QCoro::Task<QString> QtSpeechEngine::speak(QString text)
{
    if (!m_speech) {
        throw StateError(QStringLiteral("no speech engine on this device"));
    }
    if (m_speech->state() == QTextToSpeech::Error) {
        throw StateError(m_speech->errorString());
    }
    m_active = true;
    m_speech->say(text);
    co_return QString::fromLatin1(QMetaEnum::fromType<QTextToSpeech::State>().valueToKey(m_speech->state()));
}

std::optional<QLocale> QtSpeechEngine::bestLocale(const QList<QLocale> &locales, const QString &tag)
{
    const QLocale wanted(tag);
    std::optional<QLocale> sameLanguage;
    for (const QLocale &locale : locales) {
        if (locale.language() != wanted.language()) {
            continue;
        }
        if (locale.territory() == wanted.territory()) {
            return locale;
        }
        if (!sameLanguage) {
            sameLanguage = locale;
        }
    }
    return sameLanguage;
}
